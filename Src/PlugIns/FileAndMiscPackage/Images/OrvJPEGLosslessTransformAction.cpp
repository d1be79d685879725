/*
 * Applies one lossless transform to each JPEG that ProcessImage is given. The file is read whole,
 * its transform comes from the fixed setting or from the EXIF orientation in those same bytes, and
 * the result is built in memory before the target is touched. The two tables are indexed directly,
 * one by the setting and one by the orientation number, so the order of their rows is part of the
 * logic. A failure is sent as an error message and ends that file with false.
 */
#include "PlugIns/FileAndMiscPackage/Images/OrvJPEGLosslessTransformAction.h"

#include "PlugIns/FileAndMiscPackage/Images/OrvJpegTransform.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <array>

namespace {

// A row of either table. The text ends up in the success message and is read as UTF-8, because the
// orientation texts contain a degree sign.
struct TTransformRow {
  TOrvJpegTransform transform;
  const char* text;
};
// By TJpegTransform; the automatic one is chosen from the orientation.
constexpr std::array<TTransformRow, 8> kTransforms = {{
    {jtNone, ""},
    {jtHorizFlip, "flip horizontal (mirror)"},
    {jtVertFlip, "flip vertical"},
    {jtTranspose, "transpose"},
    {jtTransverse, "transverse transpose"},
    {jtRotate90, "rotate 90 deg"},
    {jtRotate180, "rotate 180 deg"},
    {jtRotate270, "rotate 270 deg"},
}};

// By EXIF orientation.
constexpr std::array<TTransformRow, 9> kOrientations = {{
    {jtNone, "unknown (no orientation informaion in jpg file)"},
    {jtNone, "top left side - no rotation necessary"},
    {jtHorizFlip, "top right side - flip horizontal"},
    {jtRotate180, "bottom right side - rotate 180\u00B0"},
    {jtVertFlip, "bottom left side - flip vertical"},
    {jtTranspose, "top left side - transpose"},
    {jtRotate90, "top right side - rotate 90\u00B0"},
    {jtTransverse, "bottom right side - transverse"},
    {jtRotate270, "bottom left side - rotate 270\u00B0"},
}};

// QSaveFile writes to a temporary file and only commit() renames it over the target. If a step
// before that fails, the chain stops, the temporary file is discarded with the object and the old
// target stays as it was. A short write counts as a failure too. The error pointer must not be
// null.
bool WriteAtomically(const QString& target, const QByteArray& bytes, QString* error) {
  QSaveFile out(target);
  if (out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.flush() && out.commit()) return true;
  *error = out.errorString();
  return false;
}

}  // namespace

TOrvJPEGLosslessTransformAction::TOrvJPEGLosslessTransformAction(QObject* parent) : TOrvImageFilesAction(parent) {}

bool TOrvJPEGLosslessTransformAction::ProcessImage(const QString& file, const QString& baseFolder) {
  return TransformImage(file, baseFolder);
}

