/*
 * Runs the disc actions from start to end in a test host and judges them by their result, their
 * log and the files they leave. TDiscFixture supplies a temporary source tree, the alias Writer
 * and a drive E: that is really the file disc.bin, so a burn can be read back or shown not to have
 * happened. Images are read with outside tools such as isoinfo, xorriso, udfinfo and 7z instead of
 * the code that made them. Smaller tests cover texts, options, path helpers and the matching of
 * drive letters.
 */
#include "Core/Sdk/OrvFileSets.h"
#include "Core/Sdk/OrvServices.h"
#include "Forms/FileSelections.h"
#include "OrvFakeDiscEngine.h"
#include "OrvImageTools.h"
#include "OrvRowName.h"
#include "OrvScopedEnv.h"
#include "OrvStoredOptions.h"
#include "OrvTestHost.h"
#include "PlugIns/CDBurner2/OrvCDBurnerAction.h"
#include "PlugIns/CDBurner2/OrvCDBurnerBurnISOAction.h"
#include "PlugIns/CDBurner2/OrvCDBurnerCheckDiscAction.h"
#include "PlugIns/CDBurner2/OrvCDBurnerCreateISOAction.h"
#include "PlugIns/CDBurner2/OrvCDBurnerEraseCDRWAction.h"
#include "PlugIns/CDBurner2/OrvCDBurnerOptions.h"
#include "PlugIns/CDBurner2/OrvCDBurnerUtils.h"
#include "PlugIns/CDBurner2/OrvIMAPI2Utils.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

#include <atomic>
#include <thread>
#include <QProcess>
#include <QStandardPaths>

namespace {

using OrvTest::PrintTo;

// Builds one line of an action's file list by filling a TFileSelection and taking its text form.
// An empty pattern is not set at all, so the selection keeps the one it starts with.
QString Selection(const QString& path, bool folder, const QString& destination, const QString& pattern = {},
                  bool recurse = false) {
  TFileSelection s;
  s.SetPath(path);
  s.SetIsFolder(folder);
  s.SetRecurse(recurse);
  s.SetDestination(destination);
  if (!pattern.isEmpty()) s.SetRegExprPattern(pattern);
  return s.AsString();
}

// A host whose disc options define the alias "Writer" for drive E:, a stdio: file of the tree.
struct TDiscFixture {
  // Must stay the first member: members are initialised in the order they are declared, and both
  // disc and recorder ask the tree for a path.
  TOrvTempTree tree;
  TOrvTestHost host;
  TOrvCDOptions* options = nullptr;
  // The file is not created here. It appears when a burn writes to the drive, so tests take its
  // absence as proof that nothing was written.
  QString disc = tree.Path("disc.bin");
  // An stdio: address makes libburn treat a plain file as a drive. The variable's last letter is
  // the drive letter the burner list refers to.
  TOrvScopedEnv recorder{"ORV_RECORDER_E", QByteArray("stdio:") + QFile::encodeName(tree.Path("disc.bin"))};

