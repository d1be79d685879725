/*
 * Builds the source and output groups that the image pages share, and ties their controls to the
 * properties of an image action. A page constructs a group, lets Bind register the controls with
 * its binder, and calls UpdateControls to grey out the fields that the chosen radio button does
 * not use. The source group also needs Populate before the binder reads, so that the file-set list
 * is filled when the stored name arrives. The group objects hold only pointers; the widgets are
 * children of the page.
 */
#include "PlugIns/FileAndMiscPackage/Images/OrvImageFilesFrameParts.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Designer/OrvPageBinder.h"
#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "Core/Sdk/OrvFileSets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

using TAction = TOrvImageFilesAction;

QToolButton* BrowseButton(QWidget* parent, const char* name) {
  auto* button = Named(new QToolButton(parent), name);
  button->setText(QStringLiteral("..."));
  return button;
}

// The page is the connection's context, so Qt drops the connection when the page is destroyed. The
// filter is captured by copy because the caller's string may be gone by the time of the click.
void BrowseFileOnClick(QWidget* page, QToolButton* button, QLineEdit* edit, const QString& filter) {
  QObject::connect(button, &QToolButton::clicked, page, [page, edit, filter] {
    QString fileName = edit->text();
    // The dialog works on a copy of the text, so cancelling leaves the field as it was.
    if (ActionBrowseForFile(page, QStringLiteral("Select File"), filter, QString(), fileName)) edit->setText(fileName);
  });
}

}  // namespace

// The controls are made in the order the page's tab order has always had.
TOrvImageSourceGroup::TOrvImageSourceGroup(QWidget* page, const QString& imageFilter)
    : m_page(page),
      m_group(Named(new QGroupBox(QStringLiteral("Source"), page), "grpSource")),
      m_rbSingle(Named(new QRadioButton(QStringLiteral("Single image file"), m_group), "rbSingleImage")),
      m_rbFileSet(Named(new QRadioButton(QStringLiteral("Use FileSet"), m_group), "rbUseFileSet")),
      m_txtImageFile(Named(new QLineEdit(m_group), "txtImageFile")),
      m_btnImageFile(BrowseButton(m_group, "btnImageFile")),
      m_cbFileset(Named(new TFileSetCombo(m_group), "cbFileset")) {
  // Radio buttons with the same parent exclude each other, so checking this one is enough to
  // settle the group. It agrees with the action's default, SingleImage.
  m_rbSingle->setChecked(true);
  auto* grid = new QGridLayout(m_group);
  grid->addWidget(m_rbSingle, 0, 0, 1, 3);
  grid->addWidget(m_txtImageFile, 1, 1);
  grid->addWidget(m_btnImageFile, 1, 2);
  grid->addWidget(m_rbFileSet, 2, 0, 1, 3);
  grid->addWidget(m_cbFileset, 3, 1, 1, 2);
  // Column 0 is an indent of 16 pixels that sets the fields in below their radio buttons, which
  // span all three columns. Column 1 takes the spare width, so the edits grow and the browse
  // buttons do not.
  grid->setColumnMinimumWidth(0, 16);
  grid->setColumnStretch(1, 1);
  BrowseFileOnClick(page, m_btnImageFile, m_txtImageFile, imageFilter);
}

void TOrvImageSourceGroup::Bind(TOrvPageBinder& binder) const {
  // The names are the action's Q_PROPERTY names given as strings, so the compiler will not notice
  // if a property is renamed.
  binder.BindChoice("InputImage", {{m_rbSingle, TAction::SingleImage}, {m_rbFileSet, TAction::UseFileSet}});
  binder.Bind("InputFilename", m_txtImageFile);
  binder.Bind("InputFileset", m_cbFileset);
}

void TOrvImageSourceGroup::Populate(const TOrvImageFilesAction* action) const {
  // Filling the list must not look like the user picking a set.
  const QSignalBlocker block(m_cbFileset);
  // The page is stored just for this lookup of the designer's services.
  m_cbFileset->Populate(OrvFileSetDesignServicesFor(action, OrvFindServices(m_page)));
}

void TOrvImageSourceGroup::UpdateControls() const {
  // The state comes from the radio buttons, not from the action, so this has to run again whenever
  // the choice changes.
  const bool single = m_rbSingle->isChecked();
  m_txtImageFile->setEnabled(single);
  m_btnImageFile->setEnabled(single);
  m_cbFileset->setEnabled(m_rbFileSet->isChecked());
}

