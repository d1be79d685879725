#pragma once

#include "Core/Sdk/OrvPropertyInfo.h"
#include "Core/Sdk/TOrvAction.h"

#include <QString>

// If File/Folder Exists: tests for a file, folder, mask match or any file of
// a file set; may store the answer and passes or fails by a mode.
class TFileExistsAction : public TOrvAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.file.exists")
  Q_CLASSINFO("DisplayName", "If File/Folder Exists")
  Q_CLASSINFO("HelpTopic", "551")
  Q_CLASSINFO("QuickHelp", "Plugins\\CheckFileExists.html")
  Q_CLASSINFO("Keywords", "Directory FileSet Check")
  Q_CLASSINFO("Icon", "HCHECKFILE")
  Q_PROPERTY(bool UseFileSpec MEMBER m_useFileSpec)
  Q_PROPERTY(QString FileOrDirectory MEMBER m_fileOrDirectory)
  Q_PROPERTY(QString FileSet MEMBER m_fileSet)
  Q_PROPERTY(TFileExistsMode ExistsMode MEMBER m_existsMode)
  Q_PROPERTY(QString Variable MEMBER m_variable)
  // Older projects store this; it only writes ExistsMode.
  Q_PROPERTY(bool FailIfExists READ FailIfExists WRITE SetFailIfExists STORED false)
public:
  enum TFileExistsMode : int { feFailIfExists = 0, feFailIfMissing = 1, feIgnore = 2 };
  Q_ENUM(TFileExistsMode)

  Q_INVOKABLE explicit TFileExistsAction(QObject* parent = nullptr);

  bool Execute() override;
  bool Validate() override;
  QString GetFormattedDescription() override;
  void GetHiddenProperties(QStringList& list) override;
  void GetPropertyHelp(QStringList& list) override;
  void GetPropertyAlias(QStringList& list) override;

  bool FailIfExists() const { return m_existsMode == feFailIfExists; }
  void SetFailIfExists(bool value) { m_existsMode = value ? feFailIfExists : feFailIfMissing; }

private:
  bool CheckMask();
  bool CheckFileSet();
  TStatusTag ResultTag(bool found) const;
  static const TOrvPropertyTable& PropertyTable();

  bool m_useFileSpec = true;
  QString m_fileOrDirectory;
  QString m_fileSet;
  TFileExistsMode m_existsMode = feFailIfMissing;
  QString m_variable;
};
