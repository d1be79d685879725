// Delete, clean, create, move and rename on real trees, checked on disk and in the log.
#include "Core/Host/OrvPersistence.h"
#include "Core/Platform/OrvFileAttributes.h"
#include "Core/Sdk/OrvFileSets.h"
#include "OrvScopedEnv.h"
#include "OrvTestHost.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvCheckFileAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvCleanDirectoryAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvConcatFilesAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvCopyMove.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvDeleteFilesAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvDirectoryActions.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvDiskInfoAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvFileAttrib.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvFileSetCopyMove.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvGetFileSizeAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvMoveDirectoryAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvRenameDirectoryAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvTouchFile.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs the file and folder actions against temporary trees and checks the result of the run, what
// is left on disk and the tagged lines in the log. The fixture gives each test a fresh host and
// tree. Tests set properties by name, run the action, and often change one property and run the
// same action again, so later steps build on the files left by earlier ones. FileSetCopyTest adds
// a named file set for actions that take their files from one, and two plain tests cover stored
// settings and the size text.
class FolderActionsTest : public ::testing::Test {
protected:
  bool Run(TOrvAction& action) { return host.Run(action); }
  bool Logged(const QString& text, TStatusTag tag) { return host.Log().Has(text, tag); }
  std::string Dump() { return host.Log().Dump().toStdString(); }

  TOrvTestHost host;
  TOrvTempTree tree;
};

// The mask matches two files in the top folder. sub/c.tmp fits it by name but survives, because
// the folder below is not searched with these settings.
TEST_F(FolderActionsTest, DeleteFilesDeletesMatchesOnlyAndCounts) {
  tree.Add("a.tmp", "1");
  tree.Add("b.tmp", "2");
  tree.Add("keep.txt", "3");
  tree.Add("sub/c.tmp", "4");
  auto action = host.Create<TDeleteFilesAction>();
  action->setProperty("FileSpec", tree.Path("*.tmp"));
  action->setProperty("LogFilesDeleted", true);
  ASSERT_TRUE(Run(*action)) << Dump();
  EXPECT_EQ(tree.Files(), (QStringList{"keep.txt", "sub/c.tmp"}));
  EXPECT_TRUE(Logged("2 files deleted.", stSuccess)) << Dump();
  EXPECT_TRUE(Logged("Deleted file: " + tree.Path("a.tmp"), stInformation));
}

// A mask without a folder is refused, and since nothing was deleted the run also fails on the zero
// count. FailIfNoFile is on by default; with it off, a proper path that matches nothing succeeds.
TEST_F(FolderActionsTest, DeleteFilesRefusesABareMaskAndFailsOnNothing) {
  auto action = host.Create<TDeleteFilesAction>();
  action->setProperty("FileSpec", QStringLiteral("*.tmp"));
  EXPECT_FALSE(Run(*action));
  EXPECT_TRUE(Logged("File spec must include a path", stError)) << Dump();
  EXPECT_TRUE(Logged("Failing because 0 files deleted.", stError));
  action->setProperty("FileSpec", tree.Path("*.none"));
  action->setProperty("FailIfNoFile", false);
  EXPECT_TRUE(Run(*action)) << Dump();
}

// The read-only a.tmp is reached first and ends the run, so b.tmp is not touched. With
// DeleteReadOnly set, the second run of the same action removes both.
TEST_F(FolderActionsTest, DeleteFilesStopsAtAReadOnlyFileUnlessAllowed) {
  tree.Add("a.tmp", "1");
  tree.Add("b.tmp", "2");
  ASSERT_TRUE(TOrvFileAttributes::Set(tree.Path("a.tmp"), faReadOnly));
  auto action = host.Create<TDeleteFilesAction>();
  action->setProperty("FileSpec", tree.Path("*.tmp"));
  EXPECT_FALSE(Run(*action));
  EXPECT_TRUE(Logged("Error deleting file : " + tree.Path("a.tmp"), stError)) << Dump();
  EXPECT_TRUE(tree.Exists("b.tmp")) << "files after the failure are left alone";
  action->setProperty("DeleteReadOnly", true);
  EXPECT_TRUE(Run(*action)) << Dump();
  EXPECT_TRUE(tree.Files().isEmpty());
}

