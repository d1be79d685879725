#pragma once

#include "Core/Sdk/OrvCoreExport.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

class TOrvAction;

// The kinds whose sets carry a .NET assembly's version numbers.
inline constexpr const char* OrvDotNetAssemblyNumbersKind = ".Net Assembly Numbers";
inline constexpr const char* OrvDotNetAssemblyInfoKind = ".Net Assembly Info";
// Both, as the design-time service takes a list of kinds: each quoted, joined by commas.
ORVCORE_EXPORT QString OrvDotNetPropertySetKinds();

// A named set of name=value properties of the project. A set of a .NET kind
// always has the four version numbers, their "File" forms and LinkFileVersion.
class ORVCORE_EXPORT TOrvPropertySet {
public:
  TOrvPropertySet(QString name, QString kind);

  const QString& Name() const { return m_name; }
  const QString& Kind() const { return m_kind; }
  bool IsDotNetKind() const;
  // Names compare without regard to case.
  bool HasProperty(const QString& name) const;
  QString Property(const QString& name) const;
  // Replaces the value, or adds the property.
  void SetProperty(const QString& name, const QString& value);
  QStringList PropertyNames() const;
  // MajorVersion.MinorVersion.BuildVersion.RevisionVersion.
  QString VersionText() const;

private:
  int IndexOf(const QString& name) const;
  QString m_name;
  QString m_kind;
  QList<std::pair<QString, QString>> m_properties;
};

// The project's property sets, as read from and written to the project file:
//   <propertysets><propertyset name="Ver" kind=".Net Assembly Numbers">
//   <property name="MajorVersion">1</property></propertyset></propertysets>
// A run registers it with its services, where actions find sets by name.
class ORVCORE_EXPORT TOrvPropertySetList {
public:
  // Takes ownership; False (and the set is dropped) when the name is taken.
  bool Add(std::unique_ptr<TOrvPropertySet> set);
  TOrvPropertySet* Find(const QString& name) const;
  void Clear() { m_sets.clear(); }
  int Count() const { return static_cast<int>(m_sets.size()); }
  TOrvPropertySet* At(int index) const { return m_sets.at(static_cast<size_t>(index)).get(); }
  // The names of the sets of the given kinds ("\"A\",\"B\""); every set when kinds is empty.
  QStringList PropertySetNames(const QString& kinds = QString()) const;

private:
  std::vector<std::unique_ptr<TOrvPropertySet>> m_sets;
};

// The property sets of the action's run; null when the run has none.
ORVCORE_EXPORT TOrvPropertySetList* OrvPropertySetsFor(const TOrvAction* action);
