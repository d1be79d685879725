/*
 * Rewrites the last-write stamp of files, folders or both, chosen by a wildcard spec or by the
 * lines of a file set. Execute settles one stamp for the whole run, then hands each spec to
 * ProcessSpec, which visits the start folder and, with recursion on, the folders below it.
 * ProcessFolder picks the matching entries and TouchEntry changes one of them. The stamp, the file
 * count and the open-group flag are members shared by these steps, so Execute must reset them
 * before the first spec is processed.
 */
#include "PlugIns/FileAndMiscPackage/Files/OrvTouchFile.h"

#include "Core/Platform/OrvFileAttributes.h"
#include "Core/Platform/OrvFileTimes.h"
#include "Core/Platform/OrvFileWalker.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvFileActionSupport.h"

#include <QLocale>

using namespace OrvFileActions;

namespace {

// Reading and writing the text both use this format, so text written under one locale parses back
// under the same locale. It follows the default QLocale at the time of the call.
QString StampFormat() {
  const QLocale locale;
  return locale.dateFormat(QLocale::ShortFormat) + QLatin1Char(' ') + locale.timeFormat(QLocale::LongFormat);
}

}  // namespace

TCustomTouchFilesAction::TCustomTouchFilesAction(QObject* parent) : TOrvAction(parent) {}

TTouchFilesAction::TTouchFilesAction(QObject* parent) : TCustomTouchFilesAction(parent) {}

QString TCustomTouchFilesAction::DateTimeAsString() const { return QLocale().toString(m_dateTime, StampFormat()); }

// Parses into a temporary first, so text in another format leaves the earlier stamp in place
// instead of an invalid one.
void TCustomTouchFilesAction::SetDateTimeAsString(const QString& text) {
  const QDateTime parsed = QLocale().toDateTime(text, StampFormat());
  if (parsed.isValid()) m_dateTime = parsed;
}

// Only the source in use is checked: an empty file spec does not matter while a file set is
// selected, and the reverse. The base class still decides the result.
bool TCustomTouchFilesAction::Validate() {
  if (m_fileSpec.isEmpty() && !m_useFileSet)
    AddError(QStringLiteral("File Spec"), QStringLiteral("File spec has not been set"));
  if (m_useFileSet && m_fileSetName.isEmpty())
    AddError(QStringLiteral("File Set"), QStringLiteral("File Set has not been set"));
  return TOrvAction::Validate();
}

QString TCustomTouchFilesAction::GetFormattedDescription() {
  return QStringLiteral("%1 [%2]").arg(GetActionName(), m_useFileSet ? m_fileSetName : m_fileSpec);
}

void TCustomTouchFilesAction::GetHiddenProperties(QStringList& list) {
  TOrvAction::GetHiddenProperties(list);
  list << QStringLiteral("DateTime") << QStringLiteral("FileCount") << QStringLiteral("DateTimeAsString");
}

// One table feeds both the help and the alias lists, so a property added here reaches both.
// Entries with a single bracketed text are section headings. The static is built on the first call
// and shared by all instances.
const TOrvPropertyTable& TCustomTouchFilesAction::PropertyTable() {
  static const TOrvPropertyTable table = {
      {"[Touch]"},
      {"TouchDate", "Touch Date", "Touch File Date"},
      {"TouchTime", "Touch Time", "Touch File Time"},
      {"Recurse", "Recurse Directories", "Recurse Directories"},
      {"TouchReadOnly", "Touch Read Only", "Touch Read Only Files"},
      {"FileSpec", "File Specification", "File Specification (wildcards may be used)"},
      {"UseNow", "Use Now", "Use Now for Date Time"},
      {"[Logging]"},
      {"LogFilesAffected", "Log Files Affected", "Log each file touched"},
  };
  return table;
}

void TCustomTouchFilesAction::GetPropertyHelp(QStringList& list) {
  TOrvAction::GetPropertyHelp(list);
  OrvAppendPropertyHelp(list, PropertyTable());
}

