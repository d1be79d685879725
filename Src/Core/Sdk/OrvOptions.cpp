/*
 * Moves settings between an object's Q_PROPERTYs and m_values, a map of texts that the store reads
 * and replaces as one set per key. Load fills the map through BeginLoad, then LoadOptions parses
 * the texts into the properties; Save empties the map, lets SaveOptions fill it and hands it over
 * in EndSave. LoadOptions and SaveOptions share one property list, the stored names and the text
 * forms, so a change to one needs its match in the other. A secret that cannot be encrypted stops
 * Save before EndSave.
 */
#include "Core/Sdk/OrvOptions.h"

#include "Core/Base/OrvValueText.h"
#include "Core/Sdk/OrvServiceRegistry.h"

#include <QMetaClassInfo>

namespace {

// Names listed in a class's Q_CLASSINFO(key, "A,B") entries, the base classes' included.
QStringList ClassInfoNames(const QMetaObject& meta, const char* key) {
  // Index 0 belongs to the furthest base class, so entries under one key add up along the
  // inheritance chain instead of replacing each other; "A, B" gives A and B.
  QStringList names;
  for (int i = 0; i < meta.classInfoCount(); ++i)
    if (qstrcmp(meta.classInfo(i).name(), key) == 0)
      for (const QString& n :
           QString::fromLatin1(meta.classInfo(i).value()).split(QLatin1Char(','), Qt::SkipEmptyParts))
        names << n.trimmed();
  return names;
}

bool StoresProperties(const QMetaObject& meta) {
  return ClassInfoNames(meta, "OptionsStore").contains(QStringLiteral("Properties"));
}

// Plain values only: a QObject or a list has no one-line stored form here.
QList<QMetaProperty> StoredSettings(const QMetaObject& meta) {
  QList<QMetaProperty> settings;
  // Starts past the properties of TOrvOptionsObject and QObject, so objectName is not stored.
  for (int i = TOrvOptionsObject::staticMetaObject.propertyCount(); i < meta.propertyCount(); ++i) {
    const QMetaProperty p = meta.property(i);
    if (!p.isStored() || !p.isWritable()) continue;
    if (p.metaType().flags().testFlag(QMetaType::PointerToQObject)) continue;
    settings << p;
  }
  return settings;
}

}  // namespace

TOrvOptionsObject::TOrvOptionsObject(QObject* parent) : QObject(parent) {}

QString TOrvOptionsObject::GetName() const { return QString::fromLatin1(metaObject()->className()); }
QString TOrvOptionsObject::GetCategory() const { return QStringLiteral("General"); }
// Follows GetName, so overriding that alone also moves the values to another key.
QString TOrvOptionsObject::GetOptionKey() const { return GetName(); }
QString TOrvOptionsObject::GetScriptOptionsName() const { return QLatin1Char('|') + GetName() + QLatin1Char('|'); }
int TOrvOptionsObject::GetOptionType() const { return 0; }

QString TOrvOptionsObject::StoredName(const QMetaObject& meta, const QMetaProperty& property) {
  // With Q_CLASSINFO("OptionsKey:Path", "Dir") the property Path is stored under Dir. The lookup
  // begins at the most derived class, so a subclass can rename an inherited property.
  const QByteArray info = QByteArrayLiteral("OptionsKey:") + property.name();
  const int index = meta.indexOfClassInfo(info.constData());
  return QString::fromLatin1(index >= 0 ? meta.classInfo(index).value() : property.name());
}

void TOrvOptionsObject::LoadOptions() {
  const QMetaObject& meta = *metaObject();
  if (!StoresProperties(meta)) return;
  const QStringList secrets = ClassInfoNames(meta, "SerializeEncrypted");
  const QStringList numbered = ClassInfoNames(meta, "OptionsEnumsAsNumbers");
  // An absent value, or one not of the property's type, leaves the property as it is.
  for (const QMetaProperty& p : StoredSettings(meta)) {
    const QString name = StoredName(meta, p);
    // Tells an absent value from a stored empty text, which ReadString would both give as empty.
    if (!ValueExists(name)) continue;
    const QString propertyName = QString::fromLatin1(p.name());
    QString text = ReadString(name, QString());
    QVariant value;
    // Tested before the types, since a secret's stored text is encrypted whatever the property's
    // type. The list holds property names, not stored names.
    if (secrets.contains(propertyName, Qt::CaseInsensitive)) {
      value = DecryptString(text);
    } else if (p.isEnumType()) {
      // ok first chooses the form, by key or by number, and afterwards tells whether the text was
      // valid.
      bool ok = !numbered.contains(propertyName);
      int number = 0;
      if (ok) {
        const std::optional<int> parsed = OrvParseEnum(p.enumerator(), text);
        ok = parsed.has_value();
        number = parsed.value_or(0);
      } else {
        number = text.toInt(&ok);
        // The number must belong to a key: in an enumeration with only 0 and 1, "7" is dropped and
        // the property stays as it is.
        ok = ok && p.enumerator().valueToKey(number);
      }
      if (!ok) continue;
      value = number;
    } else if (p.metaType().id() == QMetaType::Bool) {
      value = ReadBool(name, false);
    } else if (p.metaType().id() == QMetaType::Int) {
      bool ok = false;
      value = text.toInt(&ok);
      if (!ok) continue;
    } else if (!OrvValueFromText(text, p.metaType(), value)) {
      continue;
    }
    p.write(this, value);
  }
}

