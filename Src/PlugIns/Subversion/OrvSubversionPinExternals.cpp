/*
 * Pins svn:externals definitions to fixed revisions. Execute reads the property of Source and its
 * immediate children as XML, rewrites each definition it recognises as "-rN URL path", and sets
 * the result on the working copy through a temporary file. Definitions without a revision get the
 * last changed revision of their URL, asked from svn; relative URLs are made absolute first. Each
 * svn call goes through RunCommand, which relies on the expanded user name and the held password
 * that Execute prepares at its start.
 */
#include "PlugIns/Subversion/OrvSubversionPinExternals.h"

#include "Core/Sdk/OrvProcess.h"
#include "Core/Sdk/OrvRegularExpression.h"
#include "Core/Sdk/OrvRunContext.h"
#include "Core/Sdk/OrvXmlDocument.h"
#include "PlugIns/Subversion/OrvSubversionBase.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUrl>

#include <climits>

namespace {

// Standard output as the answer; standard error kept apart for the failure report.
class TCollector : public IStdIOCallback {
public:
  bool RequiresSync() override { return false; }
  void OnStdOutData(IProcess&, const QString& line) override { out << line; }
  void OnStdErrData(IProcess&, const QString& line) override { err << line; }
  QStringList out;
  QStringList err;
};

// svn from the absolute folders of PATH only: a relative entry would resolve
// against whatever folder the host runs in.
QString FindClient() {
  // The first executable svn in PATH order wins; an empty result means none was found, which
  // RunCommand reports.
  for (const QString& dir : qEnvironmentVariable("PATH").split(u':')) {
    if (dir.isEmpty() || !QDir::isAbsolutePath(dir)) continue;
    const QFileInfo info(QDir(dir), QStringLiteral("svn"));
    if (info.isFile() && info.isExecutable()) return info.absoluteFilePath();
  }
  return QString();
}

// The star applies to the "s" alone, so both http and https match. The extra group this adds is
// harmless because captures are read by name.
const QString kScheme = QStringLiteral(R"((https*|file|svn|svn\+ssh)://)");

QString AbsoluteUrl() { return QStringLiteral(R"((?<url>%1[^\s]+))").arg(kScheme); }
// Relative forms are accepted only where the URL comes before the local path. In the older order,
// path first, a plain folder such as /lib could not be told from a URL, so those patterns use
// AbsoluteUrl.
QString AnyUrl() { return QStringLiteral(R"((?<url>(%1|\.\./|\^/|/)[^\s]+))").arg(kScheme); }

const QList<QRegularExpression>& Forms() {
  static const QList<QRegularExpression> forms = [] {
    const QString lead = QStringLiteral(R"(^((?<repoFolder>[^\s]+)\s+\-\s+)?)");
    const QString leadRev = lead + QStringLiteral(R"(-r\s*(?<revision>\d+)\s+)");
    const QString leadPath = lead + QStringLiteral(R"((?<localpath>.*)\s+)");
    const QString leadPathRev = lead + QStringLiteral(R"((?<localpath>.*)\s+-r\s*(?<revision>\d+)\s+)");
    const QString peg = QStringLiteral(R"(@(?<revision>\d+))");
    const QString blanks = QStringLiteral(R"(\s+)");
    const QString local = QStringLiteral("(?<localpath>.*)");
    const QString end = QStringLiteral("$");
    const QStringList patterns = {
        lead + AnyUrl() + peg + blanks + local + end,
        leadRev + AnyUrl() + blanks + local + end,
        lead + AnyUrl() + blanks + local + end,
        leadPathRev + AbsoluteUrl() + end,
        leadPath + AbsoluteUrl() + end,
    };
    QList<QRegularExpression> list;
    for (const QString& p : patterns) list << RegEx::NewRegularExpression(p, RegEx::roIgnoreCase);
    return list;
  }();
  return forms;
}

bool IsUrl(const QString& text) { return text.contains(QStringLiteral("://")); }

}  // namespace

TOrvSubversionPinExternal::TOrvSubversionPinExternal(QObject* parent) : TOrvMultiExecAction(parent) {
  SetCanTerminate(true);
}

// Serves the log only; the process itself is started with ParametersText.
QString TOrvSubversionPinExternal::GetParametersStrToLog(const ICommandLineBuilder& builder) {
  return TOrvSubversionBaseAction::MaskPassword(builder.DisplayText());
}

