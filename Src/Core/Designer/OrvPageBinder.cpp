/*
 * Holds a list of bindings, each pairing property names with two closures: one puts stored values
 * into controls, the other takes them back out. The Bind calls fill that list through Add, or
 * directly for flag sets, and connect each control's change signal through Watch. Read and Write
 * then walk the list in order, using the action's meta-object, and an invalid value from a closure
 * means "leave the property alone". Two flags decide when the page's rule may run: one is set
 * while Read fills the controls, the other while the rule itself is running. The closures hold
 * plain pointers, so the controls must still exist at each Read and Write.
 */
#include "Core/Designer/OrvPageBinder.h"

#include "Core/Designer/OrvDesignerComponents.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <cmath>
#include <memory>

namespace {

// Enumerations arrive as their own type; the controls want the ordinal.
std::optional<int> Ordinal(const QVariant& value) {
  // Plain numbers convert here at once; the explicit conversion below is for types toInt does not
  // accept. A value that passes neither gives nullopt, which the callers treat as "select
  // nothing".
  bool ok = false;
  const int number = value.toInt(&ok);
  if (ok) return number;
  QVariant copy = value;
  if (copy.convert(QMetaType::fromType<int>())) return copy.toInt();
  return std::nullopt;
}

// A double spin box holds every 32-bit value exactly, but a plain conversion
// to an integer type may round or overflow through a signed type.
QVariant Fit(const QVariant& value, QMetaType type) {
  // Values from the other controls are not doubles and pass through untouched.
  if (value.metaType().id() != QMetaType::Double) return value;
  const double number = std::round(value.toDouble());
  switch (type.id()) {
    // Going through the 64-bit type keeps the upper half of the unsigned range: 4294967295.0
    // arrives as 4294967295. Negative numbers are raised to 0 first, because converting a negative
    // double to an unsigned type is undefined.
    case QMetaType::UInt: return QVariant::fromValue(static_cast<uint>(static_cast<qulonglong>(qMax(0.0, number))));
    case QMetaType::ULongLong: return QVariant::fromValue(static_cast<qulonglong>(qMax(0.0, number)));
    case QMetaType::Int: return QVariant::fromValue(static_cast<int>(number));
    case QMetaType::LongLong: return QVariant::fromValue(static_cast<qlonglong>(number));
    default: return value;
  }
}

// An exclusive group refuses to uncheck its last button, so the exclusion is
// lifted while none is checked.
void CheckOnly(const QList<QRadioButton*>& buttons, QRadioButton* checked) {
  if (checked) {
    // Exclusivity unchecks the other buttons, so nothing else has to be cleared.
    checked->setChecked(true);
    return;
  }
  for (QRadioButton* button : buttons) {
    QButtonGroup* group = button->group();
    // A button in a group follows the group's setting, one without a group its own autoExclusive.
    // The old setting is remembered so that it can be put back unchanged after the uncheck.
    const bool exclusive = group ? group->exclusive() : button->autoExclusive();
    if (group)
      group->setExclusive(false);
    else
      button->setAutoExclusive(false);
    button->setChecked(false);
    if (group)
      group->setExclusive(exclusive);
    else
      button->setAutoExclusive(exclusive);
  }
}

}  // namespace

TOrvPageBinder::TOrvPageBinder(QObject* parent) : QObject(parent) {}

void TOrvPageBinder::SetRule(std::function<void()> rule) { m_rule = std::move(rule); }

// Wraps a binding of one property in the list form that Read and Write work with. Read passes one
// value per property name, so first() always has an element here.
void TOrvPageBinder::Add(QByteArray property, std::function<void(const QVariant&)> read,
                         std::function<QVariant()> write) {
  m_bindings.push_back({{std::move(property)},
                        [read = std::move(read)](const QVariantList& values) { read(values.first()); },
                        [write = std::move(write)] { return QVariantList{write()}; }});
}

void TOrvPageBinder::Bind(const char* property, QLineEdit* edit) {
  Add(
      property, [edit](const QVariant& v) { edit->setText(v.toString()); }, [edit] { return edit->text(); });
  Watch(edit);
}

void TOrvPageBinder::Bind(const char* property, QCheckBox* box) {
  Add(
      property, [box](const QVariant& v) { box->setChecked(v.toBool()); }, [box] { return box->isChecked(); });
  Watch(box);
}

void TOrvPageBinder::Bind(const char* property, QSpinBox* spin) {
  Add(
      property, [spin](const QVariant& v) { spin->setValue(v.toInt()); }, [spin] { return spin->value(); });
  Watch(spin);
}

