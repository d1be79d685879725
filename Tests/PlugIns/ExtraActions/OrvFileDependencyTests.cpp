/*
 * Runs the file dependency action against files whose times are set by hand and checks the result
 * of Run, the log messages and whether the children run next. Run makes the decision and
 * GetNextActionSource reports it; when children have to run, a second question after they succeed
 * is what moves the last-run time. That time lives in a state file beside the project, reached
 * through IOrvObjectValues, so a later run depends on the earlier ones. The closing tests cover
 * that store and the ids that projects save with their actions.
 */
#include "Core/Host/OrvHost.h"
#include "Core/Host/OrvObjectValueStore.h"
#include "Core/Host/OrvProject.h"
#include "Core/Platform/OrvFileTimes.h"
#include "Core/Sdk/OrvIniFile.h"
#include "Core/Sdk/OrvServices.h"
#include "OrvRowName.h"
#include "OrvTestHost.h"
#include "PlugIns/ExtraActions/OrvFileDependencyAction.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QUuid>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using OrvTest::PrintTo;
using D = TFileDependencyAction;

// Names the parameterized cases after their rows. GoogleTest needs these names to be unique within
// a suite and free of spaces and punctuation.
const auto RowName = [](const auto& info) { return std::string(info.param.name); };

const QDateTime kBase(QDate(2024, 3, 5), QTime(14, 30));

// Sets a file's write time, with extraNs for steps finer than the milliseconds a QDateTime holds.
// A failed ASSERT leaves this helper alone; the calling test carries on.
void Touch(const QString& path, const QDateTime& when, qint64 extraNs = 0) {
  TOrvFileTime t = TOrvFileTime::FromDateTime(when);
  t.nanoseconds += extraNs;
  ASSERT_TRUE(TOrvFileTimes::SetLastWrite(path, t, false)) << path.toStdString();
}

// A host whose run keeps its values in a state file beside a project in a fresh folder.
struct TDepFixture {
  // The store is built from tree and roots, so it must be declared after both.
  TOrvTempTree tree;
  TOrvTestHost host;
  QList<TOrvAction*> roots;
  TOrvObjectValueStore store{tree.Path(QStringLiteral("build.orvproj")), roots};
  std::unique_ptr<D> action = host.Create<D>();

  TDepFixture() {
    host.Services().Register<IOrvObjectValues>(&store);
    roots << action.get();
    action->AddChildAction(new D);  // so the host would run children unless the action says not to
  }
  // Members are destroyed in reverse order, the store before host, so the store has to leave the
  // host's services while both still exist.
  ~TDepFixture() { host.Services().Unregister<IOrvObjectValues>(&store); }
  // Creates the file first and dates it second, since writing the content would set the time to
  // now.
  QString File(const QString& name, const QDateTime& when) {
    tree.Add(name, "x");
    Touch(tree.Path(name), when);
    return tree.Path(name);
  }
  // Asks as the run loop does right after Run. The starting value means that children run, so
  // naLeaveBlock can only come from the action.
  TOrvNextAction Next() {
    TOrvNextAction next = naRunChildren;
    action->GetNextActionSource(nssAfterExecute, next);
    return next;
  }
  // As the run loop asks once every child has succeeded.
  void ChildrenSucceeded() {
    // The answer is dropped; the call matters because it lets the action store its new last-run
    // time.
    TOrvNextAction next = naLeaveBlock;
    action->GetNextActionSource(nssAfterChildren, next);
  }
  std::string Dump() { return host.Log().Dump().toStdString(); }
};

struct TToleranceRow {
  const char* name;
  qint64 offsetSeconds;  // file time after the static date
  qint64 extraNs;
  bool tolerance;
  // Expected outcome, for the result of Run as well as for the messages.
  bool newer;
};

class FileDependencyTolerance : public ::testing::TestWithParam<TToleranceRow> {};

