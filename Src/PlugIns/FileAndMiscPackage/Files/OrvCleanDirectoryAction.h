/*
 * Declares an action with plain member properties and no setter logic, so Execute takes the values
 * just as they were stored.
 */
#pragma once

#include "Core/Sdk/TOrvAction.h"

#include <QString>

// Clean Directory: empties a folder and keeps it.
class TCleanDirectoryAction : public TOrvAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.directory.clean")
  Q_CLASSINFO("DisplayName", "Clean Directory")
  Q_CLASSINFO("HelpTopic", "5531")
  Q_CLASSINFO("Keywords", "Folder Directory Clean")
  Q_CLASSINFO("Icon", "HDELETE_DIR")
  Q_PROPERTY(QString Directory MEMBER m_directory)
  Q_PROPERTY(bool FailIfNoDirectory MEMBER m_failIfNoDirectory)
  Q_PROPERTY(bool EnableDelay MEMBER m_enableDelay)
public:
  Q_INVOKABLE explicit TCleanDirectoryAction(QObject* parent = nullptr);

  bool Execute() override;
  QString GetFormattedDescription() override;

private:
  QString m_directory;
  // On by default, so a missing folder is an error unless the project says otherwise.
  bool m_failIfNoDirectory = true;
  bool m_enableDelay = false;
};
