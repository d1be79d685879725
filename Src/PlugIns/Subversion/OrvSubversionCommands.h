/*
 * Declares one action class for each svn subcommand offered, plus one that runs a command typed by
 * the user. The classes publish settings as Qt properties, mostly over getters and setters of the
 * common base class, so a property list decides which settings an action shows rather than which
 * exist. Property names are looked up as text through the meta-object, so renaming one breaks
 * whatever still uses the old name. GetCommandLine, Validate and ProcessedFileCount are virtual; a
 * class overrides those it needs and inherits the rest. Flags that a single action needs live in
 * that action.
 */
#pragma once

#include "PlugIns/Subversion/OrvSubversionBase.h"

// The actions that run one svn subcommand each. They differ in the command,
// the switches they publish, the defaults they copy from the global options,
// the path arguments after the switches, their checks and the output lines
// they count. Password is not stored: Cookie is its encrypted stored form.

class TOrvSubversionAdd : public TOrvSubversionBaseAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.svn.add")
  Q_CLASSINFO("DisplayName", "Subversion Add")
  Q_CLASSINFO("Icon", "Subversion_Add")
  Q_PROPERTY(QString Path READ GetPath WRITE SetPath)
  Q_PROPERTY(bool Quiet READ GetQuiet WRITE SetQuiet)
  Q_PROPERTY(bool NoRecurse READ GetNoRecurse WRITE SetNoRecurse)
  Q_PROPERTY(bool Force READ GetForce WRITE SetForce)
  Q_PROPERTY(bool AutoProperties READ GetAutoProperties WRITE SetAutoProperties)
  Q_PROPERTY(bool NoAutoProperties READ GetNoAutoProperties WRITE SetNoAutoProperties)
  Q_PROPERTY(QString Targets READ GetTargets WRITE SetTargets)
public:
  // Q_INVOKABLE lets Qt build an action from its meta-object, for code that does not name the
  // class. The other action classes declare their constructors the same way.
  Q_INVOKABLE explicit TOrvSubversionAdd(QObject* parent = nullptr);
  // Adding is a local change that reaches the repository with the next commit, so this class
  // publishes no user name, password or Cookie.
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  // Works on the output of the run, so it gives 0 when svn runs quietly and prints no line for
  // each file.
  int ProcessedFileCount() override;
  bool Validate() override;
};

// Fetches a new working copy. Source is the one required path and starts as the default repository
// from the global options; with Destination blank svn takes the directory name from the URL.
class TOrvSubversionCheckout : public TOrvSubversionBaseAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.svn.checkout")
  Q_CLASSINFO("DisplayName", "Subversion Checkout")
  Q_CLASSINFO("Icon", "Subversion_Checkout")
  Q_CLASSINFO("SerializeEncrypted", "Cookie")
  Q_PROPERTY(QString Source READ GetSource WRITE SetSource)
  Q_PROPERTY(QString Destination READ GetDestination WRITE SetDestination)
  Q_PROPERTY(QString Revision READ GetRevision WRITE SetRevision)
  Q_PROPERTY(bool NoRecurse READ GetNoRecurse WRITE SetNoRecurse)
  Q_PROPERTY(bool Quiet READ GetQuiet WRITE SetQuiet)
  Q_PROPERTY(bool IgnoreExternals READ GetIgnoreExternals WRITE SetIgnoreExternals)
  Q_PROPERTY(QString UserName READ GetUserName WRITE SetUserName)
  Q_PROPERTY(QString Password READ GetPassword WRITE SetPassword STORED false)
  Q_PROPERTY(QString Cookie READ GetCookie WRITE SetCookie)
  Q_PROPERTY(bool NoAuthCache READ GetNoAuthCache WRITE SetNoAuthCache)
  Q_PROPERTY(bool NonInteractive READ GetNonInteractive WRITE SetNonInteractive)
public:
  Q_INVOKABLE explicit TOrvSubversionCheckout(QObject* parent = nullptr);
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  int ProcessedFileCount() override;
  bool Validate() override;
};

