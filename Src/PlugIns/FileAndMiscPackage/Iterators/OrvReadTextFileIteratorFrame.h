/*
 * Declares a widget that is also a property page, with a file edit, its browse button and a
 * variable combo; the binder member moves the two values to and from the action.
 */
#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QWidget>

class QLineEdit;
class QToolButton;
class TVariableCombo;

// The "Details" page of the File Contents Iterator.
class TReadTextFileIteratorFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TReadTextFileIteratorFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override;

private:
  void BrowseFile();

  TVariableCombo* m_cbVariable;
  QLineEdit* m_edtFile;
  QToolButton* m_btnFile;
  TOrvPageBinder m_binder;
};
