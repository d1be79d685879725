/*
 * Builds the directories page, moves compiler options between its widgets and an action, and keeps
 * the version-dependent fields in step. Data comes in through ReadActionData or
 * LoadSettingsFromProject, which both lead to ReadOptions, and goes back through WriteActionData.
 * m_version and m_platform hold what DelphiVersionChange and DelphiPlatformChange last announced;
 * the default library path and the namespace prefixes are derived from them. Both handlers store
 * the new values before they recompute a field, since the helpers read the members.
 */
#include "PlugIns/DelphiPackage/Pages/OrvDelphiDirFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "Forms/OrvPathEditor.h"
#include "PlugIns/DelphiPackage/BuildDelphi/OrvDelphiCompiler.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiOptions.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiVariables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

QToolButton* BrowseButton(QWidget* parent, const char* name, const QString& hint = {}) {
  auto* button = Named(new QToolButton(parent), name);
  button->setText(QStringLiteral("..."));
  button->setToolTip(hint);
  return button;
}

// The hint is stored raw. Variables in it are expanded in eventFilter when it is shown, because
// the result depends on the version current at that moment.
QLineEdit* Edit(QWidget* parent, const char* name, const QString& hint = {}) {
  auto* edit = Named(new QLineEdit(parent), name);
  edit->setToolTip(hint);
  return edit;
}

// A row of the grid: caption, edit and its buttons.
void AddRow(QGridLayout* grid, const QString& caption, QWidget* field, QList<QWidget*> buttons = {}) {
  // rowCount() is at least 1 even for an empty QGridLayout, so the first caption lands in row 1
  // and row 0 stays empty. Rows then follow the order of the calls.
  const int row = grid->rowCount();
  auto* label = new QLabel(caption);
  // The buddy lets the & shortcut of a caption move the focus to the field: Alt+S for "&Search
  // path :".
  label->setBuddy(field);
  grid->addWidget(label, row, 0);
  // Field and buttons share one grid cell. The stretch of 1 gives the field the spare width, so a
  // hidden button or label leaves no gap.
  auto* line = new QHBoxLayout;
  line->addWidget(field, 1);
  for (QWidget* button : buttons) line->addWidget(button);
  grid->addLayout(line, row, 1);
}

// DelphiPlatformChange picks the framework by this test: a platform outside these three gets FMX.
bool IsWindows(TPlatform platform) { return platform == Win32 || platform == Win64 || platform == Win64x; }

}  // namespace

