/*
 * Drives the dialog pages for text search, sorting and line picking without showing them, by
 * setting controls and reading back captions, enabled states and written properties. The three
 * search pages sit in one tab widget, because the replace and behaviour pages look up the find
 * page there and take the search source and matching options from it. They do so in PageActivated,
 * so the tests call it after changing the find page. Each page loads its controls with
 * ReadActionData and stores them with WriteActionData.
 */
#include "Core/Designer/OrvDesignerComponents.h"
#include "OrvFindControl.h"
#include "OrvTestHost.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvSortAction.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvSortFrame.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvTextFind.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvTextFindBehaviourFrame.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvTextFindFrame.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvTextFindReplaceFrame.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvTextGetLineAction.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvTextGetLineFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// The three pages as the property dialog holds them: tabs of one widget.
class TextFindPages : public ::testing::Test {
protected:
  // The pages are filled from a default action first and then added as tabs. Adding them gives
  // them a parent, so the tab widget deletes them and the fixture must not.
  void SetUp() override {
    find = new TTextFindFrame;
    replace = new TTextFindReplaceFrame;
    behaviour = new TTextFindBehaviourFrame;
    for (IPropertyPage* page : std::initializer_list<IPropertyPage*>{find, replace, behaviour})
      page->ReadActionData(&action);
    tabs.addTab(find, find->PageName());
    tabs.addTab(replace, replace->PageName());
    tabs.addTab(behaviour, behaviour->PageName());
  }
  // Searches from the tab widget down through all three pages, so a control name has to be unique
  // across them.
  template <class T>
  T* Find(const char* name) {
    return OrvFindControl<T>(tabs, name);
  }
  // All pages write to the same target, so each must leave the others' properties alone for the
  // result to be complete.
  void WriteAll(TOrvTextFindAction& target) {
    for (IPropertyPage* page : std::initializer_list<IPropertyPage*>{find, replace, behaviour})
      page->WriteActionData(&target);
  }

  TOrvTextFindAction action;
  QTabWidget tabs;
  TTextFindFrame* find;
  TTextFindReplaceFrame* replace;
  TTextFindBehaviourFrame* behaviour;
};

TEST_F(TextFindPages, CaptionsAndTheFirstPageFound) {
  EXPECT_EQ(find->PageName(), QStringLiteral("Find String"));
  EXPECT_EQ(replace->PageName(), QStringLiteral("Replace"));
  EXPECT_EQ(behaviour->PageName(), QStringLiteral("Behaviour"));
  // The search starts at one page and finds its sibling through the shared tab widget. The cast
  // makes both sides the same interface pointer type for the comparison.
  EXPECT_EQ(OrvFindTextFindFrame(behaviour), static_cast<IOrvTextFindFrame*>(find));
  // Has no parent, so there is no find page to reach and the lookup must give null rather than
  // fail.
  TTextFindReplaceFrame alone;
  EXPECT_EQ(OrvFindTextFindFrame(&alone), nullptr);
}

TEST_F(TextFindPages, RegularExpressionDisablesTheLiteralOptions) {
  auto* regExp = Find<QCheckBox>("chkRegExp");
  // These options have no meaning for a regular expression, so checking that one box must lock all
  // four.
  const char* literalBoxes[] = {"chkCaseSensitive", "chkWholeWords", "chkWildcards", "chkWholeLines"};
  for (const char* name : literalBoxes) EXPECT_TRUE(Find<QCheckBox>(name)->isEnabled()) << name;
  regExp->setChecked(true);
  for (const char* name : literalBoxes) EXPECT_FALSE(Find<QCheckBox>(name)->isEnabled()) << name;
  EXPECT_TRUE(find->RegExpEnabled());
  EXPECT_FALSE(find->WildCardsEnabled());
}

TEST_F(TextFindPages, WholeLinesAndWholeWordsExcludeEachOther) {
  auto* words = Find<QCheckBox>("chkWholeWords");
  auto* lines = Find<QCheckBox>("chkWholeLines");
  words->setChecked(true);
  // The exclusion works by disabling the other box at once, with no page change needed.
  EXPECT_FALSE(lines->isEnabled());
  // Read from a project holding both: lines win, words are cleared.
  TOrvTextFindAction both;
  // The action can hold both flags, so the page has to settle the conflict when it reads them.
  both.setProperty("WholeWords", true);
  both.setProperty("WholeLinesOnly", true);
  find->ReadActionData(&both);
  EXPECT_FALSE(words->isChecked());
  EXPECT_FALSE(words->isEnabled());
  EXPECT_TRUE(lines->isEnabled());
}

