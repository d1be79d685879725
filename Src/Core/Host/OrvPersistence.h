#pragma once

#include "Core/Host/OrvHostExport.h"

#include <QString>
#include <QStringList>

#include <functional>

class QObject;
class TOrvAction;
class TOrvActionService;

namespace pugi {
class xml_node;
}

// Reads and writes published properties through the meta-object. Every stored
// property is written, defaults included; reading applies values through the
// setters in declaration order, so setter rules act as they do when a user edits.
class ORVHOSTCORE_EXPORT TOrvPropertyStreamer {
public:
  // Reports a problem at a node: error (stops the load) or warning.
  using Report = std::function<void(const pugi::xml_node& at, const QString& message, bool isError)>;

  static void Save(const QObject& object, pugi::xml_node& parent);
  // False when a value does not fit its property (reported as an error).
  static bool Load(QObject& object, const pugi::xml_node& parent, const Report& report);
  // Names of the class's properties stored encrypted.
  static QStringList EncryptedProperties(const QMetaObject& meta);
  // Those of this object: the class's, and any the file had stored encrypted
  // (which stay encrypted on every save).
  static QStringList EncryptedProperties(const QObject& object);
  static void MarkEncrypted(QObject& object, const QString& propertyName);
  // The plain texts of the object's encrypted values (child objects' included),
  // for the log to mask.
  static QStringList SecretTexts(const QObject& object);
  // Property indexes that persistence writes, in declaration order.
  static QList<int> StoredProperties(const QMetaObject& meta);
  // Those it reads: the stored ones and any other writable one a file names.
  static QList<int> ReadableProperties(const QMetaObject& meta);
};
