/*
 * Exercises the copy and move actions from their setters, saved settings, validation and inspector
 * texts through to complete runs on temporary folders. Most run tests share a fixture: the tree
 * holds the files, the host runs the action and records its log, and a test then compares the
 * files and the recorded lines. Setup order matters, because a wildcard spec or recursion switches
 * the directory flag on, so a test that wants it off must clear it afterwards. The cancel and
 * source-change tests use logs that interfere from inside the progress callback, while the
 * transfer is still under way.
 */
#include "PlugIns/FileAndMiscPackage/Files/OrvCopyMove.h"

#include "Core/Host/OrvProjectRunner.h"
#include "Core/Platform/OrvFileAttributes.h"
#include "OrvRowName.h"
#include "OrvRunAsUser.h"
#include "OrvTestHost.h"

#include <QFile>
#include <QMetaProperty>

#include <gtest/gtest.h>

#include <unistd.h>

#include <utility>

// Readable failure output for texts.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

using TLine = TOrvRecordingLog::Line;

using OrvTest::PrintTo;

// The progress lines as "text|percent", for whole-sequence comparisons.
QStringList Progress(const TOrvRecordingLog& log) {
  // Lines of other kinds are dropped and log order is kept, so a file's start, steps and end can
  // be compared by position.
  QStringList out;
  for (const TLine& l : log.Lines())
    if (l.kind == TOrvRecordingLog::kProgress) out << l.text + QLatin1Char('|') + QString::number(l.percent);
  return out;
}

// Finds the first message whose text matches exactly; a group title or progress line with the same
// text does not count. The answer is null when there is none, which lets a caller check the depth
// of a message that just some rows produce.
const TLine* FindMessage(const TOrvRecordingLog& log, const QString& text) {
  for (const TLine& l : log.Lines())
    if (l.kind == TOrvRecordingLog::kMessage && l.text == text) return &l;
  return nullptr;
}

// Stored settings as the persistence writes them: every writable stored property in declaration order.
QList<std::pair<QByteArray, QVariant>> Save(const QObject& object) {
  QList<std::pair<QByteArray, QVariant>> out;
  const QMetaObject* meta = object.metaObject();
  // Starting at QObject's own property count leaves out objectName. Qt numbers base class
  // properties before derived ones, so the list follows declaration order from the base class
  // down.
  for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
    const QMetaProperty p = meta->property(i);
    // A read-only property such as FilesAffected is a result and not a setting, so it must not
    // reach the stored list.
    if (p.isWritable() && p.isStored()) out.append({p.name(), p.read(&object)});
  }
  return out;
}

void Load(QObject& object, const QList<std::pair<QByteArray, QVariant>>& stored) {
  for (const auto& [name, value] : stored) object.setProperty(name.constData(), value);
}

// Fills the data with a pattern that repeats every 251 bytes. The index is 64 bits wide, so the
// product does not overflow at the sizes used here.
QByteArray Big(qint64 size) {
  QByteArray data(size, '\0');
  for (qint64 i = 0; i < size; ++i) data[i] = char(i * 31 % 251);
  return data;
}

// Base for the run tests. The action a test gets from Make is a local of the test body, so it is
// destroyed before the host and the tree.
class CopyMoveTest : public ::testing::Test {
protected:
  // Sets the spec first and then the target. A wildcard in the spec has already switched
  // TargetIsDir on when this returns, so a test that wants the flag off must clear it on the
  // returned action.
  template <class T>
  std::unique_ptr<T> Make(const QString& spec, const QString& target) {
    auto action = host.Create<T>();
    action->SetFileSpec(spec);
    action->setProperty("Target", target);
    return action;
  }
  QString P(const QString& relative) const { return tree.Path(relative); }
  // The whole log as text, streamed into failing assertions so that a failed run shows what the
  // action reported.
  QString Dump() { return host.Log().Dump(); }

  TOrvTestHost host;
  TOrvTempTree tree;
};

// --- published properties and setter rules ---

TEST(CopyMoveClasses, CatalogueEntriesAndPublishedProperties) {
  TCopyFilesAction copy;
  TMoveFilesAction move;
  EXPECT_EQ(copy.TypeId(), "action.files.copy");
  EXPECT_EQ(copy.GetActionName(), "Copy File(s)");
  EXPECT_EQ(copy.GetHelpTopicID(), 554);
  EXPECT_EQ(copy.GetQuickHelpFilename(), "Plugins\\CopyFiles.html");
  EXPECT_EQ(move.TypeId(), "action.files.move");
  EXPECT_EQ(move.GetActionName(), "Move File(s)");
  EXPECT_EQ(move.GetHelpTopicID(), 555);
  EXPECT_EQ(move.GetQuickHelpFilename(), "Plugins\\MoveFiles.html");
  EXPECT_TRUE(copy.CanTerminate());
  EXPECT_TRUE(move.CanTerminate());

  // Just the names matter here. Their order is part of the contract, because loading replays the
  // setters in this order.
  QStringList copyStored;
  for (const auto& [name, value] : Save(copy)) copyStored << QString::fromLatin1(name);
  // Recurse is the derived class's own property, so it is stored last.
  EXPECT_EQ(copyStored,
            QStringList({"FileSpec", "Target", "Force", "TargetIsDir", "FailIfExists", "Overwrite", "OverwriteReadOnly",
                         "ClearAttributes", "FailIfZeroFiles", "LogFilesAffected", "Recurse"}));
  QStringList moveStored;
  for (const auto& [name, value] : Save(move)) moveStored << QString::fromLatin1(name);
  // Dropping the last of the 11 copy names, Recurse, must leave exactly the 10 names of the move,
  // in the same order.
  EXPECT_EQ(moveStored, copyStored.mid(0, copyStored.size() - 1)) << "a move never recurses";

  const int affected = copy.metaObject()->indexOfProperty("FilesAffected");
  // indexOfProperty answers -1 for an unknown name, and the next line needs a valid index.
  ASSERT_GE(affected, 0);
  EXPECT_FALSE(copy.metaObject()->property(affected).isWritable());
}