TEST_F(FolderActionsTest, DeleteTreeRemovesALinkButNotItsTarget) {
  TOrvTempTree outside;
  outside.Add("precious.txt", "keep");
  tree.Add("doomed/a.txt", "x");
  tree.Add("doomed/sub/b.txt", "y");
  // The link sits inside the doomed tree and points to a separate temporary tree. Deleting must
  // remove the link itself; following it would empty the outside folder and take precious.txt with
  // it.
  ASSERT_EQ(::symlink(QFile::encodeName(outside.Path()).constData(),
                      QFile::encodeName(tree.Path("doomed/sub/link")).constData()),
            0);
  auto action = host.Create<TDeleteDirectoryAction>();
  action->setProperty("FileOrDirectory", tree.Path("doomed"));
  action->setProperty("DeleteTree", true);
  action->setProperty("LogDeletedFiles", true);
  ASSERT_TRUE(Run(*action)) << Dump();
  EXPECT_FALSE(QFileInfo::exists(tree.Path("doomed")));
  EXPECT_TRUE(outside.Exists("precious.txt"));
  EXPECT_TRUE(Logged("Directory deleted: " + tree.Path("doomed"), stSuccess));
  EXPECT_TRUE(Logged("Deleting " + tree.Path("doomed/a.txt") + "...", stInformation)) << Dump();
}

// Without DeleteTree a folder that still has content is not emptied. The action warns, tries again
// and finally fails, and the file inside must still be there.
TEST_F(FolderActionsTest, DeleteDirectoryWithoutTreeRetriesThenFails) {
  tree.Add("full/a.txt", "x");
  auto action = host.Create<TDeleteDirectoryAction>();
  action->setProperty("FileOrDirectory", tree.Path("full"));
  EXPECT_FALSE(Run(*action));
  EXPECT_TRUE(Logged("Directory not empty : Retrying..", stWarning)) << Dump();
  EXPECT_TRUE(Logged("Error deleting directory : [Directory not empty] ", stError)) << Dump();
  EXPECT_TRUE(Logged("Failed to delete directory : " + tree.Path("full"), stError));
  EXPECT_TRUE(tree.Exists("full/a.txt"));
}

TEST_F(FolderActionsTest, AStopDuringTheRetryWaitEndsAtOnce) {
  tree.Add("full/a.txt", "x");
  auto action = host.Create<TDeleteDirectoryAction>();
  action->setProperty("FileOrDirectory", tree.Path("full"));
  // The stop is signalled before the run starts, so the test does not depend on hitting the wait
  // at the right moment. The folder has content, as in the retry test, so it cannot simply be
  // deleted.
  host.Context().Stop().Signal();
  EXPECT_FALSE(Run(*action));
  EXPECT_TRUE(Logged("Stopped", stError)) << Dump();
}

// The two actions have opposite defaults for a missing folder: deleting succeeds, as there is
// nothing to do, while cleaning fails. Each one is run with its default and then with
// FailIfNoDirectory turned the other way.
TEST_F(FolderActionsTest, MissingFolderFollowsEachActionsSwitch) {
  auto del = host.Create<TDeleteDirectoryAction>();
  del->setProperty("FileOrDirectory", tree.Path("nope"));
  EXPECT_TRUE(Run(*del));
  del->setProperty("FailIfNoDirectory", true);
  EXPECT_FALSE(Run(*del));
  auto clean = host.Create<TCleanDirectoryAction>();
  clean->setProperty("Directory", tree.Path("nope"));
  EXPECT_FALSE(Run(*clean));
  EXPECT_TRUE(Logged("Directory not found : " + tree.Path("nope"), stError));
  clean->setProperty("FailIfNoDirectory", false);
  EXPECT_TRUE(Run(*clean));
}

