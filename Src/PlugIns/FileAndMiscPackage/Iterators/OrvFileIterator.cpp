/*
 * Feeds a loop with file names, one per iteration, from a search on disk or from a project
 * FileSet. BeforeFirstIteration fills m_entries and sets the iteration count, and GetCurrentValue
 * looks up the entry of the current iteration. With a FileSet, AfterEachIteration can refresh the
 * set and merge it into the part of the list still to come. Failures while the list is being
 * filled reach the caller as EIteratorException, with a text naming the stage. The list is emptied
 * after the last iteration and on a status reset.
 */
#include "PlugIns/FileAndMiscPackage/Iterators/OrvFileIterator.h"

#include "Core/Platform/OrvFilePaths.h"
#include "Core/Platform/OrvFileWalker.h"
#include "Core/Sdk/OrvCommandLine.h"
#include "Core/Sdk/OrvFileSets.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The extension from the last dot, as the strict match compares it.
QString ExtensionOf(const QString& name) {
  // "a.tar.gz" gives ".gz" and a name without a dot gives an empty string.
  const int dot = name.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? QString() : name.mid(dot);
}

QString Quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

}  // namespace

TCustomFileIterator::TCustomFileIterator(QObject* parent) : TOrvBaseIterator(parent) {}

// The three path setters call each other to keep their flags consistent. Recursion switches the
// full path on, which switches the relative path off; dropping the full path also drops recursion.
// Each switches others in one direction only, so the calls end. Turning the relative path on
// therefore turns recursion off as well.
void TCustomFileIterator::SetRecurse(bool value) {
  m_recurse = value;
  if (value) SetIncludeFilePath(true);
}

void TCustomFileIterator::SetIncludeFilePath(bool value) {
  m_includeFilePath = value;
  if (value)
    SetIncludeRelativePath(false);
  else
    SetRecurse(false);
}

void TCustomFileIterator::SetIncludeRelativePath(bool value) {
  m_includeRelativePath = value;
  if (value) SetIncludeFilePath(false);
}

// The checks add their errors and carry on, so one call can report several problems; the value
// returned is the base class's.
bool TCustomFileIterator::Validate() {
  if (!m_useFileSet && m_fileSpec.isEmpty())
    AddError(QStringLiteral("File Spec"), QStringLiteral("File Spec has not been set"));
  if (m_useFileSet && m_fileSetName.isEmpty())
    AddError(QStringLiteral("FileSet"), QStringLiteral("FileSet name has not been set"));
  // The setters switch one flag off when the other goes on, so this catches a pair that was set
  // without them.
  if (m_includeFilePath && m_includeRelativePath)
    AddError(QStringLiteral("Include Path"),
             QStringLiteral("Can not include the path and relative path at the same time."));
  return TOrvBaseIterator::Validate();
}

QString TCustomFileIterator::GetFormattedDescription() {
  if (m_useFileSet) return QStringLiteral("Iterate FileSet [ %1 ]").arg(m_fileSetName);
  return GetActionName() + QStringLiteral(" [ %1 ]").arg(m_fileSpec);
}

void TCustomFileIterator::GetHiddenProperties(QStringList& list) {
  TOrvBaseIterator::GetHiddenProperties(list);
  list << QStringLiteral("FileIndex") << QStringLiteral("FileCount");
}

TOrvPropertyTable TCustomFileIterator::PropertyTable() {
  return {
      {"FileSpec", "File Spec", "File specification to use to find files (eg. c:\\temp\\*.pdf)"},
      {"Recurse", "Recurse", "Recurse subdirectories"},
      {"IncludeFilePath", "Include File Path", "Include the file path when setting the variable"},
      {"FindAnyFile", "Find Any File", "Include hidden and system files in the search"},
      {"UseFileSet", "Use FileSet", "Use a pre-defined FileSet instead of specifying a file specification"},
      {"FileSetName", "FileSet Name", "The name of the pre-defined FileSet"},
      {"FileSetRefreshBefore", "Refresh FileSet Before", "Refresh the FileSet contents before the first iteration"},
      {"FileSetRefreshAfterEach", "Refresh FileSet After", "Refresh the FileSet contents after each iteration"},
  };
}

void TCustomFileIterator::GetPropertyAlias(QStringList& list) {
  TOrvBaseIterator::GetPropertyAlias(list);
  OrvAppendPropertyAlias(list, PropertyTable());
}

void TCustomFileIterator::GetPropertyHelp(QStringList& list) {
  TOrvBaseIterator::GetPropertyHelp(list);
  OrvAppendPropertyHelp(list, PropertyTable());
}

// A running search watches this flag through its address, so setting it also ends a walk in
// progress.
void TCustomFileIterator::StopSignalled() {
  TOrvBaseIterator::StopSignalled();
  m_stopped = true;
}

// Entries would otherwise survive a run that ended before AfterLastIteration could clear them.
void TCustomFileIterator::ResetBuildStatus() {
  TOrvBaseIterator::ResetBuildStatus();
  Reset();
  m_entries.clear();
}

