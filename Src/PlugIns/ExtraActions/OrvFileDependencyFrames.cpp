/*
 * Builds the two settings pages of the file dependency action and carries its properties to and
 * from the widgets. The files page leaves that to a binder that its constructor fills, while the
 * date page copies value by value, because there several widgets can make up one property. Both
 * pages leave everything alone when the action is of another type. The last-run time is no
 * property: reading fetches it from the project's store into m_lastRun, the two buttons change
 * that copy, and writing hands it back, so the date page has to be read before it is written.
 */
#include "PlugIns/ExtraActions/OrvFileDependencyFrames.h"

#include "Core/Base/OrvDateTimeFormat.h"
#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "Core/Sdk/OrvObjectValues.h"
#include "Core/Sdk/OrvServiceRegistry.h"
#include "PlugIns/ExtraActions/OrvExtraPageParts.h"
#include "PlugIns/ExtraActions/OrvFileDependencyAction.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

using D = TFileDependencyAction;

// The project's store of kept values, as the designer registers it; null without a project.
IOrvObjectValues* ObjectValues(const QObject* page) {
  TOrvServiceRegistry* services = OrvFindServices(page);
  return services ? services->Find<IOrvObjectValues>() : nullptr;
}

}  // namespace

// Each widget gets the page as its parent, so Qt deletes it with the page. The check boxes stay
// local because after construction only the binder reaches them.
TDependencyFileFrame::TDependencyFileFrame(QWidget* parent)
    : QWidget(parent),
      m_txtFileNames(Named(new QPlainTextEdit(this), "txtFileNames")),
      m_rbFail(Named(new QRadioButton(QStringLiteral("Action fails if no files or folders are newer than the specified date"), this),
                     "rbFail")),
      m_rbSkip(Named(new QRadioButton(
                         QStringLiteral("Don't execute child actions if no files or folders are newer than the specified date"),
                         this),
                     "RadioButton2")) {
  auto* layout = new QVBoxLayout(this);
  OrvAddHeading(this, layout, QStringLiteral("Files and folders to check"));
  m_txtFileNames->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Without wrapping, a line on screen is a line of the list, so a long path can't look like two
  // names.
  m_txtFileNames->setLineWrapMode(QPlainTextEdit::NoWrap);
  layout->addWidget(m_txtFileNames);
  auto* btnAddFile = Named(new QPushButton(QStringLiteral("Add..."), this), "btnAddFile");
  layout->addWidget(btnAddFile);
  auto* note = new QLabel(QStringLiteral("Put each name on a new line. Names can be files or folders; file names can "
                                         "contain wildcards (*.exe)."),
                          this);
  note->setWordWrap(true);
  layout->addWidget(note);
  OrvAddHeading(this, layout, QStringLiteral("Behaviour"));
  layout->addWidget(m_rbFail);
  layout->addWidget(m_rbSkip);
  m_rbSkip->setChecked(true);
  OrvAddHeading(this, layout, QStringLiteral("Options"));
  auto* cbRecurse = Named(new QCheckBox(QStringLiteral("Recurse into subdirectories"), this), "cbRecurse");
  auto* cbLog = Named(
      new QCheckBox(QStringLiteral("Log the names of files which are newer than the specified date/time"), this), "cbLog");
  auto* cbFailIfNonExistent =
      Named(new QCheckBox(QStringLiteral("Fail if one or more files do not exist"), this), "cbFailIfNonExistent");
  layout->addWidget(cbRecurse);
  layout->addWidget(cbLog);
  layout->addWidget(cbFailIfNonExistent);
  layout->addStretch();
  connect(btnAddFile, &QPushButton::clicked, this, [this] { AddFile(); });

  // The strings are the Q_PROPERTY names of TFileDependencyAction, so a property renamed there has
  // to be renamed here as well.
  m_binder.Bind("FileNames", m_txtFileNames);
  // Two radio buttons share one bool: m_rbFail stands for Fail being set, m_rbSkip with its empty
  // list for Fail being clear.
  m_binder.BindFlags({"Fail"}, {{m_rbFail, {"Fail"}}, {m_rbSkip, {}}});
  m_binder.Bind("RecurseFolders", cbRecurse);
  m_binder.Bind("LogMatches", cbLog);
  m_binder.Bind("FailIfFilesNonExistent", cbFailIfNonExistent);
}

