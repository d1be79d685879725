/*
 * Checks the resource script for a Delphi project at three depths: the VERSIONINFO lines alone,
 * the whole .rc file that GenerateResource writes, and a DLL built from such a script with the
 * MinGW tools. Version data flows from a TVersionInfoContainer into script lines, and a callback
 * may replace the two version texts or skip the block before those lines are made. The DLL test
 * closes the circle by reading the same values back from the binary. The GenerateResource tests
 * need an action from the test host, which expands variables in the paths and takes the log
 * messages.
 */
#include "Core/Platform/OrvVersionResource.h"
#include "Core/Sdk/OrvVersionInfoRC.h"
#include "Core/Sdk/TOrvAction.h"
#include "PlugIns/DelphiPackage/CompilerOptions/OrvDelphiCFGWriter.h"
#include "PlugIns/DelphiPackage/Resources/OrvDelphiResourceCompilers.h"
#include "OrvTestHost.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

// Shared by the line test and the DLL test. The four flags add up to 0x2B: debug 0x01, prerelease
// 0x02, private 0x08 and special 0x20. The keys carry a quote and a backslash to exercise
// escaping, a two-part product version to exercise padding, and an old CompileDate that the set
// date has to replace.
void Fill(TVersionInfoContainer& info) {
  info.MajorVersion = 1;
  info.MinorVersion = 2;
  info.ReleaseVersion = 3;
  info.BuildVersion = 4;
  info.IsDebugFlag = info.IsPreReleaseFlag = info.IsPrivateFlag = info.IsSpecialFlag = true;
  info.IncludeCompileDate = true;
  info.SetCompileDate("2026-12-28 05:00:00");
  info.VersionInfoKeys = {"CompanyName=Pelmark \"Tools\"", "FileVersion=1.2.3.4", "CompileDate=old",
                          "ProductVersion=5.6", "Comments=C:\\src"};
}

TEST(DelphiVersionResource, LinesAreFixed) {
  QStringList lines;
  TVersionInfoContainer info;
  Fill(info);
  // The callback changes the quoted texts, while the numeric FILEVERSION stays 1,2,3,4 because a
  // fixed field cannot hold "beta". The product version is padded with zeros to 5,6,0,0.
  ASSERT_TRUE(GenerateVersionInfoRC(info, lines, "App", true, [](QString& file, QString& product, bool&) {
    file = "1.2.3.4 beta";
    product = "5.6.x";
  }));
  // Quotes are doubled and backslashes escaped inside values. The old CompileDate key disappears
  // from its place and the new date comes last. The block name joins locale and code page in hex:
  // 0x0C09, then 1252, which is 0x04E4.
  const QStringList expected = {
      "1 VERSIONINFO", "FILEVERSION 1,2,3,4", "PRODUCTVERSION 5,6,0,0", "FILEFLAGSMASK 0x3F", "FILEFLAGS 0x2B",
      "FILEOS 0x4", "FILETYPE 0x1", "FILESUBTYPE 0x0", "BEGIN", "  BLOCK \"StringFileInfo\"", "  BEGIN",
      "    BLOCK \"0C0904E4\"", "    BEGIN", "      VALUE \"CompanyName\", \"Pelmark \"\"Tools\"\"\"",
      "      VALUE \"FileVersion\", \"1.2.3.4 beta\"", "      VALUE \"ProductVersion\", \"5.6.x\"",
      "      VALUE \"Comments\", \"C:\\\\src\"", "      VALUE \"CompileDate\", \"2026-12-28 05:00:00\"", "    END",
      "  END", "  BLOCK \"VarFileInfo\"", "  BEGIN", "    VALUE \"Translation\", 0x0C09, 1252", "  END", "END"};
  EXPECT_EQ(lines, expected);
}

TEST(DelphiVersionResource, FlagsTypeSkipAndBadLocale) {
  TVersionInfoContainer info;
  info.IsDLLFileType = true;
  QStringList lines;
  ASSERT_TRUE(GenerateVersionInfoRC(info, lines, "Lib", true));
  EXPECT_TRUE(lines.contains("FILEFLAGS 0x0"));
  EXPECT_TRUE(lines.contains("FILETYPE 0x2"));
  QStringList skipped = {"MAINICON ICON \"a.ico\""};
  // Skipping counts as success and leaves the lines that were already there untouched.
  EXPECT_TRUE(GenerateVersionInfoRC(info, skipped, "Lib", true, [](QString&, QString&, bool& skip) { skip = true; }));
  EXPECT_EQ(skipped, QStringList{"MAINICON ICON \"a.ico\""});
  // One more than 16 bits can hold, so it would not fit the four hex digits of the block name.
  info.Locale = 0x10000;
  EXPECT_FALSE(GenerateVersionInfoRC(info, lines, "Lib", true));
}

