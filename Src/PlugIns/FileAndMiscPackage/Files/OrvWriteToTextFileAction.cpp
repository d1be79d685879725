/*
 * Writes text to a file at its end, at its start or in place of its contents, and can create the
 * file when it is missing. Execute expands the path and the content, refuses or skips empty
 * content, then picks Append, Prepend or a whole-file save according to the position and to
 * whether the file exists. Adding to a file that has content follows that file's encoding; the
 * action's own encoding serves new, empty and overwritten files. Failures in the writers travel as
 * exceptions to Execute, which logs them and returns false.
 */
#include "PlugIns/FileAndMiscPackage/Files/OrvWriteToTextFileAction.h"

#include "Core/Platform/OrvFileNameCodec.h"
#include "Core/Sdk/OrvTextFiles.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The separator between old and new text, used whatever line breaks the file already has.
const QString kCrLf = QStringLiteral("\r\n");

// Loads the whole file into memory and throws if it cannot be opened. The QFile closes itself on
// return.
QByteArray ReadBytes(const QString& path) {
  QFile file;
  QString reason;
  if (!OrvOpenFile(file, path, QIODevice::ReadOnly, &reason))
    throw EOrvTextFileError(QStringLiteral("Could not open target file for writing : ") + reason);
  return file.readAll();
}

}  // namespace

TOrvWriteToTextFileAction::TOrvWriteToTextFileAction(QObject* parent) : TOrvAction(parent) {}

bool TOrvWriteToTextFileAction::Validate() {
  if (m_fileName.isEmpty()) AddError(QStringLiteral("File Name"), QStringLiteral("New filename has not been set"));
  return TOrvAction::Validate();
}

QString TOrvWriteToTextFileAction::GetFormattedDescription() {
  return GetActionName() + QStringLiteral(" [") + m_fileName + QStringLiteral("]");
}

void TOrvWriteToTextFileAction::GetHiddenProperties(QStringList& list) {
  TOrvAction::GetHiddenProperties(list);
  // Unicode exists only to load older projects, so it is kept from the user.
  list << QStringLiteral("Unicode");
}

void TOrvWriteToTextFileAction::GetPropertyAlias(QStringList& list) {
  TOrvAction::GetPropertyAlias(list);
  list << QStringLiteral("[Write to Text File]") << QStringLiteral("NewContent=New content")
       << QStringLiteral("CreateIfNotExists=Create file missing") << QStringLiteral("FileName=Filename")
       << QStringLiteral("WriteToPosition=Write Position");
}

void TOrvWriteToTextFileAction::GetPropertyHelp(QStringList& list) {
  TOrvAction::GetPropertyHelp(list);
  list << QStringLiteral("NewContent=This text will be written to the file.  Any variables used will be expanded.")
       << QStringLiteral("CreateIfNotExists=Create the file if it doesn't exist")
       << QStringLiteral("FileName=The location and name of the file")
       << QStringLiteral("WriteToPosition=Specify either Start or End to write the new content to");
}

// The existing file's encoding goes on; an empty file takes the chosen one. No mark either way.
void TOrvWriteToTextFileAction::Append(const QString& path, const QString& content) {
  QFile file;
  QString reason;
  // Opened for both directions because the start is read to find the encoding before anything is
  // written. ReadWrite keeps the existing contents.
  if (!OrvOpenFile(file, path, QIODevice::ReadWrite, &reason))
    throw EOrvTextFileError(QStringLiteral("Could not open target file for writing : ") + reason);
  QByteArray bytes;
  if (file.size() > 0) {
    QByteArray head = file.read(4);
    head.resize(4, '\0');
    // The line break is encoded together with the text so that it matches the file. A file holding
    // "one" becomes "one", a line break, then "two". It is added however the file ends, so a final
    // line break already there gives an empty line in between.
    bytes = OrvEncodeText(kCrLf + content, OrvDetectBom(head).encoding, false);
  } else {
    // With nothing before it, the text needs no leading line break.
    bytes = OrvEncodeText(content, GetEncoding(), false);
  }
  // Reading the head moved the position, so it must be set to the end before writing. The byte
  // count catches a short write, and the flush brings out errors that buffering would otherwise
  // hide.
  if (!file.seek(file.size()) || file.write(bytes) != bytes.size() || !file.flush())
    throw EOrvTextFileError(file.errorString());
}