  TDiscFixture() {
    // The class has to be registered before FindOptions can return its object, which is looked up
    // by group and caption and not by the CDOPTIONS key.
    host.Host().OptionsService().RegisterOptionsClass(&TOrvCDOptions::staticMetaObject, QStringLiteral("CDOPTIONS"));
    options = qobject_cast<TOrvCDOptions*>(
        host.Host().OptionsService().FindOptions(QStringLiteral("Other"), QStringLiteral("CD/DVD Burning")));
    // The two lists belong together by position: alias 0, Writer, stands for burner 0, drive E:
    // with the product name WARP DRIVE. Setting one without the other changes what an alias means.
    options->SetBurnerAliases({QStringLiteral("Writer")});
    options->SetBurnerList({QStringLiteral("E:\\ WARP DRIVE")});
    tree.Add("src/readme.txt", "hello disc");
    tree.Add("src/docs/guide.txt", "a guide");
    tree.Add("src/docs/deep/note.txt", "deep note");
  }
  // The log as a std::string, which gtest can stream into a failure message.
  std::string Dump() { return host.Log().Dump().toStdString(); }
};

// --- texts -------------------------------------------------------------------------------

TEST(DiscTexts, ErrorTextsAndUnknownCodes) {
  // Pins the size of the table, so adding or dropping a text means changing this number too.
  EXPECT_EQ(TIMAPI2Utils::ErrorTextCount(), 88);
  const struct {
    quint32 code;
    const char* text;
  } rows[] = {
      {0xC0AA0002, "The request was canceled."},
      {0xC0AA0202, "There is no media in the device."},
      {0xC0AA0209, "The drive reported that the media is write protected."},
      {0xC0AA0404, "The provided stream to write is too large for the currently inserted media."},
      {0xC0AA0007, "The disc did not pass burn verification and may contain corrupt data or be unusable."},
      {0x80AA0904, "The drive reported that the media is not erasable."},
      // first and last keys, and two from the middle of the range
      {0x00AA0004, "The drive could not write at the chosen speed, so it picked another."},
      {0xC0AA090B, "The program name given to the eraser is not valid."},
      {0xC0AA0300, "Data did not reach the drive fast enough; try a lower speed or local files."},
      {0x80AA0A00, "The image is finished and can no longer be changed."},
      // the file-system range is not covered, nor is zero
      {0xC0AAB112, "Unknown Error : 0xC0AAB112"},
      {0x00000000, "Unknown Error : 0x00000000"},
      {0x0000ABCD, "Unknown Error : 0x0000ABCD"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    // A code without a text is shown as eight upper-case hexadecimal digits padded with zeros:
    // 0xABCD becomes 0x0000ABCD.
    EXPECT_EQ(TIMAPI2Utils::GetIMAPIErrorString(row.code), QString::fromLatin1(row.text));
  }
}

TEST(DiscTexts, MediaStagesAndStates) {
  EXPECT_EQ(TIMAPI2Utils::GetMediaTypeString(12), "Disk");
  EXPECT_EQ(TIMAPI2Utils::GetMediaTypeString(19), "Blu-ray Rewritable media");
  // 19 is the last type with a text of its own here; the next number gets the general one.
  EXPECT_EQ(TIMAPI2Utils::GetMediaTypeString(20), "Unknown Media Type");
  // Profile 0xffff must give the same text as type 12. The burn tests below expect that text,
  // Disk, for the file-backed drive.
  EXPECT_EQ(TIMAPI2Utils::GetMediaTypeString(TIMAPI2Utils::MediaTypeOfProfile(0xffff)), "Disk");
  EXPECT_EQ(TIMAPI2Utils::FormatDataWriteActionToString(7), "Verifying");
  // Unlike the media texts, a stage past the last one gives an empty string.
  EXPECT_EQ(TIMAPI2Utils::FormatDataWriteActionToString(8), "");
  EXPECT_EQ(TIMAPI2Utils::MediaStateToString(4096), "Non Empty_Session");
  // The function names a single state and does not split a mask: 2 | 4 is 6, which has no text.
  EXPECT_EQ(TIMAPI2Utils::MediaStateToString(2 | 4), "Unknown media state");
  EXPECT_EQ(TIMAPI2Utils::GetBurnVerificationLevel(TIMAPI2BurnVerificationLevel::Full), 2);
}

// --- options and aliases ------------------------------------------------------------------

class TMemoryStore : public IOrvOptionsStore {
public:
  // A key that was not written before reads as an empty map, so loading from a new store finds no
  // values.
  QMap<QString, QString> ReadKey(const QString& key) override { return m_keys.value(key); }
  // Replaces the whole key, so a setting missing from values is gone afterwards. It reports
  // success each time; a failing save cannot be tested with this store.
  bool WriteKey(const QString& key, const QMap<QString, QString>& values) override {
    m_keys[key] = values;
    return true;
  }
  // Public, so that a test can fill in stored settings before Load.
  QMap<QString, QMap<QString, QString>> m_keys;
};

// Pairs are read by number from 0. Pair 1 has an alias but no Burner1, so reading ends there and
// pair 2 is not taken although it is complete; One is the only alias left.
TEST(DiscOptions, LoadStopsAtTheFirstIncompletePairAndSaveRoundTrips) {
  TMemoryStore store;
  store.m_keys[QStringLiteral("CDBurning")] = {{"BurnerAlias0", "One"}, {"Burner0", "E:\\ A"},
                                               {"BurnerAlias1", "Two"}, {"BurnerAlias2", "Three"},
                                               {"Burner2", "F:\\ C"}};
  TOrvCDOptions options;
  options.SetStore(&store);
  options.Load();
  EXPECT_EQ(options.GetBurnerAliases(), QStringList{"One"});
  // The store holds no size, so the default of 640 stands.
  EXPECT_EQ(options.GetDefaultMaxImageSize(), 640);
  // Filling the options from the store does not count as a change, but a setter call afterwards
  // does.
  EXPECT_FALSE(options.Modified());
  options.SetDefaultMaxImageSize(700);
  EXPECT_TRUE(options.Modified());
  options.SetBurnerAliases({"One", "Two"});
  options.SetBurnerList({"E:\\ A", "F:\\ B"});
  ASSERT_TRUE(options.Save());
  // A second object reads the same store, so the values checked can come only from what Save
  // wrote.
  TOrvCDOptions again;
  again.SetStore(&store);
  again.Load();
  EXPECT_EQ(again.GetBurnerList(), (QStringList{"E:\\ A", "F:\\ B"}));
  EXPECT_EQ(again.GetDefaultMaxImageSize(), 700);
}

// AliasToBurner reports failure in the string it returns, with a text beginning with ERROR! in
// place of a burner. An empty alias and an unknown one get different texts.
TEST(DiscOptions, AliasLookupIgnoresCaseAndReportsUnknownOnes) {
  TDiscFixture f;
  EXPECT_EQ(AliasToBurner(&f.host.Services(), "wRiTeR"), "E:\\ WARP DRIVE");
  EXPECT_EQ(AliasToBurner(&f.host.Services(), ""), "ERROR! No CD Burner alias selected");
  EXPECT_EQ(AliasToBurner(&f.host.Services(), "Nope"),
            "ERROR! CD Burner not found for alias: Nope\r\nPlease make sure the alias is defined in the CD Burner Options");
}

TEST(DiscUtils, PathFunctions) {
  // Both Extract functions shorten the string they are given, so the order of the calls matters.
  // From a\b\c the first returns a and leaves b\c; the second returns b, the part before the last
  // separator, and leaves c.
  QString p = QStringLiteral("a\\b\\c");
  EXPECT_EQ(ExtractFirstPath(p), "a");
  EXPECT_EQ(p, "b\\c");
  EXPECT_EQ(ExtractParentPath(p), "b");
  EXPECT_EQ(p, "c");
  // Only the folder text is cut off; the separator after it stays at the front of the result.
  EXPECT_EQ(RemoveParentDirectory("x\\y", "x\\y\\z.txt"), "\\z.txt");
}

// --- recorders and letters ------------------------------------------------------------------

// A real drive gets a letter of its own, so it can be given an alias; a letter a setting names is
// opened directly, without waiting for a scan of the machine's drives.
TEST(DiscRecorders, ScannedDrivesTakeFreeLettersAndANamedLetterIsOpenedWithoutAScan) {
  // Two letters are in use before the scan: E for a recorder and D for a folder. A scanned drive
  // must get neither of them.
  TOrvScopedEnv named{"ORV_RECORDER_E", QByteArray("stdio:/srv/e.iso")};
  TOrvScopedEnv folder{"ORV_DRIVE_D", QByteArray("/srv/data")};
  TOrvFakeDiscEngine engine;
  engine.scanned = {"/dev/sr0", "/dev/sr1"};
  engine.products = {{"/dev/sr0", "REAL ONE"}, {"/dev/sr1", "REAL TWO"}};
  QString error;
  const QList<TOrvRecorderEntry> all = OrvFindRecorders(engine, &error);
  ASSERT_EQ(all.size(), 3);
  // D maps a folder and E a recorder: the scan's drives take F and G, in scan order.
  EXPECT_EQ(all[0].address, "/dev/sr0");
  EXPECT_EQ(all[0].volumePaths, QStringList{"F:\\"});
  EXPECT_EQ(all[1].volumePaths, QStringList{"G:\\"});
  EXPECT_EQ(all[2].address, "stdio:/srv/e.iso");
  EXPECT_EQ(all[2].volumePaths, QStringList{"E:\\"});

  // Listing the recorders has scanned already, so the counter starts again to count just what
  // opening a drive causes.
  engine.scans = 0;
  // The lower-case letter still finds E, as letters are compared without regard to case.
  std::unique_ptr<IOrvDiscDrive> drive = OrvOpenRecorder(engine, "e:\\", "configured", &error);
  ASSERT_TRUE(drive);
  EXPECT_EQ(drive->Address(), "stdio:/srv/e.iso");
  EXPECT_EQ(engine.scans, 0) << "a named letter scanned the machine's drives";
  EXPECT_EQ(engine.opened, QStringList{"stdio:/srv/e.iso"});

  // The product name is matched without regard to case or outer spaces. G is not set in the
  // environment, so this call needs the one scan counted below.
  drive = OrvOpenRecorder(engine, "G:\\", " real two ", &error);
  ASSERT_TRUE(drive);
  EXPECT_EQ(drive->Address(), "/dev/sr1");
  EXPECT_EQ(engine.scans, 1);
  // Letter and product must both fit: G exists but holds REAL TWO, so another product name opens
  // nothing.
  EXPECT_FALSE(OrvOpenRecorder(engine, "G:\\", "OTHER DRIVE", &error));
  EXPECT_FALSE(OrvOpenRecorder(engine, "E:\\", "REAL ONE", &error)) << "E is the named recorder, not a scanned one";
}

// --- Create ISO Image --------------------------------------------------------------------

TEST(CreateISO, TreeLabelJolietAndBootRecordAsTheToolsReadThem) {
  TDiscFixture f;
  // One 2048-byte block of filler. Nothing boots from it; the tools just have to find a boot
  // record.
  f.tree.Add("boot.img", QByteArray(2048, 'B'));
  auto action = f.host.Create<TOrvCDCreateISOAction>();
  action->setProperty("ISOFile", f.tree.Path("out.iso"));
  action->setProperty("VolumeLabel", "MYDISC");
  action->setProperty("BootImage", f.tree.Path("boot.img"));
  // A file selection lands in the destination under its own name. For a folder its contents go
  // there without the folder's name: src/docs/guide.txt becomes /manual/guide.txt, with no docs in
  // between.
  action->SetFileListStr({Selection(f.tree.Path("src/readme.txt"), false, "\\"),
                          Selection(f.tree.Path("src/docs"), true, "\\manual", "*.*", true)});
  ASSERT_TRUE(f.host.Run(*action)) << f.Dump();
  EXPECT_TRUE(f.host.Log().Has("ISO file writtten.", stSuccess)) << f.Dump();
  const QString iso = f.tree.Path("out.iso");
  EXPECT_TRUE(OrvImageTool("isoinfo", {"-d", "-i", iso}).contains("Volume id: MYDISC"));
  EXPECT_TRUE(OrvImageTool("isoinfo", {"-d", "-i", iso}).contains("El Torito"));
  // The -J option lists the Joliet names, which keep their lower case. The plain listing further
  // down shows the ISO 9660 names, hence the search for ORVBOOT in capitals.
  const QString joliet = OrvImageTool("isoinfo", {"-J", "-f", "-i", iso});
  EXPECT_TRUE(joliet.contains("/readme.txt")) << joliet.toStdString();
  EXPECT_TRUE(joliet.contains("/manual/guide.txt")) << joliet.toStdString();
  EXPECT_TRUE(joliet.contains("/manual/deep/note.txt")) << joliet.toStdString();
  // Neither the boot image nor the catalog shows in a tree.
  EXPECT_FALSE(joliet.contains("orvboot")) << joliet.toStdString();
  EXPECT_FALSE(OrvImageTool("isoinfo", {"-f", "-i", iso}).contains("ORVBOOT"));
  // ISO 9660 file names carry a version number, so isoinfo needs the ;1 to find the file and print
  // its contents.
  EXPECT_EQ(OrvImageTool("isoinfo", {"-J", "-x", "/manual/deep/note.txt;1", "-i", iso}), "deep note");
  // xorriso reads the same tree and the boot record.
  const QString report = OrvImageTool("xorriso", {"-indev", iso, "-report_el_torito", "plain", "-ls", "/manual"});
  EXPECT_TRUE(report.contains("El Torito boot img")) << report.toStdString();
  EXPECT_TRUE(report.contains("guide.txt")) << report.toStdString();
}

// The rows fail for different reasons: a missing source or boot image, the size limit, a line that
// cannot be parsed and a target that cannot be created. In each case the run must fail, the older
// file must keep its contents and no partial image may remain.
TEST(CreateISO, FailuresWriteNothingAndKeepAnOlderISO) {
  struct Row {
    const char* name;
    QVariantMap settings;
    const char* message;
  };
  // An @ stands for the folder of the temporary tree, which is known only once the row's fixture
  // exists.
  const Row rows[] = {
      {"missing_boot_image", {{"BootImage", "@/none.img"}}, "Failed to create ISO."},
      {"too_large", {{"FailIfBigImage", true}, {"MaxImageSize", 1}}, "Image Size is too big : 2MB - Max set at 1MB"},
      {"missing_file", {}, "Error: @/src/absent.txt does not exist"},
      {"bad_selection_line", {}, "Exception while creating ISO file system : Line 2: "},
      {"target_folder_missing", {{"ISOFile", "@/none/new.iso"}}, "Unabled to create output ISO file : "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TDiscFixture f;
    // 2 MB and 100 bytes, so the image exceeds the 1 MB limit of the too_large row, whose message
    // gives the size in whole megabytes as 2MB.
    f.tree.Add("src/big.bin", QByteArray(2 * 1024 * 1024 + 100, 'x'));
    f.tree.Add("old.iso", "older image");
    auto action = f.host.Create<TOrvCDCreateISOAction>();
    action->setProperty("ISOFile", f.tree.Path("old.iso"));
    QStringList lines = {Selection(f.tree.Path("src/big.bin"), false, "\\")};
    if (QLatin1String(row.name) == QLatin1String("missing_file"))
      lines << Selection(f.tree.Path("src/absent.txt"), false, "\\");
    if (QLatin1String(row.name) == QLatin1String("bad_selection_line")) lines << QStringLiteral("not a selection");
    action->SetFileListStr(lines);
    // Applied after the common settings so that a row can replace them, as target_folder_missing
    // does with ISOFile.
    for (auto it = row.settings.begin(); it != row.settings.end(); ++it) {
      QVariant value = it.value();
      // Only texts can hold an @. Booleans and numbers are passed on with their own type.
      if (value.typeId() == QMetaType::QString) value = value.toString().replace("@", f.tree.Path());
      action->setProperty(it.key().toLatin1(), value);
    }
    EXPECT_FALSE(f.host.Run(*action));
    // The message starts as given; a reason from the system or the list follows.
    const QString expected = QString::fromLatin1(row.message).replace("@", f.tree.Path());
    const QStringList errors = f.host.Log().Messages(stError);
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const QString& e) { return e.startsWith(expected); }))
        << f.Dump();
    EXPECT_EQ(f.tree.Read("old.iso"), "older image");
    // The final dot matters: it matches names that extend the target's name but not old.iso
    // itself.
    EXPECT_EQ(f.tree.Files().filter("old.iso.").size(), 0) << "a temporary file was left";
  }
}

