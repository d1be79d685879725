/*
 * Ties together three views of one set of counters: the properties that expose the totals, the
 * TFailCond values a condition can name, and the indexes ProcessLine fills. Position alone links
 * them, so a counter must keep the same place in each. The conditions live in a four-slot array
 * behind numbered accessors, which give the property system one function per value. BeforeExecute
 * has to come ahead of the output and InterpretResult after it for the totals to be right.
 */
#pragma once

#include "PlugIns/Subversion/OrvSubversionBase.h"

#include <array>

// Runs "svn status" and counts the status lines column by column; up to four
// conditions on the counters can fail the action (all of them or any).
class TOrvSubversionStatus : public TOrvSubversionBaseAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.svn.status")
  Q_CLASSINFO("DisplayName", "Subversion Status")
  Q_CLASSINFO("Icon", "Subversion_Status")
  Q_CLASSINFO("SerializeEncrypted", "Cookie")
public:
  // Each value is its counter's index plus one, which GetFailCondRes takes off again. The page
  // uses these values as combo positions, so an entry added in the middle would make its texts
  // name the wrong conditions unless they move too.
  enum TFailCond : int {
    // Zero marks an unused slot, which InterpretResult skips.
    fcNone,
    fcTotalItemsModified,
    fcTotalItemsUnmodified,
    fcTotalItemsAdded,
    fcTotalItemsDelete,
    fcTotalItemsinConflict,
    fcTotalItemsrelatedtoExternalsDefinition,
    fcTotalItemsIgnored,
    fcTotalItemsNotUnderVersionControl,
    fcTotalItemsMissing,
    fcTotalItemswithTypeMismatch,
    fcTotalPropertiesModified,
    fcTotalPropertiesUnModified,
    fcTotalPropertiesinConflict,
    fcTotalitemsUnlocked,
    fcTotalitemsLocked,
    fcTotalitemswithHistorywithCommit,
    fcTotalitemsSwitched,
    // The last value is 18, equal to kCounterCount; the range check in GetFailCondRes rests on
    // that.
    fcTotalitemswithNewerRevisions,
  };
  // Registers the enum with the meta-object, so that property code can turn its values into names
  // and back.
  Q_ENUM(TFailCond)
  enum TFailLogic : int { flLT, flLTE, flE, flGT, flGTE };
  // The page lists its comparison texts in this order, flLT at 0 to flGTE at 4, and binds them by
  // index.
  Q_ENUM(TFailLogic)
  static constexpr int kCounterCount = 18;