// The password never enters the command line: svn reads it from standard input, which RunCommand
// connects to the held password file. Without a user name no credentials are sent, even if a
// password is set.
void TOrvSubversionPinExternal::AddCredentials(TCommandLine& builder) const {
  if (m_runUser.isEmpty()) return;
  builder.AddArgument(QString(), QStringLiteral("--password-from-stdin"), akArgument);
  builder.AddArgument(QStringLiteral("--username"), m_runUser, akArgument);
}

bool TOrvSubversionPinExternal::Execute() {
  TOrvMultiExecAction::Execute();
  m_timedOut = false;
  QString workFolder;
  TryExpandExpression(QStringLiteral("WorkFolder"), m_workFolder, false, workFolder);
  TryExpandExpression(QStringLiteral("password"), m_password, false, m_runPassword);
  TryExpandExpression(QStringLiteral("username"), m_username, false, m_runUser);
  m_runPassword = m_runPassword.trimmed();
  m_runUser = m_runUser.trimmed();
  // Registered as a secret before the first message or command of this run.
  if (!m_runPassword.isEmpty()) AddSecretText(m_runPassword);
  // Closes the held password on each return path below, including the early failures.
  const auto forget = qScopeGuard([this] { m_passwordInput.Close(); });
  QString message;
  if (!m_runUser.isEmpty() && !TOrvSubversionBaseAction::HoldPassword(m_passwordInput, m_runPassword, &message)) {
    SendMessage(message, stError);
    return false;
  }
  // Without a context the folder stays empty, which RunCommand accepts.
  if (workFolder.isEmpty() && Context()) workFolder = Context()->ProjectDir();

  SendMessage(QStringLiteral("Getting [%1] externals...").arg(m_source));
  TCommandLine propget;
  for (const char* item : {"propget", "--xml", "--non-interactive", "--depth=immediates"})
    propget.AddArgument(QString(), QString::fromLatin1(item), akArgument);
  AddCredentials(propget);
  // Source may start with "-"; after "--" it stays a target.
  propget.AddArgument(QString(), QStringLiteral("--"), akArgument);
  propget.AddArgument(QString(), QStringLiteral("svn:externals"), akArgument);
  propget.AddArgument(QString(), m_source, akArgument);
  QString output;
  if (!RunCommand(propget, workFolder, output)) return false;

  SendMessage(QStringLiteral("Extracting externals and folders from xml..."));
  // Unreadable XML comes back as an empty list and so ends at the same stop as a Source without
  // definitions.
  std::vector<TSVNExternal> targets = ExternalsFromXML(output);
  bool anyLines = false;
  for (const TSVNExternal& t : targets) anyLines = anyLines || !t.Properties.isEmpty();
  // Writing nothing back would wipe the definitions, so stop here.
  if (!anyLines) {
    SendMessage(QStringLiteral("No svn:externals definitions found for [%1]").arg(m_source), stError);
    return false;
  }

  SendMessage(QStringLiteral("Retrieving [%1] externals revisions...").arg(m_source));
  QString sourceUrl;
  QString rootUrl;
  // Runs parallel to targets by index and feeds only the log listing; what gets written back is
  // the Properties of the targets, changed in place.
  std::vector<std::vector<TSVNExternalPropertyEntry>> found(targets.size());
  for (size_t t = 0; t < targets.size(); ++t) {
    // The loop works on references. A line that no pattern recognises is skipped here, stays as it
    // was and is still written back with the others.
    for (QString& line : targets[t].Properties) {
      QString url = line;
      int revision = -1;
      QString localPath;
      if (!ExtractExternalAndRevURLFrom(url, revision, localPath)) continue;
      // Done before the revision lookup, since svn info would take "../lib" as a local path.
      // Source is queried at most once, at the first relative URL, and the answer is kept for the
      // remaining targets.
      if (url.startsWith(u'/') || url.startsWith(u'^') || url.startsWith(QStringLiteral(".."))) {
        // svn resolves these against the repository root or the URL of the folder holding the property.
        if (sourceUrl.isEmpty() && !ReadSourceInfo(workFolder, sourceUrl, rootUrl)) return false;
        url = ExpandRelativeExternalUrl(TargetUrl(targets[t], sourceUrl, workFolder), rootUrl, url);
      }
      if (revision == -1) {
        TCommandLine info;
        for (const char* item : {"info", "--xml", "--non-interactive"})
          info.AddArgument(QString(), QString::fromLatin1(item), akArgument);
        AddCredentials(info);
        info.AddArgument(QString(), QStringLiteral("--"), akArgument);
        info.AddArgument(QString(), url, akArgument);
        QString answer;
        if (!RunCommand(info, workFolder, answer)) return false;
        bool ok = false;
        revision = RevisionFromXML(answer).toInt(&ok);
        if (!ok) {
          SendMessage(QStringLiteral("Could not read the last changed revision of %1").arg(url), stError);
          return false;
        }
      }
      line = QStringLiteral("-r%1 %2 %3").arg(revision).arg(url, localPath);
      found[t].push_back({revision, url, localPath});
    }
  }
  SendMessage(QStringLiteral("Externals and revisions found:"));
  for (const auto& entries : found)
    for (const TSVNExternalPropertyEntry& e : entries)
      SendMessage(QStringLiteral("-r%1 %2 %3").arg(e.revision).arg(e.repository, e.folder));

  // A private folder of our own, removed whatever happens.
  QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/ORVEXTMP") +
                       QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmsszzz")) +
                       QStringLiteral("_XXXXXX"));
  if (!folder.isValid()) {
    SendMessage(QStringLiteral("Error: could not create a temporary folder: ") + folder.errorString(), stError);
    return false;
  }
  SendMessage(QStringLiteral("Adding externals back with revisions..."));
  const QString fileName = folder.filePath(QStringLiteral("externals.tmp"));
  bool result = true;
  // One file serves all targets in turn and is truncated for each. A failed propset is remembered
  // and the loop goes on, while a failed write ends the run with the earlier targets already
  // changed.
  for (const TSVNExternal& target : targets) {
    // Setting an empty value on a folder that has no definitions would add an empty property.
    if (target.Properties.isEmpty()) continue;
    QFile file(fileName);
    QByteArray bytes;
    for (const QString& line : target.Properties) bytes += line.toUtf8() + "\r\n";
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
      SendMessage(QStringLiteral("Error: could not write ") + fileName + QStringLiteral(": ") + file.errorString(),
                  stError);
      return false;
    }
    // Closing flushes the data, which must be on disk before svn opens the file by name.
    file.close();
    // The definitions go through -F because the value can span several lines. The change stays in
    // the working copy; nothing here commits it.
    TCommandLine propset;
    for (const char* item : {"propset", "svn:externals", "-F"})
      propset.AddArgument(QString(), QString::fromLatin1(item), akArgument);
    propset.AddArgument(QString(), fileName, akArgument);
    propset.AddArgument(QString(), PropsetTarget(target), akArgument);
    AddCredentials(propset);
    QString ignored;
    if (!RunCommand(propset, workFolder, ignored)) result = false;
  }
  return result;
}