// Cleaning removes the read-only file in the subfolder without any extra setting, unlike
// TDeleteFilesAction, which needs DeleteReadOnly. The folder c itself has to remain.
TEST_F(FolderActionsTest, CleanKeepsTheFolderAndEmptiesReadOnlyFiles) {
  tree.Add("c/a.txt", "x");
  tree.Add("c/s/b.txt", "y");
  ASSERT_TRUE(TOrvFileAttributes::Set(tree.Path("c/s/b.txt"), faReadOnly));
  auto clean = host.Create<TCleanDirectoryAction>();
  clean->setProperty("Directory", tree.Path("c"));
  ASSERT_TRUE(Run(*clean)) << Dump();
  EXPECT_TRUE(QFileInfo(tree.Path("c")).isDir());
  EXPECT_TRUE(tree.Files().isEmpty());
  EXPECT_TRUE(Logged("Directory Cleaned", stSuccess));
}

TEST_F(FolderActionsTest, CreateDirectoryNeedsForceForAChain) {
  auto action = host.Create<TCreateDirectoryAction>();
  // The path is given with backslashes, while the log and the disk show x/y/z.
  action->setProperty("FileOrDirectory", tree.Path("x\\y\\z"));
  EXPECT_FALSE(Run(*action));
  EXPECT_TRUE(Logged("Unable to create directory: " + tree.Path("x/y/z"), stError)) << Dump();
  // Without Force the missing parents x and x/y make the creation fail; with it the whole chain is
  // made. The run after that finds the folder already there and still counts as a success.
  action->setProperty("Force", true);
  ASSERT_TRUE(Run(*action)) << Dump();
  EXPECT_TRUE(QFileInfo(tree.Path("x/y/z")).isDir());
  EXPECT_TRUE(Run(*action));
  EXPECT_TRUE(Logged("Directory already exists: " + tree.Path("x/y/z"), stSuccess));
}

// A folder cannot be moved into its own subtree. The second run, to a target beside it, also shows
// that the refused move left src and its file in place.
TEST_F(FolderActionsTest, MoveDirectoryRefusesATargetInsideItself) {
  tree.Add("src/a.txt", "x");
  auto action = host.Create<TOrvMoveDirectoryAction>();
  action->setProperty("Directory", tree.Path("src"));
  action->setProperty("DestinationDirectory", tree.Path("src/inner"));
  EXPECT_FALSE(Run(*action));
  EXPECT_TRUE(Logged("Error moving Directory : " + tree.Path("src") + " to : " + tree.Path("src/inner"), stError));
  action->setProperty("DestinationDirectory", tree.Path("dst"));
  ASSERT_TRUE(Run(*action)) << Dump();
  EXPECT_TRUE(tree.Exists("dst/a.txt"));
}

TEST_F(FolderActionsTest, RenameRefusesPathsAndKeepsExistingFilesUnlessAsked) {
  tree.Add("d/");
  tree.Add("a.txt", "a");
  tree.Add("b.txt", "b");
  auto action = host.Create<TRenameDirAction>();
  action->setProperty("SourceDirectory", tree.Path("d"));
  // A backslash counts as a path separator in the new name, so the name is refused even though the
  // file system here would accept that character.
  action->setProperty("NewDirName", QStringLiteral("x\\y"));
  EXPECT_FALSE(Run(*action));
  EXPECT_TRUE(Logged("Error: New name contains illegal characters", stError));
  action->setProperty("NewDirName", QStringLiteral("e"));
  EXPECT_TRUE(Run(*action)) << Dump();
  EXPECT_TRUE(QFileInfo(tree.Path("e")).isDir());

  // With RenameDir off the action takes SourceFile instead of SourceDirectory, and NewDirName now
  // holds the new file name.
  action->setProperty("RenameDir", false);
  action->setProperty("SourceFile", tree.Path("a.txt"));
  action->setProperty("NewDirName", QStringLiteral("b.txt"));
  // b.txt exists and OverWriteExisting is still off, so the run fails and b.txt keeps its content.
  // Once overwriting is allowed, b.txt holds what was in a.txt.
  EXPECT_FALSE(Run(*action));
  EXPECT_EQ(tree.Read("b.txt"), QByteArray("b"));
  action->setProperty("OverWriteExisting", true);
  EXPECT_TRUE(Run(*action)) << Dump();
  EXPECT_EQ(tree.Read("b.txt"), QByteArray("a"));
}

