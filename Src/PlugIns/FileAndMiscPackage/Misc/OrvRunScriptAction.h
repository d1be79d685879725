#pragma once

#include "Core/Sdk/TOrvAction.h"

// Run Script: runs the action's own "OnExecute" script, whose "ActionResult"
// decides the action's success.
class TOrvCustomScriptAction : public TOrvAction {
  Q_OBJECT
public:
  explicit TOrvCustomScriptAction(QObject* parent = nullptr);

  bool Execute() override;
  using TOrvAction::InitialiseScriptParams;
  void InitialiseScriptParams(TOrvScript& script) override;
  QString GetQuickHelpFilename() override;
  int GetHelpTopicID() override;
  QString GetActionName() override;
};

class TOrvScriptAction : public TOrvCustomScriptAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.script.run")
public:
  Q_INVOKABLE explicit TOrvScriptAction(QObject* parent = nullptr) : TOrvCustomScriptAction(parent) {}
};