// A selection list's build goes on without a file that cannot be added, and says so as a warning.
TEST(CreateISO, AFileThatCannotBeAddedIsAWarningAndTheRestIsWritten) {
  struct Row {
    const char* name;
    const char* second;  // the selection that clashes with src/readme.txt in the root
    bool folder;
  };
  // The same clash by two routes: the file is chosen directly, or it is met while adding its
  // folder. The folder also holds z.txt, which does not clash.
  for (const Row row : {Row{"single_file", "other/readme.txt", false}, Row{"file_in_a_folder", "other", true}}) {
    SCOPED_TRACE(row.name);
    TDiscFixture f;
    f.tree.Add("other/readme.txt", "the same name");
    f.tree.Add("other/z.txt", "zed");
    auto action = f.host.Create<TOrvCDCreateISOAction>();
    action->setProperty("ISOFile", f.tree.Path("d.iso"));
    action->SetFileListStr({Selection(f.tree.Path("src/readme.txt"), false, "\\"),
                            Selection(f.tree.Path(row.second), row.folder, "\\", "*.*")});
    ASSERT_TRUE(f.host.Run(*action)) << f.Dump();
    const QString clash = f.tree.Path("other/readme.txt");
    EXPECT_TRUE(f.host.Log().Has("Error adding file : " + clash + " to : \\\r\nNode with same name already exists",
                                 stWarning))
        << f.Dump();
    // The directly chosen file gets a second warning naming the failed selection. For the folder
    // that warning must be missing, because the selection as a whole went on.
    EXPECT_EQ(f.host.Log().Has("Failed to add File: " + clash + " to : \\", stWarning), !row.folder) << f.Dump();
    EXPECT_TRUE(f.host.Log().Messages(stError).isEmpty()) << f.Dump();
    // The file added first keeps the name; its text is hello disc and not that of the later one.
    EXPECT_EQ(OrvImageTool("isoinfo", {"-J", "-x", "/readme.txt;1", "-i", f.tree.Path("d.iso")}), "hello disc");
  }
}