// Pins the values of a fresh action. Other tests lean on them: Overwrite, FailIfZeroFiles and
// LogFilesAffected start on, so tests that need them off say so, while Force and Recurse have to
// be asked for.
TEST(CopyMoveClasses, Defaults) {
  TCopyFilesAction a;
  EXPECT_EQ(a.FileSpec(), "");
  EXPECT_EQ(a.property("Target").toString(), "");
  EXPECT_FALSE(a.property("Force").toBool());
  EXPECT_FALSE(a.TargetIsDir());
  EXPECT_FALSE(a.property("FailIfExists").toBool());
  EXPECT_TRUE(a.property("Overwrite").toBool());
  EXPECT_FALSE(a.property("OverwriteReadOnly").toBool());
  EXPECT_FALSE(a.Recurse());
  EXPECT_FALSE(a.property("ClearAttributes").toBool());
  EXPECT_TRUE(a.property("FailIfZeroFiles").toBool());
  EXPECT_EQ(a.FilesAffected(), 0);
  EXPECT_TRUE(a.property("LogFilesAffected").toBool());
}

// One sequence of property writes and the two flags expected after the last one. The steps run in
// list order, and that order is what several rows are about. The name becomes part of the test
// name, so it must be unique and made of letters and digits.
struct SetterCase {
  const char* name;
  std::vector<std::pair<const char*, QVariant>> steps;
  bool targetIsDir;
  bool recurse;
};

class CopySetterRules : public ::testing::TestWithParam<SetterCase> {};

TEST_P(CopySetterRules, ThroughThePublishedProperties) {
  TCopyFilesAction a;
  // setProperty answers true just for a declared property, so a misspelled name in a row fails
  // here instead of quietly creating a dynamic property.
  for (const auto& [name, value] : GetParam().steps) ASSERT_TRUE(a.setProperty(name, value)) << name;
  EXPECT_EQ(a.TargetIsDir(), GetParam().targetIsDir);
  EXPECT_EQ(a.Recurse(), GetParam().recurse);
}

