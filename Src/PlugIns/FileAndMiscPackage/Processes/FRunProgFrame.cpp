/*
 * Lays out the option page of a program run and ties its controls to the action's properties by
 * name. The constructor registers each binding with m_binder; after that, reading and writing an
 * action is one call to the binder, made once the action's type has been checked. Values that do
 * not fit one control, such as the code page, go through small conversion functions.
 * UpdateControls is the binder's rule and derives which controls are enabled or visible from the
 * current choices. The two classes at the end only preset inherited file and folder editors.
 */
#include "PlugIns/FileAndMiscPackage/Processes/FRunProgFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "PlugIns/FileAndMiscPackage/Processes/FRunProg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <climits>

namespace {

// Labels and patterns alternate between the bars, and a semicolon separates the patterns of one
// label, so a new file type needs both halves.
const QString kProgramFilter =
    QStringLiteral("Program Files (*.exe,*.com)|*.exe;*.com|Batch Files (*.bat)|*.bat|All Files (*.*)|*.*");

// Items of the code-page list in order; "Custom" stands for any other value.
const int kCodePageItems[] = {kOrvCodePageOem, kOrvCodePageAnsi, kOrvCodePageUtf8};
// This is both the length of kCodePageItems and the index of "Custom" in the combo box. Another
// fixed page means a new array entry, a new list text before "Custom" and a higher value here.
constexpr int kCustomItem = 3;

QLabel* Heading(const QString& text, const char* name, QWidget* parent) {
  auto* label = Named(new QLabel(text, parent), name);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  return label;
}

}  // namespace

