/*
 * Tests the action that encrypts an action package with a password, and how that password is kept
 * in a project file. The first tests run the action on a temporary tree, then decrypt the output
 * or check that a failure left no file behind. The project tests register the package with a host,
 * load a project from text, save it and load it again. The key for the stored password comes from
 * an environment variable or a built-in default, so the order in which the variable is set, saved
 * under and read under matters.
 */
#include "Core/Host/OrvHost.h"
#include "Core/Host/OrvProject.h"
#include "Core/Sdk/OrvKeyEncryption.h"
#include "Core/Sdk/OrvServices.h"
#include "OrvRowName.h"
#include "OrvScopedEnv.h"
#include "OrvTestHost.h"
#include "PlugIns/ExtraActions/OrvVerrinEncryptPkgAction.h"

#include <gtest/gtest.h>

// The package's registration function. Its address is passed to RegisterPackage, so that the
// action type named in the project text is known when the project loads.
ORV_PACKAGE_EXPORT void OrvRegister(IPackageLoadContext* context);

namespace {

using OrvTest::PrintTo;
using E = TOrvVerrinEncryptPkgAction;

// Uses the row's name as the test name, so a name must be unique and made of letters, digits and
// underscores.
const auto RowName = [](const auto& info) { return std::string(info.param.name); };
// The text holds an é as its two UTF-8 bytes, so a wrong conversion on the way through encryption
// would change the result.
const QByteArray kPackage = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<actionpackage formatversion=\"80\">\n"
                            "  <action name=\"Greet\">h\xC3\xA9llo</action>\n</actionpackage>\n";
const QString kPassword = QStringLiteral("s3cret-pass");

// An action with its three required settings filled in. The input file is not created here: a test
// adds it, or leaves it out to see the failure. The action is made by host, so host must be
// declared before it.
struct TEncryptFixture {
  TOrvTempTree tree;
  TOrvTestHost host;
  std::unique_ptr<E> action = host.Create<E>();
  TEncryptFixture() {
    action->setProperty("ActionPackageFile", tree.Path(QStringLiteral("in.orvap")));
    action->setProperty("OutputEncryptedFile", tree.Path(QStringLiteral("out.orvapx")));
    action->setProperty("PWDCookie", kPassword);
  }
  std::string Dump() { return host.Log().Dump().toStdString(); }
};

TEST(EncryptActionPackage, TheOutputDecryptsWithThePasswordForEitherProduct) {
  for (const bool brindle : {false, true}) {
    // A new fixture for each product gives an empty tree, which the file list at the end of the
    // loop relies on.
    TEncryptFixture f;
    f.tree.Add(QStringLiteral("in.orvap"), kPackage);
    f.action->setProperty("EncryptForBrindle", brindle);
    ASSERT_TRUE(f.host.Run(*f.action)) << f.Dump();
    EXPECT_TRUE(f.host.Log().Has(QStringLiteral("ActionPackage encrypted to: ") + f.tree.Path(QStringLiteral("out.orvapx")),
                                 stSuccess));
    const QByteArray out = f.tree.Read(QStringLiteral("out.orvapx"));
    // The output is one header line naming the product, a CRLF, and then the sealed text.
    const qsizetype eol = out.indexOf("\r\n");
    // Stops here if there is no header, because the slices below would be taken from the wrong
    // place.
    ASSERT_GT(eol, 0);
    EXPECT_EQ(out.left(eol), brindle ? QByteArray("ORVAPX1 brindle") : QByteArray("ORVAPX1 orvanto"));
    // The 2 skips the CRLF itself.
    const QString sealed = QString::fromLatin1(out.mid(eol + 2));
    EXPECT_EQ(DecryptStringWithKey(sealed, kPassword).toUtf8(), kPackage);
    // A wrong password has to raise an error and not return unreadable text as if it were the
    // package.
    EXPECT_THROW(DecryptStringWithKey(sealed, QStringLiteral("wrong")), EOrvDecryptError);
    EXPECT_FALSE(f.host.Log().Dump().contains(kPassword));
    // The exact list also shows that no temporary file is left beside the output.
    EXPECT_EQ(f.tree.Files(), (QStringList{QStringLiteral("in.orvap"), QStringLiteral("out.orvapx")}));
  }
}

// One package that must be refused: its content, the version set on the action and the reason
// expected in the log.
struct TLoadRow {
  const char* name;
  const char* content;  // null: no package file
  int version;
  const char* reason;
};

class EncryptActionPackageLoad : public ::testing::TestWithParam<TLoadRow> {};

TEST_P(EncryptActionPackageLoad, APackageThatDoesNotLoadWritesNothing) {
  const TLoadRow& row = GetParam();
  TEncryptFixture f;
  // A null content leaves the file out, which is the Missing row; an empty string would create an
  // empty file instead.
  if (row.content) f.tree.Add(QStringLiteral("in.orvap"), row.content);
  f.action->setProperty("PackageVersion", row.version);
  EXPECT_FALSE(f.host.Run(*f.action));
  const QStringList errors = f.host.Log().Messages(stError);
  ASSERT_EQ(errors.size(), 1) << f.Dump();
  // The message is the path on one line and the reason on the next, so the reason in a row is
  // compared in full.
  EXPECT_EQ(errors[0], QStringLiteral("Error loading action package: ") + f.tree.Path(QStringLiteral("in.orvap")) +
                           QStringLiteral("\r\n") + QString::fromUtf8(row.reason));
  EXPECT_FALSE(f.tree.Exists(QStringLiteral("out.orvapx")));
}

// The last two rows show that the limit is the action's PackageVersion and not a fixed number: 81
// is refused against 80, and 80 is refused against 70. In NotXml the second line has seven
// characters, and the error is placed just behind them at column 8.
INSTANTIATE_TEST_SUITE_P(
    Rows, EncryptActionPackageLoad,
    ::testing::Values(
        TLoadRow{"Missing", nullptr, 80, "The file does not exist"},
        TLoadRow{"NotXml", "<actionpackage formatversion=\"1\">\n<a></b>\n", 80,
                 "Not a valid XML document: line 2, column 8: Opening and ending tag mismatch: a line 2 and b"},
        TLoadRow{"OtherRoot", "<project/>", 80, "The document's root element is <project>, not <actionpackage>"},
        TLoadRow{"NoVersion", "<actionpackage/>", 80,
                 "The formatversion attribute of <actionpackage> is missing or not an integer"},
        TLoadRow{"NewerFormat", "<actionpackage formatversion=\"81\"/>", 80,
                 "The package's format version 81 is newer than 80"},
        TLoadRow{"OlderVersionSet", "<actionpackage formatversion=\"80\"/>", 70,
                 "The package's format version 80 is newer than 70"}),
    RowName);

TEST(EncryptActionPackage, AnOutputThatCannotBeWrittenFailsWithoutAPartialFile) {
  TEncryptFixture f;
  f.tree.Add(QStringLiteral("in.orvap"), kPackage);
  // The package itself is valid, so the failure comes from the output path. Its folders do not
  // exist, and the action is expected not to create them.
  f.action->setProperty("OutputEncryptedFile", f.tree.Path(QStringLiteral("no/such/folder/out.orvapx")));
  EXPECT_FALSE(f.host.Run(*f.action));
  const QStringList errors = f.host.Log().Messages(stError);
  ASSERT_EQ(errors.size(), 1) << f.Dump();
  EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Error: "))) << f.Dump();
  EXPECT_EQ(f.tree.Files(), QStringList{QStringLiteral("in.orvap")});
}

TEST(EncryptActionPackage, ValidateNamesEveryMissingSettingInOrder) {
  TOrvTestHost host;
  auto action = host.Create<E>();
  // The settings are reported in a fixed order, with the password before the output file.
  EXPECT_EQ(host.Validate(*action), (QStringList{QStringLiteral("ActionPackageFile: ActionPackageFile has not been set"),
                                                 QStringLiteral("Password: Password has not been set"),
                                                 QStringLiteral("OutputEncryptedFile: OutputEncryptedFile has not been set")}));
  QStringList hidden;
  action->GetHiddenProperties(hidden);
  EXPECT_TRUE(hidden.contains(QStringLiteral("PWDCookie")) && hidden.contains(QStringLiteral("PackageVersion")));
}

TEST(EncryptActionPackage, ThePasswordIsStoredSealedWithTheSiteKeyAndVersion0ReadsAs80) {
  TOrvHost host;
  host.RegisterPackage(&OrvRegister);
  // The password stands here as plain text without an encrypted attribute, as in a file edited by
  // hand, and it has to load that way.
  const QByteArray projectText =
      "<project><actions><action type=\"action.verrin.package.encrypt\">"
      "<property name=\"PackageVersion\">0</property><property name=\"PWDCookie\">" +
      kPassword.toUtf8() + "</property></action></actions></project>";
  // Stays in force for the save and for the second load, except in the inner blocks, which replace
  // it for their own scope.
  TOrvScopedEnv key("ORV_ACTIONPACKAGE_KEY", QByteArray("k3y0fthes1te123"));
  TOrvProject project;
  QString error;
  ASSERT_TRUE(project.LoadFromText(projectText, QStringLiteral("p.orvproj"), host.ActionService(), &error))
      << error.toStdString();
  // A stored 0 is replaced by 80 while loading.
  EXPECT_EQ(project.Actions()[0]->property("PackageVersion").toInt(), 80);
  const QByteArray saved = project.SaveToText();
  EXPECT_FALSE(saved.contains(kPassword.toUtf8()));
  // Searching for the property, its attribute and the prefix as one string ties the sealed value
  // to this property and not to another.
  const qsizetype at = saved.indexOf("<property name=\"PWDCookie\" encrypted=\"true\">orvk1:");
  ASSERT_GE(at, 0) << saved.toStdString();
  const qsizetype start = saved.indexOf("orvk1:", at);
  // Cuts from the prefix to the next '<', where the closing tag begins. The prefix stays part of
  // the value, as DecryptStringWithKey is given it too.
  const QString sealed = QString::fromLatin1(saved.mid(start, saved.indexOf('<', start) - start));
  // Decrypting directly with the site's key shows that this key sealed the value; loading the
  // project again would not tell it from the default.
  EXPECT_EQ(DecryptStringWithKey(sealed, QStringLiteral("k3y0fthes1te123")), kPassword);

  TOrvProject again;
  ASSERT_TRUE(again.LoadFromText(saved, QStringLiteral("p.orvproj"), host.ActionService(), &error)) << error.toStdString();
  EXPECT_EQ(again.Actions()[0]->property("PWDCookie").toString(), kPassword);
  {
    // Sealed with the site's key: without the variable the default key is tried, and the failure says what to set.
    TOrvScopedEnv none("ORV_ACTIONPACKAGE_KEY", std::nullopt);
    TOrvProject without;
    // The load as a whole fails, so a project cannot open with its password silently lost.
    EXPECT_FALSE(without.LoadFromText(saved, QStringLiteral("p.orvproj"), host.ActionService(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("\"PWDCookie\" cannot be decrypted"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("set ORV_ACTIONPACKAGE_KEY"))) << error.toStdString();
    // The message may name the property but must not reveal its value.
    EXPECT_FALSE(error.contains(kPassword)) << error.toStdString();
  }
  {
    TOrvScopedEnv other("ORV_ACTIONPACKAGE_KEY", QByteArray("an0therkey45678"));
    TOrvProject wrong;
    EXPECT_FALSE(wrong.LoadFromText(saved, QStringLiteral("p.orvproj"), host.ActionService(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("\"PWDCookie\" cannot be decrypted"))) << error.toStdString();
    // With a variable set but not matching, the message points to the key in it, where the case
    // above asks for the variable to be set.
    EXPECT_TRUE(error.contains(QStringLiteral("the key in ORV_ACTIONPACKAGE_KEY"))) << error.toStdString();
  }
}

TEST(EncryptActionPackage, WithoutTheVariableThePasswordIsSealedWithTheDefaultKeyAndReadsBack) {
  TOrvHost host;
  host.RegisterPackage(&OrvRegister);
  // nullopt removes the variable for the test, so a value in the developer's own environment
  // cannot take the place of the default key.
  TOrvScopedEnv none("ORV_ACTIONPACKAGE_KEY", std::nullopt);
  const QByteArray projectText = "<project><actions><action type=\"action.verrin.package.encrypt\">"
                                 "<property name=\"PWDCookie\">" + kPassword.toUtf8() +
                                 "</property></action></actions></project>";
  TOrvProject project;
  QString error;
  ASSERT_TRUE(project.LoadFromText(projectText, QStringLiteral("p.orvproj"), host.ActionService(), &error))
      << error.toStdString();
  const QByteArray saved = project.SaveToText();
  EXPECT_FALSE(saved.contains(kPassword.toUtf8())) << saved.toStdString();
  // Sealing does not depend on the variable: without it the value still carries the same attribute
  // and prefix.
  EXPECT_TRUE(saved.contains("<property name=\"PWDCookie\" encrypted=\"true\">orvk1:")) << saved.toStdString();
  TOrvProject again;
  ASSERT_TRUE(again.LoadFromText(saved, QStringLiteral("p.orvproj"), host.ActionService(), &error)) << error.toStdString();
  EXPECT_EQ(again.Actions()[0]->property("PWDCookie").toString(), kPassword);
  // A site that sets the variable to the default reads the same files.
  TOrvScopedEnv same("ORV_ACTIONPACKAGE_KEY", QByteArray("yg9wk0ifd4nw517"));
  TOrvProject site;
  // Reads the text saved under the default key, which shows that setting the variable to that key
  // and leaving it unset are interchangeable.
  ASSERT_TRUE(site.LoadFromText(saved, QStringLiteral("p.orvproj"), host.ActionService(), &error)) << error.toStdString();
  EXPECT_EQ(site.Actions()[0]->property("PWDCookie").toString(), kPassword);
}

}  // namespace
