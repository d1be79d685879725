/*
 * Declares a Qt widget that doubles as a property page, taking data from an action and putting it
 * back through two overrides, with a binder held by value beside its controls.
 */
#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;

// The "Options" page of the resource compiler action.
class TResourceCompilerFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  // Q_INVOKABLE lets Qt's meta-object system construct the page, which works only while the
  // parameter list here matches the caller's arguments.
  Q_INVOKABLE explicit TResourceCompilerFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override;

private:
  void BrowseScript();
  void ApplyVersionRule();

  QLineEdit* m_txtResourceScript;
  QToolButton* m_btnResourceScript;  // the edit's button
  QLineEdit* m_txtOutputFile;
  QLineEdit* m_txtIncludePath;
  QLineEdit* m_txtExtraParams;
  QComboBox* m_cboCompilerVersion;
  QCheckBox* m_chkVerbose;
  QCheckBox* m_chkMCBS;
  QWidget* m_panelResCompiler;
  QComboBox* m_cboResCompiler;
  TOrvPageBinder m_binder;
};
