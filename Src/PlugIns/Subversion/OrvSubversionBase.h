#pragma once

#include "Core/Platform/OrvMemoryFile.h"
#include "Core/Sdk/TOrvExecuteAbstractAction.h"
#include "PlugIns/Subversion/OrvSubversionConst.h"
#include "PlugIns/Subversion/OrvSubversionData.h"
#include "PlugIns/Subversion/XPStrings.h"

#include <QString>
#include <QStringList>

#include <memory>

class IOrvSubversionOptions;

// The base of the actions that run one subcommand of the svn client: the
// switches come from the tables in their order, credentials fall back to the
// global defaults, the password reaches svn on its standard input (never as
// an argument, which every local user can read), and every logged command
// line still masks a "--password" typed in the extra arguments.
// Subclasses choose the command, publish their switches (accessors below)
// and add their path arguments after the switches.
class TOrvSubversionBaseAction : public TOrvExecuteAbstractAction {
  Q_OBJECT
  Q_PROPERTY(QString ConfigDir READ GetConfigDir WRITE SetConfigDir)
  Q_PROPERTY(QString WorkFolder MEMBER m_workFolder)
  Q_PROPERTY(QString ExtraCommandLineArgs MEMBER m_extraCommandLineArgs)
  Q_PROPERTY(bool UseAbsolutePaths MEMBER m_useAbsolutePaths)
public:
  explicit TOrvSubversionBaseAction(QObject* parent = nullptr);
  ~TOrvSubversionBaseAction() override;

  virtual QString GetCommand() { return QStringLiteral("svn"); }
  // Output lines that report a processed item; logged after the run.
  virtual int ProcessedFileCount() { return 0; }

  bool GetFlagOption(TSVNOption option) const { return m_options->GetFlag(option); }
  void SetFlagOption(TSVNOption option, bool value) { m_options->SetFlag(option, value); }
  QString GetArgumentOption(TSVNOption option) const { return m_options->GetArgument(option); }
  void SetArgumentOption(TSVNOption option, const QString& value) { m_options->SetArgument(option, value); }
  // The stored (encrypted) form of the password.
  QString GetCookie() const { return GetArgumentOption(svoPassword); }
  void SetCookie(const QString& value) { SetArgumentOption(svoPassword, value); }

  // Every "--password <value>" replaced by "--password [suppressed]"; a quoted
  // value ends at its closing quote.
  static QString MaskPassword(const QString& text);
  // Puts the password into file, the standard input of svn's "--password-from-stdin";
  // False with the error line to log in *message.
  static bool HoldPassword(TOrvMemoryFile& file, const QString& password, QString* message);

  // The lines the client printed in the last run, trimmed, empty ones left out.
  const QStringList& OutputLines() const { return m_outputLines->Strings(); }
  TSVNCommand Command() const { return m_command; }

  QString GetPath() const { return m_path; }
  void SetPath(const QString& value) { m_path = value; }
  QString GetSource() const { return m_source; }
  void SetSource(const QString& value) { m_source = value; }
  QString GetDestination() const { return m_destination; }
  void SetDestination(const QString& value) { m_destination = value; }
  bool GetOverrideRepository() const { return m_overrideRepository; }
  void SetOverrideRepository(bool value) { m_overrideRepository = value; }

