/*
 * Runs the action that copies version fields of an executable into variables against small PE
 * images built in memory, and checks its result, the variables and the log. The table in RunCases
 * drives one test body: it puts the file into a temporary tree, seeds the expected variables with
 * "old", runs the action and compares, so the seed shows whether a failed run left them alone. The
 * remaining tests cover pairs whose variable is not defined, a file name that cannot be expanded,
 * defaults and inspector texts, and the renaming of variables.
 */
#include "PlugIns/FileAndMiscPackage/Files/OrvExtractFileVersionInfoAction.h"

#include "OrvPeWriter.h"
#include "OrvRowName.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using OrvTest::PrintTo;

OrvPe::TVersionFields Fields() {
  OrvPe::TVersionFields f;
  f.tables = {{0x0409,
               1200,
               {{"CompanyName", "Test Makers"},
                {"InternalName", "tool"},
                {"OriginalFilename", "tool.exe"},
                {"LegalTrademarks", "none"},
                {"Build Machine", "rack-7"}}}};
  return f;
}

// How tool.exe is prepared: the switch in the test body turns a kind into bytes, and fkMissing
// writes no file at all.
enum TFileKind : int { fkGood, fkNoVersion, fkNotPE, fkMalformed, fkMissing };

// The defaults describe a successful run on a good image, with missing names ignored but a missing
// version block not, which are also the action's own defaults as checked further down.
struct RunCase {
  const char* name;
  QStringList pairs;
  TFileKind file = fkGood;
  bool ignoreIfNotFound = true;
  bool ignoreBlockMissing = false;
  bool result = true;
  // Variables after the run; every pair's variable starts as "old".
  std::map<QString, QString> variables;
  // A line the log must hold, with its tag.
  const char* message = "";
  TStatusTag tag = stInformation;
};

// The version names are matched loosely: "product  version" with two blanks still gives 5.6.7.8.
// String names are found without regard to case, but blanks count, so "Internal Name" misses
// "InternalName". A name that is not found empties its variable with a warning when ignored;
// otherwise the run fails, and even CN, whose CompanyName exists, keeps "old". A missing version
// block has a switch of its own: ignoring missing names does not cover it.
std::vector<RunCase> RunCases() {
  return {
      {"standard_and_custom_names",
       {"FileVersion=FV", "ProductVersion=PV", "CompanyName=CN", "Signature=SIG", "Build Machine=BM",
        "OriginalFilename=OF"},
       fkGood,
       true,
       false,
       true,
       {{"FV", "1.2.3.4"},
        {"PV", "5.6.7.8"},
        {"CN", "Test Makers"},
        {"SIG", "FEEF04BD"},
        {"BM", "rack-7"},
        {"OF", "tool.exe"}},
       "FileVersion is 1.2.3.4",
       stInformation},
      {"loose_version_spellings_match_the_patterns",
       {"File Version=A", "product  version=B", "Assembly Version=C"},
       fkGood,
       true,
       false,
       true,
       {{"A", "1.2.3.4"}, {"B", "5.6.7.8"}, {"C", ""}},
       "Version Information Assembly Version not found",
       stWarning},
      {"dialog_spellings_find_the_custom_string_without_case",
       {"LegalTradeMarks=T", "OriginalFileName=O"},
       fkGood,
       true,
       false,
       true,
       {{"T", "none"}, {"O", "tool.exe"}},
       "LegalTradeMarks is none",
       stInformation},
      {"name_with_a_blank_is_a_custom_string",
       {"Internal Name=IN", "InternalName=IN2"},
       fkGood,
       true,
       false,
       true,
       {{"IN", ""}, {"IN2", "tool"}},
       "Version Information Internal Name not found",
       stWarning},
      {"missing_field_fails_without_ignore",
       {"CompanyName=CN", "Comments=CM"},
       fkGood,
       false,
       false,
       false,
       {{"CN", "old"}, {"CM", "old"}},
       "Version Information Comments not found",
       stError},
      {"no_version_resource_fails",
       {"FileVersion=FV"},
       fkNoVersion,
       true,
       false,
       false,
       {{"FV", "old"}},
       "Getting file version information failed",
       stError},
      {"no_version_resource_ignored_empties_every_variable",
       {"FileVersion=FV", "CompanyName=CN"},
       fkNoVersion,
       true,
       true,
       true,
       {{"FV", ""}, {"CN", ""}},
       "Version information successfully retrieved",
       stSuccess},
      {"not_a_pe_file_is_reported_by_name",
       {"FileVersion=FV"},
       fkNotPE,
       true,
       false,
       false,
       {{"FV", "old"}},
       "is not a PE file",
       stError},
      {"missing_block_is_a_warning_when_ignored",
       {"FileVersion=FV"},
       fkNoVersion,
       true,
       true,
       true,
       {{"FV", ""}},
       "has no version resource",
       stWarning},
      {"malformed_file_counts_as_missing",
       {"FileVersion=FV"},
       fkMalformed,
       true,
       false,
       false,
       {{"FV", "old"}},
       "GetFileVersionInfo failed : ",
       stError},
      {"missing_file", {"FileVersion=FV"}, fkMissing, true, false, false, {{"FV", "old"}}, "does not exist", stError},
      {"empty_list", {}, fkGood, true, false, false, {}, "No version info fields configured", stError},
  };
}