// With five minutes allowed, 180 seconds is three minutes and not newer, while 360 is six and
// newer. Without tolerance a single nanosecond is enough, but an equal time is not.
TEST_P(FileDependencyTolerance, NewerOnlyStrictlyAfterTheDatePlusTolerance) {
  const TToleranceRow& row = GetParam();
  TDepFixture f;
  Touch(f.File(QStringLiteral("a.txt"), kBase), kBase.addSecs(row.offsetSeconds), row.extraNs);
  f.action->setProperty("FileNames", f.tree.Path(QStringLiteral("a.txt")));
  f.action->setProperty("MatchMode", D::dmStatic);
  f.action->setProperty("StaticDate", kBase);
  // Fail turns a run without newer files into a failure, so the result of Run can be compared with
  // newer directly.
  f.action->setProperty("Fail", true);
  f.action->setProperty("AllowTolerance", row.tolerance);
  f.action->setProperty("ToleranceLength", 5);
  EXPECT_EQ(f.host.Run(*f.action), row.newer) << f.Dump();
  EXPECT_EQ(f.host.Log().Has(QStringLiteral("No files are newer than dependency"), stError), !row.newer);
  EXPECT_EQ(f.host.Log().Has(QStringLiteral("Some files are newer than dependency."), stSuccess), row.newer);
  // The static mode keeps no last-run time.
  EXPECT_FALSE(QFile::exists(f.store.FileName()));
}

INSTANTIATE_TEST_SUITE_P(Rows, FileDependencyTolerance,
                         ::testing::Values(TToleranceRow{"ExactlyAtTheDateIsNotNewer", 0, 0, false, false},
                                           TToleranceRow{"ANanosecondLaterIsNewer", 0, 1, false, true},
                                           TToleranceRow{"ThreeMinutesWithinFive", 180, 0, true, false},
                                           TToleranceRow{"SixMinutesBeyondFive", 360, 0, true, true},
                                           TToleranceRow{"ABeforeTheDate", -60, 0, false, false}),
                         RowName);

// The file is dated 2006, after the 2005 start value and before today, so it is newer on the first
// run and older than the time that run leaves behind. No MatchMode is set: comparing with the last
// run is the default.
TEST(FileDependency, LastRunStartsAt2005AndMovesOnEveryRun) {
  TDepFixture f;
  f.action->setProperty("FileNames", f.File(QStringLiteral("a.txt"), QDateTime(QDate(2006, 1, 1), QTime(0, 0))));
  EXPECT_EQ(f.action->GetLastRunDateTime(), D::DateEpoch());
  const QDateTime before = QDateTime::currentDateTime().addMSecs(-1);
  EXPECT_TRUE(f.host.Run(*f.action)) << f.Dump();
  EXPECT_TRUE(f.host.Log().Has(QStringLiteral("File ") + f.tree.Path(QStringLiteral("a.txt")) +
                                   QStringLiteral(" is newer than dependency."),
                               stSuccess));
  EXPECT_EQ(f.Next(), naRunChildren);
  f.ChildrenSucceeded();
  const QDateTime lastRun = f.action->GetLastRunDateTime();
  // The stored time must lie between the start of the run and now, with a millisecond of slack at
  // both ends.
  EXPECT_GE(lastRun, before);
  EXPECT_LE(lastRun, QDateTime::currentDateTime().addMSecs(1));

  // The second run compares with the first: nothing changed, so the children are skipped but the action succeeds.
  f.host.Log().Clear();
  EXPECT_TRUE(f.host.Run(*f.action)) << f.Dump();
  EXPECT_TRUE(f.host.Log().Has(QStringLiteral("No files are newer than dependency"), stError));
  EXPECT_EQ(f.Next(), naLeaveBlock);
  // With Fail the same outcome fails, and the last run still moves.
  const QDateTime second = f.action->GetLastRunDateTime();
  f.action->setProperty("Fail", true);
  EXPECT_FALSE(f.host.Run(*f.action));
  // Equal is allowed, as two runs may fall in the same millisecond. ChildrenSucceeded is not
  // needed here: with no children to run, the time moves during Run.
  EXPECT_GE(f.action->GetLastRunDateTime(), second);
}