void TOrvPageBinder::Bind(const char* property, QDoubleSpinBox* spin) {
  Add(
      property, [spin](const QVariant& v) { spin->setValue(v.toDouble()); }, [spin] { return spin->value(); });
  Watch(spin);
}

void TOrvPageBinder::Bind(const char* property, QPlainTextEdit* edit) {
  // The list form is chosen by the type the property holds, so read remembers it for write.
  auto asList = std::make_shared<bool>(false);
  // Both closures share the flag through the shared_ptr, so it lives as long as the binding. Until
  // a first read has set it, write answers a plain string.
  Add(
      property,
      [edit, asList](const QVariant& v) {
        *asList = v.metaType().id() == QMetaType::QStringList;
        // The list "a", "b" is shown as two lines, and write splits them into the same two
        // entries.
        edit->setPlainText(*asList ? v.toStringList().join(QLatin1Char('\n')) : v.toString());
      },
      [edit, asList]() -> QVariant {
        const QString text = edit->toPlainText();
        if (!*asList) return text;
        // Splitting an empty text would give a list with one empty string, so an empty editor is
        // turned into an empty list explicitly.
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
      });
  Watch(edit);
}

void TOrvPageBinder::Bind(const char* property, TVariableCombo* combo) {
  Add(
      property, [combo](const QVariant& v) { combo->SetVariableName(v.toString()); },
      [combo] { return combo->VariableName(); });
  Watch(combo);
}

void TOrvPageBinder::Bind(const char* property, TFileSetCombo* combo) {
  Add(
      property, [combo](const QVariant& v) { combo->SetFileSetName(v.toString()); },
      [combo] { return combo->FileSetName(); });
  Watch(combo);
}

void TOrvPageBinder::BindIndex(const char* property, QComboBox* combo, std::optional<int> whenNone) {
  combo->setProperty(kBoundProperty, QByteArray(property));
  Add(
      property,
      [combo](const QVariant& v) {
        const std::optional<int> index = Ordinal(v);
        // With three items, a stored 1 selects the second, while a stored 5 or -1 or a value that
        // is no number clears the selection.
        combo->setCurrentIndex(index && *index >= 0 && *index < combo->count() ? *index : -1);
      },
      [combo, whenNone]() -> QVariant {
        const int index = combo->currentIndex();
        if (index >= 0) return index;
        // The invalid QVariant makes Write skip the property, so a stored 5 that matched no item
        // survives an untouched page.
        return whenNone ? QVariant(*whenNone) : QVariant();
      });
  Watch(combo);
}

void TOrvPageBinder::BindText(const char* property, QComboBox* combo) {
  Add(
      property,
      [combo](const QVariant& v) {
        const QString text = v.toString();
        int index = -1;
        // The loop does not stop at a match, so among items that differ in case alone the last one
        // is selected.
        for (int i = 0; i < combo->count(); ++i)
          if (combo->itemText(i).compare(text, Qt::CaseInsensitive) == 0) index = i;
        combo->setCurrentIndex(index);
      },
      [combo] { return combo->currentText(); });
  Watch(combo);
}

void TOrvPageBinder::BindChoice(const char* property, QList<std::pair<QRadioButton*, int>> choices) {
  QList<QRadioButton*> buttons;
  for (const auto& [button, stands] : choices) {
    buttons << button;
    button->setProperty(kBoundProperty, QByteArray(property));
    button->setProperty(kStandsFor, stands);
  }
  Add(
      property,
      [choices, buttons](const QVariant& v) {
        const std::optional<int> value = Ordinal(v);
        QRadioButton* checked = nullptr;
        for (const auto& [button, stands] : choices)
          if (value && *value == stands) checked = button;
        CheckOnly(buttons, checked);
      },
      [choices]() -> QVariant {
        for (const auto& [button, stands] : choices)
          if (button->isChecked()) return stands;
        // No button is checked, so the invalid value keeps what the action holds.
        return {};
      });
  for (QRadioButton* button : buttons) Watch(button);
}

