#pragma once

#include "Core/Designer/OrvOptionsDialog.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QWidget>

class QCheckBox;
class QListWidget;
class QSpinBox;
class QToolButton;
class TDefineAliasForm;

// The "CD/DVD Burning" options: the alias list and the default image size.
class TCDOptionsFrame : public QWidget, public IOrvOptionPage {
  Q_OBJECT
  Q_INTERFACES(IOrvOptionPage)
public:
  Q_INVOKABLE explicit TCDOptionsFrame(QWidget* parent = nullptr);

  QString GetPageName() const override { return QStringLiteral("CD/DVD Burning"); }
  void InitPage(IOrvOptionPageOwner*) override {}
  void ReadOptions(TOrvOptionsObject* options) override;
  void WriteOptions(TOrvOptionsObject* options) override;
  void OnPageActivate() override {}

  void AddAlias();
  void EditAlias();
  void DeleteAlias();
  void UpdateButtons();
  // Runs the alias dialog as set up; tests replace it to answer in place of the user.
  static void SetDialogRunner(std::function<bool(TDefineAliasForm&)> runner);

private:
  QCheckBox* m_chkCaptureAllDebugMsgs;
  QListWidget* m_lbAliases;
  QToolButton* m_btnAdd;
  QToolButton* m_btnEdit;
  QToolButton* m_btnDelete;
  QSpinBox* m_spinDefaultMaxImageSize;
  TOrvPageBinder m_binder;
};
