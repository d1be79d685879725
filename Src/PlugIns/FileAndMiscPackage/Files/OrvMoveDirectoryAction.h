#pragma once

#include "Core/Sdk/OrvPropertyInfo.h"
#include "Core/Sdk/TOrvAction.h"

#include <QString>

// Move Directory: one rename of a folder, never a copy across file systems.
class TOrvMoveDirectoryAction : public TOrvAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.directory.move")
  Q_CLASSINFO("DisplayName", "Move Directory")
  Q_CLASSINFO("HelpTopic", "3110")
  Q_CLASSINFO("QuickHelp", "Plugins\\MoveDirectory.html")
  Q_CLASSINFO("Keywords", "Folder")
  Q_CLASSINFO("Icon", "HMOVEDIR")
  Q_PROPERTY(QString Directory MEMBER m_directory)
  Q_PROPERTY(QString DestinationDirectory MEMBER m_destinationDirectory)
public:
  Q_INVOKABLE explicit TOrvMoveDirectoryAction(QObject* parent = nullptr);

  bool Execute() override;
  bool Validate() override;
  QString GetFormattedDescription() override;
  void GetPropertyHelp(QStringList& list) override;
  void GetPropertyAlias(QStringList& list) override;

  // Whether target lies in source or is source itself, links resolved.
  static bool IsInside(const QString& source, const QString& target);

private:
  static const TOrvPropertyTable& PropertyTable();

  QString m_directory;
  QString m_destinationDirectory;
};
