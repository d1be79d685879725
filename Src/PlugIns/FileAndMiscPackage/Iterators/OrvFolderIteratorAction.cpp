/*
 * Collects the folders below a starting folder once, then hands them out one per iteration.
 * BeforeFirstIteration expands the folder expression, has ListFolders fill m_entries and sets the
 * iteration count from it; GetCurrentValue indexes that list, and AfterLastIteration empties it. A
 * stop request sets the atomic m_stopped, which the walker polls during the search.
 */
#include "PlugIns/FileAndMiscPackage/Iterators/OrvFolderIteratorAction.h"

#include "Core/Platform/OrvFileWalker.h"
#include "Core/Platform/OrvSystemError.h"

#include <algorithm>
#include <exception>

TFolderIterator::TFolderIterator(QObject* parent) : TOrvBaseIterator(parent) {}

// Together with SetIncludeFolderPath this keeps one invariant: recursion is never on without full
// paths. The later call wins, so Recurse True followed by IncludeFolderPath False leaves both off.
void TFolderIterator::SetRecurse(bool value) {
  m_recurse = value;
  if (value) m_includeFolderPath = true;
}

void TFolderIterator::SetIncludeFolderPath(bool value) {
  m_includeFolderPath = value;
  if (!value) m_recurse = false;
}

bool TFolderIterator::Validate() {
  if (m_startingFolder.isEmpty())
    AddError(QStringLiteral("Starting Folder"), QStringLiteral("A starting folder has not been set"));
  // The base checks run even when the folder is empty, so their errors are added in the same pass.
  return TOrvBaseIterator::Validate();
}

QString TFolderIterator::GetFormattedDescription() {
  return GetActionName() + QStringLiteral(" [ ") + m_startingFolder + QStringLiteral(" ]");
}

// The variable shows once, under VariableName.
void TFolderIterator::GetHiddenProperties(QStringList& list) {
  TOrvBaseIterator::GetHiddenProperties(list);
  list << QStringLiteral("OrvVariable");
}

// Each row holds the property name, its display name and its help text. Aliases and help are both
// built from this table, and the first column must match the Q_PROPERTY names.
TOrvPropertyTable TFolderIterator::PropertyTable() {
  return {
      {"VariableName", "Iterator Variable", "The name of the variable to set to the folder name for each iteration"},
      {"StartingFolder", "Starting Folder", "Enter the root folder to begin the search from."},
      {"Recurse", "Recurse", "Select recurse to recurse into subfolders."},
      {"IncludeFolderPath", "Include Folder Path",
       "Set this option so that the variable holds the complete path (eg. \"c:\\temp\\myfolder\") instead of just "
       "the folder name (eg. \"myfolder\")."},
      {"IncludeHiddenSystem", "Include Hidden and System",
       "Set this option to also include directories marked with the hidden and/or system attributes."},
  };
}

void TFolderIterator::GetPropertyAlias(QStringList& list) {
  TOrvBaseIterator::GetPropertyAlias(list);
  OrvAppendPropertyAlias(list, PropertyTable());
}

void TFolderIterator::GetPropertyHelp(QStringList& list) {
  TOrvBaseIterator::GetPropertyHelp(list);
  OrvAppendPropertyHelp(list, PropertyTable());
}

void TFolderIterator::StopSignalled() {
  TOrvBaseIterator::StopSignalled();
  m_stopped = true;
}

void TFolderIterator::ResetBuildStatus() {
  TOrvBaseIterator::ResetBuildStatus();
  m_entries.clear();
  m_stopped = false;
}

bool TFolderIterator::BeforeFirstIteration() {
  if (!TOrvBaseIterator::BeforeFirstIteration()) return false;
  m_stopped = false;
  QString root;
  // A failed expansion ends the start here, before anything is listed or an iteration count is
  // set.
  if (!TryExpandExpression(QStringLiteral("Starting Folder"), m_startingFolder, true, root)) return false;
  try {
    SendMessage(QStringLiteral("Searching for Folders..."), stInformation);
    m_entries.clear();
    ListFolders(root);
    StartMessageGroup(QStringLiteral("Found %1 Folders").arg(m_entries.size()), 0, stInformation);
    if (!m_entries.isEmpty()) SendMessage(m_entries.join(QLatin1Char('\n')));
    EndMessageGroup();
  } catch (const EIteratorException&) {
    // This handler comes first so that the stop message from ListFolders passes through without
    // the error prefix. Like the others it empties the list, so a failed search leaves no entries.
    m_entries.clear();
    throw;
  } catch (const EFailAction& e) {
    m_entries.clear();
    throw EIteratorException(QStringLiteral("Error while searching for folders : ") + e.Message());
  } catch (const std::exception& e) {
    m_entries.clear();
    throw EIteratorException(QStringLiteral("Error while searching for folders : ") + QString::fromLocal8Bit(e.what()));
  }
  // The count is fixed before the loop starts, so folders the children create or delete do not
  // change the number of iterations.
  SetIterationCount(static_cast<int>(m_entries.size()));
  return true;
}

// The walker lists each folder's subfolders before going deeper and keeps
// links from looping; sorting the entries by their path segments then gives
// every folder directly followed by its descendants.
void TFolderIterator::ListFolders(const QString& root) {
  // Trailing slashes go, but a lone one stays: "/data//" becomes "/data", while "/" remains the
  // root.
  QString folder = root;
  while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
  TOrvFileWalker walker(folder);
  walker.SetKinds(wkFolders);
  walker.SetRecursive(m_recurse);
  walker.SetIncludeHidden(m_includeHiddenSystem);
  walker.AddStopFlag(&m_stopped);
  walker.AddStopFlag(CancelFlag());
  TOrvWalkResult result = wrFinished;
  QList<TOrvWalkEntry> found = walker.Collect(&result);
  // The stop is tested before the error code, so a stopped walk is reported as a stop.
  // GetStopSignalled also catches a request that came too late for the walker to notice.
  if (result == wrStopped || GetStopSignalled()) throw EIteratorException(QStringLiteral("Stopping folder search."));
  if (walker.ErrorCode() != 0)
    throw EFailAction(QStringLiteral("cannot read the folder %1: %2")
                          .arg(walker.ErrorPath(), TOrvSystemError::Text(walker.ErrorCode())));
  // Comparing whole segments matters: as plain text "a-b" sorts between "a" and "a/c", because '-'
  // is below '/'. By segments the order is "a", "a/c", "a-b", and a parent, being the shorter
  // prefix, precedes its children.
  std::stable_sort(found.begin(), found.end(), [](const TOrvWalkEntry& a, const TOrvWalkEntry& b) {
    return std::lexicographical_compare(a.segments.begin(), a.segments.end(), b.segments.begin(), b.segments.end());
  });
  for (const TOrvWalkEntry& entry : found) m_entries << (m_includeFolderPath ? entry.path : entry.name);
}

// Iterations count from 1, so the first reads index 0. An index outside the list gives an empty
// string instead of failing.
void TFolderIterator::GetCurrentValue(QVariant& value) { value = m_entries.value(GetCurrentIteration() - 1); }

void TFolderIterator::AfterLastIteration() {
  TOrvBaseIterator::AfterLastIteration();
  m_entries.clear();
  m_stopped = false;
}
