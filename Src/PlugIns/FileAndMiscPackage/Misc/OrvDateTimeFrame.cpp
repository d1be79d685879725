/*
 * Lets the user edit a TCustomDateTimeAction and see an example of the chosen format. The
 * constructor ties the widgets to the action's properties through m_binder. ReadActionData
 * remembers the action, fills the variable lists and has the binder load the values, and
 * WriteActionData sends them back. The binder's rule calls UpdateControls and UpdatePreview, which
 * use the remembered action to look up the output variable's type and to expand the format, and
 * which also work while there is none. ValidatePage checks that the variables the page needs are
 * chosen.
 */
#include "PlugIns/FileAndMiscPackage/Misc/OrvDateTimeFrame.h"

#include "Core/Base/OrvDateTimeFormat.h"
#include "Core/Base/OrvVariableType.h"
#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvDateTimeAction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

using TAction = TCustomDateTimeAction;

// The type is used as an index without a range check, so the names have to follow the order of
// TOrvVariableType, and a new type needs a name here.
QString TypeName(TOrvVariableType type) {
  static const char* const names[] = {"Variant", "String", "Integer", "Boolean", "DateTime", "Float", "Other"};
  return QLatin1String(names[type]);
}

}  // namespace

TGetDateTimeFrame::TGetDateTimeFrame(QWidget* parent)
    : QWidget(parent),
      m_rbCurrent(
          Named(new QRadioButton(QStringLiteral("Use current date/time (when action is run)"), this), "rbCurrent")),
      m_rbSpecific(Named(new QRadioButton(QStringLiteral("Use specific date/time"), this), "rbSpecific")),
      m_rbVariable(Named(new QRadioButton(QStringLiteral("Use DateTime Variable"), this), "rbVariable")),
      m_rbUtc(Named(new QRadioButton(QStringLiteral("Use current UTC date/time (when action is run)"), this), "rbUtc")),
      m_dtpDate(Named(new QDateEdit(this), "dtpDate")),
      m_dtpTime(Named(new QTimeEdit(this), "dtpTime")),
      m_cboInputVariable(Named(new TVariableCombo(this), "cboInputVariable")),
      m_edtFormat(Named(new QLineEdit(this), "edtFormat")),
      m_lblExample(Named(new QLabel(this), "lblExample")),
      m_chkForceSeparators(Named(new QCheckBox(QStringLiteral("Force date separators"), this), "chkForceSeparators")),
      m_cmbManipulationType(Named(new QComboBox(this), "cmbManipulationType")),
      m_cmbManipulationUnit(Named(new QComboBox(this), "cmbManipulationUnit")),
      m_edtManipulationValue(Named(new QLineEdit(this), "edtManipulationValue")),
      m_cboOutputVariable(Named(new TVariableCombo(this), "cboOutputVariable")),
      m_lblType(Named(new QLabel(this), "lblType")) {
  m_rbCurrent->setChecked(true);
  m_dtpDate->setCalendarPopup(true);
  m_dtpTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
  m_cboInputVariable->SetEmptyFirstEntry(true);
  m_cboOutputVariable->SetEmptyFirstEntry(true);
  // Execute fails when the output variable is read-only, so the list is limited to those that can
  // be written.
  m_cboOutputVariable->SetWritableOnly(true);
  m_edtFormat->setToolTip(QStringLiteral("Date Format"));
  m_edtFormat->setPlaceholderText(QStringLiteral("Date Format"));
  m_cmbManipulationType->addItems({QStringLiteral("Add"), QStringLiteral("Subtract")});
  // Positions in this list and the one above stand for the enum values, so the order has to match
  // TManipulationUnit: Days is at 3 and Years at 6.
  m_cmbManipulationUnit->addItems({QStringLiteral("Seconds"), QStringLiteral("Minutes"), QStringLiteral("Hours"),
                                   QStringLiteral("Days"), QStringLiteral("Weeks"), QStringLiteral("Months"),
                                   QStringLiteral("Years")});

  auto* source = Named(new QGroupBox(QStringLiteral("Date/Time"), this), "grpDateTime");
  auto* sourceGrid = new QGridLayout(source);
  // Radio buttons exclude each other among the children of one parent, so all four sources have to
  // stay in this group box.
  sourceGrid->addWidget(m_rbCurrent, 0, 0, 1, 3);
  sourceGrid->addWidget(m_rbSpecific, 1, 0);
  sourceGrid->addWidget(m_dtpDate, 1, 1);
  sourceGrid->addWidget(m_dtpTime, 1, 2);
  sourceGrid->addWidget(m_rbVariable, 2, 0);
  sourceGrid->addWidget(m_cboInputVariable, 2, 1, 1, 2);
  sourceGrid->addWidget(m_rbUtc, 3, 0, 1, 3);

  auto* options = Named(new QGroupBox(QStringLiteral("Options"), this), "grpOptions");
  auto* optionsLayout = new QVBoxLayout(options);
  optionsLayout->addWidget(
      new QLabel(QStringLiteral("Date/Time format (not available for DateTime Variables)"), options));
  optionsLayout->addWidget(m_edtFormat);
  optionsLayout->addWidget(m_lblExample);
  optionsLayout->addWidget(m_chkForceSeparators);

  auto* manipulate = Named(new QGroupBox(QStringLiteral("Manipulate date/time"), this), "grpManipulate");
  auto* manipulateLayout = new QVBoxLayout(manipulate);
  auto* note = new QLabel(QStringLiteral("This allows you to add or subtract a period of time to/from the date before "
                                         "it is output to the variable"),
                          manipulate);
  note->setWordWrap(true);
  manipulateLayout->addWidget(note);
  auto* manipulateRow = new QHBoxLayout;
  manipulateRow->addWidget(m_cmbManipulationType);
  manipulateRow->addWidget(m_edtManipulationValue);
  manipulateRow->addWidget(m_cmbManipulationUnit);
  manipulateLayout->addLayout(manipulateRow);

  auto* output = Named(new QGroupBox(QStringLiteral("Put into variable"), this), "grpOutput");
  auto* outputRow = new QHBoxLayout(output);
  outputRow->addWidget(m_cboOutputVariable, 1);
  outputRow->addWidget(new QLabel(QStringLiteral("Type"), output));
  outputRow->addWidget(m_lblType);

  auto* layout = new QVBoxLayout(this);
  for (QWidget* w : std::initializer_list<QWidget*>{source, options, manipulate, output}) layout->addWidget(w);
  layout->addStretch();

  m_binder.Bind("OrvVariable", m_cboOutputVariable);
  m_binder.Bind("DateFormat", m_edtFormat);
  // Only the three named buttons store their own value; anything else is the variable.
  m_binder.BindCustom(
      "DateSource",
      [this](const QVariant& stored) {
        const int source = stored.toInt();
        // Qt ignores an attempt to uncheck the checked button of an exclusive set. The old choice
        // therefore goes away when its successor is checked, and a number that matches no button
        // leaves the choice as it was.
        m_rbCurrent->setChecked(source == TAction::UseCurrent);
        m_rbSpecific->setChecked(source == TAction::UseSpecified);
        m_rbVariable->setChecked(source == TAction::UseInputVariable);
        m_rbUtc->setChecked(source == TAction::UseUTC);
      },
      [this] {
        if (m_rbCurrent->isChecked()) return QVariant(int(TAction::UseCurrent));
        if (m_rbSpecific->isChecked()) return QVariant(int(TAction::UseSpecified));
        if (m_rbUtc->isChecked()) return QVariant(int(TAction::UseUTC));
        return QVariant(int(TAction::UseInputVariable));
      },
      {m_rbCurrent, m_rbSpecific, m_rbVariable, m_rbUtc});
  // ShowSourceDate gets -1 here and takes the source from the radio buttons, so those have to be
  // set before this runs. On writing, the two editors are joined into a local date and time
  // whatever the source is, so TheDate then receives what the page shows even when the current
  // time is selected.
  m_binder.BindCustom(
      "TheDate", [this](const QVariant& stored) { ShowSourceDate(-1, stored.toDateTime()); },
      [this] { return QVariant(QDateTime(m_dtpDate->date(), m_dtpTime->time())); }, {m_dtpDate, m_dtpTime});
  m_binder.Bind("InputVariable", m_cboInputVariable);
  m_binder.Bind("ForceSeparators", m_chkForceSeparators);
  m_binder.BindIndex("ManipulationType", m_cmbManipulationType);
  m_binder.BindIndex("ManipulationUnit", m_cmbManipulationUnit);
  m_binder.Bind("ManipulationValue", m_edtManipulationValue);
  m_binder.SetRule([this] {
    UpdateControls();
    UpdatePreview();
  });
  // Sets the enabled states for the initial choice. The preview is not part of this call, so the
  // example stays empty until the rule runs.
  UpdateControls();
}

