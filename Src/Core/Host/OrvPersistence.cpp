#include "Core/Host/OrvPersistence.h"

#include "Core/Host/OrvCrypto.h"

#include <QMetaClassInfo>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QObject>

#include <pugixml.hpp>

namespace {

bool IsObjectProperty(const QMetaProperty& p) { return p.metaType().flags().testFlag(QMetaType::PointerToQObject); }

QString Text(const pugi::xml_node& node) { return QString::fromUtf8(node.text().get()); }

QByteArray Utf8(const QString& text) { return text.toUtf8(); }

bool ParseBool(const QString& text, bool& value) {
  if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
    value = true;
  else if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
    value = false;
  else
    return false;
  return true;
}

QString ValueText(const QObject& object, const QMetaProperty& p) {
  const QVariant value = p.read(&object);
  if (p.isEnumType()) {
    const QMetaEnum e = p.enumerator();
    const int v = value.toInt();
    if (p.isFlagType()) return QString::fromLatin1(e.valueToKeys(v));
    const char* key = e.valueToKey(v);
    return key ? QString::fromLatin1(key) : QString::number(v);
  }
  if (value.typeId() == QMetaType::Bool) return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
  return value.toString();
}

// Converts the element's text to the property's type; false when it does not fit.
bool ConvertValue(const QMetaProperty& p, const QString& text, QVariant& out, QString& why) {
  if (p.isEnumType()) {
    const QMetaEnum e = p.enumerator();
    bool isNumber = false;
    const int ordinal = text.toInt(&isNumber);
    if (isNumber) {
      if (!p.isFlagType() && !e.valueToKey(ordinal)) {
        why = QStringLiteral("%1 is not a value of %2").arg(text, QString::fromLatin1(e.name()));
        return false;
      }
      out = ordinal;
      return true;
    }
    bool ok = false;
    const QByteArray key = text.trimmed().toLatin1();
    const int value = p.isFlagType() ? e.keysToValue(key.constData(), &ok) : e.keyToValue(key.constData(), &ok);
    if (!ok) {
      why = QStringLiteral("\"%1\" is not a value of %2").arg(text, QString::fromLatin1(e.name()));
      return false;
    }
    out = value;
    return true;
  }
  bool ok = true;
  switch (p.metaType().id()) {
    case QMetaType::Bool: {
      bool b = false;
      ok = ParseBool(text.trimmed(), b);
      out = b;
      break;
    }
    case QMetaType::Int: out = text.trimmed().toInt(&ok); break;
    case QMetaType::UInt: out = text.trimmed().toUInt(&ok); break;
    case QMetaType::LongLong: out = text.trimmed().toLongLong(&ok); break;
    case QMetaType::ULongLong: out = text.trimmed().toULongLong(&ok); break;
    case QMetaType::Double: out = text.trimmed().toDouble(&ok); break;
    case QMetaType::QString: out = text; break;
    default: {
      QVariant v(text);
      ok = v.convert(p.metaType());
      out = v;
    }
  }
  if (!ok) why = QStringLiteral("\"%1\" is not a valid %2").arg(text, QString::fromLatin1(p.typeName()));
  return ok;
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
  QStringList names;
  for (int i = 0; i < meta.classInfoCount(); ++i)
    if (qstrcmp(meta.classInfo(i).name(), "SerializeEncrypted") == 0)
      for (const QString& n :
           QString::fromLatin1(meta.classInfo(i).value()).split(QLatin1Char(','), Qt::SkipEmptyParts))
        names << n.trimmed();
  return names;
}

void TOrvPropertyStreamer::Save(const QObject& object, pugi::xml_node& parent) {
  const QMetaObject& meta = *object.metaObject();
  const QStringList encrypted = EncryptedProperties(meta);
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
    if (p.metaType().id() == QMetaType::QStringList) {
      for (const QString& item : p.read(&object).toStringList())
        node.append_child("item").text().set(Utf8(item).constData());
      continue;
    }
    QString text = ValueText(object, p);
    if (encrypted.contains(QString::fromLatin1(p.name()), Qt::CaseInsensitive) && !text.isEmpty()) {
      const QString sealed = OrvEncryptString(text);
      // Without a key the value is not written at all rather than in the clear.
      if (sealed.isEmpty()) continue;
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
  QStringList known;
  for (int index : stored) known << QString::fromLatin1(meta.property(index).name());

  // A property set twice would have the last one win unseen.
  QStringList seen;
  for (const pugi::xml_node& node : parent.children("property")) {
    const QString name = QString::fromUtf8(node.attribute("name").value());
    if (seen.contains(name, Qt::CaseInsensitive)) {
      report(node, QStringLiteral("the property \"%1\" is set twice").arg(name), true);
      return false;
    }
    seen << name;
    if (!known.contains(name, Qt::CaseInsensitive))
      report(node,
             QStringLiteral("unknown property \"%1\" of %2 ignored").arg(name, QString::fromLatin1(meta.className())),
             false);
  }

  bool ok = true;
  for (int index : stored) {
    const QMetaProperty p = meta.property(index);
    pugi::xml_node node;
    for (const pugi::xml_node& candidate : parent.children("property"))
      if (QString::fromUtf8(candidate.attribute("name").value())
              .compare(QLatin1String(p.name()), Qt::CaseInsensitive) == 0)
        node = candidate;
    if (!node) continue;

    if (IsObjectProperty(p)) {
      QObject* child = p.read(&object).value<QObject*>();
      const pugi::xml_node objectNode = node.child("object");
      if (child && objectNode) ok = Load(*child, objectNode, report) && ok;
      continue;
    }
    QVariant value;
    if (p.metaType().id() == QMetaType::QStringList) {
      QStringList items;
      for (const pugi::xml_node& item : node.children("item")) items << Text(item);
      value = items;
    } else {
      QString text = Text(node);
      if (node.attribute("encrypted").as_bool()) {
        QString why;
        const std::optional<QString> plain = OrvDecryptString(text, &why);
        if (!plain) {
          report(node, QStringLiteral("property \"%1\" cannot be decrypted: %2").arg(QLatin1String(p.name()), why),
                 true);
          ok = false;
          continue;
        }
        text = *plain;
      }
      QString why;
      if (!ConvertValue(p, text, value, why)) {
        report(node, QStringLiteral("property \"%1\": %2").arg(QLatin1String(p.name()), why), true);
        ok = false;
        continue;
      }
    }
    if (!p.write(&object, value)) {
      report(node,
             QStringLiteral("property \"%1\" does not take the value \"%2\"")
                 .arg(QLatin1String(p.name()), value.toString()),
             true);
      ok = false;
    }
  }
  return ok;
}