TEST(CreateISO, HiddenFilesOnlyWhenAsked) {
  for (bool include : {true, false}) {
    SCOPED_TRACE(include);
    TDiscFixture f;
    // A leading dot makes a file hidden on Unix systems.
    f.tree.Add("src/.secret", "s");
    auto action = f.host.Create<TOrvCDCreateISOAction>();
    action->setProperty("ISOFile", f.tree.Path("h.iso"));
    action->setProperty("IncludeHiddenFiles", include);
    action->SetFileListStr({Selection(f.tree.Path("src"), true, "\\", "*.*", false)});
    ASSERT_TRUE(f.host.Run(*action)) << f.Dump();
    const QString joliet = OrvImageTool("isoinfo", {"-J", "-f", "-i", f.tree.Path("h.iso")});
    EXPECT_EQ(joliet.contains(".secret"), include) << joliet.toStdString();
    // Checked in both rounds, so that a missing .secret cannot come from an empty image.
    EXPECT_TRUE(joliet.contains("/readme.txt")) << joliet.toStdString();
  }
}

TEST(CreateISO, PreservedTimesAreTheSources) {
  TDiscFixture f;
  QFile file(f.tree.Path("src/readme.txt"));
  // Qt sets file times only on an open file. ReadWrite does not truncate, so the contents stay as
  // they were.
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6), QTimeZone::utc()), QFileDevice::FileModificationTime));
  file.close();
  // Both rounds write t.iso, so the second also shows that a successful run replaces an existing
  // image.
  for (bool preserve : {true, false}) {
    auto action = f.host.Create<TOrvCDCreateISOAction>();
    action->setProperty("ISOFile", f.tree.Path("t.iso"));
    action->setProperty("PreserveFileDateTime", preserve);
    action->SetFileListStr({Selection(f.tree.Path("src/readme.txt"), false, "\\")});
    ASSERT_TRUE(f.host.Run(*action)) << f.Dump();
    const QString listing = OrvImageTool("isoinfo", {"-J", "-l", "-i", f.tree.Path("t.iso")});
    // The long listing prints the year, and 2001 can come only from the time set above. Without
    // preserving, some other date must stand there.
    EXPECT_EQ(listing.contains("2001"), preserve) << listing.toStdString();
  }
}

// genisoimage cannot write UDF alone: UDF without Joliet is UDF beside ISO 9660, the same tree in both.
TEST(CreateISO, UdfImagesComeFromGenisoimageWithTheSameTree) {
  struct Row {
    const char* name;
    bool joliet;
  };
  for (const Row row : {Row{"udf_iso9660_and_joliet", true}, Row{"udf_and_iso9660_without_joliet", false}}) {
    SCOPED_TRACE(row.name);
    TDiscFixture f;
    // genisoimage separates the disc path from the source path with an equals sign in its graft
    // points, so one inside a name has to be escaped or the line is split in the wrong place.
    f.tree.Add("src/a=b.txt", "equals");
    f.tree.Add("boot.img", QByteArray(2048, 'B'));
    auto action = f.host.Create<TOrvCDCreateISOAction>();
    action->setProperty("ISOFile", f.tree.Path("u.iso"));
    action->setProperty("VolumeLabel", "UDFDISC");
    action->setProperty("UDFFS", true);
    action->setProperty("JolietFS", row.joliet);
    action->setProperty("BootImage", f.tree.Path("boot.img"));
    action->SetFileListStr({Selection(f.tree.Path("src"), true, "\\top", "*.*", true)});
    ASSERT_TRUE(f.host.Run(*action)) << f.Dump();
    const QString iso = f.tree.Path("u.iso");
    const QString udf = OrvImageTool("udfinfo", {iso});
    EXPECT_TRUE(udf.contains("UDFDISC")) << udf.toStdString();
    const QString listing = OrvImageTool("7z", {"l", iso});
    EXPECT_TRUE(listing.contains("top/docs/deep/note.txt")) << listing.toStdString();
    EXPECT_TRUE(listing.contains("top/a=b.txt")) << listing.toStdString();
    const QString descriptors = OrvImageTool("isoinfo", {"-d", "-i", iso});
    EXPECT_TRUE(descriptors.contains("El Torito"));
    // isoinfo prints this phrase when the image has a Joliet descriptor, so it must follow the
    // row's setting.
    EXPECT_EQ(descriptors.contains("Joliet with UCS level"), row.joliet) << descriptors.toStdString();
    // The ISO 9660 tree itself, read without Joliet or UDF.
    EXPECT_TRUE(descriptors.contains("Volume id: UDFDISC")) << descriptors.toStdString();
    const QString iso9660 = OrvImageTool("isoinfo", {"-f", "-i", iso});
    // Plain ISO 9660 names are in capitals and end in a version number, unlike the lower-case
    // names 7z lists above.
    EXPECT_TRUE(iso9660.contains("/TOP/DOCS/DEEP/NOTE.TXT;1")) << iso9660.toStdString();
    EXPECT_TRUE(iso9660.contains("/TOP/README.TXT;1")) << iso9660.toStdString();
    EXPECT_EQ(OrvImageTool("isoinfo", {"-x", "/TOP/DOCS/DEEP/NOTE.TXT;1", "-i", iso}), "deep note");
  }
}

