/*
 * Logs variable values while a build runs, either for a chosen list of names or for all variables.
 * Execute picks one of two loops, which share a helper that turns a value into text. The chosen
 * names are kept as a string list but stored as a single text, and a rename of variables can be
 * applied to them. Only the chosen list can make the action fail.
 */
#include "PlugIns/FileAndMiscPackage/Variables/OrvLogVariableValues.h"

#include "Core/Base/OrvValueText.h"
#include "Core/Base/OrvVariables.h"

#include <QDateTime>

namespace {

// A value's text, or nothing for one (an object, say) that has no text form.
bool ValueText(const QVariant& value, QString& text) {
  // An invalid value counts as having text and goes to ToText as well. When the result is false,
  // text is left untouched and the caller supplies a placeholder.
  const int type = value.typeId();
  if (!value.isValid() || type == QMetaType::QStringList || type == QMetaType::QDateTime ||
      value.canConvert<QString>()) {
    text = TOrvVariableStore::ToText(value);
    return true;
  }
  return false;
}

}  // namespace

TOrvLogVariablesAction::TOrvLogVariablesAction(QObject* parent) : TOrvAction(parent) {}

QString TOrvLogVariablesAction::VariableStorageString() const { return OrvStringListText(m_variablesToLog); }

// Replaces the whole list; the text has to be in the form VariableStorageString produces.
void TOrvLogVariablesAction::SetVariableStorageString(const QString& text) {
  m_variablesToLog = OrvParseStringList(text);
}

void TOrvLogVariablesAction::RenameVariableReference(const QStringList& renames) {
  for (const QString& line : renames) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // Skips a line without "=" (-1) and one with nothing before it (0). The first "=" splits the
    // line, so "A=B=C" renames A to "B=C".
    if (eq <= 0) continue;
    const QString oldName = line.left(eq);
    const QString newName = line.mid(eq + 1);
    // Lines are applied in turn to the already changed list: "A=B" followed by "B=C" turns an
    // entry A into C. Entries are compared whole, so a name inside a longer expression is not
    // replaced.
    for (QString& entry : m_variablesToLog)
      if (entry.compare(oldName, Qt::CaseInsensitive) == 0) entry = newName;
  }
}

bool TOrvLogVariablesAction::Execute() { return m_logAllVariables ? LogAll() : LogSelected(); }

bool TOrvLogVariablesAction::LogSelected() {
  SendMessage(QStringLiteral("Current variable values : "), stInformation);
  for (const QString& entry : m_variablesToLog) {
    QString name;
    // An entry may be an expression that yields the name. A failed expansion ends the action,
    // while an empty result is just skipped.
    if (!TryExpandExpression(QStringLiteral("Variable to Log"), entry, false, name)) return false;
    if (name.isEmpty()) continue;
    if (IsVariableDefined(name)) {
      QString value;
      if (!ValueText(GetVariableValue(name), value)) value = QStringLiteral("(Cannot be represented as string)");
      SendMessage(name + QStringLiteral(" = ") + value, stInformation);
      continue;
    }
    const QString missing = QStringLiteral("Variable ") + name + QStringLiteral(" not defined.");
    // The first undefined variable stops the loop here, and values logged before it stay in the
    // log. Without the option it is only a warning, and the action still ends with success.
    if (m_failIfNotDefined) {
      SendMessage(missing, stError);
      return false;
    }
    SendMessage(missing, stWarning);
  }
  SendMessage(QStringLiteral("Success"), stSuccess);
  return true;
}

// The names come from the list of existing variables, so m_failIfNotDefined plays no part and the
// result is true. Sorting without regard to case puts "alpha" before "Beta".
bool TOrvLogVariablesAction::LogAll() {
  SendMessage(QStringLiteral("All variable values : "), stInformation);
  QStringList names = GetVariablesList(false);
  names.sort(Qt::CaseInsensitive);
  for (const QString& name : names) {
    QString value;
    if (!ValueText(GetVariableValue(name), value)) value = QStringLiteral("(Cannot be represented as a string)");
    SendMessage(name + QStringLiteral(" = ") + value, stInformation);
  }
  SendMessage(QStringLiteral("Success"), stSuccess);
  return true;
}

QString TOrvLogVariablesAction::GetFormattedDescription() {
  if (m_logAllVariables) return GetActionName() + QStringLiteral(" [All Variables]");
  return GetActionName() + QStringLiteral(" [Variables: ") + m_variablesToLog.join(QLatin1Char(',')) +
         QStringLiteral("]");
}

// Hides the storage text, which only repeats VariablesToLog in another form.
void TOrvLogVariablesAction::GetHiddenProperties(QStringList& list) {
  TOrvAction::GetHiddenProperties(list);
  list << QStringLiteral("VariableStorageString");
}

// One table feeds both the aliases and the help texts, so a property is described in one place.
TOrvPropertyTable TOrvLogVariablesAction::PropertyTable() {
  return {
      {"[Log Variable Values]", "", ""},
      {"VariablesToLog", "Variables To Log", "A list of all the variables to log"},
      {"FailIfNotDefined", "Fail If Not Defined",
       "Fail the action if a selected variable isn't defined when the action runs"},
      {"LogAllVariables", "Log All Variables", "Log all variables that exist when the action runs"},
  };
}

void TOrvLogVariablesAction::GetPropertyAlias(QStringList& list) {
  TOrvAction::GetPropertyAlias(list);
  OrvAppendPropertyAlias(list, PropertyTable());
}

void TOrvLogVariablesAction::GetPropertyHelp(QStringList& list) {
  TOrvAction::GetPropertyHelp(list);
  OrvAppendPropertyHelp(list, PropertyTable());
}