// The host may end a run without calling StopSignalled first; its stop signal counts too.
bool TCustomFileIterator::Stopped() const { return m_stopped || GetStopSignalled(); }

void TCustomFileIterator::LogEntries() {
  if (!m_entries.isEmpty()) SendMessage(m_entries.join(QLatin1Char('\n')));
}

// Returns false when a stop arrived while the list was being filled; the list may then be
// incomplete, so no iteration count is set from it.
bool TCustomFileIterator::BeforeFirstIteration() {
  // A stop left over from an earlier run would otherwise end this one at once.
  m_stopped = false;
  QString spec;
  try {
    spec = ExpandExpression(m_fileSpec, true);
  } catch (const EFailAction& e) {
    throw EIteratorException(QStringLiteral("Error Setting File Spec : ") + e.Message());
  }

  if (m_useFileSet) {
    FillFromFileSetChecked(false);
    if (Stopped()) return false;
    // One arg call: a "%1" in the set's name must not take the count.
    StartMessageGroup(
        QStringLiteral("FileSet %1 contents (%2 files)").arg(m_fileSetName, QString::number(m_entries.size())), 0,
        stInformation);
    LogEntries();
    EndMessageGroup();
    SetIterationCount(static_cast<int>(m_entries.size()));
    return true;
  }

  SendMessage(QStringLiteral("Searching for Files..."), stInformation);
  m_entries.clear();
  try {
    Search(spec);
  } catch (const EIteratorException&) {
    // Passed on unchanged, so a message already worded for the iterator does not get the search
    // prefix as well.
    throw;
  } catch (const EFailAction& e) {
    throw EIteratorException(QStringLiteral("Error while searching for files : ") + e.Message());
  } catch (const std::exception& e) {
    throw EIteratorException(QStringLiteral("Error while searching for files : ") + QString::fromLocal8Bit(e.what()));
  }
  if (Stopped()) return false;
  SendMessage(QStringLiteral("Found %1 Files.").arg(m_entries.size()), stInformation);
  LogEntries();
  SetIterationCount(static_cast<int>(m_entries.size()));
  return true;
}

// Hidden and system entries are found only with FindAnyFile or when both
// files and folders are asked for; hidden folders are then not searched either.
void TCustomFileIterator::Search(const QString& spec) {
  const TOrvFileSpec parts = TOrvFilePaths::SplitSpec(spec);
  const QString extension = ExtensionOf(parts.mask);
  TOrvFileWalker walker(parts.folderPrefix);
  walker.SetMask(parts.mask);
  walker.SetRecursive(m_recurse);
  walker.SetIncludeHidden(m_findAnyFile || m_includedAttributes == iaFilesAndDirectories);
  walker.SetKinds(m_includedAttributes == iaFilesAndDirectories ? wkFilesAndFolders
                  : m_includedAttributes == iaDirectoriesOnly   ? wkFolders
                                                                : wkFiles);
  // Two flags are watched, the iterator's own and the host's cancel flag, matching the two
  // conditions in Stopped().
  walker.AddStopFlag(&m_stopped);
  walker.AddStopFlag(CancelFlag());
  if (m_strictExtensionMatch)
    walker.SetEntryFilter([&](const TOrvWalkEntry& entry) {
      // With the mask "*.htm", "PAGE.HTM" passes and "page.html" is rejected, even if the mask
      // itself let it through.
      return ExtensionOf(entry.name).compare(extension, Qt::CaseInsensitive) == 0;
    });
  walker.Walk([&](const TOrvWalkEntry& entry) {
    m_entries << (m_includeFilePath ? entry.path : entry.name);
    return true;
  });
}

// Turns a FileSet line into the form the loop variable gets. With the relative path on and the
// base folder C:/proj, C:/proj/a.txt becomes ./a.txt, C:/proj/src/a.txt becomes ./src/a.txt and
// C:/other/b.txt becomes ../other/b.txt. With neither path flag, only the file name is left.
QString TCustomFileIterator::EntryForm(const QString& path, const QString& baseFolder) const {
  // The full path is returned as the FileSet lists it, including quotes; GetCurrentValue strips
  // those later.
  if (m_includeFilePath && !m_includeRelativePath) return path;
  const QFileInfo info(StripQuotes(path));
  if (!m_includeRelativePath) return info.fileName();
  const QString relative = QDir(baseFolder).relativeFilePath(info.path());
  if (relative.isEmpty() || relative == QLatin1String(".")) return QStringLiteral("./") + info.fileName();
  if (relative.startsWith(QLatin1String(".."))) return relative + QLatin1Char('/') + info.fileName();
  return QStringLiteral("./") + relative + QLatin1Char('/') + info.fileName();
}

