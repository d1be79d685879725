/*
 * Builds the settings page shared by both help actions and moves values between its widgets and
 * the action. Plain fields and ticks travel through m_binder by property name; the version list is
 * handled apart, because its row has to be turned into an HMVersion value. ReadActionData
 * remembers the action for the browse buttons, fills the widgets and then applies the version
 * rules, which hide and untick outputs the chosen version does not offer. The same rules run again
 * whenever the user picks another version.
 */
#include "PlugIns/HelpAndManualPackage/OrvHM3SettingsFrame.h"

#include "Core/Base/OrvTypes.h"
#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "PlugIns/HelpAndManualPackage/OrvHMBaseAction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Indexes of the version list (HMVersion - 1).
constexpr int kHM4 = 0;
// Row 4 of the list is "Help & Manual 7.0"; 5.3 has a row of its own, so rows do not follow the
// major number.
constexpr int kHM7 = 4;

QToolButton* BrowseButton(QWidget* parent, const char* name) {
  auto* button = Named(new QToolButton(parent), name);
  button->setText(QStringLiteral("..."));
  return button;
}

// Hiding also clears the tick, so an option the user can no longer see is not written as on.
// Showing the box again does not bring the old tick back.
void ShowAndKeep(QCheckBox* box, bool visible) {
  box->setVisible(visible);
  if (!visible) box->setChecked(false);
}

}  // namespace

