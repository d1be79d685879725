#include "PlugIns/FileAndMiscPackage/Files/OrvCreateTextFileAction.h"

#include "Core/Platform/OrvFileNameCodec.h"
#include "Core/Platform/OrvSystemError.h"
#include "Core/Sdk/OrvTextFiles.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>
#include <cerrno>

TOrvTextEncoding OrvEncodingOf(int stored) {
  switch (stored) {
    case etUTF8: return TOrvTextEncoding::Utf8;
    case etUTF16: return TOrvTextEncoding::Utf16LE;
    case etUTF16BE: return TOrvTextEncoding::Utf16BE;
    default: return TOrvTextEncoding::Ansi;
  }
}

TOrvCreateTextFileAction::TOrvCreateTextFileAction(QObject* parent) : TOrvAction(parent) {}

bool TOrvCreateTextFileAction::Validate() {
  if (m_newFileName.isEmpty())
    AddError(QStringLiteral("New File Name"), QStringLiteral("New filename has not been set"));
  return TOrvAction::Validate();
}

QString TOrvCreateTextFileAction::GetFormattedDescription() {
  return QStringLiteral("Create Text File [ ") + QFileInfo(m_newFileName).fileName() + QStringLiteral(" ]");
}

void TOrvCreateTextFileAction::GetPropertyAlias(QStringList& list) {
  TOrvAction::GetPropertyAlias(list);
  list << QStringLiteral("[Create Text File]") << QStringLiteral("FileContents=File Contents")
       << QStringLiteral("OverwriteExisting=Overwrite Existing File") << QStringLiteral("NewFileName=New Filename")
       << QStringLiteral("CreateDirectory=Create Directory if required");
}

void TOrvCreateTextFileAction::GetPropertyHelp(QStringList& list) {
  TOrvAction::GetPropertyHelp(list);
  list << QStringLiteral("FileContents=This text will be written to the file.  Any variables used will be expanded.")
       << QStringLiteral("OverwriteExisting=Overwrite existing file if it already exists")
       << QStringLiteral("NewFileName=The location and name of the new file")
       << QStringLiteral("CreateDirectory=Automatically create any directories if required");
}

bool TOrvCreateTextFileAction::Execute() {
  QString path;
  if (!TryExpandExpression(QStringLiteral("Text file path/name"), m_newFileName, true, path)) return false;
  if (m_createDirectory) {
    const QString folder = QFileInfo(path).path();
    if (!OrvMakePath(folder)) {
      // mkpath gives no reason; the system's comes from trying the last step.
      const int error = ::mkdir(OrvEncodeFileName(folder).constData(), 0777) == 0 ? 0 : errno;
      SendMessage(QStringLiteral("Failed to create directory \"%1\": %2").arg(folder, TOrvSystemError::Text(error)),
                  stError);
      return false;
    }
  }
  if (TOrvPathInfo(path).Exists()) {
    if (!m_overwriteExisting) {
      SendMessage(QStringLiteral("ERROR - File already exists: ") + path, stError);
      return false;
    }
    SendMessage(QStringLiteral("Existing file found and will be overwritten"));
  }
  QString contents;
  if (!TryExpandExpression(QStringLiteral("File Contents"), m_fileContents, false, contents)) return false;
  try {
    TFileWriter::SaveToFile(path, contents, fwmCreate, m_writeBOM, GetEncoding());
  } catch (const EFailAction& e) {
    SendMessage(QStringLiteral("File creation failed: ") + e.Message(), stError);
    return false;
  }
  return true;
}
