/*
 * Runs the ini file iterator over a small file and checks which section names, or which name and
 * value pairs, reach the project variables. SetUp writes the file and gives S, N and V the value
 * "before", so a variable the iterator did not write can be recognised. A test then picks the mode
 * and the variables, adds a recording probe if it needs one, and calls Run. The failure table
 * reuses the same fixture and lets each row change the settings just before the run.
 */
#include "PlugIns/FileAndMiscPackage/Iterators/OrvIniFileIteratorAction.h"

#include "OrvContentsIteratorTestUtil.h"
#include "OrvRowName.h"

#include <gtest/gtest.h>

namespace {

// Tests depend on this exact content: a comment, a value that itself contains an equals sign, a
// blank line and a section without keys. The line ends are CRLF, so a carriage return left on a
// value would show in the comparisons.
const QByteArray kIni = "; settings\r\n[First]\r\nkey=a=b\r\nplain=1\r\n\r\n[Second]\r\nname=value\r\n[Empty]\r\n";

class IniFileIteratorTest : public ::testing::Test {
protected:
  void SetUp() override {
    tree.Add("s.ini", kIni);
    iterator = host.Create<TIniFileIterator>();
    iterator->setProperty("IniFilename", tree.Path("s.ini"));
    host.SetVar(QStringLiteral("S"), QStringLiteral("before"));
    host.SetVar(QStringLiteral("N"), QStringLiteral("before"));
    host.SetVar(QStringLiteral("V"), QStringLiteral("before"));
  }
  // Adds one entry to seen per iteration, with the values of the named variables joined by "|", as
  // in "key|a=b".
  void Probe(QStringList names) { iterator->AddChildAction(new TVariableProbe(std::move(names), &seen)); }
  bool Run() { return OrvRunTree(host, iterator.get()); }
  // Matches only the start, because several messages go on with a cause. The cast lets this const
  // helper reach the log.
  bool HasError(const QString& start) const {
    for (const QString& m : const_cast<TOrvTestHost&>(host).Log().Messages(stError))
      if (m.startsWith(start)) return true;
    return false;
  }