QString TGetDateTimeFrame::PageName() const { return QStringLiteral("GetDateTime"); }

// Today and now for the current sources (local or UTC), the stored date otherwise.
void TGetDateTimeFrame::ShowSourceDate(int source, const QDateTime& stored) {
  // A negative source means that the buttons decide. With the specific date or the variable
  // checked it stays -1, so neither clock line below applies and the stored date is shown.
  if (source < 0) source = m_rbCurrent->isChecked() ? TAction::UseCurrent : m_rbUtc->isChecked() ? TAction::UseUTC : -1;
  QDateTime shown = stored;
  if (source == TAction::UseCurrent) shown = QDateTime::currentDateTime();
  if (source == TAction::UseUTC) shown = QDateTime::currentDateTimeUtc();
  // The date and time editors ignore invalid values and would keep what they held before, so a
  // missing stored date is shown as now.
  if (!shown.isValid()) shown = QDateTime::currentDateTime();
  m_dtpDate->setDate(shown.date());
  m_dtpTime->setTime(shown.time());
}

void TGetDateTimeFrame::UpdateControls() {
  m_dtpDate->setEnabled(m_rbSpecific->isChecked());
  m_dtpTime->setEnabled(m_rbSpecific->isChecked());
  m_cboInputVariable->setEnabled(m_rbVariable->isChecked());
  const QString output = m_cboOutputVariable->VariableName();
  // Without an output variable or an action the type is unknown. The format stays editable then,
  // since it may still be needed.
  if (output.isEmpty() || !m_action) {
    m_lblType->clear();
    m_edtFormat->setEnabled(true);
    return;
  }
  const TOrvVariableType type = OrvVariableTypeOf(m_action->GetVariableValue(output));
  m_lblType->setText(TypeName(type));
  // A DateTime variable receives the value itself, so the format has no effect on it.
  m_edtFormat->setEnabled(type != vtDateTime);
}

