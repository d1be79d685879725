/*
 * Works out the per-user and the shared documents folder, each ending in one slash.
 */
#include "Core/Platform/OrvDocumentFolders.h"

#include <QDir>
#include <QStandardPaths>

namespace {

QString WithTrailingSlash(QString path) {
  // cleanPath drops a trailing slash except at the root, so "/srv//docs/" becomes "/srv/docs" and
  // gets one slash back, while "/" stays as it is.
  path = QDir::cleanPath(path);
  return path.endsWith(u'/') ? path : path + u'/';
}

}  // namespace

QString TOrvDocumentFolders::UserPath() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return WithTrailingSlash(documents.isEmpty() ? QDir::homePath() + QStringLiteral("/Documents") : documents);
}

QString TOrvDocumentFolders::CommonPath() {
  const QString set = qEnvironmentVariable("ORV_COMMON_DOCUMENTS");
  // A relative setting would move with the working folder.
  return !set.isEmpty() && QDir::isAbsolutePath(set) ? WithTrailingSlash(set) : DefaultCommonPath();
}

QString TOrvDocumentFolders::DefaultCommonPath() { return QStringLiteral("/var/lib/orvanto/documents/"); }
