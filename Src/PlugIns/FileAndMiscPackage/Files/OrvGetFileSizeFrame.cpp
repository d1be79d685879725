/*
 * Builds the form for a size request: a choice between a typed name and a file set, and two combos
 * for the variables that receive the results. The constructor binds each widget to its property,
 * and the base class then moves values both ways through the binder. The combos are refilled from
 * the action before each read.
 */
#include "PlugIns/FileAndMiscPackage/Files/OrvGetFileSizeFrame.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "Core/Sdk/OrvFileSets.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvGetFileSizeAction.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

TGetFileSizeFrame::TGetFileSizeFrame(QWidget* parent)
    : TOrvFilePageBase(QStringLiteral("Options"), TOrvGetFileSizeAction::staticMetaObject, parent),
      m_cboFileSet(Named(new TFileSetCombo(this), "cboFileSet")),
      m_cboFormatted(Named(new TVariableCombo(this), "cboFormattedSizeVariable")),
      m_cboBytes(Named(new TVariableCombo(this), "cboValueInBytesVariable")) {
  auto* source = Named(new QGroupBox(QStringLiteral("Source files"), this), "grpSource");
  auto* grid = new QGridLayout(source);
  auto* rbFile = Named(
      new QRadioButton(QStringLiteral("Single file or file spec, or directory with trailing \\"), source), "rbFile");
  auto* rbFileSet = Named(new QRadioButton(QStringLiteral("FileSet"), source), "rbFileSet");
  auto* group = new QButtonGroup(source);
  group->addButton(rbFile);
  group->addButton(rbFileSet);
  // Matches the action's default, where m_useFileSet is false.
  rbFile->setChecked(true);
  auto* file = Named(new QLineEdit(source), "edtFileName");
  grid->addWidget(rbFile, 0, 0, 1, 3);
  grid->addWidget(file, 1, 0);
  grid->addWidget(AddBrowse(file, "btnFile", kOrvFileTitle, kOrvFileFilterTight), 1, 1);
  // Both buttons fill the same edit. The empty filter makes this one open the folder dialog, and
  // the last argument adds the closing slash: picking /data gives /data/, which the action takes
  // as a folder tree and not as a file spec.
  grid->addWidget(AddBrowse(file, "btnFolder", kOrvFolderTitle, {}, true), 1, 2);
  grid->addWidget(rbFileSet, 2, 0, 1, 3);
  grid->addWidget(m_cboFileSet, 3, 0, 1, 3);
  auto* variables = Named(new QGroupBox(QStringLiteral("Set variables"), this), "grpVariables");
  auto* vars = new QGridLayout(variables);
  vars->addWidget(new QLabel(QStringLiteral("Formatted value (eg. 12.5 KB, 8.1 MB, 1.31 GB)"), variables), 0, 0);
  vars->addWidget(m_cboFormatted, 0, 1);
  vars->addWidget(new QLabel(QStringLiteral("Value in bytes"), variables), 1, 0);
  vars->addWidget(m_cboBytes, 1, 1);
  // The action stores its results in these variables, so ones that cannot be written are no use
  // here.
  for (TVariableCombo* combo : {m_cboFormatted, m_cboBytes}) combo->SetWritableOnly(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(source);
  layout->addWidget(variables);
  layout->addStretch();
  m_binder.Bind("FileName", file);
  m_binder.Bind("FileSetName", m_cboFileSet);
  m_binder.Bind("FormattedSizeVariable", m_cboFormatted);
  m_binder.Bind("ValueInBytesVariable", m_cboBytes);
  // The flag follows rbFileSet; rbFile stands for it being clear.
  m_binder.BindFlags({"UseFileSet"}, {{rbFileSet, {"UseFileSet"}}, {rbFile, {}}});
}

void TGetFileSizeFrame::BeforeRead(TOrvAction* action) {
  // The lists must be filled before the binder sets the saved names, and they depend on the action
  // being shown.
  m_cboFileSet->Populate(OrvFileSetDesignServicesFor(action, OrvFindServices(this)));
  m_cboFormatted->Populate(action);
  m_cboBytes->Populate(action);
}
