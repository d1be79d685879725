// The Subversion actions in a real orvrun on a local file:// repository: the
// recording wrapper notes what svn received, and svn itself reads the results back.
#include "Core/Host/OrvCrypto.h"
#include "OrvSvnFixture.h"

#include <QProcess>
#include <QUrl>

namespace {

// Drives the Subversion actions through a real orvrun process and checks the outcome from two
// sides: what the recording wrapper says the client was given, and what svn reports about the
// repository afterwards. Property and Action build the project XML, and the fixture's Run writes
// project and options, starts orvrun and returns exit code and log. The key below is put into the
// environment before a test body runs, because the test encrypts a password with it and orvrun,
// which inherits that environment, has to decrypt the same text.
const QByteArray kKey = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";

struct RunResult {
  int exitCode = -1;
  QString out;
};

// Values such as the commit comment First "real" commit hold quotes, and URLs or paths may hold an
// ampersand; escaping keeps the project file well formed, and the XML reader turns the text back.
QByteArray Escaped(const QString& text) { return text.toHtmlEscaped().toUtf8(); }

QByteArray Property(const char* name, const QString& value) {
  return QByteArray("<property name=\"") + name + "\">" + Escaped(value) + "</property>";
}

// Plain properties are escaped one by one, while extra goes in as finished XML. That is how an
// encrypted property, which needs an additional attribute, gets into an action.
QByteArray Action(const char* type, const QList<QPair<const char*, QString>>& properties,
                  const QByteArray& extra = {}) {
  QByteArray out = QByteArray("<action type=\"") + type + "\">";
  for (const auto& [name, value] : properties) out += Property(name, value);
  return out + extra + "</action>";
}

class OrvRunSubversion : public testing::Test {
protected:
  void SetUp() override { qputenv("ORV_SECRET_KEY", kKey); }
  // The variable belongs to the whole test process, so it is taken away again before another test
  // starts.
  void TearDown() override { qunsetenv("ORV_SECRET_KEY"); }

  // withLocation False: the options name no client folder.
  RunResult Run(const QByteArray& actions, const QStringList& vars = {}, const QByteArray& optionsExtra = {},
                bool withLocation = true) {
    const QByteArray location = withLocation ? "SubversionPath=" + repo.BinDir().toUtf8() + "\n" : QByteArray();
    repo.Tree().Add(QStringLiteral("options.ini"), "[Subversion]\n" + location + optionsExtra);
    repo.Tree().Add(QStringLiteral("p.orvproj"), "<project><actions>" + actions + "</actions></project>\n");
    QStringList args = {repo.Path(QStringLiteral("p.orvproj")), QStringLiteral("--options"),
                        repo.Path(QStringLiteral("options.ini"))};
    for (const QString& v : vars) args << QStringLiteral("--var") << v;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), repo.Path(QStringLiteral("config")));
    // Putting the wrapper's folder first on PATH means that a run without a configured client
    // folder also finds the wrapper, so its calls are recorded in the same way.
    env.insert(QStringLiteral("PATH"), repo.BinDir() + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ORVRUN_PATH), args);
    p.waitForFinished(120000);
    // A crashed runner gives -1 and cannot be mistaken for an ordinary exit code.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput())};
  }

  TOrvSvnRepo repo;
};

