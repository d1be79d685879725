// The resource list editor of the compiler pages, offscreen.
#include "Forms/OrvDialogRunner.h"
#include "OrvFakeUIServices.h"
#include "OrvFindControl.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvDotNetResourceListEditForm.h"

#include <gtest/gtest.h>

#include <functional>

#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

namespace {

// One round trip through the editor: `list` is the text the form opens with, `edit` acts on the
// open form, and `expected` is the text left in the caller's string after acceptance.
struct ListCase {
  const char* name;
  const char* list;
  std::function<void(TDotNetResourceListEditForm&)> edit;
  const char* expected;
};

void SetCell(TDotNetResourceListEditForm& f, int row, int column, const char* text) {
  f.Grid()->item(row, column)->setText(QString::fromUtf8(text));
}

const ListCase kListCases[] = {
    {"unchanged", "a.resources=My.Res,b.resources", [](auto&) {}, "a.resources=My.Res,b.resources"},
    {"empty_row_between_rows_is_an_empty_item", "a.resources",
     [](auto& f) {
       f.Add();
       // The first Add makes row 1 with an empty file cell, so this second call changes nothing
       // and the count stays at 2.
       f.Add();  // refused: the last file cell is empty
       EXPECT_EQ(f.Grid()->rowCount(), 2);
       SetCell(f, 1, 0, "x");
       f.Add();
       SetCell(f, 2, 0, "c.resources");
       // Row 1 is emptied last, because Add would refuse to make row 2 while row 1 had no file.
       // The blank then survives as the empty item between the two commas.
       SetCell(f, 1, 0, "");
     },
     "a.resources,,c.resources"},
    {"empty_rows_before_the_first_write_nothing", "",
     [](auto& f) {
       // An empty list still shows one row to type into. Once it is blanked again below, no
       // leading comma is written for it.
       SetCell(f, 0, 0, "x");
       f.Add();
       SetCell(f, 1, 0, "b.res");
       SetCell(f, 1, 1, "Id");
       SetCell(f, 0, 0, "");
     },
     "b.res=Id"},
    {"deleting_the_only_row_clears_it", "a.res",
     [](auto& f) {
       f.Grid()->setCurrentCell(0, 0);
       EXPECT_TRUE(f.CanDelete());
       f.Delete();
       EXPECT_EQ(f.Grid()->rowCount(), 1);
       EXPECT_FALSE(f.CanDelete());
     },
     ""},
};

class OrvResourceListEditor : public ::testing::TestWithParam<ListCase> {};

TEST_P(OrvResourceListEditor, WritesTheRowsBack) {
  const ListCase& c = GetParam();
  QString list = QString::fromUtf8(c.list);
  // The driver has to be in place before EditResourceList opens its dialog, and what it returns
  // becomes the dialog's result. It captures locals by reference, so it is cleared again before
  // they go out of scope.
  OrvSetModalDriver([&](QDialog& dialog) {
    auto* form = qobject_cast<TDotNetResourceListEditForm*>(&dialog);
    if (!form) return int(QDialog::Rejected);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Resource Files"));
    c.edit(*form);
    return int(QDialog::Accepted);
  });
  EXPECT_TRUE(EditResourceList(nullptr, QStringLiteral("Resource Files"), QString(), list));
  OrvSetModalDriver({});
  EXPECT_EQ(list, QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, OrvResourceListEditor, ::testing::ValuesIn(kListCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OrvResourceListEditor, TheEllipsisBrowsesFromTheCellWithTheFilter) {
  TOrvFakeUIServices ui;
  TDotNetResourceListEditForm form(QStringLiteral("Resources|*.resources"));
  ui.Attach(&form);
  form.SetList(QStringLiteral("a.resources,b.resources"));
  ui.choice = QStringLiteral("/new/c.resources");
  // The button sits inside the cell widget of row 1, so the second item supplies the starting path
  // and is the one replaced, while the first stays.
  form.Grid()->cellWidget(1, 0)->findChild<QToolButton*>()->click();
  ASSERT_EQ(ui.calls.size(), 1u);
  EXPECT_EQ(ui.calls[0].filter, QStringLiteral("Resources|*.resources"));
  EXPECT_EQ(ui.calls[0].initial, QStringLiteral("b.resources"));
  EXPECT_EQ(form.List(), QStringLiteral("a.resources,/new/c.resources"));
}

TEST(OrvResourceListEditor, CancelLeavesTheList) {
  QString list = QStringLiteral("a.res");
  OrvSetModalDriver([](QDialog& dialog) {
    // The edit reaches the grid before the rejection, so an unchanged list shows that cell text is
    // copied back on acceptance alone.
    qobject_cast<TDotNetResourceListEditForm*>(&dialog)->Grid()->item(0, 0)->setText(QStringLiteral("changed"));
    return int(QDialog::Rejected);
  });
  EXPECT_FALSE(EditResourceList(nullptr, QStringLiteral("Resource Files"), QString(), list));
  OrvSetModalDriver({});
  EXPECT_EQ(list, QStringLiteral("a.res"));
}

}  // namespace