// Repairs a working copy after an interrupted svn run, by clearing its locks and finishing pending
// work. This is local, so there are no credentials. Path may be blank, so there is no Validate
// override, and the file count is left to the base class.
class TOrvSubversionCleanup : public TOrvSubversionBaseAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.svn.cleanup")
  Q_CLASSINFO("DisplayName", "Subversion Cleanup")
  Q_CLASSINFO("Icon", "Subversion_Cleanup")
  Q_PROPERTY(QString Path READ GetPath WRITE SetPath)
  Q_PROPERTY(bool OverrideRepository READ GetOverrideRepository WRITE SetOverrideRepository)
  Q_PROPERTY(QString Diff3Command READ GetDiff3Command WRITE SetDiff3Command)
public:
  Q_INVOKABLE explicit TOrvSubversionCleanup(QObject* parent = nullptr);
  bool GetCommandLine(ICommandLineBuilder& builder) override;
};

// Sends local changes to the repository, which is why credentials appear here and not in Add,
// Cleanup or Revert. There is no Validate override: a blank Path stands for the current directory,
// and this class does not reject a blank Comment. TSubversionCommitFrame is where an empty message
// draws a warning.
class TOrvSubversionCommit : public TOrvSubversionBaseAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.svn.commit")
  Q_CLASSINFO("DisplayName", "Subversion Commit")
  Q_CLASSINFO("Icon", "Subversion_Commit")
  Q_CLASSINFO("SerializeEncrypted", "Cookie")
  Q_PROPERTY(QString Path READ GetPath WRITE SetPath)
  Q_PROPERTY(bool Quiet READ GetQuiet WRITE SetQuiet)
  Q_PROPERTY(bool NoRecurse READ GetNoRecurse WRITE SetNoRecurse)
  Q_PROPERTY(QString Comment READ GetComment WRITE SetComment)
  Q_PROPERTY(QString ArgsFile READ GetArgsFile WRITE SetArgsFile)
  Q_PROPERTY(QString Targets READ GetTargets WRITE SetTargets)
  Q_PROPERTY(bool NoUnlock READ GetNoUnlock WRITE SetNoUnlock)
  Q_PROPERTY(bool ForceLog READ GetForceLog WRITE SetForceLog)
  Q_PROPERTY(QString UserName READ GetUserName WRITE SetUserName)
  Q_PROPERTY(QString Password READ GetPassword WRITE SetPassword STORED false)
  Q_PROPERTY(QString Cookie READ GetCookie WRITE SetCookie)
  Q_PROPERTY(bool NoAuthCache READ GetNoAuthCache WRITE SetNoAuthCache)
  Q_PROPERTY(bool NonInteractive READ GetNonInteractive WRITE SetNonInteractive)
  Q_PROPERTY(QString EditorCommand READ GetEditorCommand WRITE SetEditorCommand)
  Q_PROPERTY(QString Encoding READ GetEncoding WRITE SetEncoding)
public:
  Q_INVOKABLE explicit TOrvSubversionCommit(QObject* parent = nullptr);
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  int ProcessedFileCount() override;
};

// Copies inside a working copy or directly in the repository, the usual way to make a branch or
// tag. Source and Destination are both required. The comment and credentials matter when the
// target is a URL, because svn then commits at once.
class TOrvSubversionCopy : public TOrvSubversionBaseAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.svn.copy")
  Q_CLASSINFO("DisplayName", "Subversion Copy")
  Q_CLASSINFO("Icon", "Subversion_Copy")
  Q_CLASSINFO("SerializeEncrypted", "Cookie")
  Q_PROPERTY(QString Path READ GetPath WRITE SetPath)
  Q_PROPERTY(QString Source READ GetSource WRITE SetSource)
  Q_PROPERTY(QString Destination READ GetDestination WRITE SetDestination)
  Q_PROPERTY(QString Comment READ GetComment WRITE SetComment)
  Q_PROPERTY(QString ArgsFile READ GetArgsFile WRITE SetArgsFile)
  Q_PROPERTY(QString Revision READ GetRevision WRITE SetRevision)
  Q_PROPERTY(bool Quiet READ GetQuiet WRITE SetQuiet)
  Q_PROPERTY(QString UserName READ GetUserName WRITE SetUserName)
  Q_PROPERTY(QString Password READ GetPassword WRITE SetPassword STORED false)
  Q_PROPERTY(QString Cookie READ GetCookie WRITE SetCookie)
  Q_PROPERTY(bool NoAuthCache READ GetNoAuthCache WRITE SetNoAuthCache)
  Q_PROPERTY(bool NonInteractive READ GetNonInteractive WRITE SetNonInteractive)
  Q_PROPERTY(bool ForceLog READ GetForceLog WRITE SetForceLog)
  Q_PROPERTY(QString EditorCommand READ GetEditorCommand WRITE SetEditorCommand)
  Q_PROPERTY(QString Encoding READ GetEncoding WRITE SetEncoding)
  Q_PROPERTY(bool ServerSideCopy MEMBER m_serverSideCopy)