private:
  // The totals have no WRITE function, and STORED false marks them as results of a run, not as
  // settings to be saved.
  Q_PROPERTY(int TotalItemsModified READ Counter0 STORED false)
  Q_PROPERTY(int TotalItemsUnmodified READ Counter1 STORED false)
  Q_PROPERTY(int TotalItemsAdded READ Counter2 STORED false)
  Q_PROPERTY(int TotalItemsDeleted READ Counter3 STORED false)
  Q_PROPERTY(int TotalItemsInConflict READ Counter4 STORED false)
  Q_PROPERTY(int TotalItemsWithExtDefinition READ Counter5 STORED false)
  Q_PROPERTY(int TotalItemsIgnored READ Counter6 STORED false)
  Q_PROPERTY(int TotalItemsNotUnderVCS READ Counter7 STORED false)
  Q_PROPERTY(int TotalItemsMissing READ Counter8 STORED false)
  Q_PROPERTY(int TotalItemsWithTypeMismatch READ Counter9 STORED false)
  Q_PROPERTY(int TotalPropModified READ Counter10 STORED false)
  Q_PROPERTY(int TotalPropUnModified READ Counter11 STORED false)
  Q_PROPERTY(int TotalPropConflict READ Counter12 STORED false)
  Q_PROPERTY(int TotalItemsUnlocked READ Counter13 STORED false)
  Q_PROPERTY(int TotalItemsLocked READ Counter14 STORED false)
  Q_PROPERTY(int TotalItemsWithHistoryWithCommit READ Counter15 STORED false)
  Q_PROPERTY(int TotalItemsSwitched READ Counter16 STORED false)
  Q_PROPERTY(int TotalItemsWithNewerRevisions READ Counter17 STORED false)
  Q_PROPERTY(bool SubVersion16OrHigher MEMBER m_subVersion16OrHigher)
  Q_PROPERTY(QString Path READ GetPath WRITE SetPath)
  Q_PROPERTY(bool ShowUpdates READ GetShowUpdates WRITE SetShowUpdates)
  Q_PROPERTY(bool Verbose READ GetVerbose WRITE SetVerbose)
  Q_PROPERTY(bool NoRecurse READ GetNoRecurse WRITE SetNoRecurse)
  Q_PROPERTY(bool Quiet READ GetQuiet WRITE SetQuiet)
  Q_PROPERTY(bool NoIgnore READ GetNoIgnore WRITE SetNoIgnore)
  Q_PROPERTY(QString UserName READ GetUserName WRITE SetUserName)
  Q_PROPERTY(QString Password READ GetPassword WRITE SetPassword STORED false)
  Q_PROPERTY(QString Cookie READ GetCookie WRITE SetCookie)
  Q_PROPERTY(bool NoAuthCache READ GetNoAuthCache WRITE SetNoAuthCache)
  Q_PROPERTY(bool NonInteractive READ GetNonInteractive WRITE SetNonInteractive)
  Q_PROPERTY(bool IgnoreExternals READ GetIgnoreExternals WRITE SetIgnoreExternals)
  Q_PROPERTY(TFailCond FailCond1 READ GetFailCond1 WRITE SetFailCond1)
  Q_PROPERTY(TFailLogic FailLogic1 READ GetFailLogic1 WRITE SetFailLogic1)
  Q_PROPERTY(int FailCondCount1 READ GetFailCondCount1 WRITE SetFailCondCount1)
  Q_PROPERTY(TFailCond FailCond2 READ GetFailCond2 WRITE SetFailCond2)
  Q_PROPERTY(TFailLogic FailLogic2 READ GetFailLogic2 WRITE SetFailLogic2)
  Q_PROPERTY(int FailCondCount2 READ GetFailCondCount2 WRITE SetFailCondCount2)
  Q_PROPERTY(TFailCond FailCond3 READ GetFailCond3 WRITE SetFailCond3)
  Q_PROPERTY(TFailLogic FailLogic3 READ GetFailLogic3 WRITE SetFailLogic3)
  Q_PROPERTY(int FailCondCount3 READ GetFailCondCount3 WRITE SetFailCondCount3)
  Q_PROPERTY(TFailCond FailCond4 READ GetFailCond4 WRITE SetFailCond4)
  Q_PROPERTY(TFailLogic FailLogic4 READ GetFailLogic4 WRITE SetFailLogic4)
  Q_PROPERTY(int FailCondCount4 READ GetFailCondCount4 WRITE SetFailCondCount4)
  Q_PROPERTY(bool FailComparisonLogicAND MEMBER m_failComparisonLogicAND)