QString TOrvSubversionPinExternal::PropsetTarget(const TSVNExternal& target) const {
  if (!IsUrl(target.FolderPath)) return target.FolderPath;
  // The working copy in the work folder stands for Source; a child keeps its relative part.
  QString source = m_source;
  while (source.endsWith(u'/')) source.chop(1);
  if (target.FolderPath.startsWith(source + u'/'))
    return QStringLiteral("./") + QUrl::fromPercentEncoding(target.FolderPath.mid(source.size() + 1).toUtf8());
  return QStringLiteral(".");
}

// Runs svn once and returns False only after reporting the reason, so callers just pass the
// failure on. The output is cleared first and may hold partial text after a failure.
bool TOrvSubversionPinExternal::RunCommand(const ICommandLineBuilder& builder, const QString& folder, QString& output) {
  output.clear();
  if (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
    SendMessage(QStringLiteral("Error: The specified starting directory does not exist."), stError);
    return false;
  }
  const QString program = FindClient();
  if (program.isEmpty()) {
    SendMessage(QStringLiteral("Error executing svn - it was not found on the PATH"), stError);
    return false;
  }
  try {
    std::unique_ptr<IProcess> process = TProcess::NewProcess();
    process->SetExecutable(program);
    process->SetWorkingDirectory(folder);
    process->SetParameters(builder.ParametersText());
    process->SetWaitForCompletion(m_waitForCompletion);
    process->SetTimeoutEnabled(m_enableTimeout);
    // Seconds become milliseconds, 30 giving 30000. From 2147483 seconds on the value is capped at
    // INT_MAX, as the product could overflow an int.
    process->SetTimeout(m_timeoutLength >= INT_MAX / 1000 ? INT_MAX : m_timeoutLength * 1000);
    process->SetAbortEvent(CancelFlag());
    // Warnings mixed into standard output would break the XML that callers parse.
    process->SetRedirectStdErr(false);
    // The password file, or /dev/null when no credentials go along.
    process->SetInputFile(m_passwordInput.Path());
    process->SetOutputCodePage(kOrvCodePageUtf8);
    TCollector collector;
    process->SetOutputCallback(&collector);
    if (m_logProcessParameters) {
      if (!folder.isEmpty()) SendMessage(QStringLiteral("Starting Directory: ") + folder);
      const QString parameters = GetParametersStrToLog(builder);
      if (!parameters.isEmpty()) SendMessage(QStringLiteral("Parameters: ") + parameters);
    }
    const quint32 exitCode = process->ExecuteProcess();
    output = collector.out.join(QStringLiteral("\r\n"));
    if (!m_waitForCompletion) return true;
    // Timeout and stop are tested before the exit code, because a process ended that way may also
    // return a nonzero code and the message should name the cause. The standard error lines are
    // logged only when the run failed.
    m_timedOut = m_enableTimeout && process->ProcessTimedOut();
    QString error;
    if (m_timedOut)
      error = QStringLiteral("svn timed out");
    else if (process->ProcessStopped())
      error = QStringLiteral("svn was stopped");
    else if (exitCode != 0)
      error = QStringLiteral("svn failed with exit code %1").arg(exitCode);
    if (error.isEmpty()) return true;
    for (const QString& line : collector.err) SendMessage(line, stError);
    SendMessage(error, stError);
    return false;
  } catch (const EFailAction& e) {
    SendMessage(e.Message(), stError);
    return false;
  }
}

