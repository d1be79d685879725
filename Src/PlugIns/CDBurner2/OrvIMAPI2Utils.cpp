/*
 * Builds a disc image from a list of files and hands it back, finished, in the caller's
 * parameters. CreateMediaFileSystem picks an image implementation, lets TImageBuilder set the boot
 * file and fill the image from a plain file set or from selection lines, then finishes it and
 * checks its size. Image folders are written with backslashes and made before the files that go
 * into them. Progress, warnings and abort requests all pass through the parameter object, which
 * also receives the image and its block counts on success.
 */
#include "PlugIns/CDBurner2/OrvIMAPI2Utils.h"

#include "Core/Sdk/TOrvAction.h"
#include "Forms/FileSelections.h"
#include "PlugIns/CDBurner2/OrvDiscEngine.h"
#include "PlugIns/CDBurner2/OrvGenIsoImage.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

// Both are defined here because DataStream's unique_ptr needs the complete IOrvIsoImage to delete
// it, and the header just declares that class.
TCreateFileSystemParams::TCreateFileSystemParams() = default;
TCreateFileSystemParams::~TCreateFileSystemParams() = default;

// Drops the borrowed pointers and destroys the image if there is one. The other inputs, the block
// counts and the Aborting flag stay as they were.
void TCreateFileSystemParams::Cleanup() {
  Action = nullptr;
  recorder = nullptr;
  MultiSessionInterfaces = nullptr;
  DataStream.reset();
}

void TCreateFileSystemParams::SendMessage(const QString& text, TStatusTag tag) const {
  // Without an action there is nobody to tell, so the message is dropped.
  if (Action) Action->SendMessage(text, tag);
}

void TCreateFileSystemParams::SendProgress(const QString& text, int percent) const {
  if (Action) Action->SendProgress(text, percent);
}

bool TCreateFileSystemParams::TryExpandExpression(const QString& propertyName, const QString& value, bool strict,
                                                  QString& expanded) const {
  // Without an action there is nothing to expand with: the value is passed on as written, and that
  // counts as success.
  if (!Action) {
    expanded = value;
    return true;
  }
  return Action->TryExpandExpression(propertyName, value, strict, expanded);
}

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Just a lone separator is the root; an empty string is not, so callers that use "" for the root
// must test for it themselves.
bool IsRootDir(const QString& dir) { return dir == QLatin1String("\\") || dir == QLatin1String("/"); }

QString WithTrailingDelimiter(const QString& path) {
  if (path.endsWith(u'/') || path.endsWith(u'\\')) return path;
  // The separator follows the path's own style: "C:\src" gets a backslash, while "/home/src", a
  // mixed path and a bare name get a slash.
  return path + (path.contains(u'\\') && !path.contains(u'/') ? u'\\' : u'/');
}

QString WithoutTrailingDelimiter(QString path) {
  while (path.size() > 1 && (path.endsWith(u'/') || path.endsWith(u'\\'))) path.chop(1);
  return path;
}

QString FolderPart(const QString& file) {
  const qsizetype cut = std::max(file.lastIndexOf(u'/'), file.lastIndexOf(u'\\'));
  // The last separator is kept, so "C:\a\b.txt" gives "C:\a\"; a bare file name gives an empty
  // string.
  return cut < 0 ? QString() : file.left(cut + 1);
}

// One call's working state: the image, the folders it holds, the last one made.
class TImageBuilder {
public:
  TImageBuilder(TCreateFileSystemParams& params, IOrvIsoImage& image) : m_p(params), m_image(image) {}

  bool ForceImageDirectories(const QString& imageDir);
  bool AddImageFile(const QString& sourceFile, const QString& imageDir);
  bool AddImageFolder(const QString& imageDir, const QString& sourceDir, const QString& mask, bool recurse,
                      int attributes);
  bool SetupBootImage(const QString& bootFile);
  bool AddFileSet();
  bool AddSelections();

private:
  bool Aborted() {
    // Reports the abort itself, so a caller just has to return false.
    if (!m_p.IsAborting()) return false;
    m_p.SendMessage(QStringLiteral("Aborting."), stError);
    return true;
  }
  void ForceOrReport(const QString& dir, const QString& failurePrefix, const QString& remember);

