/*
 * Builds the settings page of the XenoCode action: version buttons, file rows with browse buttons,
 * and the path map. The position of the checked version button, returned by Generation, picks the
 * caption of the configuration row and the filters of the file dialogs. The binder carries values
 * between controls and action properties, and its rule refreshes the caption. The browse methods
 * for output and map propose a path derived from the configuration file when their own edit is
 * empty.
 */
#include "PlugIns/DotNetFrameWork/Analysis/OrvXenoCodeFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "Core/Sdk/TOrvAction.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace OrvAnalysisPages;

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
  for (int year = 2004; year <= 2008; ++year) {
    auto* button = Named(new QRadioButton(QStringLiteral("XenoCode %1").arg(year), versions),
                         QStringLiteral("rbXenoCode%1").arg(year).toLatin1().constData());
    versionRow->addWidget(button);
    // The stored value is the offset from 2004, so 2007 gives 3. It equals the button's index in
    // m_versions, which Generation returns.
    choices.append({button, year - 2004});
    m_versions << button;
    // clicked comes from the user and not from setChecked(), so a version set by code needs the
    // binder's rule to refresh the caption.
    connect(button, &QRadioButton::clicked, this, &TXenoCodeFrame::UpdateLabel);
  }
  layout->addWidget(versions);
  m_binder.BindChoice("XenoCodeVersion", choices);

  auto* files = new QGroupBox(QStringLiteral("Files && directories"), this);
  auto* grid = new QGridLayout(files);
  // Adds one row of label, edit and button, and moves the first two into the group. A null browse
  // leaves the button unconnected for the caller to handle.
  auto addRow = [&](QLabel* label, QLineEdit* edit, const char* name, void (TXenoCodeFrame::*browse)()) {
    // Taken once before adding, since rowCount() grows with the first widget and would put the
    // others on later rows.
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
  // Made without a parent; addRow gives it one.
  auto* msi = Named(new QLineEdit, "edtMSIPath");
  addRow(new QLabel(QStringLiteral("Path to source MSI package (XenoCode 2007 only):")), msi, "btnMSIPath", nullptr);
  // The handler needs the local msi edit, which a member function pointer cannot carry, so the
  // button is looked up and connected here. The name must equal the one passed to addRow.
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

// Gives 0 for 2004 up to 4 for 2008, or -1 while no button is checked. Callers must test for -1
// before using it as an index.
int TXenoCodeFrame::Generation() const {
  for (int i = 0; i < m_versions.size(); ++i)
    if (m_versions[i]->isChecked()) return i;
  return -1;
}

void TXenoCodeFrame::UpdateLabel() {
  const int g = Generation();
  // 2 and 3 are 2006 and 2007; the other versions, and no choice at all, show the configuration
  // caption.
  m_lblConfig->setText(g == 2 || g == 3 ? QStringLiteral("Project File:") : QStringLiteral("Configuration File:"));
}

// Browsing must work even with an expression that cannot be expanded: an exception gives an empty
// string, which leads to no proposed path. Without an action the text is used as it stands.
QString TXenoCodeFrame::Expanded(const QString& text) const {
  try {
    return m_action ? m_action->ExpandExpression(text, false) : text;
  } catch (...) {
    return QString();
  }
}

void TXenoCodeFrame::BrowseConfig() {
  // One filter per version, in the order of the buttons. With no version checked, g is -1 and the
  // array is not touched.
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
    // Keeps the last delimiter: C:\p\a.xcproj gives C:\p\. With no delimiter the index is -1, so
    // left(0) leaves the folder empty.
    folder = config.left(std::max(config.lastIndexOf(u'/'), config.lastIndexOf(u'\\')) + 1);
  }
  if (ActionBrowseForDirectory(this, QStringLiteral("Select Assembly Output Folder"), folder))
    m_edtOutput->setText(folder);
}

void TXenoCodeFrame::BrowseMap() {
  static const char* filters[] = {
      "XenoCode Map Files (*.map)|*.map|All files|*.*", "XenoCode Map Files (*.xcmap)|*.xcmap|All files|*.*",
      "XenoCode Map Files (*.xcmap)|*.xcmap|All files|*.*", "XenoCode Map Files (*.xcmap)|*.xcmap|All files|*.*", ""};
  const int g = Generation();
  QString file = m_edtMap->text();
  // Text already in the edit wins; a name is proposed just for an empty one.
  if (file.isEmpty()) {
    const QString config = Expanded(m_edtConfig->text());
    const qsizetype dot = config.lastIndexOf(u'.');
    const qsizetype slash = std::max(config.lastIndexOf(u'/'), config.lastIndexOf(u'\\'));
    // A dot counts as the start of an extension just when it follows the last delimiter.
    // C:\p\a.xcproj gives C:\p\a.map, while in C:\v1.2\app the dot at 5 precedes the delimiter at
    // 7, so the result is C:\v1.2\app.map.
    if (!config.isEmpty()) file = (dot > slash ? config.left(dot) : config) + QStringLiteral(".map");
  }
  // The proposal reaches the edit just when the dialog call returns true, so a cancelled one
  // leaves it empty.
  if (ActionBrowseForFile(this, QStringLiteral("Select File"), QLatin1String(g < 0 ? "" : filters[g]), QString(), file))
    m_edtMap->setText(file);
}
