/*
 * Declares a property page widget whose input fields are tied to an action's properties by a
 * binder member, so reading and writing the action need no code for each field.
 */
#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

// The "Details" page of Write to Text File.
class TWriteToTextFileFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TWriteToTextFileFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override;

private:
  // The widgets are created with the page as parent, so Qt deletes them with it.
  QLineEdit* m_edtNewFile;
  QRadioButton* m_rbStart;
  QRadioButton* m_rbEnd;
  QRadioButton* m_rbOverwrite;
  QCheckBox* m_chkCreate;
  QPlainTextEdit* m_memFileContents;
  QCheckBox* m_chkExpandVariables;
  QComboBox* m_cboEncoding;
  QCheckBox* m_chkBOM;
  TOrvPageBinder m_binder;
};
