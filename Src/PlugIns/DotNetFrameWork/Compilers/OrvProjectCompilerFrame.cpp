/*
 * Builds the settings page shared by the project compiler actions and moves values between its
 * controls and the action's properties. Reading an action fills the edits and then offers the
 * configurations found in the project file; writing puts the texts back. Picking a project file or
 * pressing Reload runs the same refill. Handlers reach the action through a checked cast that may
 * give null, while the derived pages differ only in their caption and help number.
 */
#include "PlugIns/DotNetFrameWork/Compilers/OrvProjectCompilerFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "Forms/OrvPathEditor.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvProjectCompilers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The button is a child of parent, so Qt deletes it with the page; the caller connects it.
QToolButton* Browse(QWidget* parent, const char* name) {
  auto* button = Named(new QToolButton(parent), name);
  button->setText(QStringLiteral("..."));
  return button;
}

}  // namespace

TProjectCompilerFrame::TProjectCompilerFrame(QWidget* parent)
    : TDotNetToolBaseFrame(parent),
      m_txtProjectFile(Named(new QLineEdit(this), "txtProjectFile")),
      m_cbConfigs(Named(new QComboBox(this), "cbConfigs")),
      m_btnReload(Named(new QPushButton(QStringLiteral("Reload"), this), "btnReload")),
      m_txtAssemblySearchPaths(Named(new QLineEdit(this), "txtAssemblySearchPaths")),
      m_txtCFResCompiler(Named(new QLineEdit(this), "txtCFResCompiler")),
      m_txtCFPath(Named(new QLineEdit(this), "txtCFPath")) {
  // Editable, so a configuration can be entered even when the project cannot be read and the list
  // is empty.
  m_cbConfigs->setEditable(true);
  auto* project = Browse(this, "btnProjectFile");
  auto* paths = Browse(this, "btnAssemblySearchPaths");
  auto* resgen = Browse(this, "btnCFResCompiler");
  auto* cfPath = Browse(this, "btnCFPath");

  auto* grid = new QGridLayout;
  int row = 0;
  // Each call fills the grid row held in row and moves it on by one, so the order of the calls is
  // the order on screen. A null button leaves the third column empty.
  auto addRow = [&](const char* label, QWidget* field, QWidget* button) {
    grid->addWidget(new QLabel(QLatin1String(label), this), row, 0);
    grid->addWidget(field, row, 1);
    if (button) grid->addWidget(button, row, 2);
    ++row;
  };
  addRow("Project file", m_txtProjectFile, project);
  addRow("Configuration", m_cbConfigs, m_btnReload);
  addRow("Assembly search paths", m_txtAssemblySearchPaths, paths);
  addRow("Compact framework resource compiler", m_txtCFResCompiler, resgen);
  addRow("Compact framework path", m_txtCFPath, cfPath);
  grid->addWidget(new QLabel(QStringLiteral("(Use the MSBuild action for Visual Studio 2005/.NET Framework 2.0 and newer.)"), this),
                  row, 0, 1, 3);
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  // The grid goes in just ahead of the last item of the base frame's layout. The cast is
  // unchecked: the base constructor must already have installed a QVBoxLayout with at least one
  // item.
  layout->insertLayout(layout->count() - 1, grid);

  connect(project, &QToolButton::clicked, this, [this] {
    // The list is refilled only after GetFile reports success, when the edit holds the new
    // project.
    if (Compiler() && GetFile(Compiler(), m_txtProjectFile, Compiler()->GetProjectFilter())) LoadConfigurations();
  });
  connect(m_btnReload, &QPushButton::clicked, this, &TProjectCompilerFrame::LoadConfigurations);
  connect(paths, &QToolButton::clicked, this, [this] {
    QString text = m_txtAssemblySearchPaths->text();
    // The dialog works on a local copy, so the edit changes only when EditPath returns true.
    // Entries are separated by commas.
    if (EditPath(Compiler(), text, QStringLiteral("Assembly Search Paths"), QStringLiteral("Add Search Path"),
                 QStringLiteral("*.*"), 0, u',', poSelectDir, false))
      m_txtAssemblySearchPaths->setText(text);
  });
  connect(resgen, &QToolButton::clicked, this, [this] {
    GetFile(Compiler(), m_txtCFResCompiler, QStringLiteral("CF ResGen Compiler(CFResGen.exe)|CFResGen.exe"));
  });
  connect(cfPath, &QToolButton::clicked, this, [this] {
    QString folder = m_txtCFPath->text();
    if (ActionBrowseForDirectory(this, QStringLiteral("Select Compact Framework SDK Path"), folder))
      m_txtCFPath->setText(folder);
  });
}

