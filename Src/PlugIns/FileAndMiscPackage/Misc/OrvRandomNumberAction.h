/*
 * Declares an action that puts a random number into a variable, with its settings exposed as Qt
 * properties so that they can be read and set by name.
 */
#pragma once

#include "Core/Sdk/TOrvAction.h"

// Stores a random integer in a range, or a random real in [0, 1), in a variable.
class TOrvRandomNumberAction : public TOrvAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.randomnumber.generate")
  Q_CLASSINFO("DisplayName", "Generate Random Number")
  Q_CLASSINFO("HelpTopic", "9000")
  Q_CLASSINFO("QuickHelp", "Plugins\\GenerateRandomNumber.html")
  Q_CLASSINFO("Icon", "FILESIZE")
  Q_PROPERTY(TVariableName Variable MEMBER m_variable)
  Q_PROPERTY(bool RandInt MEMBER m_randInt)
  Q_PROPERTY(int LowerRange MEMBER m_lowerRange)
  Q_PROPERTY(int Range MEMBER m_range)
public:
  Q_INVOKABLE explicit TOrvRandomNumberAction(QObject* parent = nullptr);

  bool Execute() override;
  bool Validate() override;
  QString GetFormattedDescription() override;

private:
  TVariableName m_variable;
  // False selects a real number, and the two limits are then ignored.
  bool m_randInt = true;
  // Inclusive, and must not be above m_range or Execute fails.
  int m_lowerRange = 0;
  int m_range = 100;  // exclusive
};
