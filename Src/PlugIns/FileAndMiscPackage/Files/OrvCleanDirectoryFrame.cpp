/*
 * Builds the page with the folder to clean and the choice to fail when it is missing, and binds
 * both to the action.
 */
#include "PlugIns/FileAndMiscPackage/Files/OrvCleanDirectoryFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvCleanDirectoryAction.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

TCleanDirectoryFrame::TCleanDirectoryFrame(QWidget* parent)
    : TOrvFilePageBase(QStringLiteral("Details"), TCleanDirectoryAction::staticMetaObject, parent) {
  auto* grid = new QGridLayout;
  QLineEdit* folder =
      AddPathRow(grid, 0, QStringLiteral("Clean directory"), "edtDirectory", QStringLiteral("Directory"));
  grid->addWidget(AddBrowse(folder, "btnDirectory", kOrvFolderTitle), 0, 2);
  auto* fail = Named(new QCheckBox(QStringLiteral("Fail if directory does not exist"), this), "chkFailIfNoDirectory");
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(fail);
  layout->addStretch();
  // The names must match the Q_PROPERTY names of TCleanDirectoryAction. EnableDelay has no control
  // on this page.
  m_binder.Bind("Directory", folder);
  m_binder.Bind("FailIfNoDirectory", fail);
}
