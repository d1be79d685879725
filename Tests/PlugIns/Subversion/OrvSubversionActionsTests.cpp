// The Subversion actions against the real svn client on a local file://
// repository; a wrapper records each argument vector svn received.
#include "OrvRowName.h"
#include "OrvSvnFixture.h"
#include "PlugIns/Subversion/OrvSubversionCommands.h"
#include "PlugIns/Subversion/OrvSubversionInfo.h"
#include "PlugIns/Subversion/OrvSubversionOptions.h"
#include "PlugIns/Subversion/OrvSubversionPinExternals.h"
#include "PlugIns/Subversion/OrvSubversionStatus.h"

#include <QDirIterator>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using OrvTest::PrintTo;

// Gives each test a repository with its own working copy, a host and the Subversion options. Tests
// read back both sides: the calls the svn wrapper recorded and the messages in the host's log.
struct TSvnFixture {
  TOrvSvnRepo repo;
  TOrvTestHost host;
  TSubversionOptions* options = nullptr;

  TSvnFixture() {
    // The options have to be registered before they can be looked up on the next line. Their
    // location then points at the folder with the recording wrapper, and the project folder at the
    // working copy, which an action without a work folder falls back to.
    TSubversionOptions::RegisterOptions(host.Host().OptionsService());
    options = dynamic_cast<TSubversionOptions*>(SubversionOptions(&host.Services()));
    options->SetSubversionLocation(repo.BinDir());
    host.Context().SetProjectDir(repo.Path(QStringLiteral("wc")));
  }
  // Makes an action that works in the fixture's working copy. WorkFolder is set first so that the
  // settings can replace it; {"WorkFolder", ""} gives an action with none.
  template <class T>
  std::unique_ptr<T> Create(const QVariantMap& settings = {}) {
    auto action = host.Create<T>();
    action->setProperty("WorkFolder", repo.Path(QStringLiteral("wc")));
    // setProperty returns false for a name the class does not declare, so a misspelt setting fails
    // the test here and is not silently ignored. The map hands the settings over sorted by key,
    // not in the order written.
    for (auto it = settings.begin(); it != settings.end(); ++it)
      EXPECT_TRUE(action->setProperty(it.key().toLatin1(), it.value())) << it.key().toStdString();
    return action;
  }
  std::string Dump() { return host.Log().Dump().toStdString(); }
  // Needs the tag to match as well, so the same text logged as information does not pass for an
  // error.
  bool Logged(const QString& text, TStatusTag tag) { return host.Log().Has(text, tag); }
};

// The newest revision as XML, where author and message stand in separate elements that can be
// matched exactly.
QString LogXml(TOrvSvnRepo& repo) {
  return repo.Svn(
      {QStringLiteral("log"), QStringLiteral("--xml"), QStringLiteral("-r"), QStringLiteral("HEAD"), repo.Url()});
}

// svnserve on loopback over the fixture's repository, letting in only one
// user with one password and nobody anonymously: an svn call succeeds only
// when the password really reached the client.
class TSvnServe {
public:
  // The access rules are written into the repository's conf folder before the server starts, so no
  // client can connect under other rules. Start() sets the port only after a successful
  // connection, so a port still at 0 means that the attempt failed.
  TSvnServe(TOrvSvnRepo& repo, const QString& user, const QString& password) {
    repo.Tree().Add(QStringLiteral("repo/conf/svnserve.conf"),
                    "[general]\nanon-access = none\nauth-access = write\npassword-db = passwd\n");
    repo.Tree().Add(QStringLiteral("repo/conf/passwd"), "[users]\n" + user.toUtf8() + " = " + password.toUtf8() + "\n");
    // A free port can be taken by someone else before svnserve binds it.
    for (int attempt = 0; attempt < 5 && m_port == 0; ++attempt) Start(repo.Path());
    if (m_port == 0)
      ADD_FAILURE() << "svnserve did not start (install Debian's subversion: bash scripts/setup.sh): "
                    << m_process.readAllStandardError().toStdString();
  }
  // Killing and then waiting makes sure that the process is gone before the QProcess member is
  // destroyed.
  ~TSvnServe() {
    m_process.kill();
    m_process.waitForFinished(5000);
  }
  // The server's root is the folder above the repository, hence the "/repo" part. Url("a.txt")
  // adds "/a.txt" to that, and an empty argument gives the repository itself, without a slash at
  // the end.
  QString Url(const QString& inRepo = {}) const {
    const QString root = QStringLiteral("svn://127.0.0.1:%1/repo").arg(m_port);
    return inRepo.isEmpty() ? root : root + QLatin1Char('/') + inRepo;
  }

private:
  // Does two jobs on the loopback interface and returns a port, or 0 on failure. Binding to port 0
  // has the system choose a free one; connecting returns the given port if something listens
  // there. The socket is closed in either case, so a port found by binding is free again but not
  // reserved.
  static int Socket(int port, bool connectTo) {
    // Close-on-exec keeps the descriptor from being inherited by a child process.
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const auto* any = reinterpret_cast<const sockaddr*>(&address);
    const bool ok = connectTo ? connect(fd, any, sizeof address) == 0 : bind(fd, any, sizeof address) == 0;
    // After binding to port 0 the local structure still says 0; getsockname fills in the port that
    // the system chose.
    if (ok && !connectTo) {
      socklen_t size = sizeof address;
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    }
    close(fd);
    return ok ? ntohs(address.sin_port) : 0;
  }
  // Tries one port. It returns with m_port still 0 when the process does not start, ends early or
  // never answers, and the constructor then tries again with another port.
  void Start(const QString& root) {
    const int port = Socket(0, false);
    // With --foreground the server stays this QProcess's own child and does not detach, so kill()
    // reaches it and its state can be watched below.
    m_process.start(QStringLiteral("svnserve"),
                    {QStringLiteral("-d"), QStringLiteral("--foreground"), QStringLiteral("-r"), root,
                     QStringLiteral("--listen-host"), QStringLiteral("127.0.0.1"), QStringLiteral("--listen-port"),
                     QString::number(port)});
    if (!m_process.waitForStarted(5000)) return;
    // A started process is not yet a listening one, so the port is probed up to 200 times at 25
    // ms, about 5 seconds. If the server has exited, for instance because the port was taken, the
    // loop ends at once.
    for (int i = 0; i < 200 && m_process.state() == QProcess::Running; ++i) {
      if (Socket(port, true) == port) {
        m_port = port;
        return;
      }
      QThread::msleep(25);
    }
    // Ends a server that never answered, so that the same QProcess can be started again.
    m_process.kill();
    m_process.waitForFinished(5000);
  }

  QProcess m_process;
  // 0 until a server has accepted a connection.
  int m_port = 0;
};

// Every call's arguments, and no argument holding the password.
void ExpectPasswordOnlyOnStdin(const std::vector<TOrvSvnCall>& calls, const QString& password) {
  for (const TOrvSvnCall& call : calls) {
    SCOPED_TRACE(call.args.join(u' ').toStdString());
    EXPECT_TRUE(call.args.contains(QStringLiteral("--password-from-stdin")));
    // Looks for the password inside longer arguments too, such as "--password=..." forms. The
    // password must not be empty, because every string contains the empty one.
    for (const QString& arg : call.args) EXPECT_FALSE(arg.contains(password));
    EXPECT_EQ(call.input, password);
  }
}

