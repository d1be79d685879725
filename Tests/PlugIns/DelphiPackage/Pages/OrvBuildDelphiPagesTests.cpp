// The eight Build Delphi pages as the designer shows them: registered by the package, in one
// property dialog, telling one another what the Project page reads and loads.
#include "Core/Designer/OrvPropertyDialog.h"
#include "Core/Host/OrvHost.h"
#include "OrvDelphiProjectFilesFixture.h"
#include "OrvFakeUIServices.h"
#include "OrvFindControl.h"
#include "OrvScopedEnv.h"
#include "PlugIns/DelphiPackage/BuildDelphi/OrvDelphiCompiler.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

ORV_PACKAGE_EXPORT void OrvRegister(IPackageLoadContext* context);

namespace {

// Gives each test its own project files, host, action and dialog, with the pages already read and
// settled. Pages are addressed by tab index, for example 0 for Project, 2 for Linker, 3 for
// Directories and 7 for CBuilder.
class BuildDelphiPages : public OrvDelphiProjectFiles {
protected:
  void SetUp() override {
    host.RegisterPackage(&OrvRegister);
    // The files and the action's properties come before the dialog, because its pages read the
    // action while it is being constructed.
    Write("app.dpr", "program app;");
    // Three entries are looked for later, each on a different page: ExeDescription on Linker,
    // OutputDir on Directories and UsePackages on Project.
    Write("app.dof",
          "[Linker]\r\nMapFile=3\r\nExeDescription=From the project\r\n"
          "[Directories]\r\nOutputDir=bin\r\nUsePackages=1\r\nPackages=Rtl;VCL\r\n");
    action.setProperty("ProjectFile", Path("app.dpr"));
    action.SetDelphiVersion(Delphi7);
    dialog = std::make_unique<TOrvPropertyDialog>(host.ActionService(), &action, nullptr, &ui.Services());
    // The settings-source step follows reading on a short timer.
    QElapsedTimer clock;
    // The test runs no event loop of its own, so events are pumped for 50 ms to let that timer
    // fire. Without this the pages would be examined before their read-only state has settled.
    clock.start();
    while (clock.elapsed() < 50) QCoreApplication::processEvents();
  }
  QWidget& Page(int i) const { return *dialog->Pages().at(i); }
  template <class T>
  T* Get(int page, const char* name) const {
    return OrvFindControl<T>(Page(page), name);
  }
  // The page's notice that the project file supplies its settings.
  bool ReadOnly(int i) const {
    // The dialog is never shown, so isVisible would be false throughout; isVisibleTo asks only
    // whether the label is hidden within its page. A page without the label counts as editable.
    auto* notice = Page(i).findChild<QLabel*>(QStringLiteral("lblDisabled"));
    return notice && notice->isVisibleTo(&Page(i));
  }

  // Members are built in this order and destroyed in reverse. Both environment overrides must be
  // in place before the host starts, and the dialog must go before the services, action and host
  // it was given.
  TOrvScopedEnv machine{"ORV_MACHINE_REGISTRY", Path("machine").toUtf8()};
  TOrvScopedEnv config{"XDG_CONFIG_HOME", Path("config").toUtf8()};
  TOrvHost host{true};
  TOrvFakeUIServices ui;
  TDelphiCompilerAction action;
  std::unique_ptr<TOrvPropertyDialog> dialog;
};

TEST_F(BuildDelphiPages, TheEightPagesComeInTabOrderAndGoReadOnlyByTheirGroup) {
  QStringList tabs;
  for (int i = 0; i < dialog->Tabs()->count(); ++i) tabs << dialog->Tabs()->tabText(i);
  EXPECT_EQ(tabs, (QStringList{"Project", "Compiler", "Linker", "Directories", "Version Info", "Resource Compiler",
                               "Platform SDK", "CBuilder"}));
  EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join('|').toStdString();
  for (int i = 0; i < 8; ++i) EXPECT_FALSE(ReadOnly(i)) << i;

  Get<QCheckBox>(0, "chkLoadSettings")->click();
  Get<QCheckBox>(0, "chkLinker")->click();
  // Linker (2) and CBuilder (7) edit the linker group.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(ReadOnly(i), i == 2 || i == 7) << i;
  // This second click clears the master box while chkLinker stays checked, so a chosen group has
  // no effect without the master box.
  Get<QCheckBox>(0, "chkLoadSettings")->click();
  for (int i = 0; i < 8; ++i) EXPECT_FALSE(ReadOnly(i)) << i;
  EXPECT_TRUE(Get<QLineEdit>(2, "edtExeDescription")->isEnabled());
}

TEST_F(BuildDelphiPages, LoadingProjectSettingsFillsThePagesAndOkWritesThemToTheAction) {
  ui.accept = true;  // "Continue?"
  Page(0).findChild<QAction*>(QStringLiteral("actLoadSettings"))->trigger();
  EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join('|').toStdString();
  EXPECT_EQ(Get<QLineEdit>(2, "edtExeDescription")->text(), "From the project");
  EXPECT_EQ(Get<QLineEdit>(3, "edtOutputDir")->text(), "bin");
  EXPECT_TRUE(Get<QCheckBox>(0, "chkUsePackages")->isChecked());
  EXPECT_NE(action.property("ExeDescription").toString(), "From the project") << "nothing before OK";

  // Apply is what OK does: it moves the controls' values into the action. A false result ends the
  // test, as the comparisons below would mean nothing.
  ASSERT_TRUE(dialog->Apply()) << ui.messages.join('|').toStdString();
  EXPECT_EQ(action.property("ExeDescription").toString(), "From the project");
  EXPECT_EQ(action.property("OutputDir").toString(), "bin");
}

}  // namespace
