/*
 * Shows the settings of a Pascal Analyzer action and writes them back. The constructor builds the
 * widgets and registers each setting with m_binder under its property name; after that
 * ReadActionData and WriteActionData mostly hand the action to the binder. The compiler names are
 * the exception, as they are filled in at each read. The browse buttons change the text of an edit
 * and nothing else, so what they pick reaches the action at the next WriteActionData.
 */
#include "PlugIns/DelphiPackage/Pages/OrvPALActionFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "Forms/OrvPathEditor.h"
#include "PlugIns/DelphiPackage/TestTools/OrvPALAction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace OrvPALTypes;

namespace {

constexpr int kHelpContext = 3870;

// A line edit with its button, as one row of a form.
QHBoxLayout* ButtonEdit(QLineEdit* edit, QWidget* parent, const char* buttonName, QToolButton** button) {
  // Hands the button back through the out parameter, so the constructor can connect it once the
  // rows exist. The row has no parent yet; QFormLayout::addRow takes it over. The stretch of 1
  // gives spare width to the edit and keeps the button narrow.
  auto* row = new QHBoxLayout;
  *button = Named(new QToolButton(parent), buttonName);
  (*button)->setText(QStringLiteral("..."));
  row->addWidget(edit, 1);
  row->addWidget(*button);
  return row;
}

}  // namespace

TPALActionFrame::TPALActionFrame(QWidget* parent)
    : QWidget(parent),
      m_edtProjectFile(Named(new QLineEdit(this), "edtProjectFile")),
      m_cboCompiler(Named(new QComboBox(this), "cboCompiler")),
      m_rbAll(Named(new QRadioButton(QStringLiteral("All files"), this), "rbAll")),
      m_rbMain(Named(new QRadioButton(QStringLiteral("Main file only"), this), "rbMain")),
      m_rbUsed(Named(new QRadioButton(QStringLiteral("Main file && used units"), this), "rbUsed")),
      m_cxIncludeFormFiles(Named(new QCheckBox(this), "cxIncludeFormFiles")),
      m_cxQuietMode(Named(new QCheckBox(this), "cxQuietMode")),
      m_txtConditionals(Named(new QLineEdit(this), "txtConditionals")),
      m_txtLimits(Named(new QLineEdit(this), "txtLimits")),
      m_txtReportsRoot(Named(new QLineEdit(this), "txtReportsRoot")),
      m_cboReportFormat(Named(new QComboBox(this), "cboReportFormat")),
      m_txtSearchFolders(Named(new QLineEdit(this), "txtSearchFolders")),
      m_txtExcludeFolders(Named(new QLineEdit(this), "txtExcludeFolders")) {
  // ReportFormat is bound by index further down, so the order of these items is tied to the
  // property's values and must not be changed on its own.
  m_cboReportFormat->addItems({QStringLiteral("Default"), QStringLiteral("Text"), QStringLiteral("HTML"),
                               QStringLiteral("XML")});

  QToolButton* projectButton;
  QToolButton* limitsButton;
  QToolButton* reportsButton;  // has no action
  QToolButton* searchButton;
  QToolButton* excludeButton;
  auto* project = Named(new QGroupBox(QStringLiteral("Project/Source file"), this), "grpProject");
  auto* projectForm = new QFormLayout(project);
  projectForm->addRow(QStringLiteral("Project/Source file :"),
                      ButtonEdit(m_edtProjectFile, project, "btnProjectFile", &projectButton));

  auto* settings = Named(new QGroupBox(QStringLiteral("Analyzer settings"), this), "grpSettings");
  auto* form = new QFormLayout(settings);
  form->addRow(QStringLiteral("Target compiler :"), m_cboCompiler);
  auto* scope = new QHBoxLayout;
  scope->addWidget(m_rbAll);
  scope->addWidget(m_rbMain);
  scope->addWidget(m_rbUsed);
  scope->addStretch();
  form->addRow(QStringLiteral("Parse files :"), scope);
  form->addRow(QStringLiteral("Include DFM files :"), m_cxIncludeFormFiles);
  form->addRow(QStringLiteral("Quiet mode :"), m_cxQuietMode);
  form->addRow(QStringLiteral("Conditionals :"), m_txtConditionals);
  form->addRow(QStringLiteral("Limits file :"), ButtonEdit(m_txtLimits, settings, "btnLimits", &limitsButton));
  form->addRow(QStringLiteral("Reports folder :"),
               ButtonEdit(m_txtReportsRoot, settings, "btnReportsRoot", &reportsButton));
  form->addRow(QStringLiteral("Report Format :"), m_cboReportFormat);
  form->addRow(QStringLiteral("Search folders :"),
               ButtonEdit(m_txtSearchFolders, settings, "btnSearchFolders", &searchButton));
  form->addRow(QStringLiteral("Exclude folders :"),
               ButtonEdit(m_txtExcludeFolders, settings, "btnExcludeFolders", &excludeButton));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(project);
  layout->addWidget(settings);
  layout->addStretch();

  // The strings are property names of the action. They must match its declarations exactly, since
  // a misspelt name still compiles.
  m_binder.Bind("ProjectFile", m_edtProjectFile);
  m_binder.BindIndex("Compiler", m_cboCompiler);
  m_binder.Bind("IncludeFormFiles", m_cxIncludeFormFiles);
  m_binder.Bind("Quiet", m_cxQuietMode);
  m_binder.Bind("SearchFolders", m_txtSearchFolders);
  m_binder.Bind("ExcludeFolders", m_txtExcludeFolders);
  m_binder.Bind("LimitsFile", m_txtLimits);
  m_binder.Bind("Conditionals", m_txtConditionals);
  m_binder.Bind("ReportRoot", m_txtReportsRoot);
  m_binder.BindIndex("ReportFormat", m_cboReportFormat);
  // Any value but the main file or the used units shows all files.
  m_binder.BindCustom(
      "ParseFiles",
      [this](const QVariant& value) {
        const int scope = value.toInt();
        (scope == poMain ? m_rbMain : scope == poUsed ? m_rbUsed : m_rbAll)->setChecked(true);
      },
      [this]() -> QVariant {
        // The last return also covers the case that no radio button is checked, so a write gives
        // one of the three known values.
        if (m_rbMain->isChecked()) return int(poMain);
        if (m_rbUsed->isChecked()) return int(poUsed);
        return int(poAll);
      },
      {m_rbAll, m_rbMain, m_rbUsed});

  connect(projectButton, &QToolButton::clicked, this, &TPALActionFrame::BrowseProjectFile);
  connect(limitsButton, &QToolButton::clicked, this, &TPALActionFrame::BrowseLimits);
  // The edit and caption are fixed here per button, which lets one EditFolders serve both folder
  // lists.
  connect(searchButton, &QToolButton::clicked, this,
          [this] { EditFolders(m_txtSearchFolders, QStringLiteral("Search Folders")); });
  connect(excludeButton, &QToolButton::clicked, this,
          [this] { EditFolders(m_txtExcludeFolders, QStringLiteral("Exclude Folders")); });
}

