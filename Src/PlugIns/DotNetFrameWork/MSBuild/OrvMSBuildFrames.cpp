/*
 * Holds the two property dialog pages for the MSBuild action: project settings and the properties
 * to set. The project page reads the chosen project file, fills its target list and keeps two
 * lists of property names, with and without imported ones. It passes these to sibling pages
 * through IOrvMSBuildPropertyPage, and the property page offers the names not yet in its grid.
 * Since the pages may be read in either order, the property page asks for the lists again when it
 * is activated.
 */
#include "PlugIns/DotNetFrameWork/MSBuild/OrvMSBuildFrames.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvPropertyDialog.h"
#include "Core/Designer/OrvUIServices.h"
#include "PlugIns/DotNetFrameWork/MSBuild/OrvMSBuildAction.h"
#include "PlugIns/DotNetFrameWork/MSBuild/OrvMSBuildProjectInfo.h"
#include "PlugIns/DotNetFrameWork/OrvDotNetToolFrame.h"
#include "PlugIns/DotNetFrameWork/OrvNameValueGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Every page beside this one in its property dialog (or tab widget, in a preview).
QList<QWidget*> SiblingPages(const QWidget* page) {
  // QTabWidget holds its pages in an inner stacked widget, so the direct parent isn't enough and
  // the chain is climbed to the nearest match. The tab list includes the asking page itself;
  // callers pick the pages they want by cast.
  for (const QObject* owner = page->parent(); owner; owner = owner->parent()) {
    if (const auto* dialog = qobject_cast<const TOrvPropertyDialog*>(owner)) return dialog->Pages();
    if (const auto* tabs = qobject_cast<const QTabWidget*>(owner)) {
      QList<QWidget*> pages;
      for (int i = 0; i < tabs->count(); ++i) pages << tabs->widget(i);
      return pages;
    }
  }
  return {};
}

// Splits at CR LF pairs alone and drops empty parts, so empty text gives an empty list rather than
// one blank name.
QStringList NameLines(const QString& text) { return text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts); }

}  // namespace

