#include "PlugIns/DotNetFrameWork/Analysis/OrvAnalysisFrames.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "Core/Sdk/OrvFileSets.h"
#include "Core/Sdk/TOrvAction.h"
#include "PlugIns/DotNetFrameWork/OrvNameValueGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString ObjectName(const char* prefix, const char* property) { return QLatin1String(prefix) + QLatin1String(property); }

QToolButton* Button(QWidget* parent, const QString& text, const QString& name) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setText(text);
  return button;
}

}  // namespace

TOrvAnalysisPage::TOrvAnalysisPage(const QString& pageName, QWidget* parent) : QWidget(parent), m_pageName(pageName) {}

void TOrvAnalysisPage::ReadActionData(TOrvAction* action) {
  m_action = action;
  BeforeRead(action);
  m_binder.Read(action);
}

void TOrvAnalysisPage::WriteActionData(TOrvAction* action) { m_binder.Write(action); }

void TOrvAnalysisPage::BrowseFile(QLineEdit* edit, const QString& filter) {
  QString file;
  try {
    file = m_action ? m_action->ExpandExpression(edit->text(), false) : edit->text();
  } catch (...) {
    file.clear();
  }
  if (ActionBrowseForFile(this, QStringLiteral("Select File"), filter, QString(), file)) edit->setText(file);
}

QLineEdit* TOrvAnalysisPage::FileEdit(QGridLayout* grid, const QString& label, const char* property,
                                      const QString& filter) {
  const int row = grid->rowCount();
  auto* edit = new QLineEdit(this);
  edit->setObjectName(ObjectName("edt", property));
  QToolButton* browse = Button(this, QStringLiteral("..."), ObjectName("btn", property));
  grid->addWidget(new QLabel(label, this), row, 0, 1, 3);
  grid->addWidget(edit, row + 1, 0, 1, 2);
  grid->addWidget(browse, row + 1, 2);
  connect(browse, &QToolButton::clicked, this, [this, edit, filter] { BrowseFile(edit, filter); });
  m_binder.Bind(property, edit);
  return edit;
}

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
  if (editOut) *editOut = edit;
  return list;
}

TOrvNameValueGrid* TOrvAnalysisPage::Grid(QGridLayout* layout, const char* property, const QString& nameTitle,
                                          const QString& valueTitle) {
  const int row = layout->rowCount();
  auto* grid = Named(new TOrvNameValueGrid(nameTitle, valueTitle, this), "grdValues");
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
  const int row = grid->rowCount();
  auto* verbosity = Named(new QComboBox(this), "cmbVerbosity");
  verbosity->addItems({QStringLiteral("Quiet"), QStringLiteral("Normal"), QStringLiteral("Verbose")});
  grid->addWidget(new QLabel(QStringLiteral("Verbosity:"), this), row, 0);
  grid->addWidget(verbosity, row, 1, 1, 2);
  m_binder.BindIndex("Verbosity", verbosity);
  grid->addWidget(new QLabel(QStringLiteral("Properties:"), this), row + 1, 0, 1, 3);
  Grid(grid, "Properties");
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
  m_rbSpecify->setChecked(true);
  m_cboFileSet->setEnabled(false);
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
  layout()->addWidget(box);
  m_binder.Bind("IncludeInternal", internal);
  m_binder.Bind("IncludeNamespace", ns);
}
