/*
 * Builds settings pages through which the properties of actions are edited. Page constructors lay
 * out widgets and register them in m_binder under property names; ReadActionData then fills the
 * widgets from an action and WriteActionData stores them back. FileEdit, FileList and Grid create
 * a common group of widgets and bind it in one step, while values that need converting, such as
 * lists, bit sets and a reordered combo, are bound with a pair of lambdas. Browse buttons use the
 * action from the last read to expand expressions. Some pages also adjust labels, buttons or empty
 * fields as the user edits.
 */
#include "PlugIns/DotNetFrameWork/Analysis/OrvAnalysisFrames.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "Core/Sdk/OrvFileSets.h"
#include "Core/Sdk/TOrvAction.h"
#include "Forms/OrvDialogRunner.h"
#include "PlugIns/DotNetFrameWork/OrvNameValueGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Joins a widget prefix and a property name, so "edt" and "ConfigFile" give "edtConfigFile".
QString ObjectName(const char* prefix, const char* property) { return QLatin1String(prefix) + QLatin1String(property); }

QToolButton* Button(QWidget* parent, const QString& text, const QString& name) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setText(text);
  return button;
}

}  // namespace

TOrvAnalysisPage::TOrvAnalysisPage(const QString& pageName, QWidget* parent) : QWidget(parent), m_pageName(pageName) {}

// The action is kept because BrowseFile and Expanded need it long after the read. BeforeRead must
// run before the binder, so that a page can fill its combos before a stored value is selected in
// them.
void TOrvAnalysisPage::ReadActionData(TOrvAction* action) {
  m_action = action;
  BeforeRead(action);
  m_binder.Read(action);
}

// Writes to the action passed in and leaves m_action alone, so browsing goes on expanding against
// the action that was read.
void TOrvAnalysisPage::WriteActionData(TOrvAction* action) { m_binder.Write(action); }

// The expanded text is only the starting point of the dialog. If expansion throws, the dialog
// starts from an empty name, and the field keeps its expression unless the user picks a file,
// which then replaces it.
void TOrvAnalysisPage::BrowseFile(QLineEdit* edit, const QString& filter, const QString& defaultExt) {
  QString file;
  try {
    file = m_action ? m_action->ExpandExpression(edit->text(), false) : edit->text();
  } catch (...) {
    file.clear();
  }
  if (ActionBrowseForFile(this, QStringLiteral("Select File"), filter, defaultExt, file)) edit->setText(file);
}

// Appends two rows to a grid of three columns: the label across all of them, then the edit over
// two with the browse button in the third. The edit is bound here, so callers must not bind the
// property again.
QLineEdit* TOrvAnalysisPage::FileEdit(QGridLayout* grid, const QString& label, const char* property,
                                      const QString& filter, const QString& defaultExt) {
  const int row = grid->rowCount();
  auto* edit = new QLineEdit(this);
  edit->setObjectName(ObjectName("edt", property));
  QToolButton* browse = Button(this, QStringLiteral("..."), ObjectName("btn", property));
  grid->addWidget(new QLabel(label, this), row, 0, 1, 3);
  grid->addWidget(edit, row + 1, 0, 1, 2);
  grid->addWidget(browse, row + 1, 2);
  // The filter and extension are captured by value, since the caller's strings may be gone by the
  // time the button is clicked.
  connect(browse, &QToolButton::clicked, this,
          [this, edit, filter, defaultExt] { BrowseFile(edit, filter, defaultExt); });
  m_binder.Bind(property, edit);
  return edit;
}

// Appends three rows: label, entry line with two buttons, and list. Only the list is bound to the
// property, so text left in the entry line without pressing "+" is not part of the value.
QListWidget* TOrvAnalysisPage::FileList(QGridLayout* grid, const QString& label, const char* property,
                                        const QString& filter, QLineEdit** editOut) {
  const int row = grid->rowCount();
  auto* edit = new QLineEdit(this);
  edit->setObjectName(ObjectName("edt", property));
  QToolButton* browse = Button(this, QStringLiteral("..."), ObjectName("btn", property));
  QToolButton* add = Button(this, QStringLiteral("+"), ObjectName("btnAdd", property));
  auto* list = new QListWidget(this);
  list->setObjectName(ObjectName("lst", property));
  grid->addWidget(new QLabel(label, this), row, 0, 1, 3);
  grid->addWidget(edit, row + 1, 0);
  grid->addWidget(browse, row + 1, 1);
  grid->addWidget(add, row + 1, 2);
  grid->addWidget(list, row + 2, 0, 1, 3);
  connect(browse, &QToolButton::clicked, this, [this, edit, filter] { BrowseFile(edit, filter); });
  connect(add, &QToolButton::clicked, this, [edit, list] {
    if (edit->text().isEmpty()) return;
    list->addItem(edit->text());
    edit->clear();
  });
  // Clearing first keeps a second read from appending to the entries of the first. Writing
  // rebuilds the string list in display order.
  m_binder.BindCustom(
      property,
      [list](const QVariant& v) {
        list->clear();
        list->addItems(v.toStringList());
      },
      [list] {
        QStringList lines;
        for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
        return QVariant(lines);
      });
  // Callers that must enable or disable the entry line ask for it here; others leave editOut null.
  if (editOut) *editOut = edit;
  return list;
}

