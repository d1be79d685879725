// Wizards on the designer's menu: registered through a package's design walk,
// run on the open project's whole tree, undone as one step.
#include "OrvFakeUIServices.h"
#include "OrvScopedEnv.h"
#include "OrvTestHost.h"

#include "Core/Designer/OrvWizardService.h"
#include "Core/Host/OrvHost.h"
#include "Core/Host/OrvProject.h"
#include "Core/Sdk/OrvRegistration.h"
#include "Core/Sdk/TOrvAction.h"
#include "Designer/OrvDesignerHost.h"
#include "Designer/OrvDesignerWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTreeWidget>

// Defined outside this file. The fixture registers it ahead of the wizard's package, because
// RegisterWizard takes its icon from the first registered action and front() needs the list to
// hold at least one.
ORV_PACKAGE_EXPORT void OrvRegister(IPackageLoadContext* context);

namespace {

// Disables every action it finds; marks the project only when it found some.
class TDisableAllWizard : public IWizard {
  Q_OBJECT
public:
  // Registration hands over only the staticMetaObject, and QMetaObject::newInstance() finds just
  // the constructors marked Q_INVOKABLE. Without the mark the class could not be created from its
  // meta-object.
  Q_INVOKABLE TDisableAllWizard() = default;
  // On an empty project the list is empty, seen becomes 0 and the project is not marked, so the
  // run counts as no change.
  void Execute(TCoreWizardService& service, QWidget*) override {
    const QList<TOrvAction*> found = service.GetActionsOfType(&TOrvAction::staticMetaObject);
    seen = found.size();
    for (TOrvAction* action : found) action->SetEnabled(false);
    if (!found.isEmpty()) service.MarkSelectedProjectAsModified();
  }
  // Static because the tests never hold the instance that the menu runs. -1 means Execute() has
  // not run, 0 that it ran and found no action.
  static inline int seen = -1;
};

// ASSERT_TRUE and ASSERT_NE return from this function only: a failure here is recorded and leaves
// the wizard unregistered, but the code that called it goes on.
void RegisterWizard(IPackageLoadContext& context, bool designTime) {
  ASSERT_TRUE(designTime);
  auto* wizards = context.Services().Find<TCoreWizardService>();
  ASSERT_NE(wizards, nullptr);
  wizards->RegisterWizardClass(&TDisableAllWizard::staticMetaObject, "Disable Everything", "Disables all actions",
                               context.ActionService().Actions().front().image, true);
}

// A package of its own whose only row is the wizard's design unit.
void RegisterWizardPackage(IPackageLoadContext* context) {
  TOrvCatalogueRow row;
  row.designUnit = &RegisterWizard;
  OrvRegisterCatalogue(*context, {row}, {});
}

class DesignerWizards : public testing::Test {
protected:
  DesignerWizards() {
    // The service goes in before the packages, since RegisterWizard looks it up with Find() and
    // fails without it. The window comes last, when the wizard is already registered.
    host.Services().Register<TCoreWizardService>(&wizards);
    host.RegisterPackage(&OrvRegister);
    host.RegisterPackage(&RegisterWizardPackage);
    window = std::make_unique<TOrvDesignerWindow>(host, &ui.Services());
    // The static outlives each test, so a count left by an earlier one has to be cleared.
    TDisableAllWizard::seen = -1;
  }
  // Adds whatever action the filter text leaves chosen in the palette; the command itself is given
  // no action.
  void Add(const QString& search) {
    window->PaletteFilter()->setText(search);
    window->Command("actAdd")->trigger();
  }
  // The digit is the wizard's index, the same one RunWizard() takes. The result is null when there
  // is no such entry, so assert on it before use.
  QAction* Entry() const { return window->findChild<QAction*>("actWizard0"); }

  // Members are destroyed in reverse order: the window goes first, while the host, the UI services
  // and the wizard service it was built on still exist. Keep this order when adding members.
  TCoreWizardService wizards;
  TOrvHost host{true};
  TOrvFakeUIServices ui;
  std::unique_ptr<TOrvDesignerWindow> window;
};

TEST_F(DesignerWizards, MenuShowsEachWizardWithItsCaptionAndIcon) {
  ASSERT_EQ(wizards.Wizards().size(), 1u);
  EXPECT_TRUE(wizards.Wizards()[0].flags);
  auto* menu = window->findChild<QMenu*>("mnuWizards");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->title(), "&Wizards");
  ASSERT_NE(Entry(), nullptr);
  EXPECT_EQ(Entry()->text(), "Disable Everything");
  EXPECT_EQ(Entry()->statusTip(), "Disables all actions");
  EXPECT_FALSE(Entry()->icon().isNull());
}

