/*
 * Runs the options dialog against a service and an ini file private to each test. An options
 * object holds settings and a page is a widget that edits them; the service pairs the two by their
 * meta-objects. Constructing the dialog builds the tree and initialises, reads and activates the
 * first page, and Apply writes the pages back and saves the changed objects. The pages log their
 * calls in the shared list g_calls, which is how the tests see the order.
 */
#include "Core/Designer/OrvOptionsDialog.h"

#include "Core/Host/OrvOptionsStore.h"
#include "Core/Sdk/OrvServices.h"
#include "OrvFakeUIServices.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

class TPathOptions : public TOrvOptionsObject {
  Q_OBJECT
public:
  // Invokable so that the object can be created from the meta-object alone, which is all that
  // registration passes on.
  Q_INVOKABLE explicit TPathOptions(QObject* parent = nullptr) : TOrvOptionsObject(parent) {}
  QString GetName() const override { return QStringLiteral("Tool"); }
  QString GetCategory() const override { return QStringLiteral("Build Tools"); }
  void LoadOptions() override { path = ReadString(QStringLiteral("Location"), QString()); }
  void SaveOptions() override { WriteString(QStringLiteral("Location"), path); }
  // An equal value returns early, so pressing OK on an untouched page does not mark the object as
  // modified.
  void SetPath(const QString& value) {
    if (value == path) return;
    path = value;
    SetModified(true);
  }
  QString path;
};

// Registered without pages, so the dialog has nothing to show for it and leaves it out of the
// tree.
class TOtherOptions : public TOrvOptionsObject {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TOtherOptions(QObject* parent = nullptr) : TOrvOptionsObject(parent) {}
  QString GetName() const override { return QStringLiteral("Other"); }
};

// Captions as long as the packages' own ("Embarcadero Delphi", "Version Control Systems").
class TLongOptions : public TOrvOptionsObject {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TLongOptions(QObject* parent = nullptr) : TOrvOptionsObject(parent) {}
  QString GetName() const override { return QStringLiteral("Repository Details and Credentials"); }
  QString GetCategory() const override { return QStringLiteral("Version Control Systems"); }
};

// Records the calls the dialog makes, in order.
QStringList g_calls;

// Q_INTERFACES is what lets qobject_cast find IOrvOptionPage on the widget; inheriting from the
// interface is not enough for that cast.
class TPathPage : public QWidget, public IOrvOptionPage {
  Q_OBJECT
  Q_INTERFACES(IOrvOptionPage)
public:
  Q_INVOKABLE explicit TPathPage(QWidget* parent = nullptr) : QWidget(parent), edit(new QLineEdit(this)) {}
  QString GetPageName() const override { return QString(); }
  void InitPage(IOrvOptionPageOwner* o) override {
    owner = o;
    g_calls << QStringLiteral("init");
  }
  void ReadOptions(TOrvOptionsObject* options) override {
    // The cast holds because the page is registered for TPathOptions and no other class.
    edit->setText(static_cast<TPathOptions*>(options)->path);
    g_calls << QStringLiteral("read");
  }
  void WriteOptions(TOrvOptionsObject* options) override {
    // Goes through SetPath rather than the field, so that a changed text sets the modified flag.
    static_cast<TPathOptions*>(options)->SetPath(edit->text());
    g_calls << QStringLiteral("write");
  }
  void OnPageActivate() override { g_calls << QStringLiteral("activate path"); }
  QLineEdit* edit;
  IOrvOptionPageOwner* owner = nullptr;
};

// A second page that logs its activation but not its setup, so the calls expected at start come
// from TPathPage alone.
class TNotesPage : public QWidget, public IOrvOptionPage {
  Q_OBJECT
  Q_INTERFACES(IOrvOptionPage)
public:
  Q_INVOKABLE explicit TNotesPage(QWidget* parent = nullptr) : QWidget(parent) {}
  QString GetPageName() const override { return QStringLiteral("Notes"); }
  void InitPage(IOrvOptionPageOwner*) override {}
  void ReadOptions(TOrvOptionsObject*) override {}
  void WriteOptions(TOrvOptionsObject*) override {}
  void OnPageActivate() override { g_calls << QStringLiteral("activate notes"); }
};

class OptionsDialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The list is global and would otherwise still hold the calls of the previous test.
    g_calls.clear();
    service.RegisterOptionsClass(&TPathOptions::staticMetaObject, QStringLiteral("TOOL"));
    // The order given here is the order of the captions and of OptionPages: the path page is 0,
    // the notes page 1.
    service.RegisterOptionPages(&TPathOptions::staticMetaObject,
                                {&TPathPage::staticMetaObject, &TNotesPage::staticMetaObject});
    service.RegisterOptionsClass(&TOtherOptions::staticMetaObject, QStringLiteral("OTHER"));
    OrvAttachOptions(service, store);
    options = static_cast<TPathOptions*>(service.FindOptions(QStringLiteral("Build Tools"), QStringLiteral("Tool")));
    // Set directly and not through SetPath, so the object starts unmodified and a later Modified()
    // can be put down to the dialog.
    options->path = QStringLiteral("/usr/bin/tool");
  }

  // The order of these members matters: the store's file path comes from the tree, so the tree has
  // to be built first and is removed last.
  TOrvTempTree tree;
  TOrvOptionsStore store{tree.Path(QStringLiteral("options.ini"))};
  TOrvOptionsService service;
  TOrvFakeUIServices ui;
  TPathOptions* options = nullptr;
};

