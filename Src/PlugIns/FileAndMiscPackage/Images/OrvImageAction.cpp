/*
 * Runs one image file at a time through a fixed chain: load, mirror, flip, rotate, resize, work
 * out the target name, check for an existing file, save. ProcessImage enters the chain at
 * FiddleImage, which hands a single TOrvImage to Rotate and Resize so that each step works on the
 * result of the one before. The first step that fails logs an error and ends the run, so nothing
 * is saved unless the earlier steps succeeded. Two constant tables turn the output format and the
 * EXIF orientation into concrete values, and the same settings also produce the action's
 * description and property help.
 */
#include "PlugIns/FileAndMiscPackage/Images/OrvImageAction.h"

#include "PlugIns/FileAndMiscPackage/Images/OrvImageKit.h"

#include <QFileInfo>

#include <array>

namespace {

// Ties an output format to the kit's format and to the extension given to the saved file.
struct TFormatRow {
  TOrvImagesAction::TOutputFormat format;
  TOrvImage::TFormat kitFormat;
  const char* extension;
};
// Indexed directly by TOutputFormat, so the rows must stay in enum order: ofPNG is 4 and picks the
// fifth row, "png".
constexpr std::array<TFormatRow, 7> kFormats = {{
    {TOrvImagesAction::ofNoChange, TOrvImage::ifByExtension, ""},
    {TOrvImagesAction::ofGIF, TOrvImage::ifGIF, "gif"},
    {TOrvImagesAction::ofJPG, TOrvImage::ifJPEG, "jpg"},
    {TOrvImagesAction::ofBMP, TOrvImage::ifBMP, "bmp"},
    {TOrvImagesAction::ofPNG, TOrvImage::ifPNG, "png"},
    {TOrvImagesAction::ofPDF, TOrvImage::ifPDF, "pdf"},
    {TOrvImagesAction::ofTIF, TOrvImage::ifTIFF, "tiff"},
}};

// The name with its last extension replaced; a dot in a folder name is no extension.
QString ChangeFileExt(const QString& path, const QString& extension) {
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  // Both searches give -1 when nothing is found. In "/a.b/pic" the dot is at 2 and the slash at 4,
  // so the whole path is the stem and "png" gives "/a.b/pic.png". In "/a/pic.jpeg" the dot at 6 is
  // past the slash at 2, which gives "/a/pic.png".
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  const QString stem = dot > slash ? path.left(dot) : path;
  return stem + QLatin1Char('.') + extension;
}

// The steps that bring one EXIF orientation upright: an optional horizontal flip first, then a
// turn.
struct TAutoRotateRow {
  int orientation;
  bool flipHorizontal;
  int angle;  // anticlockwise, after the flip
  const char* message;
};
// Indexed by the orientation itself, so the rows must stay in order from 0 to 8. In row 5 a pixel
// (x, y) of an image W wide is flipped to (W-1-x, y) and then turned anticlockwise to (y, x),
// which is a transpose. Row 4 needs a vertical flip, which the columns cannot express, so Rotate
// handles that value itself.
constexpr std::array<TAutoRotateRow, 9> kAutoRotate = {{
    {0, false, 0, "Autorotate - No rotation necessary"},
    {1, false, 0, "Autorotate - No rotation necessary"},
    {2, true, 0, "Autorotate - Top right side - flip horizontal"},
    {3, false, 180, "Autorotate - Bottom right side - rotate 180"},
    {4, false, 0, "Autorotate - Bottom left side - flip vertical"},
    {5, true, 90, "Autorotate - Top left side - transpose"},
    {6, false, -90, "Autorotate - Top right side - rotate 90"},
    {7, true, -90, "Autorotate - Bottom right side - transverse"},
    {8, false, 90, "Autorotate - Bottom left side - rotate 270"},
}};

}  // namespace

// The two members set here are inherited, so their defaults are assigned in the body rather than
// beside the declarations in the header.
TOrvImagesAction::TOrvImagesAction(QObject* parent) : TOrvImageFilesAction(parent) {
  m_outputLocation = ToNewDir;
  m_outputPreserveDirs = true;
}

