/*
 * Builds the page for the compiler's C++ output and carries its values between the widgets and the
 * option model. ReadActionData and LoadSettingsFromProject both end in ReadOptions, while
 * WriteActionData goes the other way. Which controls can be used is decided apart from the values,
 * by the radio button chosen, the compiler version and the platform. The radio buttons are held in
 * a list whose index is the number stored as linker output, so list order and stored value must
 * stay in step.
 */
#include "PlugIns/DelphiPackage/Pages/OrvDelphiCBuilderOutputFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "PlugIns/DelphiPackage/BuildDelphi/OrvDelphiCompiler.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The folders are read from Delphi 2009 on; "all C++ Builder files" exists from 2006.
bool ReadsFolders(int version) { return version > Delphi2007; }

}  // namespace

TCBuilderOutputFrame::TCBuilderOutputFrame(QWidget* parent)
    : TOrvDelphiEditFrame(parent),
      m_chkNamespaces(Named(new QCheckBox(QStringLiteral("Include na&mespaces"), this), "chkNamespaces")),
      m_chkExportAll(Named(new QCheckBox(QStringLiteral("Export &all symbols"), this), "chkExportAll")),
      m_chkHPP(Named(new QCheckBox(QStringLiteral("Generate .hpp files"), this), "chkHPP")) {
  auto* heading = Named(new QGroupBox(QStringLiteral("C++ builder output"), this), "grpCBuilder");
  auto* linker = Named(new QGroupBox(QStringLiteral(" Linker output "), heading), "grpLinkerOutput");
  auto* linkerLayout = new QVBoxLayout(linker);
  // Row order matters: the loop index is used as the linker output value, both to pick the button
  // on reading and to store the choice on writing.
  const std::pair<const char*, const char*> buttons[] = {{"rbGenerateDCU", "Generate DC&Us"},
                                                         {"rbGenerateCOBJ", "Generate C &object files"},
                                                         {"rbGenerateCPlusObj", "&Generate C++ object files"},
                                                         {"rbGenerateAll", "&Generate All C++ Builder files"}};
  for (int i = 0; i < 4; ++i) {
    auto* button = Named(new QRadioButton(QString::fromUtf8(buttons[i].second), linker), buttons[i].first);
    m_rbOutput << button;
    linkerLayout->addWidget(button);
    // Moving the choice toggles two buttons, one off and one on. Passing on just the "on" signal
    // runs LinkerOutputChosen once for a move.
    connect(button, &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) LinkerOutputChosen(i);
    });
  }
  // The signal is already connected, so this calls LinkerOutputChosen, which returns at once for
  // DCUs. The check boxes therefore get their initial disabled state from the loop below.
  m_rbOutput[loGenerateDCU]->setChecked(true);
  for (QCheckBox* box : {m_chkNamespaces, m_chkExportAll, m_chkHPP}) {
    box->setEnabled(false);
    linkerLayout->addWidget(box);
  }

  auto* folders = new QFormLayout;
  const std::pair<const char*, const char*> rows[] = {{"edtOBJOutputDir", "Obj/Lib output directory :"},
                                                      {"edtBPIOutputDir", "BPI output directory :"},
                                                      {"edtHPPOutputDir", "HPP output directory :"}};
  for (const auto& [name, caption] : rows) {
    auto* edit = Named(new QLineEdit(heading), name);
    // The offset of 3 drops "edt", so "edtBPIOutputDir" gives a button named "btnBPIOutputDir".
    // The temporary byte array lives until the full expression ends, long enough for Named to read
    // the pointer.
    auto* button = Named(new QToolButton(heading), (QByteArray("btn") + (name + 3)).constData());
    button->setText(QStringLiteral("..."));
    auto* row = new QHBoxLayout;
    row->addWidget(edit, 1);
    row->addWidget(button);
    folders->addRow(QString::fromUtf8(caption), row);
    m_edtFolders << edit;
    m_btnFolders << button;
    connect(button, &QToolButton::clicked, this, [this, edit] { BrowseFolder(edit); });
  }
  auto* headingLayout = new QVBoxLayout(heading);
  headingLayout->addWidget(linker);
  headingLayout->addLayout(folders);

  auto* layout = new QVBoxLayout(this);
  // The base class creates the notice but puts it in no layout, so the page has to place it.
  layout->addWidget(DisabledLabel());
  layout->addWidget(heading);
  layout->addStretch();
}

QString TCBuilderOutputFrame::PageName() const { return QStringLiteral("CBuilder"); }

void TCBuilderOutputFrame::ReadActionData(TOrvAction* action) {
  // The cast gives null for a null action or one of another type, and the widgets then keep what
  // they show.
  auto* delphi = qobject_cast<TDelphiCompilerAction*>(action);
  if (!delphi) return;
  // Must come before ReadOptions, which looks at the version to decide whether to fill the folder
  // edits.
  m_version = delphi->GetDelphiVersion();
  ReadOptions(*delphi->GetOptions());
}