TEST_F(FolderActionsTest, SetAttributesRecursesAndFailsWithoutMatches) {
  tree.Add("a.dll", "1");
  tree.Add("s/b.dll", "2");
  auto action = host.Create<TSetFileAttributesAction>();
  // Nothing has been set yet, so this run shows the complaint about missing attributes.
  EXPECT_FALSE(Run(*action));
  EXPECT_TRUE(Logged("No attributes were specified to change.", stError));
  action->setProperty("FileSpec", tree.Path("*.dll"));
  // The enumeration value is passed as an int, the form in which a property set by name takes it.
  action->setProperty("ReadOnly", int(TCustomSetFileAttributesAction::asSet));
  action->setProperty("Recurse", true);
  ASSERT_TRUE(Run(*action)) << Dump();
  // s/b.dll lies one level down, so it can be read-only only if Recurse was followed.
  EXPECT_TRUE(TOrvFileAttributes::IsReadOnly(tree.Path("s/b.dll")));
  // The description lists only the attribute that is to be changed; those left alone do not
  // appear.
  EXPECT_EQ(action->GetFormattedDescription(), "Set File Attributes [" + tree.Path("*.dll") + " - ReadOnly:Set]");
  action->setProperty("FileSpec", tree.Path("*.none"));
  EXPECT_FALSE(Run(*action));
  EXPECT_TRUE(Logged("No files were found matching the file spec.", stError));
}

TEST_F(FolderActionsTest, TouchReplacesOnlyTheDateAndSkipsReadOnly) {
  tree.Add("a.txt", "1");
  tree.Add("ro.txt", "2");
  ASSERT_TRUE(TOrvFileAttributes::Set(tree.Path("ro.txt"), faReadOnly));
  // Taken before the run, because the time of day must survive while the date is replaced.
  const QDateTime before = QFileInfo(tree.Path("a.txt")).lastModified();
  auto action = host.Create<TTouchFilesAction>();
  action->setProperty("FileSpec", tree.Path("*.txt"));
  action->setProperty("DateTime", QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)));
  // With TouchTime off only the date part of DateTime counts, so its 04:05:06 must not reach the
  // file.
  action->setProperty("TouchTime", false);
  ASSERT_TRUE(Run(*action)) << Dump();
  const QDateTime after = QFileInfo(tree.Path("a.txt")).lastModified();
  EXPECT_EQ(after.date(), QDate(2001, 2, 3));
  // Compared as text, which leaves out the milliseconds, so a difference below one second does not
  // fail the test.
  EXPECT_EQ(after.time().toString(), before.time().toString());
  EXPECT_NE(QFileInfo(tree.Path("ro.txt")).lastModified().date(), QDate(2001, 2, 3));
  // Both files match the mask, but the count is 1 because the read-only one was skipped.
  EXPECT_TRUE(Logged("Processed 1 file(s)", stSuccess)) << Dump();
}

TEST_F(FolderActionsTest, ExistsCheckModesAndVariable) {
  tree.Add("a.txt", "1");
  host.SetVar("Found", false);
  auto action = host.Create<TFileExistsAction>();
  // The setting accepts a mask as well as a plain name, and the log gives the name of the file
  // that matched.
  action->setProperty("FileOrDirectory", tree.Path("*.txt"));
  action->setProperty("Variable", QStringLiteral("Found"));
  EXPECT_TRUE(Run(*action));
  EXPECT_TRUE(host.Var("Found").toBool());
  EXPECT_TRUE(Logged("Found a match (a.txt) for the File Spec (" + tree.Path("*.txt") + ")", stSuccess)) << Dump();
  // The same match now makes the run fail.
  action->setProperty("FailIfExists", true);
  EXPECT_FALSE(Run(*action));
  action->setProperty("FileOrDirectory", tree.Path("*.none"));
  // Setting ExistsMode replaces what FailIfExists had chosen. In this mode a missing file neither
  // fails nor passes a check: the result goes to the variable, here back from true to false, and
  // the log line is mere information.
  action->setProperty("ExistsMode", int(TFileExistsAction::feIgnore));
  EXPECT_TRUE(Run(*action));
  EXPECT_FALSE(host.Var("Found").toBool());
  EXPECT_TRUE(Logged("No match found for File Spec (" + tree.Path("*.none") + ")", stInformation));
}

