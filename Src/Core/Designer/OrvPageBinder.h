#pragma once

#include "Core/Designer/OrvCoreGuiExport.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QVariant>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;
class QWidget;
class TFileSetCombo;
class TVariableCombo;

// Binds a page's controls to the action's published properties, each once.
// Read copies the properties into the controls and Write copies them back,
// both through the action's meta-object and in the order the bindings were
// made, since setters depend on one another. A property the action does not
// publish is skipped both ways and its control left as it is.
//
// The page's enabling rule is called after a read and on each change of a
// bound or watched control, but never while reading: the controls pass
// through half-read states then.
class ORVCOREGUI_EXPORT TOrvPageBinder : public QObject {
  Q_OBJECT
public:
  explicit TOrvPageBinder(QObject* parent = nullptr);

  void SetRule(std::function<void()> rule);

  void Bind(const char* property, QLineEdit* edit);  // TPasswordEdit too
  void Bind(const char* property, QCheckBox* box);
  void Bind(const char* property, QSpinBox* spin);
  // Written as the property's own number type, so an unsigned 32-bit value survives.
  void Bind(const char* property, QDoubleSpinBox* spin);
  // A string, or a string list a line each.
  void Bind(const char* property, QPlainTextEdit* edit);
  void Bind(const char* property, TVariableCombo* combo);
  void Bind(const char* property, TFileSetCombo* combo);
  // The item index is the number or enumeration ordinal. A stored value
  // outside the list selects nothing; with nothing selected, whenNone is
  // written, or without it the stored value is kept.
  void BindIndex(const char* property, QComboBox* combo, std::optional<int> whenNone = std::nullopt);
  // The item whose text matches without regard to case; none selects nothing
  // and writes the empty text.
  void BindText(const char* property, QComboBox* combo);
  // Radio buttons each standing for one value; a stored value none stands
  // for checks none and is kept on write.
  void BindChoice(const char* property, QList<std::pair<QRadioButton*, int>> choices);
  // Radio buttons each standing for a set of Boolean properties that are
  // True while it is checked (the others False), written in the order of
  // properties. Reading checks the last button whose properties are all
  // True, else the one with an empty set.
  void BindFlags(QList<QByteArray> properties, QList<std::pair<QRadioButton*, QList<QByteArray>>> choices);
  // For a setting no control maps to directly: read receives the stored
  // value, write answers the value to store (an invalid one keeps it).
  // The watched controls call the rule when they change.
  void BindCustom(const char* property, std::function<void(const QVariant&)> read, std::function<QVariant()> write,
                  QList<QWidget*> watched = {});
  // A control the rule looks at that no binding covers.
  void Watch(QWidget* control);

  void Read(QObject* action);
  void Write(QObject* action) const;

  // Index combos and choice buttons carry the property they stand for (and a button its value)
  // as these dynamic properties, so the settings reference can name the captions a page shows.
  static constexpr const char* kBoundProperty = "orvBoundProperty";
  static constexpr const char* kStandsFor = "orvStandsFor";
  bool Reading() const { return m_reading; }

private:
  // One binding may span several properties; the values given to read are
  // invalid for those the action does not publish.
  struct TBinding {
    QList<QByteArray> properties;
    std::function<void(const QVariantList&)> read;
    std::function<QVariantList()> write;
  };
  void Add(QByteArray property, std::function<void(const QVariant&)> read, std::function<QVariant()> write);
  void Changed();

  std::vector<TBinding> m_bindings;
  std::function<void()> m_rule;
  bool m_reading = false;
  bool m_inRule = false;
};
