/*
 * Adds up the sizes of the files that a name or a file set stands for, reports the count and the
 * total, and can store both the number and a readable text in variables. A run checks and expands
 * its source, gathers sizes by one of three routes (file set lines, folder tree or mask matches)
 * into the same total and count, and then reports once for all of them. Validation applies the
 * same blank-name checks at design time.
 */
#include "PlugIns/FileAndMiscPackage/Files/OrvGetFileSizeAction.h"

#include "Core/Platform/OrvFileWalker.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvFileActionSupport.h"

#include <QLocale>

using namespace OrvFileActions;

namespace {

// A missing path or a folder gives 0 instead of an error, so one vanished file does not fail the
// whole run.
qint64 SizeOf(const QString& path) {
  const TOrvPathInfo info(path);
  return info.Exists() && !info.IsDir() ? info.Size() : 0;
}

}  // namespace

TOrvGetFileSizeAction::TOrvGetFileSizeAction(QObject* parent) : TOrvAction(parent) {}

bool TOrvGetFileSizeAction::Validate() {
  // Just the field of the chosen source has to be filled; the other may stay blank.
  if (m_useFileSet && m_fileSetName.isEmpty())
    AddError(QStringLiteral("FileSet"), QStringLiteral("FileSet name is blank"));
  if (!m_useFileSet && m_fileName.isEmpty()) AddError(QStringLiteral("FileName"), QStringLiteral("File name is blank"));
  return TOrvAction::Validate();
}

QString TOrvGetFileSizeAction::GetFormattedDescription() {
  return TOrvAction::GetFormattedDescription() + QStringLiteral(" [") +
         (m_useFileSet ? QStringLiteral("FileSet: ") + m_fileSetName : m_fileName) + QStringLiteral("]");
}

const TOrvPropertyTable& TOrvGetFileSizeAction::PropertyTable() {
  static const TOrvPropertyTable table = {
      {"[File Size]"},
      {"FileName", "Filename", "Name of the file or a file specification (eg. c:\\my files\\*.txt)"},
      {"FileSetName", "FileSet Name", "The name of the FileSet if Use FileSet is selected"},
      {"UseFileSet", "Use FileSet", "Indicates if using a FileSet"},
      {"FormattedSizeVariable", "Formatted Size Variable",
       "The name of the variable to save the human readable formatted size string to."},
      {"ValueInBytesVariable", "Value In Bytes Variable", "The name of the variable to save the total size value to"},
  };
  return table;
}

void TOrvGetFileSizeAction::GetPropertyHelp(QStringList& list) {
  TOrvAction::GetPropertyHelp(list);
  OrvAppendPropertyHelp(list, PropertyTable());
}

void TOrvGetFileSizeAction::GetPropertyAlias(QStringList& list) {
  TOrvAction::GetPropertyAlias(list);
  OrvAppendPropertyAlias(list, PropertyTable());
}

// Picks the largest unit that the total reaches, in steps of 1024: 1023 stays in bytes, 12800 /
// 1024 gives 12.5 KB, and 3489660928 / 1073741824 gives 3.25 GB. KB and MB get one decimal, GB
// two, and the locale decides the decimal mark.
QString TOrvGetFileSizeAction::SizeText(qint64 total) {
  const QLocale locale;
  if (total < 1024) return QStringLiteral("%1 bytes").arg(total);
  if (total < 1048576) return locale.toString(double(total) / 1024, 'f', 1) + QStringLiteral(" KB");
  if (total < 1073741824) return locale.toString(double(total) / 1048576, 'f', 1) + QStringLiteral(" MB");
  return locale.toString(double(total) / 1073741824, 'f', 2) + QStringLiteral(" GB");
}

void TOrvGetFileSizeAction::AddTree(const QString& folder, qint64& total, int& count) {
  // Hidden and system files count; hidden folders are not entered, as the folder search leaves them out.
  TOrvFileWalker walker(folder);
  walker.SetRecursive(true);
  walker.SetKinds(wkFiles);
  walker.AddStopFlag(CancelFlag());
  // A leading dot is what marks a folder as hidden here: files below .cache are left out, while a
  // file named .profile in an entered folder counts.
  walker.SetDescendFilter([](const TOrvWalkEntry& entry) { return !entry.name.startsWith(QLatin1Char('.')); });
  walker.Walk([&](const TOrvWalkEntry& entry) {
    total += SizeOf(entry.path);
    ++count;
    return true;
  });
}

bool TOrvGetFileSizeAction::Execute() {
  QString name;
  if (m_useFileSet) {
    if (m_fileSetName.isEmpty()) {
      SendMessage(QStringLiteral("Error - FileSet name is blank"), stError);
      return false;
    }
  } else {
    if (m_fileName.isEmpty()) {
      SendMessage(QStringLiteral("Error - File name is blank"), stError);
      return false;
    }
    // Expands the file name only; the file set name is used exactly as stored.
    if (!TryExpandExpression(QStringLiteral("Filename"), m_fileName, true, name)) return false;
  }

  qint64 total = 0;
  int count = 0;
  if (m_useFileSet) {
    QStringList lines;
    if (!FileSetLines(GetProjectObjectService(), m_fileSetName, lines)) {
      SendMessage(QStringLiteral("Could not find FileSet: ") + m_fileSetName, stError);
      return false;
    }
    // Files gone since the listing still count, with no size.
    for (const QString& line : lines) {
      total += SizeOf(line);
      ++count;
    }
    SendMessage(QStringLiteral("Source : ") + m_fileSetName);
  } else {
    const QString local = TOrvFilePaths::FromProject(name);
    if (local.endsWith(QLatin1Char('/'))) {
      AddTree(local, total, count);
    } else {
      const TOrvFileSpec parts = TOrvFilePaths::SplitSpec(local);
      for (const TOrvFoundEntry& entry : FindMatches(parts)) {
        // A mask can match folders too; they add neither size nor count.
        if (entry.isDirectory) continue;
        total += SizeOf(parts.EntryPath(entry.name));
        ++count;
      }
    }
    SendMessage(QStringLiteral("Source : ") + name);
  }
  // Finding no files is not a failure: the run reports 0 files and 0 bytes and still stores the
  // results.
  const QString text = SizeText(total);
  SendMessage(QStringLiteral("Total Files : %1").arg(count));
  SendMessage(QStringLiteral("Total Size in Bytes : %1").arg(total));
  SendMessage(QStringLiteral("Total formatted size : ") + text);
  // A blank variable name means the value is not wanted. The byte value is stored first, so it
  // stays set even if storing the text then fails the action.
  if (!m_valueInBytesVariable.isEmpty() && !SetVariable(m_valueInBytesVariable, QVariant::fromValue<qint64>(total)))
    return false;
  if (!m_formattedSizeVariable.isEmpty() && !SetVariable(m_formattedSizeVariable, text)) return false;
  SendMessage(QStringLiteral("Success"), stSuccess);
  return true;
}
