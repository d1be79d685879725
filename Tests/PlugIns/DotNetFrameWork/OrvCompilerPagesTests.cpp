// The project compiler page offscreen, with the fake dialogs.
#include "Core/Host/OrvHost.h"
#include "Forms/OrvDialogRunner.h"
#include "Forms/OrvPathEditor.h"
#include "OrvDotNetFake.h"
#include "OrvFakeUIServices.h"
#include "OrvFindControl.h"
#include "OrvTestHost.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvProjectCompilerFrame.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvProjectCompilers.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

// The declaration's C linkage has to match the definition, or the tests would not link. The last
// test passes this function to RegisterPackage to fill a real host with the package's actions and
// pages.
extern "C" void OrvRegister(IPackageLoadContext* context);

namespace {

// Gives the smallest C# project text these tests need, with one Config element per name. Names go
// in unescaped, so one holding a quote, & or < would break the XML. An empty list gives Settings
// without any Config.
QByteArray Project(const QStringList& configs) {
  QByteArray text = "<VisualStudioProject><CSHARP SchemaVersion=\"2.0\"><Build><Settings AssemblyName=\"a\">";
  for (const QString& c : configs) text += "<Config Name=\"" + c.toUtf8() + "\" OutputPath=\"bin\"/>";
  return text + "</Settings></Build></CSHARP></VisualStudioProject>";
}

QStringList Items(const QComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  return items;
}

// Member order matters here. The action is created by host, so host must be declared before it,
// and page comes last so that it is destroyed first, while the action and the fake services it was
// given still exist.
struct TPageFixture {
  TOrvDotNetFake fake;
  TOrvFakeUIServices ui;
  TOrvTestHost host;
  std::unique_ptr<TOrvCSProjCompilerAction> action = host.Create<TOrvCSProjCompilerAction>();
  TProjectCompilerFrame page;
  // This runs after the members are built, so the action already exists when v4.0 is added. Attach
  // must come before any button is clicked, so that the page's dialogs reach the fake.
  TPageFixture() {
    fake.AddVersion(QStringLiteral("v4.0"), {QStringLiteral("Framework")});
    ui.Attach(&page);
  }
  QComboBox* Configs() { return OrvFindControl<QComboBox>(page, "cbConfigs"); }
  QLineEdit* Edit(const char* name) { return OrvFindControl<QLineEdit>(page, name); }
};

TEST(OrvProjectCompilerPage, ReadsTheConfigurationsOfTheExpandedProject) {
  TPageFixture f;
  f.fake.Tree().Add(QStringLiteral("p/a.csproj"), Project({"Debug", "Release"}));
  // The stored path %SRC%/a.csproj leads to the file only after SRC is expanded, so a filled list
  // proves that the page expands it before reading.
  f.host.SetVar(QStringLiteral("SRC"), f.fake.Tree().Path(QStringLiteral("p")));
  f.action->setProperty("ProjectFile", "%SRC%/a.csproj");
  f.action->setProperty("ConfigName", "Release");
  f.action->setProperty("LibLocations", "/l1,/l2");
  f.action->setProperty("CFResGen", "cf.exe");
  f.action->setProperty("SDKPath", "/cf");
  f.page.ReadActionData(f.action.get());
  EXPECT_EQ(Items(f.Configs()), (QStringList{"Debug", "Release"}));
  EXPECT_EQ(f.Configs()->currentIndex(), 1);
  EXPECT_EQ(f.Edit("txtAssemblySearchPaths")->text(), QStringLiteral("/l1,/l2"));

  // Reload after the file changed on disk; the stored name is gone, so nothing is selected.
  f.fake.Tree().Add(QStringLiteral("p/a.csproj"), Project({"Debug", "Nightly"}));
  OrvFindControl<QPushButton>(f.page, "btnReload")->click();
  EXPECT_EQ(Items(f.Configs()), (QStringList{"Debug", "Nightly"}));
  EXPECT_EQ(f.Configs()->currentIndex(), -1);

  // Typed text that is no list item leaves no item selected, so writing has to take the combo's
  // text, not its current item.
  f.Configs()->setEditText(QStringLiteral("Custom|x86"));
  f.Edit("txtCFPath")->setText(QStringLiteral("/cf2"));
  f.page.WriteActionData(f.action.get());
  EXPECT_EQ(f.action->property("ConfigName").toString(), QStringLiteral("Custom|x86"));
  EXPECT_EQ(f.action->property("SDKPath").toString(), QStringLiteral("/cf2"));
  // The variable survives the round trip: the page expands the path to read the project but writes
  // back the text as it was entered.
  EXPECT_EQ(f.action->property("ProjectFile").toString(), QStringLiteral("%SRC%/a.csproj"));
}

TEST(OrvProjectCompilerPage, BrowsingAProjectReloadsAndUsesTheActionsFilter) {
  TPageFixture f;
  f.fake.Tree().Add(QStringLiteral("b.csproj"), Project({"One"}));
  f.page.ReadActionData(f.action.get());
  EXPECT_EQ(f.Configs()->count(), 0);  // no project yet
  // The fake answers the next dialog with this path, so it is set before the click.
  f.ui.choice = f.fake.Tree().Path(QStringLiteral("b.csproj"));
  OrvFindControl<QToolButton>(f.page, "btnProjectFile")->click();
  // An assertion, not an expectation, because calls[0] is read on the next line.
  ASSERT_EQ(f.ui.calls.size(), 1u);
  EXPECT_EQ(f.ui.calls[0].filter, f.action->GetProjectFilter());
  EXPECT_EQ(Items(f.Configs()), QStringList{"One"});

  f.ui.choice = QStringLiteral("/sdk/cf");
  OrvFindControl<QToolButton>(f.page, "btnCFPath")->click();
  // Each browse click adds a call, so back() is the one just made.
  EXPECT_EQ(f.ui.calls.back().title, QStringLiteral("Select Compact Framework SDK Path"));
  EXPECT_EQ(f.Edit("txtCFPath")->text(), QStringLiteral("/sdk/cf"));

  f.ui.choice = QStringLiteral("/cf/CFResGen.exe");
  OrvFindControl<QToolButton>(f.page, "btnCFResCompiler")->click();
  EXPECT_EQ(f.ui.calls.back().filter, QStringLiteral("CF ResGen Compiler(CFResGen.exe)|CFResGen.exe"));
}

TEST(OrvProjectCompilerPage, SearchPathsGoThroughThePathEditorWithCommas) {
  TPageFixture f;
  f.page.ReadActionData(f.action.get());
  f.Edit("txtAssemblySearchPaths")->setText(QStringLiteral("/a,/b"));
  QString title;
  // The driver stands in for the user: it gets the dialog and returns its result code. Any dialog
  // but the path editor is rejected, which leaves title empty and fails the check below.
  OrvSetModalDriver([&](QDialog& dialog) {
    auto* editor = qobject_cast<TOrvPathEdit*>(&dialog);
    if (!editor) return int(QDialog::Rejected);
    title = editor->windowTitle();
    // The editor opens with /a and /b, and Add() appends the typed /c. Accepting joins the three
    // entries with commas again.
    editor->findChild<QLineEdit*>()->setText(QStringLiteral("/c"));
    editor->Add();
    return int(QDialog::Accepted);
  });
  OrvFindControl<QToolButton>(f.page, "btnAssemblySearchPaths")->click();
  // The driver holds a reference to the local title, so it is removed before the test ends.
  OrvSetModalDriver({});
  EXPECT_EQ(title, QStringLiteral("Assembly Search Paths"));
  EXPECT_EQ(f.Edit("txtAssemblySearchPaths")->text(), QStringLiteral("/a,/b,/c"));
}

TEST(OrvProjectCompilerPage, EachProjectActionHasItsPage) {
  TOrvHost host(true);
  host.RegisterPackage(&OrvRegister);
  const std::pair<const QMetaObject*, const char*> rows[] = {
      {&TOrvCSProjCompilerAction::staticMetaObject, "C# Project"},
      {&TOrvVBProjCompilerAction::staticMetaObject, "VB.NET Project"},
      {&TOrvJSProjCompilerAction::staticMetaObject, "J# Project"},
      {&TOrvBorlandCSBuilderProjCompilerAction::staticMetaObject, "C# Builder Project"}};
  // newInstance() works through the meta-object and returns null when the page class has no
  // invokable constructor that takes no arguments. Both assertions stop the test before a missing
  // page is used.
  for (const auto& [cls, caption] : rows) {
    const auto pages = host.ActionService().PropertyPages(cls);
    ASSERT_EQ(pages.size(), 1) << cls->className();
    std::unique_ptr<QObject> page(pages[0]->newInstance());
    ASSERT_TRUE(page) << pages[0]->className();
    EXPECT_EQ(qobject_cast<IPropertyPage*>(page.get())->PageName(), QLatin1String(caption));
  }
  const QString bds = TOrvBorlandCSBuilderProjCompilerAction().GetProjectFilter();
  EXPECT_EQ(bds, QStringLiteral("C# Builder Files (*.bdsproj)|*.bdsproj|All Files (*.*)|*.*"));
}

}  // namespace