// The widgets start as children of the frame and move into their group boxes when the layouts take
// them. The initialisers follow the declaration order of the members.
TDelphiDirFrame::TDelphiDirFrame(QWidget* parent)
    : TOrvDelphiEditFrame(parent),
      m_edtOutputDir(Edit(this, "edtOutputDir", QStringLiteral("Output Directory"))),
      m_edtUnitOutputDir(Edit(this, "edtUnitOutputDir", QStringLiteral("Unit Output Directory"))),
      m_edtBPLOutputDir(Edit(this, "edtBPLOutputDir", QStringLiteral("Package Output Directory"))),
      m_edtDCPOutputDir(Edit(this, "edtDCPOutputDir", QStringLiteral("DCP Output Directory"))),
      m_edtSearchPath(Edit(this, "edtSearchPath", QStringLiteral("Search Path"))),
      m_btnSearchPath(BrowseButton(this, "btnSearchPath", QStringLiteral("Edit Search Path"))),
      m_chkUseDOFSearchPath(Named(
          new QCheckBox(QStringLiteral("Always use search path from project settings File"), this),
          "chkUseDOFSearchPath")),
      m_edtLibraryPath(Edit(this, "edtLibraryPath", QStringLiteral("Library Path"))),
      m_btnLibraryPath(BrowseButton(this, "btnLibraryPath", QStringLiteral("Edit Library Path"))),
      m_btnReloadLibraryPath(BrowseButton(this, "btnReloadLibraryPath", QStringLiteral("Reload Library Path"))),
      m_chkUseDelphiLibraryPath(Named(new QCheckBox(QStringLiteral("Use global delphi library path"), this),
                                      "chkUseDelphiLibraryPath")),
      m_edtConditionals(Edit(this, "edtConditionals", QStringLiteral("Conditional Defines"))),
      m_chkUseDOFConditionals(Named(
          new QCheckBox(QStringLiteral("Use conditionals from project settings file"), this), "chkUseDOFConditionals")),
      m_edtUnitAliases(Edit(this, "edtUnitAliases")),
      m_btnUnitAliases(BrowseButton(this, "btnUnitAliases")),
      m_edtNamespacePrefixes(Edit(this, "edtNamespacePrefixes")),
      m_btnNamespacePrefixes(BrowseButton(this, "btnNamespacePrefixes")),
      m_edtDefaultNamespace(Edit(this, "edtDefaultNamespace", QStringLiteral("Unit Aliases"))),
      m_lblFramework(Named(new QLabel(QStringLiteral("Framework :"), this), "lblFramework")),
      m_cbFramework(Named(new QComboBox(this), "cbFramework")) {
  m_btnReloadLibraryPath->setText(QStringLiteral("Reload"));
  // The item order must match the values of TFrameWorkType, because ReadOptions and
  // WriteActionData cast between index and enum.
  m_cbFramework->addItems({QStringLiteral("None"), QStringLiteral("VCL"), QStringLiteral("FMX")});
  m_lblFramework->setBuddy(m_cbFramework);

  auto* dirs = Named(new QGroupBox(QStringLiteral("Directories"), this), "grpDirectories");
  auto* dirGrid = new QGridLayout(dirs);
  QToolButton* outputButtons[4];
  const std::pair<QLineEdit*, const char*> outputs[] = {{m_edtOutputDir, "btnOutputDir"},
                                                        {m_edtUnitOutputDir, "btnUnitOutputDir"},
                                                        {m_edtBPLOutputDir, "btnBPLOutputDir"},
                                                        {m_edtDCPOutputDir, "btnDCPOutputDir"}};
  for (int i = 0; i < 4; ++i) {
    // The lambda outlives the outputs array, so it captures this pointer by value. A reference to
    // i or outputs would be dead by the first click.
    QLineEdit* edit = outputs[i].first;
    outputButtons[i] = BrowseButton(dirs, outputs[i].second);
    connect(outputButtons[i], &QToolButton::clicked, this, [this, edit] { BrowseOutputDir(edit); });
  }
  AddRow(dirGrid, QStringLiteral("&Output directory :"), m_edtOutputDir, {outputButtons[0]});
  AddRow(dirGrid, QStringLiteral("&Unit output directory :"), m_edtUnitOutputDir, {outputButtons[1]});
  AddRow(dirGrid, QStringLiteral("&BPL output directory :"), m_edtBPLOutputDir, {outputButtons[2]});
  AddRow(dirGrid, QStringLiteral("DC&P output directory :"), m_edtDCPOutputDir, {outputButtons[3]});
  AddRow(dirGrid, QStringLiteral("&Search path :"), m_edtSearchPath, {m_btnSearchPath});
  dirGrid->addWidget(m_chkUseDOFSearchPath, dirGrid->rowCount(), 1);
  AddRow(dirGrid, QStringLiteral("Library path :"), m_edtLibraryPath, {m_btnLibraryPath, m_btnReloadLibraryPath});
  dirGrid->addWidget(m_chkUseDelphiLibraryPath, dirGrid->rowCount(), 1);

  auto* conditionals = Named(new QGroupBox(QStringLiteral("Conditionals"), this), "grpConditionals");
  auto* condGrid = new QGridLayout(conditionals);
  AddRow(condGrid, QStringLiteral("&Conditional defines :"), m_edtConditionals);
  condGrid->addWidget(m_chkUseDOFConditionals, condGrid->rowCount(), 1);

  auto* aliases = Named(new QGroupBox(QStringLiteral("Aliases"), this), "grpAliases");
  auto* aliasGrid = new QGridLayout(aliases);
  AddRow(aliasGrid, QStringLiteral("Unit &aliases :"), m_edtUnitAliases, {m_btnUnitAliases});
  // The framework list shares the prefixes' row; hidden, it leaves the edit the whole width.
  AddRow(aliasGrid, QStringLiteral("Namespace prefixes :"), m_edtNamespacePrefixes,
         {m_btnNamespacePrefixes, m_lblFramework, m_cbFramework});
  AddRow(aliasGrid, QStringLiteral("Default namespace :"), m_edtDefaultNamespace);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(DisabledLabel());
  layout->addWidget(dirs);
  layout->addWidget(conditionals);
  layout->addWidget(aliases);
  layout->addStretch();

  // findChildren searches recursively, which is needed because the edits now sit inside the group
  // boxes. An edit created after this loop would show its hint unexpanded.
  for (QLineEdit* edit : findChildren<QLineEdit*>()) edit->installEventFilter(this);

  // The last argument is hideBrowse: false for the two directory lists, true for aliases and
  // prefixes, whose entries are not folders.
  connect(m_btnSearchPath, &QToolButton::clicked, this, [this] {
    EditPathField(m_edtSearchPath, QStringLiteral("Search Path"), QStringLiteral("Search Paths"), false);
  });
  connect(m_btnLibraryPath, &QToolButton::clicked, this, [this] {
    EditPathField(m_edtLibraryPath, QStringLiteral("Library Path"), QStringLiteral("Library Paths"), false);
  });
  connect(m_btnUnitAliases, &QToolButton::clicked, this, [this] {
    EditPathField(m_edtUnitAliases, QStringLiteral("Unit Aliases"), QStringLiteral("Unit Aliases"), true);
  });
  connect(m_btnNamespacePrefixes, &QToolButton::clicked, this, [this] {
    EditPathField(m_edtNamespacePrefixes, QStringLiteral("NameSpace Prefixes"), QStringLiteral("NameSpace Prefixes"),
                  true);
  });
  connect(m_btnReloadLibraryPath, &QToolButton::clicked, this, &TDelphiDirFrame::ReloadLibraryPath);
  // toggled also fires when ReadOptions sets a box, so UpdateState may run several times during a
  // load. The call at the end of ReadOptions settles the final state.
  for (QCheckBox* box : {m_chkUseDOFSearchPath, m_chkUseDOFConditionals, m_chkUseDelphiLibraryPath})
    connect(box, &QCheckBox::toggled, this, &TDelphiDirFrame::UpdateState);
  // Connected after addItems, because inserting the first item moves the index from -1 to 0 and
  // would otherwise call FrameworkChanged during construction.
  connect(m_cbFramework, &QComboBox::currentIndexChanged, this, &TDelphiDirFrame::FrameworkChanged);
  UpdateFrameworkVisibility();
}

