/*
 * Tells whether the build runs under the Quenwick agent and composes the line that asks it to
 * import a test report.
 */
#include "Core/Sdk/OrvQuenwickContext.h"

#include <QtGlobal>

bool TQuenwickContext::IsRunningUnderAgent() { return !qEnvironmentVariableIsEmpty("ORV_QUENWICK_AGENT"); }

TQuenwickContext& QuenwickContext() {
  static TQuenwickContext context;
  return context;
}

namespace {
QString Flag(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
}  // namespace

// Nothing is escaped here, so check the path with OrvQuenwickCanCarryPath first; kind must be free
// of quotes and line breaks as well.
QString OrvQuenwickImportLine(const QString& kind, const QString& resultFile, const TQuenwickImportSettings& s) {
  return QStringLiteral("@@quenwick[importUnitTestResults type='") + kind + QStringLiteral("' filePatterns='") +
         resultFile + QStringLiteral("' failIfTestFails='") + Flag(s.failIfTestFails) +
         QStringLiteral("' failIfTestErrors='") + Flag(s.failIfTestErrors) + QStringLiteral("' quiet='") +
         Flag(s.quiet) + QStringLiteral("' verbose='") + Flag(s.verbose) + QStringLiteral("']");
}

bool OrvQuenwickCanCarryPath(const QString& resultFile) {
  return !resultFile.contains(u'\'') && !resultFile.contains(u'\n') && !resultFile.contains(u'\r');
}
