#pragma once

#include "Core/Designer/OrvPropertyEditors.h"

// The inspector's editor of a C# project compiler's ProjectFile.
class TOrvCSharpProjectEditor : public TFileNameEdit {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TOrvCSharpProjectEditor(QObject* parent = nullptr);
};
