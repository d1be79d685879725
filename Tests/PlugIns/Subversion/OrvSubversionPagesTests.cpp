// The Subversion pages, dialogs and option pages, offscreen: the dialogs are
// answered by the modal driver, browsing and message boxes by the fake UI services.
#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Host/OrvHost.h"
#include "Core/Sdk/OrvCommandLine.h"
#include "Forms/OrvDialogRunner.h"
#include "OrvFakeUIServices.h"
#include "OrvFindControl.h"
#include "OrvRowName.h"
#include "PlugIns/Subversion/OrvSubversionBaseFrames.h"
#include "PlugIns/Subversion/OrvSubversionCommandFrames.h"
#include "PlugIns/Subversion/OrvSubversionCommands.h"
#include "PlugIns/Subversion/OrvSubversionDialogs.h"
#include "PlugIns/Subversion/OrvSubversionInfo.h"
#include "PlugIns/Subversion/OrvSubversionOptionFrames.h"
#include "PlugIns/Subversion/OrvSubversionOptions.h"
#include "PlugIns/Subversion/OrvSubversionPinExternals.h"
#include "PlugIns/Subversion/OrvSubversionStatus.h"
#include "PlugIns/Subversion/OrvSubversionStatusFrames.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>

// The package's entry point, declared here so that its address can be passed to
// TOrvHost::RegisterPackage. The C linkage must match the definition, or the linker will not find
// the symbol.
extern "C" void OrvRegister(IPackageLoadContext* context);

