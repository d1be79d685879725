/*
 * Builds the page that edits a read action, together with the typed value editor it embeds. The
 * binder moves each property between the action and its widget, in both directions. The value
 * editor keeps a text line, a check box and a spin box in one stack, and m_type decides which is
 * shown and which supplies the value. A click on another type converts the shown value first and
 * then emits TypeChanged, which lets the page enable or disable variable expansion.
 */
#include "PlugIns/FileAndMiscPackage/RegistryIni/OrvReadIniFileFrame.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "PlugIns/FileAndMiscPackage/RegistryIni/OrvIniFile.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

// The current text goes in through name and the chosen file comes back in it. The edit is left as
// it was when the helper returns false.
void OrvBrowseForIniFile(QWidget* page, QLineEdit* edit) {
  QString name = edit->text();
  if (ActionBrowseForFile(page, QStringLiteral("Select Ini File"),
                          QStringLiteral("Configuration Files(*.ini)|*.ini|All Files|*.*"), QStringLiteral("*.ini"),
                          name))
    edit->setText(name);
}

TIniValueEditor::TIniValueEditor(const char* editName, const QString& editHint, QWidget* parent)
    : QWidget(parent),
      m_buttons{Named(new QRadioButton(QStringLiteral("String"), this), "rbString"),
                Named(new QRadioButton(QStringLiteral("Boolean"), this), "rbBoolean"),
                Named(new QRadioButton(QStringLiteral("Integer"), this), "rbInteger")},
      m_stack(new QStackedWidget(this)),
      m_edit(Named(new QLineEdit(this), editName)),
      m_check(Named(new QCheckBox(QStringLiteral("False"), this), "chkBoolValue")),
      m_spin(Named(new QSpinBox(this), "spnIntValue")) {
  m_edit->setToolTip(editHint);
  // A spin box defaults to 0 to 99, so without the full int range a stored 500 would be clamped to
  // 99.
  m_spin->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  m_buttons[0]->setChecked(true);
  auto* group = new QButtonGroup(this);
  auto* row = new QHBoxLayout;
  for (int i = 0; i < 3; ++i) {
    // The button id is also the stack index, so the buttons and the three addWidget calls below
    // must keep one order: string, boolean, integer.
    group->addButton(m_buttons[i], i);
    row->addWidget(m_buttons[i]);
  }
  row->addStretch();
  m_stack->addWidget(m_edit);
  m_stack->addWidget(m_check);
  m_stack->addWidget(m_spin);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(row);
  layout->addWidget(m_stack);
  connect(m_check, &QCheckBox::toggled, this, [this](bool on) { m_check->setText(on ? "True" : "False"); });
  // idClicked follows a click and not setChecked, so SetType can move the buttons without
  // converting the value or emitting TypeChanged.
  connect(group, &QButtonGroup::idClicked, this, [this](int id) {
    // Switch must not run with equal types: from string to string it would replace the text with
    // the spin box number.
    if (id == m_type) return;
    Switch(m_type, id);
    emit TypeChanged();
  });
}

int TIniValueEditor::Type() const { return m_type; }

// Selects the type without converting anything; the value is loaded apart, by SetValue. A number
// outside 0 to 2 falls back to string.
void TIniValueEditor::SetType(int type) {
  if (type < 0 || type > 2) type = 0;
  m_buttons[type]->setChecked(true);
  m_type = type;
  m_stack->setCurrentIndex(type);
}

// Carries the shown value from one editor to the other. The text "abc" becomes 0 as an integer,
// and " TRUE " becomes a ticked box. Conversion can lose detail: the integer 5 becomes True, and
// going back to integer gives 1.
void TIniValueEditor::Switch(int from, int to) {
  const QString text = m_edit->text();
  const bool flag = m_check->isChecked();
  const int number = m_spin->value();
  m_type = to;
  m_stack->setCurrentIndex(to);
  if (to == 0) {
    m_edit->setText(from == 1 ? (flag ? "True" : "False") : QString::number(number));
  } else if (to == 1) {
    m_check->setChecked(from == 0 ? text.toLower().trimmed() == QLatin1String("true") : number > 0);
  } else {
    bool ok = false;
    const int parsed = text.trimmed().toInt(&ok);
    m_spin->setValue(from == 0 ? (ok ? parsed : 0) : (flag ? 1 : 0));
  }
}

