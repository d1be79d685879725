/*
 * Drives the exclusion page with a queue of ready dialog answers and checks which entries reach
 * the action after reading, adding and writing back.
 */
#include "Forms/OrvDialogRunner.h"
#include "OrvAnalysisPageFixture.h"
#include "OrvFakeUIServices.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvDemeanorExcludeFrame.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvObfuscatorActions.h"

#include <gtest/gtest.h>

#include <QInputDialog>

namespace {

TEST(OrvDemeanorPages, AnEntryThatAnotherBeginsWithIsRefused) {
  QStringList answers = {"foo", "Regex.*"};
  OrvSetModalDriver([&answers](QDialog& dialog) {
    auto* input = qobject_cast<QInputDialog*>(&dialog);
    if (!input || answers.isEmpty()) return int(QDialog::Rejected);
    input->setTextValue(answers.takeFirst());
    return int(QDialog::Accepted);
  });
  TOrvFakeUIServices ui;
  TDemeanorExcludeFrame page;
  ui.Attach(&page);
  TOrvDemeanorAction action;
  action.setProperty("Exclude", QStringList{QStringLiteral("FooBar")});
  page.ReadActionData(&action);
  // "foo" matches the start of the stored "FooBar" when case is ignored, so it is refused with a
  // message. The next call takes "Regex.*", and true puts it among the regular expressions.
  page.AddEntry(false);
  page.AddEntry(true);
  OrvSetModalDriver({});
  EXPECT_EQ(ui.messages, QStringList{"\"foo\" is already in list"});
  page.WriteActionData(&action);
  EXPECT_EQ(action.property("Exclude").toStringList(), QStringList{"FooBar"});
  EXPECT_EQ(action.property("RegularExpressions").toStringList(), QStringList{"Regex.*"});
}

}  // namespace