  TCreateFileSystemParams& m_p;
  IOrvIsoImage& m_image;
  // Image folders already handed to the image, as full backslash paths without a leading one.
  QSet<QString> m_dirs;
  // What ForceOrReport remembered last; runs of files for one folder then skip the folder step.
  QString m_lastDir;
};

// Makes a folder and its parents from the top down: "a\b\c" is offered to the image as "a", "a\b"
// and "a\b\c". An empty path or a lone backslash has nothing to make and succeeds. The first
// failure is reported and ends the walk.
bool TImageBuilder::ForceImageDirectories(const QString& imageDir) {
  if (m_dirs.contains(imageDir)) return true;
  QString rest = imageDir;
  if (rest.startsWith(u'\\')) rest.remove(0, 1);
  QString built;
  bool ok = true;
  while (!rest.isEmpty() && ok) {
    const qsizetype cut = rest.indexOf(u'\\');
    const QString component = cut < 0 ? rest : rest.left(cut);
    rest = cut < 0 ? QString() : rest.mid(cut + 1);
    QString key;
    // The nested names are offered again even when known, which does no harm because a duplicate
    // is not a failure here; just the top component is looked up first.
    if (!built.isEmpty())
      key = built + u'\\' + component;
    else if (!component.isEmpty() && !m_dirs.contains(component))
      key = component;
    if (!key.isEmpty()) {
      m_dirs.insert(key);
      QString error;
      // An existing folder of that name is what IMAPI_E_DUP_NAME says; it is kept.
      if (m_image.AddDirectory(key, &error) == IOrvIsoImage::arFailed) {
        m_p.SendMessage(QStringLiteral("Error : ") + error, stError);
        ok = false;
      }
    }
    built = built.isEmpty() ? component : built + u'\\' + component;
  }
  return ok;
}

bool TImageBuilder::AddImageFile(const QString& sourceFile, const QString& imageDir) {
  // A file left out is never only information: a file set's build stops on it, a
  // selection list's goes on without the file.
  const TStatusTag left = m_p.UseFileSet ? stError : stWarning;
  // Reports the reason and always returns false, so a failing branch can return its result
  // directly.
  const auto notAdded = [&](const QString& why) {
    m_p.SendMessage(QStringLiteral("Error adding file : ") + sourceFile + QStringLiteral(" to : ") + imageDir + kCrLf +
                        why,
                    left);
    return false;
  };
  // The file is opened once for reading before the image sees it, so a locked or unreadable file
  // is reported with the system's reason.
  QFile probe(sourceFile);
  if (!probe.open(QIODevice::ReadOnly)) {
    if (m_p.ReportFilesAdded)
      m_p.SendMessage(QStringLiteral("Failed to Add: ") + sourceFile + QStringLiteral(" to : ") + imageDir,
                      stInformation);
    return notAdded(probe.errorString());
  }
  probe.close();
  QString error;
  if (m_image.AddFile(imageDir, sourceFile, &error) != IOrvIsoImage::arAdded) return notAdded(error);
  if (m_p.ReportFilesAdded)
    m_p.SendMessage(QStringLiteral("Added: ") + sourceFile + QStringLiteral(" to : ") + imageDir, stInformation);
  return true;
}

