/*
 * Edits which resource compiler a Delphi build uses, together with its manifest file and custom
 * VCL styles. ReadActionData copies the action's values into the widgets and remembers the action
 * for the dialogs; WriteActionData copies them back. In between, CompilerChanged enables widgets
 * by the chosen compiler and DelphiVersionChange by the Delphi version. LoadSettingsFromProject
 * and RegenerateManifestFile can extract a manifest from the project's res file, and they enter it
 * on the page through TakeManifest, so the action learns of it only when the page is written.
 */
#include "PlugIns/DelphiPackage/Pages/OrvDelphiResCompilerFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "Forms/OrvDialogRunner.h"
#include "Forms/OrvPathEditor.h"
#include "PlugIns/DelphiPackage/BuildDelphi/OrvDelphiCompiler.h"
#include "PlugIns/DelphiPackage/Pages/OrvDelphiPageUtils.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiOptions.h"
#include "PlugIns/DelphiPackage/Resources/OrvDelphiProjectResources.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>


namespace {

// Project resources exist from Delphi 2009 on, custom VCL styles from XE2 on.
bool HasProjectResources(int version) { return version > Delphi2007; }
// Both tests compare enum numbers, so they depend on the order in which TCompilerVersion declares
// its values.
bool HasVCLStyles(int version) { return version > DelphiXE; }

}  // namespace

TDelphiResourceCompilerFrame::TDelphiResourceCompilerFrame(QWidget* parent)
    : TOrvDelphiEditFrame(parent),
      m_cbCompiler(Named(new QComboBox(this), "cbCompiler")),
      m_edtLocation(Named(new QLineEdit(this), "edtLocation")),
      m_btnLocation(Named(new QToolButton(this), "btnLocation")),
      m_edtParameters(Named(new QLineEdit(this), "edtParameters")),
      m_chkIncludeManifest(
          Named(new QCheckBox(QStringLiteral("Include manifest file in resources"), this), "chkIncludeManifest")),
      m_edtManifest(Named(new QLineEdit(this), "edtManifest")),
      m_btnManifest(Named(new QToolButton(this), "btnManifest")),
      m_edtVCLStyles(Named(new QLineEdit(this), "edtVCLStyles")),
      m_btnVCLStyles(Named(new QToolButton(this), "btnVCLStyles")),
      m_chkCompileProjectResources(Named(
          new QCheckBox(QStringLiteral("Compile project resources (D2009 or later)"), this), "chkCompileProjectResources")) {
  // The position is the stored value: WriteActionData casts the index to
  // TOrvDelphiResourceCompiler, and CompilerChanged treats index 0 as the choice that needs no
  // location or parameters.
  m_cbCompiler->addItems({QStringLiteral("Embarcadero (BRCC32.EXE)"), QStringLiteral("Microsoft (RC.EXE)"),
                          QStringLiteral("Other")});
  m_edtVCLStyles->setToolTip(QStringLiteral("Custom VCL Styles"));

  auto* compiler = Named(new QGroupBox(QStringLiteral("Resource compiler"), this), "grpResourceCompiler");
  auto* compilerForm = new QFormLayout(compiler);
  compilerForm->addRow(QStringLiteral("Compiler"), m_cbCompiler);
  compilerForm->addRow(QStringLiteral("Resource compiler location"), OrvDelphiEditRow(m_edtLocation, m_btnLocation));
  compilerForm->addRow(QStringLiteral("Resource compiler parameters"), m_edtParameters);
  auto* note = Named(new QLabel(QStringLiteral("Note: %1% will be replaced by the resource script file name and %2% "
                                               "by the output file name at run time."),
                                this),
                     "lblParametersNote");
  note->setWordWrap(true);
  compilerForm->addRow(note);
  compilerForm->addRow(m_chkCompileProjectResources);

  auto* manifest = Named(new QGroupBox(QStringLiteral("Manifest"), this), "grpManifest");
  auto* manifestLayout = new QVBoxLayout(manifest);
  manifestLayout->addWidget(m_chkIncludeManifest);
  manifestLayout->addLayout(OrvDelphiEditRow(m_edtManifest, m_btnManifest));

  auto* styles = Named(new QGroupBox(QStringLiteral("Custom VCL styles"), this), "grpVCLStyles");
  auto* stylesLayout = new QVBoxLayout(styles);
  stylesLayout->addLayout(OrvDelphiEditRow(m_edtVCLStyles, m_btnVCLStyles));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(DisabledLabel());
  layout->addWidget(compiler);
  layout->addWidget(manifest);
  layout->addWidget(styles);
  layout->addStretch();

  // Connected after the items are added, because the first item added to an empty combo box
  // changes its index and would already call CompilerChanged.
  connect(m_cbCompiler, &QComboBox::currentIndexChanged, this, &TDelphiResourceCompilerFrame::CompilerChanged);
  connect(m_btnLocation, &QToolButton::clicked, this, &TDelphiResourceCompilerFrame::BrowseLocation);
  connect(m_btnManifest, &QToolButton::clicked, this, &TDelphiResourceCompilerFrame::BrowseManifest);
  connect(m_btnVCLStyles, &QToolButton::clicked, this, &TDelphiResourceCompilerFrame::EditStyles);
}