// Neither forced separators nor the manipulation are applied here.
void TGetDateTimeFrame::UpdatePreview() {
  QString format = m_edtFormat->text();
  // The format may contain expressions, and the action expands them so that the example is made
  // from the resulting pattern. Before the first read the text is used as it stands.
  if (m_action) {
    try {
      format = m_action->ExpandExpression(format, false);
    } catch (const EFailAction&) {
      // An expression that cannot be expanded, for instance one typed halfway, blanks the example
      // instead of letting the exception escape into the event loop.
      format.clear();
    }
  }
  if (format.isEmpty()) {
    m_lblExample->clear();
    return;
  }
  // The clock is read anew for the current source alone. For the others the example uses the two
  // editors: with UTC that is the time when they were last filled, and with an input variable it
  // is the date on the page, not the variable's value.
  const QDateTime shown =
      m_rbCurrent->isChecked() ? QDateTime::currentDateTime() : QDateTime(m_dtpDate->date(), m_dtpTime->time());
  m_lblExample->setText(QStringLiteral("Example: ") + OrvFormatDateTime(format, shown));
}

bool TGetDateTimeFrame::ValidatePage(QString& message) {
  QString text;
  // Both problems are gathered before anything is shown, so the user sees them together. The line
  // break at the end of the first text separates it from the second.
  if (m_rbVariable->isChecked() && m_cboInputVariable->VariableName().isEmpty())
    text = QStringLiteral("No Input variable selected\n");
  if (m_cboOutputVariable->VariableName().isEmpty()) text += QStringLiteral("No Output variable selected");
  if (text.isEmpty()) return true;
  // The caller's message is changed on failure only, and the same text is also shown to the user
  // right here.
  message = text;
  OrvUIServices(this).ShowMessage(this, PageName(), text);
  return false;
}

void TGetDateTimeFrame::ReadActionData(TOrvAction* action) {
  auto* dateTime = qobject_cast<TAction*>(action);
  if (!dateTime) return;
  // Has to be set before the binder reads, because the rule's two methods look up variable types
  // and expand the format through it.
  m_action = dateTime;
  {
    // The lists are filled first so that the stored names can be found in them, and the blockers
    // keep the filling from passing as a choice by the user.
    const QSignalBlocker input(m_cboInputVariable);
    const QSignalBlocker output(m_cboOutputVariable);
    m_cboInputVariable->Populate(dateTime);
    m_cboOutputVariable->Populate(dateTime);
  }
  m_binder.Read(dateTime);
}

void TGetDateTimeFrame::WriteActionData(TOrvAction* action) {
  // The cast is to the base class, so TDateTimeAction and other descendants are accepted, while an
  // unrelated action is left untouched.
  if (qobject_cast<TAction*>(action)) m_binder.Write(action);
}
