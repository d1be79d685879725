#pragma once

#include "Core/Sdk/OrvPropertyInfo.h"
#include "Core/Sdk/TOrvAction.h"

#include <QString>

// Rename File or Directory: a folder gets a new name in its parent; a file a
// new name, or a new place when the name has a folder part.
class TCustomRenameDirAction : public TOrvAction {
  Q_OBJECT
  Q_PROPERTY(bool RenameDir MEMBER m_renameDir)
  Q_PROPERTY(QString SourceDirectory MEMBER m_sourceDirectory)
  Q_PROPERTY(QString SourceFile MEMBER m_sourceFile)
  Q_PROPERTY(QString NewDirName MEMBER m_newDirName)
  Q_PROPERTY(bool OverWriteExisting MEMBER m_overWriteExisting)
public:
  explicit TCustomRenameDirAction(QObject* parent = nullptr);

  bool Execute() override;
  bool Validate() override;
  QString GetFormattedDescription() override;
  void GetPropertyHelp(QStringList& list) override;
  void GetPropertyAlias(QStringList& list) override;

private:
  static const TOrvPropertyTable& PropertyTable();

  bool m_renameDir = true;
  QString m_sourceDirectory;
  QString m_sourceFile;
  QString m_newDirName;
  bool m_overWriteExisting = false;
};

class TRenameDirAction : public TCustomRenameDirAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.directory.rename")
  Q_CLASSINFO("DisplayName", "Rename File or Directory")
  Q_CLASSINFO("HelpTopic", "2460")
  Q_CLASSINFO("QuickHelp", "Plugins\\RenameDirectory.html")
  Q_CLASSINFO("Icon", "HRENAMEFILE")
public:
  Q_INVOKABLE explicit TRenameDirAction(QObject* parent = nullptr);
};