// The two repeated-spec rows differ in their last step. After "*.txt" and TargetIsDir off, writing
// "*.txt" again is no change and the flag stays off, while "*.log" is a new wildcard spec and
// switches it on. Recurse and TargetIsDir are tied as well: recursion needs a folder, so switching
// the flag off takes Recurse with it.
INSTANTIATE_TEST_SUITE_P(
    Rows, CopySetterRules,
    ::testing::Values(SetterCase{"StarInSpecMakesTargetADir", {{"FileSpec", "src/*.txt"}}, true, false},
                      SetterCase{"QuestionMarkInSpecMakesTargetADir", {{"FileSpec", "src/a?.txt"}}, true, false},
                      SetterCase{"PlainSpecLeavesTargetIsDir", {{"FileSpec", "src/a.txt"}}, false, false},
                      SetterCase{"SameWildcardSpecAgainChangesNothing",
                                 {{"FileSpec", "*.txt"}, {"TargetIsDir", false}, {"FileSpec", "*.txt"}},
                                 false,
                                 false},
                      SetterCase{"OtherWildcardSpecSetsItAgain",
                                 {{"FileSpec", "*.txt"}, {"TargetIsDir", false}, {"FileSpec", "*.log"}},
                                 true,
                                 false},
                      SetterCase{"RecurseMakesTargetADir", {{"Recurse", true}}, true, true},
                      SetterCase{
                          "TargetIsDirOffClearsRecurse", {{"Recurse", true}, {"TargetIsDir", false}}, false, false},
                      SetterCase{"TargetIsDirOnKeepsRecurse", {{"Recurse", true}, {"TargetIsDir", true}}, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct RoundTripCase {
  const char* name;
  QString fileSpec;
  bool targetIsDir;
  bool recurse;
};

class CopyLoadRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// Loading applies the stored values through the setters in declaration order;
// whatever a saved action held must come back unchanged.
TEST_P(CopyLoadRoundTrip, SavedSettingsComeBackUnchanged) {
  TCopyFilesAction saved;
  // The spec goes in before the flag, or a wildcard would overrule a row that wants TargetIsDir
  // off. Recurse is set just when the row asks for it.
  saved.SetFileSpec(GetParam().fileSpec);
  saved.SetTargetIsDir(GetParam().targetIsDir);
  if (GetParam().recurse) saved.SetRecurse(true);
  // These three values differ from the defaults, so a setting that was lost on the way would show
  // up in the comparison.
  saved.setProperty("Target", QStringLiteral("out"));
  saved.setProperty("Overwrite", false);
  saved.setProperty("FailIfZeroFiles", false);

  TCopyFilesAction loaded;
  Load(loaded, Save(saved));
  // Both sides are full lists of names and values, so one comparison covers the stored settings
  // together, including flags changed as a side effect of another setter.
  EXPECT_EQ(Save(loaded), Save(saved));
}

// WildcardIntoOneFile is the delicate row: FileSpec loads first and switches TargetIsDir on, and
// the stored false has to win later. In WildcardIntoFolder, Recurse is loaded last as false and
// must leave TargetIsDir on.
INSTANTIATE_TEST_SUITE_P(Rows, CopyLoadRoundTrip,
                         ::testing::Values(RoundTripCase{"WildcardIntoOneFile", "src/*.txt", false, false},
                                           RoundTripCase{"WildcardIntoFolder", "src/*.txt", true, false},
                                           RoundTripCase{"Recursive", "src/*.txt", true, true},
                                           RoundTripCase{"PlainFile", "src/a.txt", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CopyMoveClasses, MoveKeepsTheSetterRulesWithoutRecurse) {
  TMoveFilesAction move;
  // For an undeclared name setProperty creates a dynamic property and answers false, so the
  // action's own Recurse value stays untouched, as the next check confirms.
  EXPECT_FALSE(move.setProperty("Recurse", true)) << "Move File(s) does not publish Recurse";
  EXPECT_FALSE(move.Recurse());
  move.setProperty("FileSpec", QStringLiteral("*.txt"));
  EXPECT_TRUE(move.TargetIsDir());
}

// --- validation and inspector lists ---

struct ValidateCase {
  // The problems are compared in the order they are reported, file spec before target, and an
  // empty list means the settings are valid.
  const char* name;
  QString fileSpec;
  QString target;
  QStringList problems;
};

class CopyValidate : public ::testing::TestWithParam<ValidateCase> {};

TEST_P(CopyValidate, ReportsEveryMissingSetting) {
  TOrvTestHost host;
  auto a = host.Create<TCopyFilesAction>();
  a->SetFileSpec(GetParam().fileSpec);
  a->setProperty("Target", GetParam().target);
  EXPECT_EQ(host.Validate(*a), GetParam().problems);
  a->SetFileSpec(GetParam().fileSpec);
  // Validate is called directly here, and its yes or no must agree with whether the host collected
  // any problems.
  EXPECT_EQ(a->Validate(), GetParam().problems.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CopyValidate,
    ::testing::Values(ValidateCase{"NothingSet",
                                   "",
                                   "",
                                   {"File Spec: The file spec has not been set",
                                    "Target: The target file/directory has not been set"}},
                      ValidateCase{"NoTarget", "a.txt", "", {"Target: The target file/directory has not been set"}},
                      ValidateCase{"NoSpec", "", "out", {"File Spec: The file spec has not been set"}},
                      ValidateCase{"Complete", "a.txt", "out", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CopyMoveClasses, FormattedDescriptionShowsTheStoredTexts) {
  TOrvTestHost host;
  host.SetVar(QStringLiteral("Src"), QStringLiteral("/expanded"));
  auto copy = host.Create<TCopyFilesAction>();
  copy->SetFileSpec(QStringLiteral("$(Src)/*.txt"));
  // The "%1" guards the way the text is put together: if the target were inserted and a further
  // QString::arg call followed, that marker would be replaced.
  copy->setProperty("Target", QStringLiteral("out%1"));
  EXPECT_EQ(copy->GetFormattedDescription(), "Copy File(s) [ $(Src)/*.txt -> out%1 ]");
  TMoveFilesAction move;
  move.SetFileSpec(QStringLiteral("a"));
  move.setProperty("Target", QStringLiteral("b"));
  EXPECT_EQ(move.GetFormattedDescription(), "Move File(s) [ a -> b ]");
}

TEST(CopyMoveClasses, InspectorLists) {
  TCopyFilesAction copy;
  TMoveFilesAction move;
  QStringList hidden;
  copy.GetHiddenProperties(hidden);
  EXPECT_EQ(hidden, QStringList({"ErrorCount", "FilesAffected"}));

  // Both actions share these entries and differ just in the heading put before them. The Recurse
  // alias is listed for the move too, although the move does not publish that property.
  const QStringList aliasTail = {"Force=Force Directories",
                                 "FileSpec=File Specification",
                                 "Target=Destination",
                                 "TargetIsDir=Destination is a directory",
                                 "FailIfExists=Fail if file exists",
                                 "OverwriteReadOnly=Overwrite read only",
                                 "Recurse=Recurse subdirectories",
                                 "ClearAttributes=Clear attributes",
                                 "FailIfZeroFiles=Fail if zero files affected",
                                 "[Logging]",
                                 "LogFilesAffected=Log each file affected"};
  QStringList alias;
  copy.GetPropertyAlias(alias);
  EXPECT_EQ(alias, QStringList{"[Copy Files]"} + aliasTail);
  // The list is emptied between the two calls, so the comparison holds whether a call appends to
  // it or replaces it.
  alias.clear();
  move.GetPropertyAlias(alias);
  EXPECT_EQ(alias, QStringList{"[Move Files]"} + aliasTail);

  QStringList help;
  move.GetPropertyHelp(help);
  // The wording follows the action: "move" stands here where the copy's help says "copy", which
  // the last check of this test confirms on the Recurse entry.
  EXPECT_EQ(help,
            QStringList({"Force=Use force directories to create a directory and all parent directories that do not "
                         "already exist.",
                         "FileSpec=The file specification of the files to move. Wildcards (*, ?) may be used",
                         "Target=The destination file or directory",
                         "TargetIsDir=Specifies that the destination is a directory",
                         "FailIfExists=Fail if the target file exists", "OverwriteReadOnly=Overwrite read only files",
                         "Recurse=move files in subdirectories also",
                         "ClearAttributes=Clear the files attribute flags after the move",
                         "LogFilesAffected=Logs the full name/path of the file before and after the move"}));
  help.clear();
  copy.GetPropertyHelp(help);
  EXPECT_TRUE(help.contains("Recurse=copy files in subdirectories also"));
}

// --- progress arithmetic ---

struct PercentCase {
  // The expected percent is a whole number from 0 to 100, and a total of 0 is allowed.
  const char* name;
  qint64 done;
  qint64 total;
  int percent;
};

class CopyProgressPercent : public ::testing::TestWithParam<PercentCase> {};

// An exact half goes to the even neighbour: 1 of 8 is 12.5 and gives 12, while 3 of 8 is 37.5 and
// gives 38. Rounding halves up would give 13 for the first, rounding them down 37 for the second.
TEST_P(CopyProgressPercent, RoundsAHalfToEven) {
  EXPECT_EQ(TCustomCopyFilesAction::ProgressPercent(GetParam().done, GetParam().total), GetParam().percent);
}

// EmptyFile shows that a total of 0 answers 0 and does not divide. HugeFile uses sizes of 3 and 4
// times 2^40, far beyond 32 bits, and must still give 75.
INSTANTIATE_TEST_SUITE_P(Rows, CopyProgressPercent,
                         ::testing::Values(PercentCase{"EmptyFile", 0, 0, 0}, PercentCase{"Start", 0, 10, 0},
                                           PercentCase{"HalfDownToEven", 1, 8, 12},  // 12.5
                                           PercentCase{"HalfUpToEven", 3, 8, 38},    // 37.5
                                           PercentCase{"TwoAndAHalf", 5, 200, 2},    // 2.5
                                           PercentCase{"ThreeAndAHalf", 7, 200, 4},  // 3.5
                                           PercentCase{"BelowHalf", 1, 3, 33}, PercentCase{"AboveHalf", 2, 3, 67},
                                           PercentCase{"Done", 10, 10, 100},
                                           PercentCase{"HugeFile", qint64(3) << 40, qint64(4) << 40, 75}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Execute ---

TEST_F(CopyMoveTest, SingleFileToATargetFile) {
  tree.Add("src/a.txt", "alpha");
  auto a = Make<TCopyFilesAction>(P("src/a.txt"), P("out/b.txt"));
  // The out folder does not exist yet, so without Force there would be no place for the target.
  a->setProperty("Force", true);
  ASSERT_TRUE(host.Run(*a)) << Dump().toStdString();
  EXPECT_EQ(tree.Read("out/b.txt"), "alpha");
  EXPECT_EQ(tree.Files(), QStringList({"out/b.txt", "src/a.txt"}));
  EXPECT_EQ(a->FilesAffected(), 1);

  const QString s = P("src/a.txt"), t = P("out/b.txt");
  const auto& lines = host.Log().Lines();
  QStringList shape;
  for (const TLine& l : lines) {
    // Progress lines are left out here because they are no part of the message and group structure
    // compared below.
    if (l.kind == TOrvRecordingLog::kProgress) continue;
    // A line becomes its depth followed by "+title" for an opened group, "-" for a closed one, or
    // the tag and text of a message. So "0 1 1 files copied" reads as depth 0, tag 1 and the text
    // "1 files copied".
    shape << QString::number(l.depth) + QLatin1Char(' ') +
                 (l.kind == TOrvRecordingLog::kGroupStart ? QStringLiteral("+") + l.text
                  : l.kind == TOrvRecordingLog::kGroupEnd ? QStringLiteral("-")
                                                          : QString::number(l.tag) + QLatin1Char(' ') + l.text);
  }
  EXPECT_EQ(shape, QStringList({"0 0 Copying files: " + s + " -> " + t, "0 +Files Copied",
                                "1 0 Copied " + s + " to " + t, "0 -", "0 1 1 files copied"}));
}

TEST_F(CopyMoveTest, ExpandsVariablesAndTrims) {
  tree.Add("src/a.txt", "alpha");
  tree.Add("out/");
  host.SetVar(QStringLiteral("Root"), tree.Path());
  auto a = Make<TCopyFilesAction>(QStringLiteral("  $(Root)/src/a.txt "), QStringLiteral(" $(Root)/out/ "));
  // A spec without wildcards leaves the flag off, so it is set by hand. The source name a.txt is
  // then appended to the target folder.
  a->SetTargetIsDir(true);
  ASSERT_TRUE(host.Run(*a)) << Dump().toStdString();
  EXPECT_EQ(tree.Read("out/a.txt"), "alpha");
  EXPECT_EQ(a->FileSpec(), "  $(Root)/src/a.txt ") << "a run leaves the stored settings alone";
}

TEST_F(CopyMoveTest, FailedExpansionEndsWithoutAMessageOfItsOwn) {
  tree.Add("src/a.txt");
  auto a = Make<TCopyFilesAction>(P("src/a.txt"), QStringLiteral("$(NoSuchVariable)/out"));
  EXPECT_FALSE(host.Run(*a));
  const QStringList errors = host.Log().Messages(stError);
  // Exactly one error is expected: the failed expansion reports itself, and the action adds
  // neither a copy failure nor a count.
  ASSERT_EQ(errors.size(), 1) << Dump().toStdString();
  EXPECT_TRUE(errors[0].contains("Target File Spec")) << errors[0].toStdString();
  // Without an information line the run ended before it announced "Copying files", so no transfer
  // was attempted.
  EXPECT_TRUE(host.Log().Messages(stInformation).isEmpty());
  EXPECT_FALSE(tree.Exists("out"));
}

TEST_F(CopyMoveTest, WildcardsIntoAFolderSkipFoldersAndOtherNames) {
  tree.Add("src/a.txt", "a");
  tree.Add("src/b.txt", "b");
  tree.Add("src/.hidden.txt", "h");
  tree.Add("src/c.log", "c");
  // A folder whose own name matches *.txt is neither copied nor entered when Recurse is off.
  tree.Add("src/dir.txt/inner.txt", "folder named like a match");
  tree.Add("out/");
  auto a = Make<TCopyFilesAction>(P("src/*.txt"), P("out/"));
  ASSERT_TRUE(a->TargetIsDir());
  ASSERT_TRUE(host.Run(*a)) << Dump().toStdString();
  // Files() gives paths relative to the tree, so the filter keeps what landed in the target
  // folder. The hidden file matches the wildcard like any other, which makes the count 3.
  EXPECT_EQ(tree.Files().filter(QStringLiteral("out/")), QStringList({"out/.hidden.txt", "out/a.txt", "out/b.txt"}));
  EXPECT_TRUE(host.Log().Has("3 files copied", stSuccess));
}

TEST_F(CopyMoveTest, WildcardsIntoOneTargetFile) {
  tree.Add("src/a.txt", "a");
  tree.Add("src/b.txt", "b");
  auto a = Make<TCopyFilesAction>(P("src/*.txt"), P("one.txt"));
  // This has to come after Make, because the wildcard spec has just switched the flag on.
  a->SetTargetIsDir(false);
  ASSERT_TRUE(host.Run(*a)) << Dump().toStdString();
  // Both matches are written to the same file in name order, so b.txt replaces the content of
  // a.txt. Both still count as copied.
  EXPECT_EQ(tree.Read("one.txt"), "b");
  EXPECT_TRUE(host.Log().Has("2 files copied", stSuccess));
}

TEST_F(CopyMoveTest, RecurseWithForceBuildsTheTree) {
  tree.Add("src/a.txt", "a");
  tree.Add("src/skip.log");
  tree.Add("src/sub/b.txt", "b");
  tree.Add("src/sub/deeper/c.txt", "c");
  // Hidden folders are entered too, and the pattern is applied again inside each subfolder, so
  // skip.log stays behind.
  tree.Add("src/.hid/d.txt", "d");
  tree.Add("src/empty/");
  auto a = Make<TCopyFilesAction>(P("src/*.txt"), P("out"));
  a->SetRecurse(true);
  a->setProperty("Force", true);
  ASSERT_TRUE(host.Run(*a)) << Dump().toStdString();
  EXPECT_EQ(tree.Files().filter(QStringLiteral("out/")),
            QStringList({"out/.hid/d.txt", "out/a.txt", "out/sub/b.txt", "out/sub/deeper/c.txt"}));
  EXPECT_TRUE(host.Log().Has("4 files copied", stSuccess));
}

TEST_F(CopyMoveTest, RecurseWithoutForceStopsAtTheFirstMissingFolder) {
  tree.Add("src/a.txt", "a");
  tree.Add("src/sub/b.txt", "b");
  tree.Add("src/zsub/z.txt", "z");
  // This target folder exists, so z.txt could be copied if the run went on after src/sub. Its
  // absence from the result proves that the failure ends the whole run.
  tree.Add("out/zsub/");
  auto a = Make<TCopyFilesAction>(P("src/*.txt"), P("out"));
  a->SetRecurse(true);
  EXPECT_FALSE(host.Run(*a));
  EXPECT_EQ(tree.Files().filter(QStringLiteral("out/")), QStringList({"out/a.txt"}))
      << "no folder after the failure is processed";
  // The failure is told in three lines: the pair of paths, the system's reason, and the number of
  // files done before it. Here a.txt was copied, then out/sub was missing, so the count is 1.
  EXPECT_EQ(host.Log().Messages(stError),
            QStringList({"Failed to copy File : " + P("src/sub/b.txt") + " -> " + P("out/sub/b.txt"),
                         "Win32 Error : No such file or directory", "1 files copied before error occurred"}));
  EXPECT_EQ(FindMessage(host.Log(), "Win32 Error : No such file or directory")->depth, 0)
      << "the files group is closed before the failure";
}

TEST_F(CopyMoveTest, RecursionDoesNotFollowALinkBackUp) {
  tree.Add("src/a.txt", "a");
  tree.Add("src/sub/b.txt", "b");
  // The link points from src/sub/up back to src. Following it would find a.txt again below itself,
  // over and over, so the expected count of 2 shows that it was not entered.
  ASSERT_EQ(::symlink(P("src").toLocal8Bit().constData(), P("src/sub/up").toLocal8Bit().constData()), 0);
  auto a = Make<TCopyFilesAction>(P("src/*.txt"), P("out"));
  a->SetRecurse(true);
  a->setProperty("Force", true);
  ASSERT_TRUE(host.Run(*a)) << Dump().toStdString();
  EXPECT_TRUE(host.Log().Has("2 files copied", stSuccess)) << Dump().toStdString();
}

TEST_F(CopyMoveTest, RecursionIntoATargetInsideTheSourceSkipsTheTarget) {
  tree.Add("src/a.txt", "a");
  tree.Add("src/sub/b.txt", "b");
  // The target lies inside the folder being walked. Without the exclusion the walk would reach
  // src/backup and copy its fresh copies into src/backup/backup.
  auto a = Make<TCopyFilesAction>(P("src/*.txt"), P("src/backup/"));
  a->SetRecurse(true);
  a->setProperty("Force", true);
  ASSERT_TRUE(host.Run(*a)) << Dump().toStdString();
  EXPECT_EQ(tree.Files(), QStringList({"src/a.txt", "src/backup/a.txt", "src/backup/sub/b.txt", "src/sub/b.txt"}))
      << "the copies are not copied again into the target";
  EXPECT_TRUE(host.Log().Has("2 files copied", stSuccess)) << Dump().toStdString();
}

TEST_F(CopyMoveTest, ForceFailureNamesTheFolder) {
  tree.Add("src/a.txt");
  // A regular file stands where the path needs a folder, so the folder below it cannot be created,
  // whatever rights the user has.
  tree.Add("blocker", "a file where a folder should be");
  auto a = Make<TCopyFilesAction>(P("src/a.txt"), P("blocker/sub/a.txt"));
  a->setProperty("Force", true);
  EXPECT_FALSE(host.Run(*a));
  const QStringList errors = host.Log().Messages(stError);
  ASSERT_EQ(errors.size(), 1) << Dump().toStdString();
  // The message names the folder that could not be made, not the target file. The system's reason
  // may vary in wording, so the test checks just that some text follows the prefix.
  const QString prefix = "Failed to create directory structure for directory \"" + P("blocker/sub") + "\". ";
  EXPECT_TRUE(errors[0].startsWith(prefix)) << errors[0].toStdString();
  EXPECT_GT(errors[0].size(), prefix.size()) << "the system's reason follows";
  EXPECT_EQ(FindMessage(host.Log(), errors[0])->depth, 0);
}

TEST_F(CopyMoveTest, MoveTakesTheFilesAway) {
  tree.Add("src/a.txt", "a");
  tree.Add("src/b.txt", "b");
  tree.Add("out/");
  auto a = Make<TMoveFilesAction>(P("src/*.txt"), P("out"));
  ASSERT_TRUE(host.Run(*a)) << Dump().toStdString();
  EXPECT_EQ(tree.Files(), QStringList({"out/a.txt", "out/b.txt"}));
  EXPECT_TRUE(host.Log().Has("Moving files: " + P("src/*.txt") + " -> " + P("out"), stInformation));
  EXPECT_TRUE(host.Log().Has("Moved " + P("src/a.txt") + " to " + P("out/a.txt"), stInformation));
  EXPECT_TRUE(host.Log().Has("2 files moved", stSuccess));
  EXPECT_EQ(host.Log().Lines()[1].text, "Files Moved");
}

// Source and target are the same path, so nothing is transferred and the file must survive. It
// still counts as 1, which is why the run passes although FailIfZeroFiles is on by default.
TEST_F(CopyMoveTest, MoveOntoItselfIsCounted) {
  tree.Add("src/a.txt", "a");
  auto a = Make<TMoveFilesAction>(P("src/a.txt"), P("src/a.txt"));
  ASSERT_TRUE(host.Run(*a)) << Dump().toStdString();
  EXPECT_EQ(tree.Read("src/a.txt"), "a");
  EXPECT_TRUE(host.Log().Has("Skipping same file " + P("src/a.txt"), stInformation));
  EXPECT_TRUE(host.Log().Has("1 files moved", stSuccess));
}

TEST_F(CopyMoveTest, MoveWithoutOverwriteLeavesTheExistingTarget) {
  tree.Add("src/a.txt", "new");
  tree.Add("out/a.txt", "old");
  auto a = Make<TMoveFilesAction>(P("src/a.txt"), P("out/a.txt"));
  a->setProperty("Overwrite", false);
  // The one file is skipped and the count stays 0, so with the default setting the run would fail.
  // The source must also stay, since a skipped move must not delete it.
  a->setProperty("FailIfZeroFiles", false);
  ASSERT_TRUE(host.Run(*a)) << Dump().toStdString();
  EXPECT_EQ(tree.Read("out/a.txt"), "old");
  EXPECT_EQ(tree.Read("src/a.txt"), "new");
  EXPECT_TRUE(host.Log().Has("0 files moved", stSuccess));
}

TEST_F(CopyMoveTest, SkippedExistingFilesAreNotCounted) {
  tree.Add("src/a.txt", "new a");
  tree.Add("src/b.txt", "new b");
  tree.Add("out/a.txt", "old a");
  auto a = Make<TCopyFilesAction>(P("src/*.txt"), P("out"));
  // Of the two matches a.txt is skipped and b.txt is copied. The count is 1, which is enough for
  // FailIfZeroFiles.
  a->setProperty("Overwrite", false);
  ASSERT_TRUE(host.Run(*a)) << Dump().toStdString();
  EXPECT_EQ(tree.Read("out/a.txt"), "old a");
  EXPECT_EQ(tree.Read("out/b.txt"), "new b");
  EXPECT_TRUE(host.Log().Has("Skipping existing file " + P("out/a.txt"), stInformation));
  EXPECT_TRUE(host.Log().Has("1 files copied", stSuccess));
}

TEST_F(CopyMoveTest, FailIfExistsStopsAtTheExistingFile) {
  tree.Add("src/a.txt", "new a");
  tree.Add("src/b.txt", "new b");
  tree.Add("src/c.txt", "new c");
  tree.Add("out/b.txt", "old b");
  auto a = Make<TCopyFilesAction>(P("src/*.txt"), P("out"));
  // Overwrite is still on by default here, and FailIfExists takes precedence over it: b.txt keeps
  // its old content.
  a->setProperty("FailIfExists", true);
  EXPECT_FALSE(host.Run(*a));
  EXPECT_EQ(tree.Read("out/b.txt"), "old b");
  EXPECT_FALSE(tree.Exists("out/c.txt")) << "nothing after the failure is copied";
  // Files go in name order: a.txt is copied, b.txt fails, and c.txt is not reached, so the count
  // line says 1.
  EXPECT_EQ(host.Log().Messages(stError),
            QStringList({"Failed to copy File : " + P("src/b.txt") + " -> " + P("out/b.txt"), "File Already Exists!",
                         "1 files copied before error occurred"}));
  EXPECT_EQ(FindMessage(host.Log(), "File Already Exists!")->depth, 0);
}

TEST_F(CopyMoveTest, RunningAgainCountsAfresh) {
  tree.Add("src/a.txt");
  tree.Add("src/b.txt");
  tree.Add("out/");
  auto a = Make<TCopyFilesAction>(P("src/*.txt"), P("out"));
  ASSERT_TRUE(host.Run(*a));
  ASSERT_TRUE(host.Run(*a)) << Dump().toStdString();
  // The second run overwrites the same two files. The counter restarts with each run, otherwise it
  // would stand at 4.
  EXPECT_EQ(a->FilesAffected(), 2);
  EXPECT_EQ(host.Log().Messages(stSuccess), QStringList({"2 files copied", "2 files copied"}));
}

TEST_F(CopyMoveTest, WithoutLoggingEachFileThereIsNoGroup) {
  tree.Add("src/a.txt");
  auto a = Make<TCopyFilesAction>(P("src/a.txt"), P("b.txt"));
  // The option removes the group and the line for each file, while the final count is still
  // written.
  a->setProperty("LogFilesAffected", false);
  ASSERT_TRUE(host.Run(*a));
  for (const TLine& l : host.Log().Lines()) {
    EXPECT_NE(l.kind, TOrvRecordingLog::kGroupStart);
    EXPECT_FALSE(l.text.startsWith("Copied ")) << l.text.toStdString();
  }
  EXPECT_TRUE(host.Log().Has("1 files copied", stSuccess));
}

// The first three flags set up the run; the last three say whether it succeeds, what the target
// holds afterwards and whether it is read-only. The target itself starts out read-only in each
// row.
struct ReadOnlyCase {
  const char* name;
  bool sourceReadOnly;
  bool overwriteReadOnly;
  bool clearAttributes;
  bool ok;
  QByteArray content;
  bool targetReadOnly;
};

// CopyMoveTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class CopyReadOnlyTarget : public CopyMoveTest, public ::testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(CopyReadOnlyTarget, OverwriteReadOnlyAndClearAttributes) {
  const ReadOnlyCase& c = GetParam();
  tree.Add("src/a.txt", "new");
  tree.Add("out/a.txt", "old");
  if (c.sourceReadOnly) {
    // The attribute goes on after the content is written, since a read-only file may refuse the
    // write.
    ASSERT_TRUE(TOrvFileAttributes::Set(P("src/a.txt"), faReadOnly));
  }
  ASSERT_TRUE(TOrvFileAttributes::Set(P("out/a.txt"), faReadOnly | faArchive));
  auto a = Make<TCopyFilesAction>(P("src/a.txt"), P("out/a.txt"));
  a->setProperty("OverwriteReadOnly", c.overwriteReadOnly);
  a->setProperty("ClearAttributes", c.clearAttributes);
  EXPECT_EQ(host.Run(*a), c.ok) << Dump().toStdString();
  EXPECT_EQ(tree.Read("out/a.txt"), c.content);
  EXPECT_EQ(TOrvFileAttributes::IsReadOnly(P("out/a.txt")), c.targetReadOnly);
  if (!c.ok) {
    // There is no "copied before error occurred" line here: not one file was done before the
    // failure, unlike in the runs that fail after a first copy.
    EXPECT_EQ(host.Log().Messages(stError),
              QStringList({"Failed to copy File : " + P("src/a.txt") + " -> " + P("out/a.txt"),
                           "File Already Exists and is marked as Read Only"}));
  }
  // Both files are put back to normal before the fixture's tree is destroyed, whichever attributes
  // the row left on them.
  TOrvFileAttributes::Set(P("src/a.txt"), faNormal);
  TOrvFileAttributes::Set(P("out/a.txt"), faNormal);
}

// A replaced target takes over the read-only state of its source, not of the file it replaces: the
// second row ends writable, the third read-only. ClearAttributes then removes even the state
// inherited from the source, as the fourth row shows.
INSTANTIATE_TEST_SUITE_P(
    Rows, CopyReadOnlyTarget,
    ::testing::Values(ReadOnlyCase{"RefusedWithoutOverwriteReadOnly", false, false, false, false, "old", true},
                      ReadOnlyCase{"Replaced", false, true, false, true, "new", false},
                      ReadOnlyCase{"ReadOnlySourceStaysReadOnly", true, true, false, true, "new", true},
                      ReadOnlyCase{"ClearAttributesMakesItNormal", true, true, true, true, "new", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CopyMoveTest, ReadOnlyTargetLosesOnlyItsReadOnlyBitBeforeTheCopy) {
  tree.Add("out/a.txt", "old");
  ASSERT_TRUE(TOrvFileAttributes::Set(P("out/a.txt"), faReadOnly | faHidden));
  // A move onto itself transfers nothing, so what is left is the attribute change alone.
  auto a = Make<TMoveFilesAction>(P("out/a.txt"), P("out/a.txt"));
  a->setProperty("OverwriteReadOnly", true);
  ASSERT_TRUE(host.Run(*a)) << Dump().toStdString();
  const qint64 attributes = TOrvFileAttributes::Get(P("out/a.txt"));
  // The attributes are bit flags, so each is tested with its own mask: the read-only bit must be
  // gone while the hidden bit stays.
  EXPECT_EQ(attributes & faReadOnly, 0);
  EXPECT_EQ(attributes & faHidden, faHidden);

  // The first run removed the read-only bit, so the starting state is set again. The same action
  // then runs with ClearAttributes added, which applies even though the file is moved onto itself.
  ASSERT_TRUE(TOrvFileAttributes::Set(P("out/a.txt"), faReadOnly | faHidden));
  a->setProperty("ClearAttributes", true);
  ASSERT_TRUE(host.Run(*a)) << Dump().toStdString();
  // Compared as a whole value this time, because the hidden flag has to go as well.
  EXPECT_EQ(TOrvFileAttributes::Get(P("out/a.txt")), faNormal);
}

// One run that transfers nothing. Depending on the two settings it ends with errors or with a
// success line that counts zero, and both lists are compared completely.
struct ZeroFilesCase {
  const char* name;
  const char* spec;  // relative to the tree
  bool failIfZeroFiles;
  bool recurse;
  bool ok;
  QStringList errors;  // "%S" stands for the full file spec
  QStringList successes;
};

class CopyZeroFiles : public CopyMoveTest, public ::testing::WithParamInterface<ZeroFilesCase> {};

TEST_P(CopyZeroFiles, NothingTransferred) {
  const ZeroFilesCase& c = GetParam();
  tree.Add("src/a.log");
  tree.Add("src/folder/");
  tree.Add("out/");
  const QString spec = P(QString::fromLatin1(c.spec));
  auto a = Make<TCopyFilesAction>(spec, P("out"));
  // The "src/folder" row has no wildcard, so the flag would stay off without this. SetRecurse
  // comes after it, and passing false there leaves the flag on.
  a->SetTargetIsDir(true);
  a->setProperty("FailIfZeroFiles", c.failIfZeroFiles);
  a->SetRecurse(c.recurse);
  EXPECT_EQ(host.Run(*a), c.ok);
  QStringList errors = c.errors;
  // The full path is known just at run time, when the temporary tree exists, so the marker is
  // replaced in a local copy of the row's list.
  errors.replaceInStrings(QStringLiteral("%S"), spec);
  EXPECT_EQ(host.Log().Messages(stError), errors) << Dump().toStdString();
  EXPECT_EQ(host.Log().Messages(stSuccess), c.successes);
  // Rows without this message get null and skip the depth check.
  if (const TLine* notFound = FindMessage(host.Log(), "File not found \"" + spec + "\"")) {
    EXPECT_EQ(notFound->depth, 0) << "the files group is closed first";
  }
  EXPECT_EQ(host.Log().Depth(), 0);
  EXPECT_EQ(tree.Files().filter(QStringLiteral("out/")), QStringList());
}

// "File not found" belongs to runs without recursion, since under recursion a folder without a
// match is normal and just the zero count can fail the run. With FailIfZeroFiles off that message
// is absent too. The plain name of a folder does match something, so it is not reported as
// missing, yet it yields no file and the count stays 0.
INSTANTIATE_TEST_SUITE_P(
    Rows, CopyZeroFiles,
    ::testing::Values(ZeroFilesCase{"NoMatchFails",
                                    "src/*.txt",
                                    true,
                                    false,
                                    false,
                                    {"File not found \"%S\"", "Failing because zero files copied"},
                                    {}},
                      ZeroFilesCase{"NoMatchWithRecurseOnlyCountsZero",
                                    "src/*.txt",
                                    true,
                                    true,
                                    false,
                                    {"Failing because zero files copied"},
                                    {}},
                      ZeroFilesCase{"NoMatchAllowed", "src/*.txt", false, false, true, {}, {"0 files copied"}},
                      ZeroFilesCase{"MissingSourceFolder",
                                    "missing/a.txt",
                                    true,
                                    false,
                                    false,
                                    {"File not found \"%S\"", "Failing because zero files copied"},
                                    {}},
                      ZeroFilesCase{
                          "MissingSourceFolderAllowed", "missing/*.txt", false, true, true, {}, {"0 files copied"}},
                      ZeroFilesCase{"PlainNameOfAFolderTransfersNothing",
                                    "src/folder",
                                    true,
                                    false,
                                    false,
                                    {"Failing because zero files copied"},
                                    {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CopyMoveTest, UnreadableSourceReportsTheSystemError) {
  tree.Add("src/a.txt", "secret");
  // An empty permission set takes read access away from the owner too, so an ordinary user cannot
  // open the source.
  ASSERT_TRUE(QFile::setPermissions(P("src/a.txt"), QFileDevice::Permissions()));
  auto a = Make<TCopyFilesAction>(P("src/a.txt"), P("b.txt"));
  const QStringList expected = {"Failed to copy File : " + P("src/a.txt") + " -> " + P("b.txt"),
                                "Win32 Error : Permission denied"};
  // Root reads any file: the run goes to an ordinary user.
  const int code = OrvRunAsUser(tree.Path(), {P("src"), P("src/a.txt")}, [&] {
    const bool ok = host.Run(*a);
    // The three conditions are folded into one exit code, 0 when the run failed, logged exactly
    // the expected errors and left no target.
    return !ok && host.Log().Messages(stError) == expected && !tree.Exists("b.txt") ? 0 : 1;
  });
  // The owner gets access back before the result is checked, so this happens even when the
  // expectation below fails.
  QFile::setPermissions(P("src/a.txt"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  EXPECT_EQ(code, 0) << Dump().toStdString();
}

TEST_F(CopyMoveTest, ProgressStartsAtZeroAndIsSentOnlyOnChange) {
  tree.Add("src/small.txt", "0123456789");
  // 20 << 20 is 20971520 bytes, large enough for several progress steps. The name starts with z so
  // that this file is copied after small.txt.
  tree.Add("src/zbig.bin", Big(20 << 20));
  tree.Add("out/");
  auto a = Make<TCopyFilesAction>(P("src/*"), P("out"));
  ASSERT_TRUE(host.Run(*a)) << Dump().toStdString();
  EXPECT_EQ(tree.Read("out/zbig.bin").size(), 20 << 20);

  const QString smallText = "Copying File : " + P("src/small.txt") + " to : " + P("out/small.txt");
  const QString bigText = "Copying File : " + P("src/zbig.bin") + " to : " + P("out/zbig.bin");
  const QStringList progress = Progress(host.Log());
  // The checks below take the first three entries and the last one, so a shorter list ends the
  // test here.
  ASSERT_GE(progress.size(), 4);
  EXPECT_EQ(progress.mid(0, 3), QStringList({smallText + "|0", smallText + "|100", bigText + "|0"}));
  EXPECT_EQ(progress.last(), bigText + "|100");
  int last = -1;
  // Index 2 is the 0 percent line of the big file; the two lines of the small file come before it.
  for (const QString& line : progress.mid(2)) {
    ASSERT_TRUE(line.startsWith(bigText)) << line.toStdString();
    const int percent = line.section(QLatin1Char('|'), -1).toInt();
    // Starting from -1 lets the 0 pass. The strict comparison rejects repeated values and also a
    // percentage that falls back.
    EXPECT_GT(percent, last) << "a percentage is sent only when it changes";
    last = percent;
  }
  // Four lines are the bare minimum, 0 and 100 for both files, so a fifth proves that a step in
  // between was sent.
  EXPECT_GT(progress.size(), 4) << "a big file reports progress between its chunks";
}

// Stops the run as soon as a transfer reports progress past 0.
class TStopOnProgressLog : public TOrvRecordingLog {
public:
  // Filled in after construction, because the run context needs the log first. While it is null
  // the log just records.
  TOrvRunContext* context = nullptr;
  void Progress(const QString& text, int percent) override {
    TOrvRecordingLog::Progress(text, percent);
    // A transfer reports 0 at its start, so waiting for a higher value puts the stop after some
    // data has been copied and before the file is finished.
    if (percent > 0 && context) context->Stop().Signal();
  }
};

// A cancelled copy is reported like a failed transfer, with the system's text for the cancellation
// as its reason. No count line follows, since no file was completed.
TEST(CopyMoveCancel, StopDuringACopyLeavesNoTarget) {
  TOrvTempTree tree;
  tree.Add("src/big.bin", Big(20 << 20));
  tree.Add("out/");
  TStopOnProgressLog log;
  TOrvRunContext context(log);
  log.context = &context;
  TCopyFilesAction a;
  a.SetFileSpec(tree.Path("src/big.bin"));
  a.setProperty("Target", tree.Path("out"));
  a.SetTargetIsDir(true);
  // The action runs through the project runner directly, because the test brings its own log and
  // context in place of the fixture's host.
  EXPECT_FALSE(TOrvProjectRunner::ExecuteAction(a, context));
  EXPECT_EQ(tree.Files(), QStringList({"src/big.bin"})) << "neither the target nor a temporary file is left";
  EXPECT_EQ(log.Messages(stError),
            QStringList({"Failed to copy File : " + tree.Path("src/big.bin") + " -> " + tree.Path("out/big.bin"),
                         "Win32 Error : Operation canceled"}))
      << log.Dump().toStdString();
}

// Cuts the file being copied to half as soon as its transfer reports progress past 0.
class TTruncateOnProgressLog : public TOrvRecordingLog {
public:
  // Path of the file to cut; an empty path means there is nothing to do, or that the cut has
  // already happened.
  QString victim;
  void Progress(const QString& text, int percent) override {
    TOrvRecordingLog::Progress(text, percent);
    // The exchange empties the path as it is handed over, so later progress lines do not cut the
    // file again. 10 << 20 is half of the 20 << 20 bytes the test writes.
    if (percent > 0 && !victim.isEmpty()) QFile::resize(std::exchange(victim, QString()), 10 << 20);
  }
};

// The source loses its second half while it is being read. The action must not pass off a shorter
// copy as a success: it fails, and neither a target nor a temporary file remains.
TEST(CopyMoveSourceChange, SourceShrinkingDuringTheCopyFailsAndLeavesNoTarget) {
  TOrvTempTree tree;
  tree.Add("src/big.bin", Big(20 << 20));
  tree.Add("out/");
  TTruncateOnProgressLog log;
  log.victim = tree.Path("src/big.bin");
  TOrvRunContext context(log);
  TCopyFilesAction a;
  a.SetFileSpec(tree.Path("src/big.bin"));
  a.setProperty("Target", tree.Path("out"));
  a.SetTargetIsDir(true);
  EXPECT_FALSE(TOrvProjectRunner::ExecuteAction(a, context));
  EXPECT_EQ(tree.Files(), QStringList({"src/big.bin"}));
  EXPECT_EQ(log.Messages(stError),
            QStringList({"Failed to copy File : " + tree.Path("src/big.bin") + " -> " + tree.Path("out/big.bin"),
                         "Win32 Error : Device or resource busy"}))
      << log.Dump().toStdString();
}

// A transfer that throws after its first file, as an unexpected fault would.
class TThrowingCopy : public TCopyFilesAction {
public:
  // The first call does a real transfer. The second throws before it touches a file, so the number
  // of finished files is exactly 1.
  bool DoCopyMove(const QString& source, const QString& target) override {
    if (++calls > 1) throw EFailAction(QStringLiteral("disk on fire"));
    return TCopyFilesAction::DoCopyMove(source, target);
  }
  // Counts across the life of the object and is not reset between runs.
  int calls = 0;
};

TEST_F(CopyMoveTest, SummaryIsWrittenWhenAnExceptionLeavesTheTransfer) {
  tree.Add("src/a.txt");
  tree.Add("src/b.txt");
  tree.Add("out/");
  auto a = Make<TThrowingCopy>(P("src/*.txt"), P("out"));
  EXPECT_FALSE(host.Run(*a));
  // The order shows the route of the exception: the action writes its count while the exception
  // passes through it, and the exception's own text is logged after that. No "Failed to copy File"
  // line appears, because the transfer did not return a failure.
  EXPECT_EQ(host.Log().Messages(stError), QStringList({"1 files copied before error occurred", "disk on fire"}));
  EXPECT_EQ(host.Log().Depth(), 0) << "the host closes the group the exception left open";
}

}  // namespace
