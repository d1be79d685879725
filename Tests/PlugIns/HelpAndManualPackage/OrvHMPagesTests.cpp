/*
 * Tests the pages that edit Help & Manual build actions, mostly by working the real widgets
 * without showing a window. The usual path is a round trip: a host creates an action, properties
 * are set on it, ReadActionData fills the page, child controls found by object name are changed or
 * clicked, and WriteActionData puts the result back where the test reads it. File choices go to a
 * fake UI service, which has to be attached to a page before its browse buttons are clicked.
 * Parameterised tables cover the check list in its mask and text forms and the version rules, and
 * the last test checks which pages the package registers for each action.
 */
#include "Core/Sdk/OrvServices.h"
#include "Forms/OrvDialogRunner.h"
#include "OrvFakeUIServices.h"
#include "OrvFindControl.h"
#include "OrvTestHost.h"
#include "PlugIns/HelpAndManualPackage/OrvHM3Action.h"
#include "PlugIns/HelpAndManualPackage/OrvHM3BaseOutputFrame.h"
#include "PlugIns/HelpAndManualPackage/OrvHM3BuildOptFrame.h"
#include "PlugIns/HelpAndManualPackage/OrvHM3Editors.h"
#include "PlugIns/HelpAndManualPackage/OrvHM3Options.h"
#include "PlugIns/HelpAndManualPackage/OrvHM3OptionsFrame.h"
#include "PlugIns/HelpAndManualPackage/OrvHM3SettingsFrame.h"
#include "PlugIns/HelpAndManualPackage/OrvHM4Action.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

// Declared outside the unnamed namespace so that it names the package's external function; inside
// it, the declaration would refer to a separate function local to this translation unit.
ORV_PACKAGE_EXPORT void OrvRegister(IPackageLoadContext* context);

namespace {

using V = TCustomHMAction;

// Returns the texts in row order, so comparing with a literal list checks the order of the items
// as well as their state. A partially checked item does not count as ticked.
QStringList Ticked(const QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->checkState() == Qt::Checked) out << list->item(i)->text();
  return out;
}

// The text must match an existing item exactly. value(0) gives a null pointer when nothing
// matches, and the result is dereferenced at once.
void Tick(QListWidget* list, const QString& text) {
  list->findItems(text, Qt::MatchExactly).value(0)->setCheckState(Qt::Checked);
}

// --- the check list --------------------------------------------------------------------

struct MaskCase {
  // Becomes the suffix of the generated test name, so it must be unique in its table and use only
  // letters, digits and underscores, which is what GoogleTest accepts.
  const char* name;
  int mask;
  QStringList ticked;
};

// Each mask is a sum of single bits, one bit to an item. In the first row 2 is bit 1, 512 is bit 9
// and 65536 is bit 16, and the ticked texts are listed in rising bit order because Ticked reads
// the rows from the top.
const MaskCase kMaskCases[] = {
    {"bits_1_9_16", 2 + 512 + 65536, {"Microsoft Help 2.0", "Docx", "User Defined 4"}},
    {"user_defined_2_and_3", 16384 + 32768, {"User Defined 2", "User Defined 3"}},
    {"unused_bits_are_dropped", 1 + 1024 + 8, {"WinHelp"}},
    {"nothing", 0, {}},
};

class OrvHMCheckListMask : public ::testing::TestWithParam<MaskCase> {};

// The frame is left without SetAllowAddRemove here, and the expected texts differ from those of
// the text tests: this list has "User Defined" items and calls bit 9 "Docx", where kTextCases
// expects "Docx Help".
TEST_P(OrvHMCheckListMask, TicksTheItemsOfTheBitsAndReadsThemBack) {
  const MaskCase& c = GetParam();
  THMOptionsFrame frame;
  frame.SetOptions(c.mask);
  EXPECT_EQ(Ticked(frame.List()), c.ticked);
  // Bits 0 and 10 have no item, so they cannot survive the round trip. For 1 + 1024 + 8 only
  // WinHelp is ticked, and the value read back is 8.
  EXPECT_EQ(frame.GetOptions(), c.mask & ~(1 | 1024));
}

