#include "Core/Host/OrvPersistence.h"

#include "Core/Base/OrvValueText.h"
#include "Core/Host/OrvCrypto.h"
#include "Core/Sdk/OrvCommandLine.h"
#include "Core/Sdk/OrvSerialization.h"
#include "Core/Sdk/OrvKeyEncryption.h"

#include <QHash>
#include <QMetaClassInfo>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QObject>
#include <QSet>

#include <pugixml.hpp>

namespace {

bool IsObjectProperty(const QMetaProperty& p) { return p.metaType().flags().testFlag(QMetaType::PointerToQObject); }

QString Text(const pugi::xml_node& node) { return QString::fromUtf8(node.text().get()); }

QByteArray Utf8(const QString& text) { return text.toUtf8(); }

QString ValueText(const QObject& object, const QMetaProperty& p) { return OrvPropertyToText(p, p.read(&object)); }

// Names listed in a class's Q_CLASSINFO(key, "A,B") entries, the base classes' included.
QStringList ClassInfoNames(const QMetaObject& meta, const char* key) {
  QStringList names;
  for (int i = 0; i < meta.classInfoCount(); ++i)
    if (qstrcmp(meta.classInfo(i).name(), key) == 0)
      for (const QString& n :
           QString::fromLatin1(meta.classInfo(i).value()).split(QLatin1Char(','), Qt::SkipEmptyParts))
        names << n.trimmed();
  return names;
}

// Properties sealed with a key a site shares rather than the per-user one:
// Q_CLASSINFO("SerializeKeyed", "Prop:ENV_VAR,...") or "Prop:ENV_VAR=DEFAULT", the key text read
// from the environment variable, else the default. A file written under that key reads on any
// machine that has it.
struct TKeySetting {
  QString variable;
  QString fallback;
  bool IsEmpty() const { return variable.isEmpty(); }
  QString Key() const {
    const QString key = qEnvironmentVariable(variable.toLatin1().constData());
    return key.isEmpty() ? fallback : key;
  }
};

QHash<QString, TKeySetting> KeyedProperties(const QMetaObject& meta) {
  QHash<QString, TKeySetting> keyed;
  for (const QString& entry : ClassInfoNames(meta, "SerializeKeyed")) {
    const qsizetype colon = entry.indexOf(QLatin1Char(':'));
    if (colon <= 0) continue;
    const QString setting = entry.mid(colon + 1).trimmed();
    const qsizetype eq = setting.indexOf(QLatin1Char('='));
    keyed.insert(entry.left(colon).trimmed().toCaseFolded(),
                 eq < 0 ? TKeySetting{setting, {}} : TKeySetting{setting.left(eq).trimmed(), setting.mid(eq + 1)});
  }
  return keyed;
}

// Where an object keeps the names of the properties its file stored encrypted.
constexpr char kCameEncrypted[] = "_orv_encrypted";

bool Contains(const QStringList& names, const char* name) {
  return names.contains(QString::fromLatin1(name), Qt::CaseInsensitive);
}

// What a property takes, for a message that may not show the value.
QString KindOf(const QMetaProperty& p) {
  if (p.isFlagType()) return QStringLiteral("a set of its flags");
  if (p.isEnumType()) return QStringLiteral("one of its values");
  switch (p.metaType().id()) {
    case QMetaType::Bool: return QStringLiteral("True or False");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return QStringLiteral("a whole number in its range");
    case QMetaType::Double: return QStringLiteral("a number");
    default: return QStringLiteral("a valid %1").arg(QLatin1String(p.typeName()));
  }
}

}  // namespace

QList<int> TOrvPropertyStreamer::StoredProperties(const QMetaObject& meta) {
  QList<int> indexes;
  for (int i = QObject::staticMetaObject.propertyCount(); i < meta.propertyCount(); ++i) {
    const QMetaProperty p = meta.property(i);
    if (!p.isStored()) continue;
    if (p.isWritable() || IsObjectProperty(p)) indexes << i;
  }
  return indexes;
}

QStringList TOrvPropertyStreamer::EncryptedProperties(const QMetaObject& meta) {
  QStringList names = ClassInfoNames(meta, "SerializeEncrypted");
  for (const QString& entry : ClassInfoNames(meta, "SerializeKeyed")) names << entry.section(QLatin1Char(':'), 0, 0).trimmed();
  return names;
}

QStringList TOrvPropertyStreamer::EncryptedProperties(const QObject& object) {
  QStringList names = EncryptedProperties(*object.metaObject());
  for (const QString& n : object.property(kCameEncrypted).toStringList())
    if (!names.contains(n, Qt::CaseInsensitive)) names << n;
  return names;
}

void TOrvPropertyStreamer::MarkEncrypted(QObject& object, const QString& propertyName) {
  QStringList names = object.property(kCameEncrypted).toStringList();
  if (names.contains(propertyName, Qt::CaseInsensitive)) return;
  names << propertyName;
  object.setProperty(kCameEncrypted, names);
}