TEST_F(TextFindPages, SourceDrivesTheOtherPagesWhenShown) {
  // A file set has many sources, so a single destination file or variable cannot be chosen, while
  // counting over all files or for each file becomes possible.
  Find<QRadioButton>("rbFileSet")->setChecked(true);
  EXPECT_FALSE(Find<QLineEdit>("txtFilename")->isEnabled());
  EXPECT_TRUE(Find<TFileSetCombo>("cmbFileSets")->isEnabled());
  tabs.setCurrentIndex(1);
  // Called directly because this step, not the click on the source radio, carries the choice over
  // to the page.
  replace->PageActivated();
  EXPECT_FALSE(Find<QRadioButton>("rbDestFile")->isEnabled());
  EXPECT_FALSE(Find<QRadioButton>("rbDestVariable")->isEnabled());
  behaviour->PageActivated();
  EXPECT_TRUE(Find<QRadioButton>("rbCountAll")->isEnabled());
  EXPECT_TRUE(Find<QRadioButton>("rbCountEach")->isEnabled());

  // Back to a single source: the destinations open again, the captions speak of a variable, and
  // the file set counting is locked after the behaviour page is activated.
  Find<QRadioButton>("rbVariable")->setChecked(true);
  replace->PageActivated();
  EXPECT_EQ(Find<QRadioButton>("rbOriginal")->text(), QStringLiteral("Replace text and write back to variable"));
  EXPECT_EQ(Find<QRadioButton>("rbDestFile")->text(), QStringLiteral("Replace text and write to file:"));
  EXPECT_TRUE(Find<QRadioButton>("rbDestFile")->isEnabled());
  behaviour->PageActivated();
  EXPECT_FALSE(Find<QRadioButton>("rbCountAll")->isEnabled());
}

TEST_F(TextFindPages, SubstituteFollowsTheMatchingAndTheMode) {
  auto* substitute = Find<QCheckBox>("chkSubstituteRegExp");
  Find<QRadioButton>("rbOriginal")->setChecked(true);
  // With a plain literal search there are no captured parts to substitute, so the box stays locked
  // even though a replacement is chosen.
  EXPECT_FALSE(substitute->isEnabled());
  Find<QCheckBox>("chkWildcards")->setChecked(true);
  replace->PageActivated();
  EXPECT_TRUE(substitute->isEnabled());
  EXPECT_EQ(substitute->text(), QStringLiteral("Substitute wildcard matches (syntax is $1, $2, etc.)"));
  // The wildcard box is still checked here, so this also shows that the regular expression wins
  // when both are set.
  Find<QCheckBox>("chkRegExp")->setChecked(true);
  replace->PageActivated();
  // A single & in a Qt button text marks a shortcut key, so the doubled one is shown as one.
  // text() returns it doubled.
  EXPECT_EQ(substitute->text(),
            QStringLiteral("Substitute regular expression matches (syntax is $&&, $0, $1, $2, etc.)"));
  EXPECT_TRUE(Find<QCheckBox>("chkWriteBOM")->isEnabled());
  // The mode radios are on the same page as these controls, so the change takes effect without
  // PageActivated.
  Find<QRadioButton>("rbNone")->setChecked(true);
  EXPECT_FALSE(substitute->isEnabled());
  EXPECT_FALSE(Find<QPlainTextEdit>("txtReplaceString")->isEnabled());
  EXPECT_FALSE(Find<QCheckBox>("chkExpandVars")->isEnabled());
  EXPECT_FALSE(Find<QCheckBox>("chkWriteBOM")->isEnabled());
}