// genisoimage reads its graft points one per line: a line feed in a name would graft
// whatever the rest of the name says ("etc" LF "." is the machine's /etc and the current folder).
TEST(CreateISO, UdfRefusesANameWithALineFeedAndGraftsNothingElse) {
  struct Row {
    const char* name;
    const char* file;      // below src
    const char* expected;  // the refused name as the message shows it
  };
  // The line feed is once in a file's name and once in a folder's, because both kinds of name end
  // up in graft points. The expected text has a backslash and an n in its place, so the message
  // stays on one line.
  const Row rows[] = {
      {"file_name", "etc\n.", "/etc\\n."},
      {"folder_name", "etc\n./inner.txt", "/etc\\n."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TDiscFixture f;
    f.tree.Add(QStringLiteral("src/") + QString::fromUtf8(row.file), "hostile");
    auto action = f.host.Create<TOrvCDCreateISOAction>();
    action->setProperty("ISOFile", f.tree.Path("u.iso"));
    action->setProperty("UDFFS", true);
    // Recursion is needed for the second row, where the name in question belongs to a folder below
    // src.
    action->SetFileListStr({Selection(f.tree.Path("src"), true, "\\", "*.*", true)});
    EXPECT_FALSE(f.host.Run(*action)) << OrvImageTool("isoinfo", {"-f", "-i", f.tree.Path("u.iso")}).toStdString();
    const QStringList errors = f.host.Log().Messages(stError);
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                            [&](const QString& e) {
                              return e.startsWith("Exception while creating ISO file system : the name ") &&
                                     e.contains(QString::fromUtf8(row.expected)) && e.contains("line break");
                            }))
        << f.Dump();
    // The refusal has to come before any image is left at the target, not just be logged.
    EXPECT_FALSE(f.tree.Exists("u.iso"));
  }
}

// The label is one genisoimage argument, even when it is itself in double quotes.
TEST(CreateISO, UdfLabelInQuotesStaysOneArgument) {
  TDiscFixture f;
  auto action = f.host.Create<TOrvCDCreateISOAction>();
  action->setProperty("ISOFile", f.tree.Path("u.iso"));
  action->setProperty("UDFFS", true);
  // Put into a command line without escaping, this text would end the label at A and hand
  // genisoimage a second -V option.
  action->setProperty("VolumeLabel", "\"A\" -V \"EVIL\"");
  action->SetFileListStr({Selection(f.tree.Path("src/readme.txt"), false, "\\")});
  ASSERT_TRUE(f.host.Run(*action)) << f.Dump();
  const QString info = OrvImageTool("isoinfo", {"-d", "-i", f.tree.Path("u.iso")});
  EXPECT_TRUE(info.contains("Volume id: \"A\" -V \"EVIL\"")) << info.toStdString();
}

TEST(CreateISO, FileSetFilesKeepTheirFoldersBelowTheBase) {
  TDiscFixture f;
  // The context is given a pointer to this local list, so the list has to exist for as long as the
  // action runs.
  TOrvFileSetList sets;
  // The file set's base is src, and a path below the base becomes the path on the disc:
  // src/docs/guide.txt is expected as /docs/guide.txt, with no src in front.
  sets.Add(std::make_unique<TOrvFileSet>(QStringLiteral("Docs"), f.tree.Path("src"), QStringList{"**/*.txt"}));
  f.host.Context().SetProjectObjects(&sets);
  auto action = f.host.Create<TOrvCDCreateISOAction>();
  action->setProperty("ISOFile", f.tree.Path("s.iso"));
  action->setProperty("UseFileSet", true);
  action->setProperty("FileSetName", "Docs");
  ASSERT_TRUE(f.host.Run(*action)) << f.Dump();
  const QString joliet = OrvImageTool("isoinfo", {"-J", "-f", "-i", f.tree.Path("s.iso")});
  for (const char* path : {"/readme.txt", "/docs/guide.txt", "/docs/deep/note.txt"})
    EXPECT_TRUE(joliet.contains(path)) << path << "\n" << joliet.toStdString();
  // The same action runs again with just the name changed, which shows that the file set is looked
  // up at run time.
  action->setProperty("FileSetName", "Nope");
  EXPECT_FALSE(f.host.Run(*action));
  EXPECT_TRUE(f.host.Log().Has("File set object not found: Nope", stError)) << f.Dump();
}

TEST(CreateISO, AStopWhileWritingKeepsTheOlderISO) {
  TDiscFixture f;
  // The stop comes while the new image is being written, and this content has to survive it.
  f.tree.Add("old.iso", "older image");
  QFile big(f.tree.Path("src/big.bin"));
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
  ASSERT_TRUE(big.resize(qint64(2) << 30));  // sparse: quick to make, long enough to write
  big.close();
  auto action = f.host.Create<TOrvCDCreateISOAction>();
  action->setProperty("ISOFile", f.tree.Path("old.iso"));
  action->SetFileListStr({Selection(f.tree.Path("src/big.bin"), false, "\\")});
  // The stop comes from another thread once the writing has begun, however long a busy machine
  // takes to get there.
  std::atomic<bool> writing{false};
  // Matches the exact text the action logs when writing starts; if that text changes, the stop is
  // no longer sent during the write. The flag is atomic because the stopper thread reads it
  // meanwhile.
  f.host.Log().OnMessage([&](const QString& text, TStatusTag) {
    if (text == QLatin1String("Writing to file...")) writing = true;
  });
  std::thread stopper([&] {
    while (!writing) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    f.host.Context().SignalStop();
  });
  // The result is kept and checked after the join. Leaving the test while the thread is still
  // joinable would end the whole program through std::terminate.
  const bool ok = f.host.Run(*action);
  writing = true;  // a run that never wrote must not leave the stopper waiting
  stopper.join();
  EXPECT_FALSE(ok);
  EXPECT_TRUE(f.host.Log().Has("Writing to file...", stInformation)) << f.Dump();
  EXPECT_TRUE(f.host.Log().Has("Waiting to abort...", stInformation)) << f.Dump();
  EXPECT_TRUE(f.host.Log().Has("Aborted", stError)) << f.Dump();
  EXPECT_EQ(f.tree.Read("old.iso"), "older image");
  // The unfinished image must be removed as well, not just kept away from the target's name.
  EXPECT_EQ(f.tree.Files().filter("old.iso.").size(), 0);
}

