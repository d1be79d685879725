// The disc actions in a real orvrun: an ISO built from a selection list and read back
// with the image tools, and the disc lock that keeps the disc actions of every orvrun
// on the machine apart.
#include "Core/Platform/OrvNamedLock.h"
#include "Forms/FileSelections.h"
#include "OrvImageTools.h"
#include "OrvScopedEnv.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <sys/resource.h>

#include <csignal>
#include <functional>

namespace {

// The markup characters are escaped first; the other way round, the ampersand of &#13; would be
// escaped again. Line breaks become character references because an XML parser turns a literal CR
// LF into a single LF. For example, a&b followed by CR LF becomes a&amp;b&#13;&#10;.
QByteArray Escaped(const QString& text) {
  return text.toHtmlEscaped().toUtf8().replace("\r", "&#13;").replace("\n", "&#10;");
}

// A Create ISO Image of the tree's src folder into out.iso.
QByteArray CreateIsoProject(TOrvTempTree& tree) {
  // The destination \data is why the tests look for data/sub/b.txt in the image and not for
  // src/sub/b.txt.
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

// A temporary tree with a ready project and a private folder for locks. The tree has to be
// declared ahead of mutexes, whose initializer already uses its path.
struct TRunnerTree {
  TOrvTempTree tree;
  // Set in the test process itself, so a lock the test takes and the locks of the orvrun processes
  // it starts live in the same folder, apart from those of other runs on the machine.
  TOrvScopedEnv mutexes{"ORV_MUTEX_DIR", QFile::encodeName(tree.Path("locks"))};
  TRunnerTree() {
    tree.Add("locks/");
    tree.Add("src/A Long File Name.txt", "alpha");
    tree.Add("src/sub/b.txt", "beta");
    tree.Add("p.orvproj", CreateIsoProject(tree));
  }
  // Returns at once without waiting, which lets a test have two runs going side by side. The
  // environment is read here, so it includes ORV_MUTEX_DIR.
  void Start(QProcess& p) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", tree.Path("config"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ORVRUN_PATH), {tree.Path("p.orvproj")});
  }
};

// Reads the image with independent tools: the label from the volume descriptor, then the long
// names and the folder structure from the file listings.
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
  // The closing actions tag occurs once in the project, so replacing it appends the two burner
  // actions after the one that creates the image. They depend on that order, as the image they
  // burn does not exist before.
  const QByteArray project = CreateIsoProject(t.tree).replace(
      "</actions>", "<action type=\"action.burner.burniso\"><property name=\"CDBurner\">Writer</property>"
                    "<property name=\"ISOFile\">" + Escaped(t.tree.Path("out.iso")) + "</property></action>"
                    "<action type=\"action.burner.checkready\"><property name=\"CDBurner\">Writer</property>"
                    "<property name=\"Action1\">cdatEject</property><property name=\"Action2\">cdatLoad</property>"
                    "<property name=\"Action3\">cdatCheckDiscReady_Fail</property></action></actions>");
  t.tree.Add("burn.orvproj", project);
  // The actions name Writer, the alias leads to drive E, and ORV_RECORDER_E below directs that
  // drive to an ordinary file, so no recorder is needed.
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
  // The file that plays the disc has to match the image byte for byte, with nothing added at its
  // end.
  EXPECT_EQ(t.tree.Read("disc.bin"), t.tree.Read("out.iso"));
}

TEST(OrvRunDisc, DiscActionsWaitForTheMachineWideDiscLock) {
  TRunnerTree t;
  // Another build's disc action holds the lock.
  TOrvNamedLock held;
  QString error;
  // The tree is built before this, so ORV_MUTEX_DIR is already set when the lock is opened.
  // Opening and taking are separate steps, and both have to succeed for the test to hold the lock.
  ASSERT_EQ(held.OpenMutex(QStringLiteral("ZadudARUzuder"), true, &error), TOrvNamedLock::lrAcquired) << error.toStdString();
  ASSERT_EQ(held.TryAcquire(&error), TOrvNamedLock::lrAcquired) << error.toStdString();
  QProcess first, second;
  t.Start(first);
  t.Start(second);
  ASSERT_TRUE(first.waitForStarted());
  ASSERT_TRUE(second.waitForStarted());
  // Gives both runs time to get as far as the lock. The short waits that follow are expected to
  // time out, which shows that the processes are still running.
  QThread::msleep(1500);
  EXPECT_FALSE(first.waitForFinished(10));
  EXPECT_FALSE(second.waitForFinished(10));
  EXPECT_FALSE(t.tree.Exists("out.iso"));
  // From here the runs can take the lock one after the other. Both write the same out.iso, and
  // both have to succeed.
  held.Release();
  ASSERT_TRUE(first.waitForFinished(60000));
  ASSERT_TRUE(second.waitForFinished(60000));
  EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardOutput().toStdString();
  EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardOutput().toStdString();
  EXPECT_TRUE(t.tree.Exists("out.iso"));
}

