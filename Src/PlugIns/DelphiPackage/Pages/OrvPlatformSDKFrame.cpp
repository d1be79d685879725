/*
 * Edits where a Delphi compile action gets its platform SDK from, and enables just the fields that
 * the current choice uses. Version, platform and source together decide this: the first two arrive
 * from ReadActionData or from the change calls of the frame interface, the third from the combo
 * box. All these paths end in ApplySourceRule, which reads the stored version and platform, so
 * those must be updated before it runs.
 */
#include "PlugIns/DelphiPackage/Pages/OrvPlatformSDKFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "Forms/OrvPathEditor.h"
#include "PlugIns/DelphiPackage/BuildDelphi/OrvDelphiCompiler.h"
#include "PlugIns/DelphiPackage/Pages/OrvDelphiPageUtils.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>


namespace {

// An edit and its browse button are switched together, so a disabled field cannot be changed
// through its dialog.
void SetEnabled(QLineEdit* edit, QToolButton* button, bool enabled) {
  edit->setEnabled(enabled);
  button->setEnabled(enabled);
}

}  // namespace

TPlatformSDKFrame::TPlatformSDKFrame(QWidget* parent)
    : TOrvDelphiEditFrame(parent),
      m_cbSource(Named(new QComboBox(this), "cbSDKSource")),
      m_edtSDKFile(Named(new QLineEdit(this), "edtSDKFile")),
      m_btnSDKFile(Named(new QToolButton(this), "btnSDKFile")),
      m_edtSysRoot(Named(new QLineEdit(this), "edtSysRoot")),
      m_btnSysRoot(Named(new QToolButton(this), "btnSysRoot")),
      m_edtLibPath(Named(new QLineEdit(this), "edtLibPath")),
      m_btnLibPath(Named(new QToolButton(this), "btnLibPath")),
      m_edtFrameworkPath(Named(new QLineEdit(this), "edtFrameworkPath")),
      m_btnFrameworkPath(Named(new QToolButton(this), "btnFrameworkPath")),
      m_lblVersion(Named(new QLabel(this), "lblCompilerVersion")),
      m_lblPlatform(Named(new QLabel(this), "lblPlatform")) {
  // The row number is stored and compared as a TPlatformSDKType, so the order of these items must
  // follow that enum.
  m_cbSource->addItems({QStringLiteral("Use Project SDK Settings"), QStringLiteral("Use Custom SDK Settings File"),
                        QStringLiteral("Use Custom SDK Settings")});

  auto* group = Named(new QGroupBox(QStringLiteral("Platform SDK"), this), "grpPlatformSDK");
  auto* form = new QFormLayout(group);
  form->addRow(QStringLiteral("Compiler Version :"), m_lblVersion);
  form->addRow(QStringLiteral("Platform :"), m_lblPlatform);
  form->addRow(m_cbSource);
  form->addRow(QStringLiteral("SDK Settings File :"), OrvDelphiEditRow(m_edtSDKFile, m_btnSDKFile));
  form->addRow(QStringLiteral("SDK Root :"), OrvDelphiEditRow(m_edtSysRoot, m_btnSysRoot));
  form->addRow(QStringLiteral("Library Paths :"), OrvDelphiEditRow(m_edtLibPath, m_btnLibPath));
  form->addRow(QStringLiteral("Framework Paths :"), OrvDelphiEditRow(m_edtFrameworkPath, m_btnFrameworkPath));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(DisabledLabel());
  layout->addWidget(group);
  layout->addStretch();

  // Everything starts disabled, as no version or platform is known until an action is read or a
  // change call arrives.
  m_cbSource->setEnabled(false);
  SetEnabled(m_edtSDKFile, m_btnSDKFile, false);
  SetEnabled(m_edtSysRoot, m_btnSysRoot, false);
  SetEnabled(m_edtLibPath, m_btnLibPath, false);
  SetEnabled(m_edtFrameworkPath, m_btnFrameworkPath, false);

  // Connected after the items were added, so filling the box does not trigger the rule.
  connect(m_cbSource, &QComboBox::currentIndexChanged, this, &TPlatformSDKFrame::ApplySourceRule);
  connect(m_btnSDKFile, &QToolButton::clicked, this, &TPlatformSDKFrame::BrowseSDKFile);
  connect(m_btnSysRoot, &QToolButton::clicked, this, &TPlatformSDKFrame::BrowseSysRoot);
  connect(m_btnLibPath, &QToolButton::clicked, this,
          [this] { EditPaths(m_edtLibPath, QStringLiteral("SDK Library Paths"), QStringLiteral("Library Paths")); });
  connect(m_btnFrameworkPath, &QToolButton::clicked, this, [this] {
    EditPaths(m_edtFrameworkPath, QStringLiteral("SDK Framework Paths"), QStringLiteral("Framework Paths"));
  });
}

QString TPlatformSDKFrame::PageName() const { return QStringLiteral("Platform SDK"); }

