/*
 * Lets the user edit a TDateDiffAction: the start variable, now or a second variable as the end,
 * the kind of result and the variable that receives it. The constructor builds the widgets and
 * ties them to the action's properties by name through m_binder, which carries the values in
 * ReadActionData and WriteActionData. The action is also kept in m_action, because the result list
 * depends on its variables and their current types. That list is refilled after a read and when
 * another result type is picked.
 */
#include "PlugIns/FileAndMiscPackage/Misc/OrvDateDiffActionFrame.h"

#include "Core/Base/OrvVariableType.h"
#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Designer/OrvPageHelpers.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvDateDiffAction.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Indexed by the position in m_cmbTimeFormat, so the order has to stay that of TTimeFormat:
// position 3, ShortColon, shows "1:5.23".
const char* const kExamples[] = {"1 minute 5 seconds", "2 hours 1 minute 5 seconds", "1m 5s", "1:5.23", "1:05:023",
                                 "2h 1m 5s 23ms"};

}  // namespace

TDateDiffActionFrame::TDateDiffActionFrame(QWidget* parent)
    : QWidget(parent),
      m_cboStart(Named(new TVariableCombo(this), "cboStart")),
      m_rbNow(Named(new QRadioButton(QStringLiteral("Now"), this), "rbNow")),
      m_rbVariable(Named(new QRadioButton(QStringLiteral("Variable"), this), "rbVariable")),
      m_cboEnd(Named(new TVariableCombo(this), "cboEnd")),
      m_cmbResultType(Named(new QComboBox(this), "cmbResultType")),
      m_cmbTimeFormat(Named(new QComboBox(this), "cmbTimeFormat")),
      m_lblExample(Named(new QLabel(this), "lblExample")),
      m_cboResult(Named(new TVariableCombo(this), "cboResult")) {
  m_rbNow->setChecked(true);
  for (TVariableCombo* combo : {m_cboStart, m_cboEnd, m_cboResult}) combo->SetEmptyFirstEntry(true);
  // Positions double as TResultType values, since the code below compares the index with
  // Formatted, which is 0. The blank ninth entry sits at 8, which is None.
  m_cmbResultType->addItems({QStringLiteral("Formatted"), QStringLiteral("Years"), QStringLiteral("Months"),
                             QStringLiteral("Days"), QStringLiteral("Hours"), QStringLiteral("Minutes"),
                             QStringLiteral("Seconds"), QStringLiteral("MilliSeconds"), QString()});
  // Follows the order of TTimeFormat and kExamples. A new format needs an entry in all three and a
  // higher bound in UpdateControls.
  m_cmbTimeFormat->addItems({QStringLiteral("Default"), QStringLiteral("Full"), QStringLiteral("Short Abbreviated"),
                             QStringLiteral("Short Colon Separated"),
                             QStringLiteral("Short Colon Separated Zero Padded"),
                             QStringLiteral("Full Time Abbreviated")});
  m_lblExample->setEnabled(false);

  auto* main = Named(new QGroupBox(QStringLiteral("DateTime Difference"), this), "grpMain");
  auto* mainLayout = new QVBoxLayout(main);
  auto* start = Named(new QGroupBox(QStringLiteral("Start DateTime Variable"), main), "grpStart");
  (new QVBoxLayout(start))->addWidget(m_cboStart);
  auto* end = Named(new QGroupBox(QStringLiteral("End DateTime Source"), main), "grpEnd");
  auto* endGrid = new QGridLayout(end);
  endGrid->addWidget(m_rbNow, 0, 0);
  endGrid->addWidget(m_rbVariable, 1, 0);
  endGrid->addWidget(m_cboEnd, 1, 1);
  auto* format = Named(new QGroupBox(QStringLiteral("Output Format"), main), "grpFormat");
  auto* formatGrid = new QGridLayout(format);
  formatGrid->addWidget(m_cmbResultType, 0, 0, 1, 2);
  formatGrid->addWidget(new QLabel(QStringLiteral("Format Type"), format), 1, 0);
  formatGrid->addWidget(m_cmbTimeFormat, 1, 1);
  formatGrid->addWidget(m_lblExample, 2, 1);
  auto* output = Named(new QGroupBox(QStringLiteral("Output Variable"), main), "grpOutput");
  (new QVBoxLayout(output))->addWidget(m_cboResult);
  for (QWidget* w : std::initializer_list<QWidget*>{start, end, format, output}) mainLayout->addWidget(w);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(main);
  layout->addStretch();

  m_binder.Bind("StartDateVariableName", m_cboStart);
  m_binder.BindChoice("EndDateSource",
                      {{m_rbNow, TDateDiffAction::dsNow}, {m_rbVariable, TDateDiffAction::dsVariable}});
  // Only kept with "Variable"; cleared otherwise.
  m_binder.BindCustom(
      "EndDateVariableName", [this](const QVariant& stored) { m_cboEnd->SetVariableName(stored.toString()); },
      [this] { return QVariant(m_rbVariable->isChecked() ? m_cboEnd->VariableName() : QString()); }, {m_cboEnd});
  m_binder.BindIndex("ResultType", m_cmbResultType);
  m_binder.BindIndex("TimeFormat", m_cmbTimeFormat);
  m_binder.Bind("ResultVariableName", m_cboResult);
  m_binder.SetRule([this] { UpdateControls(); });
  // A read can change this box too, but ReadActionData then does the refill itself, once the
  // stored values are in place.
  connect(m_cmbResultType, &QComboBox::currentIndexChanged, this, [this] {
    if (!m_binder.Reading()) FillResultVariables();
  });
  UpdateControls();
}

