#include "Core/Sdk/OrvOptions.h"

#include "Core/Sdk/OrvServiceRegistry.h"

TOrvOptionsObject::TOrvOptionsObject(QObject* parent) : QObject(parent) {}

QString TOrvOptionsObject::GetName() const { return QString::fromLatin1(metaObject()->className()); }
QString TOrvOptionsObject::GetCategory() const { return QStringLiteral("General"); }
QString TOrvOptionsObject::GetOptionKey() const { return GetName(); }
QString TOrvOptionsObject::GetScriptOptionsName() const { return QLatin1Char('|') + GetName() + QLatin1Char('|'); }
int TOrvOptionsObject::GetOptionType() const { return 0; }

void TOrvOptionsObject::LoadOptions() {}
void TOrvOptionsObject::SaveOptions() {}

void TOrvOptionsObject::Load() {
  m_lastError.clear();
  BeginLoad();
  LoadOptions();
  m_modified = false;
}

bool TOrvOptionsObject::Save() {
  m_values.clear();
  m_encryptionFailed = false;
  SaveOptions();
  if (m_encryptionFailed) {
    m_modified = true;
    return false;
  }
  return EndSave();
}

void TOrvOptionsObject::BeginLoad() {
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
  return it->compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || *it == QLatin1String("1");
}

int TOrvOptionsObject::ReadInteger(const QString& name, int defaultValue) const {
  const auto it = m_values.constFind(name);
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