// Appends one row with the grid over two columns and its buttons stacked in the third. The value
// travels as a string list through SetLines and Lines. SetUniqueNames comes before any data, so
// the rule is in place at the first read.
TOrvNameValueGrid* TOrvAnalysisPage::Grid(QGridLayout* layout, const char* property, const QString& nameTitle,
                                          const QString& valueTitle, bool uniqueNames) {
  const int row = layout->rowCount();
  auto* grid = Named(new TOrvNameValueGrid(nameTitle, valueTitle, this), "grdValues");
  grid->SetUniqueNames(uniqueNames);
  auto* add = Named(new QPushButton(QStringLiteral("&Add"), this), "btnAdd");
  auto* remove = Named(new QPushButton(QStringLiteral("&Delete"), this), "btnDelete");
  grid->SetButtons(add, remove);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(add);
  buttons->addWidget(remove);
  buttons->addStretch();
  layout->addWidget(grid, row, 0, 1, 2);
  layout->addLayout(buttons, row, 2);
  m_binder.BindCustom(
      property, [grid](const QVariant& v) { grid->SetLines(v.toStringList()); },
      [grid] { return QVariant(grid->Lines()); });
  return grid;
}

// --- Dotfuscator ---------------------------------------------------------------------------

TDotfuscatorFrame::TDotfuscatorFrame(QWidget* parent) : TOrvAnalysisPage(QStringLiteral("Settings"), parent) {
  auto* grid = new QGridLayout(this);
  FileEdit(grid, QStringLiteral("Configuration file"), "ConfigurationFile",
           QStringLiteral("Configuration files (*.xml)|*.xml|All files (*.*)|*.*)"));
  // A new QGridLayout already counts one row, so the file field took rows 1 and 2 and this is 3.
  // The properties label goes to row 4, and Grid then finds 5 as the next free row. Adding the
  // label after Grid would put both in the same place.
  const int row = grid->rowCount();
  auto* verbosity = Named(new QComboBox(this), "cmbVerbosity");
  verbosity->addItems({QStringLiteral("Quiet"), QStringLiteral("Normal"), QStringLiteral("Verbose")});
  grid->addWidget(new QLabel(QStringLiteral("Verbosity:"), this), row, 0);
  grid->addWidget(verbosity, row, 1, 1, 2);
  m_binder.BindIndex("Verbosity", verbosity);
  grid->addWidget(new QLabel(QStringLiteral("Properties:"), this), row + 1, 0, 1, 3);
  // A configuration may set one property more than once.
  Grid(grid, "Properties", QStringLiteral("Name"), QStringLiteral("Value"), false);
  auto* investigate = Named(new QCheckBox(QStringLiteral("Investigate only"), this), "chkInvestigateOnly");
  auto* show = Named(new QCheckBox(QStringLiteral("Show window (for community edition as it pops up a dialog)"), this),
                     "chkShowDotfuscatorWindow");
  grid->addWidget(investigate, grid->rowCount(), 0, 1, 3);
  grid->addWidget(show, grid->rowCount(), 0, 1, 3);
  m_binder.Bind("InvestigateOnly", investigate);
  m_binder.Bind("ShowDotfuscatorWindow", show);
}

// --- SandCastle ----------------------------------------------------------------------------

TSandCastleBuildAssemblerFrame::TSandCastleBuildAssemblerFrame(QWidget* parent)
    : TOrvAnalysisPage(QStringLiteral("BuildAssembler Options"), parent) {
  auto* grid = new QGridLayout(this);
  FileEdit(grid, QStringLiteral("Manifest location"), "ManifestFile",
           QStringLiteral("XML Manifest (*.xml)|*.xml|All Files (*.*)|*.*"));
  FileEdit(grid, QStringLiteral("Configuration file location"), "ConfigFile",
           QStringLiteral("Configuration File (*.config)|*.config|All Files (*.*)|*.*"));
  grid->addWidget(
      new QLabel(QStringLiteral("Note: The working directory will be set to the directory that contains the "
                                "configuration file."),
                 this),
      grid->rowCount(), 0, 1, 3);
  // The stretch goes to a row below the last one in use, so spare height gathers under the note
  // instead of spreading the fields apart.
  grid->setRowStretch(grid->rowCount(), 1);
}

TSandCastleXslTransformFrame::TSandCastleXslTransformFrame(QWidget* parent)
    : TOrvAnalysisPage(QStringLiteral("XslTransform Options"), parent) {
  auto* grid = new QGridLayout(this);
  const QString xml = QStringLiteral("Xml Files (*.xml)|*.xml|All Files (*.*)|*.*");
  FileEdit(grid, QStringLiteral("Input file"), "InputFile", xml);
  FileEdit(grid, QStringLiteral("Output file"), "OutputFile", xml);
  FileList(grid, QStringLiteral("Transform files"), "TransformFiles",
           QStringLiteral("Xsl Files (*.xsl)|*.xsl|All Files (*.*)|*.*"));
}

TSandCastleXslTransformArgumentsFrame::TSandCastleXslTransformArgumentsFrame(QWidget* parent)
    : TOrvAnalysisPage(QStringLiteral("Arguments"), parent) {
  Grid(new QGridLayout(this), "Arguments");
}

