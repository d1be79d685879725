/*
 * Exercises the dialog that edits several repository URLs held in one blank-separated string. In
 * the string a URL with a blank is quoted, in the list box it is bare, and the tests follow both
 * directions. They reach the dialog directly, through GetSubversionURLs, which changes the
 * caller's string in place, and through the second button of the Pin Externals page. Where a
 * dialog opens, a driver set up beforehand fills it in and gives its result.
 */
#include "OrvSvnPageFixture.h"
#include "PlugIns/Subversion/OrvSubversionPinExternals.h"
#include "PlugIns/Subversion/OrvSubversionPinExternalsFrame.h"
#include "PlugIns/Subversion/OrvSubversionRepositoryDialog.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

using namespace OrvSvnPages;

TEST(OrvSvnUrlList, ShowsQuotedUrlsBareAndWritesThemQuotedAgain) {
  QString urls = QStringLiteral("svn://host/a \"file:///srv/my repo\"");
  QStringList shown;
  TDriver driver([&](QDialog& d) {
    auto* list = Find<QListWidget>(d, "ListBox");
    for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
    // The first URL is already in the entry edit when the dialog opens.
    EXPECT_EQ(Edit(d, "ListItemEdit")->text(), QStringLiteral("svn://host/a"));
    return QDialog::Accepted;
  });
  EXPECT_TRUE(GetSubversionURLs(nullptr, nullptr, urls));
  EXPECT_EQ(shown, (QStringList{"svn://host/a", "file:///srv/my repo"}));
  EXPECT_EQ(urls, QStringLiteral("svn://host/a \"file:///srv/my repo\""));
}

TEST(OrvSvnUrlList, RefusesEmptyDuplicateAndInvalidEntries) {
  TSubversionRepositoryDialog dialog;
  dialog.SetURLs(QStringLiteral("svn://host/a"));
  dialog.FormShow();
  auto* entry = Edit(dialog, "ListItemEdit");
  auto* add = Find<QPushButton>(dialog, "btnAdd");
  auto* replace = Find<QPushButton>(dialog, "btnReplace");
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
  EXPECT_FALSE(add->isEnabled());
  Find<QPushButton>(dialog, "btnUp")->click();
  EXPECT_EQ(dialog.GetURLs(), QStringLiteral("svn://host/b svn://host/a"));
  // A text with a %ROOT% reference cannot be browsed, so the button goes off.
  entry->setText(QStringLiteral("%ROOT%/x"));
  EXPECT_FALSE(BrowseOf(dialog, "ListItemEdit")->isEnabled());
  Find<QPushButton>(dialog, "btnDelete")->click();
  // A row is selected explicitly before the second deletion. That one empties the list, and an
  // empty list cannot be confirmed.
  Find<QListWidget>(dialog, "ListBox")->setCurrentRow(0);
  Find<QPushButton>(dialog, "btnDelete")->click();
  EXPECT_FALSE(Find<QPushButton>(dialog, "btnOK")->isEnabled());
}

TEST(OrvSvnUrlList, CancelEmptiesTheResultAndThePageKeepsItsEdit) {
  TOrvSubversionPinExternal action;
  action.setProperty("Source", QStringLiteral("svn://host/a"));
  TSubversionPinExternalsFrame page;
  page.ReadActionData(&action);
  EXPECT_TRUE(BrowseOf(page, "edtSource")->isHidden());
  TDriver driver([](QDialog&) { return QDialog::Rejected; });
  AltOf(page, "edtSource")->click();
  EXPECT_EQ(Edit(page, "edtSource")->text(), QStringLiteral("svn://host/a"));
  // On cancel the function clears the string it was given, so a caller that needs the old value
  // must keep its own copy, as the page does with its edit.
  QString urls = QStringLiteral("svn://host/a");
  EXPECT_FALSE(GetSubversionURLs(nullptr, nullptr, urls));
  EXPECT_TRUE(urls.isEmpty());
}

TEST(OrvSvnUrlList, PinExternalsStoresTwoUrlsAsOneLine) {
  TOrvSubversionPinExternal action;
  TSubversionPinExternalsFrame page;
  page.ReadActionData(&action);
  TDriver driver([](QDialog& d) {
    auto* entry = Edit(d, "ListItemEdit");
    // The second URL contains a blank, so it comes back quoted in Source while the first stays
    // bare.
    for (const char* url : {"svn://host/a", "file:///srv/b c"}) {
      entry->setText(QString::fromLatin1(url));
      Find<QPushButton>(d, "btnAdd")->click();
    }
    return QDialog::Accepted;
  });
  AltOf(page, "edtSource")->click();
  Edit(page, "txtPassword")->setText(QStringLiteral("pw"));
  page.WriteActionData(&action);
  EXPECT_EQ(action.property("Source").toString(), QStringLiteral("svn://host/a \"file:///srv/b c\""));
  EXPECT_EQ(action.property("Password").toString(), QStringLiteral("pw"));
  EXPECT_EQ(Edit(page, "txtPassword")->echoMode(), QLineEdit::Password);
}

}  // namespace
