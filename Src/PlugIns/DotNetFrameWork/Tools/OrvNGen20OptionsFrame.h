/*
 * Options page for ngen that adapts its rows to the action being read.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Tools/OrvToolFormFrame.h"

// The queue priority is the install command's alone.
class TNGen20OptionsFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TNGen20OptionsFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("Options"); }
  void ReadActionData(TOrvAction* action) override;

private:
  QComboBox* m_priority;
  // Set on each read; while false, the priority getter returns no value.
  bool m_priorityShown = true;
};