QString TDelphiResourceCompilerFrame::PageName() const { return QStringLiteral("Resource Compiler"); }

void TDelphiResourceCompilerFrame::ReadActionData(TOrvAction* action) {
  // An action of another type leaves m_action null and the widgets unchanged.
  m_action = qobject_cast<TDelphiCompilerAction*>(action);
  if (!m_action) return;
  // Keeps CompilerChanged from filling in defaults while stored values are loaded. Otherwise an
  // action with compiler 1 and empty parameters would show "%1%" merely because its page was
  // opened.
  m_loading = true;
  m_cbCompiler->setCurrentIndex(int(m_action->property("ResourceCompilerType").toInt()));
  m_edtLocation->setText(m_action->property("ResourceCompilerPath").toString());
  m_edtParameters->setText(m_action->property("ResourceCompilerOptions").toString());
  m_chkIncludeManifest->setChecked(m_action->property("IncludeManifest").toBool());
  m_edtManifest->setText(m_action->property("ManifestFile").toString());
  // The styles belong to the option model and not to a property of the action, so they are read
  // and written through GetOptions.
  m_edtVCLStyles->setText(m_action->GetOptions()->GetCustomVCLStyles());
  m_chkCompileProjectResources->setChecked(m_action->property("CompileProjectResources").toBool());
  // Needed because setCurrentIndex gives no signal when the index stays the same: on a fresh page
  // a stored 0 would leave the location and parameters enabled.
  CompilerChanged(m_cbCompiler->currentIndex());
  m_chkCompileProjectResources->setEnabled(HasProjectResources(m_action->GetDelphiVersion()));
  m_loading = false;
}

void TDelphiResourceCompilerFrame::WriteActionData(TOrvAction* action) {
  auto* delphi = qobject_cast<TDelphiCompilerAction*>(action);
  if (!delphi) return;
  // A combo box without a selection has index -1, which max turns into the first compiler.
  delphi->setProperty("ResourceCompilerType", QVariant::fromValue(TOrvDelphiResourceCompiler(
                                                  std::max(0, m_cbCompiler->currentIndex()))));
  delphi->setProperty("ResourceCompilerPath", m_edtLocation->text());
  delphi->setProperty("ResourceCompilerOptions", m_edtParameters->text());
  delphi->setProperty("IncludeManifest", m_chkIncludeManifest->isChecked());
  delphi->setProperty("ManifestFile", m_edtManifest->text());
  delphi->GetOptions()->SetCustomVCLStyles(m_edtVCLStyles->text());
  delphi->setProperty("CompileProjectResources", m_chkCompileProjectResources->isChecked());
}

// Disabling a widget keeps its content, and WriteActionData still writes it, so switching to an
// older version and back loses nothing. For DelphiXE the styles are disabled but project resources
// stay available.
void TDelphiResourceCompilerFrame::DelphiVersionChange(TCompilerVersion Version, TPlatform, const QString&, bool) {
  m_edtVCLStyles->setEnabled(HasVCLStyles(Version));
  m_btnVCLStyles->setEnabled(HasVCLStyles(Version));
  m_chkCompileProjectResources->setEnabled(HasProjectResources(Version));
}

void TDelphiResourceCompilerFrame::CompilerChanged(int index) {
  // Index 0 and the -1 of an empty selection both count as not having an own compiler.
  const bool own = index > 0;
  m_edtLocation->setEnabled(own);
  m_btnLocation->setEnabled(own);
  m_edtParameters->setEnabled(own);
  if (m_loading || !own) return;
  // Defaults go only into empty fields, so changing the compiler does not overwrite what the user
  // typed. Without an options object the location stays empty.
  if (m_edtLocation->text().trimmed().isEmpty())
    if (TOrvDelphiOptions* options = DelphiOptions()) m_edtLocation->setText(options->GetResourceCompilerLocation());
  // Not trimmed, unlike the location: a single blank counts as parameters and is kept.
  if (m_edtParameters->text().isEmpty()) m_edtParameters->setText(QStringLiteral("%1%"));
}

void TDelphiResourceCompilerFrame::BrowseLocation() {
  // The dialog starts from the expanded path. Accepting replaces an expression in the edit with
  // the chosen file name; cancelling keeps the expression.
  QString fileName = OrvDelphiExpandOrEmpty(m_action, m_edtLocation->text());
  if (ActionBrowseForFile(this, QStringLiteral("Select resource compiler"), QStringLiteral("Executable(*.exe)|*.exe"),
                          QString(), fileName))
    m_edtLocation->setText(fileName);
}