QStringList TOrvPropertyStreamer::SecretTexts(const QObject& object) {
  const QMetaObject& meta = *object.metaObject();
  const QStringList encrypted = EncryptedProperties(object);
  QStringList texts;
  for (int index : StoredProperties(meta)) {
    const QMetaProperty p = meta.property(index);
    if (IsObjectProperty(p)) {
      if (const QObject* child = p.read(&object).value<QObject*>()) texts << SecretTexts(*child);
      continue;
    }
    if (!Contains(encrypted, p.name())) continue;
    if (p.metaType().id() == QMetaType::QStringList)
      texts << p.read(&object).toStringList();
    else
      texts << ValueText(object, p);
  }
  texts.removeAll(QString());
  return texts;
}

void TOrvPropertyStreamer::Save(const QObject& object, pugi::xml_node& parent) {
  const QMetaObject& meta = *object.metaObject();
  QStringList encrypted = EncryptedProperties(object);
  const QHash<QString, TKeySetting> keyed = KeyedProperties(meta);
  // Empty when the key is not set and has no default.
  const auto seal = [&](const QMetaProperty& p, const QString& text) {
    const TKeySetting setting = keyed.value(QString::fromLatin1(p.name()).toCaseFolded());
    if (setting.IsEmpty()) return OrvEncryptString(text);
    const QString key = setting.Key();
    return key.isEmpty() ? QString() : EncryptStringWithKey(text, key);
  };
  // A secret that another property also holds (an older name of the same
  // setting, say) is sealed there too, or the file would carry it in the clear.
  QStringList secrets;
  for (int index : StoredProperties(meta)) {
    const QMetaProperty p = meta.property(index);
    if (!IsObjectProperty(p) && p.metaType().id() != QMetaType::QStringList && Contains(encrypted, p.name()))
      secrets << ValueText(object, p);
  }
  secrets.removeAll(QString());
  for (int index : StoredProperties(meta)) {
    const QMetaProperty p = meta.property(index);
    if (!IsObjectProperty(p) && !Contains(encrypted, p.name()) && p.metaType().id() != QMetaType::QStringList &&
        secrets.contains(ValueText(object, p)))
      encrypted << QString::fromLatin1(p.name());
  }
  for (int index : StoredProperties(meta)) {
    const QMetaProperty p = meta.property(index);
    pugi::xml_node node = parent.append_child("property");
    node.append_attribute("name") = p.name();
    if (IsObjectProperty(p)) {
      const QObject* child = p.read(&object).value<QObject*>();
      if (!child) continue;
      pugi::xml_node objectNode = node.append_child("object");
      const int ci = child->metaObject()->indexOfClassInfo("SerializeAs");
      objectNode.append_attribute("type") =
          ci >= 0 ? child->metaObject()->classInfo(ci).value() : child->metaObject()->className();
      Save(*child, objectNode);
      continue;
    }
    const bool secret = Contains(encrypted, p.name());
    if (p.metaType().id() == QMetaType::QStringList) {
      QStringList items = p.read(&object).toStringList();
      if (secret && !items.isEmpty()) {
        for (QString& item : items) {
          item = seal(p, item);
          // Without a key the value is not written at all rather than in the clear.
          if (item.isEmpty()) {
            parent.remove_child(node);
            items.clear();
            break;
          }
        }
        if (items.isEmpty()) continue;
        node.append_attribute("encrypted") = "true";
      }
      for (const QString& item : items) node.append_child("item").text().set(Utf8(item).constData());
      continue;
    }
    QString text = ValueText(object, p);
    if (secret && !text.isEmpty()) {
      const QString sealed = seal(p, text);
      // Without a key the value is not written at all rather than in the clear.
      if (sealed.isEmpty()) {
        parent.remove_child(node);
        continue;
      }
      node.append_attribute("encrypted") = "true";
      text = sealed;
    }
    node.text().set(Utf8(text).constData());
  }
}

QList<int> TOrvPropertyStreamer::ReadableProperties(const QMetaObject& meta) {
  QList<int> indexes;
  for (int i = QObject::staticMetaObject.propertyCount(); i < meta.propertyCount(); ++i) {
    const QMetaProperty p = meta.property(i);
    if (p.isWritable() || (p.isStored() && IsObjectProperty(p))) indexes << i;
  }
  return indexes;
}