TEST_F(TextFindPages, CountWordingAndSpinEnabling) {
  EXPECT_EQ(Find<QRadioButton>("rbLess")->text(), QStringLiteral("Fail if there is LESS than"));
  EXPECT_EQ(Find<QLabel>("lblLess")->text(), QStringLiteral("match."));
  EXPECT_FALSE(Find<QSpinBox>("spiLessCount")->isEnabled());
  Find<QRadioButton>("rbLess")->setChecked(true);
  EXPECT_TRUE(Find<QSpinBox>("spiLessCount")->isEnabled());
  // The wording follows the number: 4 turns "is" and "match." into "are" and "matches.". The MORE
  // line has its own counter and must stay in the singular.
  Find<QSpinBox>("spiLessCount")->setValue(4);
  EXPECT_EQ(Find<QRadioButton>("rbLess")->text(), QStringLiteral("Fail if there are LESS than"));
  EXPECT_EQ(Find<QLabel>("lblLess")->text(), QStringLiteral("matches."));
  EXPECT_EQ(Find<QRadioButton>("rbMore")->text(), QStringLiteral("Fail if there is MORE than"));
}

TEST_F(TextFindPages, AllThreePagesWriteTheirSettings) {
  Find<QRadioButton>("rbVariable")->setChecked(true);
  // The tab character checks that the multi-line field returns the text as typed and does not turn
  // it into spaces.
  Find<QPlainTextEdit>("txtSearchString")->setPlainText(QStringLiteral("a\tb"));
  Find<QCheckBox>("chkCaseSensitive")->setChecked(false);
  Find<QComboBox>("cmbMatchType")->setCurrentIndex(2);
  Find<QRadioButton>("rbDestVariable")->setChecked(true);
  Find<QPlainTextEdit>("txtReplaceString")->setPlainText(QStringLiteral("c"));
  Find<QRadioButton>("rbMore")->setChecked(true);
  Find<QSpinBox>("spiMoreCount")->setValue(7);
  // A fresh action, so the values checked below that differ from the defaults can only have come
  // from the pages.
  TOrvTextFindAction copy;
  WriteAll(copy);
  EXPECT_TRUE(copy.property("UseVariable").toBool());
  EXPECT_FALSE(copy.property("UseFileSet").toBool());
  EXPECT_EQ(copy.property("SearchString").toString(), QStringLiteral("a\tb"));
  EXPECT_FALSE(copy.property("CaseSensitive").toBool());
  EXPECT_EQ(copy.property("MatchType").toInt(), int(TOrvTextFindAction::mtLastOnly));
  EXPECT_EQ(copy.property("ReplacementMode").toInt(), int(TOrvTextFindAction::trDestinationVariable));
  EXPECT_EQ(copy.property("ReplacementText").toString(), QStringLiteral("c"));
  EXPECT_EQ(copy.property("TextFindBehaviour").toInt(), int(TOrvTextFindAction::tfFailOnMore));
  EXPECT_EQ(copy.property("FailOnMoreMatchCount").toInt(), 7);

  // Back from the written action, the file source stores both flags False.
  TOrvTextFindAction again;
  find->ReadActionData(&copy);
  EXPECT_TRUE(Find<QRadioButton>("rbVariable")->isChecked());
  Find<QRadioButton>("rbFile")->setChecked(true);
  // Set beforehand so that the page has to write False. Skipping the property would leave True and
  // fail the check below.
  again.setProperty("UseVariable", true);
  find->WriteActionData(&again);
  EXPECT_FALSE(again.property("UseVariable").toBool());
  EXPECT_FALSE(again.property("UseFileSet").toBool());
  // The match type was read from the first copy and not touched since, so it must pass through the
  // page into the second action.
  EXPECT_EQ(again.property("MatchType").toInt(), int(TOrvTextFindAction::mtLastOnly));
}

