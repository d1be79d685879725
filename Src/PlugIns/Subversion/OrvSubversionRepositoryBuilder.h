#pragma once

#include "PlugIns/Subversion/OrvSubversionUtils.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class TOrvAction;
class TSvnButtonEdit;

// Composes one repository URL from its parts and shows the connect string as it grows.
class TSubversionRepositoryBuilder : public QDialog {
  Q_OBJECT
public:
  explicit TSubversionRepositoryBuilder(QWidget* owner = nullptr);

  void SetRepository(const QString& url) { m_url->SetURL(url); }
  QString Repository() const { return m_url->GetURL(); }
  bool Valid() const { return m_url->IsValid(); }
  // The parts as the URL holds them.
  bool UseTunnel() const;
  bool UseSSHTunnel() const;
  QString CustomTunnel() const;
  void SetAction(TOrvAction* action) { m_action = action; }
  // Fills the controls from the URL; called before the dialog is shown.
  void FormShow();

private:
  void MethodChanged();
  void SSHTunnelClicked();
  void CustomTunnelClicked();
  void BrowsePath();
  void Refresh();

  std::shared_ptr<IOrvSubversionURL> m_url;
  TOrvAction* m_action = nullptr;
  bool m_loading = true;
  QLabel* m_lblConnection;
  QComboBox* m_cboMethod;
  QLineEdit* m_txtHost;
  QSpinBox* m_spPort;
  TSvnButtonEdit* m_txtPath;
  QCheckBox* m_cxSSH;
  QCheckBox* m_cxCustom;
  QLineEdit* m_txtCustom;
};

// Shows the dialog; True for OK. On Cancel the text is emptied: callers keep their edit unchanged then.
bool GetSubversionURL(QWidget* owner, TOrvAction* action, QString& url);
