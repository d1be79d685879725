/*
 * Checks that secrets are replaced by "[suppressed]" in text. A table feeds secrets and a text
 * straight into the set and compares the masked result. The last test goes the whole way, with a
 * run context and a masking log working on one set in front of a recording log.
 */
#include "Core/Host/OrvMaskingLog.h"
#include "Core/Sdk/OrvRunContext.h"
#include "Core/Sdk/OrvSecretTexts.h"
#include "OrvRowName.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

namespace {

using OrvTest::PrintTo;

struct SecretRow {
  const char* name;
  QStringList secrets;
  const char* text;
  const char* expected;
};

class SecretTextsTest : public testing::TestWithParam<SecretRow> {};

TEST_P(SecretTextsTest, MasksTheSecretAndWhatIsDerivedFromIt) {
  const SecretRow& row = GetParam();
  TOrvSecretTexts secrets;
  secrets.Add(row.secrets);
  EXPECT_EQ(secrets.Mask(QString::fromUtf8(row.text)).toStdString(), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SecretTextsTest,
    testing::Values(
        SecretRow{
            "ShortSecretOnlyWhereItStandsAlone", {"ab"}, "ab about (ab) cab", "[suppressed] about ([suppressed]) cab"},
        SecretRow{"OneCharacterSecret", {"5"}, "Copying 15 files, 5 left", "Copying 15 files, [suppressed] left"},
        SecretRow{"ThreeCharactersAnywhere", {"abc"}, "xabcx", "x[suppressed]x"},
        SecretRow{"WildcardSpecFolder",
                  {"/data/Hidden-Src/*.txt"},
                  "Copied /data/Hidden-Src/a.txt to /out/a.txt",
                  "Copied [suppressed]/a.txt to /out/a.txt"},
        SecretRow{"WindowsSeparators",
                  {"C:\\Keep\\Hidden\\*.txt"},
                  "C:/Keep/Hidden/a.txt, C:\\Keep\\Hidden\\b.txt",
                  "[suppressed]/a.txt, [suppressed]\\b.txt"},
        SecretRow{"WildcardInAFolderSegment",
                  {"/data/Hidden/**/x?.txt"},
                  "/data/Hidden/sub/x1.txt",
                  "[suppressed]/sub/x1.txt"},
        SecretRow{"FolderAsPathsAreShown", {"/data//Hidden/./*.txt"}, "/data/Hidden/a.txt", "[suppressed]/a.txt"},
        SecretRow{"RootIsNoSecretFolder", {"/*.txt"}, "/a.txt in /", "/a.txt in /"},
        SecretRow{"NoWildcardNoFolder", {"/data/Hidden/a.txt"}, "/data/Hidden/b.txt", "/data/Hidden/b.txt"},
        SecretRow{"BlankIgnored", {" ", ""}, "a b", "a b"}),
    [](const auto& info) { return std::string(info.param.name); });

// A run on a masking log adds to the set that log masks with: what an action
// decrypts or expands from a secret is masked from the next line on.
TEST(SecretTexts, RunContextSharesTheMaskingLogsSetAndTakesExpansionsOfSecrets) {
  TOrvRecordingLog recorded;
  TOrvMaskingLog log(recorded);
  TOrvRunContext context(log);
  // Has to come before NoteExpansion, which takes over a value only if the text it was expanded
  // from is already a secret.
  log.AddSecrets({"%V%-tail"});
  context.Secrets().Add("decrypted-now");
  context.NoteExpansion("%V%-tail", "value-tail");
  context.NoteExpansion("%PLAIN%", "plain-value");
  log.Message("decrypted-now value-tail plain-value", stInformation);
  // "plain-value" stays readable because "%PLAIN%" was never added as a secret.
  EXPECT_EQ(recorded.Messages(), QStringList{"[suppressed] [suppressed] plain-value"});
  EXPECT_TRUE(context.Secrets().Contains("value-tail"));
}

}  // namespace
