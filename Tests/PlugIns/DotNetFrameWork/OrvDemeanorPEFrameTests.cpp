/*
 * Sets the assembly path on a page read from a new action and checks the output and report paths
 * derived from it.
 */
#include "OrvAnalysisPageFixture.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvDemeanorPEFrame.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvObfuscatorActions.h"

#include <gtest/gtest.h>

#include <QListWidget>

namespace {

TEST(OrvDemeanorPages, AnAssemblyFillsTheEmptyOutputAndReport) {
  TDemeanorPEFrame page;
  TOrvDemeanorAction action;
  page.ReadActionData(&action);
  page.AssemblyEdit()->setText(QStringLiteral("/src/bin/My.App.exe"));
  EXPECT_EQ(page.OutputEdit()->text(), QStringLiteral("/src/bin/Demeanor"));
  // Only the last extension is dropped, so My.App.exe gives My.App and then My.AppReport.xml
  // inside the output folder.
  EXPECT_EQ(page.ReportEdit()->text(), QStringLiteral("/src/bin/Demeanor/My.AppReport.xml"));
  page.AssemblyEdit()->setText(QStringLiteral("/other/x.dll"));  // set texts stay
  EXPECT_EQ(page.OutputEdit()->text(), QStringLiteral("/src/bin/Demeanor"));
  EXPECT_EQ(page.Elements()->count(), 8);
}

}  // namespace
