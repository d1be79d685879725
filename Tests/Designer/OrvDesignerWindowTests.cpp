// The designer window driven through its own widgets, offscreen; the saved file run by the real orvrun.
#include "OrvFakeUIServices.h"
#include "OrvFindControl.h"
#include "OrvRowName.h"
#include "OrvTestHost.h"

#include "Core/Designer/OrvPropertyInspector.h"
#include "Core/Host/OrvCrypto.h"
#include "Core/Host/OrvHost.h"
#include "Core/Host/OrvProject.h"
#include "Core/Sdk/OrvServices.h"
#include "Core/Sdk/TOrvAction.h"
#include "Designer/OrvActionDialog.h"
#include "Designer/OrvDesignerWindow.h"
#include "Forms/OrvDialogRunner.h"

#include "Core/Designer/OrvDesignerComponents.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTabWidget>
#include <QThread>
#include <QTreeWidget>

// Works the designer window the way a user would, then checks its tree, document and log. Commands
// are triggered by name, and modal dialogs are answered by a driver callback that must be
// installed before the command that opens them. The fake UI services supply the picked path
// (choice) and the answer to a question (accept), both set beforehand, and record calls and
// messages for checking afterwards. A run started in the window goes on after RunProject returns,
// so tests pump events until it ends before they read the log or the output files.
ORV_PACKAGE_EXPORT void OrvRegister(IPackageLoadContext* context);

namespace {

using OrvTest::PrintTo;

class DesignerWindow : public testing::Test {
protected:
  // The window is created in the body, not as a plain member, so the action types are already
  // registered when it is built.
  DesignerWindow() {
    host.RegisterPackage(&OrvRegister);
    window = std::make_unique<TOrvDesignerWindow>(host, &ui.Services());
  }
  // The driver is set through a free function and outlives the fixture. Some drivers capture a
  // test's locals by reference, so one left behind could be called after those are gone.
  ~DesignerWindow() override { OrvSetModalDriver({}); }

  void Trigger(const char* command) {
    QAction* action = window->Command(command);
    ASSERT_NE(action, nullptr) << command;
    // Triggering a disabled QAction does nothing, so without this check the test would go on as if
    // the command had run. A failed ASSERT leaves only this helper, not the calling test.
    ASSERT_TRUE(action->isEnabled()) << command;
    action->trigger();
  }
  // What a user does: types into the palette's search box, takes the first match.
  void AddFromPalette(const QString& search) {
    window->PaletteFilter()->setText(search);
    Trigger("actAdd");
  }
  // Processes events while the run is active, sleeping 5 ms between rounds to spare the processor.
  // The result says whether the run ended within the limit, not whether the build succeeded.
  bool WaitForRun(int ms = 30000) {
    QElapsedTimer timer;
    timer.start();
    while (window->IsRunning() && timer.elapsed() < ms) {
      QApplication::processEvents();
      QThread::msleep(5);
    }
    // One more round delivers what was queued just before the run was seen to end, so the log is
    // complete when read.
    QApplication::processEvents();
    return !window->IsRunning();
  }
  // Flattens the log tree, each parent before its children, into "tag: text" lines with two spaces
  // per level. A child with text "1 files copied" and tag "ok" gives "  ok: 1 files copied". A
  // null parent means the top level.
  QStringList LogLines(const QTreeWidgetItem* parent = nullptr, int depth = 0) const {
    QStringList lines;
    const int n = parent ? parent->childCount() : window->LogTree()->topLevelItemCount();
    for (int i = 0; i < n; ++i) {
      const QTreeWidgetItem* item = parent ? parent->child(i) : window->LogTree()->topLevelItem(i);
      lines << QString(depth * 2, ' ') + item->text(1) + ": " + item->text(0);
      lines += LogLines(item, depth + 1);
    }
    return lines;
  }

