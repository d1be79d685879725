#pragma once

#include "Core/Sdk/OrvCoreExport.h"
#include "Core/Sdk/TOrvAction.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// An iterator's list could not be built or refreshed; fails the loop with its message.
class ORVCORE_EXPORT EIteratorException : public EFailAction {
public:
  using EFailAction::EFailAction;
};

// Base of the iterators: runs the child actions once per entry, setting the
// iterator variable to the entry first. It rides on the run loop: Execute
// starts the loop (BeforeFirstIteration) or moves to the next entry, and
// after the children GetNextActionSource asks for a repeat while entries remain.
class ORVCORE_EXPORT TOrvBaseIterator : public TOrvAction {
  Q_OBJECT
  Q_PROPERTY(TVariableName OrvVariable READ OrvVariable WRITE SetOrvVariable)
public:
  Q_INVOKABLE explicit TOrvBaseIterator(QObject* parent = nullptr);

  bool Execute() override;
  void GetNextActionSource(TOrvNextActionSourceState state, TOrvNextAction& next) override;
  // Requires the iterator variable unless the iterator sets its variables itself.
  bool Validate() override;
  void GetPropertyHelp(QStringList& list) override;
  void GetPropertyAlias(QStringList& list) override;

  TVariableName OrvVariable() const { return m_orvVariable; }
  virtual void SetOrvVariable(const TVariableName& name);

  // Called by the host when a build starts; the iterator starts over.
  void ResetBuildStatus() override;

  // Back to the state before the first iteration; a loop in progress ends
  // once the children of the current entry have run.
  Q_INVOKABLE void Reset();
  // No further iteration after the current one.
  Q_INVOKABLE void ExitLoop();

  int GetIterationCount() const { return m_iterationCount; }
  // 1-based; 0 before the first iteration.
  int GetCurrentIteration() const { return m_currentIteration; }
  bool IsLooping() const { return m_looping; }

protected:
  // Once before the loop: build the entries and call SetIterationCount.
  // False means no iteration and fails the action.
  virtual bool BeforeFirstIteration();
  // The value for the current iteration (entry GetCurrentIteration() - 1).
  virtual void GetCurrentValue(QVariant& value);
  // After the children of each iteration; may change the entries.
  virtual void AfterEachIteration();
  virtual void AfterLastIteration();

  void SetIterationCount(int count) { m_iterationCount = qMax(0, count); }
  // For iterators that assign their own variables: the base then neither
  // requires OrvVariable nor assigns the value of GetCurrentValue.
  void SetAssignsOwnVariables(bool own) { m_assignsOwnVariables = own; }
  bool AssignsOwnVariables() const { return m_assignsOwnVariables; }

private:
  void FinishLoop();

  TVariableName m_orvVariable;
  int m_iterationCount = 0;
  int m_currentIteration = 0;
  bool m_looping = false;
  bool m_exitRequested = false;
  // Set only when this iterator asked the run loop for a repeat, so that an
  // Execute after a failed or stopped loop starts afresh.
  bool m_repeatPending = false;
  bool m_assignsOwnVariables = false;
};