// Common base for pages that take assemblies either from a typed list or from a named file set.
// The caller supplies the captions and three property names: the switch, the file set name and the
// list. Derived constructors run after the layout is installed and append their own widgets to it.
TSandCastleAssemblySourcePage::TSandCastleAssemblySourcePage(const QString& pageName, const QString& group,
                                                             const QString& specifyCaption, const char* useProperty,
                                                             const char* nameProperty, const char* listProperty,
                                                             const QString& filter, QWidget* parent)
    : TOrvAnalysisPage(pageName, parent),
      m_rbSpecify(Named(new QRadioButton(specifyCaption, this), "rbSpecify")),
      m_rbFileSet(Named(new QRadioButton(QStringLiteral("Use FileSet"), this), "rbFileSet")),
      m_cboFileSet(Named(new TFileSetCombo(this), "cboFileSet")) {
  auto* box = new QGroupBox(group, this);
  m_grid = new QGridLayout(box);
  m_grid->addWidget(m_rbSpecify, 0, 0, 1, 3);
  m_lstAssemblies = FileList(m_grid, QString(), listProperty, filter, &m_edtAssembly);
  m_grid->addWidget(m_rbFileSet, m_grid->rowCount(), 0, 1, 3);
  m_grid->addWidget(m_cboFileSet, m_grid->rowCount(), 0, 1, 3);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(box);
  // This start state matches what UpdateEnabling yields for the list choice, so the page is
  // consistent before anything is read.
  m_rbSpecify->setChecked(true);
  m_cboFileSet->setEnabled(false);
  // The property is true for the file set and false for the list. Only setChecked(true) is used:
  // both buttons share a parent and exclude each other, and Qt ignores unchecking the checked one
  // of such a group.
  m_binder.BindCustom(
      useProperty, [this](const QVariant& v) { (v.toBool() ? m_rbFileSet : m_rbSpecify)->setChecked(true); },
      [this] { return QVariant(m_rbFileSet->isChecked()); }, {m_rbSpecify, m_rbFileSet});
  m_binder.Bind(nameProperty, m_cboFileSet);
  m_binder.SetRule([this] { UpdateEnabling(); });
}

// The file sets are listed afresh at each read, before the stored name is selected.
void TSandCastleAssemblySourcePage::BeforeRead(TOrvAction* action) {
  m_cboFileSet->Populate(OrvFileSetDesignServicesFor(action, OrvFindServices(this)));
}

// Only the enabled state follows the choice. The contents of the unused side stay, so switching
// back and forth loses nothing.
void TSandCastleAssemblySourcePage::UpdateEnabling() {
  const bool list = m_rbSpecify->isChecked();
  m_edtAssembly->setEnabled(list);
  m_lstAssemblies->setEnabled(list);
  m_cboFileSet->setEnabled(!list);
}

TSandCastleMRefBuilderFrame::TSandCastleMRefBuilderFrame(QWidget* parent)
    : TSandCastleAssemblySourcePage(QStringLiteral("Input && Output"), QStringLiteral("Input assemblies"),
                                    QStringLiteral("Specify assemblies"), "UseInputFileSet", "InputFileSetName",
                                    "Assemblies", QStringLiteral(".Net Assemblies (*.dll, *.exe)|*.dll;*.exe|All Files (*.*)|*.*"),
                                    parent) {
  // The base constructor has already given the page a layout, and a widget takes only one, so the
  // extra grid is nested in it. The cast relies on the base using a QVBoxLayout. The grid is added
  // before FileEdit fills it, so its widgets get the page as parent.
  auto* grid = new QGridLayout;
  qobject_cast<QVBoxLayout*>(layout())->addLayout(grid);
  FileEdit(grid, QStringLiteral("Output file"), "OutputFile", QStringLiteral("All Files (*.*)|*.*"));
}

TSandCastleMRefBuilderOptionsFrame::TSandCastleMRefBuilderOptionsFrame(QWidget* parent)
    : TSandCastleAssemblySourcePage(QStringLiteral("Options"), QStringLiteral("Dependency assemblies"),
                                    QStringLiteral("Specify dependency assemblies"), "UseDependencyFileSet",
                                    "DependencyFileSetName", "DependencyAssemblies",
                                    QStringLiteral(".Net Assemblies|*.dll;*.exe|All Files|*.*"), parent) {
  auto* box = new QGroupBox(QStringLiteral("Output content"), this);
  auto* inner = new QVBoxLayout(box);
  auto* internal = Named(new QCheckBox(QStringLiteral("Include internal APIs in output"), box), "chkIncludeInternal");
  auto* ns = Named(new QCheckBox(QStringLiteral("Include namespaces in output"), box), "chkIncludeNamespace");
  inner->addWidget(internal);
  inner->addWidget(ns);
  // Appends below the group box that the base constructor placed.
  layout()->addWidget(box);
  m_binder.Bind("IncludeInternal", internal);
  m_binder.Bind("IncludeNamespace", ns);
}

// --- XenoCode ------------------------------------------------------------------------------