// Checks run from cheap to costly: the input exists, a target can be named, the target may be
// written, the input can be read. Only then are the bytes transformed or verified, and writing
// comes last, so each early return leaves the disk unchanged.
bool TOrvJPEGLosslessTransformAction::TransformImage(const QString& file, const QString& baseFolder) {
  if (!QFileInfo(file).isFile()) {
    SendMessage(QStringLiteral("File missing: ") + file, stError);
    return false;
  }
  QString target;
  if (!TargetFor(file, baseFolder, target)) return false;
  // Everything except editing in place counts as a copy. The flag decides whether an existing
  // target is refused, how errors are worded, and whether a file that needs no turn still has to
  // be written.
  const bool copy = m_outputLocation != EditInputImages;
  if (copy && m_failIfFileExistsInDir && QFileInfo::exists(target)) {
    SendMessage(QStringLiteral("Error copying file"), stError);
    return false;
  }
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) {
    SendMessage(copy ? QStringLiteral("Error copying file") : QStringLiteral("Error reading image file: ") + file,
                stError);
    SendMessage(in.errorString(), stError);
    return false;
  }
  QByteArray bytes = in.readAll();
  in.close();

  // With the automatic setting this picks row 0, jtNone with an empty text, and both values are
  // replaced below.
  TOrvJpegTransform transform = kTransforms[std::size_t(m_transform)].transform;
  QString text = QString::fromUtf8(kTransforms[std::size_t(m_transform)].text);
  if (m_transform == jptExifAuto) {
    const int orientation = OrvJpegExifOrientation(bytes);
    // The orientation is whatever number the file holds, so it is checked before it is used as an
    // index. A 6 selects row 6, jtRotate90; 0 (no tag) and 1 give jtNone; a 9 is outside the table
    // and also gives jtNone, with no text after the prefix.
    const bool known = orientation >= 0 && orientation <= 8;
    transform = known ? kOrientations[std::size_t(orientation)].transform : jtNone;
    text = QStringLiteral("Auto EXIF transform: ") +
           (known ? QString::fromUtf8(kOrientations[std::size_t(orientation)].text) : QString());
  }

  // The result is built in memory and renamed into place in one step, so a
  // failure never leaves the input or the target half written.
  QString error;
  QString exifError;
  // Only the automatic setting can arrive here with jtNone, since rows 1 to 7 of kTransforms each
  // name a real transform.
  if (transform != jtNone) {
    QByteArray result;
    if (!OrvJpegLosslessTransform(bytes, transform, result, &error)) {
      SendMessage(QStringLiteral("Error transforming image file: ") + file, stError);
      SendMessage(error, stError);
      return false;
    }
    // A file turned upright must say so, or viewers would turn it again.
    if (m_transform == jptExifAuto && !OrvSetJpegExifOrientation(result, 1)) {
      // This return comes before the write, so a result whose orientation could not be reset never
      // reaches the target.
      SendMessage(QStringLiteral("Error updating EXIF information: the transformed file has no orientation to reset"),
                  stError);
      return false;
    }
    bytes = std::move(result);
  } else {
    // A file that needs no turn is still checked, or a text file, a PNG or a cut-off
    // JPEG would be reported as processed (and copied).
    if (!OrvJpegIsReadable(bytes, &error)) {
      SendMessage(QStringLiteral("Error reading image file: ") + file, stError);
      SendMessage(error, stError);
      return false;
    }
    // Editing in place with nothing to turn ends here: the file is already what it should be, so
    // it is not rewritten. A copy goes on and writes the unchanged bytes to its target.
    if (!copy) {
      SendMessage(QStringLiteral("Processed image: ") + file + QStringLiteral(", ") + text, stSuccess);
      return true;
    }
  }
  if (!WriteAtomically(target, bytes, &error)) {
    SendMessage(transform == jtNone ? QStringLiteral("Error copying file")
                                    : QStringLiteral("Error writing image file: ") + target,
                stError);
    SendMessage(error, stError);
    return false;
  }
  SendMessage(QStringLiteral("Processed image: ") + file + QStringLiteral(", ") + text, stSuccess);
  return true;
}

QString TOrvJPEGLosslessTransformAction::GetFormattedDescription() {
  return GetActionName() + QStringLiteral(" [ ") + m_inputFilename + QStringLiteral(" ]");
}

// Built once, on the first call, and shared by the help and alias lists, so both use the same
// property names.
const TOrvPropertyTable& TOrvJPEGLosslessTransformAction::PropertyTable() {
  static const TOrvPropertyTable table = {
      {"[Lossless Transform]"},
      {"Transform", "Transform", "The lossless transform, or one chosen from the file's EXIF orientation"},
      {"[Files]"},
      {"InputImage", "Input Type", "Transform a single JPEG file or every file of a FileSet"},
      {"InputFilename", "Input Image", "The JPEG file to transform"},
      {"InputFileset", "Input FileSet", "The FileSet whose files are transformed"},
      {"OutputLocation", "Output Location", "Edit the input files, write them to a new directory or to a new filename"},
      {"OutputDir", "Output Directory", "The directory the files are written to"},
      {"OutputFilename", "Output Filename", "The file the result is written to (single file only)"},
      {"OutputPreserveDirs", "Preserve Directories", "Keep the sub-directories below the FileSet's base folder"},
      {"FailIfFileExistsInDir", "Fail If File Exists", "Fail when the target file already exists"},
  };
  return table;
}

// The call goes straight to TOrvAction, so an override in TOrvImageFilesAction would not run. The
// table therefore has to carry the input and output properties as well as the two declared by this
// class.
void TOrvJPEGLosslessTransformAction::GetPropertyHelp(QStringList& list) {
  TOrvAction::GetPropertyHelp(list);
  OrvAppendPropertyHelp(list, PropertyTable());
}

void TOrvJPEGLosslessTransformAction::GetPropertyAlias(QStringList& list) {
  TOrvAction::GetPropertyAlias(list);
  OrvAppendPropertyAlias(list, PropertyTable());
}
