#pragma once

#include "Core/Sdk/OrvOptions.h"
#include "Core/Sdk/OrvServiceRegistry.h"
#include "Core/Sdk/OrvServices.h"

#include <QString>

class TOrvRegistryStore;

// What the package's options objects share: change-only setters and the lookup
// of the registered instance.
namespace OrvToolOptions {

// Stores the value and marks the options modified only when it differs.
template <class T>
void SetChanged(TOrvOptionsObject& options, T& field, const T& value) {
  if (field == value) return;
  field = value;
  options.SetModified(true);
}

// The registered instance as its interface; null when none is registered.
template <class TClass, class TInterface>
TInterface* Find(const TOrvServiceRegistry* services, const char* category, const char* name) {
  const TOrvOptionsService* service = services ? services->Find<TOrvOptionsService>() : nullptr;
  if (!service) return nullptr;
  return qobject_cast<TClass*>(service->FindOptions(QLatin1String(category), QLatin1String(name)));
}

// A string value of a key opened read-only; nothing when the key does not open.
std::optional<QString> ReadKeyValue(const TOrvRegistryStore& registry, quint32 root, const QString& key,
                                    const QString& name);
// The installer's record of a tool: FindAssemblyPath under "\SOFTWARE\Microsoft\Installer\Assemblies" of HKCU.
QString InstalledAssembly(const TOrvRegistryStore& registry, const QString& file);

}  // namespace OrvToolOptions
