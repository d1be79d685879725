/*
 * Covers the revision dialog, which sorts a revision text into a keyword, a date or free text,
 * each with its radio button, and gives the text back in normal form. A table of rows tests the
 * dialog alone. The last test opens it from the revision buttons of the Update and Switch pages,
 * with a driver that notes the text offered and picks PREV.
 */
#include "OrvSvnPageFixture.h"
#include "PlugIns/Subversion/OrvSubversionCommands.h"
#include "PlugIns/Subversion/OrvSubversionRevisionDialog.h"
#include "PlugIns/Subversion/OrvSubversionSwitchFrame.h"
#include "PlugIns/Subversion/OrvSubversionUpdateFrame.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace OrvSvnPages;

// One row: the text put in, the radio button it must select and the text that must come back. The
// name only labels the row.
struct RevisionCase {
  const char* name;
  const char* text;
  const char* radio;
  const char* back;
};

// Keywords are trimmed and put in upper case. A braced text counts as a date only if the day
// exists: 2024 has a February 29, 2023 has none, so that text stays a plain revision and is
// returned as typed.
const RevisionCase kRevisionCases[] = {
    {"keyword_between_blanks", " head ", "rbHead", "HEAD"},
    {"committed", "committed", "rbCommitted", "COMMITTED"},
    {"leap_day", "{2024-02-29}", "rbDateRevision", "{2024-02-29}"},
    {"no_such_day_stays_text", "{2023-02-29}", "rbRevision", "{2023-02-29}"},
    {"number", "42", "rbRevision", "42"},
};

class OrvSvnRevision : public ::testing::TestWithParam<RevisionCase> {};

TEST_P(OrvSvnRevision, SelectsItsKindAndGivesTheTextBack) {
  const RevisionCase& c = GetParam();
  TSubversionRevisionDialog dialog;
  dialog.SetRevision(QString::fromLatin1(c.text));
  EXPECT_TRUE(Find<QRadioButton>(dialog, c.radio)->isChecked());
  EXPECT_EQ(dialog.Revision(), QString::fromLatin1(c.back));
  EXPECT_TRUE(Find<QPushButton>(dialog, "btnOK")->isEnabled());
  // The edit takes input only while the plain revision is selected.
  EXPECT_EQ(Edit(dialog, "txtRevision")->isEnabled(), std::string(c.radio) == "rbRevision");
}

INSTANTIATE_TEST_SUITE_P(Rows, OrvSvnRevision, ::testing::ValuesIn(kRevisionCases));

TEST(OrvSvnRevisionButton, CancelKeepsThePagesRevisionAndOkTakesTheChoice) {
  TOrvSubversionUpdate action;
  action.SetRevision(QStringLiteral("42"));
  TSubversionUpdateFrame page;
  page.ReadActionData(&action);
  QString offered;
  // Captured by reference, so the same driver cancels the first click and confirms the later ones.
  int answer = QDialog::Rejected;
  TDriver driver([&](QDialog& d) {
    offered = Edit(d, "txtRevision")->text();
    Find<QRadioButton>(d, "rbPrev")->setChecked(true);
    return answer;
  });
  BrowseOf(page, "txtRevision")->click();
  EXPECT_EQ(offered, QStringLiteral("42"));
  EXPECT_EQ(Edit(page, "txtRevision")->text(), QStringLiteral("42"));
  answer = QDialog::Accepted;
  BrowseOf(page, "txtRevision")->click();
  EXPECT_EQ(Edit(page, "txtRevision")->text(), QStringLiteral("PREV"));
  // The revision button of the Switch page starts from nothing.
  TOrvSubversionSwitch sw;
  sw.SetRevision(QStringLiteral("7"));
  TSubversionSwitchFrame switchPage;
  switchPage.ReadActionData(&sw);
  // A marker value: offered can only be empty afterwards if the driver ran and found an empty
  // edit, although the action holds revision 7.
  offered = QStringLiteral("unset");
  BrowseOf(switchPage, "txtRevision")->click();
  EXPECT_TRUE(offered.isEmpty());
}

}  // namespace
