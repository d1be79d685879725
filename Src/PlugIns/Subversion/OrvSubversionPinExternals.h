#pragma once

#include "Core/Platform/OrvMemoryFile.h"
#include "Core/Sdk/OrvCommandLine.h"
#include "Core/Sdk/TOrvExecuteAbstractAction.h"

#include <QString>
#include <QStringList>

#include <vector>

// One target of an svn:externals property: the folder (or URL) that carries
// it and its definition lines, rewritten in place when pinned.
struct TSVNExternal {
  QString FolderPath;
  QString FolderProperty;
  QString PropertiesText;
  QStringList Properties;
};

struct TSVNExternalPropertyEntry {
  int revision = -1;
  QString repository;
  QString folder;
};

// Fixes every svn:externals definition of a working copy to an explicit
// revision: "-r<rev> <url> <path>". Runs svn from PATH only, never a file
// of that name in the working copy, which is outside input. The password
// goes to each svn call on its standard input, never as an argument.
class TOrvSubversionPinExternal : public TOrvMultiExecAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.svn.pinexternal")
  Q_CLASSINFO("DisplayName", "Subversion Pin Externals")
  Q_CLASSINFO("Icon", "Subversion")
  Q_CLASSINFO("SerializeEncrypted", "Password")
  Q_PROPERTY(QString ExtraCmdLineParamsAtStart MEMBER m_extraCmdLineParamsAtStart)
  Q_PROPERTY(QString ExtraCmdLineParamsAtEnd MEMBER m_extraCmdLineParamsAtEnd)
  Q_PROPERTY(bool LogProcessParameters MEMBER m_logProcessParameters)
  Q_PROPERTY(QString Source MEMBER m_source)
  Q_PROPERTY(QString WorkFolder MEMBER m_workFolder)
  Q_PROPERTY(QString Username MEMBER m_username)
  Q_PROPERTY(QString Password MEMBER m_password)
public:
  Q_INVOKABLE explicit TOrvSubversionPinExternal(QObject* parent = nullptr);

  bool Execute() override;
  bool GetTimedOut() override { return m_timedOut; }
  void SetWaitForCompletion(bool wait) { m_waitForCompletion = wait; }

  // The targets of a "propget --xml" answer; empty (and logged) when it does not load.
  std::vector<TSVNExternal> ExternalsFromXML(const QString& text);
  // One definition line: on a match the line becomes the URL, with the
  // revision (-1 when none is given) and the local path.
  static bool ExtractExternalAndRevURLFrom(QString& line, int& revision, QString& localPath);
  // An absolute URL for one starting with "//" (scheme-relative), "/" (server root),
  // "^/" (repository root) or "../" (the URL of the folder holding the definition).
  static QString ExpandRelativeExternalUrl(const QString& folderUrl, const QString& rootUrl, const QString& url);
  // The last-changed revision of an "info --xml" answer; empty when there is none.
  static QString RevisionFromXML(const QString& text);
  static QString GetParametersStrToLog(const ICommandLineBuilder& builder);

private:
  bool RunCommand(const ICommandLineBuilder& builder, const QString& folder, QString& output);
  void AddCredentials(TCommandLine& builder) const;
  // Source's URL and repository root from "svn info"; False (logged) when unreadable.
  bool ReadSourceInfo(const QString& workFolder, QString& url, QString& root);
  // The URL of the folder that carries a target's definitions.
  QString TargetUrl(const TSVNExternal& target, const QString& sourceUrl, const QString& workFolder) const;
  // Where a target's pinned lines are set: a URL target maps to the work folder.
  QString PropsetTarget(const TSVNExternal& target) const;

  QString m_extraCmdLineParamsAtStart;
  QString m_extraCmdLineParamsAtEnd;
  bool m_logProcessParameters = false;
  QString m_source;
  QString m_workFolder;
  QString m_username;
  QString m_password;

  bool m_timedOut = false;
  bool m_waitForCompletion = true;
  // Run-time values of one Execute.
  QString m_runUser;
  QString m_runPassword;
  TOrvMemoryFile m_passwordInput;
};