// The switches must come in the action's own order whatever the order of the settings: user name
// after --quiet, then "--" and the path. "builder" comes from the default user in the options,
// since the action names none, and --non-interactive is there without being asked for.
TEST(OrvSvnBase, UpdateWritesTheAcceptedSwitchesInTableOrder) {
  TSvnFixture f;
  f.repo.Seed({{"a.txt", "one\n"}});
  f.options->SetDefaultUser(QStringLiteral("builder"));
  auto update = f.Create<TOrvSubversionUpdate>({{"Quiet", true}, {"Path", "."}});
  ASSERT_TRUE(f.host.Run(*update)) << f.Dump();
  EXPECT_EQ(f.repo.LastArgs(),
            (QStringList{"update", "--non-interactive", "--quiet", "--username", "builder", "--", "."}));
  EXPECT_EQ(f.repo.Calls().back().cwd, f.repo.Path(QStringLiteral("wc")));
  EXPECT_TRUE(f.Logged(QStringLiteral("Subversion update successful"), stSuccess)) << f.Dump();
}

TEST(OrvSvnBase, CommitCarriesMessageAuthorAndMaskedPassword) {
  TSvnFixture f;
  f.repo.Seed({{"a.txt", "one\n"}});
  // Debug logging makes the action write its command line to the log; the loop at the end needs
  // that line to check the masking.
  f.options->SetSubversionDebugLogging(true);
  f.repo.Tree().Add(QStringLiteral("wc/a.txt"), "two\n");
  f.repo.Tree().Add(QStringLiteral("wc/b.txt"), "new\n");
  // b.txt has to be under version control before it can be committed by name.
  auto add = f.Create<TOrvSubversionAdd>({{"Path", "b.txt"}});
  ASSERT_TRUE(f.host.Run(*add)) << f.Dump();
  EXPECT_TRUE(f.Logged(QStringLiteral("1 file processed"), stSuccess)) << f.Dump();
  // The quotes and the backslash must reach svn exactly as typed, as part of a single argument;
  // the log read back from the repository proves it.
  const QString message = QStringLiteral("Fix \"quoted\" words and a \\ backslash");
  auto commit = f.Create<TOrvSubversionCommit>(
      {{"Comment", message}, {"UserName", "alice"}, {"Password", "pa ss\"word"}, {"Path", "a.txt b.txt"}});
  ASSERT_TRUE(f.host.Run(*commit)) << f.Dump();
  const QString log = LogXml(f.repo);
  EXPECT_TRUE(log.contains(QStringLiteral("<author>alice</author>"))) << log.toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral("<msg>Fix \"quoted\" words and a \\ backslash</msg>"))) << log.toStdString();
  // Only "Sending" counts for a commit; "Adding" does not.
  EXPECT_TRUE(f.Logged(QStringLiteral("1 file processed"), stSuccess)) << f.Dump();
  const QStringList args = f.repo.LastArgs();
  EXPECT_EQ(args.mid(0, 3), (QStringList{"commit", "--force-log", "--message"}));
  EXPECT_TRUE(args.contains(QStringLiteral("--password-from-stdin")));
  EXPECT_FALSE(args.join(u' ').contains(QStringLiteral("pa ss"))) << args.join(u' ').toStdString();
  // The password arrives whole on standard input, its blank and quote included, while the argument
  // list holds just the switch that tells svn to read it.
  EXPECT_EQ(f.repo.Calls().back().input, QStringLiteral("pa ss\"word"));
  // Two things are checked over all messages: none holds the password, and at least one is the
  // debug line with the credentials switches. The search uses the part before the quote, "pa ss",
  // so a password logged with its quote escaped would be found as well.
  bool shown = false;
  for (const QString& m : f.host.Log().Messages()) {
    EXPECT_FALSE(m.contains(QStringLiteral("pa ss"))) << m.toStdString();
    shown = shown || (m.startsWith(QStringLiteral("SVN Command = ")) &&
                      m.contains(QStringLiteral("--password-from-stdin --username")));
  }
  EXPECT_TRUE(shown) << f.Dump();
}

// svn takes a password typed among the extra arguments as given; every logged line still hides it.
TEST(OrvSvnBase, APasswordTypedInTheExtraArgumentsIsMaskedInTheLog) {
  TSvnFixture f;
  f.repo.Seed({{"a.txt", "one\n"}});
  f.options->SetSubversionDebugLogging(true);
  auto update = f.Create<TOrvSubversionUpdate>({{"ExtraCommandLineArgs", "--password typed-pw"}, {"Path", "."}});
  // This switch adds a second line that shows the arguments, besides the debug line switched on
  // above. Both must be masked, hence the count of 2.
  update->SetLogProcessParameters(true);
  ASSERT_TRUE(f.host.Run(*update)) << f.Dump();
  // Masking must affect the log only: svn itself still gets the typed password.
  EXPECT_TRUE(f.repo.LastArgs().contains(QStringLiteral("typed-pw")));
  int masked = 0;
  for (const QString& m : f.host.Log().Messages()) {
    EXPECT_FALSE(m.contains(QStringLiteral("typed-pw"))) << m.toStdString();
    if (m.contains(QStringLiteral("--password [suppressed]"))) ++masked;
  }
  EXPECT_EQ(masked, 2) << "the debug line and the parameters line\n" << f.Dump();
}

// Several errors found while the command line is being built: a missing targets file, a quote
// without an end, and a variable that refers to itself in the extra arguments or in the work
// folder. Each must fail the run before a process is started.
TEST(OrvSvnBase, AMissingFileSwitchOrClientStopsBeforeSvnRuns) {
  TSvnFixture f;
  f.repo.Seed({{"a.txt", "one\n"}});
  // Empties the record so that the check after the four runs sees only what those actions started.
  f.repo.ClearCalls();
  auto commit = f.Create<TOrvSubversionCommit>({{"Targets", "missing.lst"}});
  EXPECT_FALSE(f.host.Run(*commit));
  EXPECT_TRUE(f.Logged(QStringLiteral("Error: Targets file (missing.lst) does not exist"), stError)) << f.Dump();
  auto open = f.Create<TOrvSubversionUpdate>({{"Path", "\"a b"}});
  EXPECT_FALSE(f.host.Run(*open));
  EXPECT_TRUE(f.host.Log().Dump().contains(QStringLiteral("EXPTokenMissingDelimiter: <\"a b>"))) << f.Dump();
  // A self-reference fails even the lenient expansion.
  f.host.SetVar(QStringLiteral("LOOP"), QStringLiteral("%LOOP%"));
  auto extra = f.Create<TOrvSubversionUpdate>({{"ExtraCommandLineArgs", "%LOOP%"}});
  EXPECT_FALSE(f.host.Run(*extra));
  auto folder = f.Create<TOrvSubversionUpdate>({{"WorkFolder", "%LOOP%"}});
  EXPECT_FALSE(f.host.Run(*folder));
  // Checked once for the four runs above: none of them may have called svn.
  EXPECT_TRUE(f.repo.Calls().empty());

  f.options->SetSubversionLocation(f.repo.Path(QStringLiteral("nowhere")));
  // Cleared so that the count of two errors below covers this run alone.
  f.host.Log().Clear();
  auto update = f.Create<TOrvSubversionUpdate>();
  EXPECT_FALSE(f.host.Run(*update));
  EXPECT_TRUE(f.Logged(QStringLiteral("Error executing ") + f.repo.Path(QStringLiteral("nowhere/svn")) +
                           QStringLiteral(" - file does not exist!"),
                       stError))
      << f.Dump();
  EXPECT_EQ(f.host.Log().Messages(stError).size(), 2) << f.Dump();
}