// The new text goes before the old bytes, which are kept as they are; the
// whole file is replaced at once, so a failure leaves the old one whole.
void TOrvWriteToTextFileAction::Prepend(const QString& path, const QString& content) {
  const QByteArray old = ReadBytes(path);
  QByteArray head = old.left(4);
  head.resize(4, '\0');
  // An empty file has nothing to detect, so it takes the chosen encoding and a mark length of 0.
  const TOrvBomResult bom = old.isEmpty() ? TOrvBomResult{GetEncoding(), false, 0} : OrvDetectBom(head);
  const TOrvTextEncoding encoding = old.isEmpty() ? GetEncoding() : bom.encoding;
  // The old mark is cut off because it is valid only at the very start. Without this it would end
  // up in the middle of the text.
  const QByteArrayView rest = QByteArrayView(old).sliced(bom.length);
  // The true asks for a mark ahead of the new text. A UTF-8 file of mark and "old", given "new",
  // becomes mark, "new", a line break and "old".
  QByteArray bytes = OrvEncodeText(content, encoding, true);
  // A file that was empty or held only a mark has no text left, so no line break is added after
  // the new content.
  if (!rest.isEmpty()) {
    bytes += OrvEncodeText(kCrLf, encoding, false);
    bytes += rest;
  }
  TFileWriter::SaveBytes(path, bytes);
}

bool TOrvWriteToTextFileAction::Execute() {
  QString path;
  if (!TryExpandExpression(QStringLiteral("File location"), m_fileName, true, path)) return false;
  // The raw text is the starting value and is what gets written when variable expansion is off.
  QString content = m_newContent;
  if (m_expandVariables && !TryExpandExpression(QStringLiteral("Content"), m_newContent, false, content)) return false;
  // Tested after expansion, so a variable that expands to nothing counts as no content. The one
  // setting decides both the message and the result: a warning with success, or an error with
  // failure. Returning here also means that no file is created or overwritten with nothing.
  if (content.isEmpty()) {
    SendMessage(QStringLiteral("Nothing to write"), m_ignoreNoContent ? stWarning : stError);
    return m_ignoreNoContent;
  }
  QString position;
  try {
    // The position matters only for a file that exists; a missing one is created whole, if that is
    // allowed.
    if (TOrvPathInfo(path).Exists()) {
      switch (m_writeToPosition) {
        case toEnd:
          Append(path, content);
          position = QStringLiteral("end");
          break;
        case toOverwrite:
          // Replaced in one step rather than deleted first, so a failure keeps the old file.
          TFileWriter::SaveToFile(path, content, fwmCreate, m_writeBOM, GetEncoding());
          position = QStringLiteral("beginning");
          break;
        case toStart:
          Prepend(path, content);
          position = QStringLiteral("beginning");
          break;
      }
    } else {
      if (!m_createIfNotExists) {
        SendMessage(QStringLiteral("ERROR - File doesn't exist: ") + path, stError);
        return false;
      }
      SendMessage(QStringLiteral("New file will be created because it currently does not exist"));
      TFileWriter::SaveToFile(path, content, fwmCreate, m_writeBOM, GetEncoding());
    }
  } catch (const EFailAction& e) {
    // Two messages, the general one first and the cause after it; the action then fails without
    // letting the exception out.
    SendMessage(QStringLiteral("Error writing to text file:"), stError);
    SendMessage(e.Message(), stError);
    return false;
  }
  SendMessage(QStringLiteral("Written new content to ") + position + QStringLiteral(" of text file ") + path,
              stSuccess);
  return true;
}
