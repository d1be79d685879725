#pragma once

#include "Core/Designer/OrvOptionsDialog.h"
#include "PlugIns/Subversion/OrvSubversionUtils.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class TSubversionOptions;
class TSvnButtonEdit;

// "Repository Defaults": the server a new action reaches, and its credentials.
class TSubversionRepositoryOptionsFrame : public QWidget, public IOrvOptionPage {
  Q_OBJECT
  Q_INTERFACES(IOrvOptionPage)
public:
  Q_INVOKABLE explicit TSubversionRepositoryOptionsFrame(QWidget* parent = nullptr);
  QString GetPageName() const override { return QStringLiteral("Repository Defaults"); }
  void InitPage(IOrvOptionPageOwner* owner) override;
  void ReadOptions(TOrvOptionsObject* options) override;
  void WriteOptions(TOrvOptionsObject* options) override;
  void OnPageActivate() override {}

  // The selected method's position; -1 when the text matches none.
  int MethodPosition() const;
  // What the label shows and WriteOptions falls back to.
  QString ConnectString() const;
  void MethodSelected();
  // The server fields from the stored parts, not from the repository URL.
  void FillFromStored(const TSubversionOptions& options);
  // The label takes the host field as it stands, with no method word parsed off it.
  void SetPlainHost(bool plain) { m_plainHost = plain; }
  // The method, host, port, path, user and password fields.
  void SetServerEnabled(bool enabled);

private:
  void Refresh();
  void SetMethodFromWord(const QString& word);

  std::shared_ptr<IOrvSubversionURL> m_url;
  QComboBox* m_cboMethod;
  QLineEdit* m_txtHost;
  QSpinBox* m_spPort;
  TSvnButtonEdit* m_txtPath;
  QLineEdit* m_txtUser;
  QLineEdit* m_txtPassword;
  QCheckBox* m_cxSSH;
  QCheckBox* m_cxCustom;
  QLineEdit* m_txtCustom;
  QLabel* m_lblConnection;
  bool m_plainHost = false;
};