// A write the system refuses says why: here the file-size limit stands in for a full disc.
TEST(OrvRunDisc, AnIsoTheSystemRefusesToWriteNamesTheReasonAndKeepsTheOlderOne) {
  TRunnerTree t;
  // 3 MiB of content against the 1 MiB limit set below, so the image cannot fit.
  t.tree.Add("src/big.bin", QByteArray(3 << 20, 'x'));
  t.tree.Add("old.iso", "older image");
  TFileSelection file;
  file.SetPath(t.tree.Path("src/big.bin"));
  file.SetDestination(QStringLiteral("\\"));
  t.tree.Add("full.orvproj", "<project><actions><action type=\"action.iso.create\">"
                            "<property name=\"FileListStr\"><item>" + Escaped(file.AsString()) + "</item></property>"
                            "<property name=\"ISOFile\">" + Escaped(t.tree.Path("old.iso")) + "</property>"
                            "</action></actions></project>\n");
  QProcess p;
  // Runs in the child between fork and exec. The limit and the ignored signal survive exec and so
  // apply to orvrun, while the test process keeps its own.
  p.setChildProcessModifier([] {
    // SIGXFSZ ignored, a write past the limit fails with EFBIG as one on a full disc fails with ENOSPC.
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1 << 20, 1 << 20};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  });
  p.start(QStringLiteral(ORVRUN_PATH), {t.tree.Path("full.orvproj")});
  ASSERT_TRUE(p.waitForFinished(60000));
  const QString out = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_EQ(p.exitCode(), 1) << out.toStdString();
  EXPECT_TRUE(out.contains("Unabled to create output ISO file : File too large")) << out.toStdString();
  // The failed run must leave the earlier image untouched, although it was given as the output
  // file.
  EXPECT_EQ(t.tree.Read("old.iso"), "older image");
  // The dot at the end matters: the filter finds leftovers named after the image with something
  // appended, but not old.iso itself.
  EXPECT_EQ(t.tree.Files().filter("old.iso.").size(), 0);
}

// A file of the given size with nothing written: quick to make, long to copy.
void Sparse(TOrvTempTree& tree, const char* name, qint64 size) {
  // The folder has to exist already. A failed assertion here leaves only this function, not the
  // test that called it.
  QFile file(tree.Path(name));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_TRUE(file.resize(size));
}

// Builds one action element with its properties in the order given. Values are escaped here, so
// callers pass plain text; type and property names go in as they are.
QByteArray Action(const QByteArray& type, const QList<std::pair<QByteArray, QString>>& properties) {
  QByteArray out = "<action type=\"" + type + "\">";
  for (const auto& [name, value] : properties) {
    // The file list is a list of lines.
    const QByteArray text = name == "FileListStr" ? "<item>" + Escaped(value) + "</item>" : Escaped(value);
    out += "<property name=\"" + name + "\">" + text + "</property>";
  }
  return out + "</action>";
}

// The selection text for a single file placed in the root of the image.
QString Selection(const QString& path) {
  TFileSelection file;
  file.SetPath(path);
  file.SetDestination(QStringLiteral("\\"));
  return file.AsString();
}

// Bytes the process has written so far (its output is block-buffered and comes late).
qint64 WrittenBytes(qint64 pid) {
  // The wchar count covers bytes handed to write calls, whether or not they have reached the disk.
  // A process that cannot be read gives 0, which the polling test takes as not there yet.
  QFile io(QStringLiteral("/proc/%1/io").arg(pid));
  if (!io.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : io.readAll().split('\n'))
    if (line.startsWith("wchar: ")) return line.mid(7).toLongLong();
  return 0;
}

// A child of the process runs the named program.
bool HasChild(qint64 pid, const QByteArray& program) {
  // Looks through every process for one whose parent is pid. Only direct children count, and the
  // kernel keeps just 15 bytes of a program's name, so a longer one would not match.
  for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
    // Skips entries that are not processes, and processes that ended since the folder was listed.
    if (!entry.at(0).isDigit() || !stat.open(QIODevice::ReadOnly)) continue;
    const QByteArray text = stat.readAll();
    // The name in parentheses may itself hold spaces or parentheses, so the fields are counted
    // from the last one. From "812 (sleep) S 800 1" the text after it is "S 800 1", which makes
    // fields[1] the parent, 800.
    const qsizetype close = text.lastIndexOf(')');
    const QList<QByteArray> fields = text.mid(close + 2).split(' ');
    if (fields.size() > 1 && fields[1].toLongLong() == pid && text.contains("(" + program + ")")) return true;
  }
  return false;
}

struct StopCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  int signal;
  const char* notReached;  // the line the stopped action would have ended with
  // Sets up the tree and returns the project's actions.
  std::function<QByteArray(TOrvTempTree&)> actions;
  // True once the run (its process id given) is where the signal is to land.
  std::function<bool(TOrvTempTree&, qint64)> ready;
};

// GoogleTest finds this by its name and prints the case's name with it; otherwise it would show
// the raw bytes of the struct.
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class OrvRunDiscStop : public testing::TestWithParam<StopCase> {};