TEST(SortFrame, RandomDisablesTheDirectionAndSettingsRoundTrip) {
  TOrvSortAction action;
  action.setProperty("UseFile", true);
  action.setProperty("FileName", QStringLiteral("/list.txt"));
  action.setProperty("Ascending", false);
  TSortFrame frame;
  EXPECT_EQ(frame.PageName(), QStringLiteral("Sort options"));
  frame.ReadActionData(&action);
  EXPECT_TRUE(OrvFindControl<QRadioButton>(frame, "rbFile")->isChecked());
  EXPECT_TRUE(OrvFindControl<QRadioButton>(frame, "rbDescending")->isChecked());
  auto* sort = OrvFindControl<QComboBox>(frame, "cbSort");
  // SortType was never set, so this is the action's default.
  EXPECT_EQ(sort->currentText(), QStringLiteral("Natural sort"));
  EXPECT_TRUE(OrvFindControl<QRadioButton>(frame, "rbAscending")->isEnabled());
  // Index 3 is the random order, for which a direction means nothing.
  sort->setCurrentIndex(3);
  EXPECT_FALSE(OrvFindControl<QRadioButton>(frame, "rbAscending")->isEnabled());
  EXPECT_FALSE(OrvFindControl<QRadioButton>(frame, "rbDescending")->isEnabled());
  OrvFindControl<QRadioButton>(frame, "rbTextList")->setChecked(true);
  OrvFindControl<QPlainTextEdit>(frame, "memText")->setPlainText(QStringLiteral("b\na"));
  TOrvSortAction copy;
  frame.WriteActionData(&copy);
  EXPECT_FALSE(copy.property("UseFile").toBool());
  EXPECT_EQ(copy.property("SortType").toInt(), int(TOrvSortAction::stRandom));
  // The direction radios are locked, yet their stored choice is still written, so it is back when
  // another sort type is picked.
  EXPECT_FALSE(copy.property("Ascending").toBool());
  EXPECT_EQ(copy.property("SourceText").toString(), QStringLiteral("b\na"));
  // The file name is kept as well, although the text list is now the source.
  EXPECT_EQ(copy.property("FileName").toString(), QStringLiteral("/list.txt"));
}

TEST(TextGetLineFrame, IndexAndCustomCharacterShowOnlyWhenChosen) {
  TOrvTextGetLineAction action;
  action.setProperty("LineToGet", QVariant::fromValue(TOrvTextGetLineAction::tlIndex));
  action.setProperty("LineIndex", 4);
  action.setProperty("LineSepType", QVariant::fromValue(TOrvTextGetLineAction::tlsCustom));
  action.setProperty("CustomLineSepChar", QChar(u';'));
  TOrvTextGetLineFrame frame;
  EXPECT_EQ(frame.PageName(), QStringLiteral("Get Line Options"));
  frame.ReadActionData(&action);
  auto* index = OrvFindControl<QSpinBox>(frame, "speIndexToGet");
  auto* custom = OrvFindControl<QLineEdit>(frame, "edtCustomChar");
  // isHidden is asked instead of isVisible because the frame itself is never shown, so isVisible
  // would be false for every control.
  EXPECT_FALSE(index->isHidden());
  EXPECT_EQ(index->value(), 4);
  EXPECT_FALSE(custom->isHidden());
  EXPECT_EQ(custom->text(), QStringLiteral(";"));
  // The property holds a single QChar, so the field must not accept more.
  EXPECT_EQ(custom->maxLength(), 1);

  // An emptied field keeps the stored character.
  custom->clear();
  TOrvTextGetLineAction copy;
  // Differs from the ';' the page had read, which proves that an empty field leaves the target's
  // character alone instead of writing back the old one.
  copy.setProperty("CustomLineSepChar", QChar(u'|'));
  frame.WriteActionData(&copy);
  EXPECT_EQ(copy.property("CustomLineSepChar").toChar(), QChar(u'|'));
  EXPECT_EQ(copy.property("LineIndex").toInt(), 4);
  EXPECT_EQ(copy.property("LineToGet").toInt(), int(TOrvTextGetLineAction::tlIndex));

  // The list positions stand for the enum values written below: index 2 is the last line and index
  // 3 the tab separator.
  OrvFindControl<QComboBox>(frame, "cmbLineToGet")->setCurrentIndex(2);
  OrvFindControl<QComboBox>(frame, "cmbLineSepType")->setCurrentIndex(3);
  EXPECT_TRUE(index->isHidden());
  EXPECT_TRUE(custom->isHidden());
  frame.WriteActionData(&copy);
  EXPECT_EQ(copy.property("LineToGet").toInt(), int(TOrvTextGetLineAction::tlLast));
  EXPECT_EQ(copy.property("LineSepType").toInt(), int(TOrvTextGetLineAction::tlsTab));
}

}  // namespace
