// Registration of the Subversion package: sixteen actions in palette order
// with their names, type ids and icons, the options class, and, only with the
// designer, each action's pages in tab order and the three option pages.
#include "Core/Host/OrvHost.h"
#include "Core/Host/OrvPersistence.h"
#include "Core/Sdk/TOrvAction.h"
#include "OrvScopedEnv.h"
#include "PlugIns/Subversion/OrvSubversionOptions.h"

#include <gtest/gtest.h>

#include <QFile>

#include <pugixml.hpp>

#include <sstream>

// The package's entry point, declared here with C linkage so that it links by its plain name. Each
// test passes its address to RegisterPackage before asking the host for any action.
extern "C" void OrvRegister(IPackageLoadContext* context);

namespace {

// What one action is expected to register. Rows are matched to the host's actions by index, not by
// name.
struct Registered {
  const char* name;
  const char* typeId;
  // Serves twice: as the image name the action must register and as the base name of the PNG
  // looked up in the resources.
  const char* icon;
  // Zero means the topic is not checked for this row, as with Pin Externals.
  int helpTopic;
  QStringList pages;  // class names in tab order
};

// Order matters, since row i is compared with action i. A new action needs its row at the same
// place as its registration, or the rows after it fail too. The last two rows share an icon and
// have a single page each.
const Registered kRows[] = {
    {"Subversion Add", "action.svn.add", "Subversion_Add", 3660, {"TSubversionAddFrame", "TSubversionAddOptionFrame"}},
    {"Subversion Delete",
     "action.svn.delete",
     "Subversion_Delete",
     7670,
     {"TSubversionDeleteFrame", "TSubversionDeleteOptionsFrame"}},
    {"Subversion Checkout",
     "action.svn.checkout",
     "Subversion_Checkout",
     3670,
     {"TSubversionCheckoutFrame", "TSubversionCheckoutOptionFrame"}},
    {"Subversion Cleanup",
     "action.svn.cleanup",
     "Subversion_Cleanup",
     3680,
     {"TSubversionCleanupFrame", "TSubversionCleanupOptionFrame"}},
    {"Subversion Commit",
     "action.svn.commit",
     "Subversion_Commit",
     3690,
     {"TSubversionCommitFrame", "TSubversionCommitOptionFrame"}},
    {"Subversion Copy",
     "action.svn.copy",
     "Subversion_Copy",
     3700,
     {"TSubversionCopyFrame", "TSubversionCopyOptionFrame"}},
    {"Subversion Export",
     "action.svn.export",
     "Subversion_Export",
     3710,
     {"TSubversionExportFrame", "TSubversionExportOptionFrame"}},
    {"Subversion Import",
     "action.svn.import",
     "Subversion_Import",
     3720,
     {"TSubversionImportFrame", "TSubversionImportOptionFrame"}},
    {"Subversion Info",
     "action.svn.info",
     "Subversion_Info",
     7680,
     {"TSubversionInfoFrame", "TSubversionInfoOptionFrame"}},
    {"Subversion MkDir",
     "action.svn.mkdir",
     "Subversion_MkDir",
     3730,
     {"TSubversionMkDirFrame", "TSubversionMkDirOptionFrame"}},
    {"Subversion Revert",
     "action.svn.revert",
     "Subversion_Revert",
     7690,
     {"TSubversionRevertFrame", "TSubversionRevertOptionFrame"}},
    {"Subversion Status",
     "action.svn.status",
     "Subversion_Status",
     3990,
     {"TSubversionStatusFrame", "TSubversionStatusOptionFrame"}},
    {"Subversion Switch",
     "action.svn.switch",
     "Subversion_Switch",
     7700,
     {"TSubversionSwitchFrame", "TSubversionSwitchOptionFrame"}},
    {"Subversion Update",
     "action.svn.update",
     "Subversion_Update",
     3740,
     {"TSubversionUpdateFrame", "TSubversionUpdateOptionFrame"}},
    {"Subversion Generic", "action.svn.generic", "Subversion", 3991, {"TSubversionGenericFrame"}},
    {"Subversion Pin Externals", "action.svn.pinexternal", "Subversion", 0, {"TSubversionPinExternalsFrame"}},
};

// Width and height from a PNG's header.
QPair<int, int> PngSize(const QByteArray& png) {
  // A PNG starts with an 8-byte signature, then the header chunk's 4-byte length and 4-byte type,
  // so width sits at 16 and height at 20, and 24 bytes are needed to read both. Shorter or foreign
  // data gives 0 by 0, which fails the caller's comparison with 16 by 16.
  if (png.size() < 24 || !png.startsWith("\x89PNG")) return {0, 0};
  // PNG stores integers high byte first: 00 00 00 10 reads as 16. The casts to quint8 keep a byte
  // of 0x80 or more from being sign-extended where char is signed.
  const auto be = [&](int at) {
    return (quint8(png[at]) << 24) | (quint8(png[at + 1]) << 16) | (quint8(png[at + 2]) << 8) | quint8(png[at + 3]);
  };
  return {be(16), be(20)};
}

TEST(OrvSvnRegistration, SixteenActionsInOrderAndTheOptions) {
  // Runs everything with and without the designer: the actions and options must be the same in
  // both, while pages may appear only with it.
  for (bool design : {false, true}) {
    SCOPED_TRACE(design);
    TOrvHost host(design);
    host.RegisterPackage(&OrvRegister);
    const auto& actions = host.ActionService().Actions();
    // Asserted rather than expected because the loop indexes kRows by the action's position; a
    // longer list would read past the table.
    ASSERT_EQ(actions.size(), std::size(kRows));
    for (size_t i = 0; i < actions.size(); ++i) {
      const Registered& row = kRows[i];
      SCOPED_TRACE(row.name);
      EXPECT_EQ(actions[i].category, QStringLiteral("Subversion"));
      EXPECT_EQ(actions[i].image, QString::fromLatin1(row.icon));
      EXPECT_EQ(TOrvAction::TypeIdOf(*actions[i].actionClass), QString::fromLatin1(row.typeId));
      std::unique_ptr<TOrvAction> action(TOrvActionService::CreateAction(actions[i].actionClass));
      ASSERT_TRUE(action);
      EXPECT_EQ(action->GetActionName(), QString::fromLatin1(row.name));
      // The topic is compared only where the row gives one.
      if (row.helpTopic) {
        EXPECT_EQ(action->GetHelpTopicID(), row.helpTopic);
      }
      QStringList pages;
      for (TOrvClass page : host.ActionService().PropertyPages(actions[i].actionClass))
        pages << QString::fromLatin1(page->className());
      // Compares the order as well as the names, so swapped tabs fail. Without the designer the
      // list must be empty.
      EXPECT_EQ(pages, design ? row.pages : QStringList());
      QFile icon(QStringLiteral(":/OrvRepoActions/%1.png").arg(actions[i].image));
      ASSERT_TRUE(icon.open(QIODevice::ReadOnly)) << row.icon;
      EXPECT_EQ(PngSize(icon.readAll()), qMakePair(16, 16));
    }
    EXPECT_NE(SubversionOptions(&host.Services()), nullptr);
    // The lookup through the services and the global accessor must give the same object. The null
    // check before it matters, because two null pointers would also compare equal.
    EXPECT_EQ(SubversionOptions(&host.Services()), SubversionDefaults());
    EXPECT_EQ(SubversionDefaults()->GetImplementation()->GetCategory(), QStringLiteral("Version Control Systems"));
    QStringList optionPages;
    for (TOrvClass page : host.OptionsService().OptionPages(&TSubversionOptions::staticMetaObject))
      optionPages << QString::fromLatin1(page->className());
    const QStringList threePages = {"TSubversionOptionsFrame", "TSubversionUtilityOptionsFrame",
                                    "TSubversionRepositoryOptionsFrame"};
    EXPECT_EQ(optionPages, design ? threePages : QStringList());
  }
}

// The pages keep an order of their own: Update, Status, Switch and Revert follow MkDir.
TEST(OrvSvnRegistration, PagesRegisterInTheirOwnOrder) {
  // Needs the designer, since without it no pages are registered and the list would be empty.
  TOrvHost host(true);
  host.RegisterPackage(&OrvRegister);
  QStringList order;
  // Strips the common prefix, so "action.svn.update" is compared as "update".
  for (const auto& [actionClass, pages] : host.ActionService().PageRegistrations())
    order << TOrvAction::TypeIdOf(*actionClass).mid(QStringLiteral("action.svn.").size());
  EXPECT_EQ(order, (QStringList{"add", "delete", "checkout", "cleanup", "commit", "copy", "export", "import", "info",
                                "mkdir", "update", "status", "switch", "revert", "generic", "pinexternal"}));
}

// Options are set first, then the actions are created, then one option changes. The values found
// afterwards show when the copy was taken.
TEST(OrvSvnRegistration, NewActionsCopyTheOptionsOfTheirTime) {
  TOrvHost host;
  host.RegisterPackage(&OrvRegister);
  IOrvSubversionOptions* options = SubversionOptions(&host.Services());
  options->SetConfigDir(QStringLiteral("/cfg"));
  options->SetDefaultWorkFolder(QStringLiteral("/work"));
  options->SetDefaultRepository(QStringLiteral("file:///repo"));
  options->SetDefaultUser(QStringLiteral("eve"));
  options->SetDiff3Command(QStringLiteral("/usr/bin/diff3"));
  options->SetQuiet(true);
  const TOrvClass update = host.ActionService().FindByTypeId(QStringLiteral("action.svn.update"));
  // Export is created beside Update to check the user and the repository; the default repository
  // arrives there under the name Source.
  const TOrvClass exp = host.ActionService().FindByTypeId(QStringLiteral("action.svn.export"));
  std::unique_ptr<TOrvAction> a(TOrvActionService::CreateAction(update));
  std::unique_ptr<TOrvAction> e(TOrvActionService::CreateAction(exp));
  // Changed after both actions exist. Update must still report /cfg, which it would not if it read
  // the options on each access.
  options->SetConfigDir(QStringLiteral("/later"));
  EXPECT_EQ(a->property("ConfigDir").toString(), QStringLiteral("/cfg"));
  EXPECT_EQ(a->property("WorkFolder").toString(), QStringLiteral("/work"));
  EXPECT_EQ(a->property("Diff3Command").toString(), QStringLiteral("/usr/bin/diff3"));
  EXPECT_TRUE(a->property("Quiet").toBool());
  // Nothing above sets this one, so it must already be true by default.
  EXPECT_TRUE(a->property("NonInteractive").toBool());
  EXPECT_EQ(e->property("UserName").toString(), QStringLiteral("eve"));
  EXPECT_EQ(e->property("Source").toString(), QStringLiteral("file:///repo"));
  QStringList hidden;
  a->GetHiddenProperties(hidden);
  EXPECT_TRUE(hidden.contains(QStringLiteral("Cookie")));
  QStringList alias;
  a->GetPropertyAlias(alias);
  EXPECT_TRUE(alias.contains(QStringLiteral("[Subversion]")));
  // In table order, only the switches Update publishes.
  EXPECT_EQ(alias.mid(alias.indexOf(QStringLiteral("[Subversion]")) + 1, 2),
            (QStringList{"ConfigDir=ConfigDir", "Diff3Command=Diff3Command"}));
  // The work folder's entry closes the list, after the section checked above.
  EXPECT_EQ(alias.last(), QStringLiteral("WorkFolder=WorkFolder"));
  QStringList help;
  a->GetPropertyHelp(help);
  EXPECT_TRUE(help.contains(
      QStringLiteral("Revision=[--revision] Repository revision identifier for the repository operation")));
}

// Every name the inspector's lists give is a property of the action; sections stay.
TEST(OrvSvnRegistration, HiddenAliasAndHelpListsNameOnlyRealProperties) {
  TOrvHost host;
  host.RegisterPackage(&OrvRegister);
  // Gathers the hidden names of all actions. The loop below would also pass on empty lists, so the
  // checks at the end make sure that known names are still there.
  QStringList hiddenSomewhere;
  for (const TOrvRegisteredAction& registered : host.ActionService().Actions()) {
    std::unique_ptr<TOrvAction> action(TOrvActionService::CreateAction(registered.actionClass));
    SCOPED_TRACE(action->TypeId().toStdString());
    QStringList hidden, alias, help;
    action->GetHiddenProperties(hidden);
    action->GetPropertyAlias(alias);
    action->GetPropertyHelp(help);
    for (const QStringList* list : {&hidden, &alias, &help})
      for (const QString& entry : *list) {
        // Entries in brackets are section headings, not properties.
        if (entry.startsWith(u'[')) continue;
        // Takes the text before the first equals sign, so "ConfigDir=ConfigDir" gives ConfigDir.
        // An entry without one, such as Cookie in the hidden list, is taken whole.
        const QString name = entry.section(u'=', 0, 0);
        // indexOfProperty gives -1 for a name the class does not declare, so a list naming a
        // property of some other action fails here.
        EXPECT_GE(action->metaObject()->indexOfProperty(name.toLatin1().constData()), 0) << entry.toStdString();
      }
    hiddenSomewhere << hidden;
  }
  // What the actions publish is still hidden where they publish it.
  EXPECT_TRUE(hiddenSomewhere.contains(QStringLiteral("OverrideRepository")));
  EXPECT_TRUE(hiddenSomewhere.contains(QStringLiteral("Cookie")));
  EXPECT_TRUE(hiddenSomewhere.contains(QStringLiteral("TotalItemsModified")));
}

// The password reaches a project file only encrypted, and comes back from it.
TEST(OrvSvnRegistration, PasswordsAreStoredOnlyEncrypted) {
  // Declared first, so the key is in place for every save and load in the loop and is the last
  // thing to be undone.
  TOrvScopedEnv key("ORV_SECRET_KEY", QByteArray("00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff"));
  TOrvHost host;
  host.RegisterPackage(&OrvRegister);
  int withPassword = 0;
  for (const TOrvRegisteredAction& registered : host.ActionService().Actions()) {
    std::unique_ptr<TOrvAction> action(TOrvActionService::CreateAction(registered.actionClass));
    // Actions without the property are skipped; setProperty on an undeclared name would return
    // false and stop the test at the assertion below.
    if (action->metaObject()->indexOfProperty("Password") < 0) continue;
    SCOPED_TRACE(registered.image.toStdString() + " " + action->TypeId().toStdString());
    // Counted so that the test cannot pass by skipping everything: sixteen actions less three
    // gives the 13 expected at the end.
    ++withPassword;
    ASSERT_TRUE(action->setProperty("Password", QStringLiteral("plain pw")));
    pugi::xml_document doc;
    pugi::xml_node node = doc.append_child("action");
    // The node is a handle into doc, so what Save writes there shows up in the text serialized
    // from doc.
    TOrvPropertyStreamer::Save(*action, node);
    std::ostringstream text;
    doc.save(text);
    // Searches the whole document, so the plain text may not turn up in any other element or
    // attribute either.
    EXPECT_EQ(text.str().find("plain pw"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("encrypted=\"true\""), std::string::npos) << text.str();
    // A fresh instance, so the password compared below can only have come from the node.
    std::unique_ptr<TOrvAction> loaded(TOrvActionService::CreateAction(registered.actionClass));
    // The callback turns any message reported while loading into a failure, even if Load itself
    // returns true.
    ASSERT_TRUE(TOrvPropertyStreamer::Load(
        *loaded, node, [](const pugi::xml_node&, const QString& m, bool) { ADD_FAILURE() << m.toStdString(); }));
    EXPECT_EQ(loaded->property("Password").toString(), QStringLiteral("plain pw"));
  }
  // All but Add, Cleanup and Revert take one.
  EXPECT_EQ(withPassword, 13);
}

}  // namespace
