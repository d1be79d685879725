#pragma once

#include "Core/Sdk/OrvCoreExport.h"

#include <QObject>
#include <QString>

// Base of objects stored as a child of an action (<object type="...">) that
// the host may have to create itself when loading: their class is found by
// type id in TSerializationRegistry.
class ORVCORE_EXPORT TSerializableObject : public QObject {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSerializableObject(QObject* parent = nullptr) : QObject(parent) {}
};

// Classes the host may create by type id while loading a child object.
// A class is known by its Q_CLASSINFO("SerializeAs") and, when given, an alias.
class ORVCORE_EXPORT TSerializationRegistry {
public:
  static void RegisterClass(const QMetaObject* cls, const QString& alias = QString());
  // Null when no class answers to the type id (compared without case).
  static const QMetaObject* FindClass(const QString& typeId);
  // The type id an object of the class is stored under.
  static QString TypeIdOf(const QMetaObject& meta);
};
