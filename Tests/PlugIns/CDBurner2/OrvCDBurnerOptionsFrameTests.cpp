/*
 * Loads the disc options into their page, deletes a row, changes a size and checks what is written
 * back. A row joins alias and burner in one text, which must split into the two parallel lists
 * again.
 */
#include "OrvDiscPageFixture.h"
#include "OrvFindControl.h"
#include "PlugIns/CDBurner2/OrvCDBurnerOptionsFrame.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QSpinBox>
#include <QToolButton>

namespace {

TEST(DiscPages, OptionsPageSplitsRowsBackIntoAliasesAndBurners) {
  TPageFixture f;
  auto page = f.Create<TCDOptionsFrame>();
  page->ReadOptions(f.options);
  auto* rows = OrvFindControl<QListWidget>(*page, "lbAliases");
  ASSERT_EQ(rows->count(), 2);
  EXPECT_EQ(rows->item(0)->text(), "Writer [E:\\ WARP DRIVE]");
  // No row is chosen yet after loading, so there is nothing to edit.
  EXPECT_FALSE(OrvFindControl<QToolButton>(*page, "btnEditAlias")->isEnabled());
  rows->setCurrentRow(1);
  EXPECT_TRUE(OrvFindControl<QToolButton>(*page, "btnDeleteAlias")->isEnabled());
  page->DeleteAlias();
  OrvFindControl<QSpinBox>(*page, "spinDefaultMaxImageSize")->setValue(800);
  page->WriteOptions(f.options);
  EXPECT_EQ(f.options->GetBurnerAliases(), QStringList{"Writer"});
  EXPECT_EQ(f.options->GetBurnerList(), QStringList{"E:\\ WARP DRIVE"});
  EXPECT_EQ(f.options->GetDefaultMaxImageSize(), 800);
}

}  // namespace
