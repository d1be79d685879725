/*
 * Joins one or two files into a destination, optionally after the content it already has. Execute
 * checks all three paths and opens the sources before it creates any output, then streams
 * everything through CopyAll into a QSaveFile that replaces the destination on commit. A failure
 * before the commit thus leaves the old destination in place. The other methods check the settings
 * and describe them for display.
 */
#include "PlugIns/FileAndMiscPackage/Files/OrvConcatFilesAction.h"

#include "Core/Platform/OrvFileNameCodec.h"
#include "Core/Platform/OrvSystemError.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvFileActionSupport.h"

#include <QFile>
#include <QSaveFile>

#include <unistd.h>

using namespace OrvFileActions;

namespace {

// Files are copied in pieces of 1 MiB (1048576 bytes), so memory use does not grow with file size.
constexpr qint64 kChunk = qint64(1) << 20;

// Appends all of `from` to `to`; the byte count, or -1 with the reason.
qint64 CopyAll(QFile& from, QIODevice& to, QString& error) {
  // An empty file gives 0, which is a success, so callers must test for a negative result and not
  // for zero.
  qint64 total = 0;
  QByteArray buffer;
  while (!from.atEnd()) {
    buffer = from.read(kChunk);
    if (buffer.isEmpty() && from.error() != QFileDevice::NoError) {
      error = from.errorString();
      return -1;
    }
    // A short write counts as a failure too, since going on would leave a gap in the output.
    if (to.write(buffer) != buffer.size()) {
      error = to.errorString();
      return -1;
    }
    total += buffer.size();
  }
  return total;
}

// Keeps the last separator, of either kind: "data\in/a.txt" gives "data\in/". A name without a
// separator gives an empty string.
QString FolderPartOf(const QString& path) {
  const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
  return slash < 0 ? QString() : path.left(slash + 1);
}

}  // namespace

TConcatAction::TConcatAction(QObject* parent) : TOrvAction(parent) {}

// A blank second source is not reported here, because it is allowed when appending; Execute
// decides that after expansion.
bool TConcatAction::Validate() {
  if (m_sourceFile1.isEmpty())
    AddError(QStringLiteral("Source File 1"), QStringLiteral("Source file 1 has not been set"));
  if (m_destinationFile.isEmpty())
    AddError(QStringLiteral("Destination File"), QStringLiteral("The destination file has not been set"));
  return TOrvAction::Validate();
}

QString TConcatAction::GetFormattedDescription() {
  // The format already ends the sources with ">", so an extra ">" in the second part shows
  // appending. With a.txt, b.txt and out.txt, appending gives "a.txt + b.txt >> out.txt" and
  // otherwise "a.txt + b.txt > out.txt". A missing second file shows as "+ ?" unless appending.
  const bool append = m_destExistsAction == AppendIfExists;
  QString second;
  if (!m_sourceFile2.isEmpty())
    second = QStringLiteral("+ ") + m_sourceFile2 + QStringLiteral(" ") + (append ? QStringLiteral(">") : QString());
  else
    second = append ? QStringLiteral(">") : QStringLiteral("+ ? ");
  const auto format = [&](const QString& one, const QString& two, const QString& dest) {
    QString m = second;
    // The guard is needed because replacing an empty string would insert the new text between all
    // characters.
    if (!m_sourceFile2.isEmpty()) m.replace(m_sourceFile2, two);
    // One arg call with all four values fills them in a single pass, so a "%1" inside a path is
    // left alone.
    return QStringLiteral("%1 [%2 %3> %4]").arg(GetActionName(), one, m, dest);
  };
  QString one = m_sourceFile1;
  QString two = m_sourceFile2;
  QString dest = m_destinationFile;
  QString text = format(one, two, dest);
  // Long descriptions lose the folder parts, one file after the other.
  for (const QString& path : {m_sourceFile1, m_sourceFile2, m_destinationFile}) {
    // Tested before each step, so shortening stops as soon as the text fits in 100 characters.
    if (text.size() <= 100) break;
    const QString folder = FolderPartOf(path);
    if (folder.isEmpty()) continue;
    // The folder is taken out of all three names, so files that share one are shortened together.
    one.remove(folder);
    two.remove(folder);
    dest.remove(folder);
    text = format(one, two, dest);
  }
  return text;
}

const TOrvPropertyTable& TConcatAction::PropertyTable() {
  static const TOrvPropertyTable table = {
      {"[Concatenate Files]]"},
      {"SourceFile1", "Source File 1", "Source file 1 path/name"},
      {"SourceFile2", "Source File 2", "Source file 2 path/name (optional if appending to destination file)"},
      {"DestinationFile", "Destination File", "Destination file path/name"},
      {"DestExistsAction", "If Destination Exists",
       "The action to take if the destination file already exists, either Fail the action, append to the "
       "destination file, or overwrite destination file."},
  };
  return table;
}

void TConcatAction::GetPropertyHelp(QStringList& list) {
  TOrvAction::GetPropertyHelp(list);
  OrvAppendPropertyHelp(list, PropertyTable());
}

void TConcatAction::GetPropertyAlias(QStringList& list) {
  TOrvAction::GetPropertyAlias(list);
  OrvAppendPropertyAlias(list, PropertyTable());
}

