// The extra actions in a real orvrun: File Dependency's last run kept across runs.
#include "Core/Platform/OrvFileTimes.h"
#include "Core/Sdk/OrvKeyEncryption.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <signal.h>
#include <sys/resource.h>

namespace {

// Runs orvrun on generated projects to check the File Dependency, Spelling Check and package
// encryption actions from outside, through exit code, printed text and files. Helper functions
// build the project XML, and RunOrv starts one process and returns its result. The dependency
// tests start orvrun several times on the same tree, because what they check is the state one run
// leaves for the next. The larger spelling tests also watch the process itself: its peak memory,
// its answer to an interrupt, and what it reports when its separate spelling engine dies.
struct RunResult {
  int exitCode = -1;
  QString out;
};

// Settings come from configHome instead of the user's own folder, so tests that run orvrun
// repeatedly pass the same one each time. Standard error is appended after standard output, so the
// text does not show how the two were interleaved. A crash gives -1, which none of the expected
// exit codes matches.
RunResult RunOrv(const QStringList& args, const QString& configHome) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(ORVRUN_PATH), args);
  p.waitForFinished(60000);
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
          QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
}

// A last-run dependency on one file, with a child that says when it runs.
QByteArray DependencyProject(const QString& file, const QByteArray& idAttribute) {
  // The outer action compares the file with its last run. The inner one compares it with a date in
  // 2000, which a file just written is newer than, so it passes whenever it is reached, and its
  // log line shows that the outer action let its children run.
  return "<project><actions><action type=\"action.file.dependency\"" + idAttribute +
         "><property name=\"FileNames\">" + file.toUtf8() +
         "</property><property name=\"MatchMode\">dmLastRun</property><actions>"
         "<action type=\"action.file.dependency\"><property name=\"FileNames\">" +
         file.toUtf8() +
         "</property><property name=\"MatchMode\">dmStatic</property>"
         "<property name=\"StaticDate\">2000-01-01T00:00:00</property></action>"
         "</actions></action></actions></project>\n";
}

TEST(OrvRunExtraActions, FileDependencyRunsItsChildrenOnlyAfterAChangeSinceTheLastRun) {
  // The state must be found again both for an action with an id and for one without, so the whole
  // sequence is run for each.
  for (const QByteArray id : {QByteArray(), QByteArray(" id=\"6f1c2a52-3f0e-4d8e-9a57-1c0ddc5b7a10\"")}) {
    SCOPED_TRACE(id.toStdString());
    TOrvTempTree tree;
    tree.Add(QStringLiteral("src/a.txt"), "x");
    const QString file = tree.Path(QStringLiteral("src/a.txt"));
    const QByteArray project = DependencyProject(file, id);
    tree.Add(QStringLiteral("p.orvproj"), project);
    const QStringList args{tree.Path(QStringLiteral("p.orvproj"))};
    const QString child = QStringLiteral("Using static comparison timestamp");

    // No earlier run is on record, so the file counts as changed and the child runs. The state
    // goes to p.orvstate beside the project.
    RunResult r = RunOrv(args, tree.Path(QStringLiteral("config")));
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(child)) << r.out.toStdString();
    EXPECT_TRUE(tree.Exists(QStringLiteral("p.orvstate")));

    // Nothing was touched since the first run, so the check finds no newer file and skips the
    // child, which is still a success.
    r = RunOrv(args, tree.Path(QStringLiteral("config")));
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("No files are newer than dependency"))) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains(child)) << r.out.toStdString();

    // The time is set a minute ahead, so it is later than the recorded run even if the runs follow
    // each other within one tick of the file system's clock.
    ASSERT_TRUE(TOrvFileTimes::SetLastWrite(file, TOrvFileTime::FromDateTime(QDateTime::currentDateTime().addSecs(60)),
                                            false));
    r = RunOrv(args, tree.Path(QStringLiteral("config")));
    EXPECT_TRUE(r.out.contains(child)) << r.out.toStdString();
    // A build never rewrites the project file.
    EXPECT_EQ(tree.Read(QStringLiteral("p.orvproj")), project);
  }
}

// A last-run dependency with an id whose one child passes or fails.
QByteArray DependencyWithChild(const QString& file, bool childFails) {
  // With Fail set the child fails when no file is newer than its static date. A date in 2100 is
  // later than the file, so the child fails; one in 2000 is earlier, so it passes. Both variants
  // carry the same ids, which lets the state of one project text apply to the other.
  return "<project><actions><action type=\"action.file.dependency\" id=\"0b7d6c1e-5a43-4f7e-8d2a-3c9b1e0f4a21\">"
         "<property name=\"FileNames\">" + file.toUtf8() +
         "</property><property name=\"MatchMode\">dmLastRun</property><actions>"
         "<action type=\"action.file.dependency\" id=\"7e2f9a10-1b6c-4d3e-a5f8-2c4b6d8e0a13\">"
         "<property name=\"FileNames\">" + file.toUtf8() +
         "</property><property name=\"Fail\">True</property><property name=\"MatchMode\">dmStatic</property>"
         "<property name=\"StaticDate\">" + QByteArray(childFails ? "2100-01-01T00:00:00" : "2000-01-01T00:00:00") +
         "</property></action></actions></action></actions></project>\n";
}

