/*
 * Runs the text file iterator over temporary files and checks that the variable Line takes each
 * line in turn and that the line count is logged. SetUp adds a probe that records Line into seen,
 * so tests only set TextFileName and call Run. Line starts as "before", which shows whether a
 * failing run has touched it. Missing, unreadable and undecodable files, failed name expansion and
 * an early reset are covered as well.
 */
#include "PlugIns/FileAndMiscPackage/Iterators/OrvReadTextFileIteratorAction.h"

#include "OrvContentsIteratorTestUtil.h"
#include "OrvRowName.h"

#include <gtest/gtest.h>

namespace {

using OrvTest::PrintTo;

class ReadTextFileIteratorTest : public ::testing::Test {
protected:
  void SetUp() override {
    iterator = host.Create<TReadTextFileIterator>();
    iterator->setProperty("VariableName", QStringLiteral("Line"));
    // This probe is the first child, so one added later by a test acts after the line has been
    // recorded.
    iterator->AddChildAction(new TVariableProbe({QStringLiteral("Line")}, &seen));
    host.SetVar(QStringLiteral("Line"), QStringLiteral("before"));
  }
  bool Run() { return OrvRunTree(host, iterator.get()); }

  TOrvTestHost host;
  TOrvTempTree tree;
  std::unique_ptr<TReadTextFileIterator> iterator;
  QStringList seen;
};

struct TLinesRow {
  const char* name;
  QByteArray content;
  QStringList lines;
};

class ReadTextFileIteratorLinesTest : public ReadTextFileIteratorTest,
                                      public ::testing::WithParamInterface<TLinesRow> {};

// The number of lines is checked twice, through the iterations and through the logged count, and
// the two must agree.
TEST_P(ReadTextFileIteratorLinesTest, SetsTheVariableToEachLine) {
  tree.Add("in.txt", GetParam().content);
  iterator->setProperty("TextFileName", tree.Path("in.txt"));
  ASSERT_TRUE(Run()) << host.Log().Dump().toStdString();
  const QStringList& expected = GetParam().lines;
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(host.Log().Has(QStringLiteral("File contains %1 lines").arg(expected.size()), stInformation))
      << host.Log().Dump().toStdString();
}

// CRLF and LF may be mixed, and a final line end adds no empty line: "a\n\nb\n" gives three lines,
// not four. The UTF-16 content holds zero bytes, so its length of 10 is given: the two-byte mark
// plus four two-byte characters. Its literal is split after the mark because "a" is a hex digit
// and would be read as part of the escape.
INSTANTIATE_TEST_SUITE_P(Files, ReadTextFileIteratorLinesTest,
                         ::testing::Values(TLinesRow{"ThreeLines", "one\r\ntwo\nthree", {"one", "two", "three"}},
                                           TLinesRow{"EmptyFileNoIteration", "", {}},
                                           TLinesRow{"BlankLinesStay", "a\n\nb\n", {"a", "", "b"}},
                                           TLinesRow{"Utf16ByTheMark",
                                                     QByteArray("\xFF\xFE"
                                                                "a\0\xE9\0\n\0b\0",
                                                                10),
                                                     {"a\u00e9", "b"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReadTextFileIteratorTest, LineIndexCountsFromOne) {
  tree.Add("in.txt", "x\ny\nz\n");
  iterator->setProperty("TextFileName", tree.Path("in.txt"));
  QList<int> indexes;
  QStringList unused;
  // The extra probe names no variables and writes to its own list, so seen stays unmixed. It reads
  // LineIndex during the iteration, while the property still refers to the current line.
  iterator->AddChildAction(
      new TVariableProbe({}, &unused, [&](TVariableProbe&) { indexes << iterator->property("LineIndex").toInt(); }));
  ASSERT_TRUE(Run());
  EXPECT_EQ(indexes, (QList<int>{1, 2, 3}));
}

// A missing file is an error, while an empty one succeeds without iterations.
TEST_F(ReadTextFileIteratorTest, MissingFileFailsAndLeavesTheVariable) {
  iterator->setProperty("TextFileName", tree.Path("nope.txt"));
  EXPECT_FALSE(Run());
  EXPECT_TRUE(host.Log().Has(QStringLiteral("File doesn't exist"), stError)) << host.Log().Dump().toStdString();
  EXPECT_TRUE(seen.isEmpty());
  EXPECT_EQ(host.Var(QStringLiteral("Line")).toString(), QStringLiteral("before"));
}

TEST_F(ReadTextFileIteratorTest, UnreadableFileFailsWithTheReadingMessage) {
  tree.Add("folder.txt/");
  // The first line decodes well, but the second holds bytes that are invalid in the UTF-8 the mark
  // announces. As seen stays empty, the whole file must be decoded before the first iteration.
  tree.Add("bad.txt", QByteArray("\xEF\xBB\xBF"
                                 "ok\n\xFF\xFE\xFD"));
  for (const char* name : {"folder.txt", "bad.txt"}) {
    // Without this, the second pass could find the message logged by the first.
    host.Log().Clear();
    iterator->setProperty("TextFileName", tree.Path(QLatin1String(name)));
    EXPECT_FALSE(Run()) << name;
    bool found = false;
    for (const QString& m : host.Log().Messages(stError)) found = found || m.startsWith("Error while reading file : ");
    EXPECT_TRUE(found) << name << host.Log().Dump().toStdString();
    EXPECT_EQ(host.Var(QStringLiteral("Line")).toString(), QStringLiteral("before"));
  }
  EXPECT_TRUE(seen.isEmpty());
}

TEST_F(ReadTextFileIteratorTest, FileNameIsExpandedAndAFailedExpansionRunsNothing) {
  tree.Add("in.txt", "only\n");
  host.SetVar(QStringLiteral("Dir"), tree.Path());
  iterator->setProperty("TextFileName", QStringLiteral("%Dir%/in.txt"));
  ASSERT_TRUE(Run()) << host.Log().Dump().toStdString();
  EXPECT_EQ(seen.size(), 1);
  // The first run left one entry, which would hide whether the failing run iterated.
  seen.clear();
  iterator->setProperty("TextFileName", QStringLiteral("%NoSuchVar%/in.txt"));
  EXPECT_FALSE(Run());
  EXPECT_TRUE(seen.isEmpty());
}

TEST_F(ReadTextFileIteratorTest, ResetEndsTheLoopAfterTheCurrentLine) {
  tree.Add("in.txt", "1\n2\n3\n");
  iterator->setProperty("TextFileName", tree.Path("in.txt"));
  iterator->AddChildAction(new TVariableProbe({}, &seen, [&](TVariableProbe&) {
    // The reset comes from the last child of the second iteration. That iteration still completes,
    // the third line is not visited and the run counts as successful. The empty entries in the
    // result come from this probe, which names no variables.
    if (iterator->GetCurrentIteration() == 2) iterator->Reset();
  }));
  ASSERT_TRUE(Run());
  EXPECT_EQ(seen, (QStringList{"1", "", "2", ""})) << "two lines, two probes each";
}

TEST(ReadTextFileIteratorPropertiesTest, ValidateHiddenAndStoredNames) {
  TOrvTestHost host;
  auto it = host.Create<TReadTextFileIterator>();
  EXPECT_EQ(host.Validate(*it), (QStringList{"Filename: A filename has not been set",
                                             "Iterator Variable: The iterator variable has not been set"}));
  QStringList hidden;
  it->GetHiddenProperties(hidden);
  EXPECT_TRUE(hidden.contains("LineIndex") && hidden.contains("LineCount") && hidden.contains("VariableName"));
  it->setProperty("VariableName", QStringLiteral("V"));
  // VariableName and OrvVariable are two names for one value, and VariableName is the one that is
  // not stored, so the value is not written out twice.
  EXPECT_EQ(it->OrvVariable(), QStringLiteral("V"));
  const QMetaObject& meta = *it->metaObject();
  EXPECT_FALSE(meta.property(meta.indexOfProperty("VariableName")).isStored());
  // LineCount is a result of reading the file, so it can be read but not set.
  EXPECT_FALSE(meta.property(meta.indexOfProperty("LineCount")).isWritable());
}

}  // namespace
