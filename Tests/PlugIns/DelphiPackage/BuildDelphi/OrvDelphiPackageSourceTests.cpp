/*
 * Checks how a Delphi package source is brought in line with a set of compiler options, first line
 * by line through PackageDirectiveLine and then as a whole file through DoUpdatePackageSource. The
 * line checks touch no disk, while the file checks work in a temporary tree and collect messages
 * through the callbacks of the log. An update that succeeds keeps the previous content beside the
 * file; one that is refused returns false and leaves the folder as it was.
 */
#include "PlugIns/DelphiPackage/BuildDelphi/OrvDelphiPackageSource.h"

#include "Core/Platform/OrvFileAttributes.h"
#include "OrvTestHost.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(DelphiPackageSource, DirectiveLinesFollowTheModel) {
  TDelphiCompilerOptions o;
  o.SetRangeChecking(true);
  o.SetOptimisation(false);
  o.SetRecordFieldAlign(fa4);
  o.SetDefinitionsOnly(false);
  struct Case {
    const char* line;
    TCompilerVersion version;
    const char* expected;
  };
  // Names match in any letter case and come back in capitals. The version shapes the value too:
  // with fa4, Delphi7 gets "4" but Delphi5 gets plain "ON".
  const Case cases[] = {
      {"{$RANGECHECKS OFF}", Delphi7, "{$RANGECHECKS ON}"},
      {"{$optimization ON}", Delphi7, "{$OPTIMIZATION OFF}"},
      {"{$ALIGN 8}", Delphi7, "{$ALIGN 4}"},
      {"{$ALIGN OFF}", Delphi5, "{$ALIGN ON}"},
      {"{$DEFINITIONINFO ON}", DelphiXE7, "{$REFERENCEINFO ON}"},
      {"{$IMAGEBASE $10000000}", DelphiXE7, "{$IMAGEBASE $00400000}"},
      {"  {$RANGECHECKS OFF}", Delphi7, "  {$RANGECHECKS OFF}"},  // indented: not a directive line
      {"{$R *.res}", Delphi7, "{$R *.res}"},
      {"{$O+}", Delphi7, "{$O+}"},  // short form: the name runs to the end
      {"{$DESCRIPTION 'Tools'}", Delphi7, "{$DESCRIPTION 'Tools'}"},
  };
  for (const Case& c : cases) EXPECT_EQ(PackageDirectiveLine(c.line, o, c.version), c.expected) << c.line;
  // This flag selects the directive's name, not its value, so REFERENCEINFO OFF turns into
  // DEFINITIONINFO ON.
  o.SetDefinitionsOnly(true);
  EXPECT_EQ(PackageDirectiveLine("{$REFERENCEINFO OFF}", o, DelphiXE7), "{$DEFINITIONINFO ON}");
}

TEST(DelphiPackageSource, RewritesAndKeepsAFreshBackup) {
  TOrvTempTree tree;
  const QByteArray original = "package Tools;\r\n{$RANGECHECKS ON}\r\n{$R *.res}\r\nend.\r\n";
  tree.Add("Tools.dpk", original);
  // An older backup is already there, so the update has to replace it rather than keep it or stop.
  tree.Add("Tools.dpk.bak", "stale");
  TDelphiCompilerOptions o;
  QStringList info, errors;
  TDelphiPackageSourceUpdate log{[&](const QString& t) { info << t; }, [&](const QString& t) { errors << t; }};
  ASSERT_TRUE(DoUpdatePackageSource(tree.Path("Tools.dpk"), o, DelphiXE7, log)) << errors.join('\n').toStdString();
  EXPECT_EQ(info, QStringList{"Updating package source with compiler settings."});
  EXPECT_EQ(tree.Read("Tools.dpk"), QByteArray("package Tools;\r\n{$RANGECHECKS OFF}\r\n{$R *.res}\r\nend.\r\n"));
  EXPECT_EQ(tree.Read("Tools.dpk.bak"), original);
}

TEST(DelphiPackageSource, AReadOnlyPackageIsNotTouched) {
  TOrvTempTree tree;
  tree.Add("Tools.dpk", "{$RANGECHECKS ON}\r\n");
  const QString file = tree.Path("Tools.dpk");
  ASSERT_TRUE(TOrvFileAttributes::Set(file, faReadOnly));
  QStringList errors;
  TDelphiPackageSourceUpdate log{{}, [&](const QString& t) { errors << t; }};
  EXPECT_FALSE(DoUpdatePackageSource(file, TDelphiCompilerOptions(), DelphiXE7, log));
  EXPECT_EQ(errors, QStringList{"Cannot update package source - file is read only"});
  // The read-only check must come before the backup is made, or a refused update would leave a
  // .bak behind.
  EXPECT_FALSE(tree.Exists("Tools.dpk.bak"));
  EXPECT_EQ(tree.Read("Tools.dpk"), QByteArray("{$RANGECHECKS ON}\r\n"));
}

}  // namespace
