/*
 * Builds the settings page for a check on a path or a file set and ties its widgets to the
 * action's properties. The constructor lays out the controls, then binds them to the property
 * names of TFileExistsAction. BeforeRead fills the two combos for the action at hand, and
 * UpdateControls keeps just the input of the chosen kind enabled.
 */
#include "PlugIns/FileAndMiscPackage/Files/OrvCheckFileFrame.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "Core/Sdk/OrvFileSets.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvCheckFileAction.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

TCheckFileFrame::TCheckFileFrame(QWidget* parent)
    : TOrvFilePageBase(QStringLiteral("Details"), TFileExistsAction::staticMetaObject, parent),
      m_rbFileSpec(Named(new QRadioButton(QStringLiteral("File spec or folder name"), this), "rbFileSpec")),
      m_edtFile(Named(new QLineEdit(this), "edtFileOrDirectory")),
      m_cboFileSet(Named(new TFileSetCombo(this), "cboFileSet")),
      m_cboVariable(Named(new TVariableCombo(this), "cboVariable")) {
  auto* rbFileSet = Named(new QRadioButton(QStringLiteral("FileSet"), this), "rbFileSet");
  auto* kinds = new QButtonGroup(this);
  kinds->addButton(m_rbFileSpec);
  kinds->addButton(rbFileSet);
  // Matches the action's default of m_useFileSpec = true, so one kind is chosen from the start,
  // which UpdateControls relies on.
  m_rbFileSpec->setChecked(true);
  m_edtFile->setToolTip(QStringLiteral("Filespec or Directory"));
  m_cboVariable->SetEmptyFirstEntry(true);
  m_cboVariable->SetWritableOnly(true);
  auto* grid = new QGridLayout;
  grid->addWidget(m_rbFileSpec, 0, 0, 1, 3);
  grid->addWidget(m_edtFile, 1, 0);
  // Both browse buttons work on the same edit, since it takes a file, a mask or a folder.
  grid->addWidget(AddBrowse(m_edtFile, "btnFile", kOrvFileTitle, kOrvFileFilterTight), 1, 1);
  QToolButton* folder = AddBrowse(m_edtFile, "btnFolder", kOrvFolderTitle);
  folder->setToolTip(QStringLiteral("Browse for Folder"));
  grid->addWidget(folder, 1, 2);
  grid->addWidget(rbFileSet, 2, 0, 1, 3);
  grid->addWidget(m_cboFileSet, 3, 0, 1, 3);

  auto* mode = Named(new QGroupBox(QStringLiteral("Fail action if"), this), "grpExistsMode");
  auto* modeLayout = new QVBoxLayout(mode);
  auto* modes = new QButtonGroup(mode);
  QList<std::pair<QRadioButton*, int>> choices;
  // Each caption carries its TFileExistsMode value because the display order differs from the
  // enum: the first row is 1, feFailIfMissing, and the second is 0, feFailIfExists. The value also
  // names the button, so the first one is rbMode1.
  const std::pair<const char*, int> rows[] = {
      {"File or folder is missing", 1}, {"File or folder exists", 0}, {"Do not fail", 2}};
  for (const auto& [text, value] : rows) {
    auto* button = Named(new QRadioButton(QLatin1String(text), mode),
                         (QByteArray("rbMode") + QByteArray::number(value)).constData());
    modes->addButton(button);
    modeLayout->addWidget(button);
    choices.append({button, value});
  }
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(mode);
  layout->addWidget(new QLabel(QStringLiteral("Set variable"), this));
  layout->addWidget(m_cboVariable);
  auto* note =
      new QLabel(QStringLiteral("The variable will be set to true if the file/folder is found, false otherwise"), this);
  note->setWordWrap(true);
  layout->addWidget(note);
  layout->addStretch();

  // UseFileSpec belongs to the first button; the FileSet button has an empty flag list, so
  // choosing it stands for UseFileSpec being off.
  m_binder.BindFlags({"UseFileSpec"}, {{m_rbFileSpec, {"UseFileSpec"}}, {rbFileSet, {}}});
  m_binder.Bind("FileOrDirectory", m_edtFile);
  m_binder.BindCustom(
      "FileSet", [this](const QVariant& value) { m_cboFileSet->SetFileSetName(value.toString()); },
      [this] { return QVariant(m_cboFileSet->currentText()); });
  m_binder.BindChoice("ExistsMode", choices);
  m_binder.Bind("Variable", m_cboVariable);
  m_binder.SetRule([this] { UpdateControls(); });
  // Called once here so that the enabled state is right before the rule first runs.
  UpdateControls();
}

void TCheckFileFrame::BeforeRead(TOrvAction* action) {
  // An empty first entry, then the project's sets.
  m_cboFileSet->Populate(OrvFileSetDesignServicesFor(action, OrvFindServices(this)));
  m_cboFileSet->insertItem(0, QString());
  m_cboVariable->Populate(action);
}

// Changes the enabled state alone; the text of the disabled input stays, so switching back and
// forth loses nothing.
void TCheckFileFrame::UpdateControls() {
  m_edtFile->setEnabled(m_rbFileSpec->isChecked());
  m_cboFileSet->setEnabled(!m_rbFileSpec->isChecked());
}
