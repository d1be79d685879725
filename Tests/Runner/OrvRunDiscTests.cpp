// The disc actions in a real orvrun: an ISO built from a selection list and read back
// with the image tools, and the disc lock that keeps the disc actions of every orvrun
// on the machine apart.
#include "Core/Platform/OrvNamedLock.h"
#include "Forms/FileSelections.h"
#include "OrvImageTools.h"
#include "OrvScopedEnv.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

namespace {

QByteArray Escaped(const QString& text) {
  return text.toHtmlEscaped().toUtf8().replace("\r", "&#13;").replace("\n", "&#10;");
}

// A Create ISO Image of the tree's src folder into out.iso.
QByteArray CreateIsoProject(TOrvTempTree& tree) {
  TFileSelection folder;
  folder.SetPath(tree.Path("src"));
  folder.SetIsFolder(true);
  folder.SetRecurse(true);
  folder.SetRegExprPattern(QStringLiteral("*.*"));
  folder.SetDestination(QStringLiteral("\\data"));
  return "<project><actions><action type=\"action.iso.create\">"
         "<property name=\"FileListStr\"><item>" + Escaped(folder.AsString()) + "</item></property>"
         "<property name=\"ISOFile\">" + Escaped(tree.Path("out.iso")) + "</property>"
         "<property name=\"VolumeLabel\">RUNNER</property>"
         "</action></actions></project>\n";
}

struct TRunnerTree {
  TOrvTempTree tree;
  TOrvScopedEnv mutexes{"ORV_MUTEX_DIR", QFile::encodeName(tree.Path("locks"))};
  TRunnerTree() {
    tree.Add("locks/");
    tree.Add("src/A Long File Name.txt", "alpha");
    tree.Add("src/sub/b.txt", "beta");
    tree.Add("p.orvproj", CreateIsoProject(tree));
  }
  void Start(QProcess& p) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", tree.Path("config"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ORVRUN_PATH), {tree.Path("p.orvproj")});
  }
};

TEST(OrvRunDisc, CreatesAnIsoTheImageToolsRead) {
  TRunnerTree t;
  QProcess p;
  t.Start(p);
  ASSERT_TRUE(p.waitForFinished(60000));
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString();
  const QString iso = t.tree.Path("out.iso");
  EXPECT_TRUE(OrvImageTool("isoinfo", {"-d", "-i", iso}).contains("Volume id: RUNNER"));
  const QString listing = OrvImageTool("7z", {"l", iso});
  EXPECT_TRUE(listing.contains("data/A Long File Name.txt")) << listing.toStdString();
  EXPECT_TRUE(listing.contains("data/sub/b.txt")) << listing.toStdString();
  const QString joliet = OrvImageTool("xorriso", {"-indev", iso, "-find", "/data", "-type", "f"});
  EXPECT_TRUE(joliet.contains("A Long File Name.txt")) << joliet.toStdString();
}

TEST(OrvRunDisc, BurnsTheIsoItBuiltToTheRecorderItsAliasNames) {
  TRunnerTree t;
  const QByteArray project = CreateIsoProject(t.tree).replace(
      "</actions>", "<action type=\"action.burner.burniso\"><property name=\"CDBurner\">Writer</property>"
                    "<property name=\"ISOFile\">" + Escaped(t.tree.Path("out.iso")) + "</property></action>"
                    "<action type=\"action.burner.checkready\"><property name=\"CDBurner\">Writer</property>"
                    "<property name=\"Action1\">cdatEject</property><property name=\"Action2\">cdatLoad</property>"
                    "<property name=\"Action3\">cdatCheckDiscReady_Fail</property></action></actions>");
  t.tree.Add("burn.orvproj", project);
  t.tree.Add("options.ini", "[CDBurning]\nBurnerAlias0=Writer\nBurner0=E:\\ WARP DRIVE\n");
  const TOrvScopedEnv recorder{"ORV_RECORDER_E", QByteArray("stdio:") + QFile::encodeName(t.tree.Path("disc.bin"))};
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_CONFIG_HOME", t.tree.Path("config"));
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(ORVRUN_PATH), {t.tree.Path("burn.orvproj"), "--options", t.tree.Path("options.ini")});
  ASSERT_TRUE(p.waitForFinished(60000));
  const QString out = QString::fromUtf8(p.readAllStandardOutput());
  ASSERT_EQ(p.exitCode(), 0) << out.toStdString();
  EXPECT_TRUE(out.contains("Burn successful.")) << out.toStdString();
  EXPECT_TRUE(out.contains("Disc ejected")) << out.toStdString();
  EXPECT_EQ(t.tree.Read("disc.bin"), t.tree.Read("out.iso"));
}

TEST(OrvRunDisc, DiscActionsWaitForTheMachineWideDiscLock) {
  TRunnerTree t;
  // Another build's disc action holds the lock.
  TOrvNamedLock held;
  QString error;
  ASSERT_EQ(held.OpenMutex(QStringLiteral("ZadudARUzuder"), true, &error), TOrvNamedLock::lrAcquired) << error.toStdString();
  ASSERT_EQ(held.TryAcquire(&error), TOrvNamedLock::lrAcquired) << error.toStdString();
  QProcess first, second;
  t.Start(first);
  t.Start(second);
  ASSERT_TRUE(first.waitForStarted());
  ASSERT_TRUE(second.waitForStarted());
  QThread::msleep(1500);
  EXPECT_FALSE(first.waitForFinished(10));
  EXPECT_FALSE(second.waitForFinished(10));
  EXPECT_FALSE(t.tree.Exists("out.iso"));
  held.Release();
  ASSERT_TRUE(first.waitForFinished(60000));
  ASSERT_TRUE(second.waitForFinished(60000));
  EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardOutput().toStdString();
  EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardOutput().toStdString();
  EXPECT_TRUE(t.tree.Exists("out.iso"));
}

}  // namespace