  // Host and UI services are declared before the window because it uses both; it is destroyed
  // first, while they still exist.
  TOrvHost host{true};
  TOrvFakeUIServices ui;
  std::unique_ptr<TOrvDesignerWindow> window;
};

TEST_F(DesignerWindow, BuildsAProjectOnThePagesThatOrvrunRunsAndThatReopensUnchanged) {
  TOrvTempTree tree;
  tree.Add("in/a.txt", "A");
  tree.Add("in/b.txt", "B");
  tree.Add("out/");

  AddFromPalette("copy file");
  ASSERT_EQ(window->ProjectTree()->topLevelItemCount(), 1);
  EXPECT_TRUE(window->windowTitle().startsWith("Untitled*")) << window->windowTitle().toStdString();
  // Answers the dialog opened by actProperties below. If a control is missing it rejects, so the
  // settings stay unset and the check of the tree text fails.
  OrvSetModalDriver([&](QDialog& dialog) {
    auto* source = OrvFindControl<QLineEdit>(dialog, "edtSource");
    auto* target = OrvFindControl<QLineEdit>(dialog, "edtTarget");
    auto* isDir = OrvFindControl<QCheckBox>(dialog, "chkTargetIsDir");
    if (!source || !target || !isDir) return int(QDialog::Rejected);
    source->setText(tree.Path("in") + "/*.txt");
    target->setText(tree.Path("out"));
    isDir->setChecked(true);
    dialog.accept();
    // accept() can be held back by validation, so the driver reports the dialog's real result, not
    // a fixed Accepted.
    return dialog.result();
  });
  window->SelectPath({0});
  Trigger("actProperties");
  EXPECT_EQ(window->ProjectTree()->topLevelItem(0)->text(0),
            "Copy File(s) [ " + tree.Path("in") + "/*.txt -> " + tree.Path("out") + " ]");

  // The fake services hand this path back when the command asks where to save.
  ui.choice = tree.Path("built.orvproj");
  Trigger("actSaveAs");
  EXPECT_TRUE(window->windowTitle().startsWith("built.orvproj - ")) << window->windowTitle().toStdString();
  // Kept as the reference for the reopened document, which must give the same bytes.
  const QByteArray saved = tree.Read("built.orvproj");

  QProcess run;
  // A separate process sees only the saved file, so this proves that the settings reached the disk
  // and not just the window's memory.
  run.start(QStringLiteral(ORVRUN_PATH), {tree.Path("built.orvproj")});
  ASSERT_TRUE(run.waitForFinished(60000));
  EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardOutput().toStdString() << run.readAllStandardError().toStdString();
  EXPECT_EQ(tree.Read("out/a.txt"), "A");
  EXPECT_EQ(tree.Read("out/b.txt"), "B");

  // A second window starts with its own document, so what it holds after opening comes from the
  // file.
  TOrvDesignerWindow reopened(host, &ui.Services());
  ui.choice = tree.Path("built.orvproj");
  // Triggered directly, because the Trigger helper works on the fixture's window only.
  reopened.Command("actOpen")->trigger();
  EXPECT_EQ(reopened.Document().FileName(), tree.Path("built.orvproj"));
  EXPECT_EQ(reopened.Document().Text(), saved);
  EXPECT_FALSE(reopened.Document().Modified());
  EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join('\n').toStdString();
}

// shown and hidden are samples to look for, not the full palette, so a new action type does not
// break a case unless it is named here.
struct PaletteCase {
  const char* name;
  QString search;
  QStringList shown;
  QStringList hidden;
};

class DesignerPalette : public DesignerWindow, public testing::WithParamInterface<PaletteCase> {};

TEST_P(DesignerPalette, FiltersByNameAndKeywords) {
  window->PaletteFilter()->setText(GetParam().search);
  const QStringList visible = window->VisiblePaletteNames();
  for (const QString& name : GetParam().shown) EXPECT_TRUE(visible.contains(name)) << name.toStdString();
  for (const QString& name : GetParam().hidden) EXPECT_FALSE(visible.contains(name)) << name.toStdString();
}

// "COPY" shows that case is ignored. "regex" finds an action whose name lacks the word, through
// its keywords. With "text file" both words must match: "Create Text File" has them, while "Copy
// File(s)" is hidden although it matches "file".
INSTANTIATE_TEST_SUITE_P(
    Search, DesignerPalette,
    testing::Values(PaletteCase{"Everything", "", {"Copy File(s)", "Text Find / Replace"}, {}},
                    PaletteCase{"ByName", "COPY", {"Copy File(s)", "XCopy"}, {"Move File(s)"}},
                    PaletteCase{"ByKeyword", "regex", {"Text Find / Replace"}, {"Copy File(s)"}},
                    PaletteCase{"ByKeywordOfSeveralWords", "critical", {"Mutex/Lock File Action"}, {"XCopy"}},
                    PaletteCase{"EveryWordMustMatch", "text file", {"Create Text File"}, {"Copy File(s)"}},
                    PaletteCase{"Nothing", "zzzz", {}, {"Copy File(s)"}}),
    [](const testing::TestParamInfo<PaletteCase>& info) { return std::string(info.param.name); });

// Pages list the open project's property sets, by kind, through the window's services.
TEST_F(DesignerWindow, PagesFindTheOpenProjectsPropertySets) {
  TOrvTempTree tree;
  tree.Add("p.orvproj",
           "<project><propertysets><propertyset name=\"Ver\" kind=\".Net Assembly Numbers\"/>"
           "<propertyset name=\"Win\" kind=\"Win32 Version Info\"/></propertysets><actions/></project>\n");
  ASSERT_TRUE(window->OpenFile(tree.Path("p.orvproj")));
  IOrvPropertySetDesignServices* sets = OrvPropertySetDesignServices(window.get());
  ASSERT_NE(sets, nullptr);
  // A null kind applies no filter and gives both sets in file order.
  EXPECT_EQ(sets->PropertySetNames(QString()), (QStringList{"Ver", "Win"}));
  // The kind is passed with quotes around it, while the file stores it without them; the match has
  // to allow for that.
  EXPECT_EQ(sets->PropertySetNames(QStringLiteral("\"Win32 Version Info\"")), QStringList{"Win"});
}

TEST_F(DesignerWindow, CancelLeavesTheActionUntouchedAndTheInspectorsEditsSurviveOk) {
  AddFromPalette("copy file");
  window->SelectPath({0});
  const QByteArray before = window->Document().Text();
  // Any question asked on the way is answered yes, so it cannot hold the dialog open.
  ui.accept = true;
  // The inspector edits the action directly; Cancel must undo that too.
  OrvSetModalDriver([](QDialog& dialog) {
    // An unchecked cast: it relies on EditProperties showing a TOrvActionDialog and nothing else.
    auto& d = static_cast<TOrvActionDialog&>(dialog);
    OrvFindControl<QLineEdit>(d, "edtSource")->setText("typed.txt");
    // Switching tabs comes before the inspector is used, since the text typed on the page has to
    // reach the action by then; the second driver checks this.
    d.Tabs()->setCurrentWidget(d.Inspector());
    d.Inspector()->SetValueText("Target", "elsewhere");
    return int(QDialog::Rejected);
  });
  EXPECT_FALSE(window->EditProperties({0}));
  // Equal text means that both the page's edit and the inspector's were taken back.
  EXPECT_EQ(window->Document().Text(), before);

  OrvSetModalDriver([](QDialog& dialog) {
    auto& d = static_cast<TOrvActionDialog&>(dialog);
    OrvFindControl<QLineEdit>(d, "edtSource")->setText("typed.txt");
    d.Tabs()->setCurrentWidget(d.Inspector());
    EXPECT_EQ(d.Inspector()->ValueText("FileSpec"), "typed.txt") << "the page's edit reached the inspector";
    d.Inspector()->SetValueText("Target", "elsewhere");
    d.accept();
    return d.result();
  });
  EXPECT_TRUE(window->EditProperties({0}));
  TOrvAction* action = window->Document().ActionAt({0});
  EXPECT_EQ(action->property("FileSpec").toString(), "typed.txt");
  EXPECT_EQ(action->property("Target").toString(), "elsewhere");
}

TEST_F(DesignerWindow, ValidateProblemsAreShownBeforeOkCloses) {
  AddFromPalette("copy file");
  ui.accept = false;  // "Keep these settings anyway?" No: back to the dialog.
  OrvSetModalDriver([](QDialog& dialog) {
    // The new action has no file spec, so accept() leads to the question. The answer No leaves the
    // dialog unaccepted, its result stays Rejected, and EditProperties returns false.
    dialog.accept();
    return dialog.result();
  });
  EXPECT_FALSE(window->EditProperties({0}));
  // Exactly one call: the problems are put in one question and not asked again.
  ASSERT_EQ(ui.calls.size(), 1u);
  EXPECT_EQ(ui.calls[0].kind, "confirm");
  EXPECT_TRUE(ui.calls[0].initial.contains("File Spec: The file spec has not been set"))
      << ui.calls[0].initial.toStdString();
}

TEST_F(DesignerWindow, TreeCommandsFollowTheSelection) {
  AddFromPalette("copy file");
  AddFromPalette("move file");
  AddFromPalette("crc32");
  window->SelectPath({1});
  // The action at {1} becomes the first child of the one before it, and the selection follows it
  // to {0, 0}. The commands below depend on that, as they act on whatever is selected.
  Trigger("actIndent");
  EXPECT_EQ(window->SelectedPath(), (TOrvActionPath{0, 0}));
  EXPECT_EQ(window->ProjectTree()->topLevelItem(0)->childCount(), 1);
  EXPECT_FALSE(window->Command("actIndent")->isEnabled()) << "a first child has no sibling to go into";
  Trigger("actOutdent");
  EXPECT_EQ(window->SelectedPath(), TOrvActionPath{1});
  // The order is now move, copy, crc, so the toggle and the copy below act on "Move File(s)".
  Trigger("actMoveUp");
  EXPECT_EQ(window->SelectedPath(), TOrvActionPath{0});
  EXPECT_TRUE(window->ProjectTree()->topLevelItem(0)->text(0).startsWith("Move File(s)"));
  Trigger("actToggleEnabled");
  EXPECT_FALSE(window->Document().ActionAt({0})->Enabled());
  Trigger("actCopy");
  // Selects the last of three actions; the paste goes in behind it at {3} and becomes the
  // selection, so actDelete removes the pasted one. The count goes from 4 to 3, and undo brings it
  // back to 4.
  window->SelectPath({2});
  Trigger("actPaste");
  EXPECT_EQ(window->SelectedPath(), TOrvActionPath{3});
  EXPECT_FALSE(window->Document().ActionAt({3})->Enabled()) << "pasted as copied";
  Trigger("actDelete");
  EXPECT_EQ(window->ProjectTree()->topLevelItemCount(), 3);
  Trigger("actUndo");
  EXPECT_EQ(window->ProjectTree()->topLevelItemCount(), 4);
}

struct BadFile {
  const char* name;
  QByteArray content;
  const char* message;
};

class DesignerOpen : public DesignerWindow, public testing::WithParamInterface<BadFile> {};

TEST_P(DesignerOpen, ShowsTheLoadersMessageAndOpensNothing) {
  TOrvTempTree tree;
  AddFromPalette("copy file");
  // Gives the window a file name and one saved action, so that the failed open has something it
  // could lose.
  ui.choice = tree.Path("kept.orvproj");
  Trigger("actSaveAs");
  tree.Add("bad.orvproj", GetParam().content);
  ui.choice = tree.Path("bad.orvproj");
  Trigger("actOpen");
  // Exactly one message also shows that the save before it reported nothing.
  ASSERT_EQ(ui.messages.size(), 1);
  EXPECT_TRUE(ui.messages[0].contains(tree.Path("bad.orvproj"))) << ui.messages[0].toStdString();
  EXPECT_TRUE(ui.messages[0].contains(QLatin1String(GetParam().message))) << ui.messages[0].toStdString();
  EXPECT_EQ(window->Document().FileName(), tree.Path("kept.orvproj"));
  EXPECT_EQ(window->ProjectTree()->topLevelItemCount(), 1);
}

// For text that is not XML only the file name is expected in the message, so the parser's own
// wording may vary.
INSTANTIATE_TEST_SUITE_P(
    Files, DesignerOpen,
    testing::Values(BadFile{"NotXml", "just some text\n", "bad.orvproj"},
                    BadFile{"NotAProject", "<?xml version=\"1.0\"?><html/>", "not a project"},
                    // Kept as orvrun has it: an unknown type is a load error, not a placeholder.
                    BadFile{"UnknownActionType",
                            "<project><actions><action type=\"action.from.elsewhere\"/></actions></project>",
                            "action.from.elsewhere"}),
    [](const testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

TEST_F(DesignerWindow, ClosingWithUnsavedChangesAsks) {
  window->show();
  EXPECT_TRUE(ui.calls.empty());
  AddFromPalette("copy file");
  ui.accept = false;
  // close() returns false when the window refuses to close; here the answer No keeps it open with
  // its changes.
  EXPECT_FALSE(window->close());
  ASSERT_EQ(ui.calls.size(), 1u);
  EXPECT_EQ(ui.calls[0].kind, "confirm");
  EXPECT_TRUE(window->isVisible());
  ui.accept = true;
  EXPECT_TRUE(window->close());
}

TEST_F(DesignerWindow, SaveThatFailsKeepsTheModifiedMark) {
  TOrvTempTree tree;
  tree.Add("folder/");
  AddFromPalette("copy file");
  // The path is an existing folder, so no file can be written there.
  ui.choice = tree.Path("folder");
  Trigger("actSaveAs");
  ASSERT_EQ(ui.messages.size(), 1);
  EXPECT_TRUE(ui.messages[0].contains("cannot be written")) << ui.messages[0].toStdString();
  EXPECT_TRUE(window->Document().Modified());
  // The failed path must not become the document's file name, or the project would seem to live
  // there.
  EXPECT_TRUE(window->Document().FileName().isEmpty());
}

TEST_F(DesignerWindow, RunShowsTheLogAsGroupsWithTags) {
  TOrvTempTree tree;
  tree.Add("in/a.txt", "A");
  tree.Add("out/");
  AddFromPalette("copy file");
  TOrvAction* copy = window->Document().ActionAt({0});
  // The callback uses the pointer fetched above, so Modify has to run it on the same action
  // objects, not on a copy of the project.
  window->Document().Modify([&](TOrvProject&) {
    copy->setProperty("FileSpec", tree.Path("in") + "/*.txt");
    copy->setProperty("Target", tree.Path("out"));
    copy->setProperty("TargetIsDir", true);
  });
  ASSERT_TRUE(window->RunProject());
  // Checked before events are pumped, right after the start: Run is blocked and Stop offered while
  // the build is under way.
  EXPECT_FALSE(window->Command("actRun")->isEnabled());
  EXPECT_TRUE(window->Command("actStop")->isEnabled());
  ASSERT_TRUE(WaitForRun());
  EXPECT_EQ(tree.Read("out/a.txt"), "A");
  const QStringList lines = LogLines();
  // The action's group has no indent, and the line with the number of files is inside it, hence
  // the two leading spaces below.
  EXPECT_TRUE(lines.contains("ok: Copy File(s) [ " + tree.Path("in") + "/*.txt -> " + tree.Path("out") + " ]"))
      << lines.join('\n').toStdString();
  EXPECT_TRUE(lines.contains("  ok: 1 files copied")) << lines.join('\n').toStdString();
  EXPECT_EQ(lines.last(), "ok: Build succeeded");
  EXPECT_TRUE(window->Command("actRun")->isEnabled());
}

// A raw line of the log (what a CI agent's service lines are sent as) is plain
// text: the text alone, no tag of its own, inside its action's group.
TEST_F(DesignerWindow, RunLogShowsARawLineAsPlainText) {
  TOrvTempTree tree;
  tree.Add("in.txt", "say hello\n");
  tree.Add("p.orvproj", "<project><actions><action type=\"action.text.findreplace\">"
                        "<property name=\"SourcePath\">" + tree.Path("in.txt").toUtf8() +
                            "</property><property name=\"SearchString\">hello</property>"
                            "</action></actions></project>");
  ASSERT_TRUE(window->OpenFile(tree.Path("p.orvproj")));
  ASSERT_TRUE(window->RunProject());
  ASSERT_TRUE(WaitForRun());
  const QStringList lines = LogLines();
  // One level deep with an empty tag gives two spaces, then ": " and the text. The time varies
  // from run to run, so any digits match.
  const QRegularExpression raw(QStringLiteral("^  : Match took :\\d+$"));
  // indexOf gives -1 when no line matches, and 0 would mean that no group stands above it; both
  // fail.
  EXPECT_GT(lines.indexOf(raw), 0) << lines.join('\n').toStdString();
}

TEST_F(DesignerWindow, StopEndsTheRunningAction) {
  TOrvTempTree tree;
  // The tool's path is a string literal macro, joined to its neighbours when compiled. The sleep
  // of 30000 is set above the 20000 ms limit below, so the test relies on Stop cutting it short.
  tree.Add("p.orvproj",
           "<project><actions><action type=\"action.process.execute\">"
           "<property name=\"ProgramName\">" ORV_FAKE_TOOL
           "</property>"
           "<property name=\"Params\">--sleep 30000</property></action></actions></project>");
  ASSERT_TRUE(window->OpenFile(tree.Path("p.orvproj")));
  QElapsedTimer timer;
  timer.start();
  ASSERT_TRUE(window->RunProject());
  // Leaves the action time to start, so that Stop meets a running process and not a build that has
  // yet to begin.
  QThread::msleep(300);
  QApplication::processEvents();
  Trigger("actStop");
  ASSERT_TRUE(WaitForRun(20000));
  EXPECT_LT(timer.elapsed(), 20000);
  EXPECT_EQ(LogLines().last(), "error: Build stopped") << LogLines().join('\n').toStdString();
}

// A value stored encrypted shows in the run's log as "[suppressed]", as in orvrun's output.
TEST_F(DesignerWindow, RunLogMasksTheProjectsSecrets) {
  // Set before the value is encrypted below, and kept until the run that has to decrypt it is
  // over.
  qputenv("ORV_SECRET_KEY", QByteArray(64, 'b'));
  TOrvTempTree tree;
  tree.Add("Hidden-Folder-Name/a.txt", "A");
  tree.Add("out/");
  // The folder's name is unusual enough that finding it in the log can only mean the encrypted
  // value leaked.
  const QString spec = tree.Path("Hidden-Folder-Name") + "/*.txt";
  tree.Add("p.orvproj", "<project><actions><action type=\"action.files.copy\">"
                        "<property name=\"FileSpec\" encrypted=\"true\">" +
                            OrvEncryptString(spec).toUtf8() +
                            "</property><property name=\"Target\">" + tree.Path("out").toUtf8() +
                            "</property><property name=\"TargetIsDir\">True</property>"
                            "</action></actions></project>");
  ASSERT_TRUE(window->OpenFile(tree.Path("p.orvproj")));
  ASSERT_TRUE(window->RunProject());
  ASSERT_TRUE(WaitForRun());
  // The copied file proves that the run used the real path; masking touches the log alone.
  EXPECT_EQ(tree.Read("out/a.txt"), "A");
  const QString log = LogLines().join('\n');
  EXPECT_FALSE(log.contains("Hidden-Folder-Name")) << log.toStdString();
  // Without this check, a log that never mentioned the value would pass as well.
  EXPECT_TRUE(log.contains("[suppressed]")) << log.toStdString();
  qunsetenv("ORV_SECRET_KEY");
}

}  // namespace