TOrvImageOutputGroup::TOrvImageOutputGroup(QWidget* page, const TOrvImageOutputLook& look)
    : m_group(Named(new QGroupBox(look.title, page), look.groupName)),
      m_rbEdit(Named(new QRadioButton(look.editCaption, m_group), "rbEditInput")),
      m_rbNewDir(Named(new QRadioButton(QStringLiteral("Output to new directory"), m_group), "rbNewDir")),
      m_rbNewFilename(Named(new QRadioButton(look.newFilenameCaption, m_group), "rbNewFilename")),
      m_txtOtuptDir(Named(new QLineEdit(m_group), "txtOtuptDir")),
      m_btnOutputDir(BrowseButton(m_group, "btnOutputDir")),
      m_txtNewFilename(Named(new QLineEdit(m_group), "txtNewFilename")),
      m_btnNewFilename(BrowseButton(m_group, "btnNewFilename")),
      m_chkPreserveDirs(
          Named(new QCheckBox(QStringLiteral("Preserve directory structure"), m_group), "chkPreserveDirs")),
      m_chkFailIfExists(
          Named(new QCheckBox(QStringLiteral("Fail if file already exists"), m_group), "chkFailIfExists")) {
  // The starting choice comes from the look, so the two output groups can open on different
  // locations.
  switch (look.initial) {
    case TAction::EditInputImages: m_rbEdit->setChecked(true); break;
    case TAction::ToNewDir: m_rbNewDir->setChecked(true); break;
    case TAction::ToNewFilename: m_rbNewFilename->setChecked(true); break;
  }

  auto* grid = new QGridLayout(m_group);
  int row = 0;
  grid->addWidget(m_rbEdit, row++, 0, 1, 3);
  grid->addWidget(m_rbNewDir, row++, 0, 1, 3);
  // The edit leaves row alone and its browse button then advances it, which puts both on the same
  // line: row 2 here, row 6 for the file name.
  grid->addWidget(m_txtOtuptDir, row, 1);
  grid->addWidget(m_btnOutputDir, row++, 2);
  grid->addWidget(m_chkPreserveDirs, row++, 1, 1, 2);
  grid->addWidget(m_chkFailIfExists, row++, 1, 1, 2);
  grid->addWidget(m_rbNewFilename, row++, 0, 1, 3);
  grid->addWidget(m_txtNewFilename, row, 1);
  grid->addWidget(m_btnNewFilename, row++, 2);
  grid->setColumnMinimumWidth(0, 16);
  grid->setColumnStretch(1, 1);

  // The lambda captures this local pointer and not the group object, so the click does not depend
  // on where the group lives or is moved.
  QLineEdit* folderEdit = m_txtOtuptDir;
  QObject::connect(m_btnOutputDir, &QToolButton::clicked, page, [page, folderEdit] {
    QString folder = folderEdit->text();
    if (ActionBrowseForDirectory(page, QStringLiteral("Select Directory"), folder)) folderEdit->setText(folder);
  });
  BrowseFileOnClick(page, m_btnNewFilename, m_txtNewFilename, look.newFilenameFilter);
}

void TOrvImageOutputGroup::Bind(TOrvPageBinder& binder) const {
  binder.BindChoice("OutputLocation", {{m_rbEdit, TAction::EditInputImages},
                                       {m_rbNewDir, TAction::ToNewDir},
                                       {m_rbNewFilename, TAction::ToNewFilename}});
  binder.Bind("OutputDir", m_txtOtuptDir);
  binder.Bind("OutputFilename", m_txtNewFilename);
  binder.Bind("OutputPreserveDirs", m_chkPreserveDirs);
  // TOrvImageFilesAction declares no property of this name, unlike the four above, so it has to
  // come from the derived action.
  binder.Bind("FailIfFileExistsInDir", m_chkFailIfExists);
}

void TOrvImageOutputGroup::UpdateControls() const {
  // Both check boxes apply only to a new directory, so they follow its radio button. Editing in
  // place needs no field and leaves everything below the radio buttons disabled.
  const bool newDir = m_rbNewDir->isChecked();
  // The list type is spelled out because the pointers have different widget types, from which no
  // common element type can be deduced.
  for (QWidget* w :
       std::initializer_list<QWidget*>{m_txtOtuptDir, m_btnOutputDir, m_chkPreserveDirs, m_chkFailIfExists})
    w->setEnabled(newDir);
  m_txtNewFilename->setEnabled(m_rbNewFilename->isChecked());
  m_btnNewFilename->setEnabled(m_rbNewFilename->isChecked());
}
