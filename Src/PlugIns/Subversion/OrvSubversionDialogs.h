#pragma once

#include "PlugIns/Subversion/OrvSubversionUtils.h"
#include "PlugIns/Subversion/XPPath.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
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

// An ordered list of entries kept in one line of blank-separated items; the
// base of the URL and the path list dialogs.
class TSvnListDialog : public QDialog {
  Q_OBJECT
public:
  QStringList Entries() const;
  // Selects the first entry and copies it into the entry field.
  void FormShow();
  void UpdateActions();

protected:
  TSvnListDialog(QWidget* owner, const QString& caption, const QString& group, const QString& label, bool secondButton);
  void SetEntries(const QStringList& entries);
  // Whether the entry field holds something the list may take.
  virtual bool EntryAcceptable() const { return true; }
  virtual void EntryChanged() {}

  TSvnButtonEdit* m_entry;
  QListWidget* m_list;

private:
  void Move(int step);
  bool Contains(const QString& text) const;

  QPushButton* m_btnUp;
  QPushButton* m_btnDown;
  QPushButton* m_btnReplace;
  QPushButton* m_btnAdd;
  QPushButton* m_btnDelete;
  QPushButton* m_btnOK;
};

class TSubversionRepositoryDialog : public TSvnListDialog {
  Q_OBJECT
public:
  explicit TSubversionRepositoryDialog(QWidget* owner = nullptr);
  void SetURLs(const QString& text);
  QString GetURLs() const;
  void SetAction(TOrvAction* action) { m_action = action; }

protected:
  bool EntryAcceptable() const override { return m_validURL; }
  void EntryChanged() override;

private:
  std::shared_ptr<IOrvSubversionURL> m_url;
  TOrvAction* m_action = nullptr;
  bool m_validURL = false;
};

enum TPathDialogType { pdtFiles, pdtFolders, pdtBoth };

// Working-copy files and folders, relative to the work folder.
class TSubversionPathDialog : public TSvnListDialog {
  Q_OBJECT
public:
  explicit TSubversionPathDialog(QWidget* owner = nullptr);
  void SetPath(const QString& text);
  QString GetPath() const;
  void SetWorkingFolder(const QString& folder);
  void SetDialogType(TPathDialogType type);
  void SetAction(TOrvAction* action) { m_action = action; }

protected:
  void EntryChanged() override;

private:
  void Browse(bool folder);

  std::unique_ptr<IXPPath> m_resolver;
  QString m_workingFolder;
  TOrvAction* m_action = nullptr;
};

class TSubversionFolderDialog : public QDialog {
  Q_OBJECT
public:
  explicit TSubversionFolderDialog(QWidget* owner = nullptr);
  void SetFolder(const QString& folder);
  QString Folder() const;
  void SetWorkingFolder(const QString& folder);
  void SetAction(TOrvAction* action) { m_action = action; }

private:
  void Browse();

  std::unique_ptr<IXPPath> m_resolver;
  QString m_workingFolder;
  TOrvAction* m_action = nullptr;
  TSvnButtonEdit* m_edtFolder;
};

class TSubversionRevisionDialog : public QDialog {
  Q_OBJECT
public:
  explicit TSubversionRevisionDialog(QWidget* owner = nullptr);
  void SetRevision(const QString& text);
  QString Revision() const;

private:
  void RadioClicked();
  void UpdateOK();

  QRadioButton* m_rbHead;
  QRadioButton* m_rbRevision;
  QLineEdit* m_txtRevision;
  QRadioButton* m_rbBase;
  QRadioButton* m_rbCommitted;
  QRadioButton* m_rbPrev;
  QRadioButton* m_rbDate;
  QDateEdit* m_dtRevision;
  QPushButton* m_btnOK;
};

// The dialogs as the pages open them; each answers True for OK. On Cancel the
// text is emptied: callers keep their edit unchanged then.
bool GetSubversionURL(QWidget* owner, TOrvAction* action, QString& url);
bool GetSubversionURLs(QWidget* owner, TOrvAction* action, QString& urls);
bool GetSubversionPaths(QWidget* owner, QString& path, const QString& workingFolder, TPathDialogType type,
                        TOrvAction* action);
bool GetSubversionFolder(QWidget* owner, QString& folder, TOrvAction* action, const QString& workingFolder);
// Revision receives the choice; Cancel answers False and leaves it as it was.
bool GetRevision(QWidget* owner, const QString& current, QString& revision);