bool TOrvImagesAction::ProcessImage(const QString& file, const QString& baseFolder) {
  return FiddleImage(file, baseFolder);
}

// Step messages pass through here and appear only with detailed output on; errors and the skip
// notices in Resize go straight to SendMessage.
void TOrvImagesAction::Detail(const QString& text, TStatusTag tag) {
  if (m_detailedOutput) SendMessage(text, tag);
}

// Logs two error lines, the step with the file and then the reason, and returns false so that a
// caller can report and leave in one statement.
bool TOrvImagesAction::Fail(const QString& what, const QString& file, const QString& reason) {
  SendMessage(what + file, stError);
  SendMessage(reason, stError);
  return false;
}

// Returns true only after the image has been saved. The order of the steps affects the result: a
// mirror followed by a quarter turn is not the same picture as the turn followed by the mirror.
bool TOrvImagesAction::FiddleImage(const QString& file, const QString& baseFolder) {
  if (!QFileInfo(file).isFile()) {
    SendMessage(QStringLiteral("File missing: ") + file, stError);
    return false;
  }
  SendMessage(QStringLiteral("Processing image: ") + file);
  TOrvImage image;
  QString error;
  // A file the library cannot decode fails here rather than saving an empty image.
  if (!image.Load(file, &error)) return Fail(QStringLiteral("Error loading image file: "), file, error);

  if (m_mirrorImage) {
    if (!image.Flip(TOrvImage::fdHorizontal, &error))
      return Fail(QStringLiteral("Error mirroring image file: "), file, error);
    Detail(QStringLiteral("Mirrored image"), stSuccess);
  }
  if (m_flipImage) {
    if (!image.Flip(TOrvImage::fdVertical, &error))
      return Fail(QStringLiteral("Error flipping image file: "), file, error);
    Detail(QStringLiteral("Flipped image"), stSuccess);
  }
  // Rotation comes before resizing so that the width and height limits apply to the image as it
  // will be saved, not as it was stored.
  if (!Rotate(image, file)) return false;
  if (!Resize(image, file)) return false;

  QString target;
  if (!TargetFor(file, baseFolder, target)) return false;
  // With ofNoChange the row holds ifByExtension and an empty extension, so the target keeps its
  // name and the kit chooses the format from it.
  const TFormatRow& format = kFormats[std::size_t(m_outputFormat)];
  // The extension must be replaced before the existence check, so that the check looks at the name
  // really written: "a.jpg" saved as PNG is tested as "a.png".
  if (m_outputFormat != ofNoChange) target = ChangeFileExt(target, QString::fromLatin1(format.extension));
  if (DoFailIfAlreadyExists(target)) return false;
  if (!image.Save(target, format.kitFormat, &error))
    return Fail(QStringLiteral("Error saving image file: "), file, error);
  Detail(QStringLiteral("Saved to ") + target, stSuccess);
  return true;
}

// Returns true when there is nothing to rotate as well as after a successful turn; false means the
// error has already been logged.
bool TOrvImagesAction::Rotate(TOrvImage& image, const QString& file) {
  QString error;
  const QString failure = QStringLiteral("Error rotating image file: ");
  if (m_rotateImage == AutoRotate) {
    const int orientation = image.ExifOrientation();
    // A value outside the table leaves both the pixels and the tag untouched, and it is not an
    // error.
    if (orientation < 0 || orientation > 8) return true;
    const TAutoRotateRow& row = kAutoRotate[std::size_t(orientation)];
    bool ok = true;
    if (row.flipHorizontal) ok = image.Flip(TOrvImage::fdHorizontal, &error);
    // Each step runs only if the one before it succeeded, so error still holds the reason of the
    // first failure.
    if (ok && orientation == 4) ok = image.Flip(TOrvImage::fdVertical, &error);
    if (ok && row.angle != 0) ok = image.Rotate(row.angle, false, &error);
    if (!ok) return Fail(failure, file, error);
    Detail(QString::fromLatin1(row.message), stSuccess);
    // The pixels are upright now. If the old tag stayed, a viewer that honours it would turn the
    // picture a second time.
    image.ResetExifOrientation();
    return true;
  }
  int angle = 0;
  QString text;
  // The settings count degrees clockwise while the kit counts them anticlockwise, so Rotate90
  // becomes -90 and Rotate270 becomes 90. The text keeps the clockwise figure for the log.
  switch (m_rotateImage) {
    case Rotate90: angle = -90, text = QStringLiteral("90"); break;
    case Rotate180: angle = 180, text = QStringLiteral("180"); break;
    case Rotate270: angle = 90, text = QStringLiteral("270"); break;
    case FreeRotate:
      // A clockwise turn of 90 becomes 270 anticlockwise, which ends in the same position.
      angle = 360 - m_customRotate;
      if (angle > 360) angle = 360 - angle;
      text = QString::number(m_customRotate);
      break;
    default: return true;
  }
  if (!image.Rotate(angle, true, &error)) return Fail(failure, file, error);
  Detail(QStringLiteral("Rotate image %1 degrees").arg(text), stSuccess);
  return true;
}