// One project walks through the actions in an order where later ones need earlier results:
// checkout makes the working copy, mkdir and add schedule what commit sends, copy makes the tag
// that export and switch use, and delete gives revert something to undo.
TEST_F(OrvRunSubversion, CheckoutAddCommitAndTheRestLandForReal) {
  repo.Seed({{"trunk/a.txt", "one\n"}});
  const QString wc = repo.Path(QStringLiteral("work"));
  repo.Tree().Add(QStringLiteral("import/i.txt"), "i\n");
  // Unversioned before the checkout, which leaves it in place for Add.
  repo.Tree().Add(QStringLiteral("work/b.txt"), "b\n");
  const QString sealed = OrvEncryptString(QStringLiteral("top secret"));
  ASSERT_FALSE(sealed.isEmpty());
  const QByteArray password = "<property name=\"Cookie\" encrypted=\"true\">" + sealed.toUtf8() + "</property>";
  // Takes the list by value so that WorkFolder can be put in front without touching the caller's
  // list.
  const auto inWc = [&](QList<QPair<const char*, QString>> p) {
    p.prepend({"WorkFolder", wc});
    return p;
  };
  QByteArray actions;
  actions +=
      Action("action.svn.checkout", {{"WorkFolder", repo.Path()}, {"Source", repo.Url("trunk")}, {"Destination", wc}});
  actions += Action("action.svn.generic", inWc({{"SubVersionCommand", "cat"}, {"Path", repo.Url("trunk/a.txt")}}));
  actions += Action("action.svn.mkdir", inWc({{"Path", "docs"}}));
  actions += Action("action.svn.add", inWc({{"Path", "b.txt"}}));
  actions += Action("action.svn.commit", inWc({{"Comment", "First \"real\" commit"}, {"UserName", "dave"}}), password);
  actions += Action("action.svn.copy",
                    inWc({{"Source", repo.Url("trunk")}, {"Destination", repo.Url("tag")}, {"Comment", "tag it"}}));
  actions += Action("action.svn.export", inWc({{"Source", repo.Url("tag")}, {"Destination", repo.Path("exp")}}));
  actions += Action("action.svn.import",
                    inWc({{"Source", repo.Path("import")}, {"Destination", repo.Url("imp")}, {"Comment", "import"}}));
  actions += Action("action.svn.delete", inWc({{"Path", "a.txt"}}));
  actions += Action("action.svn.revert", inWc({{"Path", "a.txt"}}));
  actions += Action("action.svn.switch", inWc({{"Destination", repo.Url("tag")}}));
  actions += Action("action.svn.cleanup", inWc({}));
  // Runs after the switch, which is why the URL looked for in the log below is the one of the tag
  // and not of trunk.
  actions += Action("action.svn.info", inWc({{"AuthorTargetVariable", "WHO"}, {"URLTargetVariable", "WHERE"}}));
  actions += Action("action.svn.update", inWc({{"Path", "."}}));
  // The project declares no variables, so the two targets of the info action come into being
  // through --var, with no value yet.
  const RunResult r = Run(actions, {QStringLiteral("WHO="), QStringLiteral("WHERE=")});
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();

  // Asks the repository itself, through svn, so the commit is judged by what was stored and not by
  // what orvrun logged.
  const QString log = repo.Svn({QStringLiteral("log"), QStringLiteral("--xml"), QStringLiteral("-v"), repo.Url()});
  EXPECT_TRUE(log.contains(QStringLiteral("<author>dave</author>"))) << log.toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral("<msg>First \"real\" commit</msg>"))) << log.toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral("/trunk/docs</path>"))) << log.toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral("/trunk/b.txt</path>"))) << log.toStdString();
  EXPECT_EQ(repo.Tree().Read(QStringLiteral("exp/a.txt")), QByteArray("one\n"));
  EXPECT_TRUE(repo.Svn({QStringLiteral("ls"), repo.Url("imp")}).contains(QStringLiteral("i.txt")));
  EXPECT_EQ(repo.Tree().Read(QStringLiteral("work/a.txt")), QByteArray("one\n")) << "revert brought it back";
  EXPECT_TRUE(r.out.contains(QStringLiteral("info: Last Changed Author: dave"))) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("info: URL: ") + repo.Url("tag"))) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("info: one"))) << "Generic's cat output is logged";
  EXPECT_FALSE(r.out.contains(QStringLiteral("top secret"))) << r.out.toStdString();

  // The loop would pass with no commit among the calls, so this flag makes sure that the password
  // checks below really ran.
  bool commitSeen = false;
  for (const TOrvSvnCall& call : repo.Calls()) {
    EXPECT_FALSE(call.args.join(u' ').contains(QStringLiteral("secret"))) << call.args.join(u' ').toStdString();
    // Nothing but commit was given a password, so the other calls must get no standard input.
    if (call.args.value(0) != QStringLiteral("commit")) {
      EXPECT_TRUE(call.input.isEmpty()) << call.args.join(u' ').toStdString();
      continue;
    }
    commitSeen = true;
    EXPECT_EQ(call.args, (QStringList{"commit", "--force-log", "--message", "First \"real\" commit",
                                      "--non-interactive", "--password-from-stdin", "--username", "dave"}));
    // The password travels through standard input. On the command line it would be visible to
    // other programs in the process list, which is why the arguments are searched for it as well.
    EXPECT_EQ(call.input, QStringLiteral("top secret"));
    EXPECT_EQ(call.cwd, wc);
  }
  EXPECT_TRUE(commitSeen);
}