public:
  Q_INVOKABLE explicit TOrvSubversionCopy(QObject* parent = nullptr);
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  int ProcessedFileCount() override;
  bool Validate() override;

private:
  // Off by default, so Validate asks for a work folder. Setting it skips that check but does not
  // alter the paths GetCommandLine adds. MEMBER gives the property direct access to the field, so
  // no setter runs on a change.
  bool m_serverSideCopy = false;
};

// Deletes from a working copy, or straight from the repository when Path is a URL; in the second
// case svn commits at once and uses the comment and credentials. The constructor copies nothing
// from the global options, so settings start at the base class defaults.
class TOrvSubversionDelete : public TOrvSubversionBaseAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.svn.delete")
  Q_CLASSINFO("DisplayName", "Subversion Delete")
  Q_CLASSINFO("Icon", "Subversion_Delete")
  Q_CLASSINFO("SerializeEncrypted", "Cookie")
  Q_PROPERTY(QString Path READ GetPath WRITE SetPath)
  Q_PROPERTY(QString Comment READ GetComment WRITE SetComment)
  Q_PROPERTY(QString ArgsFile READ GetArgsFile WRITE SetArgsFile)
  Q_PROPERTY(bool Quiet READ GetQuiet WRITE SetQuiet)
  Q_PROPERTY(QString UserName READ GetUserName WRITE SetUserName)
  Q_PROPERTY(QString Password READ GetPassword WRITE SetPassword STORED false)
  Q_PROPERTY(QString Cookie READ GetCookie WRITE SetCookie)
  Q_PROPERTY(bool NonInteractive READ GetNonInteractive WRITE SetNonInteractive)
  Q_PROPERTY(bool ForceLog READ GetForceLog WRITE SetForceLog)
public:
  Q_INVOKABLE explicit TOrvSubversionDelete(QObject* parent = nullptr);
  // Also sends the finished command line as a message with the password masked, which no other
  // GetCommandLine override here does itself.
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  bool Validate() override;
};

// Writes a plain tree without Subversion's administrative data, so the result is not a working
// copy and cannot be updated later. Source is required and may be a URL or a working copy.
// NativeEOL matters only for files whose svn:eol-style is native.
class TOrvSubversionExport : public TOrvSubversionBaseAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.svn.export")
  Q_CLASSINFO("DisplayName", "Subversion Export")
  Q_CLASSINFO("Icon", "Subversion_Export")
  Q_CLASSINFO("SerializeEncrypted", "Cookie")
  Q_PROPERTY(QString Source READ GetSource WRITE SetSource)
  Q_PROPERTY(QString Destination READ GetDestination WRITE SetDestination)
  Q_PROPERTY(QString Revision READ GetRevision WRITE SetRevision)
  Q_PROPERTY(bool Quiet READ GetQuiet WRITE SetQuiet)
  Q_PROPERTY(bool NoRecurse READ GetNoRecurse WRITE SetNoRecurse)
  Q_PROPERTY(bool Force READ GetForce WRITE SetForce)
  Q_PROPERTY(QString UserName READ GetUserName WRITE SetUserName)
  Q_PROPERTY(QString Password READ GetPassword WRITE SetPassword STORED false)
  Q_PROPERTY(QString Cookie READ GetCookie WRITE SetCookie)
  Q_PROPERTY(bool NoAuthCache READ GetNoAuthCache WRITE SetNoAuthCache)
  Q_PROPERTY(bool NonInteractive READ GetNonInteractive WRITE SetNonInteractive)
  Q_PROPERTY(QString NativeEOL READ GetNativeEOL WRITE SetNativeEOL)
  Q_PROPERTY(bool IgnoreExternals READ GetIgnoreExternals WRITE SetIgnoreExternals)
