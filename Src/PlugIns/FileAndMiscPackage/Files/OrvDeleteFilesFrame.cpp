#include "PlugIns/FileAndMiscPackage/Files/OrvDeleteFilesFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvDeleteFilesAction.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

TDeleteFilesFrame::TDeleteFilesFrame(QWidget* parent)
    : TOrvFilePageBase(QStringLiteral("Details"), TCustomDeleteFilesAction::staticMetaObject, parent) {
  auto* grid = new QGridLayout;
  QLineEdit* spec = AddPathRow(grid, 0, QStringLiteral("File spec"), "edtFileSpec", QStringLiteral("Source Files"));
  grid->addWidget(AddBrowse(spec, "btnFileSpec", kOrvFileTitle, kOrvFileFilter), 0, 2);
  auto* readOnly = Named(new QCheckBox(QStringLiteral("Delete read only files"), this), "chkDeleteReadOnly");
  auto* hidden = Named(new QCheckBox(QStringLiteral("Delete hidden files"), this), "chkDeleteHidden");
  auto* failIfNone = Named(new QCheckBox(QStringLiteral("Fail if zero files affected"), this), "chkFailIfNoFile");
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  for (QCheckBox* box : {readOnly, hidden, failIfNone}) layout->addWidget(box);
  layout->addStretch();
  m_binder.Bind("FileSpec", spec);
  m_binder.Bind("DeleteReadOnly", readOnly);
  m_binder.Bind("DeleteHidden", hidden);
  m_binder.Bind("FailIfNoFile", failIfNone);
}