void TDelphiResourceCompilerFrame::BrowseManifest() {
  QString fileName = m_edtManifest->text();
  if (ActionBrowseForFile(this, QStringLiteral("Select Manifest File"),
                          QStringLiteral("Manifest Files (*.xml)|*.xml|All Files (*.*)|*.*"), QString(), fileName))
    m_edtManifest->setText(fileName);
}

void TDelphiResourceCompilerFrame::EditStyles() {
  // Edits a copy of the list, in which the style files are separated by semicolons; the edit takes
  // it over only on success.
  QString styles = m_edtVCLStyles->text();
  if (EditPath(m_action, styles, QStringLiteral("Custom VCL Styles"), QStringLiteral("Custom VCL Styles"),
               QStringLiteral("*.vsf"), 0, u';', poSelectFile, false))
    m_edtVCLStyles->setText(styles);
}

// Sets the file and the check mark together, so a manifest taken from a project is also marked for
// inclusion.
void TDelphiResourceCompilerFrame::TakeManifest(const QString& fileName) {
  m_edtManifest->setText(fileName);
  m_chkIncludeManifest->setChecked(true);
}

void TDelphiResourceCompilerFrame::LoadSettingsFromProject(const QString& ProjectFile,
                                                           IDelphiCompilerOptions& Settings) {
  // A manifest already named on the page wins, and the project is then not searched for one.
  if (m_edtManifest->text().isEmpty()) {
    const QString candidate = DelphiManifestCandidate(ProjectFile);
    // An existing candidate file is used as it is, so loading does not overwrite it with an
    // extracted one.
    if (QFileInfo(candidate).isFile()) {
      TakeManifest(candidate);
    } else {
      // The null error argument fits a load that shows no messages, unlike RegenerateManifestFile.
      const TDelphiManifestExtract result = ExtractDelphiManifest(DelphiProjectResFile(ProjectFile), candidate, nullptr);
      if (result == TDelphiManifestExtract::Failed) return;  // silently, styles untouched
      // Without a res file, or without a manifest in it, the edit stays empty and the styles below
      // are still loaded.
      if (result == TDelphiManifestExtract::Saved) TakeManifest(candidate);
    }
  }
  // Unlike the manifest, the styles are replaced even when the page already has some.
  m_edtVCLStyles->setText(Settings.GetCustomVCLStyles());
}

void TDelphiResourceCompilerFrame::RegenerateManifestFile(const QString& ProjectFile) {
  const QString manifest =
      m_edtManifest->text().isEmpty() ? DelphiManifestCandidate(ProjectFile) : m_edtManifest->text();
  // For "App.manifest" the copy is "App.manifest.bak".
  const QString backup = manifest + QStringLiteral(".bak");
  bool backedUp = false;
  if (QFileInfo(manifest).isFile()) {
    // QFile::copy refuses to overwrite, so a backup left from an earlier run has to go first.
    QFile::remove(backup);
    backedUp = QFile::copy(manifest, backup);
    // If either step fails the method stops before the extraction, with the old manifest still in
    // place. The order matters: the original is removed only once the copy exists.
    if (!backedUp || !QFile::remove(manifest)) {
      OrvErrorBox(this, QStringLiteral("Unable to keep a copy of %1 as %2").arg(manifest, backup));
      return;
    }
  }
  const QString resFile = DelphiProjectResFile(ProjectFile);
  QString error;
  switch (ExtractDelphiManifest(resFile, manifest, &error)) {
    case TDelphiManifestExtract::Saved:
      // The path may come from DelphiManifestCandidate, so the edit is set even though it could
      // already hold the same text. The backup stays on disk.
      TakeManifest(manifest);
      return;
    case TDelphiManifestExtract::NoManifest:
      OrvErrorBox(this, QStringLiteral("The projects res file does not contain any manifest information. Unable to "
                                       "create manifest file. \r\n[%1]")
                            .arg(resFile));
      return;
    case TDelphiManifestExtract::NoResFile:
      OrvErrorBox(this,
                  QStringLiteral("The projects res file does not exist. Unable to create manifest file. \r\n[%1]")
                      .arg(resFile));
      return;
    case TDelphiManifestExtract::Failed:
      // A .res that cannot be read or a manifest that cannot be written: the old manifest comes back.
      if (backedUp) {
        // A failed extraction may have left a partial file, and QFile::copy would not replace it.
        // The restore copies the backup, so the .bak file remains as well.
        QFile::remove(manifest);
        QFile::copy(backup, manifest);
      }
      // The other outcomes word their own message; here the text is the one ExtractDelphiManifest
      // was given error to fill.
      OrvErrorBox(this, error);
      return;
  }
}