public:
  Q_INVOKABLE explicit TOrvSubversionExport(QObject* parent = nullptr);
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  int ProcessedFileCount() override;
  bool Validate() override;
};

// Runs an svn subcommand given as text, which covers those without a class of their own. The
// constructor sets no fixed command. Switches that have properties in other classes, such as a
// revision, go into CommandLine in the form svn takes them.
class TOrvSubversionGeneric : public TOrvSubversionBaseAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.svn.generic")
  Q_CLASSINFO("DisplayName", "Subversion Generic")
  Q_CLASSINFO("Icon", "Subversion")
  Q_CLASSINFO("SerializeEncrypted", "Cookie")
  Q_PROPERTY(QString Path READ GetPath WRITE SetPath)
  Q_PROPERTY(QString SubVersionCommand MEMBER m_subVersionCommand)
  Q_PROPERTY(QString CommandLine MEMBER m_commandLine)
  Q_PROPERTY(QString UserName READ GetUserName WRITE SetUserName)
  Q_PROPERTY(QString Password READ GetPassword WRITE SetPassword STORED false)
  Q_PROPERTY(QString Cookie READ GetCookie WRITE SetCookie)
  Q_PROPERTY(bool ReportSuccess MEMBER m_reportSuccess)
public:
  Q_INVOKABLE explicit TOrvSubversionGeneric(QObject* parent = nullptr);
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  bool Validate() override;
  int GetHelpTopicID() override { return 3991; }
  QString GetQuickHelpFilename() override { return QStringLiteral("Plugins\\Subversion\\SVNGeneric.html"); }
  void OnSuccess(quint32 exitCode) override;

protected:
  // Returns the text as typed, with its expressions not yet expanded.
  QString CommandText() const override { return m_subVersionCommand; }

private:
  // May hold an expression; GetCommandLine expands it into a local variable and leaves this field
  // as typed.
  QString m_subVersionCommand;
  // Expanded and then split into arguments, so "-r 10" reaches svn as two. A blank value adds
  // nothing.
  QString m_commandLine;
  // On by default. Turning it off drops the success message from OnSuccess and leaves the command
  // line as it is.
  bool m_reportSuccess = true;
};

// Puts an unversioned tree into the repository and commits it in one step, so a comment and
// credentials apply. Destination is required, while a blank Source means the current directory.
// The local tree does not become a working copy; that takes a checkout afterwards.
class TOrvSubversionImport : public TOrvSubversionBaseAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.svn.import")
  Q_CLASSINFO("DisplayName", "Subversion Import")
  Q_CLASSINFO("Icon", "Subversion_Import")
  Q_CLASSINFO("SerializeEncrypted", "Cookie")
  Q_PROPERTY(QString Path READ GetPath WRITE SetPath)
  Q_PROPERTY(QString Source READ GetSource WRITE SetSource)
  Q_PROPERTY(QString Destination READ GetDestination WRITE SetDestination)
  Q_PROPERTY(QString Comment READ GetComment WRITE SetComment)
  Q_PROPERTY(QString ArgsFile READ GetArgsFile WRITE SetArgsFile)
  Q_PROPERTY(bool Quiet READ GetQuiet WRITE SetQuiet)
  Q_PROPERTY(bool NoRecurse READ GetNoRecurse WRITE SetNoRecurse)
  Q_PROPERTY(QString UserName READ GetUserName WRITE SetUserName)
  Q_PROPERTY(QString Password READ GetPassword WRITE SetPassword STORED false)
  Q_PROPERTY(QString Cookie READ GetCookie WRITE SetCookie)
  Q_PROPERTY(bool NoAuthCache READ GetNoAuthCache WRITE SetNoAuthCache)
  Q_PROPERTY(bool NonInteractive READ GetNonInteractive WRITE SetNonInteractive)
  Q_PROPERTY(bool ForceLog READ GetForceLog WRITE SetForceLog)
  Q_PROPERTY(QString EditorCommand READ GetEditorCommand WRITE SetEditorCommand)
  Q_PROPERTY(QString Encoding READ GetEncoding WRITE SetEncoding)
  Q_PROPERTY(bool AutoProperties READ GetAutoProperties WRITE SetAutoProperties)
  Q_PROPERTY(bool NoAutoProperties READ GetNoAutoProperties WRITE SetNoAutoProperties)
