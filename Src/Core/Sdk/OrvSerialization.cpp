/*
 * Maps case-folded type ids to meta-objects in one table, filled by RegisterClass and read by
 * FindClass, both under its mutex.
 */
#include "Core/Sdk/OrvSerialization.h"

#include <QHash>
#include <QMetaClassInfo>
#include <QMutex>

namespace {

struct TRegistry {
  QMutex lock;
  QHash<QString, const QMetaObject*> classes;  // folded type id -> class
};

TRegistry& Registry() {
  static TRegistry registry;
  return registry;
}

}  // namespace

QString TSerializationRegistry::TypeIdOf(const QMetaObject& meta) {
  // indexOfClassInfo also searches base classes, so a class without its own SerializeAs takes the
  // id of the nearest base that has one.
  const int ci = meta.indexOfClassInfo("SerializeAs");
  return QString::fromLatin1(ci >= 0 ? meta.classInfo(ci).value() : meta.className());
}

void TSerializationRegistry::RegisterClass(const QMetaObject* cls, const QString& alias) {
  if (!cls) return;
  TRegistry& r = Registry();
  QMutexLocker guard(&r.lock);
  r.classes.insert(TypeIdOf(*cls).toCaseFolded(), cls);
  if (!alias.isEmpty()) r.classes.insert(alias.toCaseFolded(), cls);
}

const QMetaObject* TSerializationRegistry::FindClass(const QString& typeId) {
  TRegistry& r = Registry();
  QMutexLocker guard(&r.lock);
  return r.classes.value(typeId.toCaseFolded(), nullptr);
}
