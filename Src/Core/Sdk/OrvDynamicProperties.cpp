/*
 * Keeps, for each object, the list of property names registered as dynamic, under one mutex
 * because callers may be on different threads. The first registration also ties the entry to the
 * object's destroyed signal.
 */
#include "Core/Sdk/OrvDynamicProperties.h"

#include <QMutexLocker>
#include <QObject>

void TOrvDynamicPropertyService::RegisterDynamicProperty(QObject* object, const QString& name) {
  if (!object || name.isEmpty()) return;
  QMutexLocker lock(&m_mutex);
  const auto it = m_properties.find(object);
  if (it == m_properties.end()) {
    // Connected only when the entry is created, so an object has one connection however many names
    // it registers.
    m_properties.insert(object, {name});
    // A destroyed object's address may be reused by the next one.
    QObject::connect(object, &QObject::destroyed, [this, object] { Forget(object); });
    return;
  }
  if (!it->contains(name, Qt::CaseInsensitive)) it->append(name);
}

void TOrvDynamicPropertyService::UnregisterDynamicProperty(const QObject* object, const QString& name) {
  QMutexLocker lock(&m_mutex);
  const auto it = m_properties.find(object);
  if (it == m_properties.end()) return;
  // The entry stays even when its list becomes empty; removing it would make the next registration
  // connect a second time.
  it->removeIf([&name](const QString& n) { return n.compare(name, Qt::CaseInsensitive) == 0; });
}

bool TOrvDynamicPropertyService::IsDynamicProperty(const QObject* object, const QString& name) const {
  QMutexLocker lock(&m_mutex);
  // An unknown object yields an empty list, hence false.
  return m_properties.value(object).contains(name, Qt::CaseInsensitive);
}

QStringList TOrvDynamicPropertyService::DynamicProperties(const QObject* object) const {
  QMutexLocker lock(&m_mutex);
  return m_properties.value(object);
}

void TOrvDynamicPropertyService::Forget(const QObject* object) {
  QMutexLocker lock(&m_mutex);
  m_properties.remove(object);
}

TOrvDynamicPropertyService& OrvDynamicPropertyService() {
  static TOrvDynamicPropertyService service;
  return service;
}
