/*
 * Fills the alias dialog with recorders named in the environment or reported by a fake disc
 * engine, then accepts it and checks the outcome. The environment and the engine are set up before
 * the list is filled, and the fake UI services are attached before accept so that its messages can
 * be read back. A refusal shows as one message and a result other than Accepted.
 */
#include "OrvFakeDiscEngine.h"
#include "OrvFakeUIServices.h"
#include "OrvFindControl.h"
#include "OrvScopedEnv.h"
#include "OrvTestHost.h"
#include "PlugIns/CDBurner2/OrvCDBurnerDefineAliasForm.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>

namespace {

TEST(DiscPages, AliasDialogListsLetteredRecordersAndRefusesBadAliases) {
  TOrvTempTree tree;
  TOrvScopedEnv recorder{"ORV_RECORDER_G", QByteArray("stdio:") + QFile::encodeName(tree.Path("g.bin"))};
  struct Row {
    const char* name;
    const char* alias;
    bool withRecorders;
    // Null for a row that must be accepted.
    const char* message;
  };
  const Row rows[] = {
      {"no_recorders", "Mine", false, "No CD Burners were found on this computer."},
      {"empty_alias", "", true, "Please define an alias for the selected drive."},
      {"bracket", "My]Drive", true, "Please don't use the characters [ or ]"},
      {"accepted", "Mine", true, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TOrvFakeUIServices ui;
    // A new form for each row keeps an earlier result or alias from carrying over.
    TDefineAliasForm form;
    ui.Attach(&form);
    if (row.withRecorders) {
      form.FillRecorders();
      form.SetChoice("G:\\ WARP DRIVE", row.alias);
      EXPECT_EQ(form.Burner(), "G:\\ WARP DRIVE");
    } else {
      // The list stays unfilled and the alias is a valid one, so the missing recorder is the sole
      // ground for refusal.
      OrvFindControl<QLineEdit>(form, "edtAlias")->setText(row.alias);
    }
    form.accept();
    if (row.message) {
      EXPECT_EQ(ui.messages, QStringList{row.message});
      EXPECT_NE(form.result(), QDialog::Accepted);
    } else {
      EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join('\n').toStdString();
      EXPECT_EQ(form.result(), QDialog::Accepted);
    }
  }
}

TEST(DiscPages, AliasDialogListsTheMachinesDrivesBesideTheNamedOnes) {
  TOrvScopedEnv named{"ORV_RECORDER_G", QByteArray("stdio:/srv/g.iso")};
  TOrvFakeDiscEngine engine;
  engine.scanned = {"/dev/sr0"};
  // The trailing space is deliberate: the list entry is expected without it.
  engine.products = {{"/dev/sr0", "DVD RW AD-7200S "}};
  TOrvFakeUIServices ui;
  TDefineAliasForm form;
  ui.Attach(&form);
  form.FillRecorders(engine);
  auto* list = OrvFindControl<QComboBox>(form, "cbCDBurners");
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
  // The scanned drive appears under D and the one from ORV_RECORDER_G under the letter its
  // variable ends in.
  EXPECT_EQ(items, (QStringList{"D:\\ DVD RW AD-7200S", "G:\\ CONFIGURED"}));
  form.SetChoice("D:\\ DVD RW AD-7200S", "Real");
  form.accept();
  EXPECT_EQ(form.result(), QDialog::Accepted) << ui.messages.join('\n').toStdString();
  EXPECT_EQ(form.Burner(), "D:\\ DVD RW AD-7200S");
}

}  // namespace