namespace {

using OrvTest::PrintTo;

// T must be the control's real class and name its object name; most tests use the result at once
// without checking it.
template <class T>
T* Find(const QObject& parent, const char* name) {
  return OrvFindControl<T>(parent, name);
}

QLineEdit* Edit(const QObject& parent, const char* name) { return Find<QLineEdit>(parent, name); }
// Relies on a naming rule: the browse button is called after its edit with "Button" added, so
// "edtPath" gives "edtPathButton". The temporary string lives until the lookup returns, which is
// long enough for c_str().
QToolButton* BrowseOf(const QObject& parent, const char* name) {
  return Find<QToolButton>(parent, (std::string(name) + "Button").c_str());
}
// The second button follows the same rule with another ending: "edtSource" gives
// "edtSourceAltButton".
QToolButton* AltOf(const QObject& parent, const char* name) {
  return Find<QToolButton>(parent, (std::string(name) + "AltButton").c_str());
}

// Resets the driver when a test ends, so no later test answers an old script.
struct TDriver {
  // The driver is global, so a test holds one TDriver at a time. Declare it after the locals its
  // lambda captures by reference: destruction runs in reverse order, and the script is then gone
  // before those variables are.
  explicit TDriver(TOrvModalDriver driver) { OrvSetModalDriver(std::move(driver)); }
  ~TDriver() { OrvSetModalDriver({}); }
};

// --- URL builder ---------------------------------------------------------------------------

TEST(OrvSvnBuilder, OpensOnATunnelWithSvnSelectedAndTheTunnelChecked) {
  // The tunnel is the name expected in the custom edit; it stays empty for ssh, which has a check
  // box of its own.
  struct Case {
    const char* url;
    bool ssh;
    bool custom;
    const char* tunnel;
  };
  for (const Case& c :
       {Case{"svn+ssh://host/my repo", true, false, ""}, Case{"svn+tun://host/r", false, true, "tun"}}) {
    SCOPED_TRACE(c.url);
    TSubversionRepositoryBuilder builder;
    builder.SetRepository(QString::fromLatin1(c.url));
    // FormShow is called by hand because the dialog is not executed here; the controls are checked
    // after it has run on the URL set above.
    builder.FormShow();
    // Both URLs carry the tunnel inside the scheme. The combo must show plain svn, with the part
    // after the plus sign moved to the check boxes.
    EXPECT_EQ(Find<QComboBox>(builder, "cboMethod")->currentText(), QStringLiteral("svn"));
    EXPECT_EQ(Find<QCheckBox>(builder, "cxSSHTunnel")->isChecked(), c.ssh);
    EXPECT_EQ(Find<QCheckBox>(builder, "cxCustomTunnel")->isChecked(), c.custom);
    EXPECT_TRUE(Find<QCheckBox>(builder, "cxSSHTunnel")->isEnabled());
    EXPECT_EQ(Edit(builder, "txtCustomTunnel")->text(), QString::fromLatin1(c.tunnel));
    // With a tunnel in use the port cannot be edited.
    EXPECT_FALSE(Find<QSpinBox>(builder, "spPort")->isEnabled());
    // The first URL contains a blank and is therefore shown in quotes; the second has none and is
    // shown bare.
    const QString expected = c.ssh ? QStringLiteral("\"svn+ssh://host/my repo\"") : QStringLiteral("svn+tun://host/r");
    EXPECT_EQ(Find<QLabel>(builder, "lblConnectionString")->text(), expected);
  }
}

TEST(OrvSvnBuilder, FileFillsLocalhostAndHttpEmptiesItAgain) {
  TSubversionRepositoryBuilder builder;
  // Starts with a port other than 0, so the reset to 0 under "file" is a visible change.
  builder.SetRepository(QStringLiteral("svn://host:3691/r"));
  builder.FormShow();
  auto* method = Find<QComboBox>(builder, "cboMethod");
  auto* host = Edit(builder, "txtHostName");
  auto* port = Find<QSpinBox>(builder, "spPort");
  // Setting the text is enough to make the builder apply the rules of the new method. A file URL
  // has a fixed host and no port or tunnel, but its path can be browsed.
  method->setCurrentText(QStringLiteral("file"));
  EXPECT_EQ(host->text(), QStringLiteral("localhost"));
  EXPECT_FALSE(host->isEnabled());
  EXPECT_EQ(port->value(), 0);
  EXPECT_FALSE(port->isEnabled());
  EXPECT_TRUE(BrowseOf(builder, "txtPath")->isEnabled());
  EXPECT_FALSE(Find<QCheckBox>(builder, "cxSSHTunnel")->isEnabled());
  // Leaving "file" removes the localhost it filled in, so the URL has no host and stays invalid
  // until one is typed.
  method->setCurrentText(QStringLiteral("http"));
  EXPECT_TRUE(host->text().isEmpty());
  EXPECT_TRUE(port->isEnabled());
  EXPECT_FALSE(builder.Valid());
  host->setText(QStringLiteral("h"));
  Edit(builder, "txtPath")->setText(QStringLiteral("my repo"));
  // The http form writes the blank of "my repo" as %%20 instead of quoting the whole URL, as the
  // svn+ssh form does.
  EXPECT_EQ(Find<QLabel>(builder, "lblConnectionString")->text(), QStringLiteral("http://h/my%%20repo"));
}

TEST(OrvSvnBuilder, ATunnelClickRewritesTheMethod) {
  TSubversionRepositoryBuilder builder;
  builder.SetRepository(QStringLiteral("svn://host/r"));
  builder.FormShow();
  auto* label = Find<QLabel>(builder, "lblConnectionString");
  Find<QCheckBox>(builder, "cxSSHTunnel")->click();
  EXPECT_EQ(label->text(), QStringLiteral("svn+ssh://host/r"));
  // The two tunnel boxes exclude each other. As the custom tunnel has no name yet, the label falls
  // back to plain svn until "rsh" is typed.
  Find<QCheckBox>(builder, "cxCustomTunnel")->click();
  EXPECT_FALSE(Find<QCheckBox>(builder, "cxSSHTunnel")->isChecked());
  EXPECT_EQ(label->text(), QStringLiteral("svn://host/r"));
  Edit(builder, "txtCustomTunnel")->setText(QStringLiteral("rsh"));
  EXPECT_EQ(label->text(), QStringLiteral("svn+rsh://host/r"));
}

// A URL the builder cannot make valid never reaches the edit that opened it.
TEST(OrvSvnBuilder, AnInvalidUrlConfirmedLeavesTheCallingEditUnchanged) {
  TOrvSubversionCopy action;
  action.SetDestination(QStringLiteral("svn://host/old"));
  TSubversionCopyFrame page;
  page.ReadActionData(&action);
  bool validAnswer = false;
  // The script changes only method and host, so the path "old" in the final URL comes from the
  // edit that opened the builder. validAnswer is captured by reference, which lets one script
  // serve both clicks.
  TDriver driver([&](QDialog& d) {
    auto* host = Edit(d, "txtHostName");
    Find<QComboBox>(d, "cboMethod")->setCurrentText(QStringLiteral("http"));
    // Without a host the http URL is invalid. The dialog still closes as accepted, so the refusal
    // has to come from the code that takes over the result.
    host->setText(validAnswer ? QStringLiteral("new") : QString());
    return QDialog::Accepted;
  });
  AltOf(page, "edtDestination")->click();
  EXPECT_EQ(Edit(page, "edtDestination")->text(), QStringLiteral("svn://host/old"));
  validAnswer = true;
  AltOf(page, "edtDestination")->click();
  EXPECT_EQ(Edit(page, "edtDestination")->text(), QStringLiteral("http://new/old"));
}

// --- URL list ------------------------------------------------------------------------------

TEST(OrvSvnUrlList, ShowsQuotedUrlsBareAndWritesThemQuotedAgain) {
  // URLs are separated by blanks, so one that contains a blank must be quoted; otherwise it would
  // be read as two.
  QString urls = QStringLiteral("svn://host/a \"file:///srv/my repo\"");
  QStringList shown;
  // The list is read inside the driver because the dialog exists only while the call below is
  // running.
  TDriver driver([&](QDialog& d) {
    auto* list = Find<QListWidget>(d, "ListBox");
    for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
    // The first entry is already in the edit when the dialog opens.
    EXPECT_EQ(Edit(d, "ListItemEdit")->text(), QStringLiteral("svn://host/a"));
    return QDialog::Accepted;
  });
  // The string is both input and output: it fills the list and receives the result.
  EXPECT_TRUE(GetSubversionURLs(nullptr, nullptr, urls));
  EXPECT_EQ(shown, (QStringList{"svn://host/a", "file:///srv/my repo"}));
  EXPECT_EQ(urls, QStringLiteral("svn://host/a \"file:///srv/my repo\""));
}

// Entries are judged while they are typed, through the enabled state of Add and Replace, so a
// refused entry cannot be clicked in.
TEST(OrvSvnUrlList, RefusesEmptyDuplicateAndInvalidEntries) {
  TSubversionRepositoryDialog dialog;
  dialog.SetURLs(QStringLiteral("svn://host/a"));
  dialog.FormShow();
  auto* entry = Edit(dialog, "ListItemEdit");
  auto* add = Find<QPushButton>(dialog, "btnAdd");
  auto* replace = Find<QPushButton>(dialog, "btnReplace");
  // Refused are an empty text, blanks alone, a URL already in the list and one without a host. The
  // last row shows that blanks around a good URL do not matter.
  const struct {
    const char* text;
    bool add;
    bool replace;
  } cases[] = {{"", false, false},
               {"   ", false, false},
               {"svn://host/a", false, false},
               {"http:///nohost", false, false},
               {"svn://host/b", true, true},
               {" svn://host/b ", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    entry->setText(QString::fromLatin1(c.text));
    EXPECT_EQ(add->isEnabled(), c.add);
    EXPECT_EQ(replace->isEnabled(), c.replace);
  }
  add->click();
  EXPECT_EQ(dialog.GetURLs(), QStringLiteral("svn://host/a svn://host/b"));
  // The text just added is now a duplicate of a list entry, so Add turns itself off.
  EXPECT_FALSE(add->isEnabled());
  Find<QPushButton>(dialog, "btnUp")->click();
  EXPECT_EQ(dialog.GetURLs(), QStringLiteral("svn://host/b svn://host/a"));
  entry->setText(QStringLiteral("%ROOT%/x"));
  EXPECT_FALSE(BrowseOf(dialog, "ListItemEdit")->isEnabled());
  // Two deletions empty the list. The row is selected again in between, so the second one does not
  // depend on where the selection went after the first. An empty list cannot be confirmed.
  Find<QPushButton>(dialog, "btnDelete")->click();
  Find<QListWidget>(dialog, "ListBox")->setCurrentRow(0);
  Find<QPushButton>(dialog, "btnDelete")->click();
  EXPECT_FALSE(Find<QPushButton>(dialog, "btnOK")->isEnabled());
}

TEST(OrvSvnUrlList, CancelEmptiesTheResultAndThePageKeepsItsEdit) {
  TOrvSubversionPinExternal action;
  action.setProperty("Source", QStringLiteral("svn://host/a"));
  TSubversionPinExternalsFrame page;
  page.ReadActionData(&action);
  // This page edits its source through the list dialog alone, so the plain browse button is
  // hidden.
  EXPECT_TRUE(BrowseOf(page, "edtSource")->isHidden());
  TDriver driver([](QDialog&) { return QDialog::Rejected; });
  AltOf(page, "edtSource")->click();
  // The page has to go by the returned result, because the string itself comes back empty after a
  // cancel, as the direct call below shows.
  EXPECT_EQ(Edit(page, "edtSource")->text(), QStringLiteral("svn://host/a"));
  QString urls = QStringLiteral("svn://host/a");
  // On cancel the caller's string is emptied, not left as it was. A caller that wants to keep its
  // URLs must pass a copy.
  EXPECT_FALSE(GetSubversionURLs(nullptr, nullptr, urls));
  EXPECT_TRUE(urls.isEmpty());
}

TEST(OrvSvnUrlList, PinExternalsStoresTwoUrlsAsOneLine) {
  TOrvSubversionPinExternal action;
  TSubversionPinExternalsFrame page;
  page.ReadActionData(&action);
  // Starts from an empty list and adds both URLs through the controls, as a user would.
  TDriver driver([](QDialog& d) {
    auto* entry = Edit(d, "ListItemEdit");
    for (const char* url : {"svn://host/a", "file:///srv/b c"}) {
      entry->setText(QString::fromLatin1(url));
      Find<QPushButton>(d, "btnAdd")->click();
    }
    return QDialog::Accepted;
  });
  AltOf(page, "edtSource")->click();
  Edit(page, "txtPassword")->setText(QStringLiteral("pw"));
  page.WriteActionData(&action);
  // Only the URL with a blank gets quotes, so the single stored line can be split into the same
  // two URLs again.
  EXPECT_EQ(action.property("Source").toString(), QStringLiteral("svn://host/a \"file:///srv/b c\""));
  EXPECT_EQ(action.property("Password").toString(), QStringLiteral("pw"));
  EXPECT_EQ(Edit(page, "txtPassword")->echoMode(), QLineEdit::Password);
}

// --- path list and folder ------------------------------------------------------------------

TEST(OrvSvnPathList, ItemsComeBackQuotedWhereTheyHoldBlanks) {
  // Uses the same notation as the URL list: blanks separate the items, and quotes hold an item
  // with a blank together.
  QString path = QStringLiteral("src/a.c \"docs/my notes.txt\"");
  QStringList shown;
  // Confirms the dialog unchanged, so a difference in the result could only come from splitting
  // and joining the items.
  TDriver driver([&](QDialog& d) {
    auto* list = Find<QListWidget>(d, "ListBox");
    for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
    return QDialog::Accepted;
  });
  EXPECT_TRUE(GetSubversionPaths(nullptr, path, QStringLiteral("/work"), pdtBoth, nullptr));
  EXPECT_EQ(shown, (QStringList{"src/a.c", "docs/my notes.txt"}));
  // Each item as the host's quoting gives it.
  EXPECT_EQ(path, DoubleQuoteString(QStringLiteral("src/a.c"), true) + QLatin1Char(' ') +
                      DoubleQuoteString(QStringLiteral("docs/my notes.txt"), true));
}

// Two texts can turn the buttons off: the work folder when it is set, and the entry whenever it
// changes. Once the entry changes, its own text decides.
TEST(OrvSvnPathList, AVariableWorkFolderDisablesBrowsingUntilTheEntryChanges) {
  TSubversionPathDialog dialog;
  dialog.SetWorkingFolder(QStringLiteral("%WORK%/repo"));
  EXPECT_FALSE(BrowseOf(dialog, "ListItemEdit")->isEnabled());
  EXPECT_FALSE(AltOf(dialog, "ListItemEdit")->isEnabled());
  // The work folder still holds %WORK%, yet both buttons come on, since "src" has no variable
  // reference.
  Edit(dialog, "ListItemEdit")->setText(QStringLiteral("src"));
  EXPECT_TRUE(BrowseOf(dialog, "ListItemEdit")->isEnabled());
  EXPECT_TRUE(AltOf(dialog, "ListItemEdit")->isEnabled());
  Edit(dialog, "ListItemEdit")->setText(QStringLiteral("%SRC%"));
  EXPECT_FALSE(BrowseOf(dialog, "ListItemEdit")->isEnabled());
}

TEST(OrvSvnPathList, BrowsedFoldersAndFilesComeBackRelativeToTheWorkFolder) {
  TSubversionPathDialog dialog;
  TOrvFakeUIServices ui;
  ui.Attach(&dialog);
  // This rooted folder becomes the base for starting folders and for turning a choice into a
  // relative path.
  dialog.SetWorkingFolder(QStringLiteral("/work/repo"));
  // A folder the resolver refuses keeps the previous base.
  dialog.SetWorkingFolder(QStringLiteral("relative/folder"));
  auto* entry = Edit(dialog, "ListItemEdit");
  entry->setText(QStringLiteral("src"));
  ui.choice = QStringLiteral("/work/repo/lib/x");
  BrowseOf(dialog, "ListItemEdit")->click();
  ASSERT_EQ(ui.calls.size(), 1u);
  EXPECT_EQ(ui.calls[0].title, QStringLiteral("Select Path"));
  // The start folder is the base joined with the entry. It lies under /work/repo, which proves
  // that the refused folder did not replace the base.
  EXPECT_EQ(ui.calls[0].initial, QStringLiteral("/work/repo/src"));
  // /work/repo/lib/x less the base /work/repo leaves lib/x.
  EXPECT_EQ(entry->text(), QStringLiteral("lib/x"));
  ui.choice = QStringLiteral("/work/other/f.txt");
  AltOf(dialog, "ListItemEdit")->click();
  EXPECT_EQ(ui.calls[1].title, QStringLiteral("Select File"));
  EXPECT_EQ(ui.calls[1].filter, QStringLiteral("All Files (*.*)|*.*"));
  // The file lies outside the base, so the path climbs one level from /work/repo to /work and then
  // goes down into other.
  EXPECT_EQ(entry->text(), QStringLiteral("../other/f.txt"));
  // In a dialog for folders only, choosing a file is turned off.
  dialog.SetDialogType(pdtFolders);
  EXPECT_FALSE(AltOf(dialog, "ListItemEdit")->isEnabled());
}

TEST(OrvSvnFolder, TheFolderButtonOfADestinationEditGivesARelativeFolder) {
  TOrvSubversionCheckout action;
  action.setProperty("WorkFolder", QStringLiteral("/work"));
  TSubversionCheckoutFrame page;
  TOrvFakeUIServices ui;
  ui.Attach(&page);
  page.ReadActionData(&action);
  // Prepared before the click because the fake service answers at once, while the folder dialog is
  // still open.
  ui.choice = QStringLiteral("/work/out/wc");
  // Runs inside the page's click: it presses the dialog's own browse button, which takes the fake
  // choice, and then confirms the dialog.
  TDriver driver([](QDialog& d) {
    BrowseOf(d, "edtFolder")->click();
    return QDialog::Accepted;
  });
  BrowseOf(page, "edtDestination")->click();
  ASSERT_EQ(ui.calls.size(), 1u);
  EXPECT_EQ(ui.calls[0].title, QStringLiteral("Select Work Folder"));
  // The stored work folder /work is the base, so /work/out/wc is shortened to out/wc.
  EXPECT_EQ(Edit(page, "edtDestination")->text(), QStringLiteral("out/wc"));
  // A variable reference disables browsing instead of browsing a wrong folder.
  Edit(page, "edtDestination")->setText(QStringLiteral("%OUT%/wc"));
  EXPECT_FALSE(BrowseOf(page, "edtDestination")->isEnabled());
  // The rule is applied again on each change of the text, so removing the variable brings the
  // button back.
  Edit(page, "edtDestination")->setText(QStringLiteral("out"));
  EXPECT_TRUE(BrowseOf(page, "edtDestination")->isEnabled());
}

// --- revision -------------------------------------------------------------------------------

struct RevisionCase {
  const char* name;
  // The text as a page would hand it over, blanks and lower case included.
  const char* text;
  // Object name of the radio button that must be selected for the text.
  const char* radio;
  // What the dialog returns: keywords in upper case, dates and numbers as they were.
  const char* back;
};

// Keywords match whatever their case and outer blanks: " head " comes back as HEAD. The two dates
// differ only in the year: 2024 is a leap year and has a 29 February, 2023 does not, so the second
// cannot become a date and is kept as free text.
const RevisionCase kRevisionCases[] = {
    {"keyword_between_blanks", " head ", "rbHead", "HEAD"},
    {"committed", "committed", "rbCommitted", "COMMITTED"},
    {"leap_day", "{2024-02-29}", "rbDateRevision", "{2024-02-29}"},
    {"no_such_day_stays_text", "{2023-02-29}", "rbRevision", "{2023-02-29}"},
    {"number", "42", "rbRevision", "42"},
};

// Adds nothing of its own; it exists so that each row runs as a separate test with a fresh dialog.
class OrvSvnRevision : public ::testing::TestWithParam<RevisionCase> {};

TEST_P(OrvSvnRevision, SelectsItsKindAndGivesTheTextBack) {
  const RevisionCase& c = GetParam();
  TSubversionRevisionDialog dialog;
  dialog.SetRevision(QString::fromLatin1(c.text));
  EXPECT_TRUE(Find<QRadioButton>(dialog, c.radio)->isChecked());
  EXPECT_EQ(dialog.Revision(), QString::fromLatin1(c.back));
  EXPECT_TRUE(Find<QPushButton>(dialog, "btnOK")->isEnabled());
  // The text edit is open for input only with the free revision kind. The radio name is wrapped in
  // a std::string so that contents are compared and not pointers.
  EXPECT_EQ(Edit(dialog, "txtRevision")->isEnabled(), std::string(c.radio) == "rbRevision");
}

// No name generator is given, so the tests are numbered by row, 0 to 4. Inserting a row renumbers
// those after it.
INSTANTIATE_TEST_SUITE_P(Rows, OrvSvnRevision, ::testing::ValuesIn(kRevisionCases));

TEST(OrvSvnRevisionButton, CancelKeepsThePagesRevisionAndOkTakesTheChoice) {
  TOrvSubversionUpdate action;
  action.SetRevision(QStringLiteral("42"));
  TSubversionUpdateFrame page;
  page.ReadActionData(&action);
  QString offered;
  int answer = QDialog::Rejected;
  // Picks PREV on every run, also when the answer is a cancel, so the first click shows that a
  // choice made before cancelling is dropped. Both captures are by reference: offered carries the
  // edit's text out, and answer is changed between the clicks.
  TDriver driver([&](QDialog& d) {
    offered = Edit(d, "txtRevision")->text();
    Find<QRadioButton>(d, "rbPrev")->setChecked(true);
    return answer;
  });
  BrowseOf(page, "txtRevision")->click();
  // The dialog opens with the page's current revision.
  EXPECT_EQ(offered, QStringLiteral("42"));
  EXPECT_EQ(Edit(page, "txtRevision")->text(), QStringLiteral("42"));
  answer = QDialog::Accepted;
  BrowseOf(page, "txtRevision")->click();
  EXPECT_EQ(Edit(page, "txtRevision")->text(), QStringLiteral("PREV"));
  // The revision button of the Switch page starts from nothing.
  TOrvSubversionSwitch sw;
  sw.SetRevision(QStringLiteral("7"));
  TSubversionSwitchFrame switchPage;
  switchPage.ReadActionData(&sw);
  // A marker value: offered can be empty afterwards only if the driver ran and found an empty
  // edit, although the page itself holds revision 7.
  offered = QStringLiteral("unset");
  BrowseOf(switchPage, "txtRevision")->click();
  EXPECT_TRUE(offered.isEmpty());
}

// --- switch pages ----------------------------------------------------------------------------

TEST(OrvSvnSwitchPage, HiddenControlsAreWrittenBackAsTheyWereRead) {
  // A page shows only the switches its command uses but still holds the rest. Those must survive a
  // read and a write, or opening the page would lose settings.
  TOrvSubversionCleanup action;
  action.SetFlagOption(svoQuiet, true);
  action.SetFlagOption(svoNonInteractive, true);
  action.SetArgumentOption(svoEncoding, QStringLiteral("KOI8-R"));
  action.SetArgumentOption(svoConfigDir, QStringLiteral("/cfg"));
  TSubversionCleanupOptionFrame page;
  page.ReadActionData(&action);
  QStringList shown;
  // Goes through thirteen controls and collects those that would be visible with the page. The
  // cleanup command leaves two of them.
  for (const char* name :
       {"edtConfigDir", "txtEditorCommand", "txtDiff3Command", "txtArgsFile", "cboEncoding", "cxQuiet", "cxNoRecurse",
        "cxAutoProps", "cxNoAutoProps", "cxForce", "cxNoAuthCache", "cxNonInteractive", "cxRecursive"})
    if (Find<QWidget>(page, name)->isVisibleTo(&page)) shown << QString::fromLatin1(name);
  EXPECT_EQ(shown, (QStringList{"edtConfigDir", "txtDiff3Command"}));
  // From here the action and the page disagree, so the checks after the write can tell a value
  // stored by the page from one that was left alone in the action.
  action.SetFlagOption(svoQuiet, false);
  action.SetArgumentOption(svoEncoding, QString());
  Edit(page, "edtConfigDir")->setText(QStringLiteral("/new"));
  page.WriteActionData(&action);
  // True again, although the action was set to false in between: the page writes all it read, not
  // just what the user can see.
  EXPECT_TRUE(action.GetFlagOption(svoQuiet));
  EXPECT_TRUE(action.GetFlagOption(svoNonInteractive));
  EXPECT_EQ(action.GetArgumentOption(svoEncoding), QStringLiteral("KOI8-R"));
  EXPECT_EQ(action.GetArgumentOption(svoConfigDir), QStringLiteral("/new"));
  EXPECT_EQ(page.PageName(), QStringLiteral("General Options"));
}

// The encoding combo on a command's page is free text. A name outside the list is shown and
// stored, unlike on the global options page, which stores it as empty.
TEST(OrvSvnSwitchPage, AnEncodingTypedByHandIsStoredAsTyped) {
  TOrvSubversionCommit action;
  action.SetArgumentOption(svoEncoding, QStringLiteral("my-own"));
  TSubversionCommitOptionFrame page;
  page.ReadActionData(&action);
  auto* encoding = Find<QComboBox>(page, "cboEncoding");
  EXPECT_EQ(encoding->currentText(), QStringLiteral("my-own"));
  // Count, first and last entry pin the list down, so a lost or added name shows up here.
  EXPECT_EQ(encoding->count(), 250);
  EXPECT_EQ(encoding->itemText(0), QStringLiteral("ANSI_X3.110-1983"));
  EXPECT_EQ(encoding->itemText(249), QStringLiteral("windows-1258"));
  // Replaces the text that was read, so the stored value must come from the combo and not from the
  // earlier read.
  encoding->setCurrentText(QStringLiteral("typed"));
  page.WriteActionData(&action);
  EXPECT_EQ(action.GetArgumentOption(svoEncoding), QStringLiteral("typed"));
}

TEST(OrvSvnSwitchPage, UncheckingNonInteractiveAsksAndCancelChecksItAgain) {
  TOrvSubversionUpdate action;
  // Starts with the switch off, which lets the test see that neither reading nor switching it on
  // asks anything.
  action.SetFlagOption(svoNonInteractive, false);
  TSubversionUpdateOptionFrame page;
  TOrvFakeUIServices ui;
  ui.Attach(&page);
  page.ReadActionData(&action);
  EXPECT_TRUE(ui.calls.empty());
  auto* box = Find<QCheckBox>(page, "cxNonInteractive");
  // First click: off to on, no question.
  box->click();
  EXPECT_TRUE(ui.calls.empty());
  ui.accept = false;
  // Second click: on to off. The question is refused, so the box must end up checked; the single
  // recorded call shows that checking it again asks nothing.
  box->click();
  ASSERT_EQ(ui.calls.size(), 1u);
  EXPECT_EQ(ui.calls[0].kind, QStringLiteral("confirm"));
  EXPECT_EQ(ui.calls[0].title, QStringLiteral(" Usage Warning"));
  // The long text is compared at its beginning and end only, so its middle may change without
  // breaking the test.
  EXPECT_TRUE(ui.calls[0].initial.startsWith(QStringLiteral("Turning Non-Interactive off may affect")));
  EXPECT_TRUE(ui.calls[0].initial.endsWith(QStringLiteral(
      "off this option.\n\nClick OK to take your chances, or CANCEL to leave the Non-Interactive switch turned on.")));
  EXPECT_TRUE(box->isChecked());
  ui.accept = true;
  // Third click: the box was put back on, so this unchecks it once more, and this time the
  // accepted question lets it stay off.
  box->click();
  EXPECT_FALSE(box->isChecked());
}

// Setting one box clears the other, but unlike radio buttons both may be off. The boxes are driven
// with click(), which also emits the clicked signal that setChecked() does not.
TEST(OrvSvnSwitchPage, AutoPropsAndNoAutoPropsExcludeEachOther) {
  TSubversionAddOptionFrame page;
  auto* on = Find<QCheckBox>(page, "cxAutoProps");
  auto* off = Find<QCheckBox>(page, "cxNoAutoProps");
  on->click();
  off->click();
  EXPECT_FALSE(on->isChecked());
  on->click();
  EXPECT_FALSE(off->isChecked());
  on->click();
  EXPECT_FALSE(on->isChecked() || off->isChecked());
}

// --- command pages ---------------------------------------------------------------------------

TEST(OrvSvnCommandPages, OnlyEditsBoundToThePathRuleLoseTheirButton) {
  TOrvSubversionAdd action;
  // The same kind of text that disables the buttons of the copy page's destination; here it has no
  // effect on the browse button.
  action.SetPath(QStringLiteral("%SRC%/a.c"));
  TSubversionAddFrame page;
  page.ReadActionData(&action);
  EXPECT_TRUE(BrowseOf(page, "edtPath")->isEnabled());
  EXPECT_TRUE(AltOf(page, "edtPath")->isHidden());
  EXPECT_EQ(page.PageName(), QStringLiteral("Details"));
}

struct LayoutRow {
  const char* name;
  // Creates the page when the test runs. The table itself is built before main(), when no
  // QApplication exists and a widget could not be constructed.
  std::function<QWidget*()> page;
  std::vector<const char*> files;     // file, folder and URL edits, all above "Security"
  std::vector<const char*> tabChain;  // the tab order
};

// The two lists of a row are independent: the first is about position on the page, the second
// about keyboard order. On "Checkout" the source and destination stand above "Security" but come
// after the password when tabbing.
const LayoutRow kLayoutRows[] = {
    {"Checkout",
     [] { return new TSubversionCheckoutFrame; },
     {"edtWorkFolder", "edtSource", "edtDestination"},
     {"edtWorkFolder", "txtRevision", "txtUser", "txtPassword", "edtSource", "edtDestination"}},
    {"Export",
     [] { return new TSubversionExportFrame; },
     {"edtWorkFolder", "edtSource", "edtDestination"},
     {"edtWorkFolder", "txtRevision", "txtUser", "txtPassword", "edtSource", "edtDestination"}},
    {"Import",
     [] { return new TSubversionImportFrame; },
     {"edtWorkFolder", "edtSource", "edtDestination"},
     {"edtWorkFolder", "txtUser", "txtPassword", "memMessage", "edtSource", "edtDestination"}},
    {"Switch",
     [] { return new TSubversionSwitchFrame; },
     {"edtWorkFolder", "edtDestination", "edtPath", "edtSource"},
     {"edtWorkFolder", "edtDestination", "txtRevision", "txtUser", "txtPassword", "edtPath", "edtSource",
      "cxRelocate"}},
    {"Copy",
     [] { return new TSubversionCopyFrame; },
     {"edtWorkFolder", "edtSource", "edtDestination"},
     {"edtWorkFolder", "edtSource", "edtDestination", "txtRevision", "txtUser", "txtPassword", "memMessage"}},
    {"Commit",
     [] { return new TSubversionCommitFrame; },
     {"edtPath", "edtWorkFolder"},
     {"edtPath", "txtUser", "txtPassword", "memMessage", "edtWorkFolder"}},
    {"Update",
     [] { return new TSubversionUpdateFrame; },
     {"edtWorkFolder", "edtPath"},
     {"edtWorkFolder", "edtPath", "txtRevision", "txtUser", "txtPassword", "cxFailOnConflicts"}},
    {"Add",  // no "Security" here
     [] { return new TSubversionAddFrame; },
     {},
     {"edtWorkFolder", "edtPath", "txtTargets"}},
    {"MkDir",
     [] { return new TSubversionMkDirFrame; },
     {"edtWorkFolder", "edtPath"},
     {"edtWorkFolder", "edtPath", "txtUser", "txtPassword", "memMessage", "chkServerSideDir"}},
};

// An empty fixture that only carries the row, so a failure in one page does not stop the others.
class OrvSvnDetailsLayout : public ::testing::TestWithParam<LayoutRow> {};

TEST_P(OrvSvnDetailsLayout, PathsStandAboveSecurityAndTabsFollowTheFields) {
  // The factory returns a page without a parent, so the test owns it and must delete it.
  std::unique_ptr<QWidget> page(GetParam().page());
  page->resize(600, 1200);
  // Showing the page makes the layout place its controls. Without this the tops compared below
  // would not be their real positions. The height of 1200 leaves room for the longer pages.
  page->show();
  QLabel* security = nullptr;
  for (QLabel* label : page->findChildren<QLabel*>())
    if (label->text() == QStringLiteral("Security")) security = label;
  // Stops here if the label is needed but absent, because the loop would otherwise pass a null
  // pointer to top().
  ASSERT_TRUE(security || GetParam().files.empty());
  const auto top = [&](QWidget* w) { return w->mapTo(page.get(), QPoint()).y(); };
  for (const char* name : GetParam().files) {
    SCOPED_TRACE(name);
    QWidget* edit = Find<QWidget>(*page, name);
    ASSERT_TRUE(edit);
    // Smaller y means higher on the page, so the edit must start strictly above the label.
    EXPECT_LT(top(edit), top(security));
  }
  // Each control's next in the focus chain is the next one of the list.
  const std::vector<const char*>& chain = GetParam().tabChain;
  for (size_t i = 0; i + 1 < chain.size(); ++i) {
    SCOPED_TRACE(chain[i]);
    QWidget* from = Find<QWidget>(*page, chain[i]);
    QWidget* to = Find<QWidget>(*page, chain[i + 1]);
    // Both ends are checked before use: a misspelt name in a row should fail with its trace and
    // not crash.
    ASSERT_TRUE(from && to);
    QWidget* next = from->nextInFocusChain();
    // The focus chain also holds labels, containers and hidden controls. They are skipped, and so
    // are tool buttons, which the rows leave out. A different tab stop ends the walk early, so a
    // wrong order is reported with the name of the control found in place of the expected one.
    while (next && next != to &&
           !(next->focusPolicy() & Qt::TabFocus && next->isVisibleTo(page.get()) && !qobject_cast<QToolButton*>(next)))
      next = next->nextInFocusChain();
    EXPECT_EQ(next, to) << (next ? next->objectName().toStdString() : std::string("none"));
  }
}

// Names the tests after their pages, so a failure reads as Rows/OrvSvnDetailsLayout with
// "Checkout" or "Copy" at the end in place of a number.
INSTANTIATE_TEST_SUITE_P(Rows, OrvSvnDetailsLayout, ::testing::ValuesIn(kLayoutRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OrvSvnCommandPages, ServerSideCopyDisablesTheWorkFolderAtOnce) {
  TOrvSubversionCopy action;
  action.setProperty("ServerSideCopy", true);
  TSubversionCopyFrame page;
  page.ReadActionData(&action);
  auto* folder = Edit(page, "edtWorkFolder");
  // The rule has to be applied while reading; waiting for the first click would leave the edit
  // open on a server-side copy.
  EXPECT_FALSE(folder->isEnabled());
  Find<QCheckBox>(page, "chkServerSideCopy")->click();
  EXPECT_TRUE(folder->isEnabled());
  // Both destination buttons react to the text, the folder one and the URL one, since neither
  // could start from an unresolved variable.
  Edit(page, "edtDestination")->setText(QStringLiteral("%D%"));
  EXPECT_FALSE(BrowseOf(page, "edtDestination")->isEnabled());
  EXPECT_FALSE(AltOf(page, "edtDestination")->isEnabled());
}

// The source belongs to relocating only. Without it the page shows an empty, disabled edit and
// must not write that emptiness over the stored source.
TEST(OrvSvnCommandPages, SwitchWithoutRelocateLeavesTheSourceAlone) {
  TOrvSubversionSwitch action;
  action.SetSource(QStringLiteral("svn://old/src"));
  action.SetPath(QStringLiteral("wc"));
  TSubversionSwitchFrame page;
  page.ReadActionData(&action);
  auto* source = Edit(page, "edtSource");
  EXPECT_TRUE(source->text().isEmpty());
  EXPECT_FALSE(source->isEnabled());
  // setText() works on a disabled edit, so this plants a text that the write has to ignore.
  source->setText(QStringLiteral("svn://typed"));
  page.WriteActionData(&action);
  EXPECT_EQ(action.GetSource(), QStringLiteral("svn://old/src"));
  EXPECT_EQ(action.GetPath(), QStringLiteral("wc"));

  action.setProperty("Relocate", true);
  // A second page reads the changed action, so nothing left over from the first page can influence
  // the result.
  TSubversionSwitchFrame relocating;
  relocating.ReadActionData(&action);
  EXPECT_EQ(Edit(relocating, "edtSource")->text(), QStringLiteral("svn://old/src"));
  EXPECT_TRUE(Edit(relocating, "edtSource")->isEnabled());
  Edit(relocating, "edtSource")->setText(QStringLiteral("svn://new/src"));
  relocating.WriteActionData(&action);
  EXPECT_EQ(action.GetSource(), QStringLiteral("svn://new/src"));
  // Relocating, the path's button browses nothing.
  TOrvFakeUIServices ui;
  ui.Attach(&relocating);
  // Fails the test if a dialog opens at all. Together with the empty call list below, it covers
  // both ways in which the button could have browsed.
  TDriver driver([](QDialog&) -> int {
    ADD_FAILURE() << "a dialog opened";
    return QDialog::Rejected;
  });
  BrowseOf(relocating, "edtPath")->click();
  EXPECT_TRUE(ui.calls.empty());
}

TEST(OrvSvnCommandPages, CommitWarnsOnceOfAnEmptyMessageAndAccepts) {
  TOrvSubversionCommit action;
  TSubversionCommitFrame page;
  TOrvFakeUIServices ui;
  ui.Attach(&page);
  page.ReadActionData(&action);
  QString message;
  // The empty message gives a warning through the UI services, while the result stays true, so a
  // user may still commit without a message.
  EXPECT_TRUE(page.ValidatePage(message));
  EXPECT_EQ(ui.messages, QStringList{"Warning: the commit message is empty"});
  Find<QPlainTextEdit>(page, "memMessage")->setPlainText(QStringLiteral("line 1\nline 2"));
  EXPECT_TRUE(page.ValidatePage(message));
  // Still the one warning from before: the second validation saw a text and added none.
  EXPECT_EQ(ui.messages.size(), 1);
  page.WriteActionData(&action);
  EXPECT_EQ(action.GetComment(), QStringLiteral("line 1\nline 2"));
}

TEST(OrvSvnCommandPages, MkDirAppliesTheServerSideRuleAfterReadingAndWriting) {
  TOrvSubversionMkDir action;
  action.setProperty("ServerSideDir", true);
  TSubversionMkDirFrame page;
  page.ReadActionData(&action);
  EXPECT_FALSE(Edit(page, "edtWorkFolder")->isEnabled());
  EXPECT_FALSE(AltOf(page, "edtPath")->isHidden());
  Find<QCheckBox>(page, "chkServerSideDir")->click();
  // Clicking the box off opens the work folder again at once, before anything is written.
  EXPECT_TRUE(Edit(page, "edtWorkFolder")->isEnabled());
  page.WriteActionData(&action);
  // The write stores the box as it stands after the click, replacing the true that was read.
  EXPECT_FALSE(action.property("ServerSideDir").toBool());
}

TEST(OrvSvnCommandPages, PasswordAndGenericCommandAreStoredAsTyped) {
  TOrvSubversionGeneric action;
  TSubversionGenericFrame page;
  page.ReadActionData(&action);
  auto* password = Edit(page, "txtPassword");
  // Masking concerns the display only; text() still returns what was typed, and that is what gets
  // stored.
  EXPECT_EQ(password->echoMode(), QLineEdit::Password);
  password->setText(QStringLiteral("s3cret"));
  Find<QComboBox>(page, "cbCommand")->setCurrentText(QStringLiteral("blame"));
  page.WriteActionData(&action);
  EXPECT_EQ(action.property("Password").toString(), QStringLiteral("s3cret"));
  EXPECT_EQ(action.property("SubVersionCommand").toString(), QStringLiteral("blame"));
}

// --- Status and Info -------------------------------------------------------------------------

TEST(OrvSvnStatusPage, OrTermsAndEmptyConditionsSurviveASave) {
  TOrvSubversionStatus action;
  // Selects the OR form, so a page that ignored the property or failed to write it back would be
  // noticed.
  action.setProperty("FailComparisonLogicAND", false);
  // Fills the second row and leaves the first untouched, so the test also covers a gap before a
  // used condition.
  action.setProperty("FailCond2", int(TOrvSubversionStatus::fcTotalItemsAdded));
  action.setProperty("FailLogic2", int(TOrvSubversionStatus::flGT));
  action.setProperty("FailCondCount2", 3);
  TSubversionStatusFrame page;
  page.ReadActionData(&action);
  EXPECT_TRUE(Find<QRadioButton>(page, "rbOR")->isChecked());
  EXPECT_EQ(Find<QComboBox>(page, "cbxFailCond1")->count(), 19);
  // One entry more than the first row: index 19, an extra empty one at the end.
  EXPECT_EQ(Find<QComboBox>(page, "cbxFailCond2")->count(), 20);
  EXPECT_EQ(Find<QComboBox>(page, "cbxFailCond2")->currentText(), QStringLiteral("Total Items Added"));
  // Writes without a change by the user, so the stored values must equal those set above.
  page.WriteActionData(&action);
  EXPECT_FALSE(action.property("FailComparisonLogicAND").toBool());
  EXPECT_EQ(action.property("FailCond2").toInt(), int(TOrvSubversionStatus::fcTotalItemsAdded));
  EXPECT_EQ(action.property("FailLogic2").toInt(), int(TOrvSubversionStatus::flGT));
  EXPECT_EQ(action.property("FailCondCount2").toInt(), 3);
  // The trailing empty entry of rows 2 to 4 stores no condition, as the first does.
  Find<QComboBox>(page, "cbxFailCond3")->setCurrentIndex(19);
  // Clears the row that was in use through its first entry, the other way to say "no condition".
  Find<QComboBox>(page, "cbxFailCond2")->setCurrentIndex(0);
  page.WriteActionData(&action);
  EXPECT_EQ(action.property("FailCond3").toInt(), int(TOrvSubversionStatus::fcNone));
  EXPECT_EQ(action.property("FailCond2").toInt(), int(TOrvSubversionStatus::fcNone));
}

TEST(OrvSvnInfoPage, TheComboOverACellChoosesItsVariable) {
  TOrvSubversionInfo action;
  action.setProperty("URLTargetVariable", QStringLiteral("REPO_URL"));
  action.setProperty("PathTargetVariable", QStringLiteral("GONE"));
  TSubversionInfoFrame page;
  page.resize(500, 600);
  page.ReadActionData(&action);
  // The names are supplied after the read, so the grid cannot have checked its texts against them.
  page.Combo()->SetVariableNames({"REPO_URL", "WC_PATH"});
  QTableWidget* grid = page.Grid();
  // A name no longer defined shows until the cell is edited.
  EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("GONE"));
  EXPECT_TRUE(page.Combo()->isHidden());
  // The argument is the row: 0 is the path, 1 the URL and 8 the changed revision. Column 0 of the
  // grid holds the variable's name.
  page.EditCell(1);
  EXPECT_FALSE(page.Combo()->isHidden());
  EXPECT_EQ(page.Combo()->currentText(), QStringLiteral("REPO_URL"));
  // Entry 0 is empty and stands for no variable. Choosing it ends the edit: the combo disappears
  // and the cell is cleared.
  page.Combo()->setCurrentIndex(0);
  EXPECT_TRUE(page.Combo()->isHidden());
  EXPECT_TRUE(grid->item(1, 0)->text().isEmpty());
  page.EditCell(0);
  // Opening the cell is what drops an unknown name: GONE matches no entry, so the combo stands on
  // the empty one, and FinishEdit copies that into the cell.
  EXPECT_EQ(page.Combo()->currentIndex(), 0);
  page.FinishEdit();
  EXPECT_TRUE(grid->item(0, 0)->text().isEmpty());
  page.EditCell(8);
  page.Combo()->setCurrentText(QStringLiteral("WC_PATH"));
  // Written straight after the choice, without FinishEdit; the new name must already be included.
  page.WriteActionData(&action);
  EXPECT_TRUE(action.property("URLTargetVariable").toString().isEmpty());
  EXPECT_TRUE(action.property("PathTargetVariable").toString().isEmpty());
  EXPECT_EQ(action.property("ChangedRevisionTargetVariable").toString(), QStringLiteral("WC_PATH"));
}

TEST(OrvSvnInfoPage, PathBrowseNeedsARootedWorkFolder) {
  TOrvSubversionInfo action;
  action.setProperty("WorkFolder", QStringLiteral("relative"));
  action.SetPath(QStringLiteral("src"));
  TSubversionInfoFrame page;
  TOrvFakeUIServices ui;
  ui.Attach(&page);
  page.ReadActionData(&action);
  // "relative" is not a rooted folder, so there is no base to browse from and the click asks for
  // nothing.
  BrowseOf(page, "edtPath")->click();
  EXPECT_TRUE(ui.calls.empty());
  // Typed into the page after the read: the button must use the edit's present text and not the
  // action's value.
  Edit(page, "edtWorkFolder")->setText(QStringLiteral("/work"));
  ui.choice = QStringLiteral("/work/src/sub");
  BrowseOf(page, "edtPath")->click();
  ASSERT_EQ(ui.calls.size(), 1u);
  EXPECT_EQ(ui.calls[0].initial, QStringLiteral("/work/src"));
  // The choice /work/src/sub is cut back to the work folder, not to the start folder /work/src,
  // which gives src/sub.
  EXPECT_EQ(Edit(page, "edtPath")->text(), QStringLiteral("src/sub"));
}

// --- option pages ----------------------------------------------------------------------------

TEST(OrvSvnOptionPages, GlobalOptionsStoreAnUnlistedEncodingAsEmpty) {
  TSubversionOptions options;
  options.SetEncoding(QStringLiteral("my-own"));
  options.SetQuiet(true);
  TSubversionOptionsFrame page;
  page.ReadOptions(&options);
  // -1 means that no entry is selected, because "my-own" is not in the list.
  EXPECT_EQ(Find<QComboBox>(page, "cboEncoding")->currentIndex(), -1);
  EXPECT_TRUE(Find<QCheckBox>(page, "cxQuietMode")->isChecked());
  // The write happens even though nothing was edited, so merely confirming this page drops an
  // encoding it does not know.
  page.WriteOptions(&options);
  EXPECT_TRUE(options.GetEncoding().isEmpty());
  Find<QComboBox>(page, "cboEncoding")->setCurrentText(QStringLiteral("UTF-8"));
  page.WriteOptions(&options);
  EXPECT_EQ(options.GetEncoding(), QStringLiteral("UTF-8"));
  EXPECT_EQ(page.GetPageName(), QStringLiteral("Global Options"));
}

TEST(OrvSvnOptionPages, UtilityBrowseTitlesAndFields) {
  TSubversionOptions options;
  options.SetDiff3Command(QStringLiteral("/usr/bin/diff3"));
  TSubversionUtilityOptionsFrame page;
  TOrvFakeUIServices ui;
  ui.Attach(&page);
  page.ReadOptions(&options);
  // Each browse is cancelled, so the fields keep their contents while the requests are still
  // recorded.
  ui.accept = false;
  // The calls are recorded in this order, so calls[0] to calls[3] match the names from left to
  // right.
  for (const char* name : {"txtArgsFile", "txtConfigDir", "txtDiff3Command", "txtEditorCommand"})
    BrowseOf(page, name)->click();
  ASSERT_EQ(ui.calls.size(), 4u);
  EXPECT_EQ(ui.calls[0].title, QStringLiteral("Select ArgsFile"));
  // The configuration folder is the one asked for as a directory.
  EXPECT_EQ(ui.calls[1].kind, QStringLiteral("directory"));
  EXPECT_EQ(ui.calls[2].title, QStringLiteral("Select Diff3 Command"));
  // The dialog starts at the command already in the edit.
  EXPECT_EQ(ui.calls[2].initial, QStringLiteral("/usr/bin/diff3"));
  EXPECT_EQ(ui.calls[3].title, QStringLiteral("Select Diff3 Command"));
  EXPECT_EQ(ui.calls[3].filter, QStringLiteral("Executable Files (*.exe)|*.exe"));
  Edit(page, "txtEditorCommand")->setText(QStringLiteral("/usr/bin/vi"));
  page.WriteOptions(&options);
  EXPECT_EQ(options.GetEditorCommand(), QStringLiteral("/usr/bin/vi"));
}

TEST(OrvSvnOptionPages, RepositoryDefaultsFollowAValidStoredRepository) {
  TSubversionOptions options;
  // The complete URL and the single fields contradict each other on purpose: a valid stored URL
  // wins, and the http method, "other" and "elsewhere" must not show up.
  options.SetDefaultRepository(QStringLiteral("svn+ssh://server/repos/trunk"));
  options.SetAccessMethod(amHttp);
  options.SetHost(QStringLiteral("other"));
  options.SetPath(QStringLiteral("elsewhere"));
  TSubversionRepositoryOptionsFrame page;
  // In these tests InitPage comes before ReadOptions.
  page.InitPage(nullptr);
  page.ReadOptions(&options);
  EXPECT_EQ(Find<QComboBox>(page, "cboMethod")->currentText(), QStringLiteral("svn"));
  EXPECT_TRUE(Find<QCheckBox>(page, "cxSSHTunnel")->isChecked());
  EXPECT_EQ(Edit(page, "txtHostName")->text(), QStringLiteral("server"));
  // The URL is split after the host; the path is held without its leading slash, and the label
  // puts it back.
  EXPECT_EQ(Edit(page, "txtPath")->text(), QStringLiteral("repos/trunk"));
  EXPECT_EQ(Find<QLabel>(page, "lblConnectionString")->text(), QStringLiteral("svn+ssh://server/repos/trunk"));
  page.WriteOptions(&options);
  // Writing brings the single fields into line with the URL. The scheme svn+ssh is stored in two
  // parts: the method amSvn and the flag for the tunnel.
  EXPECT_EQ(options.GetAccessMethod(), amSvn);
  EXPECT_TRUE(options.GetUseSSHTunnel());
  EXPECT_EQ(options.GetHost(), QStringLiteral("server"));
  EXPECT_EQ(options.GetDefaultRepository(), QStringLiteral("svn+ssh://server/repos/trunk"));
}

TEST(OrvSvnOptionPages, RepositoryDefaultsMethodRules) {
  TSubversionOptions options;
  options.SetAccessMethod(amSvn);
  options.SetHost(QStringLiteral("h"));
  TSubversionRepositoryOptionsFrame page;
  page.InitPage(nullptr);
  page.ReadOptions(&options);
  auto* method = Find<QComboBox>(page, "cboMethod");
  auto* host = Edit(page, "txtHostName");
  method->setCurrentIndex(0);
  // The choice is announced by hand after the index is set, unlike in the URL builder tests, where
  // setting the combo's text is enough.
  page.MethodSelected();
  // This page fills in "localhost/" with a slash at the end, whereas the URL builder uses plain
  // "localhost".
  EXPECT_EQ(host->text(), QStringLiteral("localhost/"));
  EXPECT_FALSE(host->isEnabled());
  EXPECT_FALSE(Find<QSpinBox>(page, "spPort")->isEnabled());
  method->setCurrentIndex(1);
  page.MethodSelected();
  // Leaving the first method takes the filled-in host away again, so it cannot end up in a URL of
  // another method.
  EXPECT_TRUE(host->text().isEmpty());
  EXPECT_FALSE(Find<QCheckBox>(page, "cxSSHTunnel")->isEnabled());
  // With no method selected, a method word typed before the host gives the protocol.
  method->setEditText(QStringLiteral("none"));
  host->setText(QStringLiteral("svn://box"));
  Edit(page, "txtPath")->setText(QStringLiteral("r"));
  // "none" is not a method in the list, so the position is -1 and the word in front of the host
  // decides instead.
  EXPECT_EQ(page.MethodPosition(), -1);
  EXPECT_EQ(Find<QLabel>(page, "lblConnectionString")->text(), QStringLiteral("svn://box/r"));
  page.WriteOptions(&options);
  EXPECT_EQ(options.GetAccessMethod(), amSvn);
  EXPECT_EQ(options.GetDefaultRepository(), QStringLiteral("svn://box/r"));
}

// Unchecked, the override shows the global defaults, disabled; only the flag reaches the action.
TEST(OrvSvnOptionPages, RepositoryOverrideShowsTheDefaultsUntilChecked) {
  // Registering the package precedes the use of SubversionDefaults(), whose object supplies the
  // values shown below. The host is declared first, so it outlives the page and the action.
  TOrvHost host;
  host.RegisterPackage(&OrvRegister);
  auto* defaults = qobject_cast<TSubversionOptions*>(SubversionDefaults()->GetImplementation());
  // The test cannot go on without the defaults, since the next lines write to them.
  ASSERT_NE(defaults, nullptr);
  defaults->SetAccessMethod(amHttps);
  defaults->SetHost(QStringLiteral("global"));
  defaults->SetPath(QStringLiteral("repos"));
  TOrvSubversionCleanup action;
  TSubversionRepositoryFrame page;
  page.ReadActionData(&action);
  EXPECT_EQ(page.PageName(), QStringLiteral("Repository"));
  auto* hostField = Edit(page, "txtHostName");
  EXPECT_EQ(hostField->text(), QStringLiteral("global"));
  EXPECT_EQ(Find<QComboBox>(page, "cboMethod")->currentText(), QStringLiteral("https"));
  EXPECT_FALSE(hostField->isEnabled());
  // The whole group is locked until the override is checked, the password included.
  EXPECT_FALSE(Edit(page, "txtPassword")->isEnabled());
  EXPECT_EQ(Find<QLabel>(page, "lblConnectionString")->text(), QStringLiteral("https://global/repos"));
  Find<QCheckBox>(page, "cxOverrideDefaults")->click();
  EXPECT_TRUE(hostField->isEnabled());
  // Typed over the value that came from the defaults; the check after the write makes sure it did
  // not flow back into them.
  hostField->setText(QStringLiteral("mine"));
  page.WriteActionData(&action);
  EXPECT_TRUE(action.GetOverrideRepository());
  EXPECT_EQ(defaults->GetHost(), QStringLiteral("global"));
  // Unchecking throws away the typed "mine" and shows the defaults again.
  Find<QCheckBox>(page, "cxOverrideDefaults")->click();
  EXPECT_EQ(hostField->text(), QStringLiteral("global"));
}

}  // namespace
