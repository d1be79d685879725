// Calculate File CRC32 and Calculate File MD5: the checksum logged and stored,
// the comparisons against a second file and a given value, and every failure
// with its own words.
#include "OrvRowName.h"
#include "OrvRunAsUser.h"
#include "OrvTestHost.h"

#include "PlugIns/FileAndMiscPackage/Files/OrvFileCRCAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvFileMD5Action.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>
#include <utility>
#include <vector>

namespace {

using OrvTest::PrintTo;

// "123456789" and "abc": CRC32 CBF43926 / 352441C2, MD5 25F9E794... / 90015098...
constexpr const char* kCrcA = "CBF43926";
constexpr const char* kCrcOther = "352441C2";
// In upper case, as the MD5 action logs and stores it.
constexpr const char* kMd5A = "25F9E794323B453885F5181F1B624D0B";
// The checksum of other.txt, also used as a well-formed value that does not match a.txt.
constexpr const char* kMd5Other = "900150983CD24FB0D6963F7D28E17F72";

using TLines = std::vector<std::pair<QString, TStatusTag>>;

// Selects the action class to create; the names of the value settings and the wording of the log
// lines depend on it too.
enum Kind : int { kCRC, kMD5 };

struct ChecksumCase {
  const char* name;
  Kind kind;
  // Setting, value: "@x" stands for the path of x in the tree.
  std::vector<std::pair<const char*, QVariant>> settings;
  // What running the action must return; a failed comparison counts as a failed run even though
  // the checksum itself was computed.
  bool result;
  // The action's lines; "@x" as above.
  std::vector<std::pair<const char*, TStatusTag>> lines;
  const char* variable;  // the value of SUM afterwards, nullptr: not set
};

// Turns the placeholders of the table into real paths: "CRC matches file: @same.txt" becomes the
// same text with the path of same.txt in the tree. The "@" in front keeps "a.txt" from matching
// inside another name, so the order of the list does not matter. Text without a placeholder, such
// as "%WANT%" or a checksum, passes through unchanged. A case that uses a new file needs its name
// added here.
QString Resolve(const TOrvTempTree& tree, QString text) {
  for (const char* name : {"a.txt", "same.txt", "other.txt", "missing.txt", "folder"})
    text.replace(QLatin1Char('@') + QLatin1String(name), tree.Path(QLatin1String(name)));
  return text;
}

class ChecksumRun : public testing::TestWithParam<ChecksumCase> {};

// One body serves both actions: it builds the same small tree for each case, applies the case's
// settings and runs the action. The message lines must then equal the expected ones in number,
// order, text and tag, so one line too many fails as surely as a missing one. Last comes the
// stored variable.
TEST_P(ChecksumRun, LogsComparesAndStores) {
  const ChecksumCase& c = GetParam();
  TOrvTempTree tree;
  // a.txt and same.txt hold equal bytes under different names, so a match shows that content is
  // compared; other.txt supplies the difference. missing.txt is never created.
  tree.Add("a.txt", "123456789");
  tree.Add("same.txt", "123456789");
  tree.Add("other.txt", "abc");
  tree.Add("folder/");
  TOrvTestHost host;
  // SUM has to exist for the action to store into, and starts empty so that a run without a
  // checksum can be recognised.
  host.SetVar("SUM", QString());
  // Used by the case that gives its comparison value as %WANT%.
  host.SetVar("WANT", QString::fromLatin1(kCrcA));
  std::unique_ptr<TOrvAction> action;
  if (c.kind == kCRC)
    action = host.Create<TOrvFileCRCAction>();
  else
    action = host.Create<TOrvFileMD5Action>();
  action->setProperty("OrvVariable", QStringLiteral("SUM"));
  for (const auto& [name, value] : c.settings) {
    // Only strings can hold a placeholder. Flags such as UseDecimal keep their bool type instead
    // of being sent through text. A value written as a plain literal in the table arrives here as
    // a QString, because QVariant converts it.
    const QVariant v = value.typeId() == QMetaType::QString ? QVariant(Resolve(tree, value.toString())) : value;
    // Qt's setProperty returns false for a name the class does not declare, so a misspelled
    // setting stops the case here instead of running it with the default.
    ASSERT_TRUE(action->setProperty(name, v)) << name;
  }
  EXPECT_EQ(host.Run(*action), c.result) << host.Log().Dump().toStdString();
  TLines expected;
  for (const auto& [text, tag] : c.lines) expected.emplace_back(Resolve(tree, QString::fromUtf8(text)), tag);
  // Lines of other kinds in the recording are left out, so the comparison covers the action's
  // messages alone.
  TLines seen;
  for (const auto& line : host.Log().Lines())
    if (line.kind == TOrvRecordingLog::kMessage) seen.emplace_back(line.text, line.tag);
  EXPECT_EQ(seen, expected) << host.Log().Dump().toStdString();
  // A null variable in the table is compared as the empty string, which is the value SUM was given
  // before the run.
  EXPECT_EQ(host.Var("SUM").toString(), QString::fromLatin1(c.variable ? c.variable : ""));
}

// The table is built before a test has its tree, so the path cannot be known yet; Resolve fills it
// in when the case runs.
const QString kA = QStringLiteral("@a.txt");

// The checksum is logged and stored before the comparisons, so SUM is filled even where one fails;
// it stays empty when the main file is not found. A given value is checked for form first:
// "BF43926" is refused for its 7 digits, and "CBF4392G" has the right length but no hexadecimal G.
// With UseDecimal the value must be a decimal number of at most 4294967295, so 4294967296 is
// refused. Case counts for the CRC value but not for the MD5 value. "Success" ends each run that
// passes.
INSTANTIATE_TEST_SUITE_P(
    Table, ChecksumRun,
    testing::Values(
        ChecksumCase{"crc_plain",
                     kCRC,
                     {{"FileName", kA}},
                     true,
                     {{"CRC32 for @a.txt is CBF43926", stInformation}, {"Success", stSuccess}},
                     kCrcA},
        ChecksumCase{"crc_decimal",
                     kCRC,
                     {{"FileName", kA}, {"UseDecimal", true}},
                     true,
                     {{"CRC32 for @a.txt is 3421780262", stInformation}, {"Success", stSuccess}},
                     "3421780262"},
        ChecksumCase{"crc_same_file",
                     kCRC,
                     {{"FileName", kA}, {"FailIfDiffToFile", true}, {"CompareToFile", "@same.txt"}},
                     true,
                     {{"CRC32 for @a.txt is CBF43926", stInformation},
                      {"CRC matches file: @same.txt", stSuccess},
                      {"Success", stSuccess}},
                     kCrcA},
        ChecksumCase{"crc_other_file",
                     kCRC,
                     {{"FileName", kA}, {"FailIfDiffToFile", true}, {"CompareToFile", "@other.txt"}},
                     false,
                     {{"CRC32 for @a.txt is CBF43926", stInformation},
                      {"CRC don't match", stError},
                      {"File 2 CRC: 352441C2", stError}},
                     kCrcA},
        ChecksumCase{
            "crc_decimal_same_file",
            kCRC,
            {{"FileName", kA}, {"UseDecimal", true}, {"FailIfDiffToFile", true}, {"CompareToFile", "@same.txt"}},
            true,
            {{"CRC32 for @a.txt is 3421780262", stInformation},
             {"CRC matches file: @same.txt", stSuccess},
             {"Success", stSuccess}},
            "3421780262"},
        ChecksumCase{"crc_value_matches",
                     kCRC,
                     {{"FileName", kA}, {"FailIfDiffToCRC", true}, {"CompareToCRC", kCrcA}},
                     true,
                     {{"CRC32 for @a.txt is CBF43926", stInformation},
                      {"CRC matches: CBF43926", stSuccess},
                      {"Success", stSuccess}},
                     kCrcA},
        // The success line shows the value as stored, the failure line as expanded.
        ChecksumCase{"crc_value_through_a_variable",
                     kCRC,
                     {{"FileName", kA}, {"FailIfDiffToCRC", true}, {"CompareToCRC", "%WANT%"}},
                     true,
                     {{"CRC32 for @a.txt is CBF43926", stInformation},
                      {"CRC matches: %WANT%", stSuccess},
                      {"Success", stSuccess}},
                     kCrcA},
        ChecksumCase{"crc_value_in_lower_case_does_not_match",
                     kCRC,
                     {{"FileName", kA}, {"FailIfDiffToCRC", true}, {"CompareToCRC", "cbf43926"}},
                     false,
                     {{"CRC32 for @a.txt is CBF43926", stInformation},
                      {"CRC don't match", stError},
                      {"Compare to CRC: cbf43926", stError}},
                     kCrcA},
        ChecksumCase{
            "crc_decimal_value_matches",
            kCRC,
            {{"FileName", kA}, {"UseDecimal", true}, {"FailIfDiffToCRC", true}, {"CompareToCRC", "3421780262"}},
            true,
            {{"CRC32 for @a.txt is 3421780262", stInformation},
             {"CRC matches: 3421780262", stSuccess},
             {"Success", stSuccess}},
            "3421780262"},
        ChecksumCase{
            "crc_value_not_hexadecimal",
            kCRC,
            {{"FileName", kA}, {"FailIfDiffToCRC", true}, {"CompareToCRC", "CBF4392G"}},
            false,
            {{"CRC32 for @a.txt is CBF43926", stInformation}, {"Compare to CRC is not hexadecimal: CBF4392G", stError}},
            kCrcA},
        ChecksumCase{"crc_value_too_short",
                     kCRC,
                     {{"FileName", kA}, {"FailIfDiffToCRC", true}, {"CompareToCRC", "BF43926"}},
                     false,
                     {{"CRC32 for @a.txt is CBF43926", stInformation},
                      {"Compare to CRC has 7 digits, CRC32 checksums have 8: BF43926", stError}},
                     kCrcA},
        ChecksumCase{"crc_decimal_value_not_a_number",
                     kCRC,
                     {{"FileName", kA}, {"UseDecimal", true}, {"FailIfDiffToCRC", true}, {"CompareToCRC", kCrcA}},
                     false,
                     {{"CRC32 for @a.txt is 3421780262", stInformation},
                      {"Compare to CRC is not a decimal number: CBF43926", stError}},
                     "3421780262"},
        ChecksumCase{
            "crc_decimal_value_beyond_32_bits",
            kCRC,
            {{"FileName", kA}, {"UseDecimal", true}, {"FailIfDiffToCRC", true}, {"CompareToCRC", "4294967296"}},
            false,
            {{"CRC32 for @a.txt is 3421780262", stInformation},
             {"Compare to CRC is larger than a CRC32 can be: 4294967296", stError}},
            "3421780262"},
        // The file comparison fails first; the value comparison does not run.
        ChecksumCase{"crc_both_comparisons_file_fails",
                     kCRC,
                     {{"FileName", kA},
                      {"FailIfDiffToFile", true},
                      {"CompareToFile", "@other.txt"},
                      {"FailIfDiffToCRC", true},
                      {"CompareToCRC", kCrcA}},
                     false,
                     {{"CRC32 for @a.txt is CBF43926", stInformation},
                      {"CRC don't match", stError},
                      {"File 2 CRC: 352441C2", stError}},
                     kCrcA},
        ChecksumCase{"crc_missing_file",
                     kCRC,
                     {{"FileName", "@missing.txt"}},
                     false,
                     {{"File not found: @missing.txt", stError}},
                     nullptr},
        ChecksumCase{"crc_folder_is_no_file",
                     kCRC,
                     {{"FileName", "@folder"}},
                     false,
                     {{"File not found: @folder", stError}},
                     nullptr},
        ChecksumCase{"crc_missing_second_file",
                     kCRC,
                     {{"FileName", kA}, {"FailIfDiffToFile", true}, {"CompareToFile", "@missing.txt"}},
                     false,
                     {{"CRC32 for @a.txt is CBF43926", stInformation}, {"File not found: @missing.txt", stError}},
                     kCrcA},
        ChecksumCase{"md5_plain",
                     kMD5,
                     {{"FileName", kA}},
                     true,
                     {{"MD5 for @a.txt is 25F9E794323B453885F5181F1B624D0B", stInformation}, {"Success", stSuccess}},
                     kMd5A},
        ChecksumCase{"md5_same_file",
                     kMD5,
                     {{"FileName", kA}, {"FailIfDiffToFile", true}, {"CompareToFile", "@same.txt"}},
                     true,
                     {{"MD5 for @a.txt is 25F9E794323B453885F5181F1B624D0B", stInformation},
                      {"MD5 matches file: @same.txt", stSuccess},
                      {"Success", stSuccess}},
                     kMd5A},
        ChecksumCase{"md5_other_file",
                     kMD5,
                     {{"FileName", kA}, {"FailIfDiffToFile", true}, {"CompareToFile", "@other.txt"}},
                     false,
                     {{"MD5 for @a.txt is 25F9E794323B453885F5181F1B624D0B", stInformation},
                      {"MD5 don't match", stError},
                      {"File 2 MD5: 900150983CD24FB0D6963F7D28E17F72", stError}},
                     kMd5A},
        ChecksumCase{
            "md5_value_in_lower_case_matches",
            kMD5,
            {{"FileName", kA}, {"FailIfDiffToMD5", true}, {"CompareToMD5", "25f9e794323b453885f5181f1b624d0b"}},
            true,
            {{"MD5 for @a.txt is 25F9E794323B453885F5181F1B624D0B", stInformation},
             {"MD5 matches 25f9e794323b453885f5181f1b624d0b", stSuccess},
             {"Success", stSuccess}},
            kMd5A},
        ChecksumCase{"md5_other_value",
                     kMD5,
                     {{"FileName", kA}, {"FailIfDiffToMD5", true}, {"CompareToMD5", kMd5Other}},
                     false,
                     {{"MD5 for @a.txt is 25F9E794323B453885F5181F1B624D0B", stInformation},
                      {"MD5 don't match", stError},
                      {"Compare to MD5: 900150983CD24FB0D6963F7D28E17F72", stError}},
                     kMd5A},
        ChecksumCase{
            "md5_value_of_wrong_length",
            kMD5,
            {{"FileName", kA}, {"FailIfDiffToMD5", true}, {"CompareToMD5", "25F9E794323B453885F5181F1B624D0"}},
            false,
            {{"MD5 for @a.txt is 25F9E794323B453885F5181F1B624D0B", stInformation},
             {"Compare to MD5 has 31 digits, MD5 checksums have 32: 25F9E794323B453885F5181F1B624D0", stError}},
            kMd5A},
        ChecksumCase{
            "md5_value_not_hexadecimal",
            kMD5,
            {{"FileName", kA}, {"FailIfDiffToMD5", true}, {"CompareToMD5", "25F9E794-23B453885F5181F1B624D0B"}},
            false,
            {{"MD5 for @a.txt is 25F9E794323B453885F5181F1B624D0B", stInformation},
             {"Compare to MD5 is not hexadecimal: 25F9E794-23B453885F5181F1B624D0B", stError}},
            kMd5A},
        ChecksumCase{"md5_missing_file",
                     kMD5,
                     {{"FileName", "@missing.txt"}},
                     false,
                     {{"File not found: @missing.txt", stError}},
                     nullptr},
        ChecksumCase{"md5_folder_is_no_file",
                     kMD5,
                     {{"FileName", "@folder"}},
                     false,
                     {{"File not found: @folder", stError}},
                     nullptr}));

// A file the user may not read: the MD5 action's own line, no exception line;
// the CRC action's line with the system's reason.
TEST(FileChecksumActions, UnreadableFileFailsWithTheActionsLine) {
  // Each action must turn the read error into its own wording: two lines from the MD5 action, the
  // second with the reason, and a single line from the CRC action.
  TOrvTempTree tree;
  tree.Add("locked.bin", "secret");
  const QString path = tree.Path("locked.bin");
  // The owner keeps write permission only, so opening the file for reading is denied.
  ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
  // Root may read a file whatever its permission bits say, so the actions run as a user for whom
  // they count. The lambda reports through its return code: 1 and 3 mean that the MD5 or CRC run
  // succeeded, 2 and 4 that its messages were wrong, and 0 that everything held.
  const int rc = OrvRunAsUser(tree.Path(), {path}, [&] {
    TOrvTestHost host;
    auto md5 = host.Create<TOrvFileMD5Action>();
    md5->setProperty("FileName", path);
    if (host.Run(*md5)) return 1;
    if (host.Log().Messages() !=
        QStringList{QStringLiteral("Hash of file ") + path + QStringLiteral(" failed"),
                    QStringLiteral("Cannot read ") + path + QStringLiteral(": Permission denied")})
      return 2;
    // The log is shared by both runs; without clearing it the MD5 lines would be in front of the
    // CRC line in the comparison below.
    host.Log().Clear();
    auto crc = host.Create<TOrvFileCRCAction>();
    crc->setProperty("FileName", path);
    if (host.Run(*crc)) return 3;
    if (host.Log().Messages() != QStringList{QStringLiteral("Error getting crc32 : Cannot read ") + path +
                                             QStringLiteral(": Permission denied")})
      return 4;
    return 0;
  });
  EXPECT_EQ(rc, 0);
}

TEST(FileChecksumActions, AStopEndsTheActionWithoutAChecksum) {
  TOrvTempTree tree;
  tree.Add("a.txt", "123456789");
  // The host is created inside the loop, so neither the stop signal nor the log of the first round
  // reaches the second.
  for (const Kind kind : {kCRC, kMD5}) {
    TOrvTestHost host;
    // A value other than empty shows that the variable was not touched, not even cleared.
    host.SetVar("SUM", QStringLiteral("before"));
    std::unique_ptr<TOrvAction> action;
    if (kind == kCRC)
      action = host.Create<TOrvFileCRCAction>();
    else
      action = host.Create<TOrvFileMD5Action>();
    action->setProperty("FileName", tree.Path("a.txt"));
    action->setProperty("OrvVariable", QStringLiteral("SUM"));
    EXPECT_TRUE(action->CanTerminate());
    // The stop is raised before the run starts, so the outcome does not depend on timing or on how
    // long so small a file takes.
    host.Context().Stop().Signal();
    EXPECT_FALSE(host.Run(*action));
    const QString name = kind == kCRC ? QStringLiteral("CRC32") : QStringLiteral("MD5");
    // This must be the only message: no checksum line and no "Success". Passing both values to one
    // arg() call fills the placeholders in a single pass, so a percent sign in the path would not
    // be taken for another placeholder.
    EXPECT_EQ(host.Log().Messages(),
              QStringList{QStringLiteral("Stopped before the %1 of %2 was computed").arg(name, tree.Path("a.txt"))});
    EXPECT_EQ(host.Var("SUM").toString(), "before");
  }
}

TEST(FileChecksumActions, ValidateNamesTheMissingFileName) {
  TOrvTestHost host;
  auto crc = host.Create<TOrvFileCRCAction>();
  EXPECT_EQ(host.Validate(*crc), QStringList{"File Name: Filename has not been set"});
  auto md5 = host.Create<TOrvFileMD5Action>();
  // F is not defined in this host, yet validation is content: it asks for a file name that is not
  // empty and leaves the expansion to the run.
  md5->setProperty("FileName", QStringLiteral("%F%"));
  EXPECT_TRUE(host.Validate(*md5).isEmpty());
}

// toFile and toValue switch the two comparisons on; the texts compared to are the same in all
// cases, so the flags alone decide what the description shows.
struct DescriptionCase {
  const char* name;
  Kind kind;
  bool toFile;
  bool toValue;
  const char* expected;
};

class ChecksumDescription : public testing::TestWithParam<DescriptionCase> {};

// Without a comparison the path is shown whole. With one, both files are cut to their names:
// "%DIR%/in/a.bin" becomes "a.bin" and "/ref/b.bin" becomes "b.bin". Variables stay unexpanded,
// which is why the actions are created here without a host.
TEST_P(ChecksumDescription, ShowsTheFileAndWhatItIsComparedTo) {
  const DescriptionCase& c = GetParam();
  std::unique_ptr<TOrvAction> action;
  if (c.kind == kCRC)
    action = std::make_unique<TOrvFileCRCAction>();
  else
    action = std::make_unique<TOrvFileMD5Action>();
  action->setProperty("FileName", QStringLiteral("%DIR%/in/a.bin"));
  action->setProperty("FailIfDiffToFile", c.toFile);
  // Set in each case, also where the flag is off, so a description that looked at the name instead
  // of the flag would show it and fail.
  action->setProperty("CompareToFile", QStringLiteral("/ref/b.bin"));
  // The flag and the value have their own property name in each class, so the name has to follow
  // the kind; the file settings above are shared.
  action->setProperty(c.kind == kCRC ? "FailIfDiffToCRC" : "FailIfDiffToMD5", c.toValue);
  action->setProperty(c.kind == kCRC ? "CompareToCRC" : "CompareToMD5", QStringLiteral("%SUM%"));
  EXPECT_EQ(action->GetFormattedDescription(), QLatin1String(c.expected));
}

// With both comparisons on, the file comes before the value, which is also the order in which the
// run compares them. The value is labelled CRC32 here although its setting is named CompareToCRC.
INSTANTIATE_TEST_SUITE_P(
    Table, ChecksumDescription,
    testing::Values(
        DescriptionCase{"crc_whole_path_alone", kCRC, false, false, "Calculate File CRC32 [%DIR%/in/a.bin]"},
        DescriptionCase{"crc_to_file", kCRC, true, false, "Calculate File CRC32 [a.bin and compare to file: b.bin]"},
        DescriptionCase{"crc_to_both", kCRC, true, true,
                        "Calculate File CRC32 [a.bin and compare to file: b.bin and compare to CRC32: %SUM%]"},
        DescriptionCase{"md5_to_value", kMD5, false, true, "Calculate File MD5 [a.bin and compare to MD5: %SUM%]"}));

// The lists are compared whole, so a setting that is added, renamed or moved must be changed here
// too. The CRC alias list opens with a bracketed line that has no "=", unlike the setting=label
// pairs after it. UseDecimal belongs to the CRC list; the MD5 help has no entry for it.
TEST(FileChecksumActions, InspectorListsNameEverySetting) {
  TOrvFileCRCAction crc;
  QStringList alias;
  crc.GetPropertyAlias(alias);
  EXPECT_EQ(alias, (QStringList{"[File CRC32]", "FileName=Filename", "OrvVariable=Variable",
                                "FailIfDiffToFile=Fail if Different to File", "CompareToFile=Comparison filename",
                                "FailIfDiffToCRC=Fail if Different to CRC", "CompareToCRC=Comparison CRC",
                                "UseDecimal=Use Decimal"}));
  TOrvFileMD5Action md5;
  QStringList help;
  md5.GetPropertyHelp(help);
  EXPECT_EQ(help,
            (QStringList{"FileName=Name of file to calculate the MD5",
                         "OrvVariable=Save the value of the file's MD5 to the variable",
                         "FailIfDiffToFile=The action will fail if the MD5 of the main file is different from the MD5 "
                         "of the comparison file",
                         "CompareToFile=The name of the 2nd file to calculate the MD5 of",
                         "FailIfDiffToMD5=The action will fail if the MD5 of the main file is different from this "
                         "specified MD5",
                         "CompareToMD5=The comparison MD5"}));
}

}  // namespace