  TOrvTestHost host;
  TOrvTempTree tree;
  std::unique_ptr<TIniFileIterator> iterator;
  QStringList seen;
};

// The mode is left at its default, which lists sections. A section without keys still counts,
// hence three items.
TEST_F(IniFileIteratorTest, IteratesSectionsInFileOrder) {
  iterator->setProperty("SectionsVar", QStringLiteral("S"));
  Probe({QStringLiteral("S")});
  ASSERT_TRUE(Run()) << host.Log().Dump().toStdString();
  EXPECT_EQ(seen, (QStringList{"First", "Second", "Empty"}));
  EXPECT_TRUE(host.Log().Has(QStringLiteral("Found 3 Items"), stInformation));
}

TEST_F(IniFileIteratorTest, IteratesValuesSplittingAtTheFirstEquals) {
  iterator->setProperty("IteratorMode", TIniFileIterator::iiValues);
  // The section is written [First] in the file, so this also shows that the lookup ignores case
  // once %Sect% has been expanded.
  host.SetVar(QStringLiteral("Sect"), QStringLiteral("first"));
  iterator->setProperty("SectionName", QStringLiteral("%Sect%"));
  iterator->setProperty("NameVariable", QStringLiteral("N"));
  iterator->setProperty("ValueVariable", QStringLiteral("V"));
  Probe({QStringLiteral("N"), QStringLiteral("V")});
  ASSERT_TRUE(Run()) << host.Log().Dump().toStdString();
  EXPECT_EQ(seen, (QStringList{"key|a=b", "plain|1"}));
}

// Either variable may be left out. N is not named here, so it keeps "before" while V takes the
// value.
TEST_F(IniFileIteratorTest, OnlyTheNameOrOnlyTheValueIsSet) {
  iterator->setProperty("IteratorMode", TIniFileIterator::iiValues);
  iterator->setProperty("SectionName", QStringLiteral("Second"));
  iterator->setProperty("ValueVariable", QStringLiteral("V"));
  Probe({QStringLiteral("N"), QStringLiteral("V")});
  ASSERT_TRUE(Run());
  EXPECT_EQ(seen, (QStringList{"before|value"}));
}

// A section or file that does not exist counts as an empty list, and the run succeeds. The last
// check covers both runs, since seen is not cleared between them.
TEST_F(IniFileIteratorTest, MissingSectionOrFileGivesNoIteration) {
  iterator->setProperty("IteratorMode", TIniFileIterator::iiValues);
  iterator->setProperty("SectionName", QStringLiteral("Nowhere"));
  iterator->setProperty("NameVariable", QStringLiteral("N"));
  Probe({QStringLiteral("N")});
  ASSERT_TRUE(Run()) << host.Log().Dump().toStdString();
  EXPECT_TRUE(host.Log().Has(QStringLiteral("Found 0 Items"), stInformation));
  iterator->setProperty("IniFilename", tree.Path("missing.ini"));
  ASSERT_TRUE(Run());
  EXPECT_TRUE(seen.isEmpty());
}

struct TFailRow {
  const char* name;
  std::function<void(TIniFileIterator&, TOrvTempTree&)> setup;
  const char* error;
};

// The base fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class IniFileIteratorFailTest : public IniFileIteratorTest, public ::testing::WithParamInterface<TFailRow> {};

TEST_P(IniFileIteratorFailTest, FailsWithTheMessageAndLeavesTheVariables) {
  iterator->setProperty("SectionsVar", QStringLiteral("S"));
  // Runs after SectionsVar is set, so a row can blank that variable or switch the mode.
  GetParam().setup(*iterator, tree);
  Probe({QStringLiteral("S")});
  EXPECT_FALSE(Run());
  EXPECT_TRUE(HasError(QLatin1String(GetParam().error))) << host.Log().Dump().toStdString();
  EXPECT_TRUE(seen.isEmpty());
  // The failure must come before the first assignment, or S would hold a section name.
  EXPECT_EQ(host.Var(QStringLiteral("S")).toString(), QStringLiteral("before"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniFileIteratorFailTest,
    ::testing::Values(
        TFailRow{"NoSectionsVariable", [](TIniFileIterator& i, TOrvTempTree&) { i.setProperty("SectionsVar", ""); },
                 "Sections Variable not set"},
        TFailRow{"NoNameNorValueVariable",
                 [](TIniFileIterator& i, TOrvTempTree&) { i.setProperty("IteratorMode", TIniFileIterator::iiValues); },
                 "Name and Value variables not set"},
        TFailRow{"UndecodableFile",
                 [](TIniFileIterator& i, TOrvTempTree& t) {
                   // The leading mark announces UTF-8, but the bytes after "x=" are not valid
                   // UTF-8, so decoding has to fail.
                   t.Add("bad.ini", QByteArray("\xEF\xBB\xBF[A]\nx=\xFF\xFE\n"));
                   i.setProperty("IniFilename", t.Path("bad.ini"));
                 },
                 "Error while searching for items : "},
        TFailRow{"FolderInsteadOfFile",
                 [](TIniFileIterator& i, TOrvTempTree& t) {
                   // The trailing slash makes a folder. Unlike a missing file, a folder in the
                   // file's place is an error.
                   t.Add("dir.ini/");
                   i.setProperty("IniFilename", t.Path("dir.ini"));
                 },
                 "Error while searching for items : "},
        TFailRow{"SectionNameDoesNotExpand",
                 [](TIniFileIterator& i, TOrvTempTree&) {
                   i.setProperty("IteratorMode", TIniFileIterator::iiValues);
                   i.setProperty("NameVariable", "S");
                   // No such variable exists, so the expansion fails. That is reported as an error
                   // and not treated as a section with no values.
                   i.setProperty("SectionName", "%Undefined%");
                 },
                 "Error while searching for items : Failed to populate list from Ini file."}),
    [](const auto& info) { return std::string(info.param.name); });

// "Empty" is the name of the last section, not an empty string: the variable is not put back when
// the loop ends. No probe is needed, since the assignment does not depend on child actions.
TEST_F(IniFileIteratorTest, LeavesTheVariableAtTheLastValueWhenTheLoopEnds) {
  iterator->setProperty("SectionsVar", QStringLiteral("S"));
  ASSERT_TRUE(Run());
  EXPECT_EQ(host.Var(QStringLiteral("S")).toString(), QStringLiteral("Empty"));
}

// Uses its own host, because the fixture would already have set the file name. What validation
// requires follows the mode: a sections variable by default, at least one of the name and value
// variables in values mode.
TEST(IniFileIteratorPropertiesTest, ValidateDescriptionAndHidden) {
  TOrvTestHost host;
  auto it = host.Create<TIniFileIterator>();
  EXPECT_EQ(host.Validate(*it), (QStringList{"Inifile: An INI file has not been set",
                                             "Sections Variable: The Sections Variable has not been set"}));
  it->setProperty("IteratorMode", TIniFileIterator::iiValues);
  it->setProperty("IniFilename", QStringLiteral("/x/a.ini"));
  EXPECT_EQ(host.Validate(*it), (QStringList{"Variable: Both Name variable and Values variable has not been set"}));
  it->setProperty("ValueVariable", QStringLiteral("V"));
  EXPECT_TRUE(host.Validate(*it).isEmpty()) << "the single iterator variable is not required";
  EXPECT_EQ(it->GetFormattedDescription(), QStringLiteral("Ini File Iterator [ /x/a.ini ]"));
  QStringList hidden;
  it->GetHiddenProperties(hidden);
  EXPECT_TRUE(hidden.contains("ItemCount") && hidden.contains("ItemIndex") && hidden.contains("OrvVariable"));
}

}  // namespace
