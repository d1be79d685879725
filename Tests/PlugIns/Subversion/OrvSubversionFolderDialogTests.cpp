/*
 * Follows a folder choice through two layers: the page's button opens a dialog, the driver clicks
 * the browse button inside it, and the fake UI services return the folder. The driver must be
 * installed before the page's button is clicked, since the dialog is answered during that click.
 */
#include "OrvFakeUIServices.h"
#include "OrvSvnPageFixture.h"
#include "PlugIns/Subversion/OrvSubversionCheckoutFrame.h"
#include "PlugIns/Subversion/OrvSubversionCommands.h"

#include <gtest/gtest.h>

#include <QDialog>

namespace {

using namespace OrvSvnPages;

TEST(OrvSvnFolder, TheFolderButtonOfADestinationEditGivesARelativeFolder) {
  TOrvSubversionCheckout action;
  action.setProperty("WorkFolder", QStringLiteral("/work"));
  TSubversionCheckoutFrame page;
  TOrvFakeUIServices ui;
  ui.Attach(&page);
  page.ReadActionData(&action);
  ui.choice = QStringLiteral("/work/out/wc");
  TDriver driver([](QDialog& d) {
    BrowseOf(d, "edtFolder")->click();
    return QDialog::Accepted;
  });
  BrowseOf(page, "edtDestination")->click();
  ASSERT_EQ(ui.calls.size(), 1u);
  EXPECT_EQ(ui.calls[0].title, QStringLiteral("Select Work Folder"));
  // /work/out/wc lies below the work folder /work, so the edit receives the remainder, out/wc.
  EXPECT_EQ(Edit(page, "edtDestination")->text(), QStringLiteral("out/wc"));
  // A variable reference disables browsing instead of browsing a wrong folder.
  Edit(page, "edtDestination")->setText(QStringLiteral("%OUT%/wc"));
  EXPECT_FALSE(BrowseOf(page, "edtDestination")->isEnabled());
  Edit(page, "edtDestination")->setText(QStringLiteral("out"));
  EXPECT_TRUE(BrowseOf(page, "edtDestination")->isEnabled());
}

}  // namespace