// Checks how typed text is cut into arguments. Two blanks between the paths leave an empty item
// between them, so "a b.txt", "" and "c.txt" come out. Whether svn accepts that does not matter
// here, so the result of the run is not checked.
TEST(OrvSvnBase, PathItemsAndExtraArgumentsKeepTheirShape) {
  TSvnFixture f;
  f.repo.Seed({{"a b.txt", "x\n"}, {"c.txt", "y\n"}});
  // "-r HEAD" typed as two arguments; the quoted path stays one.
  auto update = f.Create<TOrvSubversionUpdate>(
      {{"Path", "\"a b.txt\"  c.txt"}, {"ExtraCommandLineArgs", "-r HEAD"}, {"NonInteractive", false}});
  f.host.Run(*update);
  EXPECT_EQ(f.repo.LastArgs(), (QStringList{"update", "-r", "HEAD", "--", "a b.txt", "", "c.txt"}));
}

// Names svn would read as options: "-m.txt" as -m with ".txt", "--force" as the switch.
TEST(OrvSvnBase, PathItemsStartingWithADashStayPaths) {
  TSvnFixture f;
  f.repo.Seed({{"a.txt", "one\n"}});
  f.repo.Tree().Add(QStringLiteral("wc/-m.txt"), "m\n");
  f.repo.Tree().Add(QStringLiteral("wc/--force"), "f\n");
  auto add = f.Create<TOrvSubversionAdd>({{"Path", "-m.txt --force"}});
  ASSERT_TRUE(f.host.Run(*add)) << f.Dump();
  EXPECT_EQ(f.repo.LastArgs(), (QStringList{"add", "--", "-m.txt", "--force"}));
  auto commit = f.Create<TOrvSubversionCommit>({{"Comment", "dashes"}, {"Path", "-m.txt --force"}});
  ASSERT_TRUE(f.host.Run(*commit)) << f.Dump();
  // Reading the files back from the repository shows that both names were committed as files and
  // not taken as switches.
  EXPECT_EQ(f.repo.Svn({QStringLiteral("cat"), f.repo.Url("-m.txt")}), QStringLiteral("m\n"));
  EXPECT_EQ(f.repo.Svn({QStringLiteral("cat"), f.repo.Url("--force")}), QStringLiteral("f\n"));
  // The variable has to exist before the action can store into it; an undefined one makes it fail.
  f.host.SetVar(QStringLiteral("U"), QString());
  auto info = f.Create<TOrvSubversionInfo>({{"Path", "-m.txt"}, {"URLTargetVariable", "U"}});
  ASSERT_TRUE(f.host.Run(*info)) << f.Dump();
  EXPECT_EQ(f.host.Var("U").toString(), f.repo.Url("-m.txt"));
  auto generic = f.Create<TOrvSubversionGeneric>({{"SubVersionCommand", "info"}, {"Path", "--force"}});
  ASSERT_TRUE(f.host.Run(*generic)) << f.Dump();
  EXPECT_EQ(f.repo.LastArgs(), (QStringList{"info", "--", "--force"}));
  // With no path there is nothing to end the switches for.
  auto cleanup = f.Create<TOrvSubversionCleanup>({{"UseAbsolutePaths", false}});
  ASSERT_TRUE(f.host.Run(*cleanup)) << f.Dump();
  EXPECT_EQ(f.repo.LastArgs(), QStringList{"cleanup"});
  // With absolute paths asked for and no path given, the work folder itself becomes the path, so
  // the "--" is back.
  auto absolute = f.Create<TOrvSubversionCleanup>({{"UseAbsolutePaths", true}});
  ASSERT_TRUE(f.host.Run(*absolute)) << f.Dump();
  EXPECT_EQ(f.repo.LastArgs(), (QStringList{"cleanup", "--", f.repo.Path(QStringLiteral("wc"))}));
}

TEST(OrvSvnBase, EmptyWorkFolderRunsInTheProjectFolder) {
  TSvnFixture f;
  f.repo.Seed({{"a.txt", "one\n"}});
  // The empty setting replaces the fixture's work folder, leaving the project folder set in the
  // fixture's constructor as the place to run in.
  auto cleanup = f.Create<TOrvSubversionCleanup>({{"WorkFolder", ""}});
  ASSERT_TRUE(f.host.Run(*cleanup)) << f.Dump();
  EXPECT_EQ(f.repo.Calls().back().cwd, f.repo.Path(QStringLiteral("wc")));
  EXPECT_EQ(f.repo.LastArgs(), QStringList{"cleanup"});
}

// Makes a real conflict: a second working copy commits changes to both files while a.txt is also
// edited here. The update then meets one conflict (a.txt) and one plain update (b.txt).
TEST(OrvSvnUpdate, ConflictsFailOnlyWhenAsked) {
  // Each pass needs a new fixture, since the first update already brings the working copy up to
  // date.
  for (bool failOnConflicts : {true, false}) {
    SCOPED_TRACE(failOnConflicts);
    TSvnFixture f;
    f.repo.Seed({{"a.txt", "one\n"}, {"b.txt", "b\n"}});
    f.repo.Svn({QStringLiteral("checkout"), f.repo.Url(), f.repo.Path(QStringLiteral("other"))});
    f.repo.Tree().Add(QStringLiteral("other/a.txt"), "theirs\n");
    f.repo.Tree().Add(QStringLiteral("other/b.txt"), "b2\n");
    f.repo.Svn(
        {QStringLiteral("commit"), QStringLiteral("-m"), QStringLiteral("t"), f.repo.Path(QStringLiteral("other"))});
    f.repo.Tree().Add(QStringLiteral("wc/a.txt"), "mine\n");
    auto update = f.Create<TOrvSubversionUpdate>({{"FailOnConflicts", failOnConflicts}});
    EXPECT_EQ(f.host.Run(*update), !failOnConflicts) << f.Dump();
    // Both files count as processed, the conflicting one too, and the count is logged even when
    // the action goes on to fail.
    EXPECT_TRUE(f.Logged(QStringLiteral("2 files processed"), stSuccess)) << f.Dump();
    EXPECT_EQ(f.Logged(QStringLiteral("Conflicting updates in \"a.txt\""), stError), failOnConflicts) << f.Dump();
  }
}

