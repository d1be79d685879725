#pragma once

#include "Core/Base/OrvBaseExport.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

// A namespace of typed variables. Names compare without regard to case and
// keep the spelling they were first defined with.
class ORVBASE_EXPORT TOrvVariableStore {
public:
  struct Entry {
    QString name;
    QVariant value;
    bool readOnly = false;
  };

  bool IsDefined(const QString& name) const;
  // Null QVariant when the name is not defined.
  QVariant Value(const QString& name) const;
  // Defines the variable when needed. False when it exists and is read-only.
  bool Set(const QString& name, const QVariant& value);
  void Define(const QString& name, const QVariant& value, bool readOnly);
  bool IsReadOnly(const QString& name) const;
  bool Remove(const QString& name);
  void Clear() {
    m_entries.clear();
    m_index.clear();
  }
  // Names in definition order.
  QStringList Names(bool writableOnly = false) const;
  const std::vector<Entry>& Entries() const { return m_entries; }

  // The text form of a value as expansion and logs show it: Booleans as True/False.
  static QString ToText(const QVariant& value);
  // Text to a value of the same type as like: Boolean, integer or string list;
  // any other type (a string, or nothing yet) takes the text as it is.
  // False with why set when the text does not fit.
  static bool FromText(const QString& text, const QVariant& like, QVariant& out, QString* why = nullptr);

private:
  const Entry* Find(const QString& name) const;
  Entry* Find(const QString& name);

  std::vector<Entry> m_entries;
  // Case-folded name to its entry's position: a project may define a great many.
  QHash<QString, size_t> m_index;
};
