#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class TIniValueEditor;

// The "Details" page of Write Ini File and Erase Ini File Section; erasing
// shows only the file and the section.
class TWriteIniFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TWriteIniFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override;

private:
  QLineEdit* m_txtIniFile;
  QLineEdit* m_txtSection;
  QWidget* m_pnlValue;
  QLineEdit* m_txtValueName;
  TIniValueEditor* m_value;
  QCheckBox* m_chkAllowCreate;
  QCheckBox* m_chkDeleteIfBlank;
  TOrvPageBinder m_binder;
};