// The action is kept even when it is no Delphi compiler action, because EditPathField passes it to
// the path editor. The widgets then keep their contents.
void TDelphiDirFrame::ReadActionData(TOrvAction* action) {
  m_action = action;
  if (auto* delphi = qobject_cast<TCustomDelphiCompilerAction*>(action)) ReadOptions(*delphi->GetOptions(), true);
}

void TDelphiDirFrame::LoadSettingsFromProject(const QString&, IDelphiCompilerOptions& Settings) {
  // The library path is the machine's, not the project's: it stays as the user left it.
  ReadOptions(Settings, false);
}

void TDelphiDirFrame::ReadOptions(const IDelphiCompilerOptions& options, bool withLibraryPath) {
  // Setting the framework below can emit currentIndexChanged. With the flag up FrameworkChanged
  // returns at once; without it, generated prefixes would overwrite the ones just loaded.
  m_loading = true;
  m_edtOutputDir->setText(options.GetOutputDir());
  m_edtUnitOutputDir->setText(options.GetUnitOutputDir());
  m_edtBPLOutputDir->setText(options.GetBPLOutputDir());
  m_edtDCPOutputDir->setText(options.GetDCPOutputDir());
  m_edtConditionals->setText(options.GetConditionals());
  m_edtSearchPath->setText(options.GetSearchPath());
  m_edtUnitAliases->setText(options.GetUnitAliases());
  if (withLibraryPath) m_edtLibraryPath->setText(options.GetLibraryPath());
  m_chkUseDOFSearchPath->setChecked(options.GetAlwaysUseDOFSearchPath());
  if (withLibraryPath) m_chkUseDelphiLibraryPath->setChecked(options.GetAlwaysUseDelphiLibraryPath());
  m_chkUseDOFConditionals->setChecked(options.GetAlwaysUseConditionalsFromDOF());
  m_edtNamespacePrefixes->setText(options.GetNamespacePrefixes());
  m_edtDefaultNamespace->setText(options.GetDefaultNamespace());
  m_cbFramework->setCurrentIndex(int(options.GetFrameworkType()));
  m_loading = false;
  // Needed even after the boxes were set, since toggled is not emitted for a box that already had
  // the loaded state.
  UpdateState();
}