TXenoCodeFrame::TXenoCodeFrame(QWidget* parent)
    : TOrvAnalysisPage(QStringLiteral("Settings"), parent),
      m_lblConfig(Named(new QLabel(QStringLiteral("Configuration File:"), this), "lblConfigFile")),
      m_edtConfig(Named(new QLineEdit(this), "edtConfigFile")),
      m_edtOutput(Named(new QLineEdit(this), "edtOutputFolder")),
      m_edtMap(Named(new QLineEdit(this), "edtMapFile")) {
  auto* layout = new QVBoxLayout(this);
  auto* versions = new QGroupBox(QStringLiteral("XenoCode version"), this);
  auto* versionRow = new QHBoxLayout(versions);
  QList<std::pair<QRadioButton*, int>> choices;
  // Each year is paired with its distance from 2004, so 2004 is stored as 0 and 2008 as 4.
  // m_versions is filled in the same order, which lets Generation return the same number as an
  // index.
  for (int year = 2004; year <= 2008; ++year) {
    auto* button = Named(new QRadioButton(QStringLiteral("XenoCode %1").arg(year), versions),
                         QStringLiteral("rbXenoCode%1").arg(year).toLatin1().constData());
    versionRow->addWidget(button);
    choices.append({button, year - 2004});
    m_versions << button;
    // clicked fires for the user's clicks but not for setChecked. A version set by code therefore
    // does not pass through this connection; UpdateLabel is also given to the binder as its rule.
    connect(button, &QRadioButton::clicked, this, &TXenoCodeFrame::UpdateLabel);
  }
  layout->addWidget(versions);
  m_binder.BindChoice("XenoCodeVersion", choices);

  auto* files = new QGroupBox(QStringLiteral("Files && directories"), this);
  auto* grid = new QGridLayout(files);
  // Moves label and edit into the group box, which then owns them; some arrive without any parent.
  // A null browse handler leaves the button unconnected for the caller to wire up.
  auto addRow = [&](QLabel* label, QLineEdit* edit, const char* name, void (TXenoCodeFrame::*browse)()) {
    const int row = grid->rowCount();
    edit->setParent(files);
    label->setParent(files);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    auto* button = Button(files, QStringLiteral("..."), QLatin1String(name));
    grid->addWidget(button, row, 2);
    if (browse) connect(button, &QToolButton::clicked, this, browse);
  };
  addRow(m_lblConfig, m_edtConfig, "btnConfigFile", &TXenoCodeFrame::BrowseConfig);
  addRow(new QLabel(QStringLiteral("Output folder:")), m_edtOutput, "btnOutputFolder", &TXenoCodeFrame::BrowseOutput);
  addRow(new QLabel(QStringLiteral("Map file:")), m_edtMap, "btnMapFile", &TXenoCodeFrame::BrowseMap);
  auto* msi = Named(new QLineEdit, "edtMSIPath");
  addRow(new QLabel(QStringLiteral("Path to source MSI package (XenoCode 2007 only):")), msi, "btnMSIPath", nullptr);
  // This field has no browse method of its own, so its button is looked up by the name addRow gave
  // it. The lookup must follow that addRow call, which creates the button.
  connect(files->findChild<QToolButton*>(QStringLiteral("btnMSIPath")), &QToolButton::clicked, this,
          [this, msi] { BrowseFile(msi, QStringLiteral("MSI packages (*.msi)|*.msi|All files|*.*")); });
  layout->addWidget(files);

  auto* map = new QGroupBox(QStringLiteral("Path map (XenoCode 2007+ only)"), this);
  auto* mapGrid = new QGridLayout(map);
  auto* prefix = Named(new QLineEdit(map), "edtPathPrefix");
  auto* replacement = Named(new QLineEdit(map), "edtPathReplacement");
  mapGrid->addWidget(new QLabel(QStringLiteral("Path prefix pattern"), map), 0, 0);
  mapGrid->addWidget(prefix, 0, 1);
  mapGrid->addWidget(new QLabel(QStringLiteral("Path replacement pattern"), map), 1, 0);
  mapGrid->addWidget(replacement, 1, 1);
  layout->addWidget(map);
  layout->addStretch();

  m_binder.Bind("ConfigFile", m_edtConfig);
  m_binder.Bind("OutputFolder", m_edtOutput);
  m_binder.Bind("MapFile", m_edtMap);
  m_binder.Bind("MSIPath", msi);
  m_binder.Bind("PathPrefix", prefix);
  m_binder.Bind("PathReplacement", replacement);
  m_binder.SetRule([this] { UpdateLabel(); });
}

// Returns the position of the checked version, 0 for 2004 up to 4 for 2008, or -1 when none is
// checked. Callers that index a table must handle -1 first.
int TXenoCodeFrame::Generation() const {
  for (int i = 0; i < m_versions.size(); ++i)
    if (m_versions[i]->isChecked()) return i;
  return -1;
}

// Positions 2 and 3, the 2006 and 2007 versions, take a project file; the others, and no choice at
// all, show the configuration caption.
void TXenoCodeFrame::UpdateLabel() {
  const int g = Generation();
  m_lblConfig->setText(g == 2 || g == 3 ? QStringLiteral("Project File:") : QStringLiteral("Configuration File:"));
}

