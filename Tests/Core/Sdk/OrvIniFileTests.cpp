// The INI document in memory: lookups and edits on large documents, and the
// profile functions' rules (first duplicate wins, order and comments kept) after edits.
#include "Core/Sdk/OrvIniFile.h"

#include <gtest/gtest.h>

namespace {

// 100,000 keys in one section and 100,000 sections, built and read back one
// name at a time as Save and Load Variables do: the old linear search per name
// did not finish within the test's time limit.
TEST(IniDocument, AHundredThousandKeysAndSectionsAreWrittenAndFoundOneByOne) {
  constexpr int kCount = 100000;
  TPelmarkIniFile ini(QString(), TOrvTextEncoding::Utf8);
  ini.SetText(QStringLiteral("; vars\r\n[Vars]\r\nfirst=0\r\n\r\n[Tail]\r\nt=1\r\n"));
  for (int i = 0; i < kCount; ++i)
    ini.SetValue(QStringLiteral("vars"), QStringLiteral("Var%1").arg(i), QString::number(i));
  for (int i = 0; i < kCount; ++i)
    ini.SetValue(QStringLiteral("Section%1").arg(i), QStringLiteral("Key"), QString::number(i));
  for (int i = 0; i < kCount; i += 7) {
    ASSERT_EQ(ini.Value(QStringLiteral("VARS"), QStringLiteral("var%1").arg(i)), QString::number(i));
    ASSERT_EQ(ini.Value(QStringLiteral("section%1").arg(i), QStringLiteral("KEY")), QString::number(i));
  }
  ini.SetValue(QStringLiteral("Vars"), QStringLiteral("VAR99999"), QStringLiteral("changed"));
  EXPECT_EQ(ini.Value(QStringLiteral("Vars"), QStringLiteral("Var99999")), QStringLiteral("changed"));
  EXPECT_EQ(ini.SectionNames().size(), kCount + 2);

  // The keys went before the blank separator, the sections at the end, in order.
  TPelmarkIniFile reread(QString(), TOrvTextEncoding::Utf8);
  reread.SetText(ini.Text());
  const QList<TPelmarkIniFile::TLine>& lines = reread.Lines();
  ASSERT_EQ(lines.size(), 6 + kCount + 2 * kCount);
  EXPECT_EQ(lines[3].text, QStringLiteral("Var0=0"));
  EXPECT_EQ(lines[2 + kCount].text, QStringLiteral("Var99999=changed"));
  EXPECT_EQ(lines[3 + kCount].kind, TPelmarkIniFile::TLineKind::Blank);
  EXPECT_EQ(lines[4 + kCount].text, QStringLiteral("[Tail]"));
  EXPECT_EQ(lines.last().text, QStringLiteral("Key=99999"));
  EXPECT_EQ(reread.SectionEntries(QStringLiteral("vars")).size(), kCount + 1);
}

// Edits keep the profile functions' reading: the first of duplicate sections
// and keys is the one read, and removing it uncovers the next.
TEST(IniDocument, EditsKeepTheFirstDuplicateRuleAndTheOtherLines) {
  TPelmarkIniFile ini(QString(), TOrvTextEncoding::Utf8);
  ini.SetText(QStringLiteral("top=x\n[A]\nk=1\n; note\nK=2\nbare\n\n[a]\nk=3\n[B]\nb=1\n"));
  EXPECT_EQ(ini.Value("A", "k"), QStringLiteral("1"));
  EXPECT_EQ(ini.Value("A", "BARE"), QString());
  EXPECT_EQ(ini.Value("", "top"), std::nullopt);
  ini.SetValue("a", "k", "one");
  ini.RemoveKey("A", "K");
  EXPECT_EQ(ini.Value("A", "k"), QStringLiteral("2"));  // the second of the duplicates
  ini.SetValue("A", "new", "n");
  EXPECT_EQ(ini.Text(), QStringLiteral("top=x\n[A]\n; note\nK=2\nbare\nnew=n\n\n[a]\nk=3\n[B]\nb=1\n"));
  ini.RemoveSection("A");
  EXPECT_EQ(ini.Value("A", "k"), QStringLiteral("3"));  // the second section of the name
  EXPECT_EQ(ini.SectionNames(), (QStringList{"a", "B"}));
  ini.ReplaceSection("A", {{"x", "1"}, {"y", "2"}});
  ini.ReplaceSection("C", {{"c", "3"}});
  EXPECT_EQ(ini.Text(), QStringLiteral("top=x\n[a]\nx=1\ny=2\n[B]\nb=1\n[C]\nc=3\n"));
  EXPECT_EQ(ini.Value("a", "K"), std::nullopt);
  EXPECT_EQ(ini.Lines().size(), 8);
}

struct TFoldRow {
  const char* name;
  QString a;
  QString b;
};

// Names are the same exactly when QString's case-insensitive comparison says so.
TEST(IniDocument, FoldedNamesAgreeWithTheCaseInsensitiveComparison) {
  const TFoldRow rows[] = {
      {"Ascii", "Section", "sECTION"},
      {"Umlaut", QStringLiteral("Grüße"), QStringLiteral("GRÜßE")},
      {"SharpSNotDoubleS", QStringLiteral("Straße"), QStringLiteral("STRASSE")},
      {"FinalSigma", QStringLiteral("ΣΊΣΥΦΟΣ"), QStringLiteral("σίσυφος")},
      {"KelvinSign", QStringLiteral("\u212A"), QStringLiteral("k")},
      {"OutsideTheBasicPlane", QString::fromUcs4(U"\U00010400"), QString::fromUcs4(U"\U00010428")},
      {"LoneSurrogate", QString(QChar(0xD800)), QString(QChar(0xD801))},
  };
  for (const TFoldRow& row : rows) {
    const bool same = row.a.compare(row.b, Qt::CaseInsensitive) == 0;
    EXPECT_EQ(TPelmarkIniFile::FoldName(row.a) == TPelmarkIniFile::FoldName(row.b), same) << row.name;
    TPelmarkIniFile ini(QString(), TOrvTextEncoding::Utf8);
    ini.SetValue(row.a, row.a, "v");
    EXPECT_EQ(ini.Value(row.b, row.b).has_value(), same) << row.name;
  }
}

}  // namespace