// Returns true when the image is left at its size, whether because resizing is off or because the
// size condition is not met.
bool TOrvImagesAction::Resize(TOrvImage& image, const QString& file) {
  int width = 0;
  int height = 0;
  if (m_resizeImage == PixelResize) {
    // The image is skipped only if both sides fit. With limits of 640 x 480, an 800 x 400 image is
    // still resized because its width is over. The too-small test below works the same way with
    // the comparison reversed.
    if (m_resizeWhen == ResizeWhenTooBig && image.Width() <= m_resizePixelWidth &&
        image.Height() <= m_resizePixelHeight) {
      SendMessage(QStringLiteral("Image not resized because it's already small enough"));
      return true;
    }
    if (m_resizeWhen == ResizeWhenTooSmall && image.Width() >= m_resizePixelWidth &&
        image.Height() >= m_resizePixelHeight) {
      SendMessage(QStringLiteral("Image not resized because it's already big enough"));
      return true;
    }
    width = m_resizePixelWidth;
    height = m_resizePixelHeight;
  } else if (m_resizeImage == PercentageResize) {
    // The product is formed in 64 bits because size times percent can exceed an int: 300000 pixels
    // at 10000 percent is 3000000000 before the division. The result is cut, not rounded, so 1001
    // pixels at 50 percent become 500. The resize condition plays no part in this mode.
    width = int(qint64(image.Width()) * m_resizePercent / 100);
    height = int(qint64(image.Height()) * m_resizePercent / 100);
  } else {
    return true;
  }
  if (m_maintainAspectRatio) {
    // Passing -1 leaves the height to the kit. The configured pixel height has then only served in
    // the size condition above.
    height = -1;
    Detail(QStringLiteral("Maintain aspect ratio, new height will be calculated automatically"), stInformation);
  }
  Detail(QStringLiteral("Resize image: New Width: %1, New Height: %2").arg(width).arg(height), stSuccess);
  QString error;
  // The filter is converted by number alone, so TResampleFilter must keep the kit's order.
  if (!image.Resample(width, height, TOrvImage::TFilter(m_resizeAlgorithm), &error))
    return Fail(QStringLiteral("Error resizing image file: "), file, error);
  return true;
}

// The check applies only when writing to a new directory; for the other output locations the
// setting is ignored and an existing file does not stop the run.
bool TOrvImagesAction::DoFailIfAlreadyExists(const QString& target) {
  if (!m_failIfFileExistsInDir || m_outputLocation != ToNewDir || !QFileInfo::exists(target)) return false;
  SendMessage(QStringLiteral("File already exists: ") + target, stError);
  return true;
}

