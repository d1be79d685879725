#include "Core/Host/OrvHost.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <QFile>

// The package as the host loads it from a folder, here one without its design
// companion; the test links no package, so the copy answers for itself.
TEST(OrvDotNetRegLoad, WithoutItsCompanionTheDesignerStillGetsTheActions) {
  TOrvTempTree tree;
  tree.Add(QStringLiteral("plugins/"));
  const QString copy = tree.Path(QStringLiteral("plugins/libOrvManagedActions.so"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(ORV_MANAGED_PACKAGE), copy));
  TOrvHost host(true);
  QString error;
  EXPECT_FALSE(host.LoadPackage(copy, &error));
  EXPECT_TRUE(error.contains(QLatin1String("the package's pages could not be loaded"))) << error.toStdString();
  EXPECT_EQ(host.ActionService().Actions().size(), 43u);
  EXPECT_EQ(host.OptionsService().Options().size(), 8);
  EXPECT_EQ(host.CoreScriptingService().EnumTypes().size(), 6u);
  for (const TOrvRegisteredAction& a : host.ActionService().Actions())
    EXPECT_TRUE(host.ActionService().PropertyPages(a.actionClass).isEmpty()) << a.actionClass->className();
}