// If the time moved during Run, a failed child would make the next run see no newer files and skip
// work that is still undone.
TEST(FileDependency, TheLastRunMovesOnlyOnceTheChildrenHaveSucceeded) {
  TDepFixture f;
  f.action->setProperty("FileNames", f.File(QStringLiteral("a.txt"), QDateTime(QDate(2006, 1, 1), QTime(0, 0))));
  // A child fails: the run loop never asks after the children, and the next run checks again.
  for (int run = 0; run < 2; ++run) {
    EXPECT_TRUE(f.host.Run(*f.action)) << f.Dump();
    EXPECT_EQ(f.Next(), naRunChildren);
    EXPECT_EQ(f.action->GetLastRunDateTime(), D::DateEpoch());
  }
  f.ChildrenSucceeded();
  EXPECT_GT(f.action->GetLastRunDateTime(), D::DateEpoch());
  // Nothing to run: the time moves at once.
  const QDateTime first = f.action->GetLastRunDateTime();
  EXPECT_TRUE(f.host.Run(*f.action)) << f.Dump();
  EXPECT_GE(f.action->GetLastRunDateTime(), first);
  EXPECT_EQ(f.Next(), naLeaveBlock);
}

// A stored value that cannot be used as a day count reads as the start value: 1e999 is beyond the
// range of a double, and nan is no date.
TEST(FileDependency, AStoredLastRunThatIsNoNumberReadsAs2005) {
  for (const char* text : {"", "garbage", "1e999", "nan"}) {
    TDepFixture f;
    f.store.WriteObjectValue(f.store.GetObjectID(*f.action), QStringLiteral("LastRun"), QString::fromLatin1(text));
    EXPECT_EQ(f.action->GetLastRunDateTime(), D::DateEpoch()) << text;
  }
  TDepFixture f;
  // The stored form counts days from 30 December 1899: 38353 whole days reach 1 January 2005, and
  // .5 adds twelve hours.
  f.store.WriteObjectValue(f.store.GetObjectID(*f.action), QStringLiteral("LastRun"), QStringLiteral("38353.5"));
  EXPECT_EQ(f.action->GetLastRunDateTime(), QDateTime(QDate(2005, 1, 1), QTime(12, 0)));
}


// Failing to store the last run must not undo the check: Run has already succeeded when the write
// is tried in ChildrenSucceeded, and the failure shows up as a warning.
TEST(FileDependency, ABlockedStateFileWarnsNamingItAndKeepsTheResult) {
  TDepFixture f;
  // A folder where the state file should be: the write fails whoever runs the test.
  f.tree.Add(QStringLiteral("build.orvstate/"));
  f.action->setProperty("FileNames", f.File(QStringLiteral("a.txt"), QDateTime(QDate(2006, 1, 1), QTime(0, 0))));
  EXPECT_TRUE(f.host.Run(*f.action)) << f.Dump();
  EXPECT_EQ(f.Next(), naRunChildren);
  f.ChildrenSucceeded();
  bool warned = false;
  for (const QString& m : f.host.Log().Messages(stWarning)) warned = warned || m.contains(f.store.FileName());
  EXPECT_TRUE(warned) << f.Dump();
}

