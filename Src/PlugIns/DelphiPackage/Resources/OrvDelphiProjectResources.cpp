/*
 * Derives file names from a Delphi project path and extracts the main icon and the manifest from
 * compiled resources into files of their own. Both extractors read the whole resource file first,
 * then look up the entry, and write through Save. Their result enums keep "nothing to extract"
 * apart from a real failure, and an error text is set only for the latter.
 */
#include "PlugIns/DelphiPackage/Resources/OrvDelphiProjectResources.h"

#include "Core/Platform/OrvResourceFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Cuts the last suffix with its dot, then appends `extension` as it is: "App.dpr" is 7 characters,
// 7 - 3 - 1 leaves "App", and "Manifest.xml" gives "AppManifest.xml". "App.v2.dpr" keeps "App.v2".
QString WithExtension(const QString& path, const QString& extension) {
  const QFileInfo info(path);
  const QString base = info.suffix().isEmpty() ? path : path.left(path.size() - info.suffix().size() - 1);
  return base + extension;
}

// An existing file is replaced only by a successful commit(). `error` may be null.
bool Save(const QString& fileName, const QByteArray& bytes, QString* error) {
  QSaveFile file(fileName);
  if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) return true;
  if (error) *error = QStringLiteral("Cannot write %1: %2").arg(fileName, file.errorString());
  return false;
}

}  // namespace

QString DelphiProjectIconResourceFile(const QString& projectFile) {
  const QString rsb = WithExtension(projectFile, QStringLiteral(".rsb"));
  if (QFileInfo(rsb).isFile()) return rsb;
  const QString res = DelphiProjectResFile(projectFile);
  if (!QFileInfo(res).isFile()) return {};
  // The compiler rewrites the .res; the copy keeps the icon the project was made with.
  QFile::copy(res, rsb);
  // The result of the copy is judged by looking for the file: where it could not be made, the .res
  // itself serves.
  return QFileInfo(rsb).isFile() ? rsb : res;
}

TDelphiIconExtract ExtractDelphiMainIcon(const QString& resourceFile, const QString& iconFile, QString* error) {
  const TOrvResourceFile res = TOrvResourceFile::ReadFile(resourceFile);
  if (!res.IsValid()) {
    if (error) *error = QStringLiteral("Unable to load MAINICON resource : ") + res.ErrorText();
    return TDelphiIconExtract::Failed;
  }
  QByteArray ico;
  QString why;
  // A group that is found but cannot be converted or saved is a failure; the single icon below is
  // tried only when there is no group.
  if (const TOrvResourceEntry* group = res.Find(TOrvResourceFile::kRtGroupIcon, QStringLiteral("MAINICON"))) {
    // Save runs only after the conversion succeeded, so `why` holds the reason of the step that
    // failed.
    if (!res.IconGroupToIco(*group, ico, &why) || !Save(iconFile, ico, &why)) {
      if (error) *error = QStringLiteral("Unable to load MAINICON resource : ") + why;
      return TDelphiIconExtract::Failed;
    }
    return TDelphiIconExtract::Saved;
  }
  if (const TOrvResourceEntry* icon = res.Find(TOrvResourceFile::kRtIcon, QStringLiteral("MAINICON"))) {
    if (!res.IconToIco(*icon, ico, &why) || !Save(iconFile, ico, &why)) {
      if (error) *error = QStringLiteral("Unable to save icon file: ") + why;
      return TDelphiIconExtract::Failed;
    }
    return TDelphiIconExtract::Saved;
  }
  return TDelphiIconExtract::None;
}

QString DelphiManifestCandidate(const QString& projectFile) {
  return WithExtension(projectFile, QStringLiteral("Manifest.xml"));
}

QString DelphiProjectResFile(const QString& projectFile) { return WithExtension(projectFile, QStringLiteral(".res")); }

TDelphiManifestExtract ExtractDelphiManifest(const QString& resFile, const QString& manifestFile, QString* error) {
  // Checked before reading, so a project without a .res is told apart from one whose .res is
  // damaged.
  if (!QFileInfo(resFile).isFile()) return TDelphiManifestExtract::NoResFile;
  const TOrvResourceFile res = TOrvResourceFile::ReadFile(resFile);
  if (!res.IsValid()) {
    if (error) *error = res.ErrorText();
    return TDelphiManifestExtract::Failed;
  }
  QString text;
  if (!res.ManifestText(QStringLiteral("1"), text)) return TDelphiManifestExtract::NoManifest;
  if (!Save(manifestFile, QByteArray("\xEF\xBB\xBF") + text.toUtf8(), error)) return TDelphiManifestExtract::Failed;
  return TDelphiManifestExtract::Saved;
}
