#pragma once

#include "Core/Sdk/OrvCoreExport.h"

#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>

class QObject;

// Properties whose value an object changes by itself while it runs (a build
// number a good build increments), so that whoever shows or saves the object
// reads them afresh after a run. An object registers a property while it is
// such; its registrations go when the object is destroyed.
class ORVCORE_EXPORT TOrvDynamicPropertyService {
public:
  TOrvDynamicPropertyService() = default;
  TOrvDynamicPropertyService(const TOrvDynamicPropertyService&) = delete;
  TOrvDynamicPropertyService& operator=(const TOrvDynamicPropertyService&) = delete;

  // Registering a name twice keeps it once; names compare without case.
  void RegisterDynamicProperty(QObject* object, const QString& name);
  void UnregisterDynamicProperty(const QObject* object, const QString& name);
  bool IsDynamicProperty(const QObject* object, const QString& name) const;
  // In the order they were registered.
  QStringList DynamicProperties(const QObject* object) const;

private:
  void Forget(const QObject* object);

  mutable QMutex m_mutex;
  QHash<const QObject*, QStringList> m_properties;
};

// The process's one service; the host offers it among its services.
ORVCORE_EXPORT TOrvDynamicPropertyService& OrvDynamicPropertyService();