// Members are initialised in the order of their declaration, not of this list. m_programRow has to
// stay declared before the edit box and button that take it as their parent.
TRunProgramFrame::TRunProgramFrame(QWidget* parent)
    : QWidget(parent),
      m_lblProgramHeading(Heading(QStringLiteral("Program file"), "lblProgramHeading", this)),
      m_programRow(Named(new QWidget(this), "programRow")),
      m_lblParamsHeading(Heading(QStringLiteral("Execute parameters"), "lblParamsHeading", this)),
      m_lblParams(Named(new QLabel(QStringLiteral("Parameters:"), this), "lblParams")),
      m_edtParams(Named(new QLineEdit(this), "edtParams")),
      m_edtProgram(Named(new QLineEdit(m_programRow), "edtProgram")),
      m_btnProgram(Named(new QToolButton(m_programRow), "btnProgram")),
      m_edtStartIn(Named(new QLineEdit(this), "edtStartIn")),
      m_btnStartIn(Named(new QToolButton(this), "btnStartIn")),
      m_chkWait(Named(new QCheckBox(QStringLiteral("Wait for completion"), this), "chkWait")),
      m_chkLogOutput(Named(new QCheckBox(QStringLiteral("Log output"), this), "chkLogOutput")),
      m_chkHideWindow(Named(new QCheckBox(QStringLiteral("Hide window"), this), "chkHideWindow")),
      m_chkCheckReturnCode(
          Named(new QCheckBox(QStringLiteral("Program exit code must be"), this), "chkCheckReturnCode")),
      m_cbComparator(Named(new QComboBox(this), "cbComparator")),
      m_spnReturnCode(Named(new QDoubleSpinBox(this), "spnReturnCode")),
      m_cbCodePage(Named(new QComboBox(this), "cbCodePage")),
      m_spnCodePage(Named(new QSpinBox(this), "spnCodePage")) {
  m_edtProgram->setToolTip(QStringLiteral("Program File"));
  m_btnProgram->setText(QStringLiteral("..."));
  m_edtParams->setToolTip(QStringLiteral("Command Line Parameters"));
  m_edtStartIn->setToolTip(QStringLiteral("Starting Directory"));
  m_btnStartIn->setText(QStringLiteral("..."));
  // The position of each text is the ordinal of the comparator, as the box is bound by index:
  // "equal to" stands at 2, the value of rcEqualTo. Reordering the texts would change the meaning
  // of stored projects.
  m_cbComparator->addItems({QStringLiteral("less than"), QStringLiteral("less than or equal to"),
                            QStringLiteral("equal to"), QStringLiteral("not equal to"),
                            QStringLiteral("greater than or equal to"), QStringLiteral("greater than")});
  m_spnReturnCode->setDecimals(0);
  // The upper end is the largest unsigned 32-bit value, beyond the int range of a QSpinBox.
  m_spnReturnCode->setRange(0, 4294967295.0);
  // The first three texts follow the order of kCodePageItems, and "Custom" has to come last.
  m_cbCodePage->addItems(
      {QStringLiteral("Default (OEM)"), QStringLiteral("Ansi"), QStringLiteral("UTF8"), QStringLiteral("Custom")});
  // The full int range lets any stored code page fit. A narrower one would clamp the value when it
  // is shown, and the clamped number would be written back.
  m_spnCodePage->setRange(INT_MIN, INT_MAX);

  auto* programLayout = new QHBoxLayout(m_programRow);
  // The row is a widget of its own, so it can be hidden in one piece; without margins it lines up
  // with the rows around it.
  programLayout->setContentsMargins(0, 0, 0, 0);
  programLayout->addWidget(m_edtProgram);
  programLayout->addWidget(m_btnProgram);

  auto* parameters = new QGridLayout;
  m_lblParams->setBuddy(m_edtParams);
  auto* startInLabel = new QLabel(QStringLiteral("Start in:"), this);
  startInLabel->setBuddy(m_edtStartIn);
  parameters->addWidget(m_lblParams, 0, 0);
  // Spans two columns, so the box also fills the width that the browse button takes in the row
  // below.
  parameters->addWidget(m_edtParams, 0, 1, 1, 2);
  parameters->addWidget(startInLabel, 1, 0);
  parameters->addWidget(m_edtStartIn, 1, 1);
  parameters->addWidget(m_btnStartIn, 1, 2);

  auto* returnCode = new QHBoxLayout;
  returnCode->addWidget(m_chkCheckReturnCode);
  returnCode->addWidget(m_cbComparator);
  returnCode->addWidget(m_spnReturnCode);
  returnCode->addStretch();

  auto* codePage = new QHBoxLayout;
  auto* codePageLabel = new QLabel(QStringLiteral("Output Codepage"), this);
  codePageLabel->setBuddy(m_cbCodePage);
  codePage->addWidget(codePageLabel);
  codePage->addWidget(m_cbCodePage);
  codePage->addWidget(m_spnCodePage);
  codePage->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_lblProgramHeading);
  layout->addWidget(m_programRow);
  layout->addWidget(m_lblParamsHeading);
  layout->addLayout(parameters);
  layout->addWidget(Heading(QStringLiteral("Options"), "lblOptionsHeading", this));
  layout->addWidget(m_chkWait);
  layout->addWidget(m_chkLogOutput);
  layout->addWidget(m_chkHideWindow);
  layout->addLayout(returnCode);
  layout->addLayout(codePage);
  layout->addStretch();

  // Execute Program alone publishes ProgramName.
  m_binder.Bind("ProgramName", m_edtProgram);
  m_binder.Bind("Params", m_edtParams);
  m_binder.Bind("StartInDir", m_edtStartIn);
  // Must stay ahead of CaptureOutput, whose reader looks at this box. If the box were still
  // unticked, a stored true would show as false and be saved as false.
  m_binder.Bind("WaitForCompletion", m_chkWait);
  // Output is only captured from a program that is waited for; read after the wait box.
  m_binder.BindCustom(
      "CaptureOutput", [this](const QVariant& v) { m_chkLogOutput->setChecked(v.toBool() && m_chkWait->isChecked()); },
      [this] { return m_chkLogOutput->isChecked() && m_chkWait->isChecked(); }, {m_chkLogOutput});
  m_binder.Bind("HideWindow", m_chkHideWindow);
  m_binder.Bind("EnableReturnCodeCheck", m_chkCheckReturnCode);
  // A stored comparison outside the list selects nothing and is kept on write.
  m_binder.BindIndex("ReturnCodeComparator", m_cbComparator);
  m_binder.Bind("ReturnCodeToCheck", m_spnReturnCode);
  // One property is spread over a list and a number box, so both controls are named for this
  // binding.
  m_binder.BindCustom(
      "OutputCodePage", [this](const QVariant& v) { ReadCodePage(v.toInt()); }, [this] { return WrittenCodePage(); },
      {m_cbCodePage, m_spnCodePage});
  m_binder.SetRule([this] { UpdateControls(); });
  connect(m_btnProgram, &QToolButton::clicked, this, &TRunProgramFrame::BrowseProgram);
  connect(m_btnStartIn, &QToolButton::clicked, this, &TRunProgramFrame::BrowseStartIn);
  // Sets a consistent state before the first action is read.
  UpdateControls();
}

