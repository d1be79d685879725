#include "PlugIns/FileAndMiscPackage/Misc/OrvDateTimeAction.h"

#include "Core/Base/OrvDateTimeFormat.h"
#include "Core/Base/OrvVariableType.h"
#include "Core/Base/OrvVariables.h"

#include <exception>

namespace {

const char* const kUnitWords[] = {"seconds", "minutes", "hours", "days", "weeks", "months", "years"};
const char* const kUnitShort[] = {" sec", " min", " hrs", " days", " weeks", " months", " years"};

QString Quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

}  // namespace

TCustomDateTimeAction::TCustomDateTimeAction(QObject* parent) : TOrvAction(parent) {}

QString TCustomDateTimeAction::ForceSeparatorsIn(QString format) {
  for (const QString separator : {QStringLiteral(":"), QStringLiteral("/")}) {
    format.replace(Quoted(separator), separator);
    format.replace(QLatin1Char('\'') + separator + QLatin1Char('\''), separator);
    format.replace(separator, Quoted(separator));
  }
  return format;
}

QDateTime TCustomDateTimeAction::Manipulate(const QDateTime& value, TManipulationUnit unit, int amount) {
  switch (unit) {
    case Seconds: return value.addSecs(amount);
    case Minutes: return value.addSecs(qint64(amount) * 60);
    case Hours: return value.addSecs(qint64(amount) * 3600);
    case Days: return value.addDays(amount);
    case Weeks: return value.addDays(qint64(amount) * 7);
    case Months: return value.addMonths(amount);
    case Years: return value.addYears(amount);
  }
  return value;
}

bool TCustomDateTimeAction::Execute() {
  QString variable;
  try {
    variable = ExpandExpression(m_orvVariable, true).trimmed();
  } catch (const EFailAction& e) {
    SendMessage(QStringLiteral("Error Expanding String property (Variable) : ") + e.Message(), stError);
    return false;
  }
  if (!IsVariableDefined(variable)) {
    SendMessage(QStringLiteral("Variable : ") + variable + QStringLiteral(" - does not exist!"), stError);
    return false;
  }
  if (variable.isEmpty()) {
    SendMessage(QStringLiteral("Variable name must be specified!"), stError);
    return false;
  }
  QString format;
  try {
    format = ExpandExpression(m_dateFormat, true);
  } catch (const EFailAction& e) {
    SendMessage(QStringLiteral("Error Expanding String property (DateFormat) : ") + e.Message(), stError);
    return false;
  }
  if (format.trimmed().isEmpty()) {
    SendMessage(QStringLiteral("A Date Format must be specified!"), stError);
    return false;
  }
  if (m_forceSeparators) format = ForceSeparatorsIn(format);

  QDateTime value;
  switch (m_dateSource) {
    case UseCurrent: value = QDateTime::currentDateTime(); break;
    case UseSpecified: value = m_theDate; break;
    case UseUTC: value = QDateTime::currentDateTimeUtc(); break;
    case UseInputVariable: {
      QString why;
      if (!OrvVariantToDateTime(GetVariableValue(m_inputVariable), value, &why)) {
        SendMessage(QStringLiteral("Error getting datetime from input variable : ") + why, stError);
        return false;
      }
      break;
    }
  }

  QString amountText;
  if (!TryExpandExpression(QStringLiteral("Manipulation Value"), m_manipulationValue, false, amountText)) return false;
  if (!amountText.isEmpty()) {
    bool ok = false;
    int amount = amountText.trimmed().toInt(&ok);
    if (!ok) {
      SendMessage(QStringLiteral("Error converting manipulation value to integer: ") + amountText, stError);
      return false;
    }
    if (m_manipulationType == Subtract) amount = -amount;
    value = Manipulate(value, m_manipulationUnit, amount);
    const QString word = QLatin1Char(' ') + QLatin1String(kUnitWords[m_manipulationUnit]);
    if (m_manipulationType == Subtract)
      SendMessage(QStringLiteral("Subtracted ") + QString::number(qAbs(qint64(amount))) + word, stInformation);
    else
      SendMessage(QStringLiteral("Added ") + QString::number(amount) + word, stInformation);
  }

  QString text;
  const TOrvVariableType type = OrvVariableTypeOf(GetVariableValue(variable));
  if (type == vtDateTime) {
    if (!SetVariable(variable, value)) {
      SendMessage(QStringLiteral("Error setting date time to variable [%1]. Reported error [%2].")
                      .arg(variable, QStringLiteral("the variable is read-only")),
                  stError);
      return false;
    }
    text = TOrvVariableStore::ToText(GetVariableValue(variable));
  } else if (type != vtOther) {
    text = format.compare(QLatin1String("o"), Qt::CaseInsensitive) == 0
               ? OrvDateTimeToISO8601(value, m_dateSource == UseUTC)
               : OrvFormatDateTime(format, value);
    if (!SetVariable(variable, text)) {
      SendMessage(QStringLiteral("Error converting date time formatted string [%1] to variable [%2]. Reported error "
                                 "[%3].")
                      .arg(text, variable, QStringLiteral("the variable is read-only")),
                  stError);
      return false;
    }
  }
  SendMessage(QStringLiteral("Set Variable ") + Quoted(variable) + QStringLiteral(" to ") + Quoted(text), stSuccess);
  return true;
}