// One chain over a single repository, where later steps use what earlier ones made: the tags
// folder receives the copy, the checked-out "co" folder is switched to that copy, and after the
// repository has moved it is relocated. Steps cannot be reordered freely.
TEST(OrvSvnCommands, EachCommandLandsInTheRepository) {
  TSvnFixture f;
  f.repo.Seed({{"trunk/a.txt", "one\n"}, {"branches/keep.txt", "k\n"}});
  const QString wc = f.repo.Path(QStringLiteral("wc"));
  // Records a failure with the log and carries on, so one broken command does not hide the results
  // of the later ones.
  auto run = [&](TOrvAction& action) {
    const bool ok = f.host.Run(action);
    EXPECT_TRUE(ok) << f.Dump();
    return ok;
  };
  // A folder made directly in the repository by URL needs no working copy, so validation must
  // accept the empty work folder.
  auto mkdir = f.Create<TOrvSubversionMkDir>(
      {{"Path", f.repo.Url("tags")}, {"Comment", "tags"}, {"WorkFolder", ""}, {"ServerSideDir", true}});
  EXPECT_TRUE(f.host.Validate(*mkdir).isEmpty());
  run(*mkdir);
  // The copy goes to tags/v1, so the tags folder from the step before must exist.
  auto copy = f.Create<TOrvSubversionCopy>(
      {{"Source", f.repo.Url("trunk")}, {"Destination", f.repo.Url("tags/v1")}, {"Comment", "tag v1"}});
  run(*copy);
  EXPECT_TRUE(f.repo.Svn({QStringLiteral("ls"), f.repo.Url("tags/v1")}).contains(QStringLiteral("a.txt")));

  f.repo.Tree().Add(QStringLiteral("import/i.txt"), "i\n");
  auto import = f.Create<TOrvSubversionImport>(
      {{"Source", f.repo.Path(QStringLiteral("import"))}, {"Destination", f.repo.Url("imported")}, {"Comment", "imp"}});
  run(*import);
  EXPECT_TRUE(f.Logged(QStringLiteral("1 file processed"), stSuccess)) << f.Dump();

  auto exp = f.Create<TOrvSubversionExport>(
      {{"Source", f.repo.Url("trunk")}, {"Destination", f.repo.Path(QStringLiteral("exported"))}});
  run(*exp);
  EXPECT_EQ(f.repo.Tree().Read(QStringLiteral("exported/a.txt")), QByteArray("one\n"));
  // An export, unlike a checkout, leaves no .svn folder behind.
  EXPECT_FALSE(QFileInfo::exists(f.repo.Path(QStringLiteral("exported/.svn"))));

  // The destination is new and lies outside the fixture's working copy, so the command runs in the
  // folder above.
  auto checkout = f.Create<TOrvSubversionCheckout>({{"Source", f.repo.Url("trunk")},
                                                    {"Destination", f.repo.Path(QStringLiteral("co"))},
                                                    {"WorkFolder", f.repo.Path()}});
  run(*checkout);
  EXPECT_EQ(f.repo.Tree().Read(QStringLiteral("co/a.txt")), QByteArray("one\n"));

  // Revert needs a local change to undo; the old content coming back shows that it worked.
  f.repo.Tree().Add(QStringLiteral("wc/trunk/a.txt"), "changed\n");
  auto revert = f.Create<TOrvSubversionRevert>({{"Path", "trunk/a.txt"}});
  run(*revert);
  EXPECT_EQ(f.repo.Tree().Read(QStringLiteral("wc/trunk/a.txt")), QByteArray("one\n"));
  EXPECT_TRUE(f.Logged(QStringLiteral("1 file processed"), stSuccess)) << f.Dump();

  auto del = f.Create<TOrvSubversionDelete>({{"Path", "trunk/a.txt"}});
  run(*del);
  // The logged form puts quotes around the path for reading; svn itself gets the bare path as an
  // argument.
  EXPECT_TRUE(f.Logged(QStringLiteral("delete --force-log --non-interactive -- \"trunk/a.txt\""), stInformation))
      << f.Dump();
  // "D" in the first status column means scheduled for deletion and not yet committed.
  EXPECT_TRUE(f.repo.Svn({QStringLiteral("status"), wc}).startsWith(QStringLiteral("D ")));

  // Moves "co" from trunk to the copy made earlier.
  auto sw = f.Create<TOrvSubversionSwitch>(
      {{"Destination", f.repo.Url("tags/v1")}, {"Path", f.repo.Path(QStringLiteral("co"))}});
  run(*sw);
  EXPECT_TRUE(f.repo.Svn({QStringLiteral("info"), f.repo.Path(QStringLiteral("co"))}).contains(f.repo.Url("tags/v1")));

  // The repository moves; relocate follows it.
  QDir().rename(f.repo.Path(QStringLiteral("repo")), f.repo.Path(QStringLiteral("moved")));
  const QString movedUrl = QUrl::fromLocalFile(f.repo.Path(QStringLiteral("moved"))).toString();
  // From here on the first working copy still names the old place, so the steps that need the
  // repository use "co". Source is the old root URL and Destination the new one.
  auto relocate = f.Create<TOrvSubversionSwitch>({{"Relocate", true},
                                                  {"Source", f.repo.Url()},
                                                  {"Destination", movedUrl},
                                                  {"Path", f.repo.Path(QStringLiteral("co"))}});
  run(*relocate);
  // Only the tail from --relocate on is compared: "--" comes right after the switch, then the old
  // URL, the new URL and the path, in that order.
  EXPECT_EQ(f.repo.LastArgs().mid(f.repo.LastArgs().indexOf(QStringLiteral("--relocate"))),
            (QStringList{"--relocate", "--", f.repo.Url(), movedUrl, f.repo.Path(QStringLiteral("co"))}));
  EXPECT_TRUE(f.repo.Svn({QStringLiteral("info"), f.repo.Path(QStringLiteral("co"))}).contains(movedUrl));

  auto cleanup = f.Create<TOrvSubversionCleanup>({{"Path", "."}});
  run(*cleanup);
  // The command line text is cut at blanks, so "-l 1 --xml" becomes three arguments between the
  // command and the path.
  auto generic = f.Create<TOrvSubversionGeneric>(
      {{"SubVersionCommand", "log"}, {"CommandLine", "-l 1 --xml"}, {"Path", f.repo.Path(QStringLiteral("co"))}});
  run(*generic);
  EXPECT_EQ(f.repo.LastArgs(), (QStringList{"log", "-l", "1", "--xml", "--", f.repo.Path(QStringLiteral("co"))}));
  EXPECT_TRUE(f.Logged(QStringLiteral("Subversion log successful."), stSuccess)) << f.Dump();
}

// The password looks like text followed by a switch. If it were pasted into the command line,
// "--force" would become an argument of its own; here it must arrive whole on standard input.
TEST(OrvSvnCommands, GenericKeepsCredentialsWhole) {
  TSvnFixture f;
  f.repo.Seed({{"a.txt", "one\n"}});
  auto generic = f.Create<TOrvSubversionGeneric>(
      {{"SubVersionCommand", "info"}, {"UserName", "bob"}, {"Password", "x --force"}, {"ReportSuccess", false}});
  ASSERT_TRUE(f.host.Run(*generic)) << f.Dump();
  EXPECT_EQ(f.repo.LastArgs(), (QStringList{"info", "--password-from-stdin", "--username", "bob"}));
  EXPECT_EQ(f.repo.Calls().back().input, QStringLiteral("x --force"));
  // With ReportSuccess off the success line must be missing although the command succeeded.
  EXPECT_FALSE(f.host.Log().Dump().contains(QStringLiteral("successful"))) << f.Dump();
}