// Example with properties A and B and buttons for {}, {A} and {A, B}: when both are True, the
// second and third buttons match and the third, being later, is checked. Writing it back gives
// True, True; the second button would give True, False.
void TOrvPageBinder::BindFlags(QList<QByteArray> properties,
                               QList<std::pair<QRadioButton*, QList<QByteArray>>> choices) {
  QList<QRadioButton*> buttons;
  for (const auto& choice : choices) buttons << choice.first;
  auto read = [properties, choices, buttons](const QVariantList& values) {
    QRadioButton* checked = nullptr;
    // The first button with an empty set is the fallback; the next loop replaces it as soon as a
    // full set matches.
    for (const auto& [button, set] : choices)
      if (set.isEmpty() && !checked) checked = button;
    for (const auto& [button, set] : choices) {
      if (set.isEmpty()) continue;
      bool all = true;
      for (const QByteArray& name : set) {
        // The values come in the order of properties, so a name's position there finds its value.
        // A name missing from properties can never match, and a property the action does not
        // publish counts as False.
        const qsizetype at = properties.indexOf(name);
        all = all && at >= 0 && values.at(at).toBool();
      }
      if (all) checked = button;
    }
    CheckOnly(buttons, checked);
  };
  auto write = [properties, choices] {
    QList<QByteArray> on;
    for (const auto& [button, set] : choices)
      if (button->isChecked()) on = set;
    QVariantList values;
    // One Boolean per property, in the same order, which Write relies on when it pairs them by
    // position. With no button checked, all are False.
    for (const QByteArray& name : properties) values << on.contains(name);
    return values;
  };
  m_bindings.push_back({properties, std::move(read), std::move(write)});
  for (QRadioButton* button : buttons) Watch(button);
}

void TOrvPageBinder::BindCustom(const char* property, std::function<void(const QVariant&)> read,
                                std::function<QVariant()> write, QList<QWidget*> watched) {
  Add(property, std::move(read), std::move(write));
  for (QWidget* control : watched) Watch(control);
}

// Connects the signal that fits the control's kind; a control of another kind is ignored.
void TOrvPageBinder::Watch(QWidget* control) {
  // The most derived kinds first: a combo of names is still a combo.
  if (auto* combo = qobject_cast<QComboBox*>(control)) {
    connect(combo, &QComboBox::currentIndexChanged, this, &TOrvPageBinder::Changed);
    connect(combo, &QComboBox::editTextChanged, this, &TOrvPageBinder::Changed);
  } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    connect(edit, &QLineEdit::textChanged, this, &TOrvPageBinder::Changed);
  } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    // Covers check boxes and radio buttons. Moving between two radio buttons toggles both, so the
    // rule runs for each one that is watched.
    connect(button, &QAbstractButton::toggled, this, &TOrvPageBinder::Changed);
  } else if (auto* spin = qobject_cast<QSpinBox*>(control)) {
    connect(spin, &QSpinBox::valueChanged, this, &TOrvPageBinder::Changed);
  } else if (auto* real = qobject_cast<QDoubleSpinBox*>(control)) {
    connect(real, &QDoubleSpinBox::valueChanged, this, &TOrvPageBinder::Changed);
  } else if (auto* text = qobject_cast<QPlainTextEdit*>(control)) {
    connect(text, &QPlainTextEdit::textChanged, this, &TOrvPageBinder::Changed);
  }
}

void TOrvPageBinder::Changed() {
  // The rule sets controls itself; those changes do not run it again.
  if (m_reading || m_inRule || !m_rule) return;
  m_inRule = true;
  m_rule();
  m_inRule = false;
}

void TOrvPageBinder::Read(QObject* action) {
  const QMetaObject* meta = action->metaObject();
  m_reading = true;
  for (const TBinding& binding : m_bindings) {
    QVariantList values;
    bool any = false;
    for (const QByteArray& name : binding.properties) {
      const int index = meta->indexOfProperty(name.constData());
      values << (index >= 0 ? meta->property(index).read(action) : QVariant());
      any = any || index >= 0;
    }
    // A binding over several properties is read when at least one is published; otherwise its
    // controls stay as they are.
    if (any) binding.read(values);
  }
  m_reading = false;
  // Must follow the reset of m_reading, or Changed would return at once. The rule thus runs once
  // here, with all controls filled.
  Changed();
}

void TOrvPageBinder::Write(QObject* action) const {
  const QMetaObject* meta = action->metaObject();
  for (const TBinding& binding : m_bindings) {
    const QVariantList values = binding.write();
    for (qsizetype i = 0; i < binding.properties.size(); ++i) {
      const int index = meta->indexOfProperty(binding.properties.at(i).constData());
      // Skips properties the action does not publish and invalid values, by which a binding asks
      // to keep what is stored.
      if (index < 0 || i >= values.size() || !values.at(i).isValid()) continue;
      const QMetaProperty property = meta->property(index);
      if (property.isWritable()) property.write(action, Fit(values.at(i), property.metaType()));
    }
  }
}
