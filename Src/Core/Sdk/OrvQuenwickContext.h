#pragma once

#include "Core/Sdk/OrvCoreExport.h"

#include <QString>

// The Quenwick CI agent's side of a build.
class ORVCORE_EXPORT TQuenwickContext {
public:
  // A job on the agent sets $ORV_QUENWICK_AGENT; set and not empty means we run under it.
  static bool IsRunningUnderAgent();
};
ORVCORE_EXPORT TQuenwickContext& QuenwickContext();

struct ORVCORE_EXPORT TQuenwickImportSettings {
  bool failIfTestFails = true;
  bool failIfTestErrors = true;
  bool quiet = false;
  bool verbose = false;
};

// The service line asking the agent to import a unit-test report of that kind
// ("nunit", "junit"); the path goes in as it stands.
ORVCORE_EXPORT QString OrvQuenwickImportLine(const QString& kind, const QString& resultFile,
                                             const TQuenwickImportSettings& settings);

// A path the line can carry: a single quote would end the attribute and a line
// break the line, so such a path is refused.
ORVCORE_EXPORT bool OrvQuenwickCanCarryPath(const QString& resultFile);