QString TDateDiffActionFrame::PageName() const { return QStringLiteral("Date Diff"); }

void TDateDiffActionFrame::UpdateControls() {
  m_cboEnd->setEnabled(m_rbVariable->isChecked());
  m_cmbTimeFormat->setEnabled(m_cmbResultType->currentIndex() == TDateDiffAction::Formatted);
  const int format = m_cmbTimeFormat->currentIndex();
  // currentIndex is -1 when nothing is selected, so the bounds keep the access inside the six
  // examples.
  m_lblExample->setText(format >= 0 && format < 6 ? QLatin1String(kExamples[format]) : QString());
}

void TDateDiffActionFrame::FillResultVariables() {
  // Null before the first read, and again once the action is destroyed, because QPointer clears
  // itself.
  if (!m_action) return;
  const bool formatted = m_cmbResultType->currentIndex() == TDateDiffAction::Formatted;
  QStringList names;
  for (const QString& name : m_action->GetVariablesList(true)) {
    const TOrvVariableType type = OrvVariableTypeOf(m_action->GetVariableValue(name));
    // A Variant variable suits both kinds of result. Otherwise text wants a String and a count
    // wants an Integer, so choosing Days leaves String variables out. The blank None entry is not
    // Formatted and therefore lists Integers too.
    if (type == vtVariant || type == (formatted ? vtString : vtInteger)) names << name;
  }
  // Replacing the names can change the selection, and the blocker keeps that from passing as an
  // edit by the user.
  const QSignalBlocker block(m_cboResult);
  m_cboResult->SetVariableNames(names);  // keeps the chosen name when it is still offered
}

void TDateDiffActionFrame::ReadActionData(TOrvAction* action) {
  auto* diff = qobject_cast<TDateDiffAction*>(action);
  if (!diff) return;
  m_action = diff;
  {
    // Both lists are filled before the binder sets the stored names, with signals blocked so that
    // filling is not taken for an edit.
    const QSignalBlocker start(m_cboStart);
    const QSignalBlocker end(m_cboEnd);
    m_cboStart->Populate(diff);
    m_cboEnd->Populate(diff);
  }
  m_binder.Read(diff);
  FillResultVariables();
  // The binder handled this name while the old list was in place, so it is set again now that the
  // list fits the result type.
  m_cboResult->SetVariableName(diff->property("ResultVariableName").toString());
}

void TDateDiffActionFrame::WriteActionData(TOrvAction* action) {
  if (qobject_cast<TDateDiffAction*>(action)) m_binder.Write(action);
}