// Returns one entry per target element, also for targets without the property; their Properties
// list is empty and Execute passes over them.
std::vector<TSVNExternal> TOrvSubversionPinExternal::ExternalsFromXML(const QString& text) {
  std::vector<TSVNExternal> targets;
  std::unique_ptr<TOrvXmlDocument> document = NewXMLDocument();
  if (text.isEmpty() || !document->LoadFromText(text)) {
    SendMessage(QStringLiteral("Failed to load externals output as XML: ") + text, stError);
    return targets;
  }
  // Runs of line breaks count as one, so "a\n\nb" gives two definitions and no empty one between
  // them.
  static const QRegularExpression breaks = RegEx::NewRegularExpression(QStringLiteral("(\\r\\n|\\r|\\n)+"), 0);
  for (const TOrvXmlNode& node : document->SelectNodes(QStringLiteral("//target"))) {
    TSVNExternal target;
    target.FolderPath = node.Attribute(QStringLiteral("path"));
    const TOrvXmlNode property = node.SelectSingleNode(QStringLiteral("property[@name=\"svn:externals\"]"));
    if (property) {
      target.PropertiesText = property.Text().trimmed();
      target.PropertiesText.replace(breaks, QStringLiteral("\r\n"));
      // Splitting an empty text would yield one empty string, and the isEmpty tests in Execute
      // would then see a definition.
      if (!target.PropertiesText.isEmpty()) target.Properties = target.PropertiesText.split(QStringLiteral("\r\n"));
    }
    targets.push_back(target);
  }
  return targets;
}

// On success the line is replaced by its bare URL and a revision of -1 means none was given. On
// False all three arguments are untouched, which lets the caller keep the original text.
bool TOrvSubversionPinExternal::ExtractExternalAndRevURLFrom(QString& line, int& revision, QString& localPath) {
  for (const QRegularExpression& form : Forms()) {
    const QRegularExpressionMatch match = RegEx::Match(form, line);
    if (!match.hasMatch()) continue;
    bool ok = false;
    // Patterns without a revision group capture nothing here, so the conversion fails and gives
    // -1, as does a number too large for int.
    revision = match.captured(QStringLiteral("revision")).toInt(&ok);
    if (!ok) revision = -1;
    localPath = match.captured(QStringLiteral("localpath"));
    QString url = match.captured(QStringLiteral("url"));
    const qsizetype bar = url.indexOf(u'|');
    if (bar >= 0) url[bar] = u':';
    if (revision == -1) {
      static const QRegularExpression pegAtEnd = RegEx::NewRegularExpression(QStringLiteral("@(\\d+)$"), 0);
      const QRegularExpressionMatch peg = RegEx::Match(pegAtEnd, url);
      if (peg.hasMatch()) {
        revision = peg.captured(1).toInt(&ok);
        if (!ok) revision = -1;
        url.truncate(peg.capturedStart(0));
      }
    }
    line = url;
    return true;
  }
  return false;
}