// Every widget gets this page as its parent, so Qt deletes them with it and the page needs no
// cleanup of its own.
THM3SettingsFrame::THM3SettingsFrame(QWidget* parent)
    : QWidget(parent),
      m_edtProject(Named(new QLineEdit(this), "edtProjectFile")),
      m_edtErrorLog(Named(new QLineEdit(this), "edtErrorLogFile")),
      m_edtVariables(Named(new QLineEdit(this), "edtVariablesFile")),
      m_lblVersion(Named(new QLabel(QStringLiteral("H & M version "), this), "lblVersion")),
      m_cmbVersion(Named(new QComboBox(this), "cmbVersion")),
      m_picture(Named(new QLabel(this), "imgVersion")),
      m_divider(Named(new QFrame(this), "bvlDivider")),
      m_chkDontClose(Named(new QCheckBox(QStringLiteral("Don't close"), this), "chkDontClose")),
      m_chkWinHelp(Named(new QCheckBox(QStringLiteral("Compile WinHelp"), this), "chkCompileWinHelp")),
      m_chkHTMLHelp(Named(new QCheckBox(QStringLiteral("Compile HTMLHelp"), this), "chkCompileHTMLHelp")),
      m_chkMSHelp2(Named(new QCheckBox(QStringLiteral("Compile MS help 2.0"), this), "chkCompileMSHelp2")),
      m_chkBrowserHelp(Named(new QCheckBox(QStringLiteral("Compile browser help"), this), "chkCompileBrowserhlp")),
      m_chkPDF(Named(new QCheckBox(QStringLiteral("Create PDF"), this), "chkCompilePDF")),
      m_chkRTF(Named(new QCheckBox(QStringLiteral("Create manual (RTF)"), this), "chkCompileRTF")),
      m_chkMMH(Named(new QCheckBox(QStringLiteral("Create MultiMedia help file (exe)"), this), "chkCompileMMH")),
      m_chkEPub(Named(new QCheckBox(QStringLiteral("Create ePub help"), this), "chkCompileEPub")),
      m_chkMobi(Named(new QCheckBox(QStringLiteral("Create Mobi Help"), this), "chkCompileMobiHelp")),
      m_chkDocx(Named(new QCheckBox(QStringLiteral("Create Docx Help"), this), "chkCompileDocxHelp")),
      m_chkKeepTemp(Named(new QCheckBox(QStringLiteral("Keep temp files"), this), "chkKeepTemp")),
      m_chkFailOnWarnings(
          Named(new QCheckBox(QStringLiteral("Fail on warnings (error log file must be set for this to work)"), this),
                "chkFailOnWarnings")) {
  // The order is fixed by the version enum: row plus 1 is the HMVersion value, so 5.3 in row 2
  // stands for 3. The list is filled before the signal is connected, because adding to an empty
  // combo box selects row 0 and would already run the rules.
  m_cmbVersion->addItems({QStringLiteral("Help & Manual 4"), QStringLiteral("Help & Manual 5"),
                          QStringLiteral("Help & Manual 5.3"), QStringLiteral("Help & Manual 6.0"),
                          QStringLiteral("Help & Manual 7.0"), QStringLiteral("Help & Manual 8.0"),
                          QStringLiteral("Help & Manual 9.0"), QStringLiteral("Help & Manual 10.0")});
  m_divider->setFrameShape(QFrame::HLine);
  QToolButton* project = BrowseButton(this, "btnProjectFile");
  QToolButton* errorLog = BrowseButton(this, "btnErrorLogFile");
  QToolButton* variables = BrowseButton(this, "btnVariablesFile");

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("Project file :"), this), 0, 0);
  grid->addWidget(m_edtProject, 0, 1);
  grid->addWidget(project, 0, 2);
  grid->addWidget(new QLabel(QStringLiteral("Error log file :"), this), 1, 0);
  grid->addWidget(m_edtErrorLog, 1, 1);
  grid->addWidget(errorLog, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Variables file :"), this), 2, 0);
  grid->addWidget(m_edtVariables, 2, 1);
  grid->addWidget(variables, 2, 2);
  grid->addWidget(m_divider, 3, 0, 1, 3);
  // Picture and label share this cell; the label is aligned right so that the two can stand side
  // by side.
  grid->addWidget(m_picture, 4, 0);
  grid->addWidget(m_lblVersion, 4, 0, Qt::AlignRight);
  grid->addWidget(m_cmbVersion, 4, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  for (QCheckBox* box : {m_chkDontClose, m_chkWinHelp, m_chkHTMLHelp, m_chkMSHelp2, m_chkBrowserHelp, m_chkPDF,
                         m_chkRTF, m_chkMMH, m_chkEPub, m_chkMobi, m_chkDocx, m_chkKeepTemp, m_chkFailOnWarnings})
    layout->addWidget(box);
  layout->addStretch();

  // The names are those of the action's properties. The version list is left out on purpose, as
  // ReadActionData and WriteActionData convert it themselves.
  m_binder.Bind("ProjectFile", m_edtProject);
  m_binder.Bind("ErrorLogFile", m_edtErrorLog);
  m_binder.Bind("VariablesFile", m_edtVariables);
  m_binder.Bind("DontClose", m_chkDontClose);
  m_binder.Bind("CompileWinHelp", m_chkWinHelp);
  m_binder.Bind("CompileHTMLHelp", m_chkHTMLHelp);
  m_binder.Bind("CompileMSHelp2", m_chkMSHelp2);
  m_binder.Bind("CompileBrowserhlp", m_chkBrowserHelp);
  m_binder.Bind("CompilePDF", m_chkPDF);
  m_binder.Bind("CompileRTF", m_chkRTF);
  m_binder.Bind("CompileMMH", m_chkMMH);
  m_binder.Bind("CompileEPub", m_chkEPub);
  m_binder.Bind("CompileMobiHelp", m_chkMobi);
  m_binder.Bind("CompileDocxHelp", m_chkDocx);
  m_binder.Bind("KeepTemp", m_chkKeepTemp);
  m_binder.Bind("FailOnWarnings", m_chkFailOnWarnings);

  // While the binder is filling widgets the rules must wait, or they could untick boxes halfway
  // through a read.
  connect(m_cmbVersion, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (!m_binder.Reading()) ApplyVersionRules(index);
  });
  connect(project, &QToolButton::clicked, this, &THM3SettingsFrame::BrowseProject);
  connect(errorLog, &QToolButton::clicked, this, &THM3SettingsFrame::BrowseErrorLog);
  connect(variables, &QToolButton::clicked, this, &THM3SettingsFrame::BrowseVariables);
}

QString THM3SettingsFrame::PageName() const { return QStringLiteral("Options"); }