TEST_F(FolderActionsTest, ConcatKeepsTheOldTargetWhenASourceCannotBeRead) {
  tree.Add("a.txt", "A");
  tree.Add("b.txt", "B");
  tree.Add("out.txt", "old");
  auto action = host.Create<TConcatAction>();
  action->setProperty("SourceFile1", tree.Path("a.txt"));
  action->setProperty("SourceFile2", tree.Path("b.txt"));
  action->setProperty("DestinationFile", tree.Path("out.txt"));
  // By default an existing target is an error, so out.txt still reads "old" when the append run
  // begins. That run gives "oldAB": the old content, then the sources in order.
  EXPECT_FALSE(Run(*action));
  EXPECT_TRUE(Logged("Destination file exists: " + tree.Path("out.txt"), stError));
  action->setProperty("DestExistsAction", int(TConcatAction::AppendIfExists));
  ASSERT_TRUE(Run(*action)) << Dump();
  EXPECT_EQ(tree.Read("out.txt"), QByteArray("oldAB"));
  // Root may read a file whatever its mode, so under root chmod 0 would not make b.txt unreadable
  // and the check would prove nothing.
  if (::geteuid() != 0) {
    ASSERT_EQ(::chmod(QFile::encodeName(tree.Path("b.txt")).constData(), 0), 0);
    // The first source can be read and only the second fails. An action that wrote straight into
    // the target would leave "A" or nothing there; the old "oldAB" must remain.
    action->setProperty("DestExistsAction", int(TConcatAction::OverwriteIfExists));
    EXPECT_FALSE(Run(*action));
    EXPECT_EQ(tree.Read("out.txt"), QByteArray("oldAB")) << "never half-written, never lost";
    EXPECT_TRUE(Logged("Failed to open " + tree.Path("b.txt"), stError)) << Dump();
  }
  EXPECT_EQ(action->GetFormattedDescription().left(18), QStringLiteral("Concatenate Files "));
}

TEST_F(FolderActionsTest, DiskFreeSpaceNamesAnUnmappedLetterAndItsSetting) {
  host.SetVar("Free", 0);
  // The variable is removed for this test, so a mapping on the machine that runs it cannot make
  // the first run succeed.
  const TOrvScopedEnv unset("ORV_DRIVE_Q", std::nullopt);
  auto action = host.Create<TDiskInfoAction>();
  action->setProperty("OrvVariable", QStringLiteral("Free"));
  action->setProperty("Drive", QStringLiteral("Q"));
  EXPECT_FALSE(Run(*action));
  EXPECT_TRUE(Logged("Error getting drive info : Drive Q: is not mapped to a folder (set ORV_DRIVE_Q)", stError))
      << Dump();
  host.Log().Clear();
  // ORV_DRIVE_Q maps the letter Q to the temporary folder. The amount of free space depends on the
  // machine, so the test only asks for more than zero.
  const TOrvScopedEnv mapped("ORV_DRIVE_Q", tree.Path().toLocal8Bit());
  ASSERT_TRUE(Run(*action)) << Dump();
  EXPECT_GT(host.Var("Free").toLongLong(), 0);
  host.SetVar("Drv", QStringLiteral("Q:\\"));
  action->setProperty("DriveFromVariable", true);
  action->setProperty("DriveVariable", QStringLiteral("Drv"));
  EXPECT_FALSE(Run(*action));
  EXPECT_TRUE(Logged("Drive letter must be a single character: Q:\\", stError));
}

