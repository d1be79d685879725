#pragma once

#include "Core/Host/OrvHostExport.h"
#include "Core/Sdk/OrvRunContext.h"
#include "Core/Sdk/TOrvAction.h"

#include <QList>
#include <QString>

// Walks a tree of actions: enabled actions only, Execute, then the action's
// next-action decision picks whether its children run (and whether it repeats).
class ORVHOSTCORE_EXPORT TOrvProjectRunner {
public:
  explicit TOrvProjectRunner(TOrvRunContext& context) : m_context(context) {}

  // Both refuse a tree nested deeper than TOrvProject::MaxActionDepth (one built
  // in code; a file that deep does not load), which would run out of stack.
  // Validates every enabled action; the problems, each naming action and setting.
  QStringList Validate(const QList<TOrvAction*>& actions);
  // A build: resets every action's run-time state, then runs the actions in
  // order; False at the first failed action.
  bool Run(const QList<TOrvAction*>& actions);
  // One action without its children: Execute with the host's handling of
  // exceptions and of groups the action left open.
  static bool ExecuteAction(TOrvAction& action, TOrvRunContext& context);

private:
  bool RunList(const QList<TOrvAction*>& actions);
  bool RunOne(TOrvAction& action);
  bool AskNextAction(TOrvAction& action, TOrvNextActionSourceState state, TOrvNextAction& next);
  static void ResetTree(const QList<TOrvAction*>& actions);
  static bool TooDeep(const QList<TOrvAction*>& actions, int depth = 1);
  void ValidateTree(const QList<TOrvAction*>& actions, QStringList& problems);

  TOrvRunContext& m_context;
};