void TCBuilderOutputFrame::LoadSettingsFromProject(const QString&, IDelphiCompilerOptions& Settings) {
  ReadOptions(Settings);
}

void TCBuilderOutputFrame::ReadOptions(const IDelphiCompilerOptions& options) {
  const int output = options.GetLinkerOutput();
  if (output >= 0 && output < m_rbOutput.size()) {
    m_rbOutput[output]->setChecked(true);
  } else {
    // Another value stands for no button: an exclusive group cannot show none checked.
    for (QRadioButton* button : m_rbOutput) button->setAutoExclusive(false);
    // Unchecking sends toggled(false), which the connected lambda ignores, so the check boxes keep
    // their enabled state.
    for (QRadioButton* button : m_rbOutput) button->setChecked(false);
    for (QRadioButton* button : m_rbOutput) button->setAutoExclusive(true);
  }
  m_chkNamespaces->setChecked(options.GetIncludeNamespaces());
  m_chkExportAll->setChecked(options.GetExportAllSymbols());
  m_chkHPP->setChecked(options.GetGenerateHPP());
  // For versions up to Delphi 2007 the folder edits keep the text they already had.
  if (ReadsFolders(m_version)) {
    m_edtFolders[0]->setText(options.GetOBJOutputDir());
    m_edtFolders[1]->setText(options.GetBPIOutputDir());
    m_edtFolders[2]->setText(options.GetHPPOutputDir());
  }
}

void TCBuilderOutputFrame::WriteActionData(TOrvAction* action) {
  auto* delphi = qobject_cast<TDelphiCompilerAction*>(action);
  if (!delphi) return;
  TDelphiCompilerOptions& options = *delphi->GetOptions();
  // With no button checked the setter isn't called. A value outside the list, say 9, is shown as
  // no choice and stays in the options unless the user picks a button.
  for (int i = 0; i < m_rbOutput.size(); ++i)
    if (m_rbOutput[i]->isChecked()) options.SetLinkerOutput(i);
  options.SetIncludeNamespaces(m_chkNamespaces->isChecked());
  options.SetExportAllSymbols(m_chkExportAll->isChecked());
  options.SetGenerateHPP(m_chkHPP->isChecked());
  options.SetOBJOutputDir(m_edtFolders[0]->text());
  options.SetBPIOutputDir(m_edtFolders[1]->text());
  options.SetHPPOutputDir(m_edtFolders[2]->text());
}

void TCBuilderOutputFrame::LinkerOutputChosen(int output) {
  // DCUs leave the C++ choices as they were.
  if (output == loGenerateDCU) return;
  // C object files and "all files" switch the three boxes off; C++ object files switch them on.
  // Their ticks are untouched, so a disabled box is still written with its state.
  const bool cplus = output == loGenerateCPlusObj;
  for (QCheckBox* box : {m_chkNamespaces, m_chkExportAll, m_chkHPP}) box->setEnabled(cplus);
}

void TCBuilderOutputFrame::SetFoldersEnabled(bool enabled) {
  for (QLineEdit* edit : m_edtFolders) edit->setEnabled(enabled);
  for (QToolButton* button : m_btnFolders) button->setEnabled(enabled);
}

// Three bands: before Delphi 2006 neither "all files" nor the folders are available, 2006 and 2007
// have just "all files", and later versions have both and also apply the platform rule.
void TCBuilderOutputFrame::DelphiVersionChange(TCompilerVersion Version, TPlatform Platform, const QString&, bool) {
  QRadioButton* all = m_rbOutput[loGenerateAllCBuilder];
  if (Version < Delphi2006) {
    SetFoldersEnabled(false);
    all->setEnabled(false);
    // A disabled button must not remain the choice, so the selection falls back to DCUs.
    if (all->isChecked()) m_rbOutput[loGenerateDCU]->setChecked(true);
  } else if (Version <= Delphi2007) {
    all->setEnabled(true);
    SetFoldersEnabled(false);
  } else {
    all->setEnabled(true);
    SetFoldersEnabled(true);
    DelphiPlatformChange(Platform, Platform, false);
  }
}

void TCBuilderOutputFrame::DelphiPlatformChange(TPlatform NewPlatform, TPlatform, bool) {
  // Win64x takes neither C nor C++ object output.
  const bool objects = NewPlatform != Win64x;
  m_rbOutput[loGenerateCOBJ]->setEnabled(objects);
  m_rbOutput[loGenerateCPlusObj]->setEnabled(objects);
  for (QCheckBox* box : {m_chkNamespaces, m_chkExportAll, m_chkHPP}) box->setEnabled(objects);
}

void TCBuilderOutputFrame::BrowseFolder(QLineEdit* edit) {
  QString folder = edit->text();
  // The edit changes only when the picker returns true; otherwise the text stays as it was.
  if (ActionBrowseForDirectory(this, QStringLiteral("Select Directory"), folder)) edit->setText(folder);
}
