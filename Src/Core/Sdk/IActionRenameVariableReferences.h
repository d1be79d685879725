#pragma once

#include <QStringList>

// An action that names variables in settings the host cannot see into (a
// list of pairs, say) implements this, so renaming a variable in the project
// reaches those references too.
class IActionRenameVariableReferences {
public:
  virtual ~IActionRenameVariableReferences() = default;
  // renames: "Old=New" lines; old names compare without regard to case.
  virtual void RenameVariableReference(const QStringList& renames) = 0;
};
