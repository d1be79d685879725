// The Change Delphi Compiler Version wizard, registered by the package's
// design walk and driven offscreen on a project of Build Delphi actions.
#include "PlugIns/DelphiPackage/Pages/OrvDelphiVersionWizardForm.h"

#include "Core/Host/OrvHost.h"
#include "Core/Sdk/TOrvAction.h"
#include "Forms/OrvDialogRunner.h"
#include "OrvFindControl.h"
#include "OrvScopedEnv.h"
#include "OrvTestHost.h"
#include "PlugIns/DelphiPackage/ProjectFiles/OrvBPGFileIterator.h"
#include "PlugIns/DelphiPackage/Resources/OrvBorlandResourceCompiler.h"
#include "PlugIns/DelphiPackage/BuildDelphi/OrvDelphiCompiler.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiTypes.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

// Declared by hand so that its address can be passed to RegisterPackage; the C linkage must match
// the definition or the link fails.
extern "C" void OrvRegister(IPackageLoadContext* context);

namespace {

// The selected project: a group with a nested Build Delphi action, and others beside it.
class TProject : public IOrvWizardProject {
public:
  // Gives the top level only, so the wizard has to walk into child actions itself to find the
  // nested ones.
  QList<TOrvAction*> ProjectActions() const override { return roots; }
  void MarkModified() override { ++marks; }
  QList<TOrvAction*> roots;
  // A count and not a flag, so a test can tell one mark for the whole run from one per changed
  // action.
  int marks = 0;
};

// Copies of what the dialog showed, taken while it was open, so a test can check them after the
// wizard has returned.
struct Seen {
  QString title, intro, delphiCount, resourceCount;
  bool okEnabled = false, listEnabled = false;
  QStringList items;
  QString selected;
};

class ChangeVersionWizard : public testing::Test {
protected:
  // The wizard finds its project through the service, so this has to be set before Execute is
  // called.
  ChangeVersionWizard() { service.SetSelectedProject(&project); }
  ~ChangeVersionWizard() override {
    // The driver outlives a call to Run and holds references to that call's local variables, so it
    // must be cleared before anything else opens a dialog.
    OrvSetModalDriver({});
    // Only top-level actions are in this list; one added under a parent is not, so it is not
    // deleted twice here.
    qDeleteAll(project.roots);
  }

  template <class T>
  T* Add(TOrvAction* parent = nullptr) {
    auto* action = new T;
    if (parent)
      parent->AddChildAction(action);
    else
      project.roots << action;
    return action;
  }

  // Runs the wizard; the driver records the dialog, picks `version` (when >= 0) and presses `button`.
  Seen Run(int version, const char* button) {
    // The texts and states are read before a version is picked, so selected is the wizard's own
    // first choice and okEnabled its state on opening.
    Seen seen;
    OrvSetModalDriver([&](QDialog& dialog) {
      seen.title = dialog.windowTitle();
      seen.intro = OrvFindControl<QLabel>(dialog, "lblIntro")->text();
      seen.delphiCount = OrvFindControl<QLabel>(dialog, "lblDelphiCount")->text();
      seen.resourceCount = OrvFindControl<QLabel>(dialog, "lblResourceCount")->text();
      auto* list = OrvFindControl<QComboBox>(dialog, "cbVersion");
      auto* ok = OrvFindControl<QPushButton>(dialog, "btnOk");
      seen.okEnabled = ok->isEnabled();
      seen.listEnabled = list->isEnabled();
      for (int i = 0; i < list->count(); ++i) seen.items << list->itemText(i);
      seen.selected = list->currentText();
      // Looked up by the version stored with the item, not by position: the list leaves some
      // versions out, so the two differ. With -1 the preset choice stays.
      if (version >= 0) list->setCurrentIndex(list->findData(version));
      OrvFindControl<QPushButton>(dialog, button)->click();
      return dialog.result();
    });
    TDelphiChangeCompilerVersionWizard().Execute(service, nullptr);
    return seen;
  }