// One validation case. The maker receives the fixture, so it can also change the options the
// action is checked against, and the problems are listed as "title: text" in the order they must
// be reported.
struct ValidateRow {
  const char* name;
  std::function<std::unique_ptr<TOrvAction>(TSvnFixture&)> make;
  QStringList problems;
};

// Between them the rows show which checks an action shares with others, which it skips, and in
// what order problems are reported. Comparing the whole list means that an extra problem fails a
// row as much as a missing one.
const ValidateRow kValidateRows[] = {
    {"delete_checks_only_its_path",
     [](TSvnFixture& f) {
       // Location and work folder are both missing here too, but delete reports just the path. The
       // next row has the same setup and gets all three messages.
       f.options->SetSubversionLocation({});
       return f.Create<TOrvSubversionDelete>({{"WorkFolder", ""}});
     },
     {"Path: A path to the file to delete must be specified"}},
    {"add_base_then_path",
     [](TSvnFixture& f) {
       f.options->SetSubversionLocation({});
       return f.Create<TOrvSubversionAdd>({{"WorkFolder", ""}});
     },
     {"Subversion Location: Subversion location has not been set, please check location in Tools->Options",
      "Work Folder: Work Folder has not been set", "Path: Path has not been set"}},
    {"copy_server_side_needs_no_work_folder",
     [](TSvnFixture& f) {
       // With a server-side copy the empty work folder is no problem, so only the destination is
       // reported; the local copy in the next row does need the folder.
       return f.Create<TOrvSubversionCopy>({{"WorkFolder", ""}, {"ServerSideCopy", true}, {"Source", "s"}});
     },
     {"Destination: Destination has not been set"}},
    {"copy_local_needs_work_folder",
     [](TSvnFixture& f) {
       return f.Create<TOrvSubversionCopy>({{"WorkFolder", ""}, {"Source", "s"}, {"Destination", "d"}});
     },
     {"Work Folder: Work Folder has not been set"}},
    {"switch_relocate_needs_source",
     [](TSvnFixture& f) {
       // Relocating needs the old URL as well as the new one, and the missing destination is
       // reported before the source.
       return f.Create<TOrvSubversionSwitch>({{"Relocate", true}, {"Source", ""}});
     },
     {"Destination: Destination has not been set", "Source: Source has not been set"}},
    {"generic_needs_command",
     [](TSvnFixture& f) { return f.Create<TOrvSubversionGeneric>(); },
     {"SubVersion Command: SubVersion command has not been set"}},
    {"checkout_export_need_source",
     [](TSvnFixture& f) {
       return f.Create<TOrvSubversionExport>({{"Source", ""}});
     },
     {"Source: Source has not been set"}},
    {"import_needs_destination",
     [](TSvnFixture& f) { return f.Create<TOrvSubversionImport>(); },
     {"Destination: Destination has not been set"}},
};

class OrvSvnValidate : public ::testing::TestWithParam<ValidateRow> {};

TEST_P(OrvSvnValidate, ReportsThePairs) {
  TSvnFixture f;
  auto action = GetParam().make(f);
  EXPECT_EQ(f.host.Validate(*action), GetParam().problems);
}
INSTANTIATE_TEST_SUITE_P(Rows, OrvSvnValidate, ::testing::ValuesIn(kValidateRows));

// The setup gives each counter one known item: a.txt is changed, new.txt is not under version
// control, and b.txt has a newer revision in the repository.
TEST(OrvSvnStatus, CountsSvnsOwnOutputAndFailsOnConditions) {
  TSvnFixture f;
  f.repo.Seed({{"a.txt", "one\n"}, {"b.txt", "b\n"}});
  f.repo.Tree().Add(QStringLiteral("wc/a.txt"), "changed\n");
  f.repo.Tree().Add(QStringLiteral("wc/new.txt"), "n\n");
  // A newer revision in the repository, so that --show-updates marks b.txt.
  f.repo.Svn({QStringLiteral("checkout"), f.repo.Url(), f.repo.Path(QStringLiteral("other"))});
  f.repo.Tree().Add(QStringLiteral("other/b.txt"), "b2\n");
  f.repo.Svn(
      {QStringLiteral("commit"), QStringLiteral("-m"), QStringLiteral("t"), f.repo.Path(QStringLiteral("other"))});
  // Both settings parse the output of the same client. The newer revision is counted only with the
  // 1.6 setting, while the modified and unversioned counts must not depend on it.
  for (bool svn16 : {true, false}) {
    SCOPED_TRACE(svn16);
    // The condition reads "modified items greater than 0". With one modified file it holds, so the
    // run must fail, yet the counters have to be filled in all the same.
    auto status = f.Create<TOrvSubversionStatus>({{"SubVersion16OrHigher", svn16},
                                                  {"FailCond1", TOrvSubversionStatus::fcTotalItemsModified},
                                                  {"FailLogic1", TOrvSubversionStatus::flGT},
                                                  {"FailCondCount1", 0}});
    EXPECT_FALSE(f.host.Run(*status)) << f.Dump();
    EXPECT_EQ(status->property("TotalItemsModified").toInt(), 1);
    EXPECT_EQ(status->property("TotalItemsNotUnderVCS").toInt(), 1);
    EXPECT_EQ(status->property("TotalItemsWithNewerRevisions").toInt(), svn16 ? 1 : 0);
    EXPECT_TRUE(f.Logged(QStringLiteral("Total Items Modified : 1"), stInformation)) << f.Dump();
    EXPECT_TRUE(f.Logged(QStringLiteral("Action failed due to \"Fail Action If\" conditions"), stError));
  }
  // One true and one false condition: only "any" fails.
  for (bool andLogic : {true, false}) {
    // Modified equals 1 is true and added greater than 0 is false. Joined by AND they do not hold
    // together and the action succeeds; joined by OR the first is enough to fail it. That is why
    // the expected result equals andLogic.
    auto status = f.Create<TOrvSubversionStatus>({{"FailCond1", TOrvSubversionStatus::fcTotalItemsModified},
                                                  {"FailLogic1", TOrvSubversionStatus::flE},
                                                  {"FailCondCount1", 1},
                                                  {"FailCond3", TOrvSubversionStatus::fcTotalItemsAdded},
                                                  {"FailLogic3", TOrvSubversionStatus::flGT},
                                                  {"FailCondCount3", 0},
                                                  {"FailComparisonLogicAND", andLogic}});
    EXPECT_EQ(f.host.Run(*status), andLogic) << f.Dump();
  }
  // --show-updates is sent without being set here. With no path given there is no "--" either.
  EXPECT_EQ(f.repo.LastArgs(), (QStringList{"status", "--non-interactive", "--show-updates"}));
}

