#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"
#include "Forms/OrvFileAndDirListFrame.h"

#include <QWidget>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QMenu;
class QRadioButton;
class QToolButton;

// XCopy's "Main" page: source, destination, logging and mode.
class TXCopyMainFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TXCopyMainFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override;

  // The browse commands; each fills the destination while it has the focus, else the source.
  void FileMenuClicked();
  void FolderMenuClicked();
  void DestinationButtonClicked();

private:
  void Fill(const QString& picked, bool isFolder);

  QLineEdit* m_edtSource;
  QToolButton* m_btnSource;
  QMenu* m_menuSource;
  QLineEdit* m_edtDestination;
  QToolButton* m_btnDestination;
  TOrvPageBinder m_binder;
  TOrvAction* m_action = nullptr;
};

// XCopy's "Options" page.
class TXCopyOptionsFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TXCopyOptionsFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override;

private:
  QCheckBox* m_chkNewer;
  QCheckBox* m_chkChangedAfter;
  QDateEdit* m_dtChangedAfter;
  TOrvPageBinder m_binder;
};

// XCopy's "Attributes & Security" page.
class TXCopyAttribFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TXCopyAttribFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override;

private:
  QCheckBox* m_chkArchive;
  QCheckBox* m_chkTurnOff;
  QCheckBox* m_chkOwnership;
  QCheckBox* m_chkAudit;
  TOrvPageBinder m_binder;
};

// XCopy's "Exclude Files" page; wildcards are offered to be stripped, since
// the tool matches substrings only.
class TOrvXcopyExcludeFilesFrame : public TFilesAndDirListFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TOrvXcopyExcludeFilesFrame(QWidget* parent = nullptr);

  bool CheckFileName(QString& fileName) override;
  QString PageName() const override;
  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
};

// The list of a list page, and back.
QStringList OrvListPageItems(const TFilesAndDirListFrame& page);
void OrvSetListPageItems(TFilesAndDirListFrame& page, const QStringList& items);