// A second working copy commits "theirs" to a.txt while the first holds an uncommitted "mine", so
// the later update has to conflict. The update stands last because its failure ends the run with
// 1; status and pinning have to be done by then.
TEST_F(OrvRunSubversion, UpdateConflictsStatusCountersAndPinnedExternals) {
  repo.Seed({{"a.txt", "one\n"}, {"lib/l.txt", "l\n"}});
  repo.Svn({QStringLiteral("checkout"), repo.Url(), repo.Path(QStringLiteral("other"))});
  repo.Tree().Add(QStringLiteral("other/a.txt"), "theirs\n");
  repo.Svn({QStringLiteral("commit"), QStringLiteral("-m"), QStringLiteral("t"), repo.Path(QStringLiteral("other"))});
  repo.Tree().Add(QStringLiteral("wc/a.txt"), "mine\n");
  repo.Tree().Add(QStringLiteral("wc/new.txt"), "n\n");
  repo.Tree().Add(QStringLiteral("ext.txt"), (repo.Url("lib") + " vendor\n").toUtf8());
  repo.Svn({QStringLiteral("propset"), QStringLiteral("svn:externals"), QStringLiteral("-F"),
            repo.Path(QStringLiteral("ext.txt")), repo.Path(QStringLiteral("wc"))});
  const QString wc = repo.Path(QStringLiteral("wc"));
  QByteArray actions;
  actions += Action("action.svn.status", {{"WorkFolder", wc},
                                          {"FailCond1", "fcTotalItemsModified"},
                                          {"FailLogic1", "flGT"},
                                          {"FailCondCount1", "5"},
                                          {"SubVersion16OrHigher", "True"},
                                          {"IgnoreExternals", "True"}});
  actions += Action("action.svn.pinexternal", {{"WorkFolder", wc}, {"Source", "."}});
  actions += Action("action.svn.update", {{"WorkFolder", wc}, {"FailOnConflicts", "True"}});
  const RunResult r = Run(actions);
  EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("info: Total Items Modified : 1"))) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("info: Total Items Not Under Version Control : 1"))) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("info: Total Properties Modified : 1"))) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("info: Total items with Newer Revisions : 1"))) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("error: Conflicting updates in \"a.txt\""))) << r.out.toStdString();
  // The repository has moved on to revision 2 with the change to a.txt, but lib was last changed
  // in revision 1, and that is the one pinned. The stored value ends with a newline and propget
  // prints another, hence two.
  EXPECT_EQ(repo.Svn({QStringLiteral("propget"), QStringLiteral("svn:externals"), wc}),
            "-r1 " + repo.Url("lib") + " vendor\n\n");
  const auto calls = repo.Calls();
  // Stops here when calls are missing, since the indexing below would run past the end.
  ASSERT_GE(calls.size(), 4u);
  EXPECT_EQ(calls[0].args, (QStringList{"status", "--ignore-externals", "--non-interactive", "--show-updates"}));
  EXPECT_EQ(calls[1].args,
            (QStringList{"propget", "--xml", "--non-interactive", "--depth=immediates", "--", "svn:externals", "."}));
  EXPECT_EQ(calls[2].args, (QStringList{"info", "--xml", "--non-interactive", "--", repo.Url("lib")}));
  EXPECT_EQ(calls[3].args.mid(0, 3), (QStringList{"propset", "svn:externals", "-F"}));
  EXPECT_TRUE(calls[3].args.value(3).endsWith(QStringLiteral("/externals.tmp")));
  // The new definitions are handed to propset in a file. Both that file and the folder that held
  // it must be gone after the run.
  EXPECT_FALSE(QFileInfo::exists(calls[3].args.value(3))) << "the temporary file is removed";
  EXPECT_FALSE(QFileInfo::exists(QFileInfo(calls[3].args.value(3)).path()));
}