// Settings of every kind the actions add (a date-time, enumerations, a one-character drive, the older
// FailIfExists that only writes ExistsMode) load back as saved.
TEST(FolderActionsPersistence, StoredSettingsLoadBack) {
  // Saves one action into an XML node in memory and loads another from the same node. Each message
  // the loader reports is turned into a test failure, so a setting that is skipped with a warning
  // is noticed even when Load returns true.
  const auto roundTrip = [](TOrvAction& saved, TOrvAction& loaded) {
    pugi::xml_document doc;
    pugi::xml_node node = doc.append_child("action");
    TOrvPropertyStreamer::Save(saved, node);
    ASSERT_TRUE(TOrvPropertyStreamer::Load(loaded, node, [](const pugi::xml_node&, const QString& message, bool) {
      ADD_FAILURE() << qPrintable(message);
    }));
  };
  TTouchFilesAction touch;
  // Whole seconds only, so the comparison after loading does not depend on whether milliseconds
  // are stored.
  const QDateTime stamp(QDate(2003, 4, 5), QTime(6, 7, 8));
  touch.setProperty("DateTime", stamp);
  touch.setProperty("TouchOperation", int(TCustomTouchFilesAction::toFilesDirs));
  TTouchFilesAction touchLoaded;
  roundTrip(touch, touchLoaded);
  EXPECT_EQ(touchLoaded.property("DateTime").toDateTime(), stamp);
  EXPECT_EQ(touchLoaded.property("TouchOperation").toInt(), int(TCustomTouchFilesAction::toFilesDirs));

  TDiskInfoAction disk;
  disk.setProperty("Drive", QStringLiteral("D"));
  TDiskInfoAction diskLoaded;
  roundTrip(disk, diskLoaded);
  EXPECT_EQ(diskLoaded.property("Drive").toString(), QStringLiteral("D"));

  TFileExistsAction exists;
  exists.setProperty("ExistsMode", int(TFileExistsAction::feIgnore));
  TFileExistsAction existsLoaded;
  roundTrip(exists, existsLoaded);
  EXPECT_EQ(existsLoaded.property("ExistsMode").toInt(), int(TFileExistsAction::feIgnore));
  // Done on the loaded action: writing the older property must move ExistsMode away from the
  // feIgnore it has just loaded.
  existsLoaded.setProperty("FailIfExists", true);
  EXPECT_EQ(existsLoaded.property("ExistsMode").toInt(), int(TFileExistsAction::feFailIfExists));
}

// The unit changes exactly at 1024: 1023 is still given in bytes, 1024 becomes 1.0 KB. KB has one
// decimal and GB two, so the extra 100 bytes vanish in 4.00 GB. The qint64 is needed because 4 <<
// 30 does not fit into a 32-bit int.
TEST(GetFileSizeText, ChoosesTheUnitByTheTotal) {
  EXPECT_EQ(TOrvGetFileSizeAction::SizeText(1023), QStringLiteral("1023 bytes"));
  EXPECT_EQ(TOrvGetFileSizeAction::SizeText(1024), QStringLiteral("1.0 KB"));
  EXPECT_EQ(TOrvGetFileSizeAction::SizeText((qint64(4) << 30) + 100), QStringLiteral("4.00 GB"));
}

TEST_F(FolderActionsTest, GetFileSizeTotalsATreeOnlyWithATrailingSeparator) {
  tree.Add("d/a.bin", QByteArray(10, 'x'));
  tree.Add("d/s/b.bin", QByteArray(20, 'x'));
  host.SetVar("Bytes", 0);
  auto action = host.Create<TOrvGetFileSizeAction>();
  action->setProperty("ValueInBytesVariable", QStringLiteral("Bytes"));
  // The trailing separator asks for the total of the whole tree, 10 + 20 = 30 bytes. Without it
  // the name is taken as that of a file, none is counted, and the run still succeeds with 0, which
  // replaces the 30 in the variable.
  action->setProperty("FileName", tree.Path("d") + "/");
  ASSERT_TRUE(Run(*action)) << Dump();
  EXPECT_EQ(host.Var("Bytes").toLongLong(), 30);
  action->setProperty("FileName", tree.Path("d"));
  ASSERT_TRUE(Run(*action));
  EXPECT_EQ(host.Var("Bytes").toLongLong(), 0);
}

