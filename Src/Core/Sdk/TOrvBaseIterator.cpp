/*
 * Spreads a loop over repeated calls from the run loop, with the position kept in members between
 * them. Execute prepares the entries or advances to the next one, the children run, and
 * GetNextActionSource either sets m_repeatPending and asks for another Execute or finishes the
 * loop.
 */
#include "Core/Sdk/TOrvBaseIterator.h"

#include "Core/Sdk/OrvPropertyInfo.h"

#include <utility>

TOrvBaseIterator::TOrvBaseIterator(QObject* parent) : TOrvAction(parent) {}

void TOrvBaseIterator::SetOrvVariable(const TVariableName& name) { m_orvVariable = name; }

bool TOrvBaseIterator::BeforeFirstIteration() { return true; }
void TOrvBaseIterator::GetCurrentValue(QVariant& value) { value = QVariant(); }
void TOrvBaseIterator::AfterEachIteration() {}
void TOrvBaseIterator::AfterLastIteration() {}

void TOrvBaseIterator::ResetBuildStatus() { Reset(); }

void TOrvBaseIterator::Reset() {
  m_iterationCount = 0;
  m_currentIteration = 0;
  m_looping = false;
  m_exitRequested = false;
  m_repeatPending = false;
}

void TOrvBaseIterator::ExitLoop() { m_exitRequested = true; }

bool TOrvBaseIterator::Validate() {
  if (!m_assignsOwnVariables && m_orvVariable.trimmed().isEmpty())
    AddError(QStringLiteral("Iterator Variable"), QStringLiteral("The iterator variable has not been set"));
  return TOrvAction::Validate();
}

namespace {

const TOrvPropertyTable& PropertyTable() {
  static const TOrvPropertyTable table = {
      {"OrvVariable", "Iterator Variable", "The variable set to the current entry at every iteration"},
  };
  return table;
}

}  // namespace

void TOrvBaseIterator::GetPropertyHelp(QStringList& list) {
  TOrvAction::GetPropertyHelp(list);
  OrvAppendPropertyHelp(list, PropertyTable());
}

void TOrvBaseIterator::GetPropertyAlias(QStringList& list) {
  TOrvAction::GetPropertyAlias(list);
  OrvAppendPropertyAlias(list, PropertyTable());
}

bool TOrvBaseIterator::Execute() {
  // The exchange uses up the request, so one repeat continues the loop once. A Reset during the
  // children clears both flags, and the next Execute begins again.
  const bool continuing = std::exchange(m_repeatPending, false) && m_looping;
  if (!continuing) {
    Reset();
    bool ok = false;
    try {
      ok = BeforeFirstIteration();
    } catch (...) {
      Reset();
      throw;
    }
    if (!ok) {
      Reset();
      return false;
    }
    m_looping = true;
  }
  // With three entries, Execute advances at positions 0, 1 and 2. With none, the loop finishes at
  // once, the action succeeds and its children are skipped.
  if (m_exitRequested || m_currentIteration >= m_iterationCount) {
    FinishLoop();
    return true;
  }
  ++m_currentIteration;
  QVariant value;
  GetCurrentValue(value);
  if (!m_assignsOwnVariables && !m_orvVariable.trimmed().isEmpty() && !SetVariable(m_orvVariable, value)) {
    Reset();
    return false;
  }
  return true;
}

void TOrvBaseIterator::FinishLoop() {
  // Cleared before the hook, so that IsLooping is already False there and the children do not run
  // after an empty loop.
  m_looping = false;
  AfterLastIteration();
}

void TOrvBaseIterator::GetNextActionSource(TOrvNextActionSourceState state, TOrvNextAction& next) {
  if (state == nssAfterExecute) {
    next = m_looping && m_currentIteration > 0 ? naRunChildren : naSkipChildren;
    return;
  }
  next = naLeaveBlock;
  if (!m_looping) return;  // reset while the children ran
  // A failure here fails the action: the run loop reports what it raised.
  try {
    AfterEachIteration();
  } catch (...) {
    Reset();
    throw;
  }
  // The count is read after AfterEachIteration, so entries added or removed there decide whether
  // another round follows.
  if (!m_exitRequested && !GetStopSignalled() && m_currentIteration < m_iterationCount) {
    m_repeatPending = true;
    next = naRepeat;
    return;
  }
  FinishLoop();
}