// Without an action the text is returned unexpanded. A failed expansion gives an empty string,
// which the browse methods treat as having no path to suggest.
QString TXenoCodeFrame::Expanded(const QString& text) const {
  try {
    return m_action ? m_action->ExpandExpression(text, false) : text;
  } catch (...) {
    return QString();
  }
}

void TXenoCodeFrame::BrowseConfig() {
  // One filter for each position that Generation can return, in the order of the version buttons.
  // A further version needs an entry here and in BrowseMap, or the index runs past the end.
  static const char* filters[] = {"XenoCode Configurations (*.xcConfig)|*.xcConfig|All files|*.*",
                                  "XenoCode Configurations (*.xcproj)|*.xcproj|All files|*.*",
                                  "XenoCode Project (*.postbuild)|*.postbuild|All files|*.*",
                                  "XenoCode Project (*.postbuild)|*.postbuild|All files|*.*", ""};
  const int g = Generation();
  QString file = m_edtConfig->text();
  if (ActionBrowseForFile(this, QStringLiteral("Select File"), QLatin1String(g < 0 ? "" : filters[g]), QString(), file))
    m_edtConfig->setText(file);
}

void TXenoCodeFrame::BrowseOutput() {
  QString folder = m_edtOutput->text();
  if (folder.isEmpty()) {
    const QString config = Expanded(m_edtConfig->text());
    // Keeps the folder with its trailing separator: "C:\proj\a.xcproj" gives "C:\proj\". With no
    // separator both searches return -1, so left(0) leaves the folder empty.
    folder = config.left(std::max(config.lastIndexOf(u'/'), config.lastIndexOf(u'\\')) + 1);
  }
  if (ActionBrowseForDirectory(this, QStringLiteral("Select Assembly Output Folder"), folder)) m_edtOutput->setText(folder);
}

void TXenoCodeFrame::BrowseMap() {
  static const char* filters[] = {"XenoCode Map Files (*.map)|*.map|All files|*.*",
                                  "XenoCode Map Files (*.xcmap)|*.xcmap|All files|*.*",
                                  "XenoCode Map Files (*.xcmap)|*.xcmap|All files|*.*",
                                  "XenoCode Map Files (*.xcmap)|*.xcmap|All files|*.*", ""};
  const int g = Generation();
  QString file = m_edtMap->text();
  if (file.isEmpty()) {
    const QString config = Expanded(m_edtConfig->text());
    const qsizetype dot = config.lastIndexOf(u'.');
    const qsizetype slash = std::max(config.lastIndexOf(u'/'), config.lastIndexOf(u'\\'));
    // The dot counts as an extension only after the last separator. For "C:\my.app\project" the
    // dot is at 5 and the separator at 9, so nothing is cut and the suggestion is
    // "C:\my.app\project.map". It reaches the field only if the dialog is accepted.
    if (!config.isEmpty()) file = (dot > slash ? config.left(dot) : config) + QStringLiteral(".map");
  }
  if (ActionBrowseForFile(this, QStringLiteral("Select File"), QLatin1String(g < 0 ? "" : filters[g]), QString(), file))
    m_edtMap->setText(file);
}

namespace {
// The list's order against the preset values: Default, Aggressive, Conservative, Size, Metadata-only, Null.
const int kPresetOfItem[] = {0, 1, 2, 4, 5, 3};
}  // namespace