// Adds a file set S with two files in src, one of them in a subfolder, and a copy action that
// already points to it. The host gets the address of sets, not the list itself, so sets must stay
// alive while actions run; as it is declared before action, it is also destroyed after it.
class FileSetCopyTest : public FolderActionsTest {
protected:
  // The set and the host's link to it must be in place before a test runs an action, as the set is
  // looked up by name. Tests that need another set add it to the same list.
  void SetUp() override {
    tree.Add("src/a/b.txt", "b");
    tree.Add("src/c.txt", "c");
    sets.Add(std::make_unique<TOrvFileSet>(QStringLiteral("S"), tree.Path("src"), QStringList{"**/*.txt"}));
    host.Context().SetProjectObjects(&sets);
    action = host.Create<TOrvFileSetCopyMoveAction>();
    action->setProperty("FileSetName", QStringLiteral("S"));
    action->setProperty("DestinationFolder", tree.Path("out"));
  }
  TOrvFileSetList sets;
  std::unique_ptr<TOrvFileSetCopyMoveAction> action;
};

TEST_F(FileSetCopyTest, RecreatesTheHierarchyAndHonoursTheOverwriteMode) {
  // The folder out does not exist yet. The file from the subfolder must land in out/a, not
  // directly in out.
  ASSERT_TRUE(Run(*action)) << Dump();
  EXPECT_EQ(tree.Read("out/a/b.txt"), QByteArray("b"));
  EXPECT_TRUE(Logged("Finished Copying files in FileSet S", stSuccess));
  // The same copy again now meets its own results, and the default mode refuses to replace them.
  EXPECT_FALSE(Run(*action));
  EXPECT_TRUE(Logged("Error : Destination file " + tree.Path("out/c.txt") + " already exists.", stError)) << Dump();
  ASSERT_TRUE(TOrvFileAttributes::Set(tree.Path("out/a/b.txt"), faReadOnly));
  // owOverwrite replaces ordinary files but still stops at a read-only one. Only owReadOnly, used
  // in the next run, gets past that, and with Move on the source file is gone afterwards.
  action->setProperty("OverwriteMode", int(TOrvFileSetCopyMoveAction::owOverwrite));
  EXPECT_FALSE(Run(*action));
  EXPECT_TRUE(Logged("Error : Destination file " + tree.Path("out/a/b.txt") + " is read only.", stError));
  action->setProperty("OverwriteMode", int(TOrvFileSetCopyMoveAction::owReadOnly));
  action->setProperty("Move", true);
  EXPECT_TRUE(Run(*action)) << Dump();
  EXPECT_FALSE(tree.Exists("src/a/b.txt"));
}

// Two other actions take their files from the same set through UseFileSet, with no mask given. The
// size is 2 because each of the two files holds one byte.
TEST_F(FileSetCopyTest, AttributesAndSizesTakeTheSetsFiles) {
  host.SetVar("Bytes", 0);
  auto size = host.Create<TOrvGetFileSizeAction>();
  size->setProperty("UseFileSet", true);
  size->setProperty("FileSetName", QStringLiteral("S"));
  size->setProperty("ValueInBytesVariable", QStringLiteral("Bytes"));
  ASSERT_TRUE(Run(*size)) << Dump();
  EXPECT_EQ(host.Var("Bytes").toLongLong(), 2);
  auto attributes = host.Create<TSetFileAttributesAction>();
  attributes->setProperty("UseFileSet", true);
  attributes->setProperty("FileSetName", QStringLiteral("S"));
  attributes->setProperty("Hidden", int(TCustomSetFileAttributesAction::asSet));
  attributes->setProperty("LogAllFiles", true);
  ASSERT_TRUE(Run(*attributes)) << Dump();
  EXPECT_TRUE(Logged("Processed File : " + tree.Path("src/a/b.txt"), stInformation));
}

