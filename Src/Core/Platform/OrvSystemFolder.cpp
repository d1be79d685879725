/*
 * Derives the folder of the system tools from the environment at each call, so a changed variable
 * takes effect at once, and builds tool names and message text from it.
 */
#include "Core/Platform/OrvSystemFolder.h"

#include <QDir>

namespace {

QString WithoutTrailingSlash(QString path) {
  while (path.size() > 1 && path.endsWith(u'/')) path.chop(1);
  return path;
}

}  // namespace

QString TOrvSystemFolder::Path() {
  const QString set = qEnvironmentVariable("ORV_SYSTEM_FOLDER");
  return set.isEmpty() ? DefaultPath() : WithoutTrailingSlash(QDir::cleanPath(set));
}

QString TOrvSystemFolder::DefaultPath() {
  const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
  const QString base = !xdg.isEmpty() && QDir::isAbsolutePath(xdg) ? QDir::cleanPath(xdg)
                                                                   : QDir::homePath() + QStringLiteral("/.local/share");
  return base + QStringLiteral("/orvanto/system");
}

QString TOrvSystemFolder::FileName(const QString& tool) {
  const QString dir = Path();
  // Only the root "/" still ends in a slash here; without the test it would give "//xcopy.exe".
  return dir.endsWith(u'/') ? dir + tool : dir + u'/' + tool;
}

QString TOrvSystemFolder::SettingText() {
  return QStringLiteral("the system folder %1 (set ORV_SYSTEM_FOLDER to change it)").arg(Path());
}