void TDependencyFileFrame::ReadActionData(TOrvAction* action) {
  if (qobject_cast<D*>(action)) m_binder.Read(action);
}

void TDependencyFileFrame::WriteActionData(TOrvAction* action) {
  if (qobject_cast<D*>(action)) m_binder.Write(action);
}

void TDependencyFileFrame::AddFile() {
  QString file;
  if (!ActionBrowseForFile(this, QStringLiteral("Add New File"), QStringLiteral("All Files (*.*)|*.*"), QString(), file))
    return;
  QString text = m_txtFileNames->toPlainText();
  // A separator goes in only where the text doesn't already end with a line break: adding b.txt to
  // a.txt gives two lines, while an empty box gets b.txt alone, with no blank line above it.
  if (!text.isEmpty() && !text.endsWith(u'\n') && !text.endsWith(u'\r')) text += QStringLiteral("\r\n");
  m_txtFileNames->setPlainText(text + file);
}

// m_txtFileFolder stays null until OrvAddBrowseEdit makes it below, and UpdateControls uses it
// without a test. So the first checked states are set before the toggled signals are connected,
// and the connections and the first UpdateControls call come after the layout is filled.
TDependencyDateFrame::TDependencyDateFrame(QWidget* parent)
    : QWidget(parent),
      m_rbSpecificDate(Named(new QRadioButton(QStringLiteral("Use specific date:"), this), "rbSpecificDate")),
      m_rbLastRun(Named(new QRadioButton(QStringLiteral("Use date and time that action was last executed"), this),
                        "rbLastRun")),
      m_btnReset(Named(new QPushButton(QStringLiteral("Reset"), this), "btnResetLastExecute")),
      m_btnNow(Named(new QPushButton(QStringLiteral("Set to current date and time"), this), "btnSetLastExecuteNow")),
      m_lblLastExecute(Named(new QLabel(this), "lblLastExecute")),
      m_edtSpecificDate(Named(new QDateEdit(this), "edtSpecificDate")),
      m_edtSpecificTime(Named(new QTimeEdit(this), "edtSpecificTime")),
      m_rbDateFileFolder(Named(new QRadioButton(QStringLiteral("Use date from file, filespec or directory:"), this),
                               "rbDateFileFolder")),
      m_txtFileFolder(nullptr),
      m_cbRecurse(Named(new QCheckBox(QStringLiteral("Recurse into subdirectories"), this), "cbRecurse")),
      m_cbTolerance(Named(new QCheckBox(QStringLiteral("Ignore files/folders with dates less than"), this), "cbTolerance")),
      m_edtToleranceLength(Named(new QSpinBox(this), "edtToleranceLength")),
      m_lblTolerances(Named(new QLabel(this), "lblTolerances")),
      m_rbOldest(Named(new QRadioButton(QStringLiteral("Use date of oldest file from selection"), this), "rbOldest")),
      m_rbNewest(Named(new QRadioButton(QStringLiteral("Use date of newest file from selection"), this), "rbNewest")),
      m_cbOverride(
          Named(new QCheckBox(QStringLiteral("Override and always execute if variable is true:"), this), "cbOverride")),
      m_cmbVariables(Named(new TVariableCombo(this), "cmbVariables")),
      m_cbFileNotFound(Named(new QCheckBox(QStringLiteral("Always execute if file(s) not found"), this), "cbFileNotFound")) {
  // The three modes and the oldest/newest pair are two radio groups.
  auto* modes = new QButtonGroup(this);
  // Radio buttons with the same parent exclude one another by default; without separate groups,
  // checking Oldest would clear the chosen mode.
  for (QRadioButton* rb : {m_rbSpecificDate, m_rbLastRun, m_rbDateFileFolder}) modes->addButton(rb);
  auto* pick = new QButtonGroup(this);
  pick->addButton(m_rbOldest);
  pick->addButton(m_rbNewest);
  m_rbOldest->setChecked(true);
  m_rbSpecificDate->setChecked(true);
  m_edtSpecificDate->setCalendarPopup(true);
  // The spin box clamps what it is given, so a stored length of 150 shows as 100 and is written
  // back as 100.
  m_edtToleranceLength->setRange(0, 100);
  m_cmbVariables->SetEmptyFirstEntry(true);

  auto* layout = new QVBoxLayout(this);
  OrvAddHeading(this, layout, QStringLiteral("Date to compare"));
  layout->addWidget(m_rbSpecificDate);
  auto* when = new QHBoxLayout;
  when->addWidget(m_edtSpecificDate);
  when->addWidget(m_edtSpecificTime);
  layout->addLayout(when);
  layout->addWidget(m_rbLastRun);
  auto* last = new QHBoxLayout;
  last->addWidget(m_lblLastExecute);
  last->addWidget(m_btnReset);
  last->addWidget(m_btnNow);
  layout->addLayout(last);
  layout->addWidget(m_rbDateFileFolder);
  // The helper gets the address of m_action, as the action itself isn't known until ReadActionData
  // sets it.
  m_txtFileFolder = OrvAddBrowseEdit(this, layout, "txtFileFolder", QStringLiteral("Select File for date comparison"),
                                     QStringLiteral("All Files (*.*)|*.*"), &m_action);
  layout->addWidget(new QLabel(QStringLiteral("(Use wildcards - ie *.exe - to select multiple files)"), this));
  layout->addWidget(m_cbRecurse);
  layout->addWidget(m_rbOldest);
  layout->addWidget(m_rbNewest);
  OrvAddHeading(this, layout, QStringLiteral("Options"));
  auto* tolerance = new QHBoxLayout;
  tolerance->addWidget(m_cbTolerance);
  tolerance->addWidget(m_edtToleranceLength);
  tolerance->addWidget(m_lblTolerances);
  layout->addLayout(tolerance);
  auto* override = new QHBoxLayout;
  override->addWidget(m_cbOverride);
  override->addWidget(m_cmbVariables);
  layout->addLayout(override);
  layout->addWidget(m_cbFileNotFound);
  layout->addStretch();

  for (QRadioButton* rb : {m_rbSpecificDate, m_rbLastRun, m_rbDateFileFolder, m_rbOldest, m_rbNewest})
    connect(rb, &QRadioButton::toggled, this, [this] { UpdateControls(); });
  connect(m_edtToleranceLength, &QSpinBox::valueChanged, this, [this] { UpdateToleranceCaption(); });
  // Both buttons change the page's copy and its caption. The store isn't touched before
  // WriteActionData, so closing the page without writing keeps the old time.
  connect(m_btnReset, &QPushButton::clicked, this, [this] {
    m_lastRun = D::DateEpoch();
    UpdateLastRunCaption();
  });
  connect(m_btnNow, &QPushButton::clicked, this, [this] {
    m_lastRun = QDateTime::currentDateTime();
    UpdateLastRunCaption();
  });
  // Nothing has fired the signals yet, so the caption and the enabled states are set by hand once.
  UpdateToleranceCaption();
  UpdateControls();
}

