/*
 * Holds one feature's settings as text pairs and exchanges them with the store as a whole set.
 * BeginLoad fills m_values before LoadOptions reads it, and EndSave passes it on after SaveOptions
 * has written to it.
 */
#include "OrvOptions.h"

TOrvOptionsObject::TOrvOptionsObject(QObject* parent) : QObject(parent) {}

QString TOrvOptionsObject::Category() const { return QStringLiteral("General"); }
QString TOrvOptionsObject::Name() const { return QString::fromLatin1(metaObject()->className()); }

void TOrvOptionsObject::LoadOptions() {}
void TOrvOptionsObject::SaveOptions() {}

void TOrvOptionsObject::BeginLoad() {
  if (m_store) m_values = m_store->ReadKey(Key());
}

void TOrvOptionsObject::EndSave() {
  if (m_store) m_store->WriteKey(Key(), m_values);
  m_modified = false;
}

bool TOrvOptionsObject::ReadBool(const QString& name, bool defaultValue) const {
  const auto it = m_values.constFind(name);
  if (it == m_values.cend()) return defaultValue;
  // Stored text other than "true" or "1" reads as false; the default serves only a missing name.
  return it->compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || *it == QLatin1String("1");
}

int TOrvOptionsObject::ReadInteger(const QString& name, int defaultValue) const {
  const auto it = m_values.constFind(name);
  bool ok = false;
  // ok stays false for a missing name, so that case and unreadable text both give the default.
  const int value = it == m_values.cend() ? 0 : it->toInt(&ok);
  return ok ? value : defaultValue;
}

QString TOrvOptionsObject::ReadString(const QString& name, const QString& defaultValue) const {
  return m_values.value(name, defaultValue);
}

void TOrvOptionsObject::WriteBool(const QString& name, bool value) {
  WriteString(name, value ? QStringLiteral("True") : QStringLiteral("False"));
}

void TOrvOptionsObject::WriteInteger(const QString& name, int value) { WriteString(name, QString::number(value)); }

void TOrvOptionsObject::WriteString(const QString& name, const QString& value) {
  // A missing name reads as an empty string, so contains() is needed to count a first write of ""
  // as a change.
  if (m_values.value(name) != value || !m_values.contains(name)) m_modified = true;
  m_values.insert(name, value);
}