public:
  Q_INVOKABLE explicit TOrvSubversionImport(QObject* parent = nullptr);
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  int ProcessedFileCount() override;
  bool Validate() override;
};

// Creates a directory, either as a pending change in a working copy or straight in the repository
// by URL. The second way is a commit, so that is where the comment and credentials come into play.
// Path is required in both.
class TOrvSubversionMkDir : public TOrvSubversionBaseAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.svn.mkdir")
  Q_CLASSINFO("DisplayName", "Subversion MkDir")
  Q_CLASSINFO("Icon", "Subversion_MkDir")
  Q_CLASSINFO("SerializeEncrypted", "Cookie")
  Q_PROPERTY(QString Path READ GetPath WRITE SetPath)
  Q_PROPERTY(QString Comment READ GetComment WRITE SetComment)
  Q_PROPERTY(QString ArgsFile READ GetArgsFile WRITE SetArgsFile)
  Q_PROPERTY(bool Quiet READ GetQuiet WRITE SetQuiet)
  Q_PROPERTY(QString UserName READ GetUserName WRITE SetUserName)
  Q_PROPERTY(QString Password READ GetPassword WRITE SetPassword STORED false)
  Q_PROPERTY(QString Cookie READ GetCookie WRITE SetCookie)
  Q_PROPERTY(bool NoAuthCache READ GetNoAuthCache WRITE SetNoAuthCache)
  Q_PROPERTY(bool NonInteractive READ GetNonInteractive WRITE SetNonInteractive)
  Q_PROPERTY(QString EditorCommand READ GetEditorCommand WRITE SetEditorCommand)
  Q_PROPERTY(QString Encoding READ GetEncoding WRITE SetEncoding)
  Q_PROPERTY(bool ForceLog READ GetForceLog WRITE SetForceLog)
  Q_PROPERTY(bool ServerSideDir MEMBER m_serverSideDir)
public:
  Q_INVOKABLE explicit TOrvSubversionMkDir(QObject* parent = nullptr);
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  int ProcessedFileCount() override;
  bool Validate() override;

private:
  // When set, Validate skips the Work Folder check. It does not turn Path into a URL, so Path must
  // already name the directory in the repository.
  bool m_serverSideDir = false;
};

// Undoes local edits without contacting the server, so there are no credentials. Recursive is the
// positive form of the NoRecurse seen in other classes, because svn revert does not descend into
// directories unless told to, while commands such as update descend by default. Path is optional
// here, since Targets can name the items instead.
class TOrvSubversionRevert : public TOrvSubversionBaseAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.svn.revert")
  Q_CLASSINFO("DisplayName", "Subversion Revert")
  Q_CLASSINFO("Icon", "Subversion_Revert")
  Q_PROPERTY(QString Path READ GetPath WRITE SetPath)
  Q_PROPERTY(bool Quiet READ GetQuiet WRITE SetQuiet)
  Q_PROPERTY(QString Targets READ GetTargets WRITE SetTargets)
  Q_PROPERTY(bool Recursive READ GetRecurse WRITE SetRecurse)
public:
  Q_INVOKABLE explicit TOrvSubversionRevert(QObject* parent = nullptr);
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  int ProcessedFileCount() override;
};

