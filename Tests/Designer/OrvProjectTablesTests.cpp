// The designer's variable and file-set tables, and its tree, on projects far larger than anyone writes by hand.
#include "OrvFakeUIServices.h"
#include "OrvTestHost.h"

#include "Core/Host/OrvHost.h"
#include "Core/Host/OrvProject.h"
#include "Core/Sdk/OrvServices.h"
#include "Designer/OrvDesignerWindow.h"
#include "Designer/OrvProjectTables.h"

#include <gtest/gtest.h>

#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QTableWidget>
#include <QTreeWidget>

ORV_PACKAGE_EXPORT void OrvRegister(IPackageLoadContext* context);

namespace {

// The last index is 99999, and the lookups of "v99999" and "s99999" below spell it out. Change
// them together with this number.
constexpr int kMany = 100000;

// item() is null for a cell that was never given an item, so ask only for cells the dialog fills.
QString Cell(const QTableWidget* table, int row, int column) { return table->item(row, column)->text(); }

TEST(ProjectTables, VariablesOfALargeProjectShowAndStoreBack) {
  TOrvProject project;
  // Even numbers are stored as strings and odd ones as integers, and only the last variable is
  // read-only. V99999 is thus an Integer with its box checked, while V2 is the string "2".
  for (int i = 0; i < kMany; ++i)
    project.Variables().Define(QStringLiteral("V%1").arg(i), i % 2 ? QVariant(i) : QVariant(QString::number(i)),
                               i == kMany - 1);
  TOrvVariablesDialog dialog(project);
  QTableWidget* table = dialog.Table();
  ASSERT_EQ(table->rowCount(), kMany);
  EXPECT_EQ(Cell(table, kMany - 1, 0), QStringLiteral("V%1").arg(kMany - 1));
  EXPECT_EQ(Cell(table, kMany - 1, 2), "Integer");
  EXPECT_EQ(table->item(kMany - 1, 3)->checkState(), Qt::Checked);

  // Storing into a fresh project shows that the values come from the table and not from the
  // project the dialog was opened on.
  TOrvProject stored;
  QString error;
  ASSERT_TRUE(dialog.Store(stored, &error)) << error.toStdString();
  ASSERT_EQ(stored.Variables().Entries().size(), size_t(kMany));
  // The lookup ignores case, and the int that went in comes back as a qlonglong.
  EXPECT_EQ(stored.Variables().Value("v99999"), QVariant(qlonglong(99999)));
  // Text that looks like a number stays a string, because the type column decides.
  EXPECT_EQ(stored.Variables().Value("V2"), QVariant(QStringLiteral("2")));
  EXPECT_TRUE(stored.Variables().IsReadOnly(QStringLiteral("V%1").arg(kMany - 1)));

  // Names are compared without case, so "v0" in the last row collides with "V0" in the first. The
  // message quotes the later spelling.
  table->item(kMany - 1, 0)->setText("v0");
  EXPECT_FALSE(dialog.Store(stored, &error));
  EXPECT_EQ(error, "The variable \"v0\" is given twice");
}

TEST(ProjectTables, TheTypeIsChosenInAComboBoxWhileTheCellIsEdited) {
  TOrvProject project;
  project.Variables().Define("N", QStringLiteral("12"), false);
  TOrvVariablesDialog dialog(project);
  QTableWidget* table = dialog.Table();
  EXPECT_EQ(table->cellWidget(0, 2), nullptr) << "no widget per row";
  const QModelIndex index = table->model()->index(0, 2);
  QAbstractItemDelegate* delegate = table->itemDelegateForColumn(2);
  ASSERT_NE(delegate, nullptr);
  // The test asks the delegate for the editor itself and so owns it. setEditorData() then loads
  // the cell's type into the box, and setModelData() writes the choice back.
  std::unique_ptr<QWidget> editor(delegate->createEditor(table->viewport(), {}, index));
  auto* types = qobject_cast<QComboBox*>(editor.get());
  ASSERT_NE(types, nullptr);
  delegate->setEditorData(types, index);
  EXPECT_EQ(types->currentText(), "String");
  types->setCurrentText("Integer");
  delegate->setModelData(types, table->model(), index);

  TOrvProject stored;
  QString error;
  ASSERT_TRUE(dialog.Store(stored, &error)) << error.toStdString();
  // The value cell still reads "12"; changing the type alone turns it into the number 12.
  EXPECT_EQ(stored.Variables().Value("N"), QVariant(qlonglong(12)));
  // With the type now Integer, "twelve" cannot be converted and Store() refuses it, naming the
  // variable.
  table->item(0, 1)->setText("twelve");
  EXPECT_FALSE(dialog.Store(stored, &error));
  EXPECT_TRUE(error.startsWith("The variable \"N\": ")) << error.toStdString();
}

TEST(ProjectTables, FileSetsOfALargeProjectShowAndStoreBack) {
  TOrvProject project;
  for (int i = 0; i < kMany; ++i)
    project.FileSets().Add(std::make_unique<TOrvFileSet>(QStringLiteral("S%1").arg(i), QStringLiteral("/d"),
                                                         QStringList{"*.txt", "**/*.md"}, QStringList{"tmp/*"}));
  TOrvFileSetsDialog dialog(project);
  QTableWidget* table = dialog.Table();
  ASSERT_EQ(table->rowCount(), kMany);
  // The include patterns share one cell, joined with semicolons.
  EXPECT_EQ(Cell(table, kMany - 1, 2), "*.txt;**/*.md");

  TOrvProject stored;
  QString error;
  ASSERT_TRUE(dialog.Store(stored, &error)) << error.toStdString();
  ASSERT_EQ(stored.FileSets().Count(), kMany);
  ASSERT_NE(stored.FileSets().Find("s99999"), nullptr);
  EXPECT_EQ(stored.FileSets().Find("s99999")->Excludes(), QStringList{"tmp/*"});

  // File set names follow the same rule as variables: "s0" collides with "S0" in the first row.
  table->item(kMany - 1, 0)->setText("s0");
  EXPECT_FALSE(dialog.Store(stored, &error));
  EXPECT_EQ(error, "The file set \"s0\" is given twice");
}

TEST(DesignerTree, ALargeProjectGoesIntoTheTreeInOneInsertion) {
  TOrvHost host(true);
  host.RegisterPackage(&OrvRegister);
  TOrvFakeUIServices ui;
  TOrvDesignerWindow window(host, &ui.Services());
  TOrvTempTree tree;
  QByteArray text = "<project><actions>\n";
  // Only the first action gets a nested one, for the child count and expansion checks at the end.
  // The number in FileSpec tells the rows apart.
  for (int i = 0; i < kMany; ++i)
    text += "<action type=\"action.files.copy\"><property name=\"FileSpec\">" + QByteArray::number(i) + "</property>" +
            (i == 0 ? "<actions><action type=\"action.files.move\"/></actions>" : "") + "</action>\n";
  tree.Add("big.orvproj", text + "</actions></project>\n");

  int insertions = 0;
  // Connected before the file is opened so that no insertion is missed. A count of 1 also means
  // the nested item arrived together with its parent, as adding it later would signal again.
  QObject::connect(window.ProjectTree()->model(), &QAbstractItemModel::rowsInserted, [&] { ++insertions; });
  ASSERT_TRUE(window.OpenFile(tree.Path("big.orvproj"))) << ui.messages.join('\n').toStdString();
  EXPECT_EQ(insertions, 1);
  ASSERT_EQ(window.ProjectTree()->topLevelItemCount(), kMany);
  EXPECT_TRUE(window.ProjectTree()->topLevelItem(kMany - 1)->text(0).contains(QString::number(kMany - 1)));
  ASSERT_EQ(window.ProjectTree()->topLevelItem(0)->childCount(), 1);
  EXPECT_TRUE(window.ProjectTree()->topLevelItem(0)->isExpanded());
}

}  // namespace