void TPlatformSDKFrame::ReadActionData(TOrvAction* action) {
  // An action of another type sets m_action to null and leaves the fields showing their earlier
  // values.
  m_action = qobject_cast<TDelphiCompilerAction*>(action);
  if (!m_action) return;
  // Stored before the box is set, because a changed index runs ApplySourceRule at once and that
  // reads both members.
  m_version = m_action->GetDelphiVersion();
  m_platform = m_action->GetPlatform();
  m_cbSource->setCurrentIndex(m_action->property("PlatformSDKType").toInt());
  m_edtSDKFile->setText(m_action->property("PlatformSDKFile").toString());
  m_edtSysRoot->setText(m_action->property("PlatformSDKSysRoot").toString());
  m_edtLibPath->setText(m_action->property("PlatformSDKLibPath").toString());
  m_edtFrameworkPath->setText(m_action->property("PlatformSDKFrameworkPath").toString());
  // Updates the labels and applies the rule even when the index above did not change and so sent
  // no signal.
  DelphiVersionChange(m_version, m_platform, m_action->GetConfigName(), false);
}

void TPlatformSDKFrame::WriteActionData(TOrvAction* action) {
  auto* delphi = qobject_cast<TDelphiCompilerAction*>(action);
  if (!delphi) return;
  // No selection (-1) is raised to 0, the first item. The texts below are stored whether or not
  // their fields are enabled, so switching the source back and forth loses nothing.
  delphi->setProperty("PlatformSDKType", QVariant::fromValue(TPlatformSDKType(std::max(0, m_cbSource->currentIndex()))));
  delphi->setProperty("PlatformSDKFile", m_edtSDKFile->text());
  delphi->setProperty("PlatformSDKSysRoot", m_edtSysRoot->text());
  delphi->setProperty("PlatformSDKLibPath", m_edtLibPath->text());
  delphi->setProperty("PlatformSDKFrameworkPath", m_edtFrameworkPath->text());
}

void TPlatformSDKFrame::DelphiVersionChange(TCompilerVersion Version, TPlatform Platform, const QString&, bool) {
  m_version = Version;
  m_lblVersion->setText(CompilerVersionDisplayName(Version));
  // The platform change does the rest: it sets the label and reapplies the rule with the version
  // just stored. The configuration and the reload flag do not matter to this page.
  DelphiPlatformChange(Platform, m_platform, false);
}

void TPlatformSDKFrame::DelphiPlatformChange(TPlatform NewPlatform, TPlatform, bool) {
  m_platform = NewPlatform;
  m_lblPlatform->setText(PlatformToString(NewPlatform));
  m_cbSource->setEnabled(TakesSDK());
  ApplySourceRule();
}

// An SDK is taken only from XE5 on, and only for the targets that are not Windows.
bool TPlatformSDKFrame::TakesSDK() const {
  // Relies on the enum values rising with the compiler generation. The initial Delphi7 and Win32
  // therefore give false.
  return m_version >= DelphiXE5 && m_platform != Win32 && m_platform != Win64 && m_platform != Win64x;
}

void TPlatformSDKFrame::ApplySourceRule() {
  const bool takes = TakesSDK();
  const int source = m_cbSource->currentIndex();
  // Two fields depend on the target as well as on the source. With XE5, OSX32 and CustomSDK, the
  // SDK root and framework paths are enabled while the library paths are not; with Linux64 it is
  // the library paths instead of the frameworks. With Win64 all four rows are off, whatever the
  // source says.
  const bool custom = takes && source == CustomSDK;
  SetEnabled(m_edtSDKFile, m_btnSDKFile, takes && source == FileSDK);
  SetEnabled(m_edtSysRoot, m_btnSysRoot, custom);
  SetEnabled(m_edtLibPath, m_btnLibPath, custom && m_platform == Linux64);
  SetEnabled(m_edtFrameworkPath, m_btnFrameworkPath,
             custom && (m_platform == OSX32 || m_platform == OSX64 || m_platform == OSXARM64));
}

void TPlatformSDKFrame::BrowseSDKFile() {
  QString fileName = m_edtSDKFile->text();
  if (ActionBrowseForFile(this, QStringLiteral("Select SDK Settings File"), QStringLiteral("SDK files (*.sdk)|*.sdk"),
                          QString(), fileName))
    m_edtSDKFile->setText(fileName);
}

void TPlatformSDKFrame::BrowseSysRoot() {
  // The dialog starts from the expanded folder, since the edit may hold variables. A chosen folder
  // replaces that expression with the plain path.
  QString folder = OrvDelphiExpandOrEmpty(m_action, m_edtSysRoot->text());
  if (ActionBrowseForDirectory(this, QStringLiteral("Select Sys Root Folder"), folder)) m_edtSysRoot->setText(folder);
}

void TPlatformSDKFrame::EditPaths(QLineEdit* edit, const QString& caption, const QString& title) {
  // The paths are one string separated by semicolons; the edit is left alone unless the dialog is
  // accepted.
  QString paths = edit->text();
  if (EditPath(m_action, paths, caption, title, QString(), 0, u';', poSelectDir, false)) edit->setText(paths);
}
