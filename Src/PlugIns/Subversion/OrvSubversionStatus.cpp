/*
 * Runs the status command, tallies its output by column and decides from the tallies whether the
 * action fails. BeforeExecute clears the counters, OnStdOutData cuts the output into lines for
 * ProcessLine, and InterpretResult reports the totals and then tests the conditions through
 * GetFailCondRes. They share m_counters, whose index order also fixes the order of the name and
 * label tables.
 */
#include "PlugIns/Subversion/OrvSubversionStatus.h"

#include "PlugIns/Subversion/OrvSubversionOptions.h"

namespace {

// Indexed like m_counters; each entry spells the Q_PROPERTY that reads the same counter.
const char* const kCounterNames[TOrvSubversionStatus::kCounterCount] = {
    "TotalItemsModified",   "TotalItemsUnmodified",         "TotalItemsAdded",   "TotalItemsDeleted",
    "TotalItemsInConflict", "TotalItemsWithExtDefinition",  "TotalItemsIgnored", "TotalItemsNotUnderVCS",
    "TotalItemsMissing",    "TotalItemsWithTypeMismatch",   "TotalPropModified", "TotalPropUnModified",
    "TotalPropConflict",    "TotalItemsUnlocked",           "TotalItemsLocked",  "TotalItemsWithHistoryWithCommit",
    "TotalItemsSwitched",   "TotalItemsWithNewerRevisions",
};

// Log texts in the same index order. A swap would put a total beside the wrong label, and a
// missing entry would be a null pointer.
const char* const kLabels[TOrvSubversionStatus::kCounterCount] = {
    "Total Items Modified : ",
    "Total Items Unmodified : ",
    "Total Items Added : ",
    "Total Items Delete : ",
    "Total Items in Conflict : ",
    "Total Items related to Externals Definition : ",
    "Total Items Ignored : ",
    "Total Items Not Under Version Control : ",
    "Total Items Missing : ",
    "Total Items with Type Mismatch : ",
    "Total Properties Modified : ",
    "Total Properties UnModified : ",
    "Total Properties in Conflict : ",
    "Total items Unlocked : ",
    "Total items Locked : ",
    "Total items with History with Commit : ",
    "Total items Switched : ",
    "Total items with Newer Revisions : ",
};

}  // namespace

TOrvSubversionStatus::TOrvSubversionStatus(QObject* parent) : TOrvSubversionBaseAction(parent) {
  m_command = svcStatus;
  SetQuiet(false);
  SetNoRecurse(false);
  // Without defaults the config dir stays as the base class left it.
  if (const IOrvSubversionOptions* options = SubversionDefaults()) SetConfigDir(options->GetConfigDir());
  // ProcessLine looks for newer revisions only while this is on.
  SetShowUpdates(true);
  SetVerbose(false);
  SetNoIgnore(false);
}

bool TOrvSubversionStatus::GetCommandLine(ICommandLineBuilder& builder) {
  return TOrvSubversionBaseAction::GetCommandLine(builder) && AddPath(builder, false);
}

void TOrvSubversionStatus::BeforeExecute(ICommandLineBuilder& builder) {
  TOrvSubversionBaseAction::BeforeExecute(builder);
  // A second run of the same action would otherwise add to the totals of the first.
  m_counters.fill(0);
}

void TOrvSubversionStatus::OnStdOutData(IProcess& process, const QString& line) {
  TOrvSubversionBaseAction::OnStdOutData(process, line);
  // The runner hands over one line without its break; a CR left inside still ends a line.
  qsizetype start = 0;
  while (true) {
    const qsizetype crlf = line.indexOf(QStringLiteral("\r\n"), start);
    if (crlf < 0) break;
    ProcessLine(line.mid(start, crlf + 1 - start));
    start = crlf + 2;
  }
  // The rest after the last CRLF, or the whole text when it has none.
  if (start < line.size()) ProcessLine(line.mid(start));
}

void TOrvSubversionStatus::ProcessLine(const QString& line) {
  // Indexes 0 to 4 are read below without further checks, so short lines are dropped first.
  if (line.size() <= 5) return;
  // A character's position here is its counter: M is 0, a blank 1, ~ 9. A letter not listed, such
  // as R, adds to no item total.
  static const QString column1 = QStringLiteral("M ADCXI?!~");
  const qsizetype item = column1.indexOf(line[0]);
  if (item >= 0) ++m_counters[item];
  // One line can raise several counters: "MM     a.c" raises 0, 10 and 13, while "?       a.c"
  // raises 7, 11 and 13, because its blank columns count as well.
  switch (line[1].unicode()) {
    case ' ': ++m_counters[11]; break;
    case 'C': ++m_counters[12]; break;
    case 'M': ++m_counters[10]; break;
    default: break;
  }
  if (line[2] == u' ') ++m_counters[13];
  if (line[2] == u'L') ++m_counters[14];
  if (line[3] == u'+') ++m_counters[15];
  if (line[4] == u'S') ++m_counters[16];
  if (!GetShowUpdates()) return;
  QChar mark;
  // From Subversion 1.6 on the * stands one place further right, at index 8. On a line too short
  // for it, mark stays a null character and matches nothing.
  if (m_subVersion16OrHigher) {
    if (line.size() > 8) mark = line[8];
  } else if (line.size() >= 8) {
    mark = line[7];
  }
  if (mark == u'*') ++m_counters[17];
}

bool TOrvSubversionStatus::GetFailCondRes(TFailCond cond, TFailLogic logic, int count) const {
  // fcNone is 0, so a condition reads the counter one below its value: fcTotalItemsAdded is 3 and
  // reads counter 2.
  const int value = cond > fcNone && cond <= kCounterCount ? m_counters[cond - 1] : -1;
  switch (logic) {
    case flLT: return value < count;
    case flLTE: return value <= count;
    case flE: return value == count;
    case flGT: return value > count;
    case flGTE: return value >= count;
  }
  return false;
}

bool TOrvSubversionStatus::InterpretResult(quint32 exitCode) {
  bool result = TOrvSubversionBaseAction::InterpretResult(exitCode);
  SendMessage(QString());
  // The totals are logged even when the base class has already failed the action.
  for (int i = 0; i < kCounterCount; ++i) SendMessage(QString::fromLatin1(kLabels[i]) + QString::number(m_counters[i]));
  if (!result) return false;
  int active = 0;
  int holding = 0;
  for (const TCondition& c : m_conditions) {
    if (c.cond == fcNone) continue;
    ++active;
    if (GetFailCondRes(c.cond, c.logic, c.count)) ++holding;
  }
  // Without this exit, AND would compare 0 with 0 and fail an action that has no conditions.
  if (active == 0) return result;
  // With two active conditions of which one holds, AND lets the action pass and OR fails it.
  const bool fail = m_failComparisonLogicAND ? holding == active : holding > 0;
  if (fail) {
    SendMessage(QStringLiteral("Action failed due to \"Fail Action If\" conditions"), stError);
    return false;
  }
  return result;
}

void TOrvSubversionStatus::GetHiddenProperties(QStringList& list) {
  TOrvSubversionBaseAction::GetHiddenProperties(list);
  for (const char* name : kCounterNames) list << QString::fromLatin1(name);
}
