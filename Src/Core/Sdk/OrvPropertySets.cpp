/*
 * Holds the project's property sets in memory and answers lookups by scanning them in the order
 * they were added, ignoring case. A list owns its sets, and actions reach it through their run's
 * services, then get a plain pointer to a set and read or change it in place. Such a pointer
 * survives later additions, because the list stores pointers and not the sets themselves, but
 * Clear ends it.
 */
#include "Core/Sdk/OrvPropertySets.h"

#include "Core/Sdk/OrvServiceRegistry.h"
#include "Core/Sdk/TOrvAction.h"

namespace {

const char* const kVersionParts[] = {"MajorVersion", "MinorVersion", "BuildVersion", "RevisionVersion"};

}  // namespace

QString OrvDotNetPropertySetKinds() {
  return u'"' + QLatin1String(OrvDotNetAssemblyNumbersKind) + QStringLiteral("\",\"") +
         QLatin1String(OrvDotNetAssemblyInfoKind) + u'"';
}

TOrvPropertySet::TOrvPropertySet(QString name, QString kind) : m_name(std::move(name)), m_kind(std::move(kind)) {
  if (!IsDotNetKind()) return;
  // The order here is the order PropertyNames reports: four version numbers, their four File
  // forms, then LinkFileVersion.
  for (const char* part : kVersionParts) m_properties.append({QLatin1String(part), QStringLiteral("0")});
  for (const char* part : kVersionParts)
    m_properties.append({QStringLiteral("File") + QLatin1String(part), QStringLiteral("0")});
  m_properties.append({QStringLiteral("LinkFileVersion"), QStringLiteral("False")});
}

bool TOrvPropertySet::IsDotNetKind() const {
  return m_kind == QLatin1String(OrvDotNetAssemblyNumbersKind) || m_kind == QLatin1String(OrvDotNetAssemblyInfoKind);
}

int TOrvPropertySet::IndexOf(const QString& name) const {
  for (int i = 0; i < m_properties.size(); ++i)
    if (m_properties[i].first.compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

bool TOrvPropertySet::HasProperty(const QString& name) const { return IndexOf(name) >= 0; }

// A missing property and one with an empty value both read as empty; HasProperty tells them apart.
QString TOrvPropertySet::Property(const QString& name) const {
  const int i = IndexOf(name);
  return i < 0 ? QString() : m_properties[i].second;
}

// An existing property keeps its position and the spelling of its first name.
void TOrvPropertySet::SetProperty(const QString& name, const QString& value) {
  const int i = IndexOf(name);
  if (i < 0)
    m_properties.append({name, value});
  else
    m_properties[i].second = value;
}

QStringList TOrvPropertySet::PropertyNames() const {
  QStringList names;
  for (const auto& p : m_properties) names << p.first;
  return names;
}

// A part the set lacks still leaves its dot: a set holding only MajorVersion 1 gives "1...".
QString TOrvPropertySet::VersionText() const {
  QStringList parts;
  for (const char* part : kVersionParts) parts << Property(QLatin1String(part));
  return parts.join(u'.');
}

bool TOrvPropertySetList::Add(std::unique_ptr<TOrvPropertySet> set) {
  if (!set || Find(set->Name())) return false;
  m_sets.push_back(std::move(set));
  return true;
}

TOrvPropertySet* TOrvPropertySetList::Find(const QString& name) const {
  for (const auto& set : m_sets)
    if (set->Name().compare(name, Qt::CaseInsensitive) == 0) return set.get();
  return nullptr;
}

QStringList TOrvPropertySetList::PropertySetNames(const QString& kinds) const {
  QStringList wanted;
  // The split at commas comes before the quotes are stripped, so a kind's name must not contain a
  // comma. Text of nothing but commas leaves no parts and so selects every set.
  for (const QString& kind : kinds.split(u',', Qt::SkipEmptyParts)) {
    QString k = kind.trimmed();
    if (k.size() >= 2 && k.startsWith(u'"') && k.endsWith(u'"')) k = k.mid(1, k.size() - 2);
    wanted << k;
  }
  QStringList names;
  for (const auto& set : m_sets)
    if (wanted.isEmpty() || wanted.contains(set->Kind(), Qt::CaseInsensitive)) names << set->Name();
  return names;
}

TOrvPropertySetList* OrvPropertySetsFor(const TOrvAction* action) {
  const TOrvServiceRegistry* services = action ? action->Services() : nullptr;
  return services ? services->Find<TOrvPropertySetList>() : nullptr;
}