void TDependencyDateFrame::ReadActionData(TOrvAction* action) {
  auto* a = qobject_cast<D*>(action);
  if (!a) return;
  m_action = action;
  // Modes 2 and 3 both select m_rbDateFileFolder; the oldest/newest pair tells them apart.
  const auto mode = D::TDateMatchMode(a->property("MatchMode").toInt());
  if (mode == D::dmStatic) {
    m_rbSpecificDate->setChecked(true);
  } else if (mode == D::dmLastRun) {
    m_rbLastRun->setChecked(true);
  } else {
    m_rbDateFileFolder->setChecked(true);
    if (mode == D::dmFileFolderNewest) m_rbNewest->setChecked(true);
  }
  const QDateTime date = a->StaticDate();
  m_edtSpecificDate->setDate(date.date());
  m_edtSpecificTime->setTime(date.time());
  m_lastRun = a->GetLastRunDateTime(ObjectValues(this));
  m_txtFileFolder->setText(a->property("DateFileFolderPath").toString());
  m_cbRecurse->setChecked(a->property("DateFolderRecurse").toBool());
  m_cbTolerance->setChecked(a->property("AllowTolerance").toBool());
  m_edtToleranceLength->setValue(a->property("ToleranceLength").toInt());
  m_cbOverride->setChecked(a->property("AllowOverride").toBool());
  m_cmbVariables->Populate(action);
  m_cmbVariables->SetVariableName(a->property("OverrideVariable").toString());
  m_cbFileNotFound->setChecked(a->property("ExecuteOnFileNotFound").toBool());
  // Qt signals a change only when a value differs from the one shown, and m_lastRun has no signal
  // at all, so the captions and states are refreshed here whatever was set above.
  UpdateToleranceCaption();
  UpdateControls();
  UpdateLastRunCaption();
}