// Points a working copy at another URL. In a plain switch svn changes the files to match
// Destination; with Relocate it only rewrites the recorded repository address from Source to
// Destination, for a repository that has moved. Path, the working copy, may be blank in both.
class TOrvSubversionSwitch : public TOrvSubversionBaseAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.svn.switch")
  Q_CLASSINFO("DisplayName", "Subversion Switch")
  Q_CLASSINFO("Icon", "Subversion_Switch")
  Q_CLASSINFO("SerializeEncrypted", "Cookie")
  Q_PROPERTY(QString Revision READ GetRevision WRITE SetRevision)
  Q_PROPERTY(bool NoRecurse READ GetNoRecurse WRITE SetNoRecurse)
  Q_PROPERTY(bool Quiet READ GetQuiet WRITE SetQuiet)
  Q_PROPERTY(QString Diff3Command READ GetDiff3Command WRITE SetDiff3Command)
  Q_PROPERTY(QString UserName READ GetUserName WRITE SetUserName)
  Q_PROPERTY(QString Password READ GetPassword WRITE SetPassword STORED false)
  Q_PROPERTY(QString Cookie READ GetCookie WRITE SetCookie)
  Q_PROPERTY(bool NoAuthCache READ GetNoAuthCache WRITE SetNoAuthCache)
  Q_PROPERTY(bool NonInteractive READ GetNonInteractive WRITE SetNonInteractive)
  Q_PROPERTY(bool Relocate MEMBER m_relocate)
  Q_PROPERTY(QString Source READ GetSource WRITE SetSource)
  Q_PROPERTY(QString Destination READ GetDestination WRITE SetDestination)
  Q_PROPERTY(QString Path READ GetPath WRITE SetPath)
public:
  Q_INVOKABLE explicit TOrvSubversionSwitch(QObject* parent = nullptr);
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  bool Validate() override;
  // Relocate is declared in this class, so its alias and help text are added here, after the base
  // class entries.
  void GetPropertyAlias(QStringList& list) override;
  void GetPropertyHelp(QStringList& list) override;
  void SetRelocate(bool value) { m_relocate = value; }

private:
  // Decides both the form of the command line and whether Validate requires Source. Off means a
  // plain switch.
  bool m_relocate = false;
};

// Brings a working copy up to the given revision, or to the newest one when Revision is blank.
// Path may be blank for the current directory. FailOnConflicts is not an svn switch: it changes
// how the output is judged after the run.
class TOrvSubversionUpdate : public TOrvSubversionBaseAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.svn.update")
  Q_CLASSINFO("DisplayName", "Subversion Update")
  Q_CLASSINFO("Icon", "Subversion_Update")
  Q_CLASSINFO("SerializeEncrypted", "Cookie")
  Q_PROPERTY(QString Path READ GetPath WRITE SetPath)
  Q_PROPERTY(bool FailOnConflicts MEMBER m_failOnConflicts)
  Q_PROPERTY(QString Revision READ GetRevision WRITE SetRevision)
  Q_PROPERTY(bool NoRecurse READ GetNoRecurse WRITE SetNoRecurse)
  Q_PROPERTY(bool Quiet READ GetQuiet WRITE SetQuiet)
  Q_PROPERTY(QString Diff3Command READ GetDiff3Command WRITE SetDiff3Command)
  Q_PROPERTY(QString UserName READ GetUserName WRITE SetUserName)
  Q_PROPERTY(QString Password READ GetPassword WRITE SetPassword STORED false)
  Q_PROPERTY(QString Cookie READ GetCookie WRITE SetCookie)
  Q_PROPERTY(bool NoAuthCache READ GetNoAuthCache WRITE SetNoAuthCache)
  Q_PROPERTY(bool NonInteractive READ GetNonInteractive WRITE SetNonInteractive)
  Q_PROPERTY(bool IgnoreExternals READ GetIgnoreExternals WRITE SetIgnoreExternals)
  Q_PROPERTY(bool Force READ GetForce WRITE SetForce)
public:
  Q_INVOKABLE explicit TOrvSubversionUpdate(QObject* parent = nullptr);
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  int ProcessedFileCount() override;
  // Can only turn a success into a failure: a failure from the base class is returned as it is,
  // and conflicts are looked for only with FailOnConflicts on.
  bool InterpretResult(quint32 exitCode) override;
  void SetFailOnConflicts(bool value) { m_failOnConflicts = value; }

private:
  // Off by default, so an update that leaves conflicts keeps the base class result.
  bool m_failOnConflicts = false;
};