INSTANTIATE_TEST_SUITE_P(Rows, OrvHMCheckListMask, ::testing::ValuesIn(kMaskCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct TextCase {
  const char* name;
  bool skins;
  QString stored;
  QStringList ticked;
  // The string written back, which may differ from the stored one: keywords come out in upper
  // case, empty entries disappear and fixed items take the order of the list.
  QString written;
  int count;
};

// The counts come from nine fixed items, ten more when skins are supported (19), and one for each
// stored entry that matches no item. "chm,MyBuild" gives 10 because CHM ticks the existing "HTML
// Help" item while MyBuild is added as "MYBUILD".
const TextCase kTextCases[] = {
    {"keyword_and_own_build", false, "chm,MyBuild", {"HTML Help", "MYBUILD"}, "CHM,MYBUILD", 10},
    {"empty_ticks_nothing", false, "", {}, "", 9},
    {"empty_entries_are_ignored", false, ",pdf,,", {"PDF Export"}, "PDF", 9},
    {"fixed_items_in_table_order", false, "DOCX,HXS", {"Microsoft Help 2.0", "Docx Help"}, "HXS,DOCX", 9},
    {"skin_option_by_name", true, "html,print button", {"Browser Help", "Print button"}, "HTML,Print button", 19},
    {"blank_inside_an_entry_is_kept", false, "My Build", {"MY BUILD"}, "MY BUILD", 10},
};

class OrvHMCheckListText : public ::testing::TestWithParam<TextCase> {};

TEST_P(OrvHMCheckListText, TicksByKeywordOrNameAndWritesTheKeywords) {
  const TextCase& c = GetParam();
  THMOptionsFrame frame;
  // Skin support and add/remove mode are both set before the string is loaded, since they decide
  // which items the entries can match. "print button" ticks an existing item only when the skin
  // options are listed.
  frame.SetSupportsSkins(c.skins);
  frame.SetAllowAddRemove(true);
  frame.SetStringOptions(c.stored);
  EXPECT_EQ(Ticked(frame.List()), c.ticked);
  EXPECT_EQ(frame.GetStringOptions(), c.written);
  EXPECT_EQ(frame.List()->count(), c.count);
}

INSTANTIATE_TEST_SUITE_P(Rows, OrvHMCheckListText, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers the life of a custom build: a name that is refused, one that is accepted, an empty
// answer, and removal. The same list is used throughout, so each count depends on the steps before
// it.
TEST(OrvHMCheckList, AddAndRemoveFollowTheirRules) {
  THMOptionsFrame frame;
  auto* add = OrvFindControl<QPushButton>(frame, "btnAdd");
  auto* remove = OrvFindControl<QPushButton>(frame, "btnRemove");
  EXPECT_TRUE(add->isHidden());
  frame.SetAllowAddRemove(true);
  EXPECT_FALSE(add->isHidden());
  EXPECT_EQ(frame.List()->item(6)->text(), QStringLiteral("eWriter Exe"));

  TOrvFakeUIServices ui;
  ui.Attach(&frame);
  // One answer is used up for each dialog opened, not for each AddCustomBuild call. The first call
  // takes two, because "html help" clashes with "HTML Help" regardless of case and the question is
  // asked again; the second call takes the empty one.
  QStringList answers = {"html help", "Nightly", ""};
  QStringList defaults;
  // The driver stands in for the user: it notes the text the dialog opened with, then sets the
  // answer before returning Accepted. It casts without checking, so only QInputDialog may be
  // opened while it is installed.
  OrvSetModalDriver([&](QDialog& d) {
    auto& box = static_cast<QInputDialog&>(d);
    defaults << box.textValue();
    box.setTextValue(answers.takeFirst());
    return int(QDialog::Accepted);
  });
  frame.AddCustomBuild();
  EXPECT_EQ(ui.messages, QStringList{QStringLiteral("A Custom Build Named : html help - already exists!")});
  // The second dialog opens with the refused name, so the user can correct it instead of typing it
  // again.
  EXPECT_EQ(defaults, (QStringList{QString(), QStringLiteral("html help")}));
  EXPECT_EQ(Ticked(frame.List()), QStringList{QStringLiteral("Nightly")});
  frame.AddCustomBuild();  // an empty answer adds nothing
  // The driver holds references to the local answers and defaults, so it is cleared before they go
  // out of scope.
  OrvSetModalDriver({});
  EXPECT_EQ(frame.List()->count(), 10);

  // Row 8 is the last of the nine fixed items and row 9 is "Nightly". Only the custom build may be
  // removed, so the button follows the current row.
  frame.List()->setCurrentRow(8);
  EXPECT_FALSE(remove->isEnabled());
  frame.List()->setCurrentRow(9);
  EXPECT_TRUE(remove->isEnabled());
  remove->click();
  EXPECT_EQ(frame.List()->count(), 9);
}

TEST(OrvHMCheckList, HelpersTickAndUntickEveryItem) {
  QListWidget list;
  EXPECT_EQ(TCheckListBoxHelper::AddEx(&list, QStringLiteral("a"), true), 0);
  EXPECT_EQ(TCheckListBoxHelper::AddEx(&list, QStringLiteral("b"), false), 1);
  // The second item loses all its flags, so a user could not tick it. CheckAll and UnCheckAll must
  // still change it, as they act on every item whether or not it is enabled.
  list.item(1)->setFlags(Qt::NoItemFlags);
  TCheckListBoxHelper::CheckAll(&list);
  EXPECT_EQ(Ticked(&list), (QStringList{"a", "b"}));
  TCheckListBoxHelper::UnCheckAll(&list);
  EXPECT_TRUE(Ticked(&list).isEmpty());
}

// --- the settings page ----------------------------------------------------------------

struct VersionRuleCase {
  const char* name;
  // Row in cmbVersion, not the version number: 0 is version 4, 2 is 5.3, 3 is 6 and 7 is 10.
  int index;
  // Whether the boxes are shown for that version. MobiHelp and Docx share one rule, and so do
  // WinHelp and RTF, so a single flag stands for each pair.
  bool epub, mobiDocx, winHelpRtf;
};

const VersionRuleCase kVersionRules[] = {
    {"help_and_manual_4", 0, false, false, true},  {"help_and_manual_5_3", 2, false, false, true},
    {"help_and_manual_6", 3, true, false, true},   {"help_and_manual_7", 4, true, true, false},
    {"help_and_manual_10", 7, true, true, false},
};

class OrvHMVersionRules : public ::testing::TestWithParam<VersionRuleCase> {};

TEST_P(OrvHMVersionRules, ShowTheOutputsOfTheVersionAndUntickTheRest) {
  const VersionRuleCase& c = GetParam();
  TOrvTestHost host;
  auto action = host.Create<TOrvHM4Action>();
  for (const char* p : {"CompileEPub", "CompileMobiHelp", "CompileDocxHelp", "CompileWinHelp", "CompileRTF"})
    action->setProperty(p, true);
  // Read as version 10, which keeps the e-book outputs and unticks WinHelp and RTF.
  action->SetHMVersion(V::hm10);
  // Loading comes before the version change, so the test sees what a switch made by the user does
  // to boxes that are already ticked.
  THM3SettingsFrame page;
  page.ReadActionData(action.get());
  OrvFindControl<QComboBox>(page, "cmbVersion")->setCurrentIndex(c.index);
  const auto shown = [&](const char* name) {
    auto* box = OrvFindControl<QCheckBox>(page, name);
    // Holds for a visible box in either state, but fails for one that is hidden and still ticked,
    // so an output that the version lacks cannot stay selected out of sight. isHidden() is used
    // because isVisible() is false for all children of a page that has not been shown.
    EXPECT_EQ(box->isHidden(), !box->isChecked() && box->isHidden());
    return !box->isHidden();
  };
  EXPECT_EQ(shown("chkCompileEPub"), c.epub);
  EXPECT_EQ(shown("chkCompileMobiHelp"), c.mobiDocx);
  EXPECT_EQ(shown("chkCompileDocxHelp"), c.mobiDocx);
  EXPECT_EQ(shown("chkCompileWinHelp"), c.winHelpRtf);
  EXPECT_EQ(shown("chkCompileRTF"), c.winHelpRtf);
  page.WriteActionData(action.get());
  // The list has no entry for version 3, so row 0 maps to the enumerator with value 1 and each
  // later row is likewise one lower than its enumerator.
  EXPECT_EQ(action->HMVersion(), V::THelpAndManualVersion(c.index + 1));
  // EPub was ticked when the page was read, so its value after writing equals its visibility: kept
  // for versions 6, 7 and 10, cleared for 4 and 5.3.
  EXPECT_EQ(action->property("CompileEPub").toBool(), c.epub);
  EXPECT_EQ(action->property("CompileMobiHelp").toBool(), c.mobiDocx);
  // False in every row, including those that show the RTF box. The tick was lost under version 10,
  // and going back to an older version shows the box again without restoring it.
  EXPECT_FALSE(action->property("CompileRTF").toBool());
}

INSTANTIATE_TEST_SUITE_P(Rows, OrvHMVersionRules, ::testing::ValuesIn(kVersionRules),
                         [](const auto& info) { return std::string(info.param.name); });

// CompileEPub is set on purpose although the page hides its box for this action. Writing must
// clear it, while FailOnWarnings has to come through unchanged.
TEST(OrvHMSettingsPage, TheVersion3ActionHidesTheVersionListAndKeepsHm3) {
  TOrvTestHost host;
  auto action = host.Create<THM3Action>();
  action->setProperty("ProjectFile", QStringLiteral("/p/a.hm3"));
  action->setProperty("CompileEPub", true);
  action->setProperty("FailOnWarnings", true);
  THM3SettingsFrame page;
  TOrvFakeUIServices ui;
  ui.Attach(&page);
  page.ReadActionData(action.get());
  EXPECT_EQ(page.PageName(), QStringLiteral("Options"));
  EXPECT_TRUE(OrvFindControl<QComboBox>(page, "cmbVersion")->isHidden());
  EXPECT_TRUE(OrvFindControl<QCheckBox>(page, "chkCompileEPub")->isHidden());
  EXPECT_EQ(OrvFindControl<QLineEdit>(page, "edtProjectFile")->text(), QStringLiteral("/p/a.hm3"));
  // The fake returns this path as the chosen file. The browse click puts it in the edit, and the
  // action receives it only with WriteActionData.
  ui.choice = QStringLiteral("/p/b.hm3");
  OrvFindControl<QToolButton>(page, "btnProjectFile")->click();
  // An assertion that ends the test, because the lines below index into the recorded calls.
  ASSERT_EQ(ui.calls.size(), 1u);
  EXPECT_EQ(ui.calls[0].filter, QStringLiteral("Help & Manual3 Files(*.hm3)|*.hm3"));
  EXPECT_EQ(ui.calls[0].initial, QStringLiteral("/p/a.hm3"));
  page.WriteActionData(action.get());
  EXPECT_EQ(action->HMVersion(), V::hm3);
  EXPECT_EQ(action->property("ProjectFile").toString(), QStringLiteral("/p/b.hm3"));
  EXPECT_FALSE(action->property("CompileEPub").toBool());
  EXPECT_TRUE(action->property("FailOnWarnings").toBool());
}

// QLabel treats an ampersand as a shortcut marker only when it has a buddy. With no buddy a single
// "&" is drawn as it is, so both the text and the missing buddy matter.
TEST(OrvHMSettingsPage, TheVersionLabelShowsOneAmpersand) {
  THM3SettingsFrame page;
  const auto* label = OrvFindControl<QLabel>(page, "lblVersion");
  EXPECT_EQ(label->text(), QStringLiteral("H & M version "));
  EXPECT_EQ(label->buddy(), nullptr);
}

TEST(OrvHMSettingsPage, BrowseFiltersFollowTheVersion) {
  TOrvTestHost host;
  auto action = host.Create<TOrvHM4Action>();
  host.SetVar(QStringLiteral("D"), QStringLiteral("/docs"));
  action->setProperty("ErrorLogFile", QStringLiteral("%D%/b.log"));
  THM3SettingsFrame page;
  TOrvFakeUIServices ui;
  ui.Attach(&page);
  // Every choice is declined, so the edits keep their text between clicks while the requests are
  // still recorded for checking.
  ui.accept = false;
  page.ReadActionData(action.get());
  auto* version = OrvFindControl<QComboBox>(page, "cmbVersion");
  // Rows for versions 4, 6 and 10. They give calls 0 to 2, then the log and variables buttons give
  // calls 3 and 4.
  for (int index : {0, 3, 7}) {
    version->setCurrentIndex(index);
    OrvFindControl<QToolButton>(page, "btnProjectFile")->click();
  }
  OrvFindControl<QToolButton>(page, "btnErrorLogFile")->click();
  OrvFindControl<QToolButton>(page, "btnVariablesFile")->click();
  ASSERT_EQ(ui.calls.size(), 5u);
  EXPECT_EQ(ui.calls[0].filter, QStringLiteral("Help & Manual 4 Files (*.hmx)|*.hmx"));
  EXPECT_EQ(ui.calls[1].filter, QStringLiteral("Help & Manual 5/6/7 Files (*.hmxz, *.hmxp)|*.hmxz;*.hmxp"));
  EXPECT_EQ(ui.calls[2].filter, ui.calls[1].filter);  // later versions keep the last filter
  EXPECT_EQ(ui.calls[3].title, QStringLiteral("Select Log File"));
  // The edit holds "%D%/b.log", and the dialog starts from the expanded path, using the host
  // variable D.
  EXPECT_EQ(ui.calls[3].initial, QStringLiteral("/docs/b.log"));
  EXPECT_EQ(ui.calls[4].filter, QStringLiteral("Help & Manual Variables Files(*.*)|*.*"));
}

// --- the output pages -----------------------------------------------------------------

TEST(OrvHMOutputPages, Version4PagesUseCommaListsAndSkins) {
  TOrvTestHost host;
  auto action = host.Create<TOrvHM4Action>();
  action->setProperty("HTMLHelpOpt", QStringLiteral("CHM,Auto-TOC"));
  action->setProperty("SkinFileName", QStringLiteral("/s/a.hmskin"));
  THM3HTMLHelpOutputFrame html;
  html.ReadActionData(action.get());
  EXPECT_EQ(html.PageName(), QStringLiteral("HTMLHelp Options"));
  // Nine fixed items and ten skin options. CHM and Auto-TOC both match existing items, so the
  // stored string adds none.
  EXPECT_EQ(html.Options()->List()->count(), 19);
  EXPECT_EQ(Ticked(html.Options()->List()), (QStringList{"HTML Help", "Auto-TOC"}));
  EXPECT_FALSE(OrvFindControl<QLineEdit>(html, "edtTemplate")->isHidden());
  OrvFindControl<QLineEdit>(html, "edtOutput")->setText(QStringLiteral("/o/h.chm"));
  OrvFindControl<QLineEdit>(html, "edtTemplate")->setText(QStringLiteral("/s/b.hmskin"));
  Tick(html.Options()->List(), QStringLiteral("PDF Export"));
  html.WriteActionData(action.get());
  EXPECT_EQ(action->property("HTMLHelpFile").toString(), QStringLiteral("/o/h.chm"));
  // PDF was ticked last but is written before Auto-TOC, because the string follows the order of
  // the list, where fixed items come ahead of skin options.
  EXPECT_EQ(action->property("HTMLHelpOpt").toString(), QStringLiteral("CHM,PDF,Auto-TOC"));
  EXPECT_EQ(action->property("SkinFileName").toString(), QStringLiteral("/s/b.hmskin"));

  // Only the HTMLHelp, MS Help 2, Browser Help and eWriter Exe pages list skin options.
  THM3WinHelpOutputFrame winHelp;
  THM3MSHelp2OutputFrame msHelp2;
  THM3BrowserHelpOutputFrame browser;
  THM3PDFOutputFrame pdf;
  THM3MMHelpOutputFrame mmHelp;
  THM7DocxOutputFrame docx;
  // The element type is spelled out because the pages have different classes, and a braced list of
  // unlike pointers has no common type to deduce.
  for (auto* page : std::initializer_list<THM3BaseOutputFrame*>{&winHelp, &msHelp2, &browser, &pdf, &mmHelp, &docx})
    page->ReadActionData(action.get());
  EXPECT_EQ(winHelp.Options()->List()->count(), 9);
  EXPECT_EQ(msHelp2.Options()->List()->count(), 19);
  EXPECT_EQ(browser.Options()->List()->count(), 19);
  EXPECT_EQ(pdf.Options()->List()->count(), 9);
  // With 19 items, this is the page the comment above calls eWriter Exe.
  EXPECT_EQ(mmHelp.Options()->List()->count(), 19);
  EXPECT_TRUE(OrvFindControl<QLineEdit>(winHelp, "edtTemplate")->isHidden());
  EXPECT_FALSE(OrvFindControl<QLineEdit>(docx, "edtTemplate")->isHidden());
}

TEST(OrvHMOutputPages, Version3PagesUseMasks) {
  TOrvTestHost host;
  auto action = host.Create<THM3Action>();
  action->setProperty("PDFTemplateFile", QStringLiteral("/t/a.mnl"));
  THM3PDFOutputFrame pdf;
  pdf.ReadActionData(action.get());
  // PDFOpt was never set in this test, so the tick comes from the action's own default, which
  // selects the page's own output.
  EXPECT_EQ(Ticked(pdf.Options()->List()), QStringList{QStringLiteral("PDF Export")});
  EXPECT_EQ(OrvFindControl<QLineEdit>(pdf, "edtTemplate")->text(), QStringLiteral("/t/a.mnl"));
  Tick(pdf.Options()->List(), QStringLiteral("User Defined 4"));
  pdf.WriteActionData(action.get());
  // The PDF Export bit, 64, plus bit 16 for User Defined 4 gives 65600. The version 3 action
  // stores this number where the version 4 action stores a comma list.
  EXPECT_EQ(action->property("PDFOpt").toInt(), 64 + 65536);
  THM6EPubOuputFrame epub;  // reads and writes nothing for version 3
  epub.ReadActionData(action.get());
  epub.WriteActionData(action.get());
  EXPECT_EQ(action->property("EPubFile").toString(), QString());
}

// The output path uses a variable that is defined, so its dialog starts at "/out/m.pdf". The
// template uses one that is not, and its text is passed on unexpanded instead of being dropped.
TEST(OrvHMOutputPages, BrowseUsesTheExpandedTextOrTheTextAsItStands) {
  TOrvTestHost host;
  auto action = host.Create<TOrvHM4Action>();
  host.SetVar(QStringLiteral("O"), QStringLiteral("/out"));
  action->setProperty("PDFFile", QStringLiteral("%O%/m.pdf"));
  action->setProperty("PDFTemplateFile", QStringLiteral("%NOPE%/t.mnl"));
  THM3PDFOutputFrame page;
  TOrvFakeUIServices ui;
  ui.Attach(&page);
  ui.accept = false;
  page.ReadActionData(action.get());
  OrvFindControl<QToolButton>(page, "btnOutput")->click();
  OrvFindControl<QToolButton>(page, "btnTemplate")->click();
  ASSERT_EQ(ui.calls.size(), 2u);
  EXPECT_EQ(ui.calls[0].initial, QStringLiteral("/out/m.pdf"));
  EXPECT_EQ(ui.calls[0].filter, QStringLiteral("PDF Files (*.pdf)|*.pdf"));
  EXPECT_EQ(ui.calls[0].defaultExt, QStringLiteral(".pdf"));
  EXPECT_EQ(ui.calls[1].initial, QStringLiteral("%NOPE%/t.mnl"));
  EXPECT_EQ(ui.calls[1].title, QStringLiteral("Select Template"));
}

// --- the editors and the options page -------------------------------------------------

TEST(OrvHMEditors, OutputEditorsAgreeWithTheirPages) {
  EXPECT_EQ(THM3HTMLHelpFileNameEdit().Filter(), QString::fromLatin1(THM3HTMLHelpOutputFrame::Info().filter));
  EXPECT_EQ(THM3RTFFileNameEdit().DefaultExt(), QStringLiteral(".rtf"));
  EXPECT_EQ(THM3PDFFileNameEdit().Title(), QStringLiteral("Select Output File"));
  EXPECT_EQ(THM3MSHelp2FileNameEdit().Filter(), QString());
  EXPECT_EQ(THM3BrowserHelpFileNameEdit().Title(), QStringLiteral("Select Output Directory"));
  EXPECT_EQ(THM3LogFileNameEdit().Filter(), QStringLiteral("Help & Manual3 Log Files(*.log;*.txt)|*.log;*.txt)"));
  EXPECT_EQ(THM4ProjectFileNameEdit().DefaultExt(), QStringLiteral(".hmx"));
}

// HM5 starts with a path and is cleared, while HM10 starts empty and is filled by browsing.
// Together they show that writing stores an emptied edit as well as a new value, each in its own
// option.
TEST(OrvHMOptionsPage, ReadsWritesAndBrowsesEachLocation) {
  TOrvHM3Options options;
  options.SetHM5Location(QStringLiteral("/hm5/HelpMan.exe"));
  TOrvHM3OptFrame page;
  TOrvFakeUIServices ui;
  ui.Attach(&page);
  page.ReadOptions(&options);
  EXPECT_EQ(page.GetPageName(), QString());
  // The labels show one ampersand: a label without a buddy shows "&&" as two.
  for (const char* version : {"3", "4", "5", "6", "7", "8", "9", "10"}) {
    // The string must outlive the lookup, which takes its c_str(), so it is kept in a named
    // variable.
    const std::string name = "lblHM" + std::string(version) + "Location";
    const auto* label = OrvFindControl<QLabel>(page, name.c_str());
    EXPECT_EQ(label->text(), QStringLiteral("Help & Manual ") + QLatin1String(version));
    EXPECT_EQ(label->buddy(), nullptr);
  }
  EXPECT_EQ(OrvFindControl<QLineEdit>(page, "edtHM5Location")->text(), QStringLiteral("/hm5/HelpMan.exe"));
  ui.choice = QStringLiteral("/hm10/HelpMan.exe");
  OrvFindControl<QToolButton>(page, "btnHM10Location")->click();
  ASSERT_EQ(ui.calls.size(), 1u);
  EXPECT_EQ(ui.calls[0].title, QStringLiteral("Help & Manual Location"));
  EXPECT_EQ(ui.calls[0].filter, QStringLiteral("Help & Manual  Compiler (HelpMan.exe)|HelpMan.exe"));
  EXPECT_EQ(ui.calls[0].initial, QString());
  OrvFindControl<QLineEdit>(page, "edtHM5Location")->clear();
  page.WriteOptions(&options);
  EXPECT_EQ(options.GetHM10Location(), QStringLiteral("/hm10/HelpMan.exe"));
  EXPECT_EQ(options.GetHM5Location(), QString());
}

// --- registration ---------------------------------------------------------------------

TEST(OrvHMRegistration, TheDesignerGetsPagesInTabOrderAndEditors) {
  TOrvHost host(true);
  host.RegisterPackage(&OrvRegister);
  const TOrvRegisteredAction* hm3 = host.ActionService().Find(&THM3Action::staticMetaObject);
  const TOrvRegisteredAction* hm4 = host.ActionService().Find(&TOrvHM4Action::staticMetaObject);
  // Both pointers are dereferenced below, so a failed lookup has to end the test here.
  ASSERT_TRUE(hm3 && hm4);
  EXPECT_EQ(hm3->category, QStringLiteral("Help Compilers"));
  EXPECT_EQ(hm4->image, QStringLiteral("HM4"));
  const QList<TOrvClass> pages = host.ActionService().PropertyPages(&TOrvHM4Action::staticMetaObject);
  // Page order is the tab order, so the ends of the list are checked as well as its size. The
  // version 3 action gets 8 pages against 11 here.
  ASSERT_EQ(pages.size(), 11);
  EXPECT_EQ(pages.first(), &THM3SettingsFrame::staticMetaObject);
  EXPECT_EQ(pages.last(), &THM7DocxOutputFrame::staticMetaObject);
  EXPECT_EQ(host.ActionService().PropertyPages(&THM3Action::staticMetaObject).size(), 8);
}

}  // namespace
