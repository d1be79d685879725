/*
 * Small helpers for running tools: formatting an exit code, cutting a path to its folder and
 * creating a folder.
 */
#include "PlugIns/DotNetFrameWork/Analysis/OrvToolSupport.h"

#include "Core/Sdk/TOrvAction.h"

#include <QDir>

#include <algorithm>

// Zero-padded to eight digits: 255 gives 000000FF.
QString OrvHexExitCode(quint32 exitCode) { return QStringLiteral("%1").arg(exitCode, 8, 16, QChar(u'0')).toUpper(); }

QString OrvFolderOf(const QString& path) {
  // Either delimiter counts, whichever comes last. With neither, cut is -1 and left(0) gives an
  // empty string.
  const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
  return path.left(cut + 1);
}

bool OrvCreateToolFolder(TOrvAction& action, const QString& folder) {
  // An empty name means there is nothing to create and counts as success.
  if (folder.isEmpty() || QDir().mkpath(folder)) return true;
  action.SendMessage(QStringLiteral("Cannot create the folder ") + folder, stError);
  return false;
}
