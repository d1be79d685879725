// What a plain run loads: start-up stays small only while no package pulls in a widget
// or heavy library before an action needs it. The dynamic linker's own trace tells.
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>

namespace {

// Every shared object the runner maps while it loads the packages and runs an empty project.
QSet<QString> LoadedLibraries(const QString& project) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
  env.remove(QStringLiteral("QT_QPA_PLATFORM"));
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(ORVRUN_PATH), {project});
  EXPECT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString();
  QSet<QString> names;
  static const QRegularExpression kFile(QStringLiteral("file=(\\S+)"));
  for (const QString& line : QString::fromLocal8Bit(p.readAllStandardError()).split(u'\n')) {
    const QRegularExpressionMatch m = kFile.match(line);
    if (m.hasMatch()) names.insert(m.captured(1).section(u'/', -1));
  }
  return names;
}

TEST(OrvRunStartup, LoadsNoWidgetOrHeavyLibraryForAPlainRun) {
  TOrvTempTree tree;
  tree.Add("empty.orvproj", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<project><actions></actions></project>\n");
  const QSet<QString> loaded = LoadedLibraries(tree.Path("empty.orvproj"));
  // The trace must have worked at all, or the checks below prove nothing.
  ASSERT_TRUE(std::any_of(loaded.begin(), loaded.end(), [](const QString& n) {
    return n.startsWith("libOrvCommonActions");
  })) << "no package in the linker's trace";
  static const char* const kHeavy[] = {"libQt6Widgets", "libQt6Gui",   "libMagick", "libisofs",
                                       "libburn",       "libhunspell", "libhpdf"};
  for (const QString& name : loaded)
    for (const char* heavy : kHeavy) EXPECT_FALSE(name.startsWith(QLatin1String(heavy))) << name.toStdString();
}

}  // namespace