  // One accessor pair per switch, named after its property; subclasses publish the ones they use.
  bool GetAutoProperties() const { return GetFlagOption(svoAutoprops); }
  void SetAutoProperties(bool value) { SetFlagOption(svoAutoprops, value); }
  QString GetConfigDir() const { return GetArgumentOption(svoConfigDir); }
  void SetConfigDir(const QString& value) { SetArgumentOption(svoConfigDir, value); }
  QString GetDiffCommand() const { return GetArgumentOption(svoDiffCmd); }
  void SetDiffCommand(const QString& value) { SetArgumentOption(svoDiffCmd, value); }
  QString GetDiff3Command() const { return GetArgumentOption(svoDiff3Cmd); }
  void SetDiff3Command(const QString& value) { SetArgumentOption(svoDiff3Cmd, value); }
  bool GetDryRun() const { return GetFlagOption(svoDryRun); }
  void SetDryRun(bool value) { SetFlagOption(svoDryRun, value); }
  QString GetEditorCommand() const { return GetArgumentOption(svoEditorCmd); }
  void SetEditorCommand(const QString& value) { SetArgumentOption(svoEditorCmd, value); }
  QString GetEncoding() const { return GetArgumentOption(svoEncoding); }
  void SetEncoding(const QString& value) { SetArgumentOption(svoEncoding, value); }
  QString GetExtensions() const { return GetArgumentOption(svoExtensions); }
  void SetExtensions(const QString& value) { SetArgumentOption(svoExtensions, value); }
  QString GetArgsFile() const { return GetArgumentOption(svoFile); }
  void SetArgsFile(const QString& value) { SetArgumentOption(svoFile, value); }
  bool GetForce() const { return GetFlagOption(svoForce); }
  void SetForce(bool value) { SetFlagOption(svoForce, value); }
  bool GetForceLog() const { return GetFlagOption(svoForceLog); }
  void SetForceLog(bool value) { SetFlagOption(svoForceLog, value); }
  bool GetIgnoreAncestry() const { return GetFlagOption(svoIgnoreAncestry); }
  void SetIgnoreAncestry(bool value) { SetFlagOption(svoIgnoreAncestry, value); }
  bool GetIgnoreExternals() const { return GetFlagOption(svoIgnoreExternals); }
  void SetIgnoreExternals(bool value) { SetFlagOption(svoIgnoreExternals, value); }
  bool GetIncremental() const { return GetFlagOption(svoIncremental); }
  void SetIncremental(bool value) { SetFlagOption(svoIncremental, value); }
  QString GetLimit() const { return GetArgumentOption(svoLimit); }
  void SetLimit(const QString& value) { SetArgumentOption(svoLimit, value); }
  QString GetComment() const { return GetArgumentOption(svoMessage); }
  void SetComment(const QString& value) { SetArgumentOption(svoMessage, value); }
  QString GetNativeEOL() const { return GetArgumentOption(svoNativeEol); }
  void SetNativeEOL(const QString& value) { SetArgumentOption(svoNativeEol, value); }
  QString GetNew() const { return GetArgumentOption(svoNew); }
  void SetNew(const QString& value) { SetArgumentOption(svoNew, value); }
  bool GetNoAuthCache() const { return GetFlagOption(svoNoAuthCache); }
  void SetNoAuthCache(bool value) { SetFlagOption(svoNoAuthCache, value); }
  bool GetNoAutoProperties() const { return GetFlagOption(svoNoAutoprops); }
  void SetNoAutoProperties(bool value) { SetFlagOption(svoNoAutoprops, value); }
  bool GetNoDiffDeleted() const { return GetFlagOption(svoNoDiffDeleted); }
  void SetNoDiffDeleted(bool value) { SetFlagOption(svoNoDiffDeleted, value); }
  bool GetNoIgnore() const { return GetFlagOption(svoNoIgnore); }
  void SetNoIgnore(bool value) { SetFlagOption(svoNoIgnore, value); }
  bool GetNoUnlock() const { return GetFlagOption(svoNoUnlock); }
  void SetNoUnlock(bool value) { SetFlagOption(svoNoUnlock, value); }
  bool GetNonInteractive() const { return GetFlagOption(svoNonInteractive); }
  void SetNonInteractive(bool value) { SetFlagOption(svoNonInteractive, value); }
  bool GetNoRecurse() const { return GetFlagOption(svoNonRecursive); }
  void SetNoRecurse(bool value) { SetFlagOption(svoNonRecursive, value); }
  bool GetNoticeAncestry() const { return GetFlagOption(svoNoticeAncestry); }
  void SetNoticeAncestry(bool value) { SetFlagOption(svoNoticeAncestry, value); }
  QString GetOld() const { return GetArgumentOption(svoOld); }
  void SetOld(const QString& value) { SetArgumentOption(svoOld, value); }
  QString GetPassword() const { return GetArgumentOption(svoPassword); }
  void SetPassword(const QString& value) { SetArgumentOption(svoPassword, value); }
  bool GetQuiet() const { return GetFlagOption(svoQuiet); }
  void SetQuiet(bool value) { SetFlagOption(svoQuiet, value); }
  bool GetRecurse() const { return GetFlagOption(svoRecursive); }
  void SetRecurse(bool value) { SetFlagOption(svoRecursive, value); }
  QString GetRevision() const { return GetArgumentOption(svoRevision); }
  void SetRevision(const QString& value) { SetArgumentOption(svoRevision, value); }
  bool GetRevProp() const { return GetFlagOption(svoRevprop); }
  void SetRevProp(bool value) { SetFlagOption(svoRevprop, value); }
  bool GetShowUpdates() const { return GetFlagOption(svoShowUpdates); }
  void SetShowUpdates(bool value) { SetFlagOption(svoShowUpdates, value); }
  bool GetStopOnCopy() const { return GetFlagOption(svoStopOnCopy); }
  void SetStopOnCopy(bool value) { SetFlagOption(svoStopOnCopy, value); }
  bool GetStrict() const { return GetFlagOption(svoStrict); }
  void SetStrict(bool value) { SetFlagOption(svoStrict, value); }
  QString GetTargets() const { return GetArgumentOption(svoTargets); }
  void SetTargets(const QString& value) { SetArgumentOption(svoTargets, value); }
  QString GetUserName() const { return GetArgumentOption(svoUsername); }
  void SetUserName(const QString& value) { SetArgumentOption(svoUsername, value); }
  bool GetVerbose() const { return GetFlagOption(svoVerbose); }
  void SetVerbose(bool value) { SetFlagOption(svoVerbose, value); }
  bool GetVersion() const { return GetFlagOption(svoVersion); }
  void SetVersion(bool value) { SetFlagOption(svoVersion, value); }
  bool GetXML() const { return GetFlagOption(svoXml); }
  void SetXML(bool value) { SetFlagOption(svoXml, value); }