bool TOrvPropertyStreamer::Load(QObject& object, const pugi::xml_node& parent, const Report& report) {
  const QMetaObject& meta = *object.metaObject();
  // Properties no longer written (older forms of a setting) are still read when a file has them.
  const QList<int> stored = ReadableProperties(meta);
  // Enumerations whose stored ordinal may lie beyond the keys; the action decides what such a value means.
  const QStringList openEnums = ClassInfoNames(meta, "SerializeOpenEnums");
  const QHash<QString, TKeySetting> keyed = KeyedProperties(meta);
  QSet<QString> known;
  for (int index : stored) known.insert(QString::fromLatin1(meta.property(index).name()).toCaseFolded());

  // A property set twice would have the last one win unseen. Names are folded as
  // QString::compare(Qt::CaseInsensitive) folds them, and found by hash: an element may hold a great many.
  QHash<QString, pugi::xml_node> given;
  for (const pugi::xml_node& node : parent.children("property")) {
    const QString name = QString::fromUtf8(node.attribute("name").value());
    const QString folded = name.toCaseFolded();
    if (given.contains(folded)) {
      report(node, QStringLiteral("the property \"%1\" is set twice").arg(name), true);
      return false;
    }
    given.insert(folded, node);
    if (!known.contains(folded))
      report(node,
             QStringLiteral("unknown property \"%1\" of %2 ignored").arg(name, QString::fromLatin1(meta.className())),
             false);
  }

  bool ok = true;
  for (int index : stored) {
    const QMetaProperty p = meta.property(index);
    const pugi::xml_node node = given.value(QString::fromLatin1(p.name()).toCaseFolded());
    if (!node) continue;

    if (IsObjectProperty(p)) {
      QObject* child = p.read(&object).value<QObject*>();
      const pugi::xml_node objectNode = node.child("object");
      if (!objectNode) continue;
      // A child the property does not hold yet, or one of another class, is created
      // from the registered serializable classes and handed to the property's setter.
      const QString type = QString::fromUtf8(objectNode.attribute("type").value());
      if (p.isWritable() &&
          (!child || TSerializationRegistry::TypeIdOf(*child->metaObject()).compare(type, Qt::CaseInsensitive) != 0)) {
        if (const QMetaObject* cls = TSerializationRegistry::FindClass(type)) {
          QObject* created = cls->newInstance();
          if (created && p.write(&object, QVariant::fromValue(created)) &&
              p.read(&object).value<QObject*>() == created) {
            child = created;
          } else {
            delete created;
          }
        }
      }
      if (child) ok = Load(*child, objectNode, report) && ok;
      continue;
    }
    // A value stored encrypted is never quoted in a message: its plain text is a secret.
    const bool sealed = node.attribute("encrypted").as_bool();
    const auto decrypt = [&](QString& text) {
      QString why;
      std::optional<QString> plain;
      const TKeySetting setting = keyed.value(QString::fromLatin1(p.name()).toCaseFolded());
      if (setting.IsEmpty()) {
        plain = OrvDecryptString(text, &why);
      } else if (const QString key = setting.Key(); key.isEmpty()) {
        why = setting.variable + QStringLiteral(" is not set");
      } else {
        try {
          plain = DecryptStringWithKey(text, key);
        } catch (const EFailAction& e) {
          // Say which key was tried, so the user knows what to set.
          why = e.Message() + (qEnvironmentVariableIsEmpty(setting.variable.toLatin1().constData())
                                   ? QStringLiteral(" (tried the default key; set %1 to the key the file was written with)")
                                   : QStringLiteral(" (tried the key in %1)"))
                                  .arg(setting.variable);
        }
      }
      if (!plain) {
        report(node, QStringLiteral("property \"%1\" cannot be decrypted: %2").arg(QLatin1String(p.name()), why), true);
        return false;
      }
      text = *plain;
      return true;
    };
    QVariant value;
    if (p.metaType().id() == QMetaType::QStringList) {
      QStringList items;
      bool decrypted = true;
      for (const pugi::xml_node& item : node.children("item")) {
        QString text = Text(item);
        if (sealed && !(decrypted = decrypt(text))) break;
        items << text;
      }
      if (!decrypted) {
        ok = false;
        continue;
      }
      value = items;
    } else {
      QString text = Text(node);
      if (sealed && !decrypt(text)) {
        ok = false;
        continue;
      }
      QString why;
      const bool open = openEnums.contains(QString::fromLatin1(p.name()), Qt::CaseInsensitive);
      if (!OrvPropertyFromText(p, text, value, &why, open)) {
        if (sealed) why = QStringLiteral("the value stored encrypted is not %1").arg(KindOf(p));
        report(node, QStringLiteral("property \"%1\": %2").arg(QLatin1String(p.name()), why), true);
        ok = false;
        continue;
      }
    }
    if (!p.write(&object, value)) {
      report(node,
             QStringLiteral("property \"%1\" does not take the value \"%2\"")
                 .arg(QLatin1String(p.name()), sealed ? OrvSuppressedText() : value.toString()),
             true);
      ok = false;
      continue;
    }
    if (sealed) MarkEncrypted(object, QString::fromLatin1(p.name()));
  }
  return ok;
}