QString TCustomDateTimeAction::GetFormattedDescription() {
  QString source;
  switch (m_dateSource) {
    case UseCurrent: source = QStringLiteral("current"); break;
    case UseSpecified: source = QStringLiteral("specified"); break;
    case UseInputVariable: source = QStringLiteral("input variable ") + m_inputVariable; break;
    case UseUTC: source = QStringLiteral("utc"); break;
  }
  QString amount;
  if (!m_manipulationValue.isEmpty())
    amount = (m_manipulationType == Subtract ? QStringLiteral("(- ") : QStringLiteral("(+ ")) + m_manipulationValue +
             QLatin1String(kUnitShort[m_manipulationUnit]) + QStringLiteral(") ");
  return QStringLiteral("Put ") + source + QStringLiteral(" date/time ") + amount + QStringLiteral("into variable ") +
         m_orvVariable;
}

void TCustomDateTimeAction::GetHiddenProperties(QStringList& list) {
  TOrvAction::GetHiddenProperties(list);
  list << QStringLiteral("UseNow");
}

TOrvPropertyTable TCustomDateTimeAction::PropertyTable() {
  return {
      {"[DateTime]", "", ""},
      {"InputVariable", "Input Variable", ""},
      {"OrvVariable", "Output Variable", "Variable to set"},
      {"DateFormat", "Date Format", "Date Format - eg. dd/mm/yyyy, d mmm yy, etc."},
      {"TheDate", "The Date", "The Date to use"},
      {"UseNow", "Use Now", "Uses the current datetime instead of \"The Date\""},
      {"ForceSeparators", "ForceSeparators",
       "Ignore regional settings for the separators and literally use the separators specified in Date Format"},
      {"ManipulationType", "Manipulation Type", "Add or Subtract a value to/from the date/time"},
      {"ManipulationUnit", "Manipulation Unit", "The date/time unit to add or subtract from the date/time"},
      {"ManipulationValue", "Manipulation Value", "The amount of units to add or subtract from the date/time"},
  };
}

void TCustomDateTimeAction::GetPropertyAlias(QStringList& list) {
  TOrvAction::GetPropertyAlias(list);
  OrvAppendPropertyAlias(list, PropertyTable());
}

void TCustomDateTimeAction::GetPropertyHelp(QStringList& list) {
  TOrvAction::GetPropertyHelp(list);
  OrvAppendPropertyHelp(list, PropertyTable());
}