void TCustomTouchFilesAction::GetPropertyAlias(QStringList& list) {
  TOrvAction::GetPropertyAlias(list);
  OrvAppendPropertyAlias(list, PropertyTable());
}

// May be called more than once: the flag is cleared on the first call, so a group is ended once
// even when both ProcessFolder and Execute ask for it.
void TCustomTouchFilesAction::CloseGroup() {
  if (!m_groupOpen) return;
  m_groupOpen = false;
  EndMessageGroup(stInformation);
}

bool TCustomTouchFilesAction::Execute() {
  if (!m_touchDate && !m_touchTime) {
    SendMessage(QStringLiteral("Both Touch Date and Touch Time are not set, nothing to do"), stError);
    return false;
  }
  // The stamp is chosen in order of precedence: the current time if Use Now is on, else the
  // variable, else the stored DateTime. It is fixed here once, so every entry in the run gets the
  // same moment however long the run takes.
  m_stamp = m_dateTime;
  if (m_useNow) {
    m_stamp = QDateTime::currentDateTime();
  } else if (!m_variableName.isEmpty()) {
    const QVariant value = GetVariableValue(m_variableName);
    // The variable must really hold a QDateTime. A date kept as text is passed over and the stored
    // DateTime stays in force.
    if (value.metaType().id() == QMetaType::QDateTime && value.toDateTime().isValid()) m_stamp = value.toDateTime();
  }
  m_fileCount = 0;
  m_groupOpen = false;
  static const char* const kOperations[] = {"Touching Files Only", "Touching Directories Only",
                                            "Touching Files and Directories"};
  // The operation's value is the index into the texts, so their order must follow TTouchOperation.
  // The bound keeps a value outside 0 to 2 within the array.
  SendMessage(QLatin1String(kOperations[qBound(0, int(m_touchOperation), 2)]));

  if (m_useFileSet) {
    QStringList lines;
    if (!FileSetLines(GetProjectObjectService(), m_fileSetName, lines))
      throw EFailAction(QStringLiteral("FileSet ") + Quoted(m_fileSetName) + QStringLiteral(" not found."));
    SendMessage(QStringLiteral("Using FileSet: ") + m_fileSetName);
    // The group is opened only after the file set has been found, so the exception above cannot
    // leave one open.
    if (m_logFilesAffected) {
      StartMessageGroup(QStringLiteral("Files changed"), 0, stInformation);
      m_groupOpen = true;
    }
    // A line whose walk failed has logged its error; the next line is still tried.
    for (const QString& line : lines) ProcessSpec(TOrvFilePaths::FromProject(line));
    CloseGroup();
    SendMessage(QStringLiteral("Processed %1 file(s)").arg(m_fileCount), stSuccess);
    return true;
  }

  QString spec;
  try {
    // A failed expansion is turned into a logged error and a false result, unlike a missing file
    // set, which leaves Execute as an exception.
    spec = ExpandExpression(m_fileSpec, true);
  } catch (const EFailAction& e) {
    SendMessage(e.Message(), stError);
    return false;
  }
  // Validate sees only the unexpanded spec, so one made of a variable that expands to nothing is
  // caught here.
  if (spec.isEmpty()) {
    SendMessage(QStringLiteral("File spec is blank"), stError);
    return false;
  }
  SendMessage(QStringLiteral("Touching ") + spec + QStringLiteral(" using Date/Time: ") +
              QLocale().toString(m_stamp, StampFormat()));
  if (m_logFilesAffected) {
    StartMessageGroup(QStringLiteral("Files Touched"), 0, stInformation);
    m_groupOpen = true;
  }
  if (ProcessSpec(TOrvFilePaths::FromProject(spec))) {
    CloseGroup();
    SendMessage(QStringLiteral("Processed %1 file(s)").arg(m_fileCount), stSuccess);
    return true;
  }
  CloseGroup();
  SendMessage(QStringLiteral("Processed %1 file(s) before error occurred").arg(m_fileCount), stSuccess);
  return false;
}