TEST(OrvRunExtraActions, AFailedChildKeepsTheLastRunSoTheNextRunChecksAgain) {
  TOrvTempTree tree;
  tree.Add(QStringLiteral("src/a.txt"), "x");
  const QString file = tree.Path(QStringLiteral("src/a.txt"));
  const QStringList args{tree.Path(QStringLiteral("p.orvproj"))};
  const QString config = tree.Path(QStringLiteral("config"));
  const QString child = QStringLiteral("Using static comparison timestamp");
  tree.Add(QStringLiteral("p.orvproj"), DependencyWithChild(file, true));
  // The second round is the real check: had the failed first run been recorded as the last run,
  // the unchanged file would be skipped and the child's line would be missing.
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    const RunResult r = RunOrv(args, config);
    EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(child)) << r.out.toStdString();
  }
  // Mended, the child runs once more and then the check skips it.
  tree.Add(QStringLiteral("p.orvproj"), DependencyWithChild(file, false));
  // The source file is still the one from the start, so the child runs only because neither failed
  // run was recorded. This passing run is recorded, and the next one skips the child.
  RunResult r = RunOrv(args, config);
  EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(child)) << r.out.toStdString();
  r = RunOrv(args, config);
  EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
  EXPECT_FALSE(r.out.contains(child)) << r.out.toStdString();
}

TEST(OrvRunExtraActions, AFileDependencyWithoutAnIdWarnsAtLoadNamingItsLine) {
  TOrvTempTree tree;
  tree.Add(QStringLiteral("a.txt"), "x");
  tree.Add(QStringLiteral("p.orvproj"),
           "<project>\n<actions>\n"
           "<action type=\"action.file.dependency\" id=\"5c1e7f3a-9b2d-4e6f-8a0c-1d3e5f7a9b2c\">"
           "<property name=\"FileNames\">" + tree.Path(QStringLiteral("a.txt")).toUtf8() + "</property></action>\n"
           "<action type=\"action.file.dependency\"><property name=\"FileNames\">" +
               tree.Path(QStringLiteral("a.txt")).toUtf8() + "</property></action>\n"
           "</actions>\n</project>\n");
  const RunResult r = RunOrv({tree.Path(QStringLiteral("p.orvproj"))}, tree.Path(QStringLiteral("config")));
  EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
  // The expected text stops at the opening quote, so the id that the warning suggests is not
  // compared.
  const QString warning = QStringLiteral("p.orvproj:4: the File Dependency action has no id: the values it keeps "
                                         "between runs follow its place in the tree, so inserting actions above it "
                                         "resets them; give it one, such as id=\"");
  // Exactly one warning shows that the first action, which has an id, is not reported.
  EXPECT_EQ(r.out.count(QStringLiteral("has no id")), 1) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(warning)) << r.out.toStdString();
}

TEST(OrvRunExtraActions, SpellingCheckAndEncryptActionPackageRunInOrvrun) {
  // The dictionary comes from a system package, so its absence stops the test with a hint rather
  // than a puzzling spelling result.
  ASSERT_TRUE(QFileInfo::exists(QStringLiteral("/usr/share/hunspell/en_US.dic")))
      << "hunspell-en-us is not installed (run scripts/setup.sh)";
  TOrvTempTree tree;
  // wrongclass stands inside a tag and must not be counted. Of the visible words only quikc is
  // unknown, which gives the count of 1 and the single line in unknown.txt.
  tree.Add(QStringLiteral("doc.html"), "<p class=\"wrongclass\">The quikc brown fox</p>\n");
  tree.Add(QStringLiteral("pkg.orvap"), "<actionpackage formatversion=\"80\"><action name=\"A\"/></actionpackage>\n");
  const QByteArray dir = tree.Path().toUtf8();
  tree.Add(QStringLiteral("p.orvproj"),
           "<project><actions>"
           "<action type=\"action.spellcheck\"><property name=\"SourceFile\">" + dir +
               "/doc.html</property><property name=\"FailIfUnknownWordsFound\">False</property>"
               "<property name=\"WriteUnknownWordsToFile\">True</property>"
               "<property name=\"UnknownWordFile\">" + dir + "/unknown.txt</property>"
               "<property name=\"Dictionaries\"><item>/usr/share/hunspell/en_US.dic</item></property></action>"
               "<action type=\"action.verrin.package.encrypt\"><property name=\"ActionPackageFile\">" + dir +
               "/pkg.orvap</property><property name=\"OutputEncryptedFile\">" + dir +
               "/pkg.orvapx</property><property name=\"PWDCookie\">pa55word</property></action>"
               "</actions></project>\n");
  const RunResult r = RunOrv({tree.Path(QStringLiteral("p.orvproj"))}, tree.Path(QStringLiteral("config")));
  EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("1 unknown words found"))) << r.out.toStdString();
  EXPECT_EQ(tree.Read(QStringLiteral("unknown.txt")), QByteArray("quikc\n"));
  const QByteArray out = tree.Read(QStringLiteral("pkg.orvapx"));
  ASSERT_TRUE(out.startsWith("ORVAPX1 orvanto\r\n")) << out.toStdString();
  // The header is 17 bytes long, 15 for the text and 2 for the line end, so the encrypted text
  // starts at offset 17. Decrypting it with the project's password must give back the package
  // unchanged.
  EXPECT_EQ(DecryptStringWithKey(QString::fromLatin1(out.mid(17)), QStringLiteral("pa55word")).toUtf8(),
            tree.Read(QStringLiteral("pkg.orvap")));
}