// The names are taken in the order one, three, two, tie. Of these, three and tie share 3 January,
// and an equal date does not replace the earlier find, so three is reported as newest; one, of 1
// January, is the oldest.
TEST(FileDependency, NewestAndOldestFollowTheExpansionOrder) {
  // Plain names are taken from a stack: the last line first.
  for (const D::TDateMatchMode mode : {D::dmFileFolderNewest, D::dmFileFolderOldest}) {
    TDepFixture f;
    const QString day1 = f.File(QStringLiteral("one"), QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    const QString day3 = f.File(QStringLiteral("three"), QDateTime(QDate(2020, 1, 3), QTime(0, 0)));
    const QString day2 = f.File(QStringLiteral("two"), QDateTime(QDate(2020, 1, 2), QTime(0, 0)));
    const QString tie = f.File(QStringLiteral("tie"), QDateTime(QDate(2020, 1, 3), QTime(0, 0)));
    // The line ends are \r\n, so the carriage return must not become part of a file name.
    f.action->setProperty("DateFileFolderPath", QStringList{tie, day2, day3, day1}.join(QStringLiteral("\r\n")));
    f.action->setProperty("MatchMode", mode);
    // Noon on 2 January lies between the two: not newer than 3 January, so the newest mode fails,
    // but newer than 1 January, so the oldest mode succeeds.
    f.action->setProperty("FileNames", f.File(QStringLiteral("probe"), QDateTime(QDate(2020, 1, 2), QTime(12, 0))));
    f.action->setProperty("Fail", true);
    const bool newest = mode == D::dmFileFolderNewest;
    EXPECT_EQ(f.host.Run(*f.action), !newest) << f.Dump();
    EXPECT_TRUE(f.host.Log().Has(newest ? QStringLiteral("Newest comparison file found : ") + day3
                                        : QStringLiteral("Oldest comparison file found : ") + day1,
                                 stInformation))
        << f.Dump();
  }
}

// top.txt is a day older than the date and the two files below sub are a day newer, so with Fail
// set Run succeeds only when the subfolders are searched.
TEST(FileDependency, FoldersRecurseOnlyWhenAsked) {
  for (const bool recurse : {false, true}) {
    TDepFixture f;
    f.tree.Add(QStringLiteral("src/top.txt"), "x");
    f.tree.Add(QStringLiteral("src/sub/deep.txt"), "x");
    f.tree.Add(QStringLiteral("src/sub/more/deeper.cpp"), "x");
    Touch(f.tree.Path(QStringLiteral("src/top.txt")), kBase.addDays(-1));
    Touch(f.tree.Path(QStringLiteral("src/sub/deep.txt")), kBase.addDays(1));
    Touch(f.tree.Path(QStringLiteral("src/sub/more/deeper.cpp")), kBase.addDays(1));
    // A link back up the tree must not make the walk endless.
    ASSERT_EQ(::symlink("..", f.tree.Path(QStringLiteral("src/sub/loop")).toLocal8Bit().constData()), 0);
    f.action->setProperty("FileNames", f.tree.Path(QStringLiteral("src")));
    f.action->setProperty("MatchMode", D::dmStatic);
    f.action->setProperty("StaticDate", kBase);
    f.action->setProperty("RecurseFolders", recurse);
    f.action->setProperty("Fail", true);
    EXPECT_EQ(f.host.Run(*f.action), recurse) << f.Dump();
    // The words " is newer" pick the lines logged for single files and leave out the summary,
    // which says "files are newer".
    EXPECT_EQ(f.host.Log().Messages(stSuccess).filter(QStringLiteral(" is newer than dependency.")).size(),
              recurse ? 2 : 0)
        << f.Dump();
  }
}

// All four files are newer than the date, so the mask decides: x.cpp and y.cpp match although they
// lie in different folders, and x.h and y.txt are left out.
TEST(FileDependency, ASpecMatchesItsMaskInEveryFolder) {
  TDepFixture f;
  for (const char* name : {"a/x.cpp", "a/x.h", "a/b/y.cpp", "a/b/y.txt"}) {
    f.tree.Add(QString::fromLatin1(name), "x");
    Touch(f.tree.Path(QString::fromLatin1(name)), kBase.addDays(1));
  }
  f.action->setProperty("FileNames", f.tree.Path(QStringLiteral("a/*.cpp")));
  f.action->setProperty("MatchMode", D::dmStatic);
  f.action->setProperty("StaticDate", kBase);
  f.action->setProperty("RecurseFolders", true);
  ASSERT_TRUE(f.host.Run(*f.action)) << f.Dump();
  const QStringList newer = f.host.Log().Messages(stSuccess).filter(QStringLiteral(" is newer than dependency."));
  // Subfolder matches are pushed last, so they are taken first.
  EXPECT_EQ(newer, (QStringList{QStringLiteral("File ") + f.tree.Path(QStringLiteral("a/b/y.cpp")) +
                                    QStringLiteral(" is newer than dependency."),
                                QStringLiteral("File ") + f.tree.Path(QStringLiteral("a/x.cpp")) +
                                    QStringLiteral(" is newer than dependency.")}))
      << f.Dump();
}

// Three files are newer, yet the success log must hold the summary and nothing else; comparing the
// whole list also catches a line for a single file.
TEST(FileDependency, LogMatchesOffStopsAtTheFirstNewerFile) {
  TDepFixture f;
  QStringList names;
  for (const char* n : {"a", "b", "c"}) names << f.File(QString::fromLatin1(n), kBase.addDays(1));
  f.action->setProperty("FileNames", names.join(u'\n'));
  f.action->setProperty("MatchMode", D::dmStatic);
  f.action->setProperty("StaticDate", kBase);
  f.action->setProperty("LogMatches", false);
  ASSERT_TRUE(f.host.Run(*f.action));
  EXPECT_EQ(f.host.Log().Messages(stSuccess), QStringList{QStringLiteral("Some files are newer than dependency.")});
}

struct TMissingRow {
  const char* name;
  const char* fileNames;       // "@" stands for the existing file
  const char* dateSpec;        // empty: static mode; "@dir" the empty folder
  bool failIfNonExistent;
  bool executeOnFileNotFound;
  bool result;
  const char* message;  // with the error tag unless it ends in "Executing..."
  // Expected answer of Next: true when the children should run.
  bool childrenRun;
};

class FileDependencyMissing : public ::testing::TestWithParam<TMissingRow> {};

// Fail keeps its default here, so a failing row fails by the rules for missing files and not for
// want of a newer one.
TEST_P(FileDependencyMissing, NotFoundRules) {
  const TMissingRow& row = GetParam();
  TDepFixture f;
  const QString file = f.File(QStringLiteral("a.txt"), kBase.addDays(1));
  f.tree.Add(QStringLiteral("empty/"));
  f.action->setProperty("FileNames", QString::fromLatin1(row.fileNames).replace(u'@', file));
  if (*row.dateSpec) {
    f.action->setProperty("MatchMode", D::dmFileFolderNewest);
    f.action->setProperty("DateFileFolderPath", QString::fromLatin1(row.dateSpec).replace(QStringLiteral("@dir"),
                                                                                          f.tree.Path(QStringLiteral("empty"))));
  } else {
    f.action->setProperty("MatchMode", D::dmStatic);
    f.action->setProperty("StaticDate", kBase);
  }
  f.action->setProperty("FailIfFilesNonExistent", row.failIfNonExistent);
  f.action->setProperty("ExecuteOnFileNotFound", row.executeOnFileNotFound);
  EXPECT_EQ(f.host.Run(*f.action), row.result) << f.Dump();
  QString message = QString::fromLatin1(row.message).replace(QStringLiteral("@dir"), f.tree.Path(QStringLiteral("empty")));
  // The wording selects the tag: a message ending in Executing... is information, the rest are
  // errors.
  const bool executing = message.endsWith(QStringLiteral("Executing..."));
  EXPECT_TRUE(f.host.Log().Has(message, executing ? stInformation : stError)) << f.Dump();
  EXPECT_EQ(f.Next() == naRunChildren, row.childrenRun);
}

// The blank line between two good names is logged as a file without a name and tolerated. A
// missing name beside a found one fails because FailIfFilesNonExistent is set, while finding
// nothing fails without it. The last two rows differ in ExecuteOnFileNotFound, which turns the
// same empty folder from a failure into a run.
INSTANTIATE_TEST_SUITE_P(
    Rows, FileDependencyMissing,
    ::testing::Values(
        TMissingRow{"BlankLineIsLoggedAndTolerated", "@\n\n@", "", false, false, true, "File not found : ", true},
        TMissingRow{"MissingFailsOnlyWhenAsked", "@\nnope", "", true, false, false,
                    "Error : Failing because some files could not be found.", false},
        TMissingRow{"NothingAtAll", "nope", "", false, false, false, "Error : No files were found.", false},
        TMissingRow{"EmptyDateFolderFails", "@", "@dir", false, false, false,
                    "Error : No files were found to match @dir.", false},
        TMissingRow{"EmptyDateFolderExecutes", "@", "@dir", false, true, true,
                    "No files were found to match @dir. Executing...", true}),
    RowName);

struct TOverrideRow {
  const char* name;
  const char* variable;
  QVariant value;
  bool result;
  const char* message;
  TStatusTag tag;
};

class FileDependencyOverride : public ::testing::TestWithParam<TOverrideRow> {};

// The file is a day older than the date and Fail is set, so the normal check fails. A successful
// run can therefore come from the override alone.
TEST_P(FileDependencyOverride, OverrideVariable) {
  const TOverrideRow& row = GetParam();
  TDepFixture f;
  f.action->setProperty("FileNames", f.File(QStringLiteral("a.txt"), kBase.addDays(-1)));
  f.action->setProperty("MatchMode", D::dmStatic);
  f.action->setProperty("StaticDate", kBase);
  f.action->setProperty("Fail", true);
  f.action->setProperty("AllowOverride", true);
  f.action->setProperty("OverrideVariable", QString::fromLatin1(row.variable));
  f.host.SetVar(QStringLiteral("FORCE"), row.value);
  EXPECT_EQ(f.host.Run(*f.action), row.result) << f.Dump();
  EXPECT_TRUE(f.host.Log().Has(QString::fromLatin1(row.message), row.tag)) << f.Dump();
}

// The text "true" works like the boolean. A false value does not decide the outcome but lets the
// normal check run, hence its usual message; "maybe" is neither and fails the action.
INSTANTIATE_TEST_SUITE_P(
    Rows, FileDependencyOverride,
    ::testing::Values(
        TOverrideRow{"NoName", "", QVariant(true), false, "Override Variable not specified", stError},
        TOverrideRow{"True", "FORCE", QVariant(true), true,
                     "Overriding dependency check as variable \"FORCE\" has value true.", stSuccess},
        TOverrideRow{"TrueAsText", "FORCE", QVariant(QStringLiteral("true")), true,
                     "Overriding dependency check as variable \"FORCE\" has value true.", stSuccess},
        TOverrideRow{"FalseTests", "FORCE", QVariant(false), false, "No files are newer than dependency", stError},
        TOverrideRow{"NotABoolean", "FORCE", QVariant(QStringLiteral("maybe")), false,
                     "Error : The override variable \"FORCE\" is not a boolean variable.", stError}),
    RowName);

// Two stores share one state file. A write through one must keep what the other has written, and a
// read must see it, so neither may work from an old copy of its own.
TEST(ObjectValueStore, TwoStoresOnOneFileLoseNothingAndIdsFallBackToThePlace) {
  TOrvTempTree tree;
  QList<TOrvAction*> roots;
  D parent, child, other;
  auto* kid = new D;
  parent.AddChildAction(kid);
  // This order makes parent the second root and kid its first child, which gives the place 2.1
  // below. An id set on the action takes precedence over the place.
  roots << &other << &parent;
  TOrvObjectValueStore a(tree.Path(QStringLiteral("p.orvproj")), roots);
  TOrvObjectValueStore b(tree.Path(QStringLiteral("p.orvproj")), roots);
  EXPECT_EQ(a.FileName(), tree.Path(QStringLiteral("p.orvstate")));
  EXPECT_EQ(a.GetObjectID(*kid), QStringLiteral("2.1:action.file.dependency"));
  kid->SetObjectId(QStringLiteral("5b1e0c1e-0000-4000-8000-000000000001"));
  EXPECT_EQ(a.GetObjectID(*kid), QStringLiteral("5b1e0c1e-0000-4000-8000-000000000001"));
  ASSERT_TRUE(a.WriteObjectValue(QStringLiteral("1:x"), QStringLiteral("LastRun"), QStringLiteral("1")));
  ASSERT_TRUE(b.WriteObjectValue(QStringLiteral("2:y"), QStringLiteral("LastRun"), QStringLiteral("2")));
  QString value;
  ASSERT_TRUE(b.ReadObjectValue(QStringLiteral("1:x"), QStringLiteral("LastRun"), value));
  EXPECT_EQ(value, QStringLiteral("1"));
  // The key was written as LastRun; lower case must find it too.
  ASSERT_TRUE(a.ReadObjectValue(QStringLiteral("2:y"), QStringLiteral("lastrun"), value));
  EXPECT_EQ(value, QStringLiteral("2"));
  EXPECT_FALSE(a.ReadObjectValue(QStringLiteral("3:z"), QStringLiteral("LastRun"), value));
  // A value that would break the file's lines is refused, naming the file.
  QString error;
  // The part after the line break would stand on a line of its own as "[x]" and look like a
  // section heading.
  EXPECT_FALSE(a.WriteObjectValue(QStringLiteral("1:x"), QStringLiteral("LastRun"), QStringLiteral("1\n[x]"), &error));
  EXPECT_TRUE(error.contains(a.FileName())) << error.toStdString();
}

}  // namespace