class ExtractVersionRun : public testing::TestWithParam<RunCase> {};

TEST_P(ExtractVersionRun, SetsTheVariablesOrFailsLeavingThem) {
  const RunCase& c = GetParam();
  TOrvTempTree tree;
  QByteArray bytes;
  switch (c.file) {
    case fkGood: bytes = OrvPe::Image(Fields()); break;
    // The empty optional leaves the version block out. The image is still a PE file, so the run
    // gets past that check and meets the missing resource.
    case fkNoVersion: bytes = OrvPe::Image(OrvPe::TImage{true, std::nullopt, true}); break;
    case fkNotPE: bytes = "plain text"; break;
    // Cutting at 0x220, which is 544 bytes, keeps the start of the image, so the failure is the
    // GetFileVersionInfo one and not "is not a PE file" as for plain text.
    case fkMalformed: bytes = OrvPe::Image(Fields()).left(0x220); break;
    case fkMissing: break;
  }
  if (c.file != fkMissing) tree.Add("tool.exe", bytes);
  TOrvTestHost host;
  auto action = host.Create<TOrvExtractFileVerInfoAction>();
  // The path reaches the action as %DIR%/tool.exe, so these runs also depend on the file name
  // being expanded before the file is opened.
  host.SetVar("DIR", tree.Path());
  action->setProperty("FileName", "%DIR%/tool.exe");
  action->setProperty("VerInfoList", c.pairs);
  action->setProperty("IgnoreIfNotFound", c.ignoreIfNotFound);
  action->setProperty("IgnoreVerBlockMissing", c.ignoreBlockMissing);
  // The map of expected values doubles as the list of variables to define, which must exist before
  // the run. "old" differs from the empty string, so an untouched variable can be told from an
  // emptied one.
  for (const auto& [name, value] : c.variables) host.SetVar(name, "old");

  EXPECT_EQ(host.Run(*action), c.result) << host.Log().Dump().toStdString();
  for (const auto& [name, value] : c.variables) EXPECT_EQ(host.Var(name).toString(), value) << name.toStdString();
  // Text and tag must be found on the same line, the text as a part of it. An empty message would
  // match any line with the right tag, so a new case needs its own words.
  const bool found = std::any_of(host.Log().Lines().begin(), host.Log().Lines().end(), [&](const auto& line) {
    return line.text.contains(QLatin1String(c.message)) && line.tag == c.tag;
  });
  EXPECT_TRUE(found) << c.message << "\n" << host.Log().Dump().toStdString();
  // The start line carries the expanded path. For a missing file or an empty list the check is
  // skipped; the line is not required to be absent.
  if (c.file != fkMissing && !c.pairs.isEmpty()) {
    EXPECT_TRUE(host.Log().Has("Getting file version information for " + tree.Path("tool.exe"), stInformation));
  }
  if (c.result) { EXPECT_TRUE(host.Log().Has("Version information successfully retrieved", stSuccess)); }
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits
// and underscores, as googletest demands.
INSTANTIATE_TEST_SUITE_P(Cases, ExtractVersionRun, testing::ValuesIn(RunCases()),
                         [](const testing::TestParamInfo<RunCase>& p) { return std::string(p.param.name); });

struct UndefinedCase {
  const char* name;
  const char* line;
  const char* message;
};

class ExtractVersionUndefined : public testing::TestWithParam<UndefinedCase> {};

// The definition check comes first: the file here does not even exist.
TEST_P(ExtractVersionUndefined, FailsBeforeTheFileIsRead) {
  TOrvTestHost host;
  auto action = host.Create<TOrvExtractFileVerInfoAction>();
  host.SetVar("FV", "old");
  action->setProperty("FileName", "/nowhere/tool.exe");
  // The first pair is valid and the second is not. FV still holding "old" afterwards shows that
  // the whole list is checked before a value is stored.
  action->setProperty("VerInfoList", QStringList{"FileVersion=FV", QLatin1String(GetParam().line)});
  EXPECT_FALSE(host.Run(*action));
  EXPECT_TRUE(host.Log().Has(QLatin1String(GetParam().message), stError)) << host.Log().Dump().toStdString();
  // A single message means that neither the start line nor a complaint about the missing file was
  // logged.
  EXPECT_EQ(host.Log().Messages().size(), 1) << host.Log().Dump().toStdString();
  EXPECT_EQ(host.Var("FV").toString(), "old");
}

// A line without "=" has an empty variable name, hence the two blanks between the colon and the
// dash in its message.
INSTANTIATE_TEST_SUITE_P(Lines, ExtractVersionUndefined,
                         testing::Values(UndefinedCase{"undefined", "CompanyName=NOPE",
                                                       "Variable : NOPE - is not defined"},
                                         UndefinedCase{"no_equals", "CompanyName", "Variable :  - is not defined"}),
                         [](const testing::TestParamInfo<UndefinedCase>& p) { return std::string(p.param.name); });

TEST(ExtractVersionInfo, AFailedExpansionEndsTheAction) {
  TOrvTestHost host;
  auto action = host.Create<TOrvExtractFileVerInfoAction>();
  action->setProperty("FileName", "%NOT_DEFINED%/a.exe");
  action->setProperty("VerInfoList", QStringList{"FileVersion=X"});
  EXPECT_FALSE(host.Run(*action));
  // Joining the messages lets one search cover them all; the start line must not appear when the
  // file name could not be expanded.
  EXPECT_FALSE(host.Log().Messages().join('|').contains("Getting file version information"));
}

TEST(ExtractVersionInfo, DefaultsValidationDescriptionAndLists) {
  TOrvTestHost host;
  auto action = host.Create<TOrvExtractFileVerInfoAction>();
  EXPECT_TRUE(action->property("IgnoreIfNotFound").toBool());
  EXPECT_FALSE(action->property("IgnoreVerBlockMissing").toBool());
  EXPECT_EQ(host.Validate(*action), QStringList{"File Name: Filename has not been set"});
  action->setProperty("FileName", "c:/a.dll");
  // VerInfoList is still empty here and validation passes; an empty list is refused when the
  // action runs, as the empty_list case shows.
  EXPECT_TRUE(host.Validate(*action).isEmpty());
  EXPECT_EQ(action->GetFormattedDescription(), "Extract Version Info [c:/a.dll]");
  QStringList alias, help;
  action->GetPropertyAlias(alias);
  action->GetPropertyHelp(help);
  // Both lists are compared whole, so order and wording count. IgnoreVerBlockMissing appears in
  // neither of them.
  EXPECT_EQ(alias, (QStringList{"FileName=Filename", "VerInfoList=Version Info List",
                                "IgnoreIfNotFound=Ignore If Not Found"}));
  EXPECT_EQ(help,
            (QStringList{"FileName=The name of the file to query for version information",
                         "VerInfoList=Name=Value pairs of the information to retrieve and the variable to set",
                         "IgnoreIfNotFound=Set to true to ignore any version information names that aren't found in "
                         "the file."}));
}

// Variables are matched without case, so "Ver" and "ver" both follow VER=Build. The result is not
// fed into the next rename: Build=Twice leaves the fresh "Build" alone, otherwise both would end
// as "Twice". A line without "=" has no variable and stays as it is.
TEST(ExtractVersionInfo, RenamingAVariableReachesEveryPairOnce) {
  TOrvExtractFileVerInfoAction action;
  action.setProperty("VerInfoList", QStringList{"FileVersion=Ver", "CompanyName=OTHER", "Comments=ver", "Bare"});
  action.RenameVariableReference({"VER=Build", "Build=Twice"});
  EXPECT_EQ(action.property("VerInfoList").toStringList(),
            (QStringList{"FileVersion=Build", "CompanyName=OTHER", "Comments=Build", "Bare"}));
  // The implicit conversion compiles only if the action publicly derives from the interface, so
  // the check that counts happens at build time.
  IActionRenameVariableReferences* renames = &action;
  EXPECT_NE(renames, nullptr);
}

}  // namespace