QString TRunProgramFrame::PageName() const { return QStringLiteral("Program"); }

void TRunProgramFrame::ReadActionData(TOrvAction* action) {
  // The cast gives null for a null action or another type, and the page then does nothing. The
  // shell action passes, as it derives from the same class.
  if (qobject_cast<TCustomRunProgramAction*>(action)) m_binder.Read(action);
}

void TRunProgramFrame::WriteActionData(TOrvAction* action) {
  if (qobject_cast<TCustomRunProgramAction*>(action)) m_binder.Write(action);
}

void TRunProgramFrame::ReadCodePage(int codePage) {
  // Starts at "Custom", so a code page that matches no fixed entry ends there.
  int item = kCustomItem;
  for (int i = 0; i < kCustomItem; ++i)
    if (kCodePageItems[i] == codePage) item = i;
  m_cbCodePage->setCurrentIndex(item);
  // The number is set for a fixed entry as well, so switching to "Custom" starts from the page in
  // use.
  m_spnCodePage->setValue(codePage);
}

int TRunProgramFrame::WrittenCodePage() const {
  const int item = m_cbCodePage->currentIndex();
  // Indexes 0 to 2 take their value from the table. Both "Custom" and -1, which means no
  // selection, fall back to the number box, and the lower bound keeps -1 out of the array.
  return item >= 0 && item < kCustomItem ? kCodePageItems[item] : m_spnCodePage->value();
}

void TRunProgramFrame::UpdateControls() {
  // Capturing and the exit code check both depend on waiting. The boxes are disabled but keep
  // their ticks, so the earlier choice returns when waiting is switched on again.
  const bool wait = m_chkWait->isChecked();
  m_chkLogOutput->setEnabled(wait);
  m_chkCheckReturnCode->setEnabled(wait);
  // The check box may still be ticked while waiting is off, so both are tested before the
  // comparison controls are enabled.
  const bool check = wait && m_chkCheckReturnCode->isChecked();
  m_cbComparator->setEnabled(check);
  m_spnReturnCode->setEnabled(check);
  m_spnCodePage->setVisible(m_cbCodePage->currentIndex() == kCustomItem);
}

void TRunProgramFrame::BrowseProgram() {
  QString fileName = m_edtProgram->text();
  if (!ActionBrowseForFile(this, QStringLiteral("Select Program File"), kProgramFilter, QString(), fileName)) return;
  // A name that is not an existing file, such as a folder, leaves the edit box as it was.
  if (QFileInfo(fileName).isFile()) m_edtProgram->setText(fileName);
}

void TRunProgramFrame::BrowseStartIn() {
  QString directory = m_edtStartIn->text();
  if (ActionBrowseForDirectory(this, QStringLiteral("Select Start Directory"), directory))
    m_edtStartIn->setText(directory);
}

TRunProgEditor::TRunProgEditor(QObject* parent) : TFileNameEdit(parent) {
  // These presets are narrower than the page's own filter: batch files and .com programs appear
  // here only under "All Files".
  m_defaultExt = QStringLiteral(".exe");
  m_filter = QStringLiteral("Program Files (*.exe)|*.exe|All Files (*.*)|*.*");
  m_title = QStringLiteral("Select Program File");
}

TStartDirectoryEditor::TStartDirectoryEditor(QObject* parent) : TSelectDirectoryEditor(parent) {
  m_title = QStringLiteral("Select Start Directory");
}