// Runs info once with a target variable for each value and compares them with what the fixture
// knows. The seed is committed as "carol" and is the first revision, hence the author and the two
// revision numbers of 1.
TEST(OrvSvnInfo, FillsTheNamedVariables) {
  TSvnFixture f;
  f.repo.Seed({{"a.txt", "one\n"}}, QStringLiteral("carol"));
  const QStringList names = {"P", "N", "R", "U", "ID", "ROOT", "A", "D", "CR"};
  // The variables must be defined before the run, as the second half of the test shows with one
  // that is not.
  for (const QString& n : names) f.host.SetVar(n, QString());
  auto info = f.Create<TOrvSubversionInfo>({{"Path", "a.txt"},
                                            {"PathTargetVariable", "P"},
                                            {"NodeTargetVariable", "N"},
                                            {"RevisionTargetVariable", "R"},
                                            {"URLTargetVariable", "U"},
                                            {"UUIDTargetVariable", "ID"},
                                            {"RootTargetVariable", "ROOT"},
                                            {"AuthorTargetVariable", "A"},
                                            {"ChangedTargetVariable", "D"},
                                            {"ChangedRevisionTargetVariable", "CR"},
                                            {"ExtraCommandLineArgs", "--depth empty"}});
  ASSERT_TRUE(f.host.Run(*info)) << f.Dump();
  EXPECT_EQ(f.repo.LastArgs(), (QStringList{"info", "--non-interactive", "--depth", "empty", "--xml", "--", "a.txt"}));
  // The UUID differs for each repository, so it is compared with the plain text output of a
  // separate info call.
  const QString plain = f.repo.Svn({QStringLiteral("info"), f.repo.Path(QStringLiteral("wc/a.txt"))});
  EXPECT_EQ(f.host.Var("P").toString(), QStringLiteral("a.txt"));
  EXPECT_EQ(f.host.Var("N").toString(), QStringLiteral("file"));
  EXPECT_EQ(f.host.Var("R").toString(), QStringLiteral("1"));
  EXPECT_EQ(f.host.Var("U").toString(), f.repo.Url("a.txt"));
  EXPECT_EQ(f.host.Var("ROOT").toString(), f.repo.Url());
  EXPECT_TRUE(plain.contains(QStringLiteral("Repository UUID: ") + f.host.Var("ID").toString())) << plain.toStdString();
  EXPECT_EQ(f.host.Var("A").toString(), QStringLiteral("carol"));
  // The commit time cannot be known in advance; the closing Z of svn's UTC format is enough to
  // show that a date was stored.
  EXPECT_TRUE(f.host.Var("D").toString().endsWith(u'Z'));
  EXPECT_EQ(f.host.Var("CR").toString(), QStringLiteral("1"));
  EXPECT_TRUE(f.Logged(QStringLiteral("Last Changed Author: carol"), stInformation)) << f.Dump();

  // An added item has no commit yet; an undefined variable fails the action after the others.
  f.repo.Tree().Add(QStringLiteral("wc/new.txt"), "n\n");
  f.repo.Svn({QStringLiteral("add"), f.repo.Path(QStringLiteral("wc/new.txt"))});
  // A marker value: a scheduled item has no author, and the variable must then keep what it had
  // and not be emptied.
  f.host.SetVar(QStringLiteral("A"), QStringLiteral("unchanged"));
  auto added = f.Create<TOrvSubversionInfo>(
      {{"Path", "new.txt"}, {"AuthorTargetVariable", "A"}, {"NodeTargetVariable", "NOPE"}, {"URLTargetVariable", "U"}});
  // The undefined NOPE makes the run fail, but the URL is still stored. One bad variable must not
  // stop the others from being filled.
  EXPECT_FALSE(f.host.Run(*added)) << f.Dump();
  EXPECT_TRUE(f.Logged(QStringLiteral("Node Kind: Variable 'NOPE' is not defined."), stError)) << f.Dump();
  EXPECT_EQ(f.host.Var("U").toString(), f.repo.Url("new.txt"));
  EXPECT_EQ(f.host.Var("A").toString(), QStringLiteral("unchanged"));
}

TEST(OrvSvnInfo, OutputThatIsNotXmlFails) {
  TSvnFixture f;
  f.repo.Tree().Add(QStringLiteral("fake/svn"), "#!/bin/sh\necho 'not xml at all'\n");
  // The script must be executable, or the action would fail to start it and the XML check would
  // not be reached. It exits with 0, so the failure can come only from its output.
  QFile(f.repo.Path(QStringLiteral("fake/svn"))).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  f.options->SetSubversionLocation(f.repo.Path(QStringLiteral("fake")));
  auto info = f.Create<TOrvSubversionInfo>();
  EXPECT_FALSE(f.host.Run(*info));
  EXPECT_TRUE(f.Logged(QStringLiteral("Failed to load Subversion output as XML: not xml at all"), stError)) << f.Dump();
}

// Lists the temporary folders that match the pattern. Compared before and after a run, the lists
// show whether the action cleaned up.
QStringList TempLeftovers() {
  return QDir(QDir::tempPath()).entryList({QStringLiteral("ORVEXTMP*")}, QDir::Dirs | QDir::NoDotAndDotDot);
}

// Revisions decide the result. The seed is r1, the change to lib is r2, and committing the
// externals makes r3. lib must be pinned to r2, the revision in which it last changed, and not to
// the newest; tool keeps the r1 that its definitions already name.
TEST(OrvSvnPinExternals, PinsEveryDefinitionToARevision) {
  TSvnFixture f;
  f.repo.Seed({{"lib/l.txt", "l\n"}, {"tool/t.txt", "t\n"}, {"app/a.txt", "a\n"}, {"app/sub/s.txt", "s\n"}});
  f.repo.Tree().Add(QStringLiteral("wc/lib/l.txt"), "l2\n");
  f.repo.Svn({QStringLiteral("commit"), QStringLiteral("-m"), QStringLiteral("r2"), f.repo.Path(QStringLiteral("wc"))});
  const QString wcApp = f.repo.Path(QStringLiteral("wc/app"));
  // Three forms in one property: URL then folder without a revision, "-r 1" with a blank, and the
  // older order with the folder first and "@1" on the URL. All come out as "-rN URL folder", and
  // the comment line is kept in its place.
  f.repo.Tree().Add(QStringLiteral("ext.txt"), (f.repo.Url("lib") + " lib\n" + "-r 1 " + f.repo.Url("tool") +
                                                " tool\n# a comment\n" + "old " + f.repo.Url("tool") + "@1\n")
                                                   .toUtf8());
  // A relative definition on app/sub: two levels up from there is the repository root, so it names
  // the same lib folder.
  f.repo.Tree().Add(QStringLiteral("ext2.txt"), "../../lib deep\n");
  f.repo.Svn({QStringLiteral("propset"), QStringLiteral("svn:externals"), QStringLiteral("-F"),
              f.repo.Path(QStringLiteral("ext.txt")), wcApp});
  f.repo.Svn({QStringLiteral("propset"), QStringLiteral("svn:externals"), QStringLiteral("-F"),
              f.repo.Path(QStringLiteral("ext2.txt")), wcApp + QStringLiteral("/sub")});
  // Source is a repository URL further down, so the properties have to be committed to be found
  // there; the pinned ones are written to the working copy.
  f.repo.Svn({QStringLiteral("commit"), QStringLiteral("-m"), QStringLiteral("ext"), wcApp});
  // Drops the setup calls, since the loop at the end checks every recorded call for credentials.
  f.repo.ClearCalls();
  // A program named svn in the working copy is never run.
  f.repo.Tree().Add(QStringLiteral("wc/app/svn"), "#!/bin/sh\ntouch \"$HOME/pwned\"\n");
  QFile(wcApp + QStringLiteral("/svn")).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  // A temporary folder of its own, so Pin Externals runs of tests in parallel do not count here.
  f.repo.Tree().Add(QStringLiteral("tmp/"));
  TOrvScopedEnv tmp("TMPDIR", f.repo.Path(QStringLiteral("tmp")).toUtf8());
  // Taken after TMPDIR is changed, because QDir::tempPath() follows that variable; the lists
  // before and after must come from the same folder.
  const QStringList before = TempLeftovers();
  // This action is given no client location, so the recording wrapper is put first on the search
  // path.
  TOrvScopedEnv path("PATH", (f.repo.BinDir() + QStringLiteral(":") + qEnvironmentVariable("PATH")).toUtf8());

  auto pin = f.host.Create<TOrvSubversionPinExternal>();
  pin->setProperty("Source", f.repo.Url("app"));
  pin->setProperty("WorkFolder", wcApp);
  // A password without a user name. This action must then send neither, which the last loop
  // checks.
  pin->setProperty("Password", "secret");
  pin->setProperty("LogProcessParameters", true);
  ASSERT_TRUE(f.host.Run(*pin)) << f.Dump();
  const QString top = f.repo.Svn({QStringLiteral("propget"), QStringLiteral("svn:externals"), wcApp});
  // The blank line at the end is the property's own line end followed by the one propget prints.
  EXPECT_EQ(top, "-r2 " + f.repo.Url("lib") + " lib\n-r1 " + f.repo.Url("tool") + " tool\n# a comment\n-r1 " +
                     f.repo.Url("tool") + " old\n\n");
  // Each target's lines go to its own folder; "../" resolves against the folder holding the definition.
  EXPECT_EQ(f.repo.Svn({QStringLiteral("propget"), QStringLiteral("svn:externals"), wcApp + QStringLiteral("/sub")}),
            "-r2 " + f.repo.Url("lib") + " deep\n\n");
  EXPECT_FALSE(QFileInfo::exists(f.repo.Path(QStringLiteral("home/pwned"))));
  EXPECT_EQ(TempLeftovers(), before);
  // No user name: no credentials at all, so svn reads nothing.
  for (const TOrvSvnCall& call : f.repo.Calls()) {
    EXPECT_FALSE(call.args.join(u' ').contains(QStringLiteral("--password")));
    EXPECT_TRUE(call.input.isEmpty());
  }
  EXPECT_TRUE(f.Logged(QStringLiteral("Externals and revisions found:"), stInformation)) << f.Dump();
}