ORV_PACKAGE_EXPORT void OrvRegister(IPackageLoadContext* context);

namespace {

// An action without an id gets one in the saved text, not on loading. Two identical actions come
// back with two different UUIDs, and ids read from a file must be valid and unique, or the load
// fails with the reason.
TEST(ProjectIds, FilesWithoutIdsLoadSavesGiveUuidsAndBadIdsAreRefused) {
  TOrvHost host;
  // Loading needs the package registered, as the host resolves action.file.dependency through its
  // action service.
  host.RegisterPackage(&OrvRegister);
  const auto load = [&](const QByteArray& actions, TOrvProject& project, QString& error) {
    return project.LoadFromText("<project><actions>" + actions + "</actions></project>", QStringLiteral("p.orvproj"),
                                host.ActionService(), &error);
  };
  const QByteArray plain = "<action type=\"action.file.dependency\"/>";
  TOrvProject project;
  QString error;
  ASSERT_TRUE(load(plain + plain, project, error)) << error.toStdString();
  EXPECT_TRUE(project.Actions()[0]->ObjectId().isEmpty());
  const QByteArray saved = project.SaveToText();
  TOrvProject again;
  ASSERT_TRUE(again.LoadFromText(saved, QStringLiteral("p.orvproj"), host.ActionService(), &error)) << error.toStdString();
  const QString first = again.Actions()[0]->ObjectId();
  // fromString gives a null UUID for text it cannot parse, so this checks the form of the id and
  // not just that there is one.
  EXPECT_FALSE(QUuid::fromString(first).isNull()) << saved.toStdString();
  EXPECT_NE(first, again.Actions()[1]->ObjectId());
  // The id survives a second save unchanged.
  EXPECT_EQ(again.SaveToText(), saved);

  const QByteArray id = "6f1c2a52-3f0e-4d8e-9a57-1c0ddc5b7a10";
  // The second entry repeats one id in upper case and braces, so ids have to be compared as UUIDs
  // and not as text.
  for (const auto& [actions, why] :
       {std::pair{QByteArray("<action type=\"action.file.dependency\" id=\"x]\"/>"), "is not a UUID"},
        std::pair{"<action type=\"action.file.dependency\" id=\"" + id + "\"/><action type=\"action.file.dependency\" id=\"{" +
                      id.toUpper() + "}\"/>",
                  "is given twice"}}) {
    // A fresh project for each case, so nothing from a refused load carries over.
    TOrvProject bad;
    EXPECT_FALSE(load(actions, bad, error));
    EXPECT_TRUE(error.contains(QLatin1String(why))) << error.toStdString();
  }
}

}  // namespace