void TOrvOptionsObject::SaveOptions() {
  const QMetaObject& meta = *metaObject();
  if (!StoresProperties(meta)) return;
  const QStringList secrets = ClassInfoNames(meta, "SerializeEncrypted");
  const QStringList numbered = ClassInfoNames(meta, "OptionsEnumsAsNumbers");
  for (const QMetaProperty& p : StoredSettings(meta)) {
    const QString propertyName = QString::fromLatin1(p.name());
    const QVariant value = p.read(this);
    QString text;
    if (p.isEnumType())
      text =
          numbered.contains(propertyName) ? QString::number(value.toInt()) : OrvEnumText(p.enumerator(), value.toInt());
    else
      text = OrvValueToText(value);
    if (secrets.contains(propertyName, Qt::CaseInsensitive)) text = EncryptString(text);
    WriteString(StoredName(meta, p), text);
  }
}

void TOrvOptionsObject::Load() {
  m_lastError.clear();
  BeginLoad();
  LoadOptions();
  // Cleared last, because property setters run by LoadOptions may mark the object modified.
  m_modified = false;
}

bool TOrvOptionsObject::Save() {
  // Starting empty drops names that SaveOptions no longer writes. It also makes the first write of
  // each name count as a change, which EndSave takes back on success.
  m_values.clear();
  m_encryptionFailed = false;
  SaveOptions();
  // The map now holds an empty text in place of the secret; returning here keeps it from replacing
  // the set in the store.
  if (m_encryptionFailed) {
    m_modified = true;
    return false;
  }
  return EndSave();
}

void TOrvOptionsObject::BeginLoad() {
  // Without a store the map stays as it is, so Load reads back what the last Save put there.
  if (m_store) m_values = m_store->ReadKey(Key());
}

bool TOrvOptionsObject::EndSave() {
  if (m_store && !m_store->WriteKey(Key(), m_values)) {
    m_lastError = QStringLiteral("The options \"%1\" could not be stored").arg(GetName());
    m_modified = true;
    return false;
  }
  m_lastError.clear();
  m_modified = false;
  return true;
}

bool TOrvOptionsObject::ReadBool(const QString& name, bool defaultValue) const {
  const auto it = m_values.constFind(name);
  if (it == m_values.cend()) return defaultValue;
  // "True", "true" and "1" are true and other stored texts false; the default serves only an
  // absent name.
  return it->compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || *it == QLatin1String("1");
}

int TOrvOptionsObject::ReadInteger(const QString& name, int defaultValue) const {
  const auto it = m_values.constFind(name);
  // Stays false for an absent name as well as for a text such as "12x", so both give the default.
  bool ok = false;
  const int value = it == m_values.cend() ? 0 : it->toInt(&ok);
  return ok ? value : defaultValue;
}

QString TOrvOptionsObject::ReadString(const QString& name, const QString& defaultValue) const {
  return m_values.value(name, defaultValue);
}

void TOrvOptionsObject::WriteBool(const QString& name, bool value) {
  WriteString(name, value ? QStringLiteral("True") : QStringLiteral("False"));
}

void TOrvOptionsObject::WriteInteger(const QString& name, int value) { WriteString(name, QString::number(value)); }

void TOrvOptionsObject::WriteString(const QString& name, const QString& value) {
  // An absent name reads as an empty text, so only the contains test notices an empty text stored
  // under a new name.
  if (m_values.value(name) != value || !m_values.contains(name)) m_modified = true;
  m_values.insert(name, value);
}

IOrvSecretCipher* TOrvOptionsObject::Cipher() const {
  return m_services ? m_services->Find<IOrvSecretCipher>() : nullptr;
}

QString TOrvOptionsObject::EncryptString(const QString& plainText) {
  if (plainText.isEmpty()) return QString();
  QString error = QStringLiteral("the host offers no encryption");
  IOrvSecretCipher* cipher = Cipher();
  const QString stored = cipher ? cipher->Encrypt(plainText, &error) : QString();
  // The plain text is not empty here, so an empty result can only mean failure. The flag makes
  // Save give up once SaveOptions returns.
  if (stored.isEmpty()) {
    m_encryptionFailed = true;
    m_lastError = QStringLiteral("A secret of the options \"%1\" could not be encrypted: %2").arg(GetName(), error);
  }
  return stored;
}

QString TOrvOptionsObject::DecryptString(const QString& storedText) {
  if (storedText.isEmpty()) return QString();
  QString error = QStringLiteral("the host offers no encryption");
  IOrvSecretCipher* cipher = Cipher();
  QString plain;
  if (!cipher || !cipher->Decrypt(storedText, plain, &error)) {
    m_lastError = QStringLiteral("A secret of the options \"%1\" could not be decrypted: %2").arg(GetName(), error);
    return QString();
  }
  return plain;
}
