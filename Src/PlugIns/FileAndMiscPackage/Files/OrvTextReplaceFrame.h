/*
 * Declares a designer page that carries an action's settings into its input widgets and back
 * again, with a binder held next to those widgets.
 */
#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QSpinBox;

// The "Details" page of Text Replace (Deprecated).
class TfrmTextReplace : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  // Q_INVOKABLE lets the page be created through its meta-object, by code that does not name the
  // class at compile time.
  Q_INVOKABLE explicit TfrmTextReplace(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override;

private:
  void UpdateEnabled();
  void Browse(QLineEdit* edit);

  QLineEdit* m_txtFilename;
  QLineEdit* m_txtNewFileName;
  QCheckBox* m_chkReplaceVariables;
  QCheckBox* m_chkReplaceText;
  QWidget* m_pnlReplaceText;
  QLineEdit* m_txtSearch;
  QLineEdit* m_txtReplace;
  QSpinBox* m_spnMaxReplacements;
  QCheckBox* m_chkCaseSensitive;
  QCheckBox* m_chkWholeWords;
  QCheckBox* m_chkRegExp;
  QCheckBox* m_chkFailOnFew;
  QSpinBox* m_spnFailMinimum;
  TOrvPageBinder m_binder;
};
