/*
 * Keeps variables in a vector, in definition order, with a hash from case-folded name to vector
 * position for quick lookup. Lookups go through Find, and whatever adds or removes an entry has to
 * keep vector and hash in step. ToText and FromText use no stored variables; they add the date and
 * integer rules for variables on top of the general text conversions.
 */
#include "Core/Base/OrvVariables.h"

#include "Core/Base/OrvDateTimeFormat.h"
#include "Core/Base/OrvValueText.h"

// Folding code point by code point is what QString::compare(Qt::CaseInsensitive) compares.
const TOrvVariableStore::Entry* TOrvVariableStore::Find(const QString& name) const {
  const auto it = m_index.constFind(name.toCaseFolded());
  // The pointer leads into the vector, so it holds only until an entry is added or removed.
  return it == m_index.cend() ? nullptr : &m_entries[*it];
}

TOrvVariableStore::Entry* TOrvVariableStore::Find(const QString& name) {
  return const_cast<Entry*>(std::as_const(*this).Find(name));
}

bool TOrvVariableStore::IsDefined(const QString& name) const { return Find(name) != nullptr; }

QVariant TOrvVariableStore::Value(const QString& name) const {
  const Entry* e = Find(name);
  return e ? e->value : QVariant();
}

bool TOrvVariableStore::Set(const QString& name, const QVariant& value) {
  if (Entry* e = Find(name)) {
    if (e->readOnly) return false;
    e->value = value;
    return true;
  }
  // The size before push_back is the position the new entry will get, so the index is filled
  // first.
  m_index.insert(name.toCaseFolded(), m_entries.size());
  m_entries.push_back({name, value, false});
  return true;
}

// Unlike Set, this overwrites a read-only variable too and replaces its flag. An existing entry
// keeps its place and its spelling.
void TOrvVariableStore::Define(const QString& name, const QVariant& value, bool readOnly) {
  if (Entry* e = Find(name)) {
    e->value = value;
    e->readOnly = readOnly;
    return;
  }
  m_index.insert(name.toCaseFolded(), m_entries.size());
  m_entries.push_back({name, value, readOnly});
}

bool TOrvVariableStore::IsReadOnly(const QString& name) const {
  const Entry* e = Find(name);
  return e && e->readOnly;
}

bool TOrvVariableStore::Remove(const QString& name) {
  const auto it = m_index.constFind(name.toCaseFolded());
  if (it == m_index.cend()) return false;
  const size_t at = *it;
  m_index.erase(it);
  m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(at));
  // Entries behind the removed one moved down by one and need new positions: after removing
  // position 1 of 0, 1, 2, the last entry goes from 2 to 1.
  for (size_t i = at; i < m_entries.size(); ++i) m_index[m_entries[i].name.toCaseFolded()] = i;
  return true;
}

QStringList TOrvVariableStore::Names(bool writableOnly) const {
  QStringList names;
  for (const Entry& e : m_entries)
    if (!writableOnly || !e.readOnly) names << e.name;
  return names;
}

QString TOrvVariableStore::ToText(const QVariant& value) {
  // Dates read as the user writes them, as in expansion and logs.
  if (value.typeId() == QMetaType::QDateTime) return OrvFormatDateTime(QStringLiteral("c"), value.toDateTime());
  return OrvValueToText(value);
}

bool TOrvVariableStore::FromText(const QString& text, const QVariant& like, QVariant& out, QString* why) {
  // Only the type of like matters here, not its value.
  switch (like.typeId()) {
    case QMetaType::Bool:
    case QMetaType::QStringList: return OrvValueFromText(text, like.metaType(), out, why);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      // Integer variables hold 64 bits whatever type the value came in.
      if (!OrvValueFromText(text, QMetaType(QMetaType::LongLong), out)) {
        // The reason is worded here so that it says "integer" instead of the name of the 64-bit
        // type.
        if (why) *why = QStringLiteral("\"%1\" is not a valid integer").arg(text);
        return false;
      }
      return true;
    case QMetaType::QDateTime: {
      QDateTime parsed;
      if (!OrvVariantToDateTime(text, parsed, why)) return false;
      out = parsed;
      return true;
    }
    // A floating-point or plain date like also ends here, and out becomes a string.
    default: out = text; return true;
  }
}
