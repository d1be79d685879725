/*
 * Checks that an empty commit message brings a warning but does not block the page: ValidatePage
 * returns true either way. The fake UI services collect the warnings in messages, so they are
 * attached before validation.
 */
#include "OrvFakeUIServices.h"
#include "OrvSvnPageFixture.h"
#include "PlugIns/Subversion/OrvSubversionCommands.h"
#include "PlugIns/Subversion/OrvSubversionCommitFrame.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>

namespace {

using namespace OrvSvnPages;

TEST(OrvSvnCommandPages, CommitWarnsOnceOfAnEmptyMessageAndAccepts) {
  TOrvSubversionCommit action;
  TSubversionCommitFrame page;
  TOrvFakeUIServices ui;
  ui.Attach(&page);
  page.ReadActionData(&action);
  QString message;
  EXPECT_TRUE(page.ValidatePage(message));
  EXPECT_EQ(ui.messages, QStringList{"Warning: the commit message is empty"});
  // With text present the count of warnings stays at one, and the line break reaches the action.
  Find<QPlainTextEdit>(page, "memMessage")->setPlainText(QStringLiteral("line 1\nline 2"));
  EXPECT_TRUE(page.ValidatePage(message));
  EXPECT_EQ(ui.messages.size(), 1);
  page.WriteActionData(&action);
  EXPECT_EQ(action.GetComment(), QStringLiteral("line 1\nline 2"));
}

}  // namespace