  TCoreWizardService service;
  TProject project;
};

// Two Delphi actions at different depths and one resource compiler action show that the walk goes
// into groups and counts the two kinds apart. The Delphi actions start at different versions and
// must end at the same one.
TEST_F(ChangeVersionWizard, OkSetsTheGenerationOnEveryActionFoundAndMarksTheProject) {
  auto* top = Add<TDelphiCompilerAction>();
  auto* group = Add<TBPGFileIterator>();
  auto* nested = Add<TDelphiCompilerAction>(group);
  auto* resources = Add<TBorlandResourceCompilerAction>(group);
  top->SetDelphiVersion(Delphi7);
  nested->SetDelphiVersion(Delphi2007);

  const Seen seen = Run(DelphiXE2, "btnOk");
  EXPECT_EQ(seen.title, "Change Delphi Compiler Version");
  EXPECT_EQ(seen.intro, "Change the Delphi compiler version on all Delphi actions in the selected project. ");
  EXPECT_EQ(seen.delphiCount, "Delphi actions found : 2");
  EXPECT_EQ(seen.resourceCount, "Resource  Compiler actions found : 1");
  EXPECT_TRUE(seen.okEnabled);
  EXPECT_TRUE(seen.listEnabled);
  // Delphi 3 to 7 and 2005 to 13; no C++ Builder generation, the newest chosen.
  ASSERT_EQ(seen.items.size(), 26);
  EXPECT_EQ(seen.items.first(), CompilerVersionDisplayName(Delphi3));
  // Delphi 3 to 7 fill indexes 0 to 4, so Delphi 2005 follows directly at 5, with no C++ Builder
  // entry between them.
  EXPECT_EQ(seen.items.at(4), CompilerVersionDisplayName(Delphi7));
  EXPECT_EQ(seen.items.at(5), CompilerVersionDisplayName(Delphi2005));
  for (int bcb = BCB3; bcb <= BCB7; ++bcb)
    EXPECT_FALSE(seen.items.contains(CompilerVersionDisplayName(TCompilerVersion(bcb)))) << bcb;
  EXPECT_EQ(seen.selected, CompilerVersionDisplayName(Delphi13));

  EXPECT_EQ(top->GetDelphiVersion(), DelphiXE2);
  EXPECT_EQ(nested->GetDelphiVersion(), DelphiXE2);
  EXPECT_EQ(resources->property("CompilerVersion").toInt(), int(DelphiXE2));
  // One mark for the run, although three actions were changed.
  EXPECT_EQ(project.marks, 1);
}

// A version is picked before Cancel is pressed, so the test would fail if the choice alone were
// enough to change the action.
TEST_F(ChangeVersionWizard, CancelChangesNothing) {
  auto* action = Add<TDelphiCompilerAction>();
  action->SetDelphiVersion(Delphi2010);
  Run(DelphiXE, "btnCancel");
  EXPECT_EQ(action->GetDelphiVersion(), Delphi2010);
  EXPECT_EQ(project.marks, 0);
}

// The project is not empty, but its group is neither kind of action. With nothing to change, the
// version list is left unfilled and OK cannot be pressed.
TEST_F(ChangeVersionWizard, AProjectWithoutTheirActionsShowsNoneAndOffersNothing) {
  Add<TBPGFileIterator>();
  const Seen seen = Run(-1, "btnCancel");
  EXPECT_EQ(seen.delphiCount, "Delphi actions found : 0");
  EXPECT_EQ(seen.resourceCount, "Resource  Compiler actions found : 0");
  EXPECT_FALSE(seen.okEnabled);
  EXPECT_FALSE(seen.listEnabled);
  EXPECT_TRUE(seen.items.isEmpty());
}

// OK needs just one action of either kind. The group beside it is compared before and after to
// show that it is passed over.
TEST_F(ChangeVersionWizard, ResourceCompilerActionsAloneAreEnoughAndAreTheOnlyOnesChanged) {
  auto* resources = Add<TBorlandResourceCompilerAction>();
  auto* other = Add<TBPGFileIterator>();
  const QByteArray before = other->property("BPGFile").toByteArray();
  const Seen seen = Run(Delphi2009, "btnOk");
  EXPECT_TRUE(seen.okEnabled);
  EXPECT_EQ(resources->property("CompilerVersion").toInt(), int(Delphi2009));
  EXPECT_EQ(other->property("BPGFile").toByteArray(), before);
  EXPECT_EQ(project.marks, 1);
}

TEST(ChangeVersionWizardRegistration, TheDesignWalkRegistersItWithTheDelphiIcon) {
  TOrvTempTree tree;
  // Both variables point into the temporary tree before a host exists, so that it does not work
  // with the user's own settings. Being declared first, they are also restored last, after the
  // hosts are gone.
  TOrvScopedEnv machine{"ORV_MACHINE_REGISTRY", tree.Path("machine").toUtf8()};
  TOrvScopedEnv config{"XDG_CONFIG_HOME", tree.Path("config").toUtf8()};
  TCoreWizardService wizards;
  TOrvHost host(true);
  // The service has to be registered before the package, because registering the package is what
  // fills its list of wizards.
  host.Services().Register<TCoreWizardService>(&wizards);
  host.RegisterPackage(&OrvRegister);
  ASSERT_EQ(wizards.Wizards().size(), 1u);
  const TOrvRegisteredWizard& wizard = wizards.Wizards()[0];
  EXPECT_EQ(wizard.wizardClass, &TDelphiChangeCompilerVersionWizard::staticMetaObject);
  EXPECT_EQ(wizard.caption, "Change Delphi Compiler Version");
  EXPECT_EQ(wizard.description, "Change Delphi Compiler Version");
  EXPECT_EQ(wizard.image, "DELPHI");
  EXPECT_TRUE(wizard.flags);
  EXPECT_NE(TCoreWizardService::CreateWizard(wizard.wizardClass), nullptr);

  // The same package in a host created with false adds no wizard, although the service is there to
  // take one.
  TCoreWizardService runTimeWizards;
  TOrvHost runTime(false);
  runTime.Services().Register<TCoreWizardService>(&runTimeWizards);
  runTime.RegisterPackage(&OrvRegister);
  EXPECT_TRUE(runTimeWizards.Wizards().empty());
}

}  // namespace