// Copies a source folder into the image, subfolders first and then its own files. The source path
// must end in a separator because names are appended to it directly, and an empty imageDir stands
// for the image root.
bool TImageBuilder::AddImageFolder(const QString& imageDir, const QString& sourceDir, const QString& mask,
                                   bool recurse, int attributes) {
  if (!ForceImageDirectories(imageDir)) return false;
  const bool hidden = (attributes & 2) != 0;
  const QDir dir(sourceDir);
  // Qt leaves hidden entries out of a listing unless this filter is given.
  const QDir::Filters hiddenFilter = hidden ? QDir::Hidden : QDir::Filters();
  if (recurse) {
    // The mask is not applied to subfolders, so "*.txt" still finds text files deeper down.
    // Leaving out symbolic links keeps a link to a parent folder from recursing without end.
    for (const QFileInfo& sub :
         dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | hiddenFilter, QDir::Name)) {
      const QString subImage = (imageDir.isEmpty() ? QString() : imageDir + u'\\') + sub.fileName();
      if (!AddImageFolder(subImage, WithTrailingDelimiter(sourceDir + sub.fileName()), mask, recurse, attributes))
        return false;
      if (Aborted()) return false;
    }
  }
  if (Aborted()) return false;
  // In Qt's wildcards "*.*" demands a dot and would miss a name such as "Makefile", so it is
  // widened to "*".
  const QStringList masks = mask.isEmpty() || mask == QLatin1String("*.*") ? QStringList{QStringLiteral("*")}
                                                                          : QStringList{mask};
  for (const QFileInfo& file : dir.entryInfoList(masks, QDir::Files | hiddenFilter, QDir::Name)) {
    if (!AddImageFile(sourceDir + file.fileName(), imageDir.isEmpty() ? QStringLiteral("\\") : imageDir)) break;
    if (Aborted()) return false;
  }
  return true;
}

bool TImageBuilder::SetupBootImage(const QString& bootFile) {
  m_p.SendMessage(QStringLiteral("Opening boot image"), stInformation);
  QString error;
  QFile probe(bootFile);
  if (!probe.open(QIODevice::ReadOnly)) {
    m_image.SetBootImage(bootFile, &error);  // for the system's own text
    m_p.SendMessage(error.isEmpty() ? probe.errorString() : error, stError);
    return false;
  }
  m_p.SendMessage(QStringLiteral("Assigning boot image"), stInformation);
  if (!m_image.SetBootImage(bootFile, &error)) {
    m_p.SendMessage(error, stError);
    return false;
  }
  return true;
}

// Makes the folder and stores the remembered value on success. A failure is not returned: the
// caller goes on, and adding the file then shows whether the folder was needed.
void TImageBuilder::ForceOrReport(const QString& dir, const QString& failurePrefix, const QString& remember) {
  if (ForceImageDirectories(dir)) {
    m_lastDir = remember;
  } else if (m_p.ReportFilesAdded) {
    m_p.SendMessage(failurePrefix + dir, stInformation);
  }
}

// Adds a plain list of files, keeping their folders below the base folder. With the base
// "C:\src\", the line "C:\src\img\a.png" goes into "img".
bool TImageBuilder::AddFileSet() {
  for (const QString& line : m_p.FileList) {
    if (Aborted()) return false;
    QString dir = FolderPart(line);
    // The base is looked for without regard to case and cut out where it is found; -1 leaves the
    // folder whole.
    const qsizetype at = m_p.FileSetBaseDir.isEmpty() ? -1 : dir.indexOf(m_p.FileSetBaseDir, 0, Qt::CaseInsensitive);
    if (at >= 0) dir.remove(at, m_p.FileSetBaseDir.size());
    if (dir.endsWith(u'\\') || dir.endsWith(u'/')) dir.chop(1);
    // A remaining drive prefix is dropped with its separator: "C:\src\img" becomes "src\img".
    if (dir.size() > 1 && dir.at(1) == u':') dir.remove(0, 3);
    dir.replace(u'/', u'\\');
    if (QFileInfo(line).isFile()) {
      if (!dir.isEmpty() && dir != m_lastDir)
        ForceOrReport(dir, QStringLiteral("Failed to create Directory : "), dir);
      // A file directly in the base has no folder left and goes to the root. Here a file that
      // cannot be added ends the build.
      if (!AddImageFile(line, dir.isEmpty() ? QStringLiteral("\\") : dir)) return false;
    } else if (m_p.FailIfFilesMissing) {
      m_p.SendMessage(QStringLiteral("Error : ") + line + QStringLiteral(" does not exist"), stError);
      return false;
    } else {
      m_p.SendMessage(QStringLiteral("Warning: ") + line + QStringLiteral(" does not exist"), stWarning);
    }
  }
  return true;
}

