/*
 * Edits one action that renames either a folder or a file. Two radio buttons choose which; each
 * has its own path row, while the new-name row serves both. The constructor builds the grid, binds
 * the controls to properties of TCustomRenameDirAction and hands UpdateControls to the binder as
 * its rule.
 */
#include "PlugIns/FileAndMiscPackage/Files/OrvRenameDirFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvRenameDirectoryAction.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

TRenameDirFrame::TRenameDirFrame(QWidget* parent)
    : TOrvFilePageBase(QStringLiteral("Rename File or Directory"), TCustomRenameDirAction::staticMetaObject, parent),
      m_rbDirectory(Named(new QRadioButton(QStringLiteral("Rename directory"), this), "rbRenameDir")),
      m_rbFile(Named(new QRadioButton(QStringLiteral("Rename file"), this), "rbRenameFile")),
      m_chkOverwrite(Named(new QCheckBox(QStringLiteral("Overwrite Existing File"), this), "chkOverWriteExisting")) {
  auto* group = new QButtonGroup(this);
  group->addButton(m_rbDirectory);
  group->addButton(m_rbFile);
  m_rbDirectory->setChecked(true);
  auto* grid = new QGridLayout;
  grid->addWidget(m_rbDirectory, 0, 0, 1, 3);
  QLineEdit* folder =
      AddPathRow(grid, 1, QStringLiteral("Directory"), "edtSourceDirectory", QStringLiteral("Directory"));
  grid->addWidget(AddBrowse(folder, "btnSourceDirectory", QStringLiteral("Select the folder to rename")), 1, 2);
  grid->addWidget(m_rbFile, 2, 0, 1, 3);
  QLineEdit* file = AddPathRow(grid, 3, QStringLiteral("File"), "edtSourceFile", QStringLiteral("File"));
  grid->addWidget(AddBrowse(file, "btnSourceFile", kOrvFileTitle, kOrvFileFilter), 3, 2);
  QLineEdit* name = AddPathRow(grid, 4, QStringLiteral("New name"), "edtNewName", QStringLiteral("New name"));
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(m_chkOverwrite);
  layout->addStretch();
  // The two radio buttons share one bool property: the first lists RenameDir, the second lists
  // nothing and so stands for false.
  m_binder.BindFlags({"RenameDir"}, {{m_rbDirectory, {"RenameDir"}}, {m_rbFile, {}}});
  m_binder.Bind("SourceDirectory", folder);
  m_binder.Bind("SourceFile", file);
  m_binder.Bind("NewDirName", name);
  m_binder.Bind("OverWriteExisting", m_chkOverwrite);
  m_binder.SetRule([this] { UpdateControls(); });
  // Sets the first state: the directory button was checked above, so the overwrite box starts
  // disabled.
  UpdateControls();
}

// Overwriting is for files only; the action's Execute ignores the flag for a folder.
void TRenameDirFrame::UpdateControls() { m_chkOverwrite->setEnabled(m_rbFile->isChecked()); }
