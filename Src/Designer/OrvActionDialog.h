#pragma once

#include "Core/Designer/OrvPropertyDialog.h"

class TOrvPropertyInspector;

// The property dialog as the designer shows it: the action's pages, then the
// inspector on a tab of its own. The pages and the inspector take turns: the
// pages write the action when the inspector's tab opens and read it again when
// it closes, so neither overwrites the other's edits. OK then shows what the
// action's Validate finds and lets the user go back to fix it.
class TOrvActionDialog : public TOrvPropertyDialog {
  Q_OBJECT
public:
  TOrvActionDialog(const TOrvActionService& service, TOrvAction* action, QWidget* parent = nullptr,
                   TOrvServiceRegistry* services = nullptr);

  TOrvPropertyInspector* Inspector() const { return m_inspector; }
  void accept() override;

private:
  void OnTabChanged(int index);

  TOrvAction* m_action;
  TOrvPropertyInspector* m_inspector;
  int m_inspectorTab;
  int m_shownTab;
};

// The problems Validate reports for the action, one line each ("Setting: message").
QStringList OrvActionProblems(TOrvAction& action);
