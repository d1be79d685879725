#pragma once

#include "Core/Sdk/OrvPropertyInfo.h"
#include "Core/Sdk/TOrvAction.h"

#include <QDateTime>

#include <optional>

// The years the date formats (four-digit years) and ISO 8601 texts handle; a
// date beyond them fails the action rather than wrapping into nonsense.
constexpr int kOrvFirstYear = 1;
constexpr int kOrvLastYear = 9999;
inline bool OrvIsInYearRange(const QDateTime& value) {
  return value.isValid() && value.date().year() >= kOrvFirstYear && value.date().year() <= kOrvLastYear;
}

// Puts a date and time into a variable: now (local or UTC), a fixed date or
// another variable's, optionally moved by an amount of some unit; a DateTime
// variable takes the value, any other the text in a date format.
class TCustomDateTimeAction : public TOrvAction {
  Q_OBJECT
  Q_PROPERTY(TVariableName OrvVariable MEMBER m_orvVariable)
  Q_PROPERTY(QString DateFormat MEMBER m_dateFormat)
  Q_PROPERTY(TDateSource DateSource MEMBER m_dateSource)
  Q_PROPERTY(QDateTime TheDate MEMBER m_theDate)
  Q_PROPERTY(TVariableName InputVariable MEMBER m_inputVariable)
  Q_PROPERTY(bool ForceSeparators MEMBER m_forceSeparators)
  Q_PROPERTY(TManipulationType ManipulationType MEMBER m_manipulationType)
  Q_PROPERTY(TManipulationUnit ManipulationUnit MEMBER m_manipulationUnit)
  Q_PROPERTY(QString ManipulationValue MEMBER m_manipulationValue)
  // Older setting, never stored: True is the current date, False the specified one.
  Q_PROPERTY(bool UseNow READ UseNow WRITE SetUseNow STORED false)
public:
  enum TDateSource : int { UseCurrent = 0, UseSpecified = 1, UseInputVariable = 2, UseUTC = 3 };
  Q_ENUM(TDateSource)
  enum TManipulationType : int { Add = 0, Subtract = 1 };
  Q_ENUM(TManipulationType)
  enum TManipulationUnit : int { Seconds = 0, Minutes = 1, Hours = 2, Days = 3, Weeks = 4, Months = 5, Years = 6 };
  Q_ENUM(TManipulationUnit)

  explicit TCustomDateTimeAction(QObject* parent = nullptr);

  bool Execute() override;
  QString GetFormattedDescription() override;
  void GetHiddenProperties(QStringList& list) override;
  void GetPropertyHelp(QStringList& list) override;
  void GetPropertyAlias(QStringList& list) override;

  bool UseNow() const { return m_dateSource == UseCurrent; }
  void SetUseNow(bool value) { m_dateSource = value ? UseCurrent : UseSpecified; }

  // Every "/" and ":" of the format made a quoted literal, once.
  static QString ForceSeparatorsIn(QString format);
  // The value moved by amount units; months and years keep the day where the
  // target month has it, else take its last day. Nullopt when the result lies
  // outside the years kOrvFirstYear to kOrvLastYear.
  static std::optional<QDateTime> Manipulate(const QDateTime& value, TManipulationUnit unit, qint64 amount);

private:
  static TOrvPropertyTable PropertyTable();

  TVariableName m_orvVariable;
  QString m_dateFormat = QStringLiteral("ddMMyyyy");
  TDateSource m_dateSource = UseCurrent;
  QDateTime m_theDate = QDateTime::currentDateTime();
  TVariableName m_inputVariable;
  bool m_forceSeparators = false;
  TManipulationType m_manipulationType = Add;
  TManipulationUnit m_manipulationUnit = Seconds;
  QString m_manipulationValue;
};

class TDateTimeAction : public TCustomDateTimeAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.datetime.get")
  Q_CLASSINFO("DisplayName", "Get DateTime")
  Q_CLASSINFO("HelpTopic", "1560")
  Q_CLASSINFO("QuickHelp", "Plugins\\GetDateTime.html")
  Q_CLASSINFO("Icon", "HDATETIME")
public:
  Q_INVOKABLE explicit TDateTimeAction(QObject* parent = nullptr) : TCustomDateTimeAction(parent) {}
};
