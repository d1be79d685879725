/*
 * Loads the package through its registration function, finds the single option page offered for
 * the NAnt options class and sends a path through it both ways. A value read from the options must
 * appear in the line edit, and text typed there must return to the options on writing.
 */
#include "Core/Designer/OrvOptionsDialog.h"
#include "Core/Host/OrvHost.h"
#include "OrvDotNetToolPageFixture.h"
#include "PlugIns/DotNetFrameWork/Options/OrvNAntOptions.h"

#include <gtest/gtest.h>

#include <memory>

#include <QLineEdit>
#include <QWidget>

extern "C" void OrvRegister(IPackageLoadContext* context);

namespace {

TEST(OrvDotNetToolPages, TheNAntOptionPageEditsTheLocation) {
  TOrvHost host(true);
  host.RegisterPackage(&OrvRegister);
  const QList<TOrvClass> pages = host.OptionsService().OptionPages(&TOrvNAntOptions::staticMetaObject);
  ASSERT_EQ(pages.size(), 1);
  std::unique_ptr<QObject> object(pages[0]->newInstance());
  auto* page = qobject_cast<IOrvOptionPage*>(object.get());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetPageName(), QStringLiteral("NAnt"));
  TOrvNAntOptions options;
  options.SetNAntLocation(QStringLiteral("/opt/nant/bin/nant.exe"));
  page->ReadOptions(&options);
  // Found by type alone, so a second line edit on the page could make this lookup ambiguous.
  auto* edit = qobject_cast<QWidget*>(object.get())->findChild<QLineEdit*>();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text(), QStringLiteral("/opt/nant/bin/nant.exe"));
  edit->setText(QStringLiteral("/usr/lib/nant/nant.exe"));
  page->WriteOptions(&options);
  EXPECT_EQ(options.GetNAntLocation(), QStringLiteral("/usr/lib/nant/nant.exe"));
}

}  // namespace
