#pragma once

#include "Core/Host/OrvHostExport.h"
#include "Core/Sdk/OrvRunContext.h"
#include "Core/Sdk/TOrvAction.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Walks a tree of actions: enabled actions only, Execute, then the action's
// next-action decision picks whether its children run (and whether it repeats).
class ORVHOSTCORE_EXPORT TOrvProjectRunner {
public:
  explicit TOrvProjectRunner(TOrvRunContext& context) : m_context(context) {}

  // Where an action stands in its project file ("p.orvproj:12"), empty when unknown.
  using TLocator = std::function<QString(const TOrvAction&)>;
  void SetLocator(TLocator locator) { m_locator = std::move(locator); }

  // Both refuse a tree nested deeper than TOrvProject::MaxActionDepth (one built
  // in code; a file that deep does not load), which would run out of stack.
  // Validates every enabled action; the problems, each naming the action's place,
  // its title and the setting. *warnings, when given, gets the variables that
  // the actions' settings name and no scope defines (a run may still define them).
  QStringList Validate(const QList<TOrvAction*>& actions, QStringList* warnings = nullptr);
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
  void ValidateTree(const QList<TOrvAction*>& actions, QStringList& problems, QStringList* warnings);
  // "file:line: title", or the title alone.
  QString Blame(TOrvAction& action) const;

  TOrvRunContext& m_context;
  TLocator m_locator;
};