TEST_F(DesignerWizards, RunsOverNestedActionsAndUndoesAsOneStep) {
  Add("copy file");
  Add("copy file");
  // Path {1} is the second top-level action. Indenting makes it a child of the first, which leaves
  // one top-level action with one child.
  window->SelectPath({1});
  window->Command("actIndent")->trigger();
  ASSERT_EQ(window->Document().Project().Actions().size(), 1);
  const QByteArray before = window->Document().Text();

  Entry()->trigger();
  EXPECT_EQ(TDisableAllWizard::seen, 2);  // the child too
  TOrvAction* parent = window->Document().Project().Actions().at(0);
  EXPECT_FALSE(parent->Enabled());
  EXPECT_FALSE(parent->ChildActions().at(0)->Enabled());
  EXPECT_TRUE(window->Document().Modified());

  // Two actions were changed, yet a single Undo() must bring back the same text byte for byte.
  ASSERT_TRUE(window->Document().Undo());
  EXPECT_EQ(window->Document().Text(), before);
  // Fetched from the document again, so the test does not depend on the parent pointer surviving
  // the undo.
  EXPECT_TRUE(window->Document().Project().Actions().at(0)->Enabled());
  // Cleared once the wizard is done: nothing may reach a project it no longer runs on.
  EXPECT_EQ(wizards.SelectedProject(), nullptr);
}

TEST_F(DesignerWizards, AWizardThatChangesNothingLeavesNoUndoStep) {
  window->Document().New();
  EXPECT_FALSE(window->RunWizard(0));
  // 0 and not -1: the wizard did run, so the false above comes from its changing nothing.
  EXPECT_EQ(TDisableAllWizard::seen, 0);
  EXPECT_FALSE(window->Document().CanUndo());
  EXPECT_FALSE(window->Document().Modified());
  EXPECT_FALSE(window->RunWizard(1));  // no such wizard
}

TEST(WizardService, AnswersNothingWithoutAProjectAndRefusesNonWizards) {
  TCoreWizardService service;
  EXPECT_TRUE(service.GetActionsOfType(&TOrvAction::staticMetaObject).isEmpty());
  service.MarkSelectedProjectAsModified();  // no project: nothing to mark, no crash
  // TOrvAction has a meta-object but is not an IWizard, so the answer is null.
  EXPECT_EQ(TCoreWizardService::CreateWizard(&TOrvAction::staticMetaObject), nullptr);
  EXPECT_NE(TCoreWizardService::CreateWizard(&TDisableAllWizard::staticMetaObject), nullptr);
}

TEST(WizardService, ARunTimeHostNeverCallsDesignUnits) {
  TOrvHost runTime(false);
  TCoreWizardService service;
  runTime.Services().Register<TCoreWizardService>(&service);
  // Had the design unit been called, it would have failed its own designTime check as well as
  // filling the list.
  runTime.RegisterPackage(&RegisterWizardPackage);
  EXPECT_TRUE(service.Wizards().empty());
}

// The designer as orvdesign starts it: the host offers the service before the
// packages load, so the Delphi package's wizard is on the menu with its icon.
TEST(DesignerHostWizards, APackageLoadedFromItsFileAddsItsWizardToTheMenu) {
  TOrvTempTree tree;
  tree.Add("plugins/");
  // Only this one package is linked into the plugin folder, which is what lets the test expect no
  // second wizard at the end.
  ASSERT_TRUE(QFile::link(ORV_PLUGIN_DIR "/libOrvRadActions.so", tree.Path("plugins/libOrvRadActions.so")));
  // The variables are set before the designer host is constructed, as it loads the packages then.
  // The tree is declared first so that its folders outlive everything that points into them.
  TOrvScopedEnv plugins{"ORV_PLUGIN_PATH", tree.Path("plugins").toUtf8()};
  TOrvScopedEnv machine{"ORV_MACHINE_REGISTRY", tree.Path("machine").toUtf8()};
  TOrvScopedEnv config{"XDG_CONFIG_HOME", tree.Path("config").toUtf8()};
  TOrvDesignerHost designer(tree.Path("options.ini"));
  ASSERT_TRUE(designer.Problems().isEmpty()) << designer.Problems().join('\n').toStdString();
  TOrvFakeUIServices ui;
  TOrvDesignerWindow window(designer.Host(), &ui.Services());
  auto* entry = window.findChild<QAction*>("actWizard0");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->text(), "Change Delphi Compiler Version");
  EXPECT_FALSE(entry->icon().isNull());
  EXPECT_EQ(window.findChild<QAction*>("actWizard1"), nullptr);
}

}  // namespace

#include "OrvDesignerWizardTests.moc"