void TPALActionFrame::ReadActionData(TOrvAction* action) {
  // An action of another type leaves the widgets and m_action as they were.
  if (!qobject_cast<TOrvPALAction*>(action)) return;
  m_action = action;
  // The names must be in the box before the binder reads, because an index can only be selected
  // once its item exists. Clearing first keeps a second read from doubling the list.
  m_cboCompiler->clear();
  m_cboCompiler->addItems(PALCompilerNames());
  m_binder.Read(action);
}

void TPALActionFrame::WriteActionData(TOrvAction* action) {
  if (qobject_cast<TOrvPALAction*>(action)) m_binder.Write(action);
}

void TPALActionFrame::BrowseProjectFile() {
  // The current text seeds the dialog through a local copy, and the edit changes only when the
  // dialog reports a choice, so cancelling keeps what was typed.
  QString file = m_edtProjectFile->text();
  if (ActionBrowseForFile(this, QStringLiteral("Select Pascal Analyzer Project/Delphi Source File"),
                          QStringLiteral("Pascal Analyzer Projects (*.pap)|*.pap|Embarcadero Source Files "
                                         "(*.dpr,*.dpk,*.pas)|*.dpr;*.dpk;*.pas|All Files (*.*)|*.*"),
                          QString(), file))
    m_edtProjectFile->setText(file);
}

void TPALActionFrame::BrowseLimits() {
  QString file = m_txtLimits->text();
  if (ActionBrowseForFile(this, QStringLiteral("Limits File"), QStringLiteral("All Files (*.*)|*.*"), QString(), file))
    m_txtLimits->setText(file);
}

// Edits a folder list held as one string with semicolons between the folders, so "src;lib" stands
// for two. EditPath works on a local copy, and the edit takes the result only on acceptance.
// m_action goes along to the dialog; it is null before the first successful read and after the
// action has been deleted.
void TPALActionFrame::EditFolders(QLineEdit* edit, const QString& caption) {
  QString path = edit->text();
  if (EditPath(m_action, path, caption, caption, QString(), kHelpContext, QLatin1Char(';'), poSelectDir, false))
    edit->setText(path);
}