// The external points to a URL that does not exist, so asking for its revision fails. The property
// must then be just as it was before the run.
TEST(OrvSvnPinExternals, AnUnreadableRevisionStopsBeforeAnythingIsWritten) {
  TSvnFixture f;
  f.repo.Seed({{"a.txt", "one\n"}});
  const QString wc = f.repo.Path(QStringLiteral("wc"));
  f.repo.Tree().Add(QStringLiteral("ext.txt"), (f.repo.Url("gone") + " gone\n").toUtf8());
  f.repo.Svn({QStringLiteral("propset"), QStringLiteral("svn:externals"), QStringLiteral("-F"),
              f.repo.Path(QStringLiteral("ext.txt")), wc});
  const QString before = f.repo.Svn({QStringLiteral("propget"), QStringLiteral("svn:externals"), wc});
  TOrvScopedEnv path("PATH", (f.repo.BinDir() + QStringLiteral(":") + qEnvironmentVariable("PATH")).toUtf8());
  f.repo.ClearCalls();
  auto pin = f.host.Create<TOrvSubversionPinExternal>();
  // With "." as the source the definitions are read from the working copy, so the property needs
  // no commit.
  pin->setProperty("Source", ".");
  pin->setProperty("WorkFolder", wc);
  // Blanks around both credentials are cut off, while those inside the password stay: svn must get
  // "frank" and "pw with blanks".
  pin->setProperty("Username", " frank ");
  pin->setProperty("Password", " pw with blanks ");
  pin->setProperty("LogProcessParameters", true);
  EXPECT_FALSE(f.host.Run(*pin));
  EXPECT_TRUE(f.Logged(QStringLiteral("svn failed with exit code 1"), stError)) << f.Dump();
  EXPECT_EQ(f.repo.Svn({QStringLiteral("propget"), QStringLiteral("svn:externals"), wc}), before);
  const auto calls = f.repo.Calls();
  // One call reads the property and the second asks for the revision and fails. A third would mean
  // that something was written after the error.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].args, (QStringList{"info", "--xml", "--non-interactive", "--password-from-stdin", "--username",
                                        "frank", "--", f.repo.Url("gone")}));
  EXPECT_EQ(calls[1].input, QStringLiteral("pw with blanks"));
  EXPECT_TRUE(f.Logged(QStringLiteral("Parameters: info --xml --non-interactive --password-from-stdin --username "
                                      "frank -- ") +
                           f.repo.Url("gone"),
                       stInformation))
      << f.Dump();
  EXPECT_FALSE(f.host.Log().Dump().contains(QStringLiteral("pw with"))) << f.Dump();

  // A working-copy Source resolves a relative external through its URL.
  f.repo.Tree().Add(QStringLiteral("ext.txt"), "^/a.txt afile\n");
  f.repo.Svn({QStringLiteral("propset"), QStringLiteral("svn:externals"), QStringLiteral("-F"),
              f.repo.Path(QStringLiteral("ext.txt")), wc});
  auto relative = f.host.Create<TOrvSubversionPinExternal>();
  relative->setProperty("Source", ".");
  relative->setProperty("WorkFolder", wc);
  EXPECT_TRUE(f.host.Run(*relative)) << f.Dump();
  EXPECT_EQ(f.repo.Svn({QStringLiteral("propget"), QStringLiteral("svn:externals"), wc}),
            "-r1 " + f.repo.Url("a.txt") + " afile\n\n");
}

// Checks how an svn failure is reported in both logging modes. Without debug logging the command
// is named and the command line follows as information; with it the command line is logged anyway,
// so a shorter error is enough.
TEST(OrvSvnBase, FailuresNameTheCommandOrTheDebugLine) {
  for (bool debug : {false, true}) {
    SCOPED_TRACE(debug);
    TSvnFixture f;
    // svn status exits 0 even outside a working copy: the fake tool gives the failing exit code.
    f.repo.Tree().Add(QStringLiteral("fake/svn"),
                      "#!/bin/sh\nexec " ORV_FAKE_TOOL " --out 'A       added.txt' --err 'svn: E1: broken' --exit 3\n");
    QFile(f.repo.Path(QStringLiteral("fake/svn"))).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    f.options->SetSubversionLocation(f.repo.Path(QStringLiteral("fake")));
    f.options->SetSubversionDebugLogging(debug);
    // The condition "added items at least 0" would hold for the one added line in the output. It
    // must not be evaluated, since the exit code has already failed the action.
    auto status = f.Create<TOrvSubversionStatus>({{"Path", "missing-dir"},
                                                  {"Password", "hush"},
                                                  {"FailCond2", TOrvSubversionStatus::fcTotalItemsAdded},
                                                  {"FailLogic2", TOrvSubversionStatus::flGTE},
                                                  {"FailCondCount2", 0}});
    EXPECT_FALSE(f.host.Run(*status));
    // The counters are logged, the conditions not evaluated.
    EXPECT_TRUE(f.Logged(QStringLiteral("Total Items Added : 1"), stInformation)) << f.Dump();
    EXPECT_FALSE(f.host.Log().Dump().contains(QStringLiteral("Fail Action If"))) << f.Dump();
    if (debug) {
      EXPECT_TRUE(f.Logged(QStringLiteral("Svn.exe failed with return code 3"), stError)) << f.Dump();
    } else {
      EXPECT_TRUE(f.Logged(QStringLiteral("Subversion status failed with return code 3"), stError)) << f.Dump();
      // Here the password switch appears without a user name. The Pin Externals action differs: it
      // drops the password when no user is given.
      EXPECT_TRUE(f.Logged(QStringLiteral("Command line was : svn status --non-interactive --password-from-stdin "
                                          "--show-updates -- \"missing-dir\""),
                           stInformation))
          << f.Dump();
    }
    EXPECT_FALSE(f.host.Log().Dump().contains(QStringLiteral("hush"))) << f.Dump();
  }
}