void TProjectCompilerFrame::SetCaption(const QString& caption, int helpContext) {
  m_caption = caption;
  setProperty("HelpContext", helpContext);
}

// Null when the page has no action or one of another type, so callers test it before calling
// through it.
TOrvManagedCompilerAction* TProjectCompilerFrame::Compiler() const {
  return qobject_cast<TOrvManagedCompilerAction*>(Action());
}

void TProjectCompilerFrame::ReadActionData(TOrvAction* action) {
  TDotNetToolBaseFrame::ReadActionData(action);
  m_txtProjectFile->setText(action->property("ProjectFile").toString());
  m_cbConfigs->setEditText(action->property("ConfigName").toString());
  m_txtAssemblySearchPaths->setText(action->property("LibLocations").toString());
  m_txtCFResCompiler->setText(action->property("CFResGen").toString());
  m_txtCFPath->setText(action->property("SDKPath").toString());
  // Must come last: it looks up the project from the edit and keeps the configuration text, both
  // set above.
  LoadConfigurations();
}

void TProjectCompilerFrame::WriteActionData(TOrvAction* action) {
  TDotNetToolBaseFrame::WriteActionData(action);
  action->setProperty("ProjectFile", m_txtProjectFile->text());
  action->setProperty("ConfigName", m_cbConfigs->currentText());
  action->setProperty("LibLocations", m_txtAssemblySearchPaths->text());
  action->setProperty("CFResGen", m_txtCFResCompiler->text());
  // The J# action keeps no SDK path.
  if (action->metaObject()->indexOfProperty("SDKPath") >= 0) action->setProperty("SDKPath", m_txtCFPath->text());
}

void TProjectCompilerFrame::LoadConfigurations() {
  // Saved first because clear() also empties the text of an editable combo box.
  const QString typed = m_cbConfigs->currentText();
  const QString file = OrvExpandForPage(Compiler(), m_txtProjectFile->text(), QString());
  QStringList configs;
  // A failed load leaves configs empty, so the box then offers nothing but still keeps its text.
  if (Compiler() && !file.isEmpty()) OrvLoadConfigList(file, Compiler()->GetCompilerTypeInProjectFile(file), configs);
  m_cbConfigs->clear();
  m_cbConfigs->addItems(configs);
  const int index = configs.indexOf(typed);
  // The index is -1 when the text is not offered, which blanks the edit. With Debug and Release
  // offered and "Staging" typed, nothing is selected and the next call puts "Staging" back.
  m_cbConfigs->setCurrentIndex(index);
  // Free text stays as typed.
  m_cbConfigs->setEditText(typed);
}

TVBProjPropertyPage::TVBProjPropertyPage(QWidget* parent) : TProjectCompilerFrame(parent) {
  // Replaces the default caption set in the base class. The number equals the HelpTopic of
  // TOrvVBProjCompilerAction, so change the two together; the J# and C# Builder pages match their
  // actions in the same way.
  SetCaption(QStringLiteral("VB.NET Project"), 2540);
}
TJSharpPropertyPage::TJSharpPropertyPage(QWidget* parent) : TProjectCompilerFrame(parent) {
  SetCaption(QStringLiteral("J# Project"), 2560);
}
TCSharpBuilderPropertyPage::TCSharpBuilderPropertyPage(QWidget* parent) : TProjectCompilerFrame(parent) {
  SetCaption(QStringLiteral("C# Builder Project"), 2570);
}