// --- recorders -----------------------------------------------------------------------------

TEST(BurnISO, WritesTheFileToTheRecorderTheAliasNames) {
  TDiscFixture f;
  QByteArray image(300 * 2048, '\0');
  // The bytes repeat after 256 positions, so the blocks look alike. This catches lost or changed
  // data but not swapped blocks; the next test covers those.
  for (int i = 0; i < image.size(); ++i) image[i] = char(i * 7);
  f.tree.Add("in.iso", image);
  auto action = f.host.Create<TOrvCDBurnISOAction>();
  // Lower case again: the action has to find the alias Writer.
  action->setProperty("CDBurner", "writer");
  action->setProperty("ISOFile", f.tree.Path("in.iso"));
  action->setProperty("BurnVerificationLevel", "Full");
  ASSERT_TRUE(f.host.Run(*action)) << f.Dump();
  EXPECT_TRUE(f.host.Log().Has("Using burner [E:\\ WARP DRIVE]", stInformation)) << f.Dump();
  EXPECT_TRUE(f.host.Log().Has("Media in drive is : [Disk]", stInformation)) << f.Dump();
  EXPECT_TRUE(f.host.Log().Has("Burn successful.", stSuccess));
  // Equality covers the length too, so nothing may be added after the image.
  EXPECT_EQ(f.tree.Read("disc.bin"), image);
}

// Several megabytes and an odd number of blocks: the file is read ahead in pieces that are reused.
TEST(BurnISO, ALargerImageArrivesByteForByte) {
  TDiscFixture f;
  // 2603 blocks, or 5330944 bytes.
  QByteArray image(2600 * 2048 + 2048 * 3, '\0');
  // Adding 31 times the block number makes neighbouring blocks differ: they begin with 0, 31, 62
  // and so on. As 31 is odd, 256 blocks in a row have different first bytes, so a buffer piece
  // written twice or out of order shows up.
  for (int i = 0; i < image.size(); ++i) image[i] = char((i / 2048) * 31 + i * 7);
  f.tree.Add("in.iso", image);
  auto action = f.host.Create<TOrvCDBurnISOAction>();
  action->setProperty("CDBurner", "writer");
  action->setProperty("ISOFile", f.tree.Path("in.iso"));
  ASSERT_TRUE(f.host.Run(*action)) << f.Dump();
  EXPECT_TRUE(f.host.Log().Has("Burn successful.", stSuccess));
  // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both images, several megabytes, on
  // a mismatch.
  EXPECT_TRUE(f.tree.Read("disc.bin") == image) << "the recorder's file differs from the image";
}

