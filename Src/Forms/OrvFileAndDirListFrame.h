#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Forms/OrvDialogsExport.h"

#include <QWidget>

class QAction;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;

// A ready-made page for a setting that lists files, folders or file
// specifications. A subclass sets the heading, filter and Allow* flags in its
// constructor and overrides the page operations to copy its list property
// to and from lbFiles.
class ORVDIALOGS_EXPORT TFilesAndDirListFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TFilesAndDirListFrame(QWidget* parent = nullptr);

  // Vets an entry before "Files...", "Other..." or Edit stores it, and may rewrite it.
  virtual bool CheckFileName(QString& fileName);
  QString PageName() const override;
  // Keeps the action as the folder browser's context.
  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;

  void SetupDialog(const QString& heading, const QString& defaultOtherWildCard, const QString& defaultFolderWildCard);
  void SetHeading(const QString& heading);
  void SetFileSpec(const QString& filter);
  void SetFileMultiSel(bool multiSelect);
  QString DefOtherWld() const { return m_defaultOtherWildCard; }
  void SetDefOtherWld(const QString& text) { m_defaultOtherWildCard = text; }
  QString DefFolderWld() const { return m_defaultFolderWildCard; }
  void SetDefFolderWld(const QString& text) { m_defaultFolderWildCard = text; }
  bool AllowFolders() const { return m_allowFolders; }
  void SetAllowFolders(bool allow) { m_allowFolders = allow; }
  bool AllowOther() const { return m_allowOther; }
  void SetAllowOther(bool allow) { m_allowOther = allow; }
  bool AllowFiles() const { return m_allowFiles; }
  void SetAllowFiles(bool allow) { m_allowFiles = allow; }

  QListWidget* lbFiles() const { return m_lbFiles; }
  QMenu* PopupMenu1() const { return m_menu; }

  // The button and menu handlers, callable from tests and subclasses.
  void AddClicked(bool popup = true);
  void FilesClicked();
  void FolderClicked();
  void OtherClicked();
  void EditClicked();
  void DeleteClicked();

protected:
  TOrvAction* Action() const { return m_action; }

private:
  bool Contains(const QString& text) const;
  void Append(const QString& text);

  QString m_defaultOtherWildCard = QStringLiteral("*.*");
  QString m_defaultFolderWildCard = QStringLiteral("*.*");
  bool m_allowFolders = true;
  bool m_allowOther = true;
  bool m_allowFiles = true;
  TOrvAction* m_action = nullptr;
  QString m_fileFilter = QStringLiteral("All files (*.*)|*.*");
  bool m_fileMultiSel = true;

  QLabel* m_image;
  QLabel* m_heading;
  QFrame* m_bevel;
  QListWidget* m_lbFiles;
  QPushButton* m_btnAdd;
  QPushButton* m_btnEdit;
  QPushButton* m_btnDelete;
  QMenu* m_menu;
  QAction* m_menuFiles;
  QAction* m_menuFolder;
  QAction* m_menuOther;
};