void TDependencyDateFrame::WriteActionData(TOrvAction* action) {
  auto* a = qobject_cast<D*>(action);
  if (!a) return;
  // The three modes form an exclusive group with one checked from the start, so one of these
  // branches applies. For files, Oldest gives mode 3 and otherwise mode 2.
  if (m_rbSpecificDate->isChecked())
    a->setProperty("MatchMode", D::dmStatic);
  else if (m_rbLastRun->isChecked())
    a->setProperty("MatchMode", D::dmLastRun);
  else if (m_rbDateFileFolder->isChecked())
    a->setProperty("MatchMode", m_rbOldest->isChecked() ? D::dmFileFolderOldest : D::dmFileFolderNewest);
  a->SetStaticDate(QDateTime(m_edtSpecificDate->date(), m_edtSpecificTime->time()));
  QString error;
  // This runs in every mode, like the static date above; the action skips the write when the time
  // is unchanged. A store that fails brings up a message and no more: the properties below are
  // still written.
  if (!a->SetLastRunDateTime(m_lastRun, ObjectValues(this), &error))
    OrvUIServices(this).ShowMessage(this, QStringLiteral("File Dependency"),
                                    QStringLiteral("The last run time could not be kept: ") + error);
  a->setProperty("DateFileFolderPath", m_txtFileFolder->text());
  a->setProperty("DateFolderRecurse", m_cbRecurse->isChecked());
  a->setProperty("AllowTolerance", m_cbTolerance->isChecked());
  a->setProperty("ToleranceLength", m_edtToleranceLength->value());
  a->setProperty("AllowOverride", m_cbOverride->isChecked());
  a->setProperty("OverrideVariable", m_cmbVariables->currentText());
  a->setProperty("ExecuteOnFileNotFound", m_cbFileNotFound->isChecked());
}

// Enables the widgets that belong to the checked mode and disables those of the other two. The
// tolerance, override and not-found options stay enabled in every mode.
void TDependencyDateFrame::UpdateControls() {
  const bool specific = m_rbSpecificDate->isChecked();
  const bool lastRun = m_rbLastRun->isChecked();
  const bool files = m_rbDateFileFolder->isChecked();
  m_edtSpecificDate->setEnabled(specific);
  m_edtSpecificTime->setEnabled(specific);
  // The casts give the list one element type, which its deduction needs as the pointers differ in
  // class.
  for (QWidget* w : {static_cast<QWidget*>(m_lblLastExecute), static_cast<QWidget*>(m_btnReset),
                     static_cast<QWidget*>(m_btnNow)})
    w->setEnabled(lastRun);
  for (QWidget* w : {static_cast<QWidget*>(m_txtFileFolder), static_cast<QWidget*>(m_rbNewest),
                     static_cast<QWidget*>(m_rbOldest), static_cast<QWidget*>(m_cbRecurse)})
    w->setEnabled(files);
  // The browse button belongs to the helper and isn't a member, so it is looked up by name: the
  // txtFileFolder given to OrvAddBrowseEdit plus Browse.
  if (QWidget* browse = findChild<QWidget*>(QStringLiteral("txtFileFolderBrowse"))) browse->setEnabled(files);
}

// Has to be called after each change of m_lastRun, as ReadActionData and both buttons do.
void TDependencyDateFrame::UpdateLastRunCaption() {
  m_lblLastExecute->setText(QStringLiteral("(Currently ") + OrvFormatDateTime(QStringLiteral("c"), m_lastRun) +
                            QStringLiteral(")"));
}

// The text ends the sentence begun by the check box and the spin box. Just the value 1 takes the
// singular; 0 reads "0 minutes after the specified date".
void TDependencyDateFrame::UpdateToleranceCaption() {
  m_lblTolerances->setText(m_edtToleranceLength->value() == 1 ? QStringLiteral("minute after the specified date")
                                                               : QStringLiteral("minutes after the specified date"));
}
