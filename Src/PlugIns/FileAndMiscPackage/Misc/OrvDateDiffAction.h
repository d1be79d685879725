#pragma once

#include "Core/Sdk/TOrvAction.h"

// Measures the time from a start date in a variable to now or to another
// DateTime variable, and stores a whole count in one unit or a duration text.
class TDateDiffAction : public TOrvAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.datetime.diff")
  Q_CLASSINFO("DisplayName", "Get DateTime Difference")
  Q_CLASSINFO("Icon", "HDATETIME")
  Q_PROPERTY(TVariableName StartDateVariableName MEMBER m_startDateVariableName)
  Q_PROPERTY(TEndDateSource EndDateSource MEMBER m_endDateSource)
  Q_PROPERTY(TVariableName EndDateVariableName MEMBER m_endDateVariableName)
  Q_PROPERTY(TVariableName ResultVariableName MEMBER m_resultVariableName)
  Q_PROPERTY(TResultType ResultType MEMBER m_resultType)
  Q_PROPERTY(TTimeFormat TimeFormat MEMBER m_timeFormat)
public:
  enum TEndDateSource : int { dsNow = 0, dsVariable = 1 };
  Q_ENUM(TEndDateSource)
  enum TResultType : int {
    Formatted = 0,
    Years = 1,
    Months = 2,
    Days = 3,
    Hours = 4,
    Minutes = 5,
    Seconds = 6,
    MilliSeconds = 7,
    None = 8  // sets nothing
  };
  Q_ENUM(TResultType)
  enum TTimeFormat : int {
    Default = 0,
    Full = 1,
    ShortAbbreviated = 2,
    ShortColon = 3,
    ShortColonPadded = 4,
    FullTimeAbbreviated = 5
  };
  Q_ENUM(TTimeFormat)

  Q_INVOKABLE explicit TDateDiffAction(QObject* parent = nullptr);

  bool Execute() override;

  // The text of a signed span of milliseconds in the format.
  static QString GetFormattedResult(qint64 milliseconds, TTimeFormat format);
  // The whole units between two moments, always positive.
  static qint64 CountBetween(qint64 milliseconds, TResultType unit);

private:
  TVariableName m_startDateVariableName;
  TEndDateSource m_endDateSource = dsNow;
  TVariableName m_endDateVariableName;
  TVariableName m_resultVariableName;
  TResultType m_resultType = Formatted;
  TTimeFormat m_timeFormat = Default;
};
