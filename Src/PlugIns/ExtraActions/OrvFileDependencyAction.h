#pragma once

#include "Core/Sdk/TOrvAction.h"

#include <QDateTime>
#include <QSet>

#include <optional>

class IOrvObjectValues;

// Raised only when the comparison files match nothing.
class EFileNotFoundException : public EFailAction {
public:
  using EFailAction::EFailAction;
};

// Decides whether its child actions run: are any of a list of files newer than
// a fixed date, the last run, or the newest or oldest of a second set of files?
class TFileDependencyAction : public TOrvAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.file.dependency")
  Q_CLASSINFO("DisplayName", "File Dependency")
  Q_CLASSINFO("HelpTopic", "5540")
  Q_CLASSINFO("QuickHelp", "Plugins\\FileDependency.html")
  Q_CLASSINFO("Icon", "FILEDEP")
  // Its last run is kept by its id: a project without one warns at load.
  Q_CLASSINFO("KeepsObjectValues", "LastRun")
public:
  enum TDateMatchMode { dmStatic = 0, dmLastRun = 1, dmFileFolderNewest = 2, dmFileFolderOldest = 3 };
  Q_ENUM(TDateMatchMode)

private:
  Q_PROPERTY(QString FileNames MEMBER m_fileNames)
  Q_PROPERTY(bool Fail MEMBER m_fail)
  Q_PROPERTY(bool RecurseFolders MEMBER m_recurseFolders)
  Q_PROPERTY(bool LogMatches MEMBER m_logMatches)
  Q_PROPERTY(TDateMatchMode MatchMode MEMBER m_matchMode)
  Q_PROPERTY(QDateTime StaticDate READ StaticDate WRITE SetStaticDate)
  Q_PROPERTY(QString DateFileFolderPath MEMBER m_dateFileFolderPath)
  Q_PROPERTY(bool DateFolderRecurse MEMBER m_dateFolderRecurse)
  Q_PROPERTY(bool AllowTolerance MEMBER m_allowTolerance)
  Q_PROPERTY(int ToleranceLength MEMBER m_toleranceLength)
  Q_PROPERTY(bool FailIfFilesNonExistent MEMBER m_failIfFilesNonExistent)
  Q_PROPERTY(bool AllowOverride MEMBER m_allowOverride)
  Q_PROPERTY(TVariableName OverrideVariable MEMBER m_overrideVariable)
  Q_PROPERTY(bool ExecuteOnFileNotFound MEMBER m_executeOnFileNotFound)

public:
  Q_INVOKABLE explicit TFileDependencyAction(QObject* parent = nullptr);

  bool Execute() override;
  void GetNextActionSource(TOrvNextActionSourceState state, TOrvNextAction& next) override;
  void ResetBuildStatus() override;

  QDateTime StaticDate() const { return m_staticDate; }
  // An unset date-time stands for day 0 (1899-12-30), as a NaN did.
  void SetStaticDate(const QDateTime& value);

  // 2005-01-01 00:00, the last run of an action that has none stored.
  static QDateTime DateEpoch();
  // The kept last-run time, from the run's store or the one given (the designer's).
  QDateTime GetLastRunDateTime(IOrvObjectValues* values = nullptr) const;
  // Writes only a changed value; False with *error when the store could not keep it.
  bool SetLastRunDateTime(const QDateTime& value, IOrvObjectValues* values = nullptr, QString* error = nullptr);

  // Date-times as day numbers: days since 1899-12-30, the fraction the time of day (local time).
  static double ToDayNumber(const QDateTime& value);
  static QDateTime FromDayNumber(double days);

private:
  IOrvObjectValues* ObjectValues(IOrvObjectValues* given) const;
  void KeepLastRun(const QDateTime& value);
  bool FilesHaveChanged();
  QDateTime MatchDateTime();
  QDateTime FileFolderDateTime();
  QStringList ExpandPathNames(const QString& text, bool recurse, bool& missing);
  QStringList FindMatches(const QString& spec, bool recurse);

  QString m_fileNames;
  bool m_fail = false;
  bool m_recurseFolders = false;
  bool m_logMatches = true;
  TDateMatchMode m_matchMode = dmLastRun;
  QDateTime m_staticDate;
  QString m_dateFileFolderPath;
  bool m_dateFolderRecurse = false;
  bool m_allowTolerance = false;
  int m_toleranceLength = 1;
  bool m_failIfFilesNonExistent = false;
  bool m_allowOverride = false;
  QString m_overrideVariable;
  bool m_executeOnFileNotFound = false;

  bool m_changed = false;  // set by each run, read when the host asks for the next action
  // The last run of a run whose children are running, kept once they all succeeded.
  std::optional<QDateTime> m_pendingLastRun;
  QSet<QString> m_walked;  // folders one expansion has entered, so a link loop ends
};