// Texts are stored whether or not their edits are enabled, so a path typed earlier survives while
// its check box overrides it.
void TDelphiDirFrame::WriteActionData(TOrvAction* action) {
  auto* delphi = qobject_cast<TCustomDelphiCompilerAction*>(action);
  if (!delphi) return;
  TDelphiCompilerOptions& options = *delphi->GetOptions();
  options.SetOutputDir(m_edtOutputDir->text());
  options.SetUnitOutputDir(m_edtUnitOutputDir->text());
  options.SetBPLOutputDir(m_edtBPLOutputDir->text());
  options.SetDCPOutputDir(m_edtDCPOutputDir->text());
  options.SetSearchPath(m_edtSearchPath->text());
  options.SetAlwaysUseDOFSearchPath(m_chkUseDOFSearchPath->isChecked());
  options.SetLibraryPath(m_edtLibraryPath->text());
  options.SetAlwaysUseDelphiLibraryPath(m_chkUseDelphiLibraryPath->isChecked());
  options.SetConditionals(m_edtConditionals->text());
  options.SetAlwaysUseConditionalsFromDOF(m_chkUseDOFConditionals->isChecked());
  options.SetUnitAliases(m_edtUnitAliases->text());
  options.SetNamespacePrefixes(m_edtNamespacePrefixes->text());
  options.SetDefaultNamespace(m_edtDefaultNamespace->text());
  // Index -1 means no selection, and the stored framework type then stays as it is.
  if (m_cbFramework->currentIndex() >= 0) options.SetFrameworkType(TFrameWorkType(m_cbFramework->currentIndex()));
}

void TDelphiDirFrame::UpdateState() {
  // While the project file supplies the page its controls stay off; the rules run again when they return.
  if (!EnabledControls().isEmpty()) return;
  // A checked box means the value comes from elsewhere, so its edit goes off. The text stays and
  // can be edited again once the box is cleared.
  m_edtSearchPath->setEnabled(!m_chkUseDOFSearchPath->isChecked());
  m_edtConditionals->setEnabled(!m_chkUseDOFConditionals->isChecked());
  m_edtLibraryPath->setEnabled(!m_chkUseDelphiLibraryPath->isChecked());
}

void TDelphiDirFrame::PageActivated() {
  // A disabled widget cannot take the focus, so the focus is left where it was while the edit is
  // off.
  if (m_edtOutputDir->isEnabled()) m_edtOutputDir->setFocus();
}

void TDelphiDirFrame::BrowseOutputDir(QLineEdit* edit) {
  QString folder = edit->text();
  if (ActionBrowseForDirectory(this, QStringLiteral("Select Directory"), folder)) edit->setText(folder);
}

// Works on a copy of the text, so the edit changes only when the editor returns true. Until
// ReadActionData has supplied an action, the help topic is 0.
void TDelphiDirFrame::EditPathField(QLineEdit* edit, const QString& caption, const QString& title, bool hideBrowse) {
  QString path = edit->text();
  const int helpContext = m_action ? m_action->GetHelpTopicID() : 0;
  if (EditPath(m_action, path, caption, title, QString(), helpContext, QLatin1Char(';'), poSelectDir, hideBrowse))
    edit->setText(path);
}

// Both the test for an untouched default and the replacement text come from here, so the two
// agree.
QString TDelphiDirFrame::DefaultLibraryPath(TCompilerVersion version, TPlatform platform) {
  return GlobalLibraryPath(version, platform);
}

