/*
 * Holds variables in the order they were added, with an index from case-folded name to list
 * position beside them. Lookups try this space first and then its chain of parents, while changes
 * touch this space only. Adding and removing must keep list and index in step.
 */
#include "Core/Sdk/OrvVariableNameSpace.h"

void TOrvVariableNameSpace::SetParent(const TOrvVariableNameSpace* parent) {
  // A parent that leads back here would make Lookup circle forever on an unknown name, so the
  // space is left with no parent.
  for (const TOrvVariableNameSpace* up = parent; up; up = up->m_parent)
    if (up == this) {
      m_parent = nullptr;
      return;
    }
  m_parent = parent;
}

const TOrvVariableNameSpace::Variable* TOrvVariableNameSpace::Find(const QString& name) const {
  const auto it = m_index.constFind(name.toCaseFolded());
  return it == m_index.cend() ? nullptr : &m_variables[*it];
}

const TOrvVariableNameSpace::Variable* TOrvVariableNameSpace::Lookup(const QString& name) const {
  for (const TOrvVariableNameSpace* space = this; space; space = space->m_parent)
    if (const Variable* v = space->Find(name)) return v;
  return nullptr;
}

void TOrvVariableNameSpace::SetVariable(const QString& name, const QString& value, const QString& description) {
  const QString key = name.toCaseFolded();
  // Redefining keeps the first spelling, description and position; only the two values change.
  if (const auto it = m_index.constFind(key); it != m_index.cend()) {
    Variable& v = m_variables[*it];
    v.defaultValue = value;
    v.value = value;
    return;
  }
  // The size before the push is the new entry's position.
  m_index.insert(key, m_variables.size());
  m_variables.push_back({name, description, value, value});
}

bool TOrvVariableNameSpace::SetValue(const QString& name, const QString& value) {
  const auto it = m_index.constFind(name.toCaseFolded());
  if (it == m_index.cend()) return false;
  // The default stays, so ResetValues undoes this.
  m_variables[*it].value = value;
  return true;
}

bool TOrvVariableNameSpace::Remove(const QString& name) {
  const auto it = m_index.constFind(name.toCaseFolded());
  if (it == m_index.cend()) return false;
  m_variables.erase(m_variables.begin() + qsizetype(*it));
  // Erasing shifts later entries down by one, which makes their stored positions stale.
  m_index.clear();
  for (size_t i = 0; i < m_variables.size(); ++i) m_index.insert(m_variables[i].name.toCaseFolded(), i);
  return true;
}

void TOrvVariableNameSpace::Clear() {
  m_variables.clear();
  m_index.clear();
}

QStringList TOrvVariableNameSpace::Names() const {
  QStringList names;
  for (const Variable& v : m_variables) names << v.name;
  return names;
}

void TOrvVariableNameSpace::ResetValues(const std::function<QString(const QString&)>& expand) {
  // Expands the default, not the current value, so repeated resets do not compound.
  for (Variable& v : m_variables) v.value = expand ? expand(v.defaultValue) : v.defaultValue;
}
