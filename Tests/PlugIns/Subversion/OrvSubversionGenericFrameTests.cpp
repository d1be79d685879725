/*
 * Checks that the generic command page stores a password and a command exactly as entered. The
 * password edit masks its display, yet the action receives the plain text.
 */
#include "OrvSvnPageFixture.h"
#include "PlugIns/Subversion/OrvSubversionCommands.h"
#include "PlugIns/Subversion/OrvSubversionGenericFrame.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

namespace {

using namespace OrvSvnPages;

TEST(OrvSvnCommandPages, PasswordAndGenericCommandAreStoredAsTyped) {
  TOrvSubversionGeneric action;
  TSubversionGenericFrame page;
  page.ReadActionData(&action);
  auto* password = Edit(page, "txtPassword");
  EXPECT_EQ(password->echoMode(), QLineEdit::Password);
  password->setText(QStringLiteral("s3cret"));
  // The command is set as text, so the test does not depend on its place in the list.
  Find<QComboBox>(page, "cbCommand")->setCurrentText(QStringLiteral("blame"));
  page.WriteActionData(&action);
  EXPECT_EQ(action.property("Password").toString(), QStringLiteral("s3cret"));
  EXPECT_EQ(action.property("SubVersionCommand").toString(), QStringLiteral("blame"));
}

}  // namespace