// Ctrl-C and SIGTERM stop a disc action, and after one has run they still stop whatever follows.
TEST_P(OrvRunDiscStop, ASignalEndsTheRunWith130AndNoOutput) {
  const StopCase& c = GetParam();
  TRunnerTree t;
  t.tree.Add("options.ini", "[CDBurning]\nBurnerAlias0=Writer\nBurner0=E:\\ WARP DRIVE\n");
  const TOrvScopedEnv recorder{"ORV_RECORDER_E", QByteArray("stdio:") + QFile::encodeName(t.tree.Path("disc.bin"))};
  // The case's callback creates its files while the project text is put together, so they exist
  // before the process starts.
  t.tree.Add("stop.orvproj", "<project><actions>" + c.actions(t.tree) + "</actions></project>\n");
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_CONFIG_HOME", t.tree.Path("config"));
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(ORVRUN_PATH), {t.tree.Path("stop.orvproj"), "--options", t.tree.Path("options.ini")});
  ASSERT_TRUE(p.waitForStarted());
  bool ready = false;
  QString out;
  // Polls until the case says the run is at the right point, for about 30 seconds at most (6000
  // rounds of 5 ms). It also stops when the process ends early. Output is collected on the way so
  // that a failure can show it.
  for (int i = 0; i < 6000 && p.state() == QProcess::Running; ++i) {
    out += QString::fromUtf8(p.readAllStandardOutput());
    if ((ready = c.ready(t.tree, p.processId()))) break;
    p.waitForReadyRead(5);
  }
  // Ends the process before the assertion below leaves the test.
  if (!ready) p.kill();
  ASSERT_TRUE(ready) << out.toStdString() << p.readAllStandardError().toStdString();
  QElapsedTimer clock;
  clock.start();
  ::kill(pid_t(p.processId()), c.signal);
  // Waits far longer than the 5 seconds allowed below, so a slow stop is reported with its output
  // and not merely as a process that did not finish.
  const bool finished = p.waitForFinished(30000);
  const qint64 took = clock.elapsed();
  out += QString::fromUtf8(p.readAllStandardOutput());
  ASSERT_TRUE(finished);
  // 130 is 128 plus 2, the number of SIGINT. The SIGTERM case expects the same code, not one
  // derived from its own number.
  EXPECT_EQ(p.exitCode(), 130) << out.toStdString();
  // Well under what the rest of the action would have taken.
  EXPECT_LT(took, 5000) << out.toStdString();
  EXPECT_FALSE(out.contains(QLatin1String(c.notReached))) << out.toStdString();
  // Matches the image and any file whose name contains its name, so a partly written copy counts
  // too. The small.iso of the last case was finished before the signal and may stay.
  const QStringList left = t.tree.Files().filter("out.iso");
  EXPECT_TRUE(left.isEmpty()) << left.join(u' ').toStdString();
}

// One signal lands while an image is written, one during a burn, and one in an ordinary program
// that follows a completed disc action.
const StopCase kStopCases[] = {
    {"create_iso_ctrl_c", SIGINT, "ISO file writtten.",
     [](TOrvTempTree& tree) {
       // 3 GiB, of which the case waits for just 64 MiB to be written, so most of the work is
       // still ahead when the signal comes. The cast is needed because the size does not fit in an
       // int.
       Sparse(tree, "src/big.bin", qint64(3) << 30);
       return Action("action.iso.create", {{"FileListStr", Selection(tree.Path("src/big.bin"))},
                                           {"ISOFile", tree.Path("out.iso")}});
     },
     // Well into the ISO file.
     [](TOrvTempTree&, qint64 pid) { return WrittenBytes(pid) > (qint64(64) << 20); }},
    {"burn_iso_sigterm", SIGTERM, "Burn successful.",
     [](TOrvTempTree& tree) {
       // 4 GiB keeps the burn going long after disc.bin has its first bytes, which is when this
       // case counts as ready.
       Sparse(tree, "big.iso", qint64(4) << 30);
       return Action("action.burner.burniso", {{"CDBurner", "Writer"}, {"ISOFile", tree.Path("big.iso")}});
     },
     [](TOrvTempTree& tree, qint64) { return QFileInfo(tree.Path("disc.bin")).size() > 0; }},
    {"program_after_a_disc_action_ctrl_c", SIGINT, "Program returned code  : 0",
     [](TOrvTempTree& tree) {
       // A tiny image, so the disc action is soon over and the run moves on to sleep. Its 20
       // seconds lie well above the 5 allowed, so a run that let the program finish would fail.
       tree.Add("small/a.txt", "a");
       return Action("action.iso.create", {{"FileListStr", Selection(tree.Path("small/a.txt"))},
                                           {"ISOFile", tree.Path("small.iso")}}) +
              Action("action.process.execute", {{"ProgramName", "/bin/sleep"}, {"Params", "20"}});
     },
     [](TOrvTempTree&, qint64 pid) { return HasChild(pid, "sleep"); }},
};

// Names each test after its case, so a failure shows which one it was without counting indexes.
INSTANTIATE_TEST_SUITE_P(Signals, OrvRunDiscStop, testing::ValuesIn(kStopCases),
                         [](const testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

}  // namespace
