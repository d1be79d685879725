/*
 * Keeps the string keys as "Name=Value" lines, which reading, setting and removing all find
 * through FindKey.
 */
#include "Core/Sdk/OrvVersionInformation.h"

#include <QDateTime>

namespace {

// Compares the part before the first '=' without case and gives the first match, or -1; a later
// line of the same name is not reached.
qsizetype FindKey(const QStringList& lines, const QString& name) {
  for (qsizetype i = 0; i < lines.size(); ++i)
    if (lines[i].section(QLatin1Char('='), 0, 0).compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

}  // namespace

QString TVersionInfoContainer::FileVersionString() const {
  return QStringLiteral("%1.%2.%3.%4").arg(MajorVersion).arg(MinorVersion).arg(ReleaseVersion).arg(BuildVersion);
}

QString TVersionInfoContainer::CompileDateText() const {
  if (!m_compileDate.isEmpty()) return m_compileDate;
  // The clock is read at each call while no date is set, so two calls can differ.
  return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString TVersionInfoContainer::KeyValue(const QString& name) const {
  const qsizetype i = FindKey(VersionInfoKeys, name);
  return i < 0 ? QString() : VersionInfoKeys[i].section(QLatin1Char('='), 1);
}

void TVersionInfoContainer::SetKeyValue(const QString& name, const QString& value) {
  const qsizetype i = FindKey(VersionInfoKeys, name);
  // An existing line is replaced where it stands, which keeps the key order.
  if (i < 0) VersionInfoKeys << name + QLatin1Char('=') + value;
  else VersionInfoKeys[i] = name + QLatin1Char('=') + value;
}

void TVersionInfoContainer::RemoveKey(const QString& name) {
  const qsizetype i = FindKey(VersionInfoKeys, name);
  if (i >= 0) VersionInfoKeys.removeAt(i);
}
