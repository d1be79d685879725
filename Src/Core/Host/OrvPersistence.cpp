#include "Core/Host/OrvPersistence.h"

#include "Core/Base/OrvValueText.h"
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
  return ClassInfoNames(meta, "SerializeEncrypted");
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
  // Enumerations whose stored ordinal may lie beyond the keys; the action decides what such a value means.
  const QStringList openEnums = ClassInfoNames(meta, "SerializeOpenEnums");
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
      const bool open = openEnums.contains(QString::fromLatin1(p.name()), Qt::CaseInsensitive);
      if (!OrvPropertyFromText(p, text, value, &why, open)) {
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
