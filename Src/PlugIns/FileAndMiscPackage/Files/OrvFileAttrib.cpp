/*
 * Changes the attributes of files picked by a spec or listed in a project file set. Execute
 * refuses a run with nothing to change, then hands over to RunFileSet or RunFileSpec; the latter
 * goes through Walk, and both end in ProcessEntry for each file. NewAttributes works out the new
 * value, and a failed write raises EFileAttributeException, which the two run methods catch to
 * close the open message group, report the text and fail. Files changed before the failure keep
 * their new attributes.
 */
#include "PlugIns/FileAndMiscPackage/Files/OrvFileAttrib.h"

#include "Core/Platform/OrvFileAttributes.h"
#include "Core/Platform/OrvFileWalker.h"
#include "Core/Platform/OrvSystemError.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvFileActionSupport.h"

using namespace OrvFileActions;

namespace {

// Changes one bit and leaves the others alone; asNone returns the value untouched.
quint32 Apply(quint32 attributes, TCustomSetFileAttributesAction::TAttributeSetting setting, quint32 bit) {
  if (setting == TCustomSetFileAttributesAction::asSet) return attributes | bit;
  if (setting == TCustomSetFileAttributesAction::asClear) return attributes & ~bit;
  return attributes;
}

// The leading space belongs to the word, so settings left at asNone vanish from the description
// without leaving gaps.
QString Part(TCustomSetFileAttributesAction::TAttributeSetting setting, const char* word) {
  if (setting == TCustomSetFileAttributesAction::asNone) return {};
  return QLatin1Char(' ') + QLatin1String(word) +
         (setting == TCustomSetFileAttributesAction::asSet ? QStringLiteral(":Set") : QStringLiteral(":Clear"));
}

}  // namespace

TCustomSetFileAttributesAction::TCustomSetFileAttributesAction(QObject* parent) : TOrvAction(parent) {}

TSetFileAttributesAction::TSetFileAttributesAction(QObject* parent) : TCustomSetFileAttributesAction(parent) {}

bool TCustomSetFileAttributesAction::Validate() {
  // The two checks exclude each other: a spec is needed only without a file set, a set name only
  // with one.
  if (m_fileSpec.isEmpty() && !m_useFileSet)
    AddError(QStringLiteral("File Spec"), QStringLiteral("The file spec has not been set"));
  if (m_useFileSet && m_fileSetName.isEmpty())
    AddError(QStringLiteral("File Set"), QStringLiteral("The file set has not been set"));
  return TOrvAction::Validate();
}

QString TCustomSetFileAttributesAction::GetFormattedDescription() {
  // With the spec *.txt and only read-only set, this adds " [*.txt - ReadOnly:Set]". All values go
  // into a single arg call, so a %1 inside the spec is not taken for a placeholder.
  return GetActionName() + QStringLiteral(" [%1 -%2%3%4%5]")
                               .arg(m_useFileSet ? m_fileSetName : m_fileSpec, Part(m_readOnly, "ReadOnly"),
                                    Part(m_archive, "Archive"), Part(m_systemFile, "System"), Part(m_hidden, "Hidden"));
}

// The table is built on the first call and shared by the help and alias lists, so both come from
// the same rows.
const TOrvPropertyTable& TCustomSetFileAttributesAction::PropertyTable() {
  static const TOrvPropertyTable table = {
      {"[Attributes]"},
      {"ReadOnly", "Read Only", "Determines what to do to the Read Only flag"},
      {"SystemFile", "System File", "Determines what to do to the System File flag"},
      {"Archive", "Archive", "Determines what to do to the Archive flag"},
      {"Hidden", "Hidden File", "Determines what to do to the Hidden flag"},
      {"Recurse", "Recurse Directories", "Recurse Sub Directories"},
      {"LogAllFiles", {}, "Log All Files processed to the output panel."},
      {"FileSpec", "File Specification",
       "The file specification of the files to process. Wildcards (*, ?) may be used"},
      {"FailIfFileNotFound", "Fail if file not found",
       "If no files are found specified by the file spec then the action will fail"},
      {"[Logging]"},
      {"LogAllFiles", "Log All Files", {}},
  };
  return table;
}

void TCustomSetFileAttributesAction::GetPropertyHelp(QStringList& list) {
  TOrvAction::GetPropertyHelp(list);
  OrvAppendPropertyHelp(list, PropertyTable());
}

void TCustomSetFileAttributesAction::GetPropertyAlias(QStringList& list) {
  TOrvAction::GetPropertyAlias(list);
  OrvAppendPropertyAlias(list, PropertyTable());
}

quint32 TCustomSetFileAttributesAction::NewAttributes(quint32 current) const {
  // The normal and directory bits are dropped first: normal stands for "no other attribute", so it
  // must not be combined with one that is set below.
  quint32 attributes = current & ~quint32(faNormal | faDirectory);
  attributes = Apply(attributes, m_readOnly, faReadOnly);
  attributes = Apply(attributes, m_archive, faArchive);
  attributes = Apply(attributes, m_systemFile, faSystem);
  attributes = Apply(attributes, m_hidden, faHidden);
  // An empty result is written as faNormal. For example, a file with just faReadOnly and the
  // setting asClear goes to 0 and so becomes faNormal.
  return attributes == 0 ? quint32(faNormal) : attributes;
}

bool TCustomSetFileAttributesAction::Execute() {
  // Four settings at asNone would leave nothing to do, so this counts as an error before any file
  // is looked up.
  if (m_readOnly == asNone && m_archive == asNone && m_systemFile == asNone && m_hidden == asNone) {
    SendMessage(QStringLiteral("No attributes were specified to change."), stError);
    return false;
  }
  return m_useFileSet ? RunFileSet() : RunFileSpec();
}

