/*
 * Checks the Repository page of a command against the global Subversion options it falls back on.
 * The package is registered in a host first, then the shared options object is filled, and the
 * page reads both it and the action. One check box decides whether the fields show the global
 * values, disabled, or can be edited for this action.
 */
#include "Core/Host/OrvHost.h"
#include "OrvSvnPageFixture.h"
#include "PlugIns/Subversion/OrvSubversionCommands.h"
#include "PlugIns/Subversion/OrvSubversionOptions.h"
#include "PlugIns/Subversion/OrvSubversionRepositoryFrame.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

extern "C" void OrvRegister(IPackageLoadContext* context);

namespace {

using namespace OrvSvnPages;

// Unchecked, the override shows the global defaults, disabled; only the flag reaches the action.
TEST(OrvSvnOptionPages, RepositoryOverrideShowsTheDefaultsUntilChecked) {
  TOrvHost host;
  host.RegisterPackage(&OrvRegister);
  // This is the live global object and not a copy, so it has to be filled before the page reads
  // it.
  auto* defaults = qobject_cast<TSubversionOptions*>(SubversionDefaults()->GetImplementation());
  ASSERT_NE(defaults, nullptr);
  defaults->SetAccessMethod(amHttps);
  defaults->SetHost(QStringLiteral("global"));
  defaults->SetPath(QStringLiteral("repos"));
  TOrvSubversionCleanup action;
  TSubversionRepositoryFrame page;
  page.ReadActionData(&action);
  EXPECT_EQ(page.PageName(), QStringLiteral("Repository"));
  auto* hostField = Edit(page, "txtHostName");
  EXPECT_EQ(hostField->text(), QStringLiteral("global"));
  EXPECT_EQ(Find<QComboBox>(page, "cboMethod")->currentText(), QStringLiteral("https"));
  EXPECT_FALSE(hostField->isEnabled());
  EXPECT_FALSE(Edit(page, "txtPassword")->isEnabled());
  EXPECT_EQ(Find<QLabel>(page, "lblConnectionString")->text(), QStringLiteral("https://global/repos"));
  Find<QCheckBox>(page, "cxOverrideDefaults")->click();
  EXPECT_TRUE(hostField->isEnabled());
  hostField->setText(QStringLiteral("mine"));
  page.WriteActionData(&action);
  EXPECT_TRUE(action.GetOverrideRepository());
  // Saving the override must not write "mine" through to the shared defaults.
  EXPECT_EQ(defaults->GetHost(), QStringLiteral("global"));
  // Unchecking puts the global values back into the fields, so the typed host is gone from the
  // page.
  Find<QCheckBox>(page, "cxOverrideDefaults")->click();
  EXPECT_EQ(hostField->text(), QStringLiteral("global"));
}

}  // namespace
