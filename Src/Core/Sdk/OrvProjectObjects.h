#pragma once

#include "Core/Sdk/OrvCoreExport.h"

#include <QString>

inline constexpr const char* OrvFileSetObjectType = "FileSetObject";

// A named object of the project (a file set, a property set) that actions
// acquire by name and type and release after use.
class ORVCORE_EXPORT IOrvProjectObject {
public:
  virtual ~IOrvProjectObject() = default;
  virtual QString ObjectName() const = 0;
  virtual QString ObjectType() const = 0;
  // A file set lists its files, one full path a line, lines ended by CR LF.
  virtual QString AsText() = 0;
};

class ORVCORE_EXPORT IOrvProjectObjectService {
public:
  virtual ~IOrvProjectObjectService() = default;
  // Null when the project has no object of that name and type.
  virtual IOrvProjectObject* AcquireObject(const QString& name, const QString& type) = 0;
  virtual void ReleaseObject(IOrvProjectObject* object) = 0;
};

// Gives an acquired project object back to its service however the scope
// ends; a null service or object is left alone.
class TOrvProjectObjectGuard {
public:
  TOrvProjectObjectGuard(IOrvProjectObjectService* service, IOrvProjectObject* object)
      : m_service(service), m_object(object) {}
  ~TOrvProjectObjectGuard() {
    if (m_service && m_object) m_service->ReleaseObject(m_object);
  }
  TOrvProjectObjectGuard(const TOrvProjectObjectGuard&) = delete;
  TOrvProjectObjectGuard& operator=(const TOrvProjectObjectGuard&) = delete;

  IOrvProjectObject* Get() const { return m_object; }

private:
  IOrvProjectObjectService* m_service;
  IOrvProjectObject* m_object;
};
