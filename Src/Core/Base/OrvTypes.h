#pragma once

#include "Core/Base/OrvBaseExport.h"

#include <QString>
#include <QtGlobal>

// Severity of a build-log message; the values are part of the host contract.
enum TStatusTag : int {
  stInformation = 0,
  stSuccess = 1,
  stWarning = 2,
  stError = 3,
};

// When the run loop asks an action where execution goes next.
enum TOrvNextActionSourceState : int {
  nssAfterExecute = 0,   // Execute succeeded; the children have not run yet
  nssAfterChildren = 1,  // the children (if any) have run
};

// Where execution goes next. 3 and 4 both leave the action's block without
// (further) running its children; actions compare against those two codes.
enum TOrvNextAction : int {
  naRunChildren = 0,   // run the child actions, then ask again with nssAfterChildren
  naRepeat = 1,        // run this action again (iterators)
  naNextSibling = 2,   // carry on with the next action, children not run
  naLeaveBlock = 3,    // leave the block: the default once the children ran
  naSkipChildren = 4,  // skip the children: the default for an action without children
};

// A property holding the name of a project variable; edited with a variable drop-down.
using TVariableName = QString;

// The usual action-failure exception: fails the action with its message.
class ORVBASE_EXPORT EFailAction {
public:
  explicit EFailAction(QString message) : m_message(std::move(message)) {}
  const QString& Message() const { return m_message; }

private:
  QString m_message;
};

// Raised by ExpandExpression when an expression cannot be expanded.
class ORVBASE_EXPORT EExpandError : public EFailAction {
public:
  using EFailAction::EFailAction;
};
