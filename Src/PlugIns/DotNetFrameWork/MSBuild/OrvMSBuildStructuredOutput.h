#pragma once

#include "PlugIns/DotNetFrameWork/MSBuild/OrvMSBuildLocator.h"

#include <QString>

class TOrvAction;

// Turns the lines our MSBuild logger writes into the action's messages,
// groups and counts. A line "|NN|text" carries a two-digit tag; anything else
// is plain text, sent as it is.
class TOrvMSBuildStructuredOutputHelper {
public:
  explicit TOrvMSBuildStructuredOutputHelper(TOrvAction& action) : m_action(action) {}

  // Counters to 0; groups the previous run left are forgotten (the host closed them).
  void Start();
  void ProcessLine(const QString& line);
  // Without the logger: MSBuild's summary lines "  2 Warning(s)" and "  1 Error(s)" add to the counts.
  void CountSummary(const QString& line);

  int WarningCount() const { return m_warningCount; }
  int ErrorCount() const { return m_errorCount; }

  // The logger assembly of an MSBuild version; empty for vUnknown.
  static QString GetLoggerAssembly(TMSBuildVersion version);

private:
  void EndGroup(int tag);

  TOrvAction& m_action;
  int m_warningCount = 0;
  int m_errorCount = 0;
  int m_openGroups = 0;  // groups the logger opened and has not ended
};
