#pragma once

#include "Core/Sdk/OrvCoreExport.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// Variables an action offers to its own expressions, before the project's:
// each has a description, the value it was defined with (its default) and
// its current value. A name not defined here is looked for in the parent
// namespace (the enclosing action's), if any. Names compare without case.
class ORVCORE_EXPORT TOrvVariableNameSpace {
public:
  struct Variable {
    QString name;
    QString description;
    QString defaultValue;
    QString value;
  };

  explicit TOrvVariableNameSpace(QString name = QStringLiteral("Local")) : m_name(std::move(name)) {}

  const QString& Name() const { return m_name; }
  const TOrvVariableNameSpace* Parent() const { return m_parent; }
  // A namespace never becomes its own ancestor; such a parent is refused (set to none).
  void SetParent(const TOrvVariableNameSpace* parent);

  // This namespace's own variable; null when it has none of that name.
  const Variable* Find(const QString& name) const;
  // Own first, then the parents'; null when no namespace of the chain defines it.
  const Variable* Lookup(const QString& name) const;
  bool IsDefined(const QString& name) const { return Lookup(name) != nullptr; }

  // Adds the variable, or replaces its default value and value when it exists
  // (its description stays).
  void SetVariable(const QString& name, const QString& value, const QString& description = QString());
  // Changes only the current value; false when the namespace has no such variable.
  bool SetValue(const QString& name, const QString& value);
  bool Remove(const QString& name);
  void Clear();

  QStringList Names() const;
  const std::vector<Variable>& Variables() const { return m_variables; }

  // Every value becomes its default run through the expander (the host's
  // expansion): a value that refers to another variable of the chain is
  // resolved once here rather than at each lookup.
  void ResetValues(const std::function<QString(const QString& text)>& expand);

private:
  QString m_name;
  const TOrvVariableNameSpace* m_parent = nullptr;
  std::vector<Variable> m_variables;
  QHash<QString, size_t> m_index;  // case-folded name to position
};