// The order below matters: the lists are filled before the binder ties them to properties, and
// MSBuildVersion is bound ahead of MaxCPUCount, whose reader looks at the chosen version.
TMSBuildProjectFrame::TMSBuildProjectFrame(QWidget* parent)
    : QWidget(parent),
      m_edtBuildFile(Named(new QLineEdit(this), "edtBuildFile")),
      m_cmbVersion(Named(new QComboBox(this), "cmbVersion")),
      m_chk64Bit(Named(new QCheckBox(QStringLiteral("Use 64-bit MSBuild"), this), "chk64Bit")),
      m_cmbTargets(Named(new QComboBox(this), "cmbTargets")),
      m_chkShowImportedTargets(Named(new QCheckBox(QStringLiteral("Show imported targets"), this), "chkShowAllTargets")),
      m_cmbLogLevel(Named(new QComboBox(this), "cmbLogLevel")),
      m_chkNoLogo(Named(new QCheckBox(QStringLiteral("Suppress display of logo banner"), this), "chkNoLogo")),
      m_chkStructured(Named(new QCheckBox(QStringLiteral("Structured log output"), this), "chkStructuredLogging")),
      m_chkDisableNodeReuse(
          Named(new QCheckBox(QStringLiteral("Disable node resuse"), this), "chkDisableNodeReuse")),
      m_lblMaxCPU(Named(new QLabel(QStringLiteral("Max CPUs:"), this), "lblMaxCPU")),
      m_cmbMaxCPU(Named(new QComboBox(this), "cmbMaxCPU")) {
  // The position is cast to TMSBuildVersion in ReaderFrameworkVersion, so the order must follow
  // that enum. Tests on the index rely on it too: 2 is v3.5, the first with parallel builds, and 4
  // is v12.0.
  m_cmbVersion->addItems({"v2.0", "v3.0", "v3.5", "v4.0", "v12.0", "v14.0", "v15.0", "v16.0", "v17.0", "v18.0"});
  m_cmbTargets->setEditable(true);
  m_cmbTargets->setMaxVisibleItems(24);
  // Same order as TMSLogLevel, because the position is bound to LogLevel.
  m_cmbLogLevel->addItems({"Quiet", "Minimal", "Normal", "Detailed", "Diagnostic"});
  // Item 0 stands for a MaxCPUCount of 0, which makes position and count equal for the numbers
  // added next.
  m_cmbMaxCPU->addItem(QStringLiteral("All Available"));
  for (int i = 1; i <= 10; ++i) m_cmbMaxCPU->addItem(QString::number(i));
  auto* browse = Named(new QToolButton(this), "btnBuildFile");
  browse->setText(QStringLiteral("..."));

  auto* layout = new QVBoxLayout(this);
  auto* project = new QGroupBox(QStringLiteral("Project file"), this);
  auto* projectRow = new QHBoxLayout(project);
  projectRow->addWidget(m_edtBuildFile, 1);
  projectRow->addWidget(browse);
  layout->addWidget(project);
  auto* version = new QGroupBox(QStringLiteral("MSBuild version"), this);
  auto* versionRows = new QGridLayout(version);
  versionRows->addWidget(m_cmbVersion, 0, 0);
  versionRows->addWidget(m_chk64Bit, 0, 1);
  versionRows->addWidget(
      new QLabel(QStringLiteral("Note : for versions < 12, the version should match the framework version."), version),
      1, 0, 1, 2);
  layout->addWidget(version);
  auto* targets = new QGroupBox(QStringLiteral("Targets"), this);
  auto* targetRows = new QVBoxLayout(targets);
  targetRows->addWidget(m_cmbTargets);
  targetRows->addWidget(new QLabel(QStringLiteral("(Separate multiple targets with semi-colons)"), targets));
  targetRows->addWidget(m_chkShowImportedTargets);
  layout->addWidget(targets);
  auto* log = new QGroupBox(QStringLiteral("Log Options"), this);
  auto* logRows = new QGridLayout(log);
  logRows->addWidget(new QLabel(QStringLiteral("Logging level:"), log), 0, 0);
  logRows->addWidget(m_cmbLogLevel, 0, 1);
  logRows->addWidget(m_chkNoLogo, 1, 0, 1, 2);
  logRows->addWidget(m_chkStructured, 2, 0, 1, 2);
  layout->addWidget(log);
  auto* other = new QGroupBox(QStringLiteral("Other options"), this);
  auto* otherRows = new QGridLayout(other);
  otherRows->addWidget(m_chkDisableNodeReuse, 0, 0, 1, 2);
  otherRows->addWidget(m_lblMaxCPU, 1, 0);
  otherRows->addWidget(m_cmbMaxCPU, 1, 1);
  layout->addWidget(other);
  layout->addStretch(1);

  m_binder.Bind("BuildFile", m_edtBuildFile);
  m_binder.BindIndex("MSBuildVersion", m_cmbVersion);
  // The box has two states: any stored value other than dnaX64 shows it unticked, and unticked is
  // written as dnaX86.
  m_binder.BindCustom(
      "Architecture", [this](const QVariant& v) { m_chk64Bit->setChecked(v.toInt() == TOrvDotNetAction::dnaX64); },
      [this] { return QVariant(m_chk64Bit->isChecked() ? int(TOrvDotNetAction::dnaX64) : int(TOrvDotNetAction::dnaX86)); },
      {m_chk64Bit});
  // The list is editable, so its text is the value; a position would lose typed entries such as
  // Clean;Build.
  m_binder.BindCustom(
      "Targets", [this](const QVariant& v) { m_cmbTargets->setCurrentText(v.toString()); },
      [this] { return QVariant(m_cmbTargets->currentText()); });
  m_binder.Bind("DesignTimeShowAllTargets", m_chkShowImportedTargets);
  m_binder.BindIndex("LogLevel", m_cmbLogLevel);
  m_binder.Bind("NoLogo", m_chkNoLogo);
  m_binder.Bind("StructuredLogging", m_chkStructured);
  m_binder.Bind("DisableNodeReuse", m_chkDisableNodeReuse);
  // Read only while the list is enabled (v3.5 and later, read just before); always written.
  m_binder.BindCustom(
      "MaxCPUCount",
      [this](const QVariant& v) {
        // The list ends at 10, so a stored 16 is shown as 10, and writing the page then stores 10.
        if (m_cmbVersion->currentIndex() > 1) m_cmbMaxCPU->setCurrentIndex(qBound(0, v.toInt(), 10));
      },
      [this] { return QVariant(qMax(0, m_cmbMaxCPU->currentIndex())); }, {m_cmbMaxCPU});
  m_binder.SetRule([this] { UpdateEnabling(); });

  connect(browse, &QToolButton::clicked, this, &TMSBuildProjectFrame::BrowseProject);
  // Fires on every edit of the path. The file test in ReloadProject stops half-typed paths before
  // anything is parsed.
  connect(m_edtBuildFile, &QLineEdit::textChanged, this, &TMSBuildProjectFrame::Changed);
  connect(m_cmbVersion, &QComboBox::currentIndexChanged, this, &TMSBuildProjectFrame::Changed);
  connect(m_chkShowImportedTargets, &QCheckBox::toggled, this, &TMSBuildProjectFrame::Changed);
}