bool TConcatAction::Execute() {
  const auto refuse = [this](const QString& text) {
    SendMessage(text, stError);
    return false;
  };
  const bool append = m_destExistsAction == AppendIfExists;
  QString source1;
  if (!TryExpandExpression(QStringLiteral("Source filename"), m_sourceFile1, false, source1))
    return refuse(QStringLiteral("Error expanding source 1 filename"));
  source1 = TOrvFilePaths::FromProject(source1);
  if (source1.isEmpty()) return refuse(QStringLiteral("Source 1 filename is blank."));
  if (!IsFile(source1)) return refuse(QStringLiteral("Source 1 file does not exist : ") + source1);

  QString source2;
  if (!TryExpandExpression(QStringLiteral("Source filename"), m_sourceFile2, false, source2))
    return refuse(QStringLiteral("Error expanding source 2 filename"));
  source2 = TOrvFilePaths::FromProject(source2);
  // When appending, a blank second source is accepted even if the destination does not exist yet;
  // the result is then a plain copy of source 1.
  if (source2.trimmed().isEmpty() && !append)
    return refuse(QStringLiteral("Source 2 filename is blank. It can only be blank if appending to an existing file."));
  if (!source2.trimmed().isEmpty() && !IsFile(source2))
    return refuse(QStringLiteral("Source 2 file does not exist : ") + source2);

  QString target;
  if (!TryExpandExpression(QStringLiteral("Destination filename"), m_destinationFile, false, target))
    return refuse(QStringLiteral("Error expanding destination filename"));
  target = TOrvFilePaths::FromProject(target);
  if (target.isEmpty()) return refuse(QStringLiteral("Destination filename is blank."));

  const bool existed = IsFile(target);
  if (existed && m_destExistsAction == FailIfExists)
    return refuse(QStringLiteral("Destination file exists: ") + target);
  // The old destination is only replaced once the new one is complete, so a
  // source that fails to open leaves it as it was.
  if (existed && m_destExistsAction == OverwriteIfExists && ::access(OrvEncodeFileName(target).constData(), W_OK) != 0)
    return refuse(QStringLiteral("Unable to overwrite destination file : ") + target);

  QFile in1;
  QFile in2;
  QString reason;
  const auto openFailed = [&](const QString& path, const QString& reason) {
    SendMessage(QStringLiteral("Failed to open ") + path, stError);
    SendMessage(QStringLiteral("Error: ") + reason, stError);
    return false;
  };
  if (!OrvOpenFile(in1, source1, QIODevice::ReadOnly, &reason)) return openFailed(source1, reason);
  const bool useSecond = !source2.trimmed().isEmpty();
  if (useSecond && !OrvOpenFile(in2, source2, QIODevice::ReadOnly, &reason)) return openFailed(source2, reason);

  QSaveFile out(target);
  // With the fallback on, QSaveFile could write straight into the destination when it cannot
  // create a temporary file, and a failure halfway would then damage the old content.
  out.setDirectWriteFallback(false);
  if (!out.open(QIODevice::WriteOnly)) {
    SendMessage((existed && append ? QStringLiteral("Failed to open ") : QStringLiteral("Failed to create ")) + target,
                stError);
    SendMessage(QStringLiteral("Error: ") + out.errorString(), stError);
    return false;
  }
  QString error;
  // Appending rebuilds the file: the old content goes into the new one first. An old file of 10
  // bytes with sources of 5 and 3 gives 18 bytes, while the messages report 5 and 3.
  if (existed && append) {
    QFile old;
    if (!OrvOpenFile(old, target, QIODevice::ReadOnly, &reason) || CopyAll(old, out, error) < 0) {
      out.cancelWriting();
      // A failed open fills reason and a failed copy fills error, so whichever was set is shown.
      return openFailed(target, error.isEmpty() ? reason : error);
    }
    // The copy keeps the old file's permission bits.
    out.setPermissions(old.permissions());
  }
  const auto copyFailed = [&](const QString& path) {
    out.cancelWriting();
    SendMessage(QStringLiteral("Failed to copy ") + path, stError);
    SendMessage(QStringLiteral("Error: ") + error, stError);
    return false;
  };
  const qint64 size1 = CopyAll(in1, out, error);
  if (size1 < 0) return copyFailed(source1);
  qint64 size2 = -1;
  if (useSecond) {
    size2 = CopyAll(in2, out, error);
    if (size2 < 0) return copyFailed(source2);
  }
  // The destination changes at the commit. The byte counts are reported after it, so no copy is
  // announced that did not reach the destination.
  if (!out.flush() || !out.commit()) {
    SendMessage(QStringLiteral("Failed to create ") + target, stError);
    SendMessage(QStringLiteral("Error: ") + out.errorString(), stError);
    return false;
  }
  SendMessage(QStringLiteral("Copied %1 bytes from %2").arg(size1).arg(source1));
  if (useSecond) SendMessage(QStringLiteral("Copied %1 bytes from %2").arg(size2).arg(source2));
  SendMessage(QStringLiteral("Concatenation completed, destination file: ") + target, stSuccess);
  return true;
}
