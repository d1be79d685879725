/*
 * Exercises the expansion of %NAME% and $(NAME) references, first as a free function fed by a
 * lookup callback and then through an action in a test host. The lookup returns an empty optional
 * for an undefined name, and the result carries either the text or the failing variable with an
 * error. Two limits are checked, one on the number of references and one on the length of the
 * text. The action tests add the order of the variable scopes and the logging of failures.
 */
#include "Core/Base/OrvExpression.h"
#include "OrvRowName.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QMap>

namespace {

struct ExpandCase {
  const char* name;
  const char* text;
  bool strict;
  bool ok;
  const char* expected;  // text when ok, the failing variable otherwise
};

using OrvTest::PrintTo;

// "%%%SRC%%%" is read from the left: %% gives one percent sign, %SRC% gives /data/in, and the last
// %% gives another, hence "%/data/in%". LOOP fails even in lenient mode, because leniency covers
// undefined names and not a value that refers to itself.
const ExpandCase kCases[] = {
    {"percent_reference", "%SRC%/*.txt", true, true, "/data/in/*.txt"},
    {"dollar_reference", "$(SRC)/a", true, true, "/data/in/a"},
    {"names_ignore_case", "%src%", true, true, "/data/in"},
    {"percent_escape", "100%% done", true, true, "100% done"},
    {"dollar_escape", "$$(SRC)", true, true, "$(SRC)"},
    {"nested_value", "%NESTED%", true, true, "/data/in/sub"},
    {"lone_percent_is_text", "50% off", true, true, "50% off"},
    {"blank_is_no_name", "%a b% c", true, true, "%a b% c"},
    {"lenient_keeps_undefined", "x %NOPE% $(NOPE2)", false, true, "x %NOPE% $(NOPE2)"},
    {"strict_fails_undefined", "x %NOPE%", true, false, "NOPE"},
    {"strict_fails_dollar", "$(NOPE)", true, false, "NOPE"},
    {"self_reference_fails", "%LOOP%", false, false, "LOOP"},
    {"unclosed_dollar_is_text", "$(SRC", true, true, "$(SRC"},
    {"escapes_around_reference", "%%%SRC%%%", true, true, "%/data/in%"},
};

class ExpandTest : public testing::TestWithParam<ExpandCase> {};

TEST_P(ExpandTest, Expands) {
  // NESTED shows that a value is expanded in its turn, and LOOP contains its own name.
  const QMap<QString, QString> vars{{"SRC", "/data/in"}, {"NESTED", "%SRC%/sub"}, {"LOOP", "a%LOOP%"}};
  const ExpandCase& c = GetParam();
  const TOrvExpandResult r = OrvExpandText(QString::fromUtf8(c.text), c.strict, [&](const QString& name) {
    for (auto it = vars.begin(); it != vars.end(); ++it)
      if (it.key().compare(name, Qt::CaseInsensitive) == 0) return std::optional<QString>(it.value());
    // An empty optional means the name is undefined, which is not the same as a variable with an
    // empty value.
    return std::optional<QString>();
  });
  EXPECT_EQ(r.ok, c.ok) << r.error.toStdString();
  EXPECT_EQ((c.ok ? r.text : r.variable).toStdString(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ExpandTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Expand, ValuesThatDoubleAtEveryLevelFailInsteadOfExhaustingMemory) {
  // V0 refers to V1 twice, V1 to V2 twice, ...: 2^30 references in all.
  const auto lookup = [](const QString& name) -> std::optional<QString> {
    // The level is the number after the V, so "V7" gives 7. For V0 the template below becomes
    // "%V1%%V1%", since arg() fills both places with the same number. The two percent signs in the
    // middle close one reference and open the next; they are not an escape.
    const int level = name.mid(1).toInt();
    if (level >= 30) return QStringLiteral("x");
    return QStringLiteral("%V%1%%V%1%").arg(level + 1);
  };
  const TOrvExpandResult r = OrvExpandText(QStringLiteral("%V0%"), true, lookup);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.error.contains("too many")) << r.error.toStdString();
  EXPECT_TRUE(r.text.isEmpty());
}

// V0 refers to V1 twice, V1 to V2 twice, ... down to a leaf of leafSize characters,
// so "%V0%" expands to 2^levels * leafSize characters with few references.
struct SizeCase {
  const char* name;
  int levels;
  qsizetype leafSize;
  bool ok;
};

const qsizetype kLimit = OrvMaxExpandedTextSize;

// Four levels give 2^4 = 16 leaves, so a leaf of a sixteenth of the limit lands exactly on it and
// still passes, while one more character per leaf goes 16 over. With zero levels V0 is itself the
// leaf. The last row would need 2^30 * 600 characters, about 644 thousand million.
const SizeCase kSizeCases[] = {
    {"exactly_at_limit", 4, kLimit / 16, true},
    {"one_leaf_over_limit", 4, kLimit / 16 + 1, false},
    {"single_value_over_limit", 0, kLimit + 1, false},
    {"thirty_doublings_of_a_line", 30, 600, false},
};

class ExpandSizeTest : public testing::TestWithParam<SizeCase> {};

TEST_P(ExpandSizeTest, ResultIsCapped) {
  const SizeCase& c = GetParam();
  const QString leaf(c.leafSize, u'x');
  const auto lookup = [&](const QString& name) -> std::optional<QString> {
    const int level = name.mid(1).toInt();
    if (level >= c.levels) return leaf;
    return QStringLiteral("%V%1%%V%1%").arg(level + 1);
  };
  const TOrvExpandResult r = OrvExpandText(QStringLiteral("%V0%"), true, lookup);
  ASSERT_EQ(r.ok, c.ok) << r.error.toStdString();
  if (c.ok) {
    EXPECT_EQ(r.text.size(), (qsizetype(1) << c.levels) * c.leafSize);
  } else {
    // The error names the variable of the outermost reference, not the deeper one at which the
    // limit was reached.
    EXPECT_EQ(r.variable, "V0");
    EXPECT_TRUE(r.error.contains("\"V0\"")) << r.error.toStdString();
    EXPECT_TRUE(r.error.contains(QString::number(kLimit))) << r.error.toStdString();
    EXPECT_TRUE(r.text.isEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ExpandSizeTest, testing::ValuesIn(kSizeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With no reference in the text there is no variable to blame, so the field stays empty and the
// error speaks of the length alone.
TEST(Expand, LiteralTextOverTheLimitFailsWithoutNamingAVariable) {
  const TOrvExpandResult r =
      OrvExpandText(QString(kLimit + 1, u'x'), true, [](const QString&) { return std::optional<QString>(); });
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.variable.isEmpty());
  EXPECT_TRUE(r.error.contains("longer than")) << r.error.toStdString();
}

TEST(ActionExpansion, OversizedExpansionLogsTheSettingAndTheVariable) {
  TOrvTestHost host;
  auto action = host.Create<TOrvAction>();
  // 20 doublings of a 256-character line: 256 Mi characters, were it built.
  for (int i = 0; i < 20; ++i) host.SetVar(QStringLiteral("D%1").arg(i), QStringLiteral("%D%1%%D%1%").arg(i + 1));
  // D0 to D19 each double the next one, and D20 ends the chain: 2^20 * 256 = 268435456 characters.
  host.SetVar("D20", QString(256, u'x'));
  QString out;
  EXPECT_FALSE(action->TryExpandExpression("Target File Spec", "%D0%", true, out));
  const QStringList errors = host.Log().Messages(stError);
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].contains("Target File Spec"));
  EXPECT_TRUE(errors[0].contains("\"D0\"")) << errors[0].toStdString();
}

// Each name is defined in a different set of scopes. ORV_TEST_SHADOWED exists in the environment,
// the system and the project, and the project wins; PROJ exists in the project and locally, and
// the local value wins.
TEST(ActionExpansion, LooksUpLocalsThenProjectThenSystemThenEnvironment) {
  TOrvTestHost host;
  auto action = host.Create<TOrvAction>();
  qputenv("ORV_TEST_ENV_ONLY", "env");
  qputenv("ORV_TEST_SHADOWED", "env");
  host.Context().SystemVariables().Define("ORV_TEST_SHADOWED", "system", true);
  host.Context().SystemVariables().Define("SYS", "system", true);
  host.SetVar("ORV_TEST_SHADOWED", "project");
  host.SetVar("PROJ", "project");
  action->LocalVariables().Set("PROJ", "local");
  EXPECT_EQ(action->ExpandExpression("%ORV_TEST_SHADOWED%/%SYS%/%PROJ%/%ORV_TEST_ENV_ONLY%", true),
            "project/system/local/env");
}

TEST(ActionExpansion, TryExpandLogsOneErrorNamingSettingAndVariable) {
  TOrvTestHost host;
  auto action = host.Create<TOrvAction>();
  QString out = "unchanged";
  EXPECT_FALSE(action->TryExpandExpression("Source File Spec", "%MISSING%/x", true, out));
  EXPECT_EQ(out, "unchanged");
  const QStringList errors = host.Log().Messages(stError);
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].contains("Source File Spec"));
  EXPECT_TRUE(errors[0].contains("MISSING"));
  // The same undefined name throws from ExpandExpression, where TryExpandExpression logs the
  // error, returns false and leaves its output as it was.
  EXPECT_THROW(action->ExpandExpression("%MISSING%", true), EExpandError);
}

TEST(ActionVariables, ReadOnlyVariableRefusesWrite) {
  TOrvTestHost host;
  auto action = host.Create<TOrvAction>();
  host.Context().Variables().Define("Fixed", 1, true);
  EXPECT_FALSE(action->SetVariable("fixed", 2));
  EXPECT_EQ(host.Var("FIXED").toInt(), 1);
  EXPECT_TRUE(action->SetVariable("Count", 3));
  EXPECT_TRUE(action->IsVariableDefined("count"));
  // The read-only Fixed is missing from this list although it is defined, so passing true leaves
  // it out.
  EXPECT_EQ(action->GetVariablesList(true), QStringList{"Count"});
}

}  // namespace