QString TMSBuildProjectFrame::ProjectFilter() {
  return QStringLiteral(
      "MSBuild Files (*.*proj, *.sln)|*.*proj;*.sln|Project Files (*.proj; *.csproj; *.vbproj; *.vjsproj; *.wdproj, "
      "*.vcxproj)|*.proj;*.csproj;*.vbproj;*.vjsproj;*.wdproj;*.vcxproj|Solution Files (*.sln)|*.sln|Text Files "
      "(*.txt)|*.txt|All files|*.*");
}

// From position 4 (v12.0) on, the project is read with v4.0, so v15.0 at position 6 gives v4.0 as
// well. Positions 0 to 3 use the name of their own version.
QString TMSBuildProjectFrame::ReaderFrameworkVersion(int versionIndex) {
  if (versionIndex > 3) return QStringLiteral("v4.0");
  return TMSBuildLocator::GetMSBuildVersionName(static_cast<TMSBuildVersion>(versionIndex));
}

// Mirrors GetCommandLine, which leaves out the CPU and node reuse switches below v3.5. With no
// version selected the index is -1 and the controls are disabled too.
void TMSBuildProjectFrame::UpdateEnabling() {
  const bool parallel = m_cmbVersion->currentIndex() > 1;
  m_lblMaxCPU->setEnabled(parallel);
  m_cmbMaxCPU->setEnabled(parallel);
  m_chkDisableNodeReuse->setEnabled(parallel);
}

void TMSBuildProjectFrame::Changed() {
  if (m_binder.Reading()) return;  // read once, after the whole page is read
  ReloadProject();
}

// The action is kept because later path expansion needs it. An action of another type sets it to
// null and leaves the controls alone. The reload is called directly, as Changed does nothing while
// the binder is reading.
void TMSBuildProjectFrame::ReadActionData(TOrvAction* action) {
  m_action = qobject_cast<TMSBuildAction*>(action);
  if (!m_action) return;
  m_binder.Read(action);
  ReloadProject();
}

void TMSBuildProjectFrame::WriteActionData(TOrvAction* action) {
  if (qobject_cast<TMSBuildAction*>(action)) m_binder.Write(action);
}

// The expanded path is handed to the file dialog as its initial value. Setting the new text fires
// textChanged, which reloads the project without a call here.
void TMSBuildProjectFrame::BrowseProject() {
  QString file = OrvExpandForPage(m_action, m_edtBuildFile->text(), QString());
  if (ActionBrowseForFile(this, QStringLiteral("Select File"), ProjectFilter(), QString(), file))
    m_edtBuildFile->setText(file);
}

// Returns true only when the project was read and the lists were sent on. An expression that
// expands to nothing falls back to the raw text.
bool TMSBuildProjectFrame::ReloadProject() {
  QString file = OrvExpandForPage(m_action, m_edtBuildFile->text(), QString());
  if (file.isEmpty()) file = m_edtBuildFile->text();
  // Solution files are turned away as they aren't MSBuild project XML; the lists of an earlier
  // project stay in place.
  if (file.isEmpty() || !QFileInfo(file).isFile() || file.endsWith(QLatin1String(".sln"))) return false;
  try {
    const TMSBuildProjectInfo info(ReaderFrameworkVersion(m_cmbVersion->currentIndex()), file);
    // Clearing and refilling an editable list replaces its text with the first item. Saving it
    // here keeps the user's targets, such as Clean;Build, across a reload.
    const QString text = m_cmbTargets->currentText();
    m_cmbTargets->clear();
    m_cmbTargets->addItems(NameLines(info.GetTargetNames(m_chkShowImportedTargets->isChecked())));
    m_cmbTargets->setCurrentText(text);
    // Both lists are fetched whatever the imported properties box says, so toggling that box on
    // the other page needs no second read of the project.
    m_propsFromProject = info.GetPropertyNames(false);
    m_allProperties = info.GetPropertyNames(true);
    m_haveLists = true;
    SendPropertyLists();
    return true;
  } catch (const std::exception&) {
    return false;  // no suggestions; the lists stay as they were
  }
}

