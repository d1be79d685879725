/*
 * Turns the settings of a copy action into an xcopy command line and looks after the temporary
 * file that carries the exclude list. GetCommandLine expands the paths, calls AddExcludeList, then
 * adds one switch for each setting in force. The path of the temporary file is kept in
 * m_excludeFileName from its creation until RemoveExcludeFile deletes it, which happens after the
 * result is interpreted, when Execute ends and on destruction. Expansion or file errors make
 * GetCommandLine return false.
 */
#include "PlugIns/FileAndMiscPackage/Files/OrvXcopyAction.h"

#include "Core/Platform/OrvFileNameCodec.h"
#include "Core/Platform/OrvSystemFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <stdexcept>

namespace {

// The folder part as the tool's starting folder: up to and including the last separator.
QString FolderPart(const QString& path) {
  // Both separators count, and the later one wins: "C:\data\*.txt" gives "C:\data\". With neither
  // present both searches return -1 and the result is empty.
  const qsizetype slash = qMax(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
  return slash < 0 ? QString() : path.left(slash + 1);
}

QString WithTrailingSlash(const QString& path) { return path.endsWith(u'/') ? path : path + u'/'; }

}  // namespace

// QTemporaryFile replaces the XXXXXX with a unique part and creates the file, which reserves the
// name. The caller has to delete it.
QString OrvNewTemporaryFileName(const QString& prefix) {
  QTemporaryFile file(QDir::tempPath() + u'/' + prefix + QStringLiteral("XXXXXX.tmp"));
  // Without this the file would vanish when the local object is destroyed on return.
  file.setAutoRemove(false);
  if (!file.open()) throw std::runtime_error(file.errorString().toStdString());
  return file.fileName();
}

QByteArray OrvToAscii(const QString& text) {
  QByteArray out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    // A pair of surrogates is one character, so one "?".
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
    // For a pair, c still holds the high surrogate although i has moved on, so the pair yields one
    // "?". "é" also gives "?", while "a" passes unchanged.
    out += c.unicode() < 0x80 ? char(c.unicode()) : '?';
  }
  return out;
}

TOrvXCopyAction::TOrvXCopyAction(QObject* parent) : TOrvExecuteAbstractAction(parent) {}

// Covers a command line that was built by calling GetCommandLine outside Execute.
TOrvXCopyAction::~TOrvXCopyAction() { RemoveExcludeFile(); }

bool TOrvXCopyAction::Execute() {
  // The exclude file goes also when the run never reaches InterpretResult
  // (missing tool, start failure, an exception).
  struct TCleanup {
    TOrvXCopyAction* self;
    ~TCleanup() { self->RemoveExcludeFile(); }
  } cleanup{this};
  // The guard's destructor runs after the base call has returned or thrown, so the file exists for
  // as long as the tool may need it.
  return TOrvExecuteAbstractAction::Execute();
}

// Both paths are expanded before the exclude list is handled, so a failure there leaves no
// temporary file behind.
bool TOrvXCopyAction::GetCommandLine(ICommandLineBuilder& builder) {
  builder.SetSeparator(QString());
  QString source;
  if (!TryExpandExpression(QStringLiteral("Source"), m_source, true, source)) return false;
  builder.AddArgument(QString(), source, akArgument);
  QString destination;
  if (!TryExpandExpression(QStringLiteral("Destination"), m_destination, true, destination)) return false;
  // The closing slash marks the destination as a directory: "D:/out" becomes "D:/out/".
  builder.AddArgument(QString(), WithTrailingSlash(destination), akArgument);
  // Overwriting goes ahead without a prompt, in line with the note on the Main page that existing
  // files will be overwritten.
  builder.AddArgument(QStringLiteral("/Y"), QString(), akArgument);
  builder.AddArgument(QStringLiteral("/I"), QString(), akArgument);
  if (!AddExcludeList(builder)) return false;

  const auto add = [&builder](bool on, const char* sw) {
    if (on) builder.AddArgument(QLatin1String(sw), QString(), akArgument);
  };
  add(m_xCopyLogMode == logQuiet, "/Q");
  add(m_xCopyLogMode == logVerbose, "/F");
  add(m_xCopyMode == mdRecursive, "/S");
  add(m_xCopyMode == mdTest, "/L");
  add(m_xCopyMode == mdDirStructure, "/T");
  // Empty directories matter only when a tree is walked, so the setting has no effect in normal
  // and test mode.
  add(m_copyEmptyDirectories && (m_xCopyMode == mdRecursive || m_xCopyMode == mdDirStructure), "/E");
  // At most one of /A and /M is added. Turning off the archive bit has no effect unless only
  // archive files are copied.
  add(m_onlyArchiveFiles && !m_turnOffArchiveBit, "/A");
  add(m_onlyArchiveFiles && m_turnOffArchiveBit, "/M");
  add(m_copyHiddenAndSys, "/H");
  add(m_overwriteReadOnly, "/R");
  add(m_copyAttributes, "/K");
  add(m_onlyFilesThatAlreadyExist, "/U");
  add(m_copyNetworkedFiles, "/Z");
  add(m_verify, "/V");
  add(m_ignoreErrors, "/C");
  add(m_copyNewerFiles, "/D");
  // The date goes out as month-day-year without padding: 5 March 2024 gives "/D:3-5-2024".
  if (m_copyFilesChangedAfter)
    builder.AddArgument(QStringLiteral("/D:"),
                        QStringLiteral("%1-%2-%3")
                            .arg(m_changedAfterDate.month())
                            .arg(m_changedAfterDate.day())
                            .arg(m_changedAfterDate.year()),
                        akAsIs);
  add(m_copyUsingShortNames, "/N");
  add(m_copyFileAuditSettings, "/X");
  add(m_copyEncryptedIfNotSupportedInDest, "/G");
  add(m_copyOwnershipAndACL, "/O");

  SendMessage(QStringLiteral("Using command line: xcopy ") + builder.DisplayText(), stInformation);
  return true;
}

