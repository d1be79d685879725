#pragma once

#include "Core/Designer/OrvPropertyEditors.h"

// Inspector editors of the INI actions, registered with the designer only.
class TIniFileNameEdit : public TFileNameEdit {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TIniFileNameEdit(QObject* parent = nullptr);
};

// The variables in scope of the edited action, as a value list.
class TIniVariableEditor : public TVariablesListPropertyEditor {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TIniVariableEditor(QObject* parent = nullptr) : TVariablesListPropertyEditor(parent) {}
};
