/*
 * Runs an image action over one file or a whole file set and works out where each result goes.
 * Execute expands the output setting once, then passes each image to the derived class's
 * ProcessImage, directly or through RunFileSet. TargetFor turns an image path into its target from
 * the folder or name that Execute stored, so it is only meaningful during a run.
 */
#include "PlugIns/FileAndMiscPackage/Images/OrvImageFiles.h"

#include "Core/Platform/OrvFilePaths.h"
#include "Core/Sdk/OrvFileSets.h"
#include "Core/Sdk/OrvProjectObjects.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString Quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

QString WithTrailingSeparator(const QString& folder) {
  return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// The folder part of a path as written, with its trailing separator.
QString FolderOf(const QString& file) {
  // "/in/a/b.png" gives "/in/a/"; a bare "b.png" gives an empty string.
  const qsizetype slash = file.lastIndexOf(QLatin1Char('/'));
  return slash < 0 ? QString() : file.left(slash + 1);
}

}  // namespace

TOrvImageFilesAction::TOrvImageFilesAction(QObject* parent) : TOrvAction(parent) {}

bool TOrvImageFilesAction::Validate() {
  // No check returns early, so one pass can report several missing settings.
  if (m_inputImage == SingleImage && m_inputFilename.isEmpty())
    AddError(QStringLiteral("Input Image"), QStringLiteral("The input image has not been set"));
  if (m_inputImage == UseFileSet && m_inputFileset.isEmpty())
    AddError(QStringLiteral("Input FileSet"), QStringLiteral("The input file set has not been set"));
  if (m_outputLocation == ToNewDir && m_outputDir.isEmpty())
    AddError(QStringLiteral("Output Directory"), QStringLiteral("The output directory has not been set"));
  if (m_outputLocation == ToNewFilename && m_outputFilename.isEmpty())
    AddError(QStringLiteral("Output Filename"), QStringLiteral("The output filename has not been set"));
  if (m_outputLocation == ToNewFilename && m_inputImage == UseFileSet)
    AddError(QStringLiteral("Output Filename"), QStringLiteral("Cannot output multiple files to same filename"));
  return TOrvAction::Validate();
}

bool TOrvImageFilesAction::Execute() {
  // Cleared first, so a run that fails or uses another output location does not show the previous
  // run's values.
  m_expandedOutputDir.clear();
  m_expandedOutputFilename.clear();
  QString text;
  if (m_outputLocation == ToNewDir) {
    if (!TryExpandExpression(QStringLiteral("Output Directory"), m_outputDir, true, text)) return false;
    m_expandedOutputDir = TOrvFilePaths::FromProject(text);
  } else if (m_outputLocation == ToNewFilename) {
    if (!TryExpandExpression(QStringLiteral("Output Filename"), m_outputFilename, true, text)) return false;
    m_expandedOutputFilename = TOrvFilePaths::FromProject(text);
  }
  if (m_inputImage == UseFileSet) return RunFileSet();
  if (!TryExpandExpression(QStringLiteral("Input Image"), m_inputFilename, true, text)) return false;
  const QString file = TOrvFilePaths::FromProject(text);
  // A single image counts as lying directly in its base folder, so it has no sub-folders to
  // preserve.
  return ProcessImage(file, FolderOf(file));
}

bool TOrvImageFilesAction::RunFileSet() {
  // Validate reports the same clash, but Execute does not call it, so the run checks again.
  if (m_outputLocation == ToNewFilename) {
    SendMessage(QStringLiteral("Cannot output multiple files to same filename"), stError);
    return false;
  }
  IOrvProjectObjectService* service = GetProjectObjectService();
  IOrvProjectObject* object =
      service ? service->AcquireObject(m_inputFileset, QString::fromLatin1(OrvFileSetObjectType)) : nullptr;
  TOrvProjectObjectGuard release(service, object);
  // The cast of a null pointer is null, so a missing service, a missing object and an object of
  // another type all end in the same message.
  auto* fileSet = dynamic_cast<IOrvFileSet*>(object);
  if (!fileSet) {
    SendMessage(QStringLiteral("File set %1 not found.").arg(Quoted(m_inputFileset)), stError);
    return false;
  }
  QString error;
  // A set never listed has no contents yet: list it once.
  if (!fileSet->IsRefreshed() && !fileSet->Refresh(this, &error)) {
    SendMessage(error, stError);
    return false;
  }
  // Skipping empty parts keeps a trailing line break from becoming a file with no name.
  const QStringList files = fileSet->Text(kCrLf).split(kCrLf, Qt::SkipEmptyParts);
  const QString baseFolder = fileSet->BaseFolder();
  const auto count = files.size();
  if (LogFileSetCount())
    SendMessage(
        QStringLiteral("Processing FileSet %1.  Total images in FileSet: %2").arg(Quoted(m_inputFileset)).arg(count));
  // Stays false if the set lists no files, so an empty set fails the action.
  bool result = false;
  for (qsizetype i = 1; i <= count; ++i) {
    if (GetStopSignalled()) {
      SendMessage(QStringLiteral("Stop signalled... aborting"), stError);
      return false;
    }
    const QString& file = files[i - 1];
    // Sent before the image is processed: the third of 8 files shows 3 * 100 / 8 = 37, and 100
    // appears while the last is still being worked on.
    SendProgress(QStringLiteral("Processing image %1 of %2 : %3").arg(i).arg(count).arg(file), int(i * 100 / count));
    result = ProcessImage(file, baseFolder);
    if (!result) break;
  }
  return result;
}

bool TOrvImageFilesAction::TargetFor(const QString& file, const QString& baseFolder, QString& target) {
  switch (m_outputLocation) {
    case EditInputImages: target = file; return true;
    case ToNewFilename: target = m_expandedOutputFilename; return true;
    // Only this case goes on to create a folder; the other two return their path as it stands.
    case ToNewDir: break;
  }
  QString folder = WithTrailingSeparator(m_expandedOutputDir);
  if (m_outputPreserveDirs) {
    QString sub = FolderOf(file);
    const QString base = WithTrailingSeparator(TOrvFilePaths::FromProject(baseFolder));
    // With base "/in/", output "/out" and file "/in/a/b.png", sub shrinks from "/in/a/" to "a/"
    // and the folder becomes "/out/a/". If the base is not found, the image's whole folder path is
    // kept below the output folder.
    const qsizetype at = sub.indexOf(base, 0, Qt::CaseInsensitive);
    if (!base.isEmpty() && at >= 0) sub.remove(at, base.size());
    folder += sub;
  }
  folder = WithTrailingSeparator(TOrvFilePaths::Normalise(folder));
  QDir().mkpath(folder);
  // The folder's presence decides, not mkpath's result.
  if (!QFileInfo(folder).isDir()) {
    SendMessage(QStringLiteral("Unable to create output directory: ") + folder, stError);
    return false;
  }
  target = folder + QFileInfo(file).fileName();
  return true;
}