const QString kDictionary = QStringLiteral("/usr/share/hunspell/en_US.dic");

// A text of common words after one unknown one, about bytes long.
void WriteBigText(const QString& path, qint64 bytes) {
  // The function returns nothing because gtest's ASSERT macros can only be used in void functions.
  QFile out(path);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  QByteArray block = "qwzxv\n";
  while (block.size() < (1 << 20)) block += "the quick brown fox jumps over the lazy dog, and then it sleeps\n";
  // Whole blocks are written until the size is reached, so the file may end up slightly longer
  // than asked. A block is 6 bytes plus 16384 lines of 64, or 1048582 bytes; for 48 MiB that makes
  // 48 blocks, 288 bytes over. The unknown word opens each block, so it occurs throughout the
  // file.
  for (qint64 written = 0; written < bytes; written += block.size()) ASSERT_EQ(out.write(block), block.size());
}

// Unknown words are allowed, so the exit code shows whether the check itself worked, and the words
// it found go to unknown.txt in dir.
QByteArray SpellProject(const QString& dir, const QString& source, const QString& dictionary = kDictionary) {
  return "<project><actions><action type=\"action.spellcheck\"><property name=\"SourceFile\">" + source.toUtf8() +
         "</property><property name=\"FailIfUnknownWordsFound\">False</property>"
         "<property name=\"WriteUnknownWordsToFile\">True</property><property name=\"UnknownWordFile\">" +
         dir.toUtf8() + "/unknown.txt</property><property name=\"Dictionaries\"><item>" + dictionary.toUtf8() +
         "</item></property></action></actions></project>\n";
}

// The pid of a child of parent whose program is name, 0 when there is none.
qint64 ChildNamed(qint64 parent, const QByteArray& name) {
  for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
    // Entries of /proc that are not processes have no stat file, and a process may end between the
    // listing and the open; both are passed over.
    if (!stat.open(QIODevice::ReadOnly)) continue;
    const QByteArray text = stat.readAll();
    // The name stands in parentheses and may contain some itself, so the last closing one ends it.
    // In "812 (orvspellkit) S 790" they are at 4 and 16, and the text from 18 on splits into the
    // state S and the parent 790, which is rest[1].
    const qsizetype open = text.indexOf('('), close = text.lastIndexOf(')');
    if (open < 0 || close < open) continue;
    const QList<QByteArray> rest = text.mid(close + 2).split(' ');
    // Linux cuts the name in stat to 15 characters, so a longer name would not match; orvspellkit
    // has 11.
    if (text.mid(open + 1, close - open - 1) == name && rest.size() > 1 && rest[1].toLongLong() == parent)
      return entry.toLongLong();
  }
  return 0;
}