TEST(BurnISO, AliasProblemsWriteNothing) {
  struct Row {
    const char* name;
    const char* alias;
    const char* burner;
    const char* message;
  };
  // The first two rows fail while the alias is turned into a burner. The last two get past that
  // and fail when no recorder has both the letter and the product name, hence the different
  // message.
  const Row rows[] = {
      {"undefined_alias", "Other", "E:\\ WARP DRIVE", "Error : invalid Burner Alias format - please redefine your alias"},
      {"empty_alias", "", "E:\\ WARP DRIVE", "Error : invalid Burner Alias format - please redefine your alias"},
      {"unknown_letter", "Writer", "Q:\\ WARP DRIVE",
       "Unabled to match Burner Alias : [Writer] to a burner on this machine! Check your configured burner aliases in "
       "the options."},
      {"unknown_product", "Writer", "E:\\ OTHER DRIVE",
       "Unabled to match Burner Alias : [Writer] to a burner on this machine! Check your configured burner aliases in "
       "the options."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TDiscFixture f;
    // Replaces just the burner list. The alias list still holds Writer, so the row decides which
    // burner that name leads to.
    f.options->SetBurnerList({QString::fromLatin1(row.burner)});
    f.tree.Add("in.iso", QByteArray(2048, 'i'));
    auto action = f.host.Create<TOrvCDBurnISOAction>();
    action->setProperty("CDBurner", row.alias);
    action->setProperty("ISOFile", f.tree.Path("in.iso"));
    EXPECT_FALSE(f.host.Run(*action));
    EXPECT_TRUE(f.host.Log().Has(row.message, stError)) << f.Dump();
    EXPECT_FALSE(f.tree.Exists("disc.bin"));
  }
}

TEST(BurnISO, TheNullDriveIsFoundButCannotBeWritten) {
  TDiscFixture f;
  // An stdio: address without a path is libburn's null drive. It gets the letter F beside the
  // fixture's E.
  TOrvScopedEnv nullDrive{"ORV_RECORDER_F", QByteArray("stdio:")};
  f.options->SetBurnerAliases({"Nothing"});
  // The product name must be the one the drive reports, or the match would fail before the part
  // under test.
  f.options->SetBurnerList({"F:\\ VAPORWARE"});
  f.tree.Add("in.iso", QByteArray(2048, 'i'));
  auto action = f.host.Create<TOrvCDBurnISOAction>();
  action->setProperty("CDBurner", "Nothing");
  action->setProperty("ISOFile", f.tree.Path("in.iso"));
  EXPECT_FALSE(f.host.Run(*action));
  // This message shows that the alias was matched, so the failure comes from the later check of
  // the drive itself.
  EXPECT_TRUE(f.host.Log().Has("Using burner [F:\\ VAPORWARE]", stInformation)) << f.Dump();
  EXPECT_TRUE(f.host.Log().Has("Selected recorder is not supported by IMAPI2!", stError)) << f.Dump();
}

TEST(BurnISO, MissingFileAndTestWrite) {
  TDiscFixture f;
  auto action = f.host.Create<TOrvCDBurnISOAction>();
  action->setProperty("CDBurner", "Writer");
  action->setProperty("ISOFile", f.tree.Path("none.iso"));
  EXPECT_FALSE(f.host.Run(*action));
  EXPECT_TRUE(f.host.Log().Has("ISO file not found: " + f.tree.Path("none.iso"), stError));
  // The same action goes on with an image that exists. With TestWrite set it must succeed and
  // still leave the drive's file uncreated.
  f.tree.Add("in.iso", QByteArray(2048, 'i'));
  action->setProperty("ISOFile", f.tree.Path("in.iso"));
  action->setProperty("TestWrite", true);
  ASSERT_TRUE(f.host.Run(*action)) << f.Dump();
  EXPECT_TRUE(f.host.Log().Has("Test Write mode active.. not actually burning.", stInformation));
  EXPECT_FALSE(f.tree.Exists("disc.bin"));
}

TEST(BurnISO, AStopDuringTheWriteCancelsIt) {
  TDiscFixture f;
  QFile big(f.tree.Path("big.iso"));
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
  // Resizing an empty file makes it sparse where the file system allows, so 4 GB are ready at once
  // but take long enough to burn for the stop to arrive.
  ASSERT_TRUE(big.resize(qint64(4) << 30));
  big.close();
  auto action = f.host.Create<TOrvCDBurnISOAction>();
  action->setProperty("CDBurner", "Writer");
  action->setProperty("ISOFile", f.tree.Path("big.iso"));
  // Stopped once the recorder's file is being written, however long the set-up took on a busy machine.
  std::thread stopper([&] {
    // The loop gives up after 30000 waits of a millisecond, about half a minute, so a burn that
    // does not start cannot hang the test. A new QFileInfo is made each time because an existing
    // one caches the size.
    for (int i = 0; i < 30000 && QFileInfo(f.disc).size() == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    f.host.Context().SignalStop();
  });
  const bool ok = f.host.Run(*action);
  stopper.join();
  EXPECT_FALSE(ok);
  // Counted and not just looked for: a stop that lasts through many progress steps must be
  // announced once.
  EXPECT_EQ(f.host.Log().Messages(stInformation).count("Waiting to abort..."), 1) << f.Dump();
  EXPECT_TRUE(f.host.Log().Has("Aborting burn", stWarning)) << f.Dump();
  EXPECT_TRUE(f.host.Log().Has("Aborted.", stError)) << f.Dump();
  EXPECT_FALSE(f.host.Log().Has("Burn successful.", stSuccess));
  // The drive's file staying shorter than the image shows that the write itself was cut off,
  // whatever the log says.
  EXPECT_LT(QFileInfo(f.disc).size(), qint64(4) << 30);
}

TEST(BurnCD, BurnsTheSelectionsAsAnImage) {
  TDiscFixture f;
  auto action = f.host.Create<TOrvCDBurnCDAction>();
  action->setProperty("CDBurner", "Writer");
  action->setProperty("VolumeLabel", "BURNT");
  action->setProperty("BurnVerificationLevel", "Quick");
  // Without recursion only the files directly in src/docs qualify: guide.txt goes to \d, while
  // deep/note.txt is left out although it fits the pattern.
  action->SetFileListStr({Selection(f.tree.Path("src/docs"), true, "\\d", "*.txt", false)});
  ASSERT_TRUE(f.host.Run(*action)) << f.Dump();
  EXPECT_TRUE(f.host.Log().Has("Burn successful.", stSuccess)) << f.Dump();
  EXPECT_TRUE(OrvImageTool("isoinfo", {"-d", "-i", f.disc}).contains("Volume id: BURNT"));
  const QString joliet = OrvImageTool("isoinfo", {"-J", "-f", "-i", f.disc});
  EXPECT_TRUE(joliet.contains("/d/guide.txt")) << joliet.toStdString();
  EXPECT_FALSE(joliet.contains("note.txt")) << joliet.toStdString();
}

// Larger than the read-ahead ring, so its chunks are reused: every file comes back byte for byte
// and the full read-back agrees.
TEST(BurnCD, ATreeLargerThanTheReadAheadArrivesWhole) {
  TDiscFixture f;
  QList<QByteArray> contents;
  for (int n = 0; n < 3; ++n) {
    // The sizes are 2621440, 2622217 and 2622994 bytes. The first fills 1280 blocks exactly; the
    // other two end inside a block, so the padding at a file's end is covered too.
    QByteArray data(5 * 1024 * 1024 / 2 + n * 777, '\0');
    // The step per byte is 3, 4 or 5 depending on the file, so data ending up in the wrong file is
    // noticed as well as data in the wrong block.
    for (int i = 0; i < data.size(); ++i) data[i] = char((i / 2048) * 13 + i * (n + 3));
    f.tree.Add(QStringLiteral("big/f%1.bin").arg(n), data);
    contents << data;
  }
  auto action = f.host.Create<TOrvCDBurnCDAction>();
  action->setProperty("CDBurner", "Writer");
  action->setProperty("BurnVerificationLevel", "Full");
  action->SetFileListStr({Selection(f.tree.Path("big"), true, "\\", "*.*", false)});
  ASSERT_TRUE(f.host.Run(*action)) << f.Dump();
  EXPECT_TRUE(f.host.Log().Has("Burn successful.", stSuccess)) << f.Dump();
  ASSERT_FALSE(OrvImageTool("isoinfo", {"-d", "-i", f.disc}).isEmpty());
  for (int n = 0; n < 3; ++n) {
    // Started directly to compare the tool's raw output, since these files are binary and not
    // text.
    QProcess extract;
    extract.start(QStringLiteral("isoinfo"), {"-J", "-x", QStringLiteral("/f%1.bin;1").arg(n), "-i", f.disc});
    ASSERT_TRUE(extract.waitForFinished(60000));
    EXPECT_TRUE(extract.readAllStandardOutput() == contents[n]) << "file " << n << " differs";
  }
}

TEST(BurnCD, AStopDuringTheWriteCancelsIt) {
  TDiscFixture f;
  QFile big(f.tree.Path("huge/big.bin"));
  // QFile does not create missing folders, so this has to come before the open.
  QDir().mkpath(f.tree.Path("huge"));
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
  // 3 GB still fits the 32-bit length of a single ISO 9660 file extent.
  ASSERT_TRUE(big.resize(qint64(3) << 30));
  big.close();
  auto action = f.host.Create<TOrvCDBurnCDAction>();
  action->setProperty("CDBurner", "Writer");
  action->SetFileListStr({Selection(f.tree.Path("huge/big.bin"), false, "\\")});
  std::thread stopper([&] {
    for (int i = 0; i < 30000 && QFileInfo(f.disc).size() == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    f.host.Context().SignalStop();
  });
  const bool ok = f.host.Run(*action);
  stopper.join();
  EXPECT_FALSE(ok);
  EXPECT_TRUE(f.host.Log().Has("Aborted.", stError)) << f.Dump();
  EXPECT_FALSE(f.host.Log().Has("Burn successful.", stSuccess));
  EXPECT_LT(QFileInfo(f.disc).size(), qint64(3) << 30);
}

TEST(BurnCD, AUdfImageIsBurntFromGenisoimagesFile) {
  TDiscFixture f;
  auto action = f.host.Create<TOrvCDBurnCDAction>();
  action->setProperty("CDBurner", "Writer");
  action->setProperty("VolumeLabel", "UDFBURN");
  // With this set the image comes from genisoimage as a file and is burnt from there. The label
  // and the file are then read back from the drive's own file, so the checks cover the burn too.
  action->setProperty("UDFFS", true);
  action->SetFileListStr({Selection(f.tree.Path("src/readme.txt"), false, "\\")});
  ASSERT_TRUE(f.host.Run(*action)) << f.Dump();
  EXPECT_TRUE(OrvImageTool("udfinfo", {f.disc}).contains("UDFBURN"));
  EXPECT_TRUE(OrvImageTool("7z", {"l", f.disc}).contains("readme.txt"));
}

TEST(BurnCD, TestWriteSkipsTheWriteAndStillEjects) {
  TDiscFixture f;
  auto action = f.host.Create<TOrvCDBurnCDAction>();
  action->setProperty("CDBurner", "Writer");
  action->setProperty("TestWrite", true);
  action->setProperty("EjectAfter", true);
  action->SetFileListStr({Selection(f.tree.Path("src/readme.txt"), false, "\\")});
  ASSERT_TRUE(f.host.Run(*action)) << f.Dump();
  EXPECT_TRUE(f.host.Log().Has("Test Write mode active.. not actually burning.", stInformation));
  // Success is logged for a test write as well, so this line proves no burn; the missing disc.bin
  // at the end does.
  EXPECT_TRUE(f.host.Log().Has("Burn successful.", stSuccess));
  EXPECT_TRUE(f.host.Log().Has("Media Ejected.", stSuccess)) << f.Dump();
  EXPECT_FALSE(f.tree.Exists("disc.bin"));
}

TEST(DriveActions, CheckReadyEjectsLoadsAndFindsTheMedia) {
  TDiscFixture f;
  auto action = f.host.Create<TOrvCDCheckReadyAction>();
  action->setProperty("CDBurner", "Writer");
  // The numbered steps run in order: eject, load, then look for media. The names are keys of the
  // action's enum, which Qt's property system converts from text.
  action->setProperty("Action1", "cdatEject");
  action->setProperty("Action2", "cdatLoad");
  action->setProperty("Action3", "cdatCheckDiscReady_NoFail");
  // If this step ran, the test would take a minute longer.
  action->setProperty("Action4", "cdatWait60sec");
  ASSERT_TRUE(f.host.Run(*action)) << f.Dump();
  EXPECT_TRUE(f.host.Log().Has("Disc ejected", stSuccess));
  EXPECT_TRUE(f.host.Log().Has("Disc loaded", stSuccess));
  EXPECT_TRUE(f.host.Log().Has("Media in drive is : [Disk]", stSuccess)) << f.Dump();
  // The ready check skipped the long pause.
  EXPECT_FALSE(f.host.Log().Has("Waiting 60 seconds...", stInformation));
}

TEST(DriveActions, EraseFailsOnAPseudoDriveAsLibburnSays) {
  TDiscFixture f;
  auto action = f.host.Create<TOrvCDEraseCDRWAction>();
  // Quick erase is the default; nothing has set it before this line.
  EXPECT_TRUE(action->property("QuickErase").toBool());
  action->setProperty("CDBurner", "Writer");
  EXPECT_FALSE(f.host.Run(*action));
  // A file standing in for a drive holds no erasable disc, so the refusal is the expected result
  // and no erase is tried here.
  EXPECT_TRUE(f.host.Log().Has("No supported media loaded in drive!", stError)) << f.Dump();
}

TEST(DiscActions, ValidateNamesEveryMissingSetting) {
  // A bare host without drive or alias is enough, because the actions are validated and not run.
  TOrvTestHost host;
  auto burn = host.Create<TOrvCDBurnCDAction>();
  // The whole list is compared, so the order of the messages counts and no further one may appear.
  EXPECT_EQ(host.Validate(*burn), (QStringList{"CD/DVD Burner: A CD/DVD Burner has not been selected",
                                               "Files list: No files have been specified"}));
  // Switches the source from the file list to a file set, which has no name yet, so validation now
  // asks for that.
  burn->setProperty("UseFileSet", true);
  EXPECT_TRUE(host.Validate(*burn).contains("FileSet: No FileSet has been specified"));
  auto iso = host.Create<TOrvCDBurnISOAction>();
  EXPECT_EQ(host.Validate(*iso), (QStringList{"CD/DVD Burner: A CD/DVD Burner has not been selected",
                                              "ISO File: A ISO file has not been selected"}));
  auto create = host.Create<TOrvCDCreateISOAction>();
  EXPECT_EQ(create->GetObjectLockID(), "ZadudARUzuder");
  // The same 640 that the options tests expect as the default size.
  EXPECT_EQ(create->property("MaxImageSize").toInt(), 640);
}

// Written by the hand-coded reads and writes the options had before their settings were stored as properties.
TEST(OrvCDOptions, AFileWrittenByEarlierVersionsLoadsAndSavesUnchanged) {
  // The file stores numbered pairs while the properties hold two lists, each joined with CR LF.
  // Burner0 and BurnerAlias0 become the first entries, and the burner texts are taken as they
  // stand. Saving has to produce the numbered form again.
  TOrvCDOptions options;
  OrvExpectStoredOptionsUnchanged(options,
                                  "[CDBurning]\nBurner0=0,0,0\nBurner1=1,0,0\nBurnerAlias0=Front\n"
                                  "BurnerAlias1=Back\nCaptureAllDebugMsgs=True\nDefaultMaxImageSize=700\n",
                                  {{"CaptureAllDebugMsgs", "True"},
                                   {"DefaultMaxImageSize", "700"},
                                   {"BurnerAliases", "Front\r\nBack"},
                                   {"BurnerList", "0,0,0\r\n1,0,0"}});
}

}  // namespace