// TargetIsDir is off, so both matches are copied to the one name new/one.txt, in a folder that
// Force creates during the run. The second copy must notice the file made by the first one. If the
// action took a new folder to be empty for the whole run, B would silently replace A.
TEST_F(FolderActionsTest, CopyIntoAFolderItCreatedStillSeesItsOwnEarlierCopy) {
  tree.Add("in/a.txt", "A");
  tree.Add("in/b.txt", "B");
  auto copy = host.Create<TCopyFilesAction>();
  copy->setProperty("FileSpec", tree.Path("in/*.txt"));
  copy->setProperty("TargetIsDir", false);
  copy->setProperty("Target", tree.Path("new/one.txt"));
  copy->setProperty("Force", true);
  copy->setProperty("FailIfExists", true);
  EXPECT_FALSE(Run(*copy)) << "the second match lands on the first one's copy";
  EXPECT_TRUE(Logged("File Already Exists!", stError)) << Dump();
  EXPECT_EQ(tree.Read("new/one.txt"), QByteArray("A"));
}

TEST_F(FolderActionsTest, TouchFoldersOnlyWithTheFolderOperation) {
  tree.Add("d/sub/");
  tree.Add("d/f.txt", "x");
  auto action = host.Create<TTouchFilesAction>();
  action->setProperty("FileSpec", tree.Path("d/*"));
  action->setProperty("DateTime", QDateTime(QDate(1999, 1, 1), QTime(0, 0)));
  action->setProperty("TouchOperation", int(TCustomTouchFilesAction::toDirs));
  ASSERT_TRUE(Run(*action)) << Dump();
  EXPECT_EQ(QFileInfo(tree.Path("d/sub")).lastModified().date(), QDate(1999, 1, 1));
  EXPECT_NE(QFileInfo(tree.Path("d/f.txt")).lastModified().date(), QDate(1999, 1, 1));
  EXPECT_TRUE(Logged("Touching Directories Only", stInformation));
}

// A set whose listing is refused fails the action however it is read, never "0 files" and success.
TEST_F(FileSetCopyTest, ASetWhoseListingIsRefusedFailsWithOrWithoutRefreshing) {
  // A second set next to S, with a pattern that climbs out of its base folder, so listing its
  // files is refused.
  sets.Add(std::make_unique<TOrvFileSet>(QStringLiteral("Out"), tree.Path("src"), QStringList{"../*.txt"}));
  action->setProperty("FileSetName", QStringLiteral("Out"));
  const QString refusal = "FileSet \"Out\": the pattern \"../*.txt\" leaves the base folder";
  // One run with refreshing and two without. A refused listing must not be kept as an empty one,
  // which a later run without refreshing would take for a set with no files.
  for (const bool refresh : {true, false, false}) {
    // Cleared on each pass, so the refusal has to be logged anew and a line from the pass before
    // cannot satisfy the check.
    host.Log().Clear();
    action->setProperty("RefreshBefore", refresh);
    EXPECT_FALSE(Run(*action)) << "refresh " << refresh << "\n" << Dump();
    EXPECT_TRUE(Logged(refusal, stError)) << Dump();
    EXPECT_FALSE(host.Log().Dump().contains("Copying 0 files")) << Dump();
    EXPECT_FALSE(host.Log().Dump().contains("Finished")) << Dump();
  }
  // The refusal comes before any work on the target, so not even the destination folder may
  // appear.
  EXPECT_FALSE(tree.Exists("out"));
}

// The set name is resolved when the action runs, and an unknown one ends the run with an error
// that repeats it.
TEST_F(FileSetCopyTest, AMissingSetFailsWithItsName) {
  action->setProperty("FileSetName", QStringLiteral("Nope"));
  EXPECT_FALSE(Run(*action));
  EXPECT_TRUE(Logged("Could not find FileSet: Nope", stError));
}

}  // namespace