TEST(OrvRunExtraActions, SpellingCheckReadsALargeFileInSlices) {
  ASSERT_TRUE(QFileInfo::exists(kDictionary)) << "hunspell-en-us is not installed (run scripts/setup.sh)";
  TOrvTempTree tree;
  // The size is also the memory limit below, so the file must stay well above what orvrun and its
  // engine need without it.
  constexpr qint64 kSize = qint64(48) << 20;
  WriteBigText(tree.Path(QStringLiteral("big.txt")), kSize);
  tree.Add(QStringLiteral("p.orvproj"), SpellProject(tree.Path(), tree.Path(QStringLiteral("big.txt"))));
  const RunResult r = RunOrv({tree.Path(QStringLiteral("p.orvproj"))}, tree.Path(QStringLiteral("config")));
  EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
  // The word occurs once in each of the 48 blocks but counts once, so repeats must be recognised
  // across slices too.
  EXPECT_TRUE(r.out.contains(QStringLiteral("1 unknown words found"))) << r.out.toStdString();
  EXPECT_EQ(tree.Read(QStringLiteral("unknown.txt")), QByteArray("qwzxv\n"));
  // The largest child waited for so far: orvrun, or its spelling engine. Holding the
  // file's text, let alone its words, would take several times the file.
  rusage usage{};
  // The kernel reports the peak in KiB, hence the factor 1024; the limit of 48 MiB is 49152 KiB.
  // The peak covers the children of this whole test process, so a bigger one started by an earlier
  // test would count here as well.
  ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &usage), 0);
  EXPECT_LT(qint64(usage.ru_maxrss) * 1024, kSize) << "peak resident set " << usage.ru_maxrss << " KiB";
}

TEST(OrvRunExtraActions, CtrlCStopsASpellingCheckWithoutWritingItsWordFile) {
  ASSERT_TRUE(QFileInfo::exists(kDictionary)) << "hunspell-en-us is not installed (run scripts/setup.sh)";
  TOrvTempTree tree;
  // The text has to be long enough for the check to be still running when the signal arrives.
  WriteBigText(tree.Path(QStringLiteral("big.txt")), qint64(64) << 20);
  tree.Add(QStringLiteral("p.orvproj"), SpellProject(tree.Path(), tree.Path(QStringLiteral("big.txt"))));
  QProcess run;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), tree.Path(QStringLiteral("config")));
  run.setProcessEnvironment(env);
  run.start(QStringLiteral(ORVRUN_PATH), {tree.Path(QStringLiteral("p.orvproj"))});
  ASSERT_TRUE(run.waitForStarted());
  // Once the spelling engine runs, the check is under way.
  qint64 engine = 0;
  // The search is repeated every 25 ms, at most 400 times, so the engine has about ten seconds to
  // appear. The loop ends as soon as a pid is found.
  for (int i = 0; i < 400 && !(engine = ChildNamed(run.processId(), "orvspellkit")); ++i) QThread::msleep(25);
  ASSERT_GT(engine, 0) << "the spelling engine did not start";
  // The pause lets the check get into the text, so that the interrupt meets it at work and not
  // while starting.
  QThread::msleep(300);
  ::kill(pid_t(run.processId()), SIGINT);
  ASSERT_TRUE(run.waitForFinished(60000));
  const QString out = QString::fromUtf8(run.readAllStandardOutput() + run.readAllStandardError());
  // 130 is 128 plus 2, the number of SIGINT, as shells report an interrupted program.
  EXPECT_EQ(run.exitCode(), 130) << out.toStdString();
  EXPECT_FALSE(out.contains(QStringLiteral("unknown words found"))) << out.toStdString();
  EXPECT_FALSE(tree.Exists(QStringLiteral("unknown.txt")));
  // A partly written word file under another name, such as a temporary one, must not be left
  // behind either.
  EXPECT_TRUE(tree.Files().filter(QStringLiteral("unknown")).isEmpty()) << tree.Files().join(u' ').toStdString();
}

TEST(OrvRunExtraActions, ADictionaryThatCrashesTheSpellingEngineFailsTheActionAndOrvrunReportsIt) {
  TOrvTempTree tree;
  // libhunspell 1.7 overflows its heap loading these morphological aliases.
  tree.Add(QStringLiteral("hostile.aff"), "AM 3\nAM ph:\nAM st:y is:z\nAM ph:\n");
  tree.Add(QStringLiteral("hostile.dic"), "100000\na\tb\n");
  tree.Add(QStringLiteral("doc.txt"), "teh\n");
  tree.Add(QStringLiteral("p.orvproj"), SpellProject(tree.Path(), tree.Path(QStringLiteral("doc.txt")),
                                                     tree.Path(QStringLiteral("hostile.dic"))));
  const RunResult r = RunOrv({tree.Path(QStringLiteral("p.orvproj"))}, tree.Path(QStringLiteral("config")));
  // Exit code 1 and not -1 shows that orvrun itself outlived the crash, which stayed within the
  // engine's process, and reported it as a failed action.
  EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
  // The expected text stops before the reason, since how the engine ends may differ between
  // systems.
  EXPECT_TRUE(r.out.contains(QStringLiteral("The dictionary %1 could not be loaded: the spelling engine ")
                                 .arg(tree.Path(QStringLiteral("hostile.dic")))))
      << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("Action failed: Spelling Check"))) << r.out.toStdString();
  EXPECT_FALSE(tree.Exists(QStringLiteral("unknown.txt")));
}

}  // namespace
