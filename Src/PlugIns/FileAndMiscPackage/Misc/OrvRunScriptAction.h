/*
 * Declares an action driven by a script: the base class carries all the behaviour, and a thin
 * derived class makes it a concrete action that can be saved.
 */
#pragma once

#include "Core/Sdk/TOrvAction.h"

// Run Script: runs the action's own "OnExecute" script, whose "ActionResult"
// decides the action's success.
class TOrvCustomScriptAction : public TOrvAction {
  Q_OBJECT
  Q_CLASSINFO("DisplayName", "Run Script")
  Q_CLASSINFO("HelpTopic", "1590")
  Q_CLASSINFO("QuickHelp", "Plugins\\RunScript.html")
public:
  explicit TOrvCustomScriptAction(QObject* parent = nullptr);

  bool Execute() override;
  using TOrvAction::InitialiseScriptParams;
  void InitialiseScriptParams(TOrvScript& script) override;
};

// Adds only the serialised name, the icon and an invokable constructor; execution is inherited
// unchanged.
class TOrvScriptAction : public TOrvCustomScriptAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.script.run")
  Q_CLASSINFO("Icon", "SCRIPTACTION")
public:
  Q_INVOKABLE explicit TOrvScriptAction(QObject* parent = nullptr) : TOrvCustomScriptAction(parent) {}
};
