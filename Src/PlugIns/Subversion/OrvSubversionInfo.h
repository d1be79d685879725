/*
 * Declares the info action, whose properties hold the names of the target variables and the svn
 * options. Its overrides hook into the run of the base action, from building the command line to
 * judging the result, and share the collected output.
 */
#pragma once

#include "PlugIns/Subversion/OrvSubversionBase.h"

// Runs "svn info --xml" and copies fields of the first entry into the
// project variables the user names; an empty name skips that field.
class TOrvSubversionInfo : public TOrvSubversionBaseAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.svn.info")
  Q_CLASSINFO("DisplayName", "Subversion Info")
  Q_CLASSINFO("Icon", "Subversion_Info")
  Q_CLASSINFO("SerializeEncrypted", "Cookie")
  Q_PROPERTY(QString AuthorTargetVariable MEMBER m_authorTargetVariable)
  Q_PROPERTY(QString ChangedRevisionTargetVariable MEMBER m_changedRevisionTargetVariable)
  Q_PROPERTY(QString ChangedTargetVariable MEMBER m_changedTargetVariable)
  Q_PROPERTY(QString NodeTargetVariable MEMBER m_nodeTargetVariable)
  Q_PROPERTY(QString RevisionTargetVariable MEMBER m_revisionTargetVariable)
  Q_PROPERTY(QString RootTargetVariable MEMBER m_rootTargetVariable)
  Q_PROPERTY(QString PathTargetVariable MEMBER m_pathTargetVariable)
  Q_PROPERTY(QString UUIDTargetVariable MEMBER m_uuidTargetVariable)
  Q_PROPERTY(QString URLTargetVariable MEMBER m_urlTargetVariable)
  Q_PROPERTY(QString Path READ GetPath WRITE SetPath)
  Q_PROPERTY(QString ArgsFile READ GetArgsFile WRITE SetArgsFile)
  Q_PROPERTY(bool NoRecurse READ GetNoRecurse WRITE SetNoRecurse)
  Q_PROPERTY(QString UserName READ GetUserName WRITE SetUserName)
  Q_PROPERTY(QString Password READ GetPassword WRITE SetPassword STORED false)
  Q_PROPERTY(QString Cookie READ GetCookie WRITE SetCookie)
  Q_PROPERTY(bool NoAuthCache READ GetNoAuthCache WRITE SetNoAuthCache)
  Q_PROPERTY(bool NonInteractive READ GetNonInteractive WRITE SetNonInteractive)
  Q_PROPERTY(QString Encoding READ GetEncoding WRITE SetEncoding)
  Q_PROPERTY(bool AutoProperties READ GetAutoProperties WRITE SetAutoProperties)
  Q_PROPERTY(bool NoAutoProperties READ GetNoAutoProperties WRITE SetNoAutoProperties)
  Q_PROPERTY(QString Revision READ GetRevision WRITE SetRevision)
public:
  Q_INVOKABLE explicit TOrvSubversionInfo(QObject* parent = nullptr);

  // Answers false as soon as the base class does, before the XML switch and the path are added.
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  void BeforeExecute(ICommandLineBuilder& builder) override;
  void OnStdOutData(IProcess& process, const QString& line) override;
  // True needs an exit code the base class accepts, output that parses as XML, and a defined
  // variable for each named field found in it.
  bool InterpretResult(quint32 exitCode) override;

  // The output of the last run, its lines joined with LF.
  QString OutputText() const { return m_outputText; }

private:
  // These nine members hold names of project variables, not the values fetched for them.
  QString m_authorTargetVariable;
  QString m_changedRevisionTargetVariable;
  // Its variable gets the commit date as it stands in the XML, without conversion.
  QString m_changedTargetVariable;
  QString m_nodeTargetVariable;
  // Names the target for the revision of the entry itself, which can be higher than that of its
  // last change: 120 against 87, say.
  QString m_revisionTargetVariable;
  QString m_rootTargetVariable;
  QString m_pathTargetVariable;
  QString m_uuidTargetVariable;
  QString m_urlTargetVariable;
  // Kept after the run until the next BeforeExecute, so it can still be read then.
  QString m_outputText;
};