// The numbers may have changed since the keys were written (a property set, a build counted up): with the
// auto-update switches the texts the callback gets follow the numbers, as the project-file filers write them.
TEST(DelphiVersionResource, AutoUpdatedTextsFollowTheNumbers) {
  struct Row {
    const char* name;
    bool updateFile, updateProduct, link;
    QString productField;
    const char* file;
    const char* product;
  } rows[] = {
      {"keys_as_they_stand", false, false, false, "9.9", "0.0.0.0", "0.0.0.0"},
      {"file_follows_numbers", true, false, false, "9.9", "3.4.5.6", "0.0.0.0"},
      {"product_from_its_field", true, true, false, "9.9", "3.4.5.6", "9.9"},
      {"product_linked_to_file", true, true, true, "9.9", "3.4.5.6", "3.4.5.6"},
      {"empty_product_takes_file", false, true, false, "", "0.0.0.0", "0.0.0.0"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TVersionInfoContainer info;
    info.MajorVersion = 3;
    info.MinorVersion = 4;
    info.ReleaseVersion = 5;
    info.BuildVersion = 6;
    info.VersionInfoKeys = {"FileVersion=0.0.0.0", "ProductVersion=0.0.0.0"};
    info.AutoUpdateFileVersionString = row.updateFile;
    info.AutoUpdateProductVersionString = row.updateProduct;
    info.LinkFileAndProductVersion = row.link;
    info.ProductVersion = row.productField;
    QString file, product;
    QStringList lines;
    ASSERT_TRUE(GenerateVersionInfoRC(info, lines, "App", true, [&](QString& f, QString& p, bool&) {
      file = f;
      product = p;
    }));
    EXPECT_EQ(file, row.file);
    EXPECT_EQ(product, row.product);
    EXPECT_TRUE(lines.contains(QStringLiteral("      VALUE \"FileVersion\", \"%1\"").arg(row.file)));
  }
}

QString Tool(const char* name) {
  const QString path = QStandardPaths::findExecutable(QLatin1String(name));
  // ADD_FAILURE does not stop the test, so a caller has to check for the empty path. In return,
  // one run can name several missing tools.
  if (path.isEmpty()) ADD_FAILURE() << name << " is missing: install binutils-mingw-w64-x86-64 and cpp (scripts/setup.sh)";
  return path;
}

bool RunTool(const QString& exe, const QStringList& args, const QString& folder) {
  QProcess p;
  p.setWorkingDirectory(folder);
  p.start(exe, args);
  // False here means that the tool did not start or did not finish within a minute. No failure is
  // added in that case, so the caller's ASSERT_TRUE is what reports it.
  if (!p.waitForFinished(60000)) return false;
  if (p.exitCode() != 0) ADD_FAILURE() << exe.toStdString() << ": " << p.readAllStandardError().toStdString();
  return p.exitCode() == 0;
}

// The script as the resource step writes it, compiled for real into a
// resource-only DLL whose version resource reads back.
TEST(DelphiVersionResource, WindresCompilesTheScriptAndTheDllReadsBack) {
  const QString windres = Tool("x86_64-w64-mingw32-windres");
  const QString ld = Tool("x86_64-w64-mingw32-ld");
  const QString cpp = Tool("cpp");
  if (windres.isEmpty() || ld.isEmpty() || cpp.isEmpty()) return;
  TOrvTempTree tree;
  tree.Add("app.manifest", "<?xml version=\"1.0\"?><assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\" manifestVersion=\"1.0\"/>");
  // Resource type 24 is a manifest, and 1 is its id. The file name is relative, which works
  // because the tools run in the temporary folder.
  QStringList lines = {"/*", "Include manifest xml for XP/Vista", "*/", "1 24 \"app.manifest\""};
  TVersionInfoContainer info;
  Fill(info);
  info.IsDLLFileType = true;
  ASSERT_TRUE(GenerateVersionInfoRC(info, lines, "App", true));
  ASSERT_TRUE(SaveCFGLines(lines, tree.Path("App.rc")));
  // The code page given to windres has to match the one the script was saved in, or characters
  // beyond ASCII would be misread.
  ASSERT_TRUE(RunTool(windres, {"--preprocessor=" + cpp, "-c", "1252", "-i", "App.rc", "-o", "App.o"}, tree.Path()));
  // A resource-only DLL holds no code, so the entry point is set to 0.
  ASSERT_TRUE(RunTool(ld, {"--dll", "-e", "0", "-o", "App.dll", "App.o"}, tree.Path()));
  const TOrvVersionInfo read = TOrvVersionInfo::ReadFile(tree.Path("App.dll"));
  ASSERT_TRUE(read.HasVersionResource()) << read.ErrorText().toStdString();
  EXPECT_EQ(read.Fixed().FileVersionText(), "1.2.3.4");
  EXPECT_EQ(read.Fixed().ProductVersionText(), "5.6.0.0");
  EXPECT_EQ(read.Fixed().fileFlags, 0x2Bu);
  EXPECT_EQ(read.Fixed().fileType, 2u);
  ASSERT_EQ(read.StringTables().size(), 1);
  EXPECT_EQ(read.StringTables()[0].Key(), "0C0904E4");
  EXPECT_EQ(read.StringTables()[0].Value("CompanyName"), "Pelmark \"Tools\"");
  EXPECT_EQ(read.StringTables()[0].Value("Comments"), "C:\\src");
  EXPECT_EQ(read.StringTables()[0].Value("CompileDate"), "2026-12-28 05:00:00");
}

// A minimal concrete action that gives GenerateResource something to expand variables and log
// through. Because Q_OBJECT stands in a .cpp file, the .moc include at the end is needed for the
// class to link.
class TScriptAction : public TOrvAction {
  Q_OBJECT
public:
  bool Execute() override { return true; }
};

TEST(DelphiResourceScript, IconManifestStylesAndVersionInTheContainersCodePage) {
  TOrvTestHost host;
  auto action = host.Create<TScriptAction>();
  TOrvTempTree tree;
  host.SetVar("RES", "C:\\res");
  TVersionInfoContainer info;
  info.IncludeVerInfo = true;
  info.CodePage = 1252;
  info.VersionInfoKeys = {QStringLiteral("CompanyName=Caf") + QChar(0xe9)};
  TDelphiResourceScript script;
  script.iconFile = "%RES%\\app.ico";
  script.includeManifest = true;
  script.manifestFile = "%RES%\\app.manifest";
  script.customVCLStyles = "%RES%\\Glow.vsf";
  script.versionInfo = &info;
  struct Case {
    TCompilerVersion version;
    const char* icon;
  };
  // Delphi 7 gets the path with single backslashes and Delphi 2010 gets them doubled, so the same
  // %RES%\app.ico comes out in two spellings.
  for (const Case& c : {Case{Delphi7, "MAINICON ICON \"C:\\res\\app.ico\""},
                        Case{Delphi2010, "MAINICON ICON \"C:\\\\res\\\\app.ico\""}}) {
    QString path;
    ASSERT_TRUE(GenerateResource(*action, tree.Path("App.dpr"), tree.Path(), c.version, script, path))
        << host.Log().Dump().toStdString();
    EXPECT_EQ(path, tree.Path("App.rc"));
    const QByteArray bytes = tree.Read("App.rc");
    EXPECT_TRUE(bytes.startsWith(QByteArray(c.icon) + "\r\n/*\r\nInclude manifest xml for XP/Vista\r\n*/\r\n1 24 \""))
        << bytes.left(200).toStdString();
    // In code page 1252 the é is the single byte 0xE9; UTF-8 would have written two bytes here.
    EXPECT_TRUE(bytes.contains("VALUE \"CompanyName\", \"Caf\xe9\"\r\n"));
    EXPECT_TRUE(bytes.endsWith("END\r\n"));
    // The style is named after its file without the extension, and the line is expected from
    // DelphiXE2 on.
    EXPECT_EQ(bytes.contains("Glow VCLSTYLE \"C:\\\\res\\\\Glow.vsf\""), c.version >= DelphiXE2);
  }
  // The log shows the expanded path as it is, without the doubling used in the script.
  EXPECT_TRUE(host.Log().Has("Including ICON File :C:\\res\\app.ico", stInformation));
}

// The old App.rc has to be emptied and not merely left alone, or its resources would be compiled
// into a project that no longer asks for them.
TEST(DelphiResourceScript, NothingToIncludeStillWritesAnEmptyScript) {
  TOrvTestHost host;
  auto action = host.Create<TScriptAction>();
  TOrvTempTree tree;
  tree.Add("App.rc", "old");
  QString path;
  ASSERT_TRUE(GenerateResource(*action, tree.Path("App.dpr"), tree.Path(), DelphiXE7, {}, path));
  EXPECT_EQ(tree.Read("App.rc"), QByteArray());
}

TEST(DelphiResourceScript, WithoutVersionInformationTheScriptIsStillInTheContainersCodePage) {
  TOrvTestHost host;
  auto action = host.Create<TScriptAction>();
  TOrvTempTree tree;
  // No version information is set, so the code page comes from the script's own field. In 1251 the
  // letter U+0416 is the byte 0xC6, while 1252 has no such letter.
  TDelphiResourceScript script;
  script.iconFile = QStringLiteral("C:\\") + QChar(0x0416) + QStringLiteral(".ico");  // Cyrillic Zhe
  script.codePage = 1251;
  QString path;
  ASSERT_TRUE(GenerateResource(*action, tree.Path("App.dpr"), tree.Path(), Delphi7, script, path))
      << host.Log().Dump().toStdString();
  EXPECT_EQ(tree.Read("App.rc"), QByteArray("MAINICON ICON \"C:\\\xC6.ico\"\r\n"));
}

}  // namespace

#include "OrvDelphiResourceScriptTests.moc"