// The start folder is handled before the walk, and the same mask is then applied in each folder
// the walker reports. For C:\Logs\*.txt with Recurse on, C:\Logs comes first and its subfolders
// after it. The first folder that fails ends the walk and makes the result false; ok starts as
// true, so a folder with nothing below it succeeds.
bool TCustomTouchFilesAction::ProcessSpec(const QString& spec) {
  const TOrvFileSpec parts = TOrvFilePaths::SplitSpec(spec);
  const bool wild = TOrvFilePaths::HasWildcards(parts.mask);
  if (!ProcessFolder(parts.hasFolder ? parts.folder : QString(), parts.mask, wild)) return false;
  if (!m_recurse) return true;
  TOrvFileWalker walker(parts.hasFolder ? parts.folder : QString());
  walker.SetRecursive(true);
  walker.SetKinds(wkFolders);
  walker.AddStopFlag(CancelFlag());
  bool ok = true;
  walker.Walk([&](const TOrvWalkEntry& folder) {
    ok = ProcessFolder(folder.path, parts.mask, wild);
    return ok;
  });
  return ok;
}

bool TCustomTouchFilesAction::ProcessFolder(const QString& folder, const QString& mask, bool wild) {
  // An empty folder means the spec had none, so the mask is used by itself rather than joined to
  // an empty path.
  TOrvFileSpec parts = TOrvFilePaths::SplitSpec(folder.isEmpty() ? mask : TOrvFilePaths::Join(folder, mask));
  QList<TOrvFoundEntry> entries = FindMatches(parts);
  // Without wildcards the spec names one entry, so at most the first match is kept.
  if (!wild && entries.size() > 1) entries = entries.mid(0, 1);
  for (const TOrvFoundEntry& entry : entries) {
    if (m_touchOperation == toFiles && entry.isDirectory) continue;
    if (m_touchOperation == toDirs && !entry.isDirectory) continue;
    const QString path = parts.EntryPath(entry.name);
    if (!TouchEntry(path, entry.isDirectory)) {
      // The group is closed first so that the error stands outside it in the log.
      CloseGroup();
      SendMessage(QStringLiteral("Error touching file: ") + path, stError);
      return false;
    }
    if (m_logFilesAffected) SendMessage(QStringLiteral("Touched: ") + path);
  }
  return true;
}

// Sets the stamp of one entry and counts it on success. A read-only entry is left alone and
// uncounted unless Touch Read Only is on; that is not an error, so the run goes on.
bool TCustomTouchFilesAction::TouchEntry(const QString& path, bool isFolder) {
  const bool readOnly = TOrvFileAttributes::IsReadOnly(path);
  if (readOnly && !m_touchReadOnly) return true;
  // -1 means that no attributes were changed and none need putting back.
  qint64 restore = -1;
  if (readOnly) {
    restore = TOrvFileAttributes::Get(path);
    // Clearing faReadOnly may leave nothing: an entry whose only attribute was faReadOnly gives 0,
    // and faNormal is set in its place. faDirectory is masked out because it describes the entry
    // and is not an attribute to be set.
    const quint32 cleared = quint32(restore) & ~quint32(faReadOnly | faDirectory);
    TOrvFileAttributes::Set(path, cleared == 0 ? quint32(faNormal) : cleared);
  }
  TOrvFileTime current;
  bool ok = TOrvFileTimes::LastWrite(path, current);
  if (ok) {
    // The current stamp is needed because only one half may change. With Touch Date on and Touch
    // Time off, an entry last written at 10:15 gets the new date and keeps 10:15.
    const TOrvFileTime wanted = TOrvFileTimes::Combine(current, m_stamp, m_touchDate, m_touchTime);
    ok = TOrvFileTimes::SetLastWrite(path, wanted, isFolder);
  }
  // Runs whether or not the stamp was set, so a failure does not leave the entry writable.
  if (restore >= 0) TOrvFileAttributes::Set(path, quint32(restore) & ~quint32(faDirectory));
  if (ok) ++m_fileCount;
  return ok;
}