// Returns true without creating a file when no entry is left after expansion. False means that an
// entry could not be expanded or the file could not be written.
bool TOrvXCopyAction::AddExcludeList(ICommandLineBuilder& builder) {
  QStringList entries;
  for (int i = 0; i < m_excludeFiles.size(); ++i) {
    QString entry;
    if (!TryExpandExpression(QStringLiteral("Excluded file %1").arg(i), m_excludeFiles.at(i), false, entry))
      return false;
    // An entry that expands to nothing is dropped, so it does not become a blank line in the file.
    if (!entry.isEmpty()) entries << entry;
  }
  if (entries.isEmpty()) return true;
  for (const QString& entry : entries)
    if (entry.contains(u'*') || entry.contains(u'?')) {
      // One warning covers the whole list, and the run goes on with the entries unchanged.
      SendMessage(QStringLiteral("Warning: Excluded file list contains wildcard characters. XCopy exclude list does "
                                 "not support wildcards, substring matching only."),
                  stWarning);
      break;
    }

  // The member holds a single path; replacing it without this call would lose track of the older
  // file.
  RemoveExcludeFile();  // a file left by an earlier run that was never interpreted
  try {
    m_excludeFileName = OrvNewTemporaryFileName(QStringLiteral("xcp"));
  } catch (const std::exception& e) {
    SendMessage(QStringLiteral("Could not create temporary file for exclude list. ") + QString::fromStdString(e.what()),
                stError);
    return false;
  }
  QByteArray content;
  for (const QString& entry : entries) content += OrvToAscii(entry) + "\r\n";
  QFile file(m_excludeFileName);
  // A short write counts as a failure too, and the flush brings out errors still held back by
  // buffering.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size() ||
      !file.flush()) {
    SendMessage(QStringLiteral("Could not create temporary file for exclude list. ") + file.errorString(), stError);
    file.close();
    RemoveExcludeFile();
    return false;
  }
  // Closed before the tool starts, since the tool opens the file by name.
  file.close();
  // There are no short names here; a name with a blank is quoted inside the
  // argument, which the tool still receives as the one "/EXCLUDE:name".
  const QString value =
      m_excludeFileName.contains(u' ') ? DoubleQuoteString(m_excludeFileName, false) : m_excludeFileName;
  builder.AddArgument(QStringLiteral("/EXCLUDE:"), value, akAsIs);
  return true;
}

// Can be called repeatedly: the name is cleared after the first call, so later calls return at
// once.
void TOrvXCopyAction::RemoveExcludeFile() {
  if (m_excludeFileName.isEmpty()) return;
  if (TOrvPathInfo(m_excludeFileName).Exists()) QFile::remove(m_excludeFileName);
  m_excludeFileName.clear();
}

QString TOrvXCopyAction::GetExecutable() { return TOrvSystemFolder::FileName(QStringLiteral("xcopy.exe")); }

// The given default is not used. Source "C:\data" starts the tool in "C:\", and a source that
// cannot be expanded gives an empty folder.
QString TOrvXCopyAction::GetStartingDir(const QString&) {
  QString source;
  if (!TryExpandExpression(QStringLiteral("Source"), m_source, false, source)) source.clear();
  return FolderPart(source);
}

// The tool has finished by now, so its exclude file can go. The base class alone decides success.
bool TOrvXCopyAction::InterpretResult(quint32 exitCode) {
  const bool ok = TOrvExecuteAbstractAction::InterpretResult(exitCode);
  RemoveExcludeFile();
  return ok;
}

void TOrvXCopyAction::OnExeNotFound(const QString& executable) {
  TOrvExecuteAbstractAction::OnExeNotFound(executable);
  SendMessage(QStringLiteral("xcopy.exe is looked for in ") + TOrvSystemFolder::SettingText(), stError);
}

// Both checks run, so two empty fields are reported together. They look at the settings as
// entered, before expansion.
bool TOrvXCopyAction::Validate() {
  if (m_source.isEmpty()) AddError(QStringLiteral("Source"), QStringLiteral("A source must be specified"));
  if (m_destination.isEmpty())
    AddError(QStringLiteral("Destination"), QStringLiteral("A destination must be specified"));
  return TOrvExecuteAbstractAction::Validate();
}

QString TOrvXCopyAction::GetFormattedDescription() {
  QString text;
  switch (m_xCopyMode) {
    case mdRecursive: text = QStringLiteral("Recursive copy %1 to %2"); break;
    case mdTest: text = QStringLiteral("Test copy %1 to %2"); break;
    case mdDirStructure: text = QStringLiteral("Create dir structure of %1 in %2"); break;
    default: text = QStringLiteral("Copy %1 to %2"); break;
  }
  // Both paths are filled in by one arg call, so a "%2" inside the source is not taken for a
  // placeholder. The paths appear unexpanded.
  return TOrvExecuteAbstractAction::GetFormattedDescription() + QStringLiteral(" [ ") +
         text.arg(m_source, m_destination) + QStringLiteral(" ]");
}