// Uses a server that checks the password, so success proves what svn received and not just what it
// was told. The password has a blank, a quote and a switch-like ending, each of which would break
// if it passed through a command line.
TEST(OrvSvnServe, CommandActionsHandThePasswordToSvnOnItsStandardInput) {
  TSvnFixture f;
  f.repo.Seed({{"a.txt", "one\n"}});
  const QString password = QStringLiteral("s3 cr\"et --force");
  // Declared after the fixture, so the server is stopped before the repository folder it serves
  // goes away.
  TSvnServe server(f.repo, QStringLiteral("alice"), password);
  // One source for the password: the action's own value or the default in the options, and whether
  // the server must let it in.
  struct Row {
    const char* name;
    QString own;
    QString fallback;
    bool ok;
  };
  const Row rows[] = {
      {"its_own", password, QString(), true},
      {"the_global_default", QString(), password, true},
      {"a_wrong_one", QStringLiteral("s3 cr\"et"), QString(), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    f.repo.ClearCalls();
    // Set on each pass, also when empty, so a default left from the row before cannot answer for
    // this one.
    f.options->SetDefaultPassword(row.fallback);
    const QString folder = f.repo.Path(QStringLiteral("co-") + QString::fromLatin1(row.name));
    // NoAuthCache matters for the second run below: if svn had stored the password, a checkout
    // without one could still succeed.
    auto checkout = f.Create<TOrvSubversionCheckout>({{"Source", server.Url()},
                                                      {"Destination", folder},
                                                      {"UserName", "alice"},
                                                      {"Password", row.own},
                                                      {"NoAuthCache", true}});
    EXPECT_EQ(f.host.Run(*checkout), row.ok) << f.Dump();
    EXPECT_EQ(QFileInfo::exists(folder + QStringLiteral("/a.txt")), row.ok);
    // The action's own password comes first, and the default counts only when it is empty.
    ExpectPasswordOnlyOnStdin(f.repo.Calls(), row.own.isEmpty() ? row.fallback : row.own);
    // The row with the wrong password has already been refused, so there is no successful checkout
    // to repeat.
    if (!row.ok) continue;

    // The same action without any password: svn reads nothing, and the server turns it away.
    f.options->SetDefaultPassword(QString());
    checkout->setProperty("Password", QString());
    // A new folder, so the files from the first checkout play no part in the result.
    checkout->setProperty("Destination", folder + QStringLiteral("-again"));
    f.repo.ClearCalls();
    EXPECT_FALSE(f.host.Run(*checkout)) << f.Dump();
    ASSERT_EQ(f.repo.Calls().size(), 1u);
    EXPECT_FALSE(f.repo.LastArgs().contains(QStringLiteral("--password-from-stdin")));
    EXPECT_TRUE(f.repo.Calls().back().input.isEmpty());
  }

  f.repo.ClearCalls();
  // This action takes the no-cache switch as typed text. The file's content in the log shows that
  // the server accepted the password.
  auto generic = f.Create<TOrvSubversionGeneric>({{"SubVersionCommand", "cat"},
                                                   {"Path", server.Url("a.txt")},
                                                   {"CommandLine", "--no-auth-cache"},
                                                   {"UserName", "alice"},
                                                   {"Password", password}});
  EXPECT_TRUE(f.host.Run(*generic)) << f.Dump();
  EXPECT_TRUE(f.Logged(QStringLiteral("one"), stInformation)) << f.Dump();
  ExpectPasswordOnlyOnStdin(f.repo.Calls(), password);
  EXPECT_FALSE(f.host.Log().Dump().contains(QStringLiteral("cr\"et"))) << f.Dump();
}

// Pin Externals starts svn several times in one run, and the server asks for the password each
// time, so handing it over just once would not be enough.
TEST(OrvSvnServe, PinExternalsHandsThePasswordToEverySvnCall) {
  TSvnFixture f;
  f.repo.Seed({{"app/a.txt", "a\n"}, {"lib/l.txt", "l\n"}});
  const QString password = QStringLiteral("pin pw");
  TSvnServe server(f.repo, QStringLiteral("frank"), password);
  const QString wcApp = f.repo.Path(QStringLiteral("wc/app"));
  f.repo.Tree().Add(QStringLiteral("ext.txt"), (server.Url("lib") + " lib\n").toUtf8());
  // The setup goes through the fixture's own client calls; committing makes the property visible
  // to the action, which reads it from the server.
  f.repo.Svn({QStringLiteral("propset"), QStringLiteral("svn:externals"), QStringLiteral("-F"),
              f.repo.Path(QStringLiteral("ext.txt")), wcApp});
  f.repo.Svn({QStringLiteral("commit"), QStringLiteral("-m"), QStringLiteral("ext"), wcApp});
  TOrvScopedEnv path("PATH", (f.repo.BinDir() + QStringLiteral(":") + qEnvironmentVariable("PATH")).toUtf8());
  // The wrong value is the beginning of the right one, so a password cut at the blank would be
  // refused just like it.
  for (const QString& given : {QStringLiteral("pin"), password}) {
    SCOPED_TRACE(given.toStdString());
    f.repo.ClearCalls();
    auto pin = f.host.Create<TOrvSubversionPinExternal>();
    pin->setProperty("Source", server.Url("app"));
    pin->setProperty("WorkFolder", wcApp);
    pin->setProperty("Username", "frank");
    pin->setProperty("Password", given);
    const bool right = given == password;
    EXPECT_EQ(f.host.Run(*pin), right) << f.Dump();
    // A wrong password stops at the first call; the right one reads, resolves and writes.
    EXPECT_EQ(f.repo.Calls().size(), right ? 3u : 1u);
    ExpectPasswordOnlyOnStdin(f.repo.Calls(), given);
  }
  // lib last changed in r1 and the externals were committed after it, so -r1 is the pinned
  // revision here too.
  EXPECT_EQ(f.repo.Svn({QStringLiteral("propget"), QStringLiteral("svn:externals"), wcApp}),
            "-r1 " + server.Url("lib") + " lib\n\n");
  EXPECT_FALSE(f.host.Log().Dump().contains(password)) << f.Dump();
}

}  // namespace
