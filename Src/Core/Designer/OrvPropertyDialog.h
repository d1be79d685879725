#pragma once

#include "Core/Designer/OrvCoreGuiExport.h"

#include <QDialog>
#include <QList>

class QTabWidget;
class TOrvAction;
class TOrvActionService;
class IPropertyPage;
class TOrvServiceRegistry;

// The host's property dialog: one tab per registered page, in tab order.
// OK asks every page that validates, then has every page write the action.
class ORVCOREGUI_EXPORT TOrvPropertyDialog : public QDialog {
  Q_OBJECT
public:
  // The dialog carries `services` (the host's registry) for its pages' dialogs
  // and design services; without it they find what the parent window carries.
  TOrvPropertyDialog(const TOrvActionService& service, TOrvAction* action, QWidget* parent = nullptr,
                     TOrvServiceRegistry* services = nullptr);

  QTabWidget* Tabs() const { return m_tabs; }
  // The pages in index order; all exist before the first one reads the action.
  QList<QWidget*> Pages() const { return m_pages; }
  // What OK does; False when a page refused (its message was shown).
  bool Apply();

  void accept() override;

  // The hint the dialog shows for the control at `pos` (the control's own
  // coordinates): its tool tip, or in a list the item's, as its page rewrites
  // it. Empty when there is none.
  QString HintAt(QWidget* control, const QPoint& pos) const;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void OnTabChanged(int index);
  QWidget* PageOf(const QWidget* control) const;

  TOrvAction* m_action;
  QTabWidget* m_tabs;
  QList<QWidget*> m_pages;
  int m_currentTab = -1;
};