bool TImageBuilder::AddSelections() {
  // A line that does not parse raises with the list's own message, naming it.
  const TFileSelectionList selections(m_p.FileList);
  // Decides what a missing source means: false stops the build with an error, true lets it go on
  // after a warning.
  const auto missing = [this](const QString& what) {
    if (m_p.FailIfFilesMissing) {
      m_p.SendMessage(QStringLiteral("Error: ") + what + QStringLiteral(" does not exist"), stError);
      return false;
    }
    m_p.SendMessage(QStringLiteral("Warning: ") + what + QStringLiteral(" does not exist"), stWarning);
    return true;
  };
  // A selection is a folder with a regular expression, a folder with a mask, or a single file.
  // Text is expanded just before use, and a failed expansion ends the build.
  for (int i = 0; i < selections.SelectionCount(); ++i) {
    if (Aborted()) return false;
    TFileSelection* sel = selections.Selection(i);
    if (sel->IsFolder() && sel->IsRegExpr()) {
      QString path, pattern;
      if (!m_p.TryExpandExpression(QStringLiteral("Path"), sel->Path(), true, path)) return false;
      if (!m_p.TryExpandExpression(QStringLiteral("Regular Expression"), sel->RegExprPattern(), true, pattern))
        return false;
      QStringList found;
      try {
        TFileSelection::ProcessFolder(found, path, pattern, sel->Recurse(), sel->IsRegExpr(), m_p.IncludeHiddenFiles);
      } catch (const EFailAction& e) {
        m_p.SendMessage(QStringLiteral("Error processing folder: ") + e.Message(), stError);
        return false;
      }
      for (const QString& name : found) {
        if (Aborted()) return false;
        QString dest, file, again;
        // The destination is expanded anew for each file found.
        if (!m_p.TryExpandExpression(QStringLiteral("Destination"), sel->Destination(), true, dest)) return false;
        if (!m_p.TryExpandExpression(QStringLiteral("file"), name, true, file)) return false;
        if (!m_p.TryExpandExpression(QStringLiteral("path"), sel->Path(), true, again)) return false;
        if (QFileInfo(file).isFile()) {
          if (!IsRootDir(dest) && dest != m_lastDir)
            ForceOrReport(dest, QStringLiteral("Failed to create Directory : "), dest);
          // The result is not used: the file was already reported, and the remaining matches are
          // still added.
          AddImageFile(file, dest);
        } else if (!missing(file)) {
          return false;
        }
      }
    } else if (sel->IsFolder()) {
      QString dest, mask, path;
      if (!m_p.TryExpandExpression(QStringLiteral("Destination"), sel->Destination(), true, dest)) return false;
      if (!m_p.TryExpandExpression(QStringLiteral("RegExpr"), sel->RegExprPattern(), true, mask)) return false;
      if (!m_p.TryExpandExpression(QStringLiteral("Path"), sel->Path(), true, path)) return false;
      if (QFileInfo(path).isDir()) {
        if (!IsRootDir(path) && path != m_lastDir)
          ForceOrReport(dest, QStringLiteral("Failed to create Directory : "), path);
        // AddImageFolder joins names to this path, so the root must be empty: "" gives "sub",
        // where a backslash would give a doubled one.
        if (IsRootDir(dest)) dest.clear();
        // Folder paths are taken as written: only a "\"-rooted Windows path would lose its first character.
        const int attributes = m_p.IncludeHiddenFiles ? 511 : 509;
        AddImageFolder(dest, WithTrailingDelimiter(path), mask, sel->Recurse(), attributes);
        if (m_p.ReportFilesAdded)
          m_p.SendMessage(QStringLiteral("Added FileSpec : ") + WithTrailingDelimiter(path) + mask, stInformation);
      } else if (!missing(path)) {
        return false;
      }
    } else {
      QString dest, file;
      if (!m_p.TryExpandExpression(QStringLiteral("Destination"), sel->Destination(), true, dest)) return false;
      if (!m_p.TryExpandExpression(QStringLiteral("Path"), sel->Path(), true, file)) return false;
      if (QFileInfo(file).isFile()) {
        if (!IsRootDir(dest) && !ForceImageDirectories(dest) && m_p.ReportFilesAdded)
          m_p.SendMessage(QStringLiteral("Error : Failed to create Directory : ") + dest, stInformation);
        if (AddImageFile(file, dest)) {
          if (m_p.ReportFilesAdded)
            m_p.SendMessage(QStringLiteral("Added File: ") + file + QStringLiteral(" to : ") + dest, stInformation);
        } else {
          m_p.SendMessage(QStringLiteral("Failed to add File: ") + file + QStringLiteral(" to : ") + dest, stWarning);
        }
      } else if (!missing(file)) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

// Fails in two ways: false when the reason has already been sent as a message, and an EFailAction
// when the image itself reports an error. DataStream is filled on success alone.
bool TIMAPI2Utils::CreateMediaFileSystem(TCreateFileSystemParams& params) {
  if (params.FileList.isEmpty()) {
    params.SendMessage(QStringLiteral("No files selected to burn!"), stError);
    return false;
  }
  QString error;
  std::unique_ptr<IOrvIsoImage> image;
  // The UDF bit decides even beside others: 5, ISO 9660 with UDF, takes the first branch, and 3
  // asks the disc engine.
  if (params.FileSystems & fsUDF) {
    image = std::make_unique<TOrvGenIsoImage>(params.Action);
  } else {
    IOrvDiscEngine* engine = OrvDiscEngine(&error);
    image = engine ? engine->NewImage(&error) : nullptr;
  }
  if (!image) throw EFailAction(error);
  image->SetVolumeName(params.VolumeName);
  image->SetFileSystems(params.FileSystems);
  TImageBuilder builder(params, *image);
  if (!params.BootImageFile.isEmpty() && !builder.SetupBootImage(params.BootImageFile)) return false;
  // The old session is imported before files are added, so the new content is laid over it.
  if (params.MultiSessionInterfaces) {
    params.SendMessage(QStringLiteral("Importing previous sessions..."), stInformation);
    if (!image->ImportSession(*params.MultiSessionInterfaces, &error)) throw EFailAction(error);
    params.SendMessage(QStringLiteral("Importing previous sessions...done"), stInformation);
  }
  if (!(params.UseFileSet ? builder.AddFileSet() : builder.AddSelections())) return false;
  if (params.IsAborting()) {
    params.SendMessage(QStringLiteral("Aborting."), stError);
    return false;
  }
  // A drive tells where its next session begins; an image made without one starts at block 0.
  const int start = params.recorder ? params.recorder->NextWritableAddress() : 0;
  if (!image->Finish(params.PreserveFileDateTime, start, &error)) throw EFailAction(error);
  const qint64 size = image->TotalBlocks() * image->BlockSize();
  // The size is known just after Finish. The limit is in megabytes, so 640 allows 671088640 bytes,
  // and an image of exactly that size passes.
  if (params.FailIfImageTooBig && size > params.MaxImageSize * 1024 * 1024) {
    params.SendMessage(QStringLiteral("Image Size is too big : %1MB - Max set at %2MB")
                           .arg(size / 1048576)
                           .arg(params.MaxImageSize),
                       stError);
    return false;
  }
  if (params.IsAborting()) {
    params.SendMessage(QStringLiteral("Aborting."), stError);
    return false;
  }
  // Exactly one megabyte is still shown in kilobytes, as 1024KB; both divisions round down.
  if (size <= 1048576)
    params.SendMessage(QStringLiteral("Image Size is : %1KB").arg(size / 1024), stInformation);
  else
    params.SendMessage(QStringLiteral("Image Size is : %1MB").arg(size / 1048576), stInformation);
  // The counts are read before the move, which leaves the local pointer null.
  params.BlockSize = image->BlockSize();
  params.TotalBlocks = image->TotalBlocks();
  params.DataStream = std::move(image);
  return true;
}
