#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvOptionsDialog.h"
#include "Core/Designer/OrvPageBinder.h"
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

// "Global Options": the client's folder, the default work folder, encoding and logging.
class TSubversionOptionsFrame : public QWidget, public IOrvOptionPage {
  Q_OBJECT
  Q_INTERFACES(IOrvOptionPage)
public:
  Q_INVOKABLE explicit TSubversionOptionsFrame(QWidget* parent = nullptr);
  QString GetPageName() const override { return QStringLiteral("Global Options"); }
  void InitPage(IOrvOptionPageOwner*) override {}
  void ReadOptions(TOrvOptionsObject* options) override;
  void WriteOptions(TOrvOptionsObject* options) override;
  void OnPageActivate() override {}

private:
  TSvnButtonEdit* m_edtBinaryLocation;
  TSvnButtonEdit* m_edtWorkFolder;
  QComboBox* m_cboEncoding;
  QCheckBox* m_cxQuietMode;
  QCheckBox* m_cxLogging;
  TOrvPageBinder m_binder;
};

// "Utility Options": the arguments file, configuration folder and alternate commands.
class TSubversionUtilityOptionsFrame : public QWidget, public IOrvOptionPage {
  Q_OBJECT
  Q_INTERFACES(IOrvOptionPage)
public:
  Q_INVOKABLE explicit TSubversionUtilityOptionsFrame(QWidget* parent = nullptr);
  QString GetPageName() const override { return QStringLiteral("Utility Options"); }
  void InitPage(IOrvOptionPageOwner*) override {}
  void ReadOptions(TOrvOptionsObject* options) override;
  void WriteOptions(TOrvOptionsObject* options) override;
  void OnPageActivate() override {}

private:
  QList<TSvnButtonEdit*> m_edits;  // in the order of their properties
  TOrvPageBinder m_binder;
};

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

// A per-action override of the repository defaults; registered for no action.
class TSubversionRepositoryFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TSubversionRepositoryFrame(QWidget* parent = nullptr);
  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override { return QStringLiteral("Repository"); }

private:
  void OverrideClicked();

  QCheckBox* m_cxOverrideDefaults;
  TSubversionRepositoryOptionsFrame* m_server;
};
