/*
 * Works out a date and time and stores it in a variable. Execute expands the variable name and the
 * format, takes the moment from the chosen source, moves it with Manipulate when an amount is
 * given, and finally stores either the value or its text. A step that fails ends the run with
 * false, and the output variable is not set before the last step. The other methods give the
 * designer a one-line description of the action and the aliases and help texts of its properties.
 */
#include "PlugIns/FileAndMiscPackage/Misc/OrvDateTimeAction.h"

#include "Core/Base/OrvDateTimeFormat.h"
#include "Core/Base/OrvVariableType.h"
#include "Core/Base/OrvVariables.h"

#include <exception>

namespace {

// Both tables are indexed by TManipulationUnit, so the unit has to be range-checked first, and a
// new unit needs an entry in each at its own number.
const char* const kUnitWords[] = {"seconds", "minutes", "hours", "days", "weeks", "months", "years"};
const char* const kUnitShort[] = {" sec", " min", " hrs", " days", " weeks", " months", " years"};

QString Quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

}  // namespace

TCustomDateTimeAction::TCustomDateTimeAction(QObject* parent) : TOrvAction(parent) {}

// Quotes already standing around a separator are removed before one pair is added, so a second
// pass changes nothing. dd/MM becomes dd"/"MM, and dd"/"MM first goes back to dd/MM and is then
// quoted again. Without the removal it would end up as dd""/""MM.
QString TCustomDateTimeAction::ForceSeparatorsIn(QString format) {
  for (const QString separator : {QStringLiteral(":"), QStringLiteral("/")}) {
    format.replace(Quoted(separator), separator);
    format.replace(QLatin1Char('\'') + separator + QLatin1Char('\''), separator);
    format.replace(separator, Quoted(separator));
  }
  return format;
}

