/*
 * Compares the text given for known errno values with fixed wordings, and checks that an unknown
 * code still yields a message that can be traced.
 */
#include "Core/Platform/OrvSystemError.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

struct TErrorTextCase {
  const char* name;
  int code;
  const char* text;
};

class SystemErrorText : public ::testing::TestWithParam<TErrorTextCase> {};

TEST_P(SystemErrorText, GivesTheSystemsWording) {
  EXPECT_EQ(TOrvSystemError::Text(GetParam().code), QString::fromLatin1(GetParam().text));
}

// The wordings are the GNU C library's English ones; another C library or a translated locale can
// phrase them differently.
INSTANTIATE_TEST_SUITE_P(Codes, SystemErrorText,
                         ::testing::Values(TErrorTextCase{"Missing", ENOENT, "No such file or directory"},
                                           TErrorTextCase{"Refused", EACCES, "Permission denied"},
                                           TErrorTextCase{"Exists", EEXIST, "File exists"},
                                           TErrorTextCase{"Cancelled", ECANCELED, "Operation canceled"},
                                           TErrorTextCase{"CrossDevice", EXDEV, "Invalid cross-device link"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SystemErrorTextUnknown, NamesTheCode) {
  // No errno has a value this large, so there is no wording to find and the number itself must
  // appear in the text.
  const QString text = TOrvSystemError::Text(987654);
  EXPECT_TRUE(text.contains(QLatin1String("987654"))) << text.toStdString();
}

}  // namespace