QString TOrvSubversionPinExternal::ExpandRelativeExternalUrl(const QString& folderUrl, const QString& rootUrl,
                                                             const QString& url) {
  QString folder = folderUrl;
  while (folder.endsWith(u'/')) folder.chop(1);
  const QUrl parsed(folder);
  QString resolved;
  if (url.startsWith(QStringLiteral("^/"))) {
    QString root = rootUrl;
    while (root.endsWith(u'/')) root.chop(1);
    // "^/../other" names a sibling repository.
    resolved = QUrl(root + u'/').resolved(QUrl(url.mid(2))).toString(QUrl::FullyEncoded);
  } else if (url.startsWith(QStringLiteral("//"))) {
    resolved = parsed.scheme() + u':' + url;
  } else if (url.startsWith(u'/')) {
    resolved = parsed.scheme() + QStringLiteral("://") + parsed.authority(QUrl::FullyEncoded) + url;
  } else {
    // The closing slash makes the last segment count as a folder; without it "../lib" would climb
    // one level too far.
    resolved = QUrl(folder + u'/').resolved(QUrl(url)).toString(QUrl::FullyEncoded);
  }
  while (resolved.endsWith(u'/')) resolved.chop(1);
  return resolved;
}

// Both strings must come in empty, because the final test judges success by their content.
bool TOrvSubversionPinExternal::ReadSourceInfo(const QString& workFolder, QString& url, QString& root) {
  TCommandLine info;
  for (const char* item : {"info", "--xml", "--non-interactive"})
    info.AddArgument(QString(), QString::fromLatin1(item), akArgument);
  AddCredentials(info);
  info.AddArgument(QString(), QStringLiteral("--"), akArgument);
  info.AddArgument(QString(), m_source, akArgument);
  QString answer;
  if (!RunCommand(info, workFolder, answer)) return false;
  std::unique_ptr<TOrvXmlDocument> document = NewXMLDocument();
  if (document->LoadFromText(answer)) {
    const TOrvXmlNode urlNode = document->SelectSingleNode(QStringLiteral("/info/entry/url"));
    const TOrvXmlNode rootNode = document->SelectSingleNode(QStringLiteral("/info/entry/repository/root"));
    if (urlNode && rootNode) {
      url = urlNode.Text().trimmed();
      root = rootNode.Text().trimmed();
    }
  }
  // Unreadable XML and missing nodes both end up here, so the raw answer is logged to tell them
  // apart.
  if (!url.isEmpty() && !root.isEmpty()) return true;
  SendMessage(QStringLiteral("Could not read the URL and repository root of [%1] from: ").arg(m_source) + answer,
              stError);
  return false;
}

// With the work folder /wc, Source "." and the target "my lib", the result is Source's URL plus
// "/my%20lib". A target that is Source itself or lies outside it gets Source's URL.
QString TOrvSubversionPinExternal::TargetUrl(const TSVNExternal& target, const QString& sourceUrl,
                                             const QString& workFolder) const {
  if (IsUrl(target.FolderPath)) return target.FolderPath;
  // A child of a working-copy Source: its path below Source, appended to Source's URL.
  const QDir base(workFolder);
  // Both paths are made absolute against the work folder and cleaned, so "./app" and "app" compare
  // as the same folder.
  const QString relative = QDir(QDir::cleanPath(base.absoluteFilePath(m_source)))
                               .relativeFilePath(QDir::cleanPath(base.absoluteFilePath(target.FolderPath)));
  if (relative == QStringLiteral(".") || relative.isEmpty() || relative.startsWith(QStringLiteral("..")))
    return sourceUrl;
  QString url = sourceUrl;
  while (url.endsWith(u'/')) url.chop(1);
  // Slashes are exempt from the encoding so that nested folders stay separate segments.
  return url + u'/' + QString::fromUtf8(QUrl::toPercentEncoding(relative, "/"));
}

// Reads the revision of the commit element, the last change to that URL, not the revision of the
// entry, which can be newer. Failure gives an empty string, which the caller detects when
// converting it to a number.
QString TOrvSubversionPinExternal::RevisionFromXML(const QString& text) {
  std::unique_ptr<TOrvXmlDocument> document = NewXMLDocument();
  if (!document->LoadFromText(text)) return QString();
  const TOrvXmlNode commit = document->SelectSingleNode(QStringLiteral("/info/entry/commit[@revision]"));
  return commit ? commit.Attribute(QStringLiteral("revision")) : QString();
}
