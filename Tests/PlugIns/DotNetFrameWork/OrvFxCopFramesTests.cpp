/*
 * Exercises the FxCop property pages through their widgets, from single pages up to the whole
 * property dialog. A page is filled from an action by ReadActionData, changed through its controls
 * and stored by WriteActionData, and the action's properties show the result. Modal input is
 * answered by a driver and file dialogs by fake UI services, so no user is needed. The hint test
 * instead registers the package with a full host, because the folder shown comes from its options.
 */
#include "Core/Designer/OrvPropertyDialog.h"
#include "Core/Host/OrvHost.h"
#include "Forms/OrvDialogRunner.h"
#include "OrvAnalysisPageFixture.h"
#include "OrvFakeUIServices.h"
#include "OrvTestHost.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvFxCopAction.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvFxCopFrames.h"
#include "PlugIns/DotNetFrameWork/Options/OrvFxCopOptions.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QInputDialog>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QToolTip>

// Declared here so that the hint test can hand the package's entry point to the host; the C
// linkage has to match its definition.
extern "C" void OrvRegister(IPackageLoadContext* context);

namespace {

TEST(OrvFxCopPages, ListsAddEachItemOnceEditInPlaceAndOfferTheDefaultRulesFolder) {
  QStringList answers = {"c.dll"};
  // Answers the input dialog with the next prepared text. Any other dialog, or one more than
  // prepared, is rejected, so it cannot leave the test waiting.
  OrvSetModalDriver([&answers](QDialog& dialog) {
    auto* input = qobject_cast<QInputDialog*>(&dialog);
    if (!input || answers.isEmpty()) return int(QDialog::Rejected);
    input->setTextValue(answers.takeFirst());
    return int(QDialog::Accepted);
  });
  TFrameFxCopRules page;
  TOrvFxCopAction action;
  action.setProperty("Rules", QStringLiteral("a.dll,b.dll"));
  action.setProperty("ExludeRules", QStringLiteral("CA1000"));
  page.ReadActionData(&action);
  TFxCopList* rules = page.Rules();
  // An item already in the list is refused, and the written text below holds a.dll once.
  EXPECT_FALSE(rules->AddItem(QStringLiteral("a.dll")));
  // Row 1 is b.dll, which the driver's answer turns into c.dll at the same position.
  rules->List()->setCurrentRow(1);
  rules->EditSelected();
  // The driver refers to the local answers list, so it must be removed before that list goes out
  // of scope.
  OrvSetModalDriver({});
  QMenu* menu = rules->findChild<QMenu*>();
  ASSERT_NE(menu, nullptr);
  QStringList entries;
  for (QAction* a : menu->actions()) entries << a->text();
  EXPECT_EQ(entries, (QStringList{"Files...", "Folder...", "Other...", "", "Default Rules Folder"}));
  // Triggering the entry adds the folder as a new item and makes it the current one.
  menu->actions().last()->trigger();
  EXPECT_EQ(rules->List()->currentItem()->text(), QStringLiteral("$(FxCopDir)\\Rules"));
  page.findChild<QPlainTextEdit*>(QStringLiteral("memExludeRules"))
      ->setPlainText(QStringLiteral("CA1000\n\nCA 2000\n"));
  page.WriteActionData(&action);
  // The variable is stored unexpanded, so the action follows a later change of the tool's folder.
  EXPECT_EQ(action.property("Rules").toString(), QStringLiteral("a.dll,c.dll,$(FxCopDir)\\Rules"));
  // The blank line is dropped, and the rule containing a blank is quoted so that it reads back as
  // one item.
  EXPECT_EQ(action.property("ExludeRules").toString(), QStringLiteral("CA1000,\"CA 2000\""));
}

TEST(OrvFxCopPages, TheProjectFileDialogStartsAtTheExpandedTextWithItsExtension) {
  TOrvFakeUIServices ui;
  TOrvTestHost host;
  host.SetVar(QStringLiteral("Dir"), QStringLiteral("/work"));
  TFrameFxCopTargets page;
  ui.Attach(&page);
  // The action is created by the host that holds Dir, which lets the page expand $(Dir).
  auto action = host.Create<TOrvFxCopAction>();
  action->setProperty("ProjectFile", QStringLiteral("$(Dir)/a.FxCop"));
  page.ReadActionData(action.get());
  // The dialog is cancelled, but the fake still records how it was opened.
  ui.accept = false;
  Child<QToolButton>(page, "btnProjectFile")->click();
  ASSERT_EQ(ui.calls.size(), 1u);
  EXPECT_EQ(ui.calls[0].initial, QStringLiteral("/work/a.FxCop"));
  EXPECT_EQ(ui.calls[0].defaultExt, QStringLiteral("FxCop"));
  EXPECT_EQ(ui.calls[0].filter, QStringLiteral("FxCop Projects (*.FxCop)|*.FxCop|All files (*.*)|*.*"));
}

TEST(OrvFxCopPages, TheCultureListHoldsTheEmptyEntryAndSixtyEightCodes) {
  const QStringList cultures = TFrameFxCopOptions::Cultures();
  EXPECT_EQ(cultures.size(), 69);
  EXPECT_EQ(cultures.first(), QString());
  EXPECT_EQ(cultures.last(), QStringLiteral("zh-CHT"));
}

// The FxCop list pages show "$(FxCopDir)" in their items' hints as the folder it stands for.
TEST(OrvFxCopPageHints, ListItemsShowTheFxCopFolder) {
  TOrvHost host(true);
  host.RegisterPackage(&OrvRegister);
  auto* options = qobject_cast<TOrvFxCopOptions*>(
      host.OptionsService().FindOptions(QStringLiteral(".Net Tools"), QStringLiteral("FxCop")));
  ASSERT_NE(options, nullptr);
  // The folder part of this path, with its closing delimiter, becomes $(FxCopDir).
  options->SetFxCopExe(QStringLiteral("/opt/fxcop/FxCopCmd.exe"));
  TOrvFxCopAction action;
  action.setProperty("Rules", QStringLiteral("$(FxCopDir)\\Rules,mine.dll"));
  TOrvPropertyDialog dialog(host.ActionService(), &action, nullptr, &host.Services());
  QStringList hinting;
  for (QWidget* page : dialog.Pages())
    if (qobject_cast<IPropertyPageGetHint*>(page)) hinting << qobject_cast<IPropertyPage*>(page)->PageName();
  // Pages without item hints are missing here; the order is that of the dialog's pages.
  EXPECT_EQ(hinting, (QStringList{"Targets", "Rules", "Types and Members", "Directories and Imports"}));

  auto* rules = Child<TFxCopList>(*dialog.Pages()[1], "lstRules");
  ASSERT_NE(rules, nullptr);
  QListWidget* list = rules->List();
  // The dialog is sized and shown first so that the item rectangles used below have real
  // positions.
  dialog.resize(600, 500);
  dialog.show();
  const QPoint first = list->visualItemRect(list->item(0)).center();
  // The variable's value ends in a slash and the item goes on with a backslash, so both appear in
  // "/opt/fxcop/\Rules".
  EXPECT_EQ(dialog.HintAt(list->viewport(), first), QStringLiteral("/opt/fxcop/\\Rules"));
  EXPECT_EQ(dialog.HintAt(list->viewport(), list->visualItemRect(list->item(1)).center()), QStringLiteral("mine.dll"));
  // The tool tip the dialog shows is that text.
  QHelpEvent help(QEvent::ToolTip, first, list->viewport()->mapToGlobal(first));
  // Sent to the viewport, the widget that lies under the mouse in a list, with the position in its
  // coordinates.
  QApplication::sendEvent(list->viewport(), &help);
  EXPECT_EQ(QToolTip::text(), QStringLiteral("/opt/fxcop/\\Rules"));
  // The tip is shared by the whole application, so it is hidden before the test ends.
  QToolTip::hideText();
}

}  // namespace
