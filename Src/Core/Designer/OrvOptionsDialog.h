#pragma once

#include "Core/Designer/OrvCoreGuiExport.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QtPlugin>

class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TOrvOptionsObject;
class TOrvOptionsService;
class TOrvServiceRegistry;

// The host's options dialog as its pages see it.
class ORVCOREGUI_EXPORT IOrvOptionPageOwner {
public:
  virtual ~IOrvOptionPageOwner() = default;
  // Every page of the dialog, for pages that work with their neighbours.
  virtual QList<QWidget*> OptionPages() const = 0;
  // The page of that name (the name its GetPageName answers), or null.
  virtual QWidget* FindOptionPage(const QString& pageName) const = 0;
};

// A page of the options dialog: a QWidget that also implements this,
// registered per options class with RegisterOptionPages. Nothing reaches the
// options object before WriteOptions.
class ORVCOREGUI_EXPORT IOrvOptionPage {
public:
  virtual ~IOrvOptionPage() = default;
  // The tab caption; empty takes the options object's name.
  virtual QString GetPageName() const = 0;
  // Once, after the dialog created all pages.
  virtual void InitPage(IOrvOptionPageOwner* owner) = 0;
  virtual void ReadOptions(TOrvOptionsObject* options) = 0;
  virtual void WriteOptions(TOrvOptionsObject* options) = 0;
  // Each time the page is shown.
  virtual void OnPageActivate() = 0;
};

#define IOrvOptionPage_iid "orvanto.IOrvOptionPage"
Q_DECLARE_INTERFACE(IOrvOptionPage, IOrvOptionPage_iid)

// The host's options dialog: the options objects with pages, by category on
// the left, their pages on the right. OK has every page write its options,
// then saves the objects that changed.
class ORVCOREGUI_EXPORT TOrvOptionsDialog : public QDialog, public IOrvOptionPageOwner {
  Q_OBJECT
public:
  // The dialog carries `services` (the host's registry) for its pages; without
  // it they find what the parent window carries.
  explicit TOrvOptionsDialog(TOrvOptionsService& service, QWidget* parent = nullptr,
                             TOrvServiceRegistry* services = nullptr);

  QList<QWidget*> OptionPages() const override;
  QWidget* FindOptionPage(const QString& pageName) const override;
  QTreeWidget* Tree() const { return m_tree; }
  // Shows the first page of the options object.
  void ShowOptions(TOrvOptionsObject* options);
  QWidget* CurrentPage() const;
  // Captions of the pages shown for the options object, in order.
  QStringList PageCaptions(TOrvOptionsObject* options) const;

  // What OK does; False when an object could not be saved (the reason was shown).
  bool Apply();
  void accept() override;

private:
  struct TPage {
    TOrvOptionsObject* options;
    QWidget* widget;
    QString caption;
    QTreeWidgetItem* item;
  };
  void OnCurrentItemChanged(QTreeWidgetItem* current);

  QTreeWidget* m_tree;
  QStackedWidget* m_stack;
  QList<TPage> m_pages;
};