public:
  // Q_INVOKABLE lets the meta-object system create the action without naming the constructor in
  // code.
  Q_INVOKABLE explicit TOrvSubversionStatus(QObject* parent = nullptr);

  bool GetCommandLine(ICommandLineBuilder& builder) override;
  void BeforeExecute(ICommandLineBuilder& builder) override;
  // Accepts text that holds several lines and splits it at each CRLF.
  void OnStdOutData(IProcess& process, const QString& line) override;
  // Can turn a success of the base class into a failure, but not a failure into a success.
  bool InterpretResult(quint32 exitCode) override;
  void GetHiddenProperties(QStringList& list) override;

  // One status line, as svn printed it without its line break.
  void ProcessLine(const QString& line);
  // The counter Cond selects (-1 for none) compared with count.
  bool GetFailCondRes(TFailCond cond, TFailLogic logic, int count) const;
  // The index is not checked; it must be 0 to 17.
  int Counter(int index) const { return m_counters[index]; }
  void SetSubVersion16OrHigher(bool value) { m_subVersion16OrHigher = value; }

  // One getter for each counter, because the READ function of a property takes no index. The
  // number in the name is the index in m_counters.
  int Counter0() const { return m_counters[0]; }
  int Counter1() const { return m_counters[1]; }
  int Counter2() const { return m_counters[2]; }
  int Counter3() const { return m_counters[3]; }
  int Counter4() const { return m_counters[4]; }
  int Counter5() const { return m_counters[5]; }
  int Counter6() const { return m_counters[6]; }
  int Counter7() const { return m_counters[7]; }
  int Counter8() const { return m_counters[8]; }
  int Counter9() const { return m_counters[9]; }
  int Counter10() const { return m_counters[10]; }
  int Counter11() const { return m_counters[11]; }
  int Counter12() const { return m_counters[12]; }
  int Counter13() const { return m_counters[13]; }
  int Counter14() const { return m_counters[14]; }
  int Counter15() const { return m_counters[15]; }
  int Counter16() const { return m_counters[16]; }
  int Counter17() const { return m_counters[17]; }
  // Accessor number n works on slot n - 1: FailCond1 is m_conditions[0] and FailCond4 is
  // m_conditions[3]. The setters store what they get; a condition outside the enum is only caught
  // in GetFailCondRes, where it counts as -1.
  TFailCond GetFailCond1() const { return m_conditions[0].cond; }
  void SetFailCond1(TFailCond v) { m_conditions[0].cond = v; }
  TFailLogic GetFailLogic1() const { return m_conditions[0].logic; }
  void SetFailLogic1(TFailLogic v) { m_conditions[0].logic = v; }
  int GetFailCondCount1() const { return m_conditions[0].count; }
  void SetFailCondCount1(int v) { m_conditions[0].count = v; }
  TFailCond GetFailCond2() const { return m_conditions[1].cond; }
  void SetFailCond2(TFailCond v) { m_conditions[1].cond = v; }
  TFailLogic GetFailLogic2() const { return m_conditions[1].logic; }
  void SetFailLogic2(TFailLogic v) { m_conditions[1].logic = v; }
  int GetFailCondCount2() const { return m_conditions[1].count; }
  void SetFailCondCount2(int v) { m_conditions[1].count = v; }
  TFailCond GetFailCond3() const { return m_conditions[2].cond; }
  void SetFailCond3(TFailCond v) { m_conditions[2].cond = v; }
  TFailLogic GetFailLogic3() const { return m_conditions[2].logic; }
  void SetFailLogic3(TFailLogic v) { m_conditions[2].logic = v; }
  int GetFailCondCount3() const { return m_conditions[2].count; }
  void SetFailCondCount3(int v) { m_conditions[2].count = v; }
  TFailCond GetFailCond4() const { return m_conditions[3].cond; }
  void SetFailCond4(TFailCond v) { m_conditions[3].cond = v; }
  TFailLogic GetFailLogic4() const { return m_conditions[3].logic; }
  void SetFailLogic4(TFailLogic v) { m_conditions[3].logic = v; }
  int GetFailCondCount4() const { return m_conditions[3].count; }
  void SetFailCondCount4(int v) { m_conditions[3].count = v; }

private:
  // One fail rule, which holds when the chosen counter compares with count as logic says. With
  // fcTotalItemsinConflict, flGT and 0, a single conflicted item makes it hold.
  struct TCondition {
    TFailCond cond = fcNone;
    TFailLogic logic = flE;
    int count = 0;
  };

  // Index is the TFailCond value minus one. Zeroed here, so the totals read 0 before the first
  // run, and again by BeforeExecute.
  std::array<int, kCounterCount> m_counters{};
  // Slots may be filled in any order and with gaps, since those left at fcNone take no part in
  // either AND or OR.
  std::array<TCondition, 4> m_conditions{};
  // Chooses where ProcessLine looks for the * of a newer revision: index 7 when false, 8 when
  // true. It is a setting and is not worked out from the output.
  bool m_subVersion16OrHigher = false;
  // By default every filled condition must hold before the action fails.
  bool m_failComparisonLogicAND = true;
};