TXenoCodeOptFrame::TXenoCodeOptFrame(QWidget* parent)
    : TOrvAnalysisPage(QString(), parent),
      m_lstWatermarks(Named(new QListWidget(this), "lstWatermarks")),
      m_btnAdd(Named(new QPushButton(QStringLiteral("&Add..."), this), "btnAdd")),
      m_btnEdit(Named(new QPushButton(QStringLiteral("&Edit..."), this), "btnEdit")),
      m_btnDelete(Named(new QPushButton(QStringLiteral("&Delete"), this), "btnDelete")) {
  auto* grid = new QGridLayout(this);
  auto* presets = Named(new QComboBox(this), "cmbPreset");
  presets->addItems({QStringLiteral("Default"), QStringLiteral("Aggressive"), QStringLiteral("Conservative"),
                     QStringLiteral("Size (only for XenoCode 2005)"),
                     QStringLiteral("Metadata-only (only for XenoCode 2005)"), QStringLiteral("Null")});
  grid->addWidget(new QLabel(QStringLiteral("Presets:"), this), 0, 0);
  grid->addWidget(presets, 0, 1);
  auto* pass = Named(new QLineEdit(this), "edtPassPhrase");
  pass->setEchoMode(QLineEdit::Password);
  grid->addWidget(new QLabel(QStringLiteral("Passphrase:"), this), 1, 0);
  grid->addWidget(pass, 1, 1);
  auto* encrypt = Named(new QCheckBox(QStringLiteral("Encrypt all strings"), this), "chkEncryptStrings");
  auto* marker = Named(new QCheckBox(QStringLiteral("Suppress marker (XenoCode 2007 only)"), this), "chkSuppressMarker");
  grid->addWidget(encrypt, 2, 0, 1, 2);
  grid->addWidget(marker, 3, 0, 1, 2);
  auto* box = new QGroupBox(QStringLiteral("Watermarks"), this);
  auto* boxLayout = new QHBoxLayout(box);
  m_lstWatermarks->setParent(box);
  m_lstWatermarks->setSelectionMode(QAbstractItemView::ExtendedSelection);
  boxLayout->addWidget(m_lstWatermarks);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {m_btnAdd, m_btnEdit, m_btnDelete}) buttons->addWidget(b);
  buttons->addStretch();
  boxLayout->addLayout(buttons);
  grid->addWidget(box, 4, 0, 1, 2);

  m_binder.BindCustom(
      "Preset",
      [presets](const QVariant& v) {
        const int value = v.toInt();
        // Turns a stored value into a list position: 4 is found at item 3 (Size) and 3 at item 5
        // (Null). An unknown value gives 6, one past the last item, which leaves the combo without
        // a selection.
        presets->setCurrentIndex(int(std::find(std::begin(kPresetOfItem), std::end(kPresetOfItem), value) -
                                     std::begin(kPresetOfItem)));
      },
      [presets] {
        // With nothing selected, an empty QVariant is returned, as -1 must not index the table.
        const int item = presets->currentIndex();
        return item < 0 ? QVariant() : QVariant(kPresetOfItem[item]);
      });
  m_binder.Bind("PassPhrase", pass);
  m_binder.Bind("EncryptStrings", encrypt);
  m_binder.Bind("SuppressMarker", marker);
  m_binder.BindCustom(
      "Watermarks",
      [this](const QVariant& v) {
        m_lstWatermarks->clear();
        m_lstWatermarks->addItems(v.toStringList());
      },
      [this] {
        QStringList lines;
        for (int i = 0; i < m_lstWatermarks->count(); ++i) lines << m_lstWatermarks->item(i)->text();
        return QVariant(lines);
      });
  m_binder.SetRule([this] { UpdateButtons(); });
  connect(m_btnAdd, &QPushButton::clicked, this, &TXenoCodeOptFrame::AddWatermark);
  connect(m_btnEdit, &QPushButton::clicked, this, &TXenoCodeOptFrame::EditWatermark);
  connect(m_btnDelete, &QPushButton::clicked, this, &TXenoCodeOptFrame::DeleteWatermarks);
  // The slot takes no argument and works on the current item, which a double click has just set.
  connect(m_lstWatermarks, &QListWidget::itemDoubleClicked, this, &TXenoCodeOptFrame::EditWatermark);
  connect(m_lstWatermarks, &QListWidget::itemSelectionChanged, this, &TXenoCodeOptFrame::UpdateButtons);
  // No signal has fired yet, so the buttons get their state for the empty list here.
  UpdateButtons();
}

// Add depends on the number of entries, at most three, while Edit and Delete depend on the
// selection. Selection changes call this by themselves; code that changes the count must call it
// too.
void TXenoCodeOptFrame::UpdateButtons() {
  const bool selected = !m_lstWatermarks->selectedItems().isEmpty();
  m_btnAdd->setEnabled(m_lstWatermarks->count() < 3);
  m_btnEdit->setEnabled(selected);
  m_btnDelete->setEnabled(selected);
}

// Repeats the limit of three from UpdateButtons, so it holds even if the button state lags behind.
// Cancelled, empty and already listed names leave the list untouched.
void TXenoCodeOptFrame::AddWatermark() {
  if (m_lstWatermarks->count() >= 3) return;
  QString text;
  if (!OrvInputBox(this, QStringLiteral("Watermarks"), QStringLiteral("Name:"), text) || text.isEmpty() ||
      !m_lstWatermarks->findItems(text, Qt::MatchExactly).isEmpty())
    return;
  m_lstWatermarks->addItem(text);
  m_lstWatermarks->setCurrentRow(m_lstWatermarks->count() - 1);
  UpdateButtons();
}

// Changes the current item alone, even when several are selected. Confirming the old text finds
// the item itself and returns, which changes nothing. Count and selection stay the same, so no
// button update is needed.
void TXenoCodeOptFrame::EditWatermark() {
  QListWidgetItem* item = m_lstWatermarks->currentItem();
  if (!item) return;
  QString text = item->text();
  if (!OrvInputBox(this, QStringLiteral("Watermarks"), QStringLiteral("Name:"), text) || text.isEmpty() ||
      !m_lstWatermarks->findItems(text, Qt::MatchExactly).isEmpty())
    return;
  item->setText(text);
}

// Deleting a QListWidgetItem removes it from its list, and selectedItems returns a separate list,
// so the loop is not disturbed. The update afterwards sees the reduced count and can enable Add
// again.
void TXenoCodeOptFrame::DeleteWatermarks() {
  qDeleteAll(m_lstWatermarks->selectedItems());
  UpdateButtons();
}

// --- Demeanor ------------------------------------------------------------------------------