TEST_F(OptionsDialogTest, ListsObjectsWithPagesByCategoryAndReadsThem) {
  TOrvOptionsDialog dialog(service, nullptr, &ui.Services());
  ASSERT_EQ(dialog.Tree()->topLevelItemCount(), 1);  // the object without pages is not listed
  EXPECT_EQ(dialog.Tree()->topLevelItem(0)->text(0), QStringLiteral("Build Tools"));
  EXPECT_EQ(dialog.Tree()->topLevelItem(0)->child(0)->text(0), QStringLiteral("Tool"));
  // An empty page name takes the object's name.
  EXPECT_EQ(dialog.PageCaptions(options), (QStringList{QStringLiteral("Tool"), QStringLiteral("Notes")}));
  // The dialog has not been shown, so all three calls were made by its constructor, with the page
  // filled before it is activated.
  EXPECT_EQ(g_calls, (QStringList{QStringLiteral("init"), QStringLiteral("read"), QStringLiteral("activate path")}));
  auto* page = qobject_cast<TPathPage*>(dialog.CurrentPage());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->edit->text(), QStringLiteral("/usr/bin/tool"));
  EXPECT_EQ(page->owner, &dialog);
  EXPECT_EQ(dialog.FindOptionPage(QStringLiteral("notes")), dialog.OptionPages().at(1));
}

TEST_F(OptionsDialogTest, TheTreeIsWideEnoughForItsLongestCaption) {
  // Registered before the dialog is constructed, since the tree is filled at that point.
  service.RegisterOptionsClass(&TLongOptions::staticMetaObject, QStringLiteral("LONG"));
  service.RegisterOptionPages(&TLongOptions::staticMetaObject, {&TNotesPage::staticMetaObject});
  TOrvOptionsDialog dialog(service, nullptr, &ui.Services());
  dialog.resize(860, 560);
  // Item rectangles and the viewport width are measured below, and they are settled once the
  // dialog has been laid out for showing.
  dialog.show();
  QTreeWidget* tree = dialog.Tree();
  const QFontMetrics metrics(tree->font());
  for (QTreeWidgetItemIterator it(tree); *it; ++it) {
    const QRect shown = tree->visualItemRect(*it);
    // The left edge includes the indentation of the level, so a caption 200 pixels wide that
    // starts at 40 needs a viewport of at least 240.
    const int needed = shown.left() + metrics.horizontalAdvance((*it)->text(0));
    EXPECT_LE(needed, tree->viewport()->width()) << qPrintable((*it)->text(0));
  }
}

TEST_F(OptionsDialogTest, ChoosingAPageActivatesIt) {
  TOrvOptionsDialog dialog(service, nullptr, &ui.Services());
  // Drops the calls made by the constructor, so that the choice below is the one thing logged.
  g_calls.clear();
  // The path through the tree is category 0, object 0, page 1, which is Notes.
  dialog.Tree()->setCurrentItem(dialog.Tree()->topLevelItem(0)->child(0)->child(1));
  EXPECT_EQ(dialog.CurrentPage(), dialog.FindOptionPage(QStringLiteral("Notes")));
  EXPECT_EQ(g_calls, QStringList{QStringLiteral("activate notes")});
}

TEST_F(OptionsDialogTest, OkWritesThePagesAndSavesWhatChanged) {
  TOrvOptionsDialog dialog(service, nullptr, &ui.Services());
  auto* page = qobject_cast<TPathPage*>(dialog.CurrentPage());
  page->edit->setText(QStringLiteral("/opt/tool"));
  // Apply has the page call SetPath, which marks the object modified; the save then clears the
  // flag, so Modified() is false afterwards.
  ASSERT_TRUE(dialog.Apply());
  EXPECT_EQ(options->path, QStringLiteral("/opt/tool"));
  EXPECT_FALSE(options->Modified());
  // A second store opened on the same file shows that the value reached the disk and not just the
  // memory of the first store.
  EXPECT_EQ(TOrvOptionsStore(store.FileName()).ReadKey(QStringLiteral("Tool")).value(QStringLiteral("Location")),
            QStringLiteral("/opt/tool"));
  EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(OptionsDialogTest, AFailedSaveKeepsTheDialogOpenAndSaysWhy) {
  tree.Add(QStringLiteral("options.ini/"));  // cannot be read, so it is never replaced
  TOrvOptionsDialog dialog(service, nullptr, &ui.Services());
  qobject_cast<TPathPage*>(dialog.CurrentPage())->edit->setText(QStringLiteral("/opt/tool"));
  EXPECT_FALSE(dialog.Apply());
  // The page has already been written to the object when the save fails. The flag stays set, so
  // the change still counts as unsaved.
  EXPECT_TRUE(options->Modified());
  ASSERT_EQ(ui.messages.size(), 1);
  EXPECT_TRUE(ui.messages.first().contains(QStringLiteral("was not overwritten"))) << qPrintable(ui.messages.first());
}

}  // namespace

#include "OrvOptionsDialogTests.moc"
