/*
 * Declares an action that restamps files or folders, split into a base class with all settings and
 * behaviour and a small derived class that supplies the name and texts it is registered under.
 * Settings are exposed as Qt properties bound straight to members, so setting one runs no checks;
 * those are left to Validate and Execute. The run-time members hold values only while Execute
 * works through its helpers.
 */
#pragma once

#include "Core/Sdk/OrvPropertyInfo.h"
#include "Core/Sdk/TOrvAction.h"

#include <QDateTime>
#include <QString>

// Touch File(s): sets the date and/or time of day of the last-write stamp of
// files or folders, from a spec or a file set.
class TCustomTouchFilesAction : public TOrvAction {
  Q_OBJECT
  Q_PROPERTY(QString FileSpec MEMBER m_fileSpec)
  Q_PROPERTY(bool UseFileSet MEMBER m_useFileSet)
  Q_PROPERTY(QString FileSetName MEMBER m_fileSetName)
  Q_PROPERTY(QDateTime DateTime MEMBER m_dateTime)
  // The stamp as the user's short date and long time; text that does not parse is ignored.
  Q_PROPERTY(QString DateTimeAsString READ DateTimeAsString WRITE SetDateTimeAsString STORED false)
  Q_PROPERTY(bool TouchDate MEMBER m_touchDate)
  Q_PROPERTY(bool TouchTime MEMBER m_touchTime)
  Q_PROPERTY(bool TouchReadOnly MEMBER m_touchReadOnly)
  Q_PROPERTY(bool Recurse MEMBER m_recurse)
  Q_PROPERTY(bool UseNow MEMBER m_useNow)
  Q_PROPERTY(QString VariableName MEMBER m_variableName)
  Q_PROPERTY(TTouchOperation TouchOperation MEMBER m_touchOperation)
  Q_PROPERTY(bool LogFilesAffected MEMBER m_logFilesAffected)
  Q_PROPERTY(int FileCount READ FileCount)
public:
  // The values are used as numbers elsewhere: they index the operation texts in Execute and match
  // the radio buttons of TTouchFrame, numbered from 0. A new value needs an entry in both places.
  enum TTouchOperation : int { toFiles = 0, toDirs = 1, toFilesDirs = 2 };
  Q_ENUM(TTouchOperation)

  explicit TCustomTouchFilesAction(QObject* parent = nullptr);

  bool Execute() override;
  bool Validate() override;
  QString GetFormattedDescription() override;
  void GetHiddenProperties(QStringList& list) override;
  void GetPropertyHelp(QStringList& list) override;
  void GetPropertyAlias(QStringList& list) override;

  QString DateTimeAsString() const;
  void SetDateTimeAsString(const QString& text);
  // Belongs to the latest run: Execute sets it back to 0 once it knows there is something to
  // touch.
  int FileCount() const { return m_fileCount; }

private:
  bool ProcessSpec(const QString& spec);
  bool ProcessFolder(const QString& folder, const QString& mask, bool wild);
  bool TouchEntry(const QString& path, bool isFolder);
  void CloseGroup();
  static const TOrvPropertyTable& PropertyTable();

  QString m_fileSpec;
  bool m_useFileSet = false;
  QString m_fileSetName;
  // Starts as the moment the action is constructed, so there is a valid stamp even if none is ever
  // set.
  QDateTime m_dateTime = QDateTime::currentDateTime();
  bool m_touchDate = true;
  bool m_touchTime = true;
  bool m_touchReadOnly = false;
  bool m_recurse = false;
  bool m_useNow = false;
  QString m_variableName;
  TTouchOperation m_touchOperation = toFiles;
  bool m_logFilesAffected = false;
  int m_fileCount = 0;

  // Run-time.
  QDateTime m_stamp;
  // True between StartMessageGroup and CloseGroup, and tells CloseGroup whether there is anything
  // to end.
  bool m_groupOpen = false;
};

class TTouchFilesAction : public TCustomTouchFilesAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.files.touch")
  Q_CLASSINFO("DisplayName", "Touch File(s)")
  Q_CLASSINFO("HelpTopic", "980")
  Q_CLASSINFO("QuickHelp", "Plugins\\TouchFiles.html")
  Q_CLASSINFO("Keywords", "modified date time")
  Q_CLASSINFO("Icon", "HTOUCHFILES")
public:
  Q_INVOKABLE explicit TTouchFilesAction(QObject* parent = nullptr);
};
