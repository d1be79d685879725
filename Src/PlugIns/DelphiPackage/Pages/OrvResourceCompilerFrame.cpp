/*
 * Builds an options page for a resource compiler action: script file, compiler version, output and
 * include paths, switches and the choice of compiler program. The constructor creates the widgets
 * and ties each setting to its widget through m_binder, which then carries values both ways.
 * ReadActionData refills the version list before the binder reads, because the version is selected
 * by looking it up in that list. ApplyVersionRule, handed to the binder as its rule, shows the
 * compiler choice only for Delphi 2010 and later.
 */
#include "PlugIns/DelphiPackage/Pages/OrvResourceCompilerFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "PlugIns/DelphiPackage/Resources/OrvBorlandResourceCompiler.h"
#include "PlugIns/DelphiPackage/Pages/OrvDelphiPropertyEditors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

// Members are initialised in the order the class declares them, so m_panelResCompiler has to be
// declared ahead of m_cboResCompiler, which takes it as its parent.
TResourceCompilerFrame::TResourceCompilerFrame(QWidget* parent)
    : QWidget(parent),
      m_txtResourceScript(Named(new QLineEdit(this), "txtResourceScript")),
      m_btnResourceScript(Named(new QToolButton(this), "btnResourceScript")),
      m_txtOutputFile(Named(new QLineEdit(this), "txtOutputFile")),
      m_txtIncludePath(Named(new QLineEdit(this), "txtIncludePath")),
      m_txtExtraParams(Named(new QLineEdit(this), "txtExtraParams")),
      m_cboCompilerVersion(Named(new QComboBox(this), "cboCompilerVersion")),
      m_chkVerbose(Named(new QCheckBox(QStringLiteral("Verbose output"), this), "chkVerbose")),
      m_chkMCBS(Named(new QCheckBox(QStringLiteral("Enable multi-byte character support"), this), "chkMCBS")),
      m_panelResCompiler(Named(new QWidget(this), "PanelResCompiler")),
      m_cboResCompiler(Named(new QComboBox(m_panelResCompiler), "cboResCompiler")) {
  m_btnResourceScript->setText(QStringLiteral("..."));
  // ResCompiler is bound to this list by index, so reordering the entries changes which program a
  // stored value selects.
  m_cboResCompiler->addItems({QStringLiteral("brcc32.exe"), QStringLiteral("cgrc.exe"), QStringLiteral("rc.exe")});

  auto* script = Named(new QGroupBox(QStringLiteral("Resource script file"), this), "grpResourceScript");
  auto* scriptRow = new QHBoxLayout(script);
  scriptRow->addWidget(m_txtResourceScript, 1);
  scriptRow->addWidget(m_btnResourceScript);

  auto* version = Named(new QGroupBox(QStringLiteral("Compiler version"), this), "grpCompilerVersion");
  auto* versionLayout = new QVBoxLayout(version);
  versionLayout->addWidget(m_cboCompilerVersion);
  // The label and the combo box share one panel, so hiding that panel removes the whole row.
  auto* panelLayout = new QFormLayout(m_panelResCompiler);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  panelLayout->addRow(QStringLiteral("Resource compiler :"), m_cboResCompiler);
  versionLayout->addWidget(m_panelResCompiler);

  auto* options = Named(new QGroupBox(QStringLiteral("Options"), this), "grpOptions");
  auto* form = new QFormLayout(options);
  form->addRow(QStringLiteral("Output file :"), m_txtOutputFile);
  form->addRow(QStringLiteral("Include path :"), m_txtIncludePath);
  form->addRow(QStringLiteral("Extra parameters :"), m_txtExtraParams);
  form->addRow(m_chkVerbose);
  form->addRow(m_chkMCBS);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(script);
  layout->addWidget(version);
  layout->addWidget(options);
  // The stretch takes the spare height and keeps the three groups together at the top.
  layout->addStretch();

  m_binder.Bind("ScriptFile", m_txtResourceScript);
  m_binder.Bind("OutputFileName", m_txtOutputFile);
  m_binder.Bind("IncludePath", m_txtIncludePath);
  m_binder.Bind("ExtraParams", m_txtExtraParams);
  // A stored version the list does not offer selects nothing and stays as it is.
  m_binder.BindCustom(
      "CompilerVersion",
      [this](const QVariant& value) { m_cboCompilerVersion->setCurrentIndex(m_cboCompilerVersion->findData(value.toInt())); },
      [this] { return m_cboCompilerVersion->currentIndex() < 0 ? QVariant() : m_cboCompilerVersion->currentData(); },
      {m_cboCompilerVersion});
  m_binder.Bind("VerboseOutput", m_chkVerbose);
  m_binder.Bind("EnableMBCS", m_chkMCBS);
  m_binder.BindIndex("ResCompiler", m_cboResCompiler, TCustomBorlandResourceCompilerAction::brcc32);
  m_binder.SetRule([this] { ApplyVersionRule(); });
  connect(m_btnResourceScript, &QToolButton::clicked, this, &TResourceCompilerFrame::BrowseScript);
}

QString TResourceCompilerFrame::PageName() const { return QStringLiteral("Options"); }

// An action of another type returns before the list is touched, leaving the page as it was.
void TResourceCompilerFrame::ReadActionData(TOrvAction* action) {
  if (!qobject_cast<TCustomBorlandResourceCompilerAction*>(action)) return;
  {
    // Clearing the list and adding its first item both move the current index; blocking the
    // signals keeps listeners from taking these steps for a user's choice.
    const QSignalBlocker block(m_cboCompilerVersion);
    m_cboCompilerVersion->clear();
    // The version number goes in as item data, which findData matches when the binder reads and
    // currentData returns when it writes.
    for (TCompilerVersion v : ResourceCompilerVersions()) m_cboCompilerVersion->addItem(CompilerVersionDisplayName(v), int(v));
  }
  m_binder.Read(action);
}

void TResourceCompilerFrame::WriteActionData(TOrvAction* action) {
  if (qobject_cast<TCustomBorlandResourceCompilerAction*>(action)) m_binder.Write(action);
}

// With nothing selected currentData is invalid and the panel is hidden. The test compares enum
// values, so it relies on later versions having higher ones.
void TResourceCompilerFrame::ApplyVersionRule() {
  const QVariant selected = m_cboCompilerVersion->currentData();
  m_panelResCompiler->setVisible(selected.isValid() && selected.toInt() >= Delphi2010);
}

void TResourceCompilerFrame::BrowseScript() {
  // The current text goes in as the starting value, and the field changes only when the browse
  // call returns true.
  QString fileName = m_txtResourceScript->text();
  if (ActionBrowseForFile(this, QStringLiteral("Select REsource Script"), QStringLiteral("Resource Scripts (*.rc)|*.rc"),
                          QStringLiteral("*.rc"), fileName))
    m_txtResourceScript->setText(fileName);
}
