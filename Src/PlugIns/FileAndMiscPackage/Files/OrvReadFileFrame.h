/*
 * Declares a page that edits a read-text-file action through m_binder, which links the five
 * controls to action properties by name.
 */
#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class TVariableCombo;

// The "Read File" page of Read Text File.
class TReadFileFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TReadFileFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override;

private:
  // The constructor gives these controls a Qt parent, which deletes them; the page must not.
  QLineEdit* m_edtFile;
  QCheckBox* m_chkSaveFileContentsToVar;
  TVariableCombo* m_cbVariable;
  QCheckBox* m_chkEscapeVars;
  QCheckBox* m_chkSharedReading;
  TOrvPageBinder m_binder;
};