std::optional<QDateTime> TCustomDateTimeAction::Manipulate(const QDateTime& value, TManipulationUnit unit,
                                                           qint64 amount) {
  // An amount that crosses the whole range is refused before the date
  // arithmetic sees it: QDate's months and years are int, and wrap.
  constexpr qint64 kRangeDays = 3652059;  // 0001-01-01 to 9999-12-31
  // Ends at weeks because months and years have no fixed length. The check below has to sort those
  // two out before it indexes this table.
  constexpr qint64 kUnitSeconds[] = {1, 60, 3600, 86400, 7 * 86400};
  const qint64 size = qAbs(amount);
  if (!OrvIsInYearRange(value)) return std::nullopt;
  // The limits come to 119988 months, 9999 years, 521722 weeks or 3652060 days. A larger move
  // leaves the range from any starting date in it.
  if (unit == Months  ? size > 12 * (kOrvLastYear - kOrvFirstYear + 1)
      : unit == Years ? size > kOrvLastYear - kOrvFirstYear + 1
                      : size > (kRangeDays + 1) * 86400 / kUnitSeconds[unit])
    return std::nullopt;
  QDateTime moved = value;
  switch (unit) {
    // These three move by elapsed seconds, while days and longer units keep the local clock time.
    // Across a daylight saving change, 24 hours and 1 day can therefore give different results.
    case Seconds:
    case Minutes:
    case Hours: moved = value.addSecs(amount * kUnitSeconds[unit]); break;
    case Days: moved = value.addDays(amount); break;
    case Weeks: moved = value.addDays(amount * 7); break;
    // The limits above keep the amount far below the largest int, so this cast and the next lose
    // nothing.
    case Months: moved = value.addMonths(int(amount)); break;
    case Years: moved = value.addYears(int(amount)); break;
  }
  // A small move can still cross the edge: 9999-12-31 plus 1 day passes the size check and is
  // refused here.
  if (!OrvIsInYearRange(moved)) return std::nullopt;
  return moved;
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
  // A format is required for a DateTime output as well, although that value is stored without it.
  if (format.trimmed().isEmpty()) {
    SendMessage(QStringLiteral("A Date Format must be specified!"), stError);
    return false;
  }
  if (m_forceSeparators) format = ForceSeparatorsIn(format);

  // Remains invalid if the source number matches no case, and a specified date may be invalid
  // itself. The range check further down turns both into an error.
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
  if (!OrvIsInYearRange(value)) {
    SendMessage(QStringLiteral("Error getting datetime (%1) : the date/time lies outside the years %2 to %3")
                    .arg(m_dateSource == UseInputVariable ? QStringLiteral("InputVariable") : QStringLiteral("TheDate"))
                    .arg(kOrvFirstYear)
                    .arg(kOrvLastYear),
                stError);
    return false;
  }
  // Empty text means no move at all. Text made of blanks is not empty and fails the conversion, as
  // 1.5 does.
  if (!amountText.isEmpty()) {
    bool ok = false;
    // Parsed as int although the variable is wider, so 3000000000 is reported as an error instead
    // of being passed on.
    qint64 amount = amountText.trimmed().toInt(&ok);
    if (!ok) {
      SendMessage(QStringLiteral("Error converting manipulation value to integer: ") + amountText, stError);
      return false;
    }
    if (m_manipulationType == Subtract) amount = -amount;  // 64 bits: the negative of the least int fits
    // The unit indexes kUnitWords just below and kUnitSeconds in Manipulate, so a number outside
    // the enum has to be stopped before either is read.
    if (m_manipulationUnit < Seconds || m_manipulationUnit > Years) {
      SendMessage(QStringLiteral("Error manipulating datetime (Manipulation Unit) : %1 is no unit")
                      .arg(int(m_manipulationUnit)),
                  stError);
      return false;
    }
    const QString word = QLatin1Char(' ') + QLatin1String(kUnitWords[m_manipulationUnit]);
    // The direction is already in the sign: subtracting 3 months arrives as -3, and an error
    // message shows it that way.
    const std::optional<QDateTime> moved = Manipulate(value, m_manipulationUnit, amount);
    if (!moved) {
      SendMessage(QStringLiteral("Error manipulating datetime (Manipulation Value) : moving the date/time by %1%2 "
                                 "leaves the years %3 to %4")
                      .arg(amount)
                      .arg(word)
                      .arg(kOrvFirstYear)
                      .arg(kOrvLastYear),
                  stError);
      return false;
    }
    value = *moved;
    if (m_manipulationType == Subtract)
      SendMessage(QStringLiteral("Subtracted ") + QString::number(qAbs(amount)) + word, stInformation);
    else
      SendMessage(QStringLiteral("Added ") + QString::number(amount) + word, stInformation);
  }

  QString text;
  const TOrvVariableType type = OrvVariableTypeOf(GetVariableValue(variable));
  // The type of the variable's present value decides what is stored. A DateTime variable takes the
  // value itself, and its text is read back afterwards for the success message.
  if (type == vtDateTime) {
    if (!SetVariable(variable, value)) {
      SendMessage(QStringLiteral("Error setting date time to variable [%1]. Reported error [%2].")
                      .arg(variable, QStringLiteral("the variable is read-only")),
                  stError);
      return false;
    }
    text = TOrvVariableStore::ToText(GetVariableValue(variable));
  } else if (type != vtOther) {
    // A format of just "o", in either case, selects the ISO 8601 text instead of the pattern
    // formatter, and that text depends on whether the source was UTC. Forcing separators does not
    // disturb the test, as "o" contains none.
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

// Built from the raw property values without expanding them, so an expression appears as it was
// typed. Adding 3 days to the current time gives "Put current date/time (+ 3 days) into variable "
// and the variable's name.
QString TCustomDateTimeAction::GetFormattedDescription() {
  QString source;
  switch (m_dateSource) {
    case UseCurrent: source = QStringLiteral("current"); break;
    case UseSpecified: source = QStringLiteral("specified"); break;
    case UseInputVariable: source = QStringLiteral("input variable ") + m_inputVariable; break;
    case UseUTC: source = QStringLiteral("utc"); break;
  }
  QString amount;
  // A unit outside the enum adds no unit word here, which keeps the description available where
  // Execute would fail.
  if (!m_manipulationValue.isEmpty())
    amount = (m_manipulationType == Subtract ? QStringLiteral("(- ") : QStringLiteral("(+ ")) + m_manipulationValue +
             QLatin1String(m_manipulationUnit >= Seconds && m_manipulationUnit <= Years ? kUnitShort[m_manipulationUnit]
                                                                                        : "") +
             QStringLiteral(") ");
  return QStringLiteral("Put ") + source + QStringLiteral(" date/time ") + amount + QStringLiteral("into variable ") +
         m_orvVariable;
}

void TCustomDateTimeAction::GetHiddenProperties(QStringList& list) {
  TOrvAction::GetHiddenProperties(list);
  // UseNow is a second view of m_dateSource. Setting it to False would turn a UTC or input
  // variable source into UseSpecified.
  list << QStringLiteral("UseNow");
}

// Rows hold the property name, its alias and its help text. GetPropertyAlias and GetPropertyHelp
// both draw on them, after the entries of the base class.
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