TDemeanorPEFrame::TDemeanorPEFrame(QWidget* parent)
    : TOrvAnalysisPage(QStringLiteral("Settings"), parent), m_lstElements(Named(new QListWidget(this), "lstElements")) {
  auto* layout = new QVBoxLayout(this);
  auto* files = new QGroupBox(QStringLiteral("Files && directories"), this);
  auto* grid = new QGridLayout(files);
  m_edtAssembly = FileEdit(grid, QStringLiteral("Assembly:"), "AssemblyName",
                           QStringLiteral("Assembly files (*.exe;*.dll)|*.exe;*.dll|All files (*.*)|*.*"));
  const int row = grid->rowCount();
  // Laid out like a FileEdit field but built by hand, because its button must pick a directory
  // rather than a file.
  m_edtOutput = Named(new QLineEdit(this), "edtOutputFolder");
  QToolButton* browse = Button(this, QStringLiteral("..."), QStringLiteral("btnOutputFolder"));
  grid->addWidget(new QLabel(QStringLiteral("Output folder:"), this), row, 0, 1, 3);
  grid->addWidget(m_edtOutput, row + 1, 0, 1, 2);
  grid->addWidget(browse, row + 1, 2);
  connect(browse, &QToolButton::clicked, this, [this] {
    QString folder = m_edtOutput->text();
    if (ActionBrowseForDirectory(this, QStringLiteral("Select Directory"), folder)) m_edtOutput->setText(folder);
  });
  m_binder.Bind("OutputFolder", m_edtOutput);
  m_edtReport = FileEdit(grid, QStringLiteral("Report file:"), "ReportFile",
                         QStringLiteral("Report files (*.xml)|*.xml|All files (*.*)|*.*"));
  layout->addWidget(files);

  auto* options = new QGroupBox(QStringLiteral("Options"), this);
  auto* optionsLayout = new QVBoxLayout(options);
  const std::pair<const char*, const char*> boxes[] = {{"Obfuscate all", "ObfuscateAll"},
                                                       {"Compiler controlled", "CompilerControlled"},
                                                       {"Obfuscate metadata insitu", "InSitu"},
                                                       {"Force parameters", "ForceParameters"},
                                                       {"Verbose", "Verbose"}};
  for (const auto& [caption, property] : boxes) {
    auto* box = new QCheckBox(QLatin1String(caption), options);
    box->setObjectName(QLatin1String("chk") + QLatin1String(property));
    optionsLayout->addWidget(box);
    m_binder.Bind(property, box);
  }
  layout->addWidget(options);

  auto* naming = new QGroupBox(QStringLiteral("Naming method"), this);
  auto* namingLayout = new QHBoxLayout(naming);
  QList<std::pair<QRadioButton*, int>> choices;
  // The values follow the order of the captions: Names is 0, Numbers 1 and Unicode 2. Reordering
  // them would change the meaning of stored settings.
  int value = 0;
  for (const char* caption : {"Names", "Numbers", "Unicode"}) {
    auto* button = new QRadioButton(QLatin1String(caption), naming);
    button->setObjectName(QLatin1String("rb") + QLatin1String(caption));
    namingLayout->addWidget(button);
    choices.append({button, value++});
  }
  m_binder.BindChoice("Naming", choices);
  layout->addWidget(naming);

  auto* elements = new QGroupBox(QStringLiteral("Elements"), this);
  auto* elementsLayout = new QVBoxLayout(elements);
  m_lstElements->setParent(elements);
  for (const char* caption :
       {"Enumerations", "Events", "Fields", "Method", "Parameters", "Properties", "Types", "Resources"}) {
    auto* item = new QListWidgetItem(QLatin1String(caption), m_lstElements);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  elementsLayout->addWidget(m_lstElements);
  layout->addWidget(elements);
  // Item n stands for bit n of the set.
  m_binder.BindCustom(
      "ObfuscateCategories",
      [this](const QVariant& v) {
        const int bits = v.toInt();
        for (int n = 0; n < m_lstElements->count(); ++n)
          m_lstElements->item(n)->setCheckState(bits & (1 << n) ? Qt::Checked : Qt::Unchecked);
      },
      [this] {
        // The value is rebuilt from the check marks alone, so bits without an item in the list are
        // dropped on writing.
        int bits = 0;
        for (int n = 0; n < m_lstElements->count(); ++n)
          if (m_lstElements->item(n)->checkState() == Qt::Checked) bits |= 1 << n;
        return QVariant(bits);
      });
  // Connected last, when the output and report fields that the slot uses exist.
  connect(m_edtAssembly, &QLineEdit::textChanged, this, &TDemeanorPEFrame::AssemblyChanged);
}

// Empty output and report settings follow the assembly, as the tool's own defaults do.
void TDemeanorPEFrame::AssemblyChanged() {
  // Filling the assembly field during a read also emits textChanged. Without this test, settings
  // stored as empty would be replaced by suggestions.
  if (m_binder.Reading()) return;
  const QString assembly = m_edtAssembly->text();
  const qsizetype slash = std::max(assembly.lastIndexOf(u'/'), assembly.lastIndexOf(u'\\'));
  // The separator follows the style of the assembly path: a backslash only if the path has
  // backslashes and no forward slash.
  const QChar delimiter = assembly.contains(u'/') || !assembly.contains(u'\\') ? u'/' : u'\\';
  // With both fields empty, setting the assembly to "C:\app\tool.exe" gives the output
  // "C:\app\Demeanor" and then the report "C:\app\Demeanor\toolReport.xml". The output comes first
  // because the report path builds on it. Text already in either field is kept.
  if (m_edtOutput->text().isEmpty()) m_edtOutput->setText(assembly.left(slash + 1) + QStringLiteral("Demeanor"));
  const QString output = m_edtOutput->text();
  if (m_edtReport->text().isEmpty() && !output.isEmpty()) {
    QString base = assembly.mid(slash + 1);
    const qsizetype dot = base.lastIndexOf(u'.');
    if (dot >= 0) base.truncate(dot);
    const bool ends = output.endsWith(u'/') || output.endsWith(u'\\');
    m_edtReport->setText(output + (ends ? QString() : QString(delimiter)) + base + QStringLiteral("Report.xml"));
  }
}

namespace {
// Item data that tells a regular expression from a plain name. Both kinds share one list and show
// only their text, so this flag alone decides which property an entry is written to.
constexpr int kPatternRole = Qt::UserRole + 1;
}  // namespace

TDemeanorExcludeFrame::TDemeanorExcludeFrame(QWidget* parent)
    : TOrvAnalysisPage(QStringLiteral("Excluded Types and Members"), parent),
      m_lstEntries(Named(new QListWidget(this), "lstEntries")) {
  m_lstEntries->setSelectionMode(QAbstractItemView::ExtendedSelection);
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Excluded types or members"), this), 0, 0, 1, 2);
  layout->addWidget(m_lstEntries, 1, 0, 4, 1);
  auto* add = Named(new QPushButton(QStringLiteral("Add"), this), "btnAdd");
  auto* edit = Named(new QPushButton(QStringLiteral("Edit..."), this), "btnEdit");
  auto* remove = Named(new QPushButton(QStringLiteral("Delete"), this), "btnDelete");
  layout->addWidget(add, 1, 1);
  layout->addWidget(edit, 2, 1);
  layout->addWidget(remove, 3, 1);
  auto* menu = new QMenu(this);
  menu->addAction(QStringLiteral("Standard..."), this, [this] { AddEntry(false); });
  menu->addAction(QStringLiteral("Regular Expression..."), this, [this] { AddEntry(true); });
  // Opens the menu at the lower left corner of the button. The menu is a child of the page, so it
  // stays alive between clicks.
  connect(add, &QPushButton::clicked, this, [add, menu] { menu->popup(add->mapToGlobal(QPoint(0, add->height()))); });
  connect(edit, &QPushButton::clicked, this, &TDemeanorExcludeFrame::EditEntry);
  connect(remove, &QPushButton::clicked, this, &TDemeanorExcludeFrame::DeleteEntries);
  // Collects the entries of one kind in list order. The order between the kinds is not stored: a
  // pattern placed before a name comes after it at the next read.
  auto lines = [this](bool pattern) {
    QStringList out;
    for (int i = 0; i < m_lstEntries->count(); ++i)
      if (m_lstEntries->item(i)->data(kPatternRole).toBool() == pattern) out << m_lstEntries->item(i)->text();
    return QVariant(out);
  };
  auto fill = [this](const QStringList& texts, bool pattern) {
    for (const QString& text : texts) {
      auto* item = new QListWidgetItem(text, m_lstEntries);
      item->setData(kPatternRole, pattern);
    }
  };
  // Exclude is read first and clears the view; the patterns follow it.
  m_binder.BindCustom(
      "Exclude",
      [this, fill](const QVariant& v) {
        m_lstEntries->clear();
        fill(v.toStringList(), false);
      },
      [lines] { return lines(false); });
  m_binder.BindCustom(
      "RegularExpressions", [fill](const QVariant& v) { fill(v.toStringList(), true); }, [lines] { return lines(true); });
}

// Shared check for adding and editing. Empty text is refused without a message, and names and
// patterns are compared alike, since the flag of an entry is not looked at.
bool TDemeanorExcludeFrame::Acceptable(const QString& text) {
  if (text.isEmpty()) return false;
  for (int i = 0; i < m_lstEntries->count(); ++i) {
    if (m_lstEntries->item(i)->text().startsWith(text, Qt::CaseInsensitive)) {
      OrvUIServices(this).ShowMessage(this, QStringLiteral("Demeanor"), u'"' + text + QStringLiteral("\" is already in list"));
      return false;
    }
  }
  return true;
}

// The flag comes from the menu choice and is stored on the new item, so the entry later goes to
// the matching property.
void TDemeanorExcludeFrame::AddEntry(bool pattern) {
  QString text = pattern ? QStringLiteral("[Regular expression for type or member]")
                         : QStringLiteral("[Name of type or member]");
  if (!OrvInputBox(this, QStringLiteral("Exclude"), QStringLiteral("Type or member:"), text) || !Acceptable(text)) return;
  auto* item = new QListWidgetItem(text, m_lstEntries);
  item->setData(kPatternRole, pattern);
  m_lstEntries->setCurrentItem(item);
}

// Replaces the text alone; the item keeps its flag, so a name cannot become a pattern by editing.
// With several entries selected, only the current one is changed.
void TDemeanorExcludeFrame::EditEntry() {
  QListWidgetItem* item = m_lstEntries->currentItem();
  if (!item) return;
  QString text = item->text();
  if (!OrvInputBox(this, QStringLiteral("Exclude"), QStringLiteral("Type or member:"), text) || !Acceptable(text)) return;
  item->setText(text);
}

// Removes the selected entries of both kinds; with nothing selected it does nothing.
void TDemeanorExcludeFrame::DeleteEntries() { qDeleteAll(m_lstEntries->selectedItems()); }