// Lists the changes in the order they are applied, then the source and any new format. A mirror
// with a quarter turn, saved as PNG, reads "[ mirror, rotate 90 deg : /in/a.jpg -> png ]" after
// the action name.
QString TOrvImagesAction::GetFormattedDescription() {
  QStringList changes;
  if (m_mirrorImage) changes << QStringLiteral("mirror");
  if (m_flipImage) changes << QStringLiteral("flip");
  switch (m_rotateImage) {
    case Rotate90: changes << QStringLiteral("rotate 90 deg"); break;
    case Rotate180: changes << QStringLiteral("rotate 180 deg"); break;
    case Rotate270: changes << QStringLiteral("rotate 270 deg"); break;
    case FreeRotate: changes << QStringLiteral("rotate %1 deg").arg(m_customRotate); break;
    case AutoRotate: changes << QStringLiteral("auto rotate"); break;
    case NoRotate: break;
  }
  if (m_resizeImage == PixelResize)
    changes << QStringLiteral("resize to %1x%2").arg(m_resizePixelWidth).arg(m_resizePixelHeight);
  else if (m_resizeImage == PercentageResize)
    changes << QStringLiteral("resize to %1%").arg(m_resizePercent);
  QString list = changes.join(QStringLiteral(", "));
  if (!list.isEmpty()) list += QStringLiteral(" :");
  const QString source = m_inputImage == SingleImage ? m_inputFilename : m_inputFileset;
  QString suffix;
  if (m_outputFormat != ofNoChange)
    suffix = QStringLiteral(" -> ") + QString::fromLatin1(kFormats[std::size_t(m_outputFormat)].extension);
  return GetActionName() + QStringLiteral(" [ ") + list + QLatin1Char(' ') + source + suffix + QStringLiteral(" ]");
}

// Built on the first call and shared by the help and alias lists. A bracketed entry is a section
// heading; the others give a property name, its label and its help text.
const TOrvPropertyTable& TOrvImagesAction::PropertyTable() {
  static const TOrvPropertyTable table = {
      {"[Source Images]"},
      {"InputImage", "Input Type", "Process a single image file or every file of a FileSet"},
      {"InputFilename", "Input Image", "The image file to process"},
      {"InputFileset", "Input FileSet", "The FileSet whose files are processed"},
      {"DetailedOutput", "Detailed Output", "Log every step applied to each image"},
      {"[Output]"},
      {"OutputLocation", "Output Location",
       "Edit the input images, write them to a new directory or to a new filename"},
      {"OutputDir", "Output Directory", "The directory the images are written to"},
      {"OutputFilename", "Output Filename", "The file the image is written to (single image only)"},
      {"OutputPreserveDirs", "Preserve Directories", "Keep the sub-directories below the FileSet's base folder"},
      {"FailIfFileExistsInDir", "Fail If File Exists", "Fail when the file already exists in the output directory"},
      {"OutputFormat", "Output Format", "The format the images are saved in"},
      {"[Rotate, Flip, Mirror]"},
      {"RotateImage", "Rotate", "Rotate the image clockwise, or by its EXIF orientation"},
      {"CustomRotate", "Custom Rotation", "Degrees clockwise for a custom rotation"},
      {"MirrorImage", "Mirror", "Mirror the image left to right"},
      {"FlipImage", "Flip", "Flip the image top to bottom"},
      {"[Resize]"},
      {"ResizeImage", "Resize", "Resize to a pixel size or by a percentage"},
      {"ResizeWhen", "Resize When", "Resize always, only when too big or only when too small"},
      {"ResizePixelWidth", "Width", "The new width in pixels"},
      {"ResizePixelHeight", "Height", "The new height in pixels"},
      {"ResizePercent", "Percentage", "The new size in percent"},
      {"ResizeAlgorithm", "Algorithm", "The resampling filter"},
      {"MaintainAspectRatio", "Maintain Aspect Ratio", "Derive the height from the width"},
  };
  return table;
}

void TOrvImagesAction::GetPropertyHelp(QStringList& list) {
  // This calls TOrvAction directly and skips the immediate base class; the table itself already
  // covers the source and output properties. GetPropertyAlias does the same.
  TOrvAction::GetPropertyHelp(list);
  OrvAppendPropertyHelp(list, PropertyTable());
}

void TOrvImagesAction::GetPropertyAlias(QStringList& list) {
  TOrvAction::GetPropertyAlias(list);
  OrvAppendPropertyAlias(list, PropertyTable());
}