// Source two levels below the root, every relative form, Source as a URL and as a working
// copy: each pinned line names the folder svn itself checks out for that external.
TEST_F(OrvRunSubversion, PinExternalsResolvesRelativeUrlsAsSvnDoes) {
  // The path part of the repository URL gives the form that starts with a single slash, which svn
  // resolves against the server root.
  const QString repoPath = QUrl(repo.Url()).path();
  repo.Seed({{"lib/l.txt", "l\n"},
             {"proj/lib2/l2.txt", "l2\n"},
             {"proj/trunk/t.txt", "t\n"},
             {"proj/trunk/lib3/l3.txt", "l3\n"},
             {"proj/trunk/sub/s.txt", "s\n"}});
  const QString wc = repo.Path(QStringLiteral("trunk-wc"));
  repo.Svn({QStringLiteral("checkout"), repo.Url("proj/trunk"), wc});
  // Set on proj/trunk: ^/lib counts from the repository root, and ../lib2 counts from the folder's
  // own URL, which gives proj/lib2.
  repo.Tree().Add(QStringLiteral("e1.txt"), "^/lib ext1\n../lib2 ext2\n");
  // Set on proj/trunk/sub, so the same kind of ../ ends one level deeper: ../lib3 becomes
  // proj/trunk/lib3.
  repo.Tree().Add(QStringLiteral("e2.txt"), ("../lib3 ext3\n" + repoPath + "/lib ext4\n").toUtf8());
  repo.Svn({QStringLiteral("propset"), QStringLiteral("svn:externals"), QStringLiteral("-F"),
            repo.Path(QStringLiteral("e1.txt")), wc});
  repo.Svn({QStringLiteral("propset"), QStringLiteral("svn:externals"), QStringLiteral("-F"),
            repo.Path(QStringLiteral("e2.txt")), wc + QStringLiteral("/sub")});
  repo.Svn({QStringLiteral("commit"), QStringLiteral("-m"), QStringLiteral("ext"), wc});
  // This update makes svn fetch the externals just committed, and expected reads its answers from
  // those folders.
  repo.Svn({QStringLiteral("update"), wc});
  // What svn's own checkout made of each definition: the URL, and its last changed revision.
  const auto expected = [&](const QString& dir, const QString& name) {
    const auto item = [&](const char* what) {
      return repo
          .Svn({QStringLiteral("info"), QStringLiteral("--show-item"), QString::fromLatin1(what),
                wc + u'/' + dir + name})
          .trimmed();
    };
    return QStringLiteral("-r%1 %2 %3").arg(item("last-changed-revision"), item("url"), name);
  };
  const QString top = expected(QString(), QStringLiteral("ext1")) + u'\n' + expected(QString(), QStringLiteral("ext2"));
  const QString sub = expected(QStringLiteral("sub/"), QStringLiteral("ext3")) + u'\n' +
                      expected(QStringLiteral("sub/"), QStringLiteral("ext4"));
  // Checks the expectation itself against known URLs first, because a failed svn query would leave
  // blanks that prove nothing.
  ASSERT_TRUE(top.startsWith(QStringLiteral("-r1 ") + repo.Url("lib") + QStringLiteral(" ext1"))) << top.toStdString();
  ASSERT_TRUE(sub.contains(repo.Url("proj/trunk/lib3") + QStringLiteral(" ext3"))) << sub.toStdString();

  for (const QString& source : {repo.Url("proj/trunk"), QStringLiteral(".")}) {
    SCOPED_TRACE(source.toStdString());
    // Undoes the property change of the previous pass, so the second form of Source starts from
    // the committed relative definitions and not from lines already pinned.
    repo.Svn({QStringLiteral("revert"), QStringLiteral("-R"), wc});
    const RunResult r = Run(Action("action.svn.pinexternal", {{"WorkFolder", wc}, {"Source", source}}));
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_EQ(repo.Svn({QStringLiteral("propget"), QStringLiteral("svn:externals"), wc}), top + QStringLiteral("\n\n"));
    EXPECT_EQ(repo.Svn({QStringLiteral("propget"), QStringLiteral("svn:externals"), wc + QStringLiteral("/sub")}),
              sub + QStringLiteral("\n\n"));
  }
}

TEST_F(OrvRunSubversion, OptionsWithoutAClientFolderUseTheSvnOnPath) {
  repo.Seed({{"a.txt", "one\n"}});
  // Drops calls recorded up to here, so that the count below covers this run alone.
  repo.ClearCalls();
  const RunResult r =
      Run(Action("action.svn.update", {{"WorkFolder", repo.Path(QStringLiteral("wc"))}}), {}, {}, false);
  EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("Subversion update successful"))) << r.out.toStdString();
  // The recording wrapper, first on PATH, is the client that ran.
  ASSERT_EQ(repo.Calls().size(), 1u);
  EXPECT_EQ(repo.Calls().back().args.value(0), QStringLiteral("update"));
}

// With nothing to pin the action fails, and the recorded calls must hold no propset, so the
// working copy's properties stay as they were.
TEST_F(OrvRunSubversion, PinExternalsWithoutDefinitionsChangesNothing) {
  repo.Seed({{"a.txt", "one\n"}});
  const RunResult r = Run(Action("action.svn.pinexternal", {{"WorkFolder", repo.Path("wc")}, {"Source", "."}}));
  EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("error: No svn:externals definitions found for [.]")))
      << r.out.toStdString();
  for (const TOrvSvnCall& call : repo.Calls()) EXPECT_NE(call.args.value(0), QStringLiteral("propset"));
}

}  // namespace
