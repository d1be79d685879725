#pragma once

#include "Core/Sdk/OrvPropertyInfo.h"
#include "Core/Sdk/TOrvAction.h"

#include <QString>

// Delete File(s): the files a mask matches in one folder, never folders,
// never system files, never below it.
class TCustomDeleteFilesAction : public TOrvAction {
  Q_OBJECT
  Q_PROPERTY(QString FileSpec MEMBER m_fileSpec)
  Q_PROPERTY(bool DeleteReadOnly MEMBER m_deleteReadOnly)
  Q_PROPERTY(bool DeleteHidden MEMBER m_deleteHidden)
  Q_PROPERTY(bool FailIfNoFile MEMBER m_failIfNoFile)
  Q_PROPERTY(bool LogFilesDeleted MEMBER m_logFilesDeleted)
public:
  explicit TCustomDeleteFilesAction(QObject* parent = nullptr);

  bool Execute() override;
  bool Validate() override;
  QString GetFormattedDescription() override;
  void GetPropertyHelp(QStringList& list) override;
  void GetPropertyAlias(QStringList& list) override;

  int FilesAffected() const { return m_filesAffected; }

private:
  bool DeleteMatches(const QString& spec, int& count);
  static const TOrvPropertyTable& PropertyTable();

  QString m_fileSpec;
  bool m_deleteReadOnly = false;
  bool m_deleteHidden = false;
  bool m_failIfNoFile = true;
  bool m_logFilesDeleted = false;
  int m_filesAffected = 0;
};

class TDeleteFilesAction : public TCustomDeleteFilesAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.files.delete")
  Q_CLASSINFO("DisplayName", "Delete File(s)")
  Q_CLASSINFO("HelpTopic", "550")
  Q_CLASSINFO("QuickHelp", "Plugins\\DeleteFiles.html")
  Q_CLASSINFO("Icon", "HDELETE_FILE")
public:
  Q_INVOKABLE explicit TDeleteFilesAction(QObject* parent = nullptr);
};