// With refresh false this fills the list from scratch; with refresh true it merges the set's
// present contents into a list that is already being iterated.
void TCustomFileIterator::FillFromFileSet(bool refresh) {
  IOrvProjectObjectService* service = GetProjectObjectService();
  // Without a service the object stays null, the cast below gives null too, and the failure is
  // reported as a FileSet that was not found.
  IOrvProjectObject* object =
      service ? service->AcquireObject(m_fileSetName, QString::fromLatin1(OrvFileSetObjectType)) : nullptr;
  QStringList lines;
  QString baseFolder;
  {
    // The inner block limits the guard's life to reading the set. The lines and the base folder
    // are copied out, so the merge below works without the object.
    TOrvProjectObjectGuard release(service, object);
    auto* fileSet = dynamic_cast<IOrvFileSet*>(object);
    if (!fileSet) throw EIteratorException(QStringLiteral("FileSet %1 not found.").arg(Quoted(m_fileSetName)));
    QString error;
    // Each call looks only at its own option: refresh before for the first fill, refresh after
    // each for the merge.
    if ((!refresh && m_fileSetRefreshBefore) || (refresh && m_fileSetRefreshAfterEach)) {
      SendMessage(QStringLiteral("Refreshing fileset..."), stInformation);
      if (!fileSet->Refresh(this, &error)) throw EFailAction(error);
    } else if (!fileSet->IsRefreshed() && !fileSet->Refresh(this, &error)) {
      // A set never listed has no contents to keep: list it once.
      throw EFailAction(error);
    }
    lines = fileSet->Text(kCrLf).split(kCrLf, Qt::SkipEmptyParts);
    baseFolder = fileSet->BaseFolder();
  }
  QStringList formed;
  for (const QString& line : lines) formed << EntryForm(line, baseFolder);

  if (!refresh) {
    m_entries = formed;
    return;
  }
  // Entries are compared with their case folded, so "A.TXT" and "a.txt" count as the same file.
  QSet<QString> inSet;
  for (const QString& entry : formed) inSet.insert(entry.toCaseFolded());
  int dropped = 0;
  // Iterations count from 1, so the indexes below GetCurrentIteration() have had their turn and
  // are kept even if they left the set; removing them would shift the positions still to come.
  // Going backwards keeps unchecked indexes valid. At iteration 2 of a, b, c, d, with the set now
  // b, d, e, c is dropped and e is appended below, giving a, b, d, e.
  for (int i = static_cast<int>(m_entries.size()) - 1; i >= GetCurrentIteration(); --i) {
    if (inSet.contains(m_entries[i].toCaseFolded())) continue;
    m_entries.removeAt(i);
    ++dropped;
  }
  // Built after the removals and including entries already iterated, so those are not queued a
  // second time.
  QSet<QString> inList;
  for (const QString& entry : m_entries) inList.insert(entry.toCaseFolded());
  int added = 0;
  for (const QString& entry : formed) {
    if (inList.contains(entry.toCaseFolded())) continue;
    // Recorded at once, so a file listed twice in the set is appended only once.
    inList.insert(entry.toCaseFolded());
    m_entries << entry;
    ++added;
  }
  if (dropped > 0)
    SendMessage(QStringLiteral("%1 file(s) no longer appear in the fileset.").arg(dropped), stInformation);
  if (added > 0) SendMessage(QStringLiteral("%1 new file(s) found in the fileset.").arg(added), stInformation);
  // The loop has to follow the new length, or it would miss appended entries or run past the end.
  SetIterationCount(static_cast<int>(m_entries.size()));
}

// Gives the errors of both kinds of fill the same exception type and prefix, except for those that
// are already iterator errors.
void TCustomFileIterator::FillFromFileSetChecked(bool refresh) {
  try {
    FillFromFileSet(refresh);
  } catch (const EIteratorException&) {
    throw;
  } catch (const EFailAction& e) {
    throw EIteratorException(QStringLiteral("Error while evaluating fileset : ") + e.Message());
  } catch (const std::exception& e) {
    throw EIteratorException(QStringLiteral("Error while evaluating fileset : ") + QString::fromLocal8Bit(e.what()));
  }
}

void TCustomFileIterator::GetCurrentValue(QVariant& value) {
  // The first iteration reads index 0. value() returns an empty string for an index outside the
  // list instead of failing.
  value = StripQuotes(m_entries.value(GetCurrentIteration() - 1));
}

void TCustomFileIterator::AfterEachIteration() {
  TOrvBaseIterator::AfterEachIteration();
  // The merge runs after the base class has finished the iteration, and it may change the
  // iteration count.
  if (m_useFileSet && m_fileSetRefreshAfterEach) FillFromFileSetChecked(true);
}

void TCustomFileIterator::AfterLastIteration() {
  TOrvBaseIterator::AfterLastIteration();
  if (m_fileSetRefreshAfterEach) {
    SendMessage(QStringLiteral("Final file list which was iterated (after all intermediate updates):"), stInformation);
    LogEntries();
    SendMessage(QStringLiteral("(%1 files.)").arg(m_entries.size()), stInformation);
  }
  // Cleared last, as the summary above still needs the entries.
  m_entries.clear();
}

TFileIterator::TFileIterator(QObject* parent) : TCustomFileIterator(parent) {}
