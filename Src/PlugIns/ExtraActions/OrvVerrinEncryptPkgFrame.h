#pragma once

#include "Core/Designer/IPropertyPage.h"

#include <QWidget>

class QLineEdit;
class TPasswordEdit;

// "Export Options": the package, its password and the encrypted output.
class TVerrinEncryptPkgFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TVerrinEncryptPkgFrame(QWidget* parent = nullptr);
  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override { return QStringLiteral("Export Options"); }

private:
  QLineEdit* m_edtPkgFile;
  TPasswordEdit* m_edtPwd;
  QLineEdit* m_edtOutFile;
  TOrvAction* m_action = nullptr;  // for the browses' expansion
};