  bool Execute() override;
  bool Validate() override;
  void GetHiddenProperties(QStringList& list) override;
  void GetPropertyAlias(QStringList& list) override;
  void GetPropertyHelp(QStringList& list) override;
  int GetHelpTopicID() override;
  QString GetQuickHelpFilename() override;

  bool BeforeGetCommandLine() override;
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  void BeforeExecute(ICommandLineBuilder& builder) override;
  QString GetExecutable() override;
  QString GetStartingDir(const QString& defaultDir) override;
  void OnStdOutData(IProcess& process, const QString& line) override;
  bool InterpretResult(quint32 exitCode) override;
  void OnSuccess(quint32 exitCode) override;
  void OnFailure(quint32 exitCode) override;
  void OnExeNotFound(const QString& executable) override;
  QString GetParametersStrToLog(const ICommandLineBuilder& builder) override;

protected:
  // Expand Path, Source or Destination and add their items; False when the expansion failed.
  bool AddPath(ICommandLineBuilder& builder, bool strict);
  bool AddSource(ICommandLineBuilder& builder, bool strict);
  bool AddDestination(ICommandLineBuilder& builder, bool strict);
  // Splits at blanks outside double quotes (the quotes stay) and adds each item
  // as one argument, the first after "--"; an unclosed quote raises EXPTokenMissingDelimiter.
  void AddMultiple(ICommandLineBuilder& builder, const QString& text);
  // "--" once per command line, before its first path; every switch must come before.
  void EndOptions(ICommandLineBuilder& builder);
  // The location check of every action: True when the client's folder is set.
  bool CheckLocation();
  // Adds (name, message) when value is empty; True when it is set.
  bool RequireSet(const QString& value, const QString& name, const QString& message);
  // Counts the output lines starting with one of the prefixes.
  int CountLinesStartingWith(const QStringList& prefixes) const;
  // True when this action's class publishes the property.
  bool HasProperty(const QString& name) const;
  // The global options while running, else those the package registered.
  IOrvSubversionOptions* Options() const;
  // The name used in the success and failure lines.
  virtual QString CommandText() const;
  QString ExpandedWorkFolder() const { return m_expandedWorkFolder; }
  bool DebugLogging() const { return m_debugLogging; }
  // The user name as "--username"; the password as "--password-from-stdin" with
  // its text as the run's standard input. False (logged) when that cannot be set up.
  bool AddCredential(ICommandLineBuilder& builder, TSVNOption option, const QString& value);

  TSVNCommand m_command = svcHelp;
  QString m_workFolder;
  QString m_extraCommandLineArgs;
  bool m_useAbsolutePaths = false;
  QString m_path;
  QString m_source;
  QString m_destination;
  bool m_overrideRepository = false;

private:
  bool AddExpanded(ICommandLineBuilder& builder, const QString& displayName, const QString& text, bool strict);

  std::unique_ptr<ISVNOptions> m_options;
  std::unique_ptr<IXPStrings> m_outputLines;
  QString m_expandedWorkFolder;
  bool m_debugLogging = false;
  // The password of the current run only.
  TOrvMemoryFile m_passwordInput;
};
