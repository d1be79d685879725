/*
 * Opens the page for a GAC list action and checks what its version box offers, then writes the
 * page back to the action twice: first with another version picked, then with the default version
 * chosen. The same action serves both writes, so the second starts from what the first stored.
 */
#include "OrvDotNetFake.h"
#include "OrvDotNetToolPageFixture.h"
#include "PlugIns/DotNetFrameWork/OrvDotNetAction.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvDotNetTools.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvGACListFrame.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

namespace {

TEST(OrvGACListPage, OffersEveryVersionUnfilteredAndNoBitness) {
  TOrvDotNetFake fake;
  fake.AddVersion(QStringLiteral("v2.0"), {QStringLiteral("Framework")});  // no SDK: the base panel would skip it
  fake.AddVersion(QStringLiteral("v4.0"), {QStringLiteral("Framework"), QStringLiteral("SDK")});
  TGACListAction action;
  action.SetOverrideSDKDefault(true);
  action.SetSDKVersion(QStringLiteral("v4.0"));
  // The page shows no box for this value, so it is set here to prove that writing the page back
  // does not reset it.
  action.SetArchitecture(TOrvDotNetAction::dnaX64);
  TToolPage p(&TGACListFrame::staticMetaObject, &action);
  auto* versions = p.Control<QComboBox>("cmbVersions");
  QStringList names;
  for (int i = 0; i < versions->count(); ++i) names << versions->itemText(i);
  EXPECT_EQ(names, (QStringList{"v2.0", "v4.0"}));
  EXPECT_EQ(versions->currentText(), QStringLiteral("v4.0"));
  EXPECT_TRUE(p.Control<QRadioButton>("rbUseVersion")->isChecked());
  // isVisibleTo asks about the box relative to the page, so the answer does not depend on the page
  // being on screen.
  for (QCheckBox* box : p.widget->findChildren<QCheckBox*>())
    EXPECT_FALSE(box->isVisibleTo(p.widget)) << box->text().toStdString();
  versions->setCurrentIndex(0);
  p.page->WriteActionData(&action);
  EXPECT_EQ(action.GetSDKVersion(), QStringLiteral("v2.0"));
  EXPECT_EQ(action.Architecture(), TOrvDotNetAction::dnaX64);  // left as it was
  p.Control<QRadioButton>("rbDefaultVersion")->setChecked(true);
  p.page->WriteActionData(&action);
  EXPECT_FALSE(action.OverrideSDKDefault());
}

}  // namespace
