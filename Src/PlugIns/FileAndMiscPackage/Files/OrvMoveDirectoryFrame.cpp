/*
 * Builds a page with two path rows, each with a folder browse button, for the folder to move and
 * its destination. The strings given to Bind are property names of TOrvMoveDirectoryAction, so a
 * property renamed there has to be renamed here too.
 */
#include "PlugIns/FileAndMiscPackage/Files/OrvMoveDirectoryFrame.h"

#include "PlugIns/FileAndMiscPackage/Files/OrvMoveDirectoryAction.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

TMoveDirectoryFrame::TMoveDirectoryFrame(QWidget* parent)
    : TOrvFilePageBase(QStringLiteral("Move Directory"), TOrvMoveDirectoryAction::staticMetaObject, parent) {
  auto* grid = new QGridLayout;
  QLineEdit* source = AddPathRow(grid, 0, QStringLiteral("Source"), "edtSource", QStringLiteral("Source"));
  grid->addWidget(AddBrowse(source, "btnSource", kOrvFolderTitle), 0, 2);
  QLineEdit* target =
      AddPathRow(grid, 1, QStringLiteral("Destination"), "edtDestination", QStringLiteral("Destination"));
  grid->addWidget(AddBrowse(target, "btnDestination", kOrvFolderTitle), 1, 2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addStretch();
  m_binder.Bind("Directory", source);
  m_binder.Bind("DestinationDirectory", target);
}
