/*
 * Checks the conversions between text and typed values: general variants, enum values and
 * variables with a declared type. Tables drive the parameterised tests: GetParam hands one row to
 * the test body, and the row's name becomes part of the test's name. A row that expects refusal
 * carries a marker in its expected field, an invalid QVariant or -1, and the body then checks for
 * failure instead of a value. Two plain tests cover the way from value to text.
 */
#include "Core/Base/OrvValueText.h"
#include "Core/Base/OrvVariables.h"

#include "OrvRowName.h"

#include <QObject>

#include <gtest/gtest.h>

namespace {

using OrvTest::PrintTo;

class TSample : public QObject {
  Q_OBJECT
public:
  enum TColour : int { clRed = 0, clGreen = 1, clBlue = 5 };
  Q_ENUM(TColour)
};

struct ValueCase {
  const char* name;
  const char* text;
  QMetaType::Type type;
  QVariant expected;  // invalid: the text must be refused
};

// In the list rows CR LF and a lone LF both end an item, and a CR at the very end does not become
// part of the last one. Empty text gives no items, while an empty line between two others counts
// as one.
const ValueCase kValues[] = {
    {"bool_true", "True", QMetaType::Bool, true},
    {"bool_any_case", "fALSE", QMetaType::Bool, false},
    {"bool_one", "1", QMetaType::Bool, true},
    {"bool_zero_with_blanks", " 0 ", QMetaType::Bool, false},
    {"bool_yes_refused", "yes", QMetaType::Bool, QVariant()},
    {"bool_two_refused", "2", QMetaType::Bool, QVariant()},
    {"bool_empty_refused", "", QMetaType::Bool, QVariant()},
    {"int", " -42 ", QMetaType::Int, -42},
    {"int_word_refused", "4x", QMetaType::Int, QVariant()},
    {"int_empty_refused", "", QMetaType::Int, QVariant()},
    {"uint_negative_refused", "-1", QMetaType::UInt, QVariant()},
    {"uint_max", "4294967295", QMetaType::UInt, 4294967295u},
    {"longlong", "9000000000", QMetaType::LongLong, Q_INT64_C(9000000000)},
    {"string_kept_as_is", " a b ", QMetaType::QString, QStringLiteral(" a b ")},
    {"list_one_item_per_line", "a\r\nb\nc\r", QMetaType::QStringList, QStringList{"a", "b", "c"}},
    {"list_empty_line_kept", "a\n\nb", QMetaType::QStringList, QStringList{"a", "", "b"}},
    {"list_empty", "", QMetaType::QStringList, QStringList{}},
};

class ValueFromTextTest : public testing::TestWithParam<ValueCase> {};

TEST_P(ValueFromTextTest, ConvertsOrRefuses) {
  const ValueCase& c = GetParam();
  QVariant out;
  QString why;
  const bool ok = OrvValueFromText(QString::fromUtf8(c.text), QMetaType(c.type), out, &why);
  if (!c.expected.isValid()) {
    EXPECT_FALSE(ok);
    // The message has to quote the refused text. For the empty row this proves nothing, because a
    // QString always contains the empty string.
    EXPECT_TRUE(why.contains(QString::fromUtf8(c.text))) << why.toStdString();
    return;
  }
  ASSERT_TRUE(ok) << why.toStdString();
  // Qt compares numeric variants by value across types, so an int 42 would equal a 64-bit 42; the
  // type needs its own check.
  EXPECT_EQ(out.typeId(), static_cast<int>(c.type));
  EXPECT_EQ(out, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ValueFromTextTest, testing::ValuesIn(kValues),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ValueTextForms, WritesBooleansAndListsInTheirOneForm) {
  EXPECT_EQ(OrvValueToText(true), QStringLiteral("True"));
  EXPECT_EQ(OrvValueToText(false), QStringLiteral("False"));
  EXPECT_EQ(OrvValueToText(QStringList{"a", "b"}), QStringLiteral("a\r\nb"));
  EXPECT_EQ(OrvValueToText(7), QStringLiteral("7"));
  QVariant back;
  ASSERT_TRUE(OrvValueFromText(OrvValueToText(QStringList{"a", "b"}), QMetaType(QMetaType::QStringList), back));
  EXPECT_EQ(back.toStringList(), (QStringList{"a", "b"}));
}

struct EnumCase {
  const char* name;
  const char* text;
  bool open;
  // -1 can stand for refusal because TSample has no negative value.
  int expected;  // -1: refused
};

const EnumCase kEnums[] = {
    {"key", "clGreen", false, 1},
    {"key_any_case_and_blanks", " CLBLUE ", false, 5},
    {"ordinal_of_a_key", "5", false, 5},
    {"ordinal_without_key_refused", "3", false, -1},
    {"ordinal_without_key_open", "3", true, 3},
    {"unknown_key_refused", "clPink", false, -1},
    {"unknown_key_refused_even_open", "clPink", true, -1},
    {"empty_refused", "", true, -1},
};

class EnumFromTextTest : public testing::TestWithParam<EnumCase> {};

TEST_P(EnumFromTextTest, ByKeyOrOrdinal) {
  const EnumCase& c = GetParam();
  // The open flag decides about numbers that match no key: "3" is refused when it is false and
  // gives 3 when it is true. An unknown word is refused either way.
  const std::optional<int> v = OrvParseEnum(QMetaEnum::fromType<TSample::TColour>(), QString::fromUtf8(c.text), c.open);
  if (c.expected < 0)
    EXPECT_FALSE(v.has_value());
  else
    EXPECT_EQ(v, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, EnumFromTextTest, testing::ValuesIn(kEnums),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ValueTextForms, EnumValueWithoutAKeyIsWrittenAsItsNumber) {
  const QMetaEnum e = QMetaEnum::fromType<TSample::TColour>();
  EXPECT_EQ(OrvEnumText(e, 5), QStringLiteral("clBlue"));
  EXPECT_EQ(OrvEnumText(e, 9), QStringLiteral("9"));
}

struct VariableCase {
  const char* name;
  // Its type decides how the text is read. An invalid variant stands for a name without a
  // declaration; the text is then kept as a string, so "True" does not become a boolean.
  QVariant declared;
  const char* text;
  QVariant expected;  // invalid: refused
};

const VariableCase kVariables[] = {
    {"integer", Q_INT64_C(1), "42", Q_INT64_C(42)},
    {"integer_refuses_text", Q_INT64_C(1), "abc", QVariant()},
    {"boolean_one", false, "1", true},
    {"boolean_refuses_yes", false, "yes", QVariant()},
    {"string_takes_anything", QStringLiteral("x"), " 42 ", QStringLiteral(" 42 ")},
    {"new_name_is_a_string", QVariant(), "True", QStringLiteral("True")},
};

class VariableFromTextTest : public testing::TestWithParam<VariableCase> {};

TEST_P(VariableFromTextTest, KeepsTheDeclaredType) {
  const VariableCase& c = GetParam();
  QVariant out;
  QString why;
  const bool ok = TOrvVariableStore::FromText(QString::fromUtf8(c.text), c.declared, out, &why);
  if (!c.expected.isValid()) {
    EXPECT_FALSE(ok);
    EXPECT_FALSE(why.isEmpty());
    return;
  }
  ASSERT_TRUE(ok) << why.toStdString();
  EXPECT_EQ(out.typeId(), c.expected.typeId());
  EXPECT_EQ(out, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, VariableFromTextTest, testing::ValuesIn(kVariables),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

#include "OrvValueTextTests.moc"