// An action that is not a TCustomHMAction is ignored and the previous one stays in m_action.
void THM3SettingsFrame::ReadActionData(TOrvAction* action) {
  auto* hm = qobject_cast<TCustomHMAction*>(action);
  if (!hm) return;
  m_action = action;
  // The ticks have to be in place before the rules run at the end, since the rules clear those
  // that do not fit the version.
  m_binder.Read(action);
  if (hm->HMVersion() == TCustomHMAction::hm3) {
    m_projectFilter = QStringLiteral("Help & Manual3 Files(*.hm3)|*.hm3");
    for (QWidget* w : std::initializer_list<QWidget*>{m_cmbVersion, m_lblVersion, m_picture, m_divider, m_chkEPub})
      w->hide();
    // The signal is blocked so that the rules run once, from the call at the end of this method,
    // and not from the change of row too.
    const QSignalBlocker block(m_cmbVersion);
    // With no row selected the index is -1, which the rules treat as older than every listed
    // version: WinHelp and RTF stay, while ePub, Mobi and Docx go.
    m_cmbVersion->setCurrentIndex(-1);
  } else {
    const QSignalBlocker block(m_cmbVersion);
    m_cmbVersion->setCurrentIndex(int(hm->HMVersion()) - 1);
  }
  ApplyVersionRules(m_cmbVersion->currentIndex());
}

void THM3SettingsFrame::WriteActionData(TOrvAction* action) {
  auto* hm = qobject_cast<TCustomHMAction*>(action);
  if (!hm) return;
  m_binder.Write(action);
  // The version 3 action keeps hm3: its page has no version list.
  if (!m_cmbVersion->isHidden() && m_cmbVersion->currentIndex() >= 0)
    hm->SetHMVersion(THelpAndManualVersion(m_cmbVersion->currentIndex() + 1));
}

// Moving from row 2 (5.3) to row 3 (6.0) adds ePub. Row 4 (7.0) adds Mobi and Docx and takes away
// WinHelp and RTF. The other outputs do not depend on the version.
void THM3SettingsFrame::ApplyVersionRules(int index) {
  ShowAndKeep(m_chkEPub, index > 2);
  ShowAndKeep(m_chkMobi, index > 3);
  ShowAndKeep(m_chkDocx, index > 3);
  ShowAndKeep(m_chkWinHelp, index < kHM7);
  ShowAndKeep(m_chkRTF, index < kHM7);
}

// Starts the dialog from the expanded project path. If expansion throws, the assignment never
// happens and the text as typed is used.
void THM3SettingsFrame::BrowseProject() {
  QString file = m_edtProject->text();
  if (m_action) {
    try {
      file = m_action->ExpandExpression(file, false);
    } catch (const EFailAction&) {
    }
  }
  // A hidden list means the version 3 action; -1 then matches neither branch below and the .hm3
  // filter set in ReadActionData stays.
  const int index = m_cmbVersion->isHidden() ? -1 : m_cmbVersion->currentIndex();
  if (index == kHM4)
    m_projectFilter = QStringLiteral("Help & Manual 4 Files (*.hmx)|*.hmx");
  else if (index > kHM4 && index <= kHM7)
    m_projectFilter = QStringLiteral("Help & Manual 5/6/7 Files (*.hmxz, *.hmxp)|*.hmxz;*.hmxp");
  if (ActionBrowseForFile(this, QStringLiteral("Select Project File"), m_projectFilter, QString(), file))
    m_edtProject->setText(file);
}

// Shared by the log and variables buttons. Unlike BrowseProject it starts with an empty name when
// expansion fails or no action has been read yet.
void THM3SettingsFrame::BrowseExpanded(QLineEdit* edit, const QString& filter, const QString& title) {
  QString file;
  if (m_action) {
    try {
      file = m_action->ExpandExpression(edit->text(), true);
    } catch (const EFailAction&) {
      file.clear();
    }
  }
  // The edit changes only on success, and then the chosen path replaces the whole text, including
  // any expression that stood there.
  if (ActionBrowseForFile(this, title, filter, QString(), file)) edit->setText(file);
}

void THM3SettingsFrame::BrowseErrorLog() {
  BrowseExpanded(m_edtErrorLog, QStringLiteral("Help & Manual Log Files(*.log;*.txt)|*.log;*.txt"),
                 QStringLiteral("Select Log File"));
}

void THM3SettingsFrame::BrowseVariables() {
  BrowseExpanded(m_edtVariables, QStringLiteral("Help & Manual Variables Files(*.*)|*.*"),
                 QStringLiteral("Select Variables File"));
}
