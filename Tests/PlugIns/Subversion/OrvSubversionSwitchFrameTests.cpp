/*
 * Tests how the Relocate flag of the Switch command governs its page. The flag is read from the
 * action by ReadActionData, so each state gets a page of its own. It decides whether the source
 * edit is shown, enabled and written back, and whether the path can be browsed.
 */
#include "OrvFakeUIServices.h"
#include "OrvSvnPageFixture.h"
#include "PlugIns/Subversion/OrvSubversionCommands.h"
#include "PlugIns/Subversion/OrvSubversionSwitchFrame.h"

#include <gtest/gtest.h>

#include <QDialog>

namespace {

using namespace OrvSvnPages;

TEST(OrvSvnCommandPages, SwitchWithoutRelocateLeavesTheSourceAlone) {
  TOrvSubversionSwitch action;
  action.SetSource(QStringLiteral("svn://old/src"));
  action.SetPath(QStringLiteral("wc"));
  TSubversionSwitchFrame page;
  page.ReadActionData(&action);
  auto* source = Edit(page, "edtSource");
  EXPECT_TRUE(source->text().isEmpty());
  EXPECT_FALSE(source->isEnabled());
  // setText works on a disabled edit too, so this shows that saving ignores the field and does not
  // merely find it unchanged.
  source->setText(QStringLiteral("svn://typed"));
  page.WriteActionData(&action);
  EXPECT_EQ(action.GetSource(), QStringLiteral("svn://old/src"));
  EXPECT_EQ(action.GetPath(), QStringLiteral("wc"));

  action.setProperty("Relocate", true);
  TSubversionSwitchFrame relocating;
  relocating.ReadActionData(&action);
  EXPECT_EQ(Edit(relocating, "edtSource")->text(), QStringLiteral("svn://old/src"));
  EXPECT_TRUE(Edit(relocating, "edtSource")->isEnabled());
  Edit(relocating, "edtSource")->setText(QStringLiteral("svn://new/src"));
  relocating.WriteActionData(&action);
  EXPECT_EQ(action.GetSource(), QStringLiteral("svn://new/src"));
  // Relocating, the path's button browses nothing.
  TOrvFakeUIServices ui;
  ui.Attach(&relocating);
  // The driver is there to catch a dialog that should not open, and the fake services record calls
  // made to them; neither may see anything.
  TDriver driver([](QDialog&) -> int {
    ADD_FAILURE() << "a dialog opened";
    return QDialog::Rejected;
  });
  BrowseOf(relocating, "edtPath")->click();
  EXPECT_TRUE(ui.calls.empty());
}

}  // namespace