void TMSBuildProjectFrame::SendPropertyLists() {
  // Nothing is sent before the first successful read. After it the flag stays set, so a later
  // failed reload still passes on the last good lists.
  if (!m_haveLists) return;
  for (QWidget* page : SiblingPages(this))
    if (auto* properties = qobject_cast<IOrvMSBuildPropertyPage*>(page))
      properties->SetPropertyList(m_propsFromProject, m_allProperties);
}

TMSBuildPropertyFrame::TMSBuildPropertyFrame(QWidget* parent)
    : QWidget(parent),
      m_grid(Named(new TOrvNameValueGrid(QStringLiteral("Property"), QStringLiteral("Value"), this), "grdProperties")),
      m_lstDefined(Named(new QListWidget(this), "lstProjectProperties")),
      m_chkShowImported(Named(new QCheckBox(QStringLiteral("Show imported properties"), this), "chkShowAllProperties")),
      m_btnAdd(Named(new QPushButton(QStringLiteral("&Add"), this), "btnAdd")),
      m_btnDelete(Named(new QPushButton(QStringLiteral("&Delete"), this), "btnDelete")) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Project properties to set"), this));
  layout->addWidget(m_grid, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_btnAdd);
  buttons->addWidget(m_btnDelete);
  buttons->addStretch(1);
  layout->addLayout(buttons);
  layout->addWidget(new QLabel(QStringLiteral("Properties Defined In The Project"), this));
  layout->addWidget(new QLabel(
      QStringLiteral("(Double-click a property to add it to the \"Properties to Set\" list)"), this));
  layout->addWidget(m_lstDefined, 1);
  layout->addWidget(m_chkShowImported);
  m_grid->SetButtons(m_btnAdd, m_btnDelete);
  // Removing a name from the grid puts it back among the offered ones, and adding one takes it
  // away.
  connect(m_grid, &TOrvNameValueGrid::NamesChanged, this, &TMSBuildPropertyFrame::RefreshList);
  connect(m_chkShowImported, &QCheckBox::toggled, this, &TMSBuildPropertyFrame::RefreshList);
  // Passes a copy of the text, not the item: picking refreshes the list, which deletes its items
  // while the name is still in use.
  connect(m_lstDefined, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { PickProperty(item->text()); });
  RefreshList();
}

void TMSBuildPropertyFrame::ReadActionData(TOrvAction* action) {
  if (!qobject_cast<TMSBuildAction*>(action)) return;
  m_grid->SetLines(action->property("Properties").toStringList());
  m_chkShowImported->setChecked(action->property("DesignTimeShowAllProperties").toBool());
  // Called directly because setChecked emits nothing when the box already has the stored state.
  RefreshList();
}

void TMSBuildPropertyFrame::WriteActionData(TOrvAction* action) {
  if (!qobject_cast<TMSBuildAction*>(action)) return;
  // Properties are addressed by name, so the text must match the Q_PROPERTY on the action. With an
  // unknown name Qt would just attach a dynamic property, and the setting would stay unchanged.
  action->setProperty("Properties", m_grid->Lines());
  action->setProperty("DesignTimeShowAllProperties", m_chkShowImported->isChecked());
}

// Both lists are kept, as RefreshList chooses between them each time the box is toggled.
void TMSBuildPropertyFrame::SetPropertyList(const QString& propsFromProject, const QString& allProperties) {
  m_propsFromProject = propsFromProject;
  m_allProperties = allProperties;
  RefreshList();
}

// Asks the project page to send its lists again, so a page that missed the first sending catches
// up when shown. Without a project page among the siblings nothing happens.
void TMSBuildPropertyFrame::PageActivated() {
  for (QWidget* page : SiblingPages(this))
    if (auto* project = qobject_cast<TMSBuildProjectFrame*>(page)) project->SendPropertyLists();
}

// Rebuilds the offered names from the list the box selects. If the project defines Configuration
// and Platform and the grid holds Configuration, Platform alone is shown. With nothing left to
// offer the list is disabled.
void TMSBuildPropertyFrame::RefreshList() {
  m_lstDefined->clear();
  for (const QString& name : NameLines(m_chkShowImported->isChecked() ? m_allProperties : m_propsFromProject))
    if (!m_grid->HasName(name)) m_lstDefined->addItem(name);
  m_lstDefined->setEnabled(m_lstDefined->count() > 0);
}

// A name already in the grid is ignored, so double-clicking can't add it twice.
void TMSBuildPropertyFrame::PickProperty(const QString& name) {
  if (m_grid->HasName(name)) return;
  m_grid->AddName(name);
  RefreshList();
}
