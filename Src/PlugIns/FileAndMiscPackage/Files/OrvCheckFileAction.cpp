/*
 * Checks whether a file, folder, mask match or file set member exists and turns the answer into
 * the action's result. Execute picks CheckMask or CheckFileSet by m_useFileSpec, stores the answer
 * in the optional variable, and then lets m_existsMode decide between success and failure.
 * ResultTag applies the same mode to the messages, so the two must be changed together.
 */
#include "PlugIns/FileAndMiscPackage/Files/OrvCheckFileAction.h"

#include "PlugIns/FileAndMiscPackage/Files/OrvFileActionSupport.h"

using namespace OrvFileActions;

TFileExistsAction::TFileExistsAction(QObject* parent) : TOrvAction(parent) {}

// Just the source in use is checked, so a leftover value in the other one does no harm and does
// not count either.
bool TFileExistsAction::Validate() {
  if (m_useFileSpec && m_fileOrDirectory.isEmpty())
    AddError(QStringLiteral("File Spec"), QStringLiteral("A File Spec must be provided"));
  if (!m_useFileSpec && m_fileSet.isEmpty())
    AddError(QStringLiteral("File Set"), QStringLiteral("A File Set must be provided"));
  return TOrvAction::Validate();
}

// With "a.txt" this gives "Fail If [ a.txt ] Exists" for feFailIfExists and "Check If [ a.txt ]
// Exists" for the other modes.
QString TFileExistsAction::GetFormattedDescription() {
  const QString subject =
      m_useFileSpec ? QStringLiteral("[ ") + m_fileOrDirectory : QStringLiteral("Any File in [ ") + m_fileSet;
  return (m_existsMode == feFailIfExists ? QStringLiteral("Fail If ") : QStringLiteral("Check If ")) + subject +
         QStringLiteral(" ] Exists");
}

void TFileExistsAction::GetHiddenProperties(QStringList& list) {
  TOrvAction::GetHiddenProperties(list);
  list << QStringLiteral("FailIfExists");
}

const TOrvPropertyTable& TFileExistsAction::PropertyTable() {
  // Built once on first use; help and alias texts both come from it, so they stay in step.
  static const TOrvPropertyTable table = {
      {"[Check if File/Dir Exists]"},
      {"FileOrDirectory", "File or Directory", "The File or Directory to check for"},
      {"FileSet", "FileSet", "The name of your FileSet to check"},
      {"ExistsMode", "Behaviour if exists/missing.",
       "The action can be set to fail if the file/dir exists, the file/dir is missing, or never fail"},
      {"Variable", "Variable", "Store the boolean result in a variable"},
      {"UseFileSpec", "Use FileSpec", "If Use FileSpec is false, then the action uses the FileSet"},
  };
  return table;
}

void TFileExistsAction::GetPropertyHelp(QStringList& list) {
  TOrvAction::GetPropertyHelp(list);
  OrvAppendPropertyHelp(list, PropertyTable());
}

void TFileExistsAction::GetPropertyAlias(QStringList& list) {
  TOrvAction::GetPropertyAlias(list);
  OrvAppendPropertyAlias(list, PropertyTable());
}

// The message status for an outcome. For feFailIfMissing, found gives stSuccess and not found
// gives stError; feIgnore gives stInformation either way.
TStatusTag TFileExistsAction::ResultTag(bool found) const {
  if (m_existsMode == feIgnore) return stInformation;
  const bool fails = (found && m_existsMode == feFailIfExists) || (!found && m_existsMode == feFailIfMissing);
  return fails ? stError : stSuccess;
}

bool TFileExistsAction::Execute() {
  bool found = false;
  try {
    found = m_useFileSpec ? CheckMask() : CheckFileSet();
    // Set before the mode is applied, so the variable holds the answer even when the action goes
    // on to fail.
    if (!m_variable.isEmpty()) SetVariable(m_variable, found);
  } catch (...) {
    // An exception from the check or from SetVariable fails the action in every mode, feIgnore
    // included.
    return false;
  }
  switch (m_existsMode) {
    case feFailIfExists: return !found;
    case feFailIfMissing: return found;
    default: return true;
  }
}

bool TFileExistsAction::CheckMask() {
  QString path;
  if (!TryExpandExpression(QStringLiteral("FileMask"), m_fileOrDirectory, false, path)) {
    SendMessage(QStringLiteral("Error expanding file mask: ") + m_fileOrDirectory, stError);
    return false;
  }
  path = TOrvFilePaths::FromProject(path);
  // Tried from the most exact to the loosest: an existing folder, then a file of exactly this
  // name, then a search with the text as a mask. A name that exists literally is thus found before
  // its characters can count as wildcards.
  if (IsFolder(path)) {
    SendMessage(QStringLiteral("Treating [%1] as a directory.").arg(path));
    SendMessage(QStringLiteral("Found directory ") + Quoted(path), ResultTag(true));
    return true;
  }
  SendMessage(QStringLiteral("Treating [%1] as a file.").arg(path));
  if (IsFile(path)) {
    SendMessage(QStringLiteral("Found file ") + Quoted(path), ResultTag(true));
    return true;
  }
  const QString mask = TOrvFilePaths::WithoutTrailingSeparators(path);
  const QList<TOrvFoundEntry> matches = FindMatches(TOrvFilePaths::SplitSpec(mask));
  if (!matches.isEmpty()) {
    // Several entries may match; one, the last in the list, is named in the message.
    SendMessage(QStringLiteral("Found a match (") + matches.last().name + QStringLiteral(") for the File Spec (") +
                    mask + QStringLiteral(")"),
                ResultTag(true));
    return true;
  }
  SendMessage(QStringLiteral("No match found for File Spec (") + mask + QStringLiteral(")"), ResultTag(false));
  return false;
}

bool TFileExistsAction::CheckFileSet() {
  if (m_fileSet.isEmpty()) {
    SendMessage(QStringLiteral("FileSet not specified."), stError);
    return false;
  }
  QStringList lines;
  if (!FileSetLines(GetProjectObjectService(), m_fileSet, lines)) {
    SendMessage(QStringLiteral("Could not find FileSet: ") + m_fileSet, stError);
    return false;
  }
  bool found = false;
  for (const QString& line : lines) {
    // Lines that are not existing files, folders among them, are passed over.
    if (!IsFile(line)) continue;
    SendMessage(QStringLiteral("File Exists : ") + line);
    found = true;
    // One existing file settles the answer, so the rest of the set is neither checked nor
    // reported.
    break;
  }
  if (found)
    SendMessage(QStringLiteral("Found files from FileSet (") + m_fileSet + QStringLiteral(")"), ResultTag(true));
  else
    SendMessage(QStringLiteral("No match found for files from the FileSet (") + m_fileSet + QStringLiteral(")"),
                ResultTag(false));
  return found;
}