QString TIniValueEditor::Value() const {
  switch (m_type) {
    case 1: return m_check->isChecked() ? QStringLiteral("True") : QStringLiteral("False");
    case 2: return QString::number(m_spin->value());
    default: return m_edit->text();
  }
}

// Fills all three editors whatever the type, so SetType and SetValue may be called in either
// order. The value "7" gives the text 7, a cleared box and the number 7.
void TIniValueEditor::SetValue(const QString& value) {
  m_edit->setText(value);
  m_check->setChecked(value.toLower().trimmed() == QLatin1String("true"));
  bool ok = false;
  const int number = value.trimmed().toInt(&ok);
  m_spin->setValue(ok ? number : 0);
}

TReadIniFrame::TReadIniFrame(QWidget* parent)
    : QWidget(parent),
      m_txtIniFile(Named(new QLineEdit(this), "txtIniFile")),
      m_txtSection(Named(new QLineEdit(this), "txtSection")),
      m_txtValueName(Named(new QLineEdit(this), "txtValueName")),
      m_value(new TIniValueEditor("txtDefaultValue", QStringLiteral("Default Value"), this)),
      m_chkExpandVariables(
          Named(new QCheckBox(QStringLiteral("Expand variables in value"), this), "chkExpandVariables")),
      m_cboVariables(Named(new TVariableCombo(this), "cboVariables")) {
  m_txtIniFile->setToolTip(QStringLiteral("Ini File Location"));
  m_txtSection->setToolTip(QStringLiteral("Section Name"));
  m_cboVariables->SetEmptyFirstEntry(true);
  m_cboVariables->SetWritableOnly(true);
  auto* browse = Named(new QToolButton(this), "btnBrowseIniFile");
  browse->setText(QStringLiteral("..."));
  connect(browse, &QToolButton::clicked, this, [this] { OrvBrowseForIniFile(this, m_txtIniFile); });
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(m_txtIniFile);
  fileRow->addWidget(browse);
  auto* form = new QFormLayout(this);
  form->addRow(QStringLiteral("Ini File:"), fileRow);
  form->addRow(QStringLiteral("Section:"), m_txtSection);
  form->addRow(QStringLiteral("Value Name:"), m_txtValueName);
  form->addRow(QStringLiteral("Value Type / Default:"), m_value);
  form->addRow(QString(), m_chkExpandVariables);
  form->addRow(QStringLiteral("Variable:"), m_cboVariables);

  m_binder.SetRule([this] { UpdateEnabled(); });
  m_binder.Bind("IniFile", m_txtIniFile);
  m_binder.Bind("Section", m_txtSection);
  m_binder.Bind("ValueName", m_txtValueName);
  m_binder.BindCustom(
      "ValueType", [this](const QVariant& v) { m_value->SetType(v.toInt()); },
      [this] { return QVariant(m_value->Type()); });
  m_binder.BindCustom(
      "DefaultValue", [this](const QVariant& v) { m_value->SetValue(v.toString()); },
      [this] { return QVariant(m_value->Value()); });
  // Stored only for strings; any other type clears it.
  m_binder.BindCustom(
      "ExpandVariablesInValue", [this](const QVariant& v) { m_chkExpandVariables->setChecked(v.toBool()); },
      [this] { return QVariant(m_value->Type() == 0 && m_chkExpandVariables->isChecked()); });
  m_binder.Bind("VariableName", m_cboVariables);
  // The custom bindings hand the binder only a getter and a setter, so the page itself has to
  // listen for type changes.
  connect(m_value, &TIniValueEditor::TypeChanged, this, [this] { UpdateEnabled(); });
}

// Disabling keeps the tick, so going to Integer and back to String brings the earlier choice back.
void TReadIniFrame::UpdateEnabled() { m_chkExpandVariables->setEnabled(m_value->Type() == 0); }

QString TReadIniFrame::PageName() const { return QStringLiteral("Details"); }

void TReadIniFrame::ReadActionData(TOrvAction* action) {
  if (!qobject_cast<TReadIniFileAction*>(action)) return;
  // The combo is filled for this action first, because the binder then selects the stored variable
  // in it.
  m_cboVariables->Populate(action);
  m_binder.Read(action);
}

void TReadIniFrame::WriteActionData(TOrvAction* action) {
  if (qobject_cast<TReadIniFileAction*>(action)) m_binder.Write(action);
}