bool TCustomSetFileAttributesAction::RunFileSet() {
  QStringList lines;
  // The lookup comes before the message group is opened, so this exception leaves no group
  // unclosed.
  if (!FileSetLines(GetProjectObjectService(), m_fileSetName, lines))
    throw EFileAttributeException(QStringLiteral("FileSet ") + Quoted(m_fileSetName) + QStringLiteral(" not found."));
  SendMessage(QStringLiteral("Using FileSet: ") + m_fileSetName);
  if (m_logAllFiles) StartMessageGroup(QStringLiteral("Files changed"), 0, stInformation);
  try {
    for (const QString& line : lines) {
      // A negative result means there are no attributes to work on; the line is passed over. The
      // check must precede the cast, which would turn -1 into a value with all bits set.
      const qint64 current = TOrvFileAttributes::Get(line);
      if (current >= 0) ProcessEntry(line, quint32(current));
    }
  } catch (const EFileAttributeException& e) {
    // The group is closed before the error is sent, so the error stands outside it and later
    // messages do not land in it.
    if (m_logAllFiles) EndMessageGroup(stInformation);
    SendMessage(e.Message(), stError);
    return false;
  }
  if (m_logAllFiles) EndMessageGroup(stInformation);
  SendMessage(QStringLiteral("Attributes for files successfully changed"), stSuccess);
  return true;
}

bool TCustomSetFileAttributesAction::RunFileSpec() {
  QString spec;
  try {
    // Only the expansion is guarded here; its failure is reported with its own prefix and ends the
    // run before any file is touched.
    spec = ExpandExpression(m_fileSpec, true);
  } catch (const EFailAction& e) {
    SendMessage(QStringLiteral("Error processing File Spec: ") + e.Message(), stError);
    return false;
  }
  // One pair of enclosing quotes is removed: "a.txt" with quotes has 7 characters, and mid(1, 5)
  // leaves a.txt. The size check keeps a lone quote, which both starts and ends the text, from
  // counting as a pair.
  if (spec.size() >= 2 && spec.startsWith(QLatin1Char('"')) && spec.endsWith(QLatin1Char('"')))
    spec = spec.mid(1, spec.size() - 2);
  // Tested after expansion and unquoting, since a spec that was filled in can still end up empty,
  // for example when it was just two quotes.
  if (spec.isEmpty()) {
    SendMessage(QStringLiteral("No file spec was specified."), stError);
    return false;
  }
  SendMessage(QStringLiteral("File spec: ") + spec);
  // Cleared for each run, because the member would otherwise keep the result of an earlier one.
  // ProcessEntry sets it.
  m_foundAny = false;
  if (m_logAllFiles) StartMessageGroup(QStringLiteral("Files changed"), 0, stInformation);
  try {
    Walk(TOrvFilePaths::FromProject(spec));
  } catch (const EFileAttributeException& e) {
    if (m_logAllFiles) EndMessageGroup(stInformation);
    SendMessage(e.Message(), stError);
    return false;
  }
  if (m_logAllFiles) EndMessageGroup(stInformation);
  bool ok = true;
  if (!m_foundAny) {
    SendMessage(QStringLiteral("No files were found matching the file spec."), stError);
    // The message above is sent in either case; the setting decides only whether the run fails.
    ok = !m_failIfFileNotFound;
  }
  if (ok) SendMessage(QStringLiteral("Attributes for files successfully changed"), stSuccess);
  return ok;
}

void TCustomSetFileAttributesAction::Walk(const QString& spec) {
  const bool wild = TOrvFilePaths::HasWildcards(spec);
  const TOrvFileSpec parts = TOrvFilePaths::SplitSpec(spec);
  for (const TOrvFoundEntry& entry : FindMatches(parts)) {
    // Folders can match the mask too, but their attributes are left alone.
    if (!entry.isDirectory) {
      const QString path = parts.EntryPath(entry.name);
      const qint64 current = TOrvFileAttributes::Get(path);
      if (current >= 0) ProcessEntry(path, quint32(current));
    }
    if (!wild) break;
  }
  if (!m_recurse) return;
  // Every folder below, walked once each: the walker keeps links back up the tree out.
  TOrvFileWalker walker(parts.hasFolder ? parts.folder : QString());
  // The walker delivers only folders. The files are matched by FindMatches, so a plain name or a
  // wildcard mask means the same at every level.
  walker.SetRecursive(true);
  walker.SetKinds(wkFolders);
  // Lets a cancel request end the search for folders.
  walker.AddStopFlag(CancelFlag());
  for (const TOrvWalkEntry& folder : walker.Collect()) {
    // The joined path is split again so that EntryPath below builds names in the subfolder and not
    // in the starting folder.
    const TOrvFileSpec sub = TOrvFilePaths::SplitSpec(TOrvFilePaths::Join(folder.path, parts.mask));
    for (const TOrvFoundEntry& entry : FindMatches(sub)) {
      if (!entry.isDirectory) {
        const QString path = sub.EntryPath(entry.name);
        const qint64 current = TOrvFileAttributes::Get(path);
        if (current >= 0) ProcessEntry(path, quint32(current));
      }
      if (!wild) break;
    }
  }
}

void TCustomSetFileAttributesAction::ProcessEntry(const QString& path, quint32 current) {
  // Marked before the write: a file was found even if changing it fails.
  m_foundAny = true;
  int error = 0;
  if (!TOrvFileAttributes::Set(path, NewAttributes(current), &error))
    throw EFileAttributeException(QStringLiteral("Error Processing File ") + path + QStringLiteral(": ") +
                                  TOrvSystemError::Text(error));
  if (m_logAllFiles) SendMessage(QStringLiteral("Processed File : ") + path);
}