// Overwrites whatever the user typed, hence the question. The version and platform last announced
// decide the new path.
void TDelphiDirFrame::ReloadLibraryPath() {
  if (OrvUIServices(this).Confirm(this, QStringLiteral("Confirm"), QStringLiteral("Reload Library Path?")))
    m_edtLibraryPath->setText(DefaultLibraryPath(m_version, m_platform));
}

// The caller must have stored the new version and platform already: the old pair comes in as
// arguments, the new one from the members. Going from Win32 to Win64, a field equal to the Win32
// default becomes the Win64 default, while a path with one folder added stays.
void TDelphiDirFrame::ReplaceDefaultLibraryPath(TCompilerVersion oldVersion, TPlatform oldPlatform) {
  // Only a path the user left at its default follows the generation or platform.
  const QString current = m_edtLibraryPath->text();
  // An empty field counts as a default too. Case is ignored because Windows does not tell paths
  // apart by it.
  if (current.isEmpty() || current.compare(DefaultLibraryPath(oldVersion, oldPlatform), Qt::CaseInsensitive) == 0)
    m_edtLibraryPath->setText(DefaultLibraryPath(m_version, m_platform));
}

void TDelphiDirFrame::FrameworkChanged() {
  // Past this check the whole prefix text is replaced, additions by hand included.
  if (m_loading || m_cbFramework->currentIndex() < 0) return;
  m_edtNamespacePrefixes->setText(TNamespacePrefix::GetNamespacePrefixes(
      m_version, m_platform, TFrameWorkType(m_cbFramework->currentIndex())));
}

// Hiding the list does not clear it: the index survives, and WriteActionData still stores it.
void TDelphiDirFrame::UpdateFrameworkVisibility() {
  const bool shown = m_version >= DelphiXE2;
  m_lblFramework->setVisible(shown);
  m_cbFramework->setVisible(shown);
}

void TDelphiDirFrame::DelphiVersionChange(TCompilerVersion Version, TPlatform Platform, const QString&,
                                          bool MustReload) {
  // Saved before m_version is overwritten, because the old default path can be recognised only
  // with the old version.
  const TCompilerVersion previous = m_version;
  m_version = Version;
  m_platform = Platform;
  if (MustReload) ReplaceDefaultLibraryPath(previous, Platform);
  UpdateFrameworkVisibility();
  // Not tied to MustReload: from DelphiXE2 on the prefixes are rebuilt at each announced version
  // if a framework is selected, while for earlier ones the text stays.
  if (m_version >= DelphiXE2) FrameworkChanged();
}

void TDelphiDirFrame::DelphiPlatformChange(TPlatform NewPlatform, TPlatform OldPlatform, bool MustReload) {
  m_platform = NewPlatform;
  // Without MustReload just the platform is recorded, for use by later reloads and framework
  // changes.
  if (!MustReload) return;
  ReplaceDefaultLibraryPath(m_version, OldPlatform);
  {
    // One regeneration of the prefixes below, with the framework already right.
    const QSignalBlocker block(m_cbFramework);
    // On Windows FMX gives way to VCL and other choices stay; elsewhere FMX is set whatever was
    // chosen. Going from Win32 with None to OSX64 and back therefore ends on VCL, as the earlier
    // choice is not remembered.
    if (IsWindows(NewPlatform)) {
      if (m_cbFramework->currentIndex() == FMX) m_cbFramework->setCurrentIndex(VCL);
    } else {
      m_cbFramework->setCurrentIndex(FMX);
    }
  }
  // Called directly because the blocked combo box announced nothing. It also covers an unchanged
  // index, since the prefixes depend on the platform as well.
  FrameworkChanged();
}

QString TDelphiDirFrame::HintFor(const QWidget* control) const {
  return TDelphiVariables::ExpandVariables(m_version, control->toolTip());
}

bool TDelphiDirFrame::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* control = qobject_cast<QWidget*>(watched);
    if (control && !control->toolTip().isEmpty()) {
      // Qt delivers ToolTip events as QHelpEvent, so the type test above is what permits the cast.
      QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), HintFor(control), control);
      // Returning true ends the event here; passed on, the widget would show its raw tooltip
      // instead.
      return true;
    }
  }
  return TOrvDelphiEditFrame::eventFilter(watched, event);
}
