/*
 * Builds the settings pages for actions on one file or directory, with a common base page and two
 * pages that extend it. The base constructor makes the path row and two check boxes and binds
 * them; the derived constructors then insert headings above and add options below in the same
 * m_layout. BeforeRead adjusts which check boxes are visible to suit the action.
 */
#include "PlugIns/FileAndMiscPackage/Files/OrvFileOrDirFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvDirectoryActions.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// The plain page accepts the general action class; derived pages pass their own class to the other
// constructor.
TFileOrDirFrame::TFileOrDirFrame(QWidget* parent) : TFileOrDirFrame(TFileOrDirectoryAction::staticMetaObject, parent) {}

TFileOrDirFrame::TFileOrDirFrame(const QMetaObject& actionClass, QWidget* parent)
    : TOrvFilePageBase(QStringLiteral("Details"), actionClass, parent),
      m_chkForce(Named(new QCheckBox(QStringLiteral("Force directories"), this), "chkForce")),
      m_chkDeleteTree(Named(new QCheckBox(QStringLiteral("Delete tree"), this), "chkDeleteTree")),
      m_layout(new QVBoxLayout(this)) {
  auto* grid = new QGridLayout;
  m_edtDirectory = AddPathRow(grid, 0, QStringLiteral("Directory"), "edtDirectory", QStringLiteral("Directory"));
  // Both buttons fill the same edit, one from a folder dialog and the other from a file dialog.
  grid->addWidget(AddBrowse(m_edtDirectory, "btnDirectory", kOrvFolderTitle), 0, 2);
  grid->addWidget(AddBrowse(m_edtDirectory, "btnFile", kOrvFileTitle, kOrvFileFilterTight), 0, 3);
  m_layout->addLayout(grid);
  m_layout->addWidget(m_chkForce);
  m_layout->addWidget(m_chkDeleteTree);
  m_binder.Bind("FileOrDirectory", m_edtDirectory);
  m_binder.Bind("Force", m_chkForce);
  m_binder.Bind("DeleteTree", m_chkDeleteTree);
}

void TFileOrDirFrame::BeforeRead(TOrvAction* action) {
  // static_cast makes no check at run time, so the action must already be a TFileOrDirectoryAction
  // here.
  const int flags = static_cast<TFileOrDirectoryAction*>(action)->GetFlags();
  m_chkForce->setVisible((flags & TFileOrDirectoryAction::kShowForce) != 0);
  m_chkDeleteTree->setVisible((flags & TFileOrDirectoryAction::kShowDeleteTree) != 0);
}

TCreateDirectoryFrame::TCreateDirectoryFrame(QWidget* parent)
    : TFileOrDirFrame(TCreateDirectoryAction::staticMetaObject, parent) {
  auto* section = Named(new QLabel(QStringLiteral("Create directory"), this), "lblSection");
  // Index 0 and then 1 push the base rows down: heading, name label, path row, the two check
  // boxes, then the note.
  m_layout->insertWidget(0, section);
  m_layout->insertWidget(1, new QLabel(QStringLiteral("New directory name"), this));
  auto* note = Named(new QLabel(QStringLiteral("Use force directories to create a directory and all parent "
                                               "directories that do not already exist."),
                                this),
                     "lblForceNote");
  // Disabled so that the note is drawn greyed, as a hint.
  note->setEnabled(false);
  note->setWordWrap(true);
  m_layout->addWidget(note);
  m_layout->addStretch();
}

TDeleteDirFrame::TDeleteDirFrame(QWidget* parent) : TFileOrDirFrame(TDeleteDirectoryAction::staticMetaObject, parent) {
  m_layout->insertWidget(0, Named(new QLabel(QStringLiteral("Delete directory"), this), "lblSection"));
  m_chkDeleteTree->setText(QStringLiteral("Delete all files in all subdirectories (\"Delete tree\")"));
  m_layout->addWidget(new QLabel(QStringLiteral("Options"), this));
  auto* readOnly = Named(new QCheckBox(QStringLiteral("Delete read only directories"), this), "chkDeleteReadOnly");
  auto* hidden = Named(new QCheckBox(QStringLiteral("Delete hidden directories"), this), "chkDeleteHidden");
  auto* log = Named(new QCheckBox(QStringLiteral("Log each file and directory deleted"), this), "chkLogDeletedFiles");
  auto* fail = Named(new QCheckBox(QStringLiteral("Fail if directory does not exist"), this), "chkFailIfNoDirectory");
  // Added after the base check boxes, in the order listed, with the stretch last to keep the rows
  // at the top.
  for (QCheckBox* box : {readOnly, hidden, log, fail}) m_layout->addWidget(box);
  m_layout->addStretch();
  m_binder.Bind("DeleteReadOnly", readOnly);
  m_binder.Bind("DeleteHidden", hidden);
  m_binder.Bind("LogDeletedFiles", log);
  m_binder.Bind("FailIfNoDirectory", fail);
}

void TDeleteDirFrame::BeforeRead(TOrvAction* action) {
  // The base must run first, since it sets the tree box from the flags and would otherwise undo
  // the line below.
  TFileOrDirFrame::BeforeRead(action);
  // The tree option is this page's own, whatever the flags say.
  m_chkDeleteTree->setVisible(true);
}
