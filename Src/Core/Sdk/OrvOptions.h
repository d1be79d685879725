#pragma once

#include "Core/Sdk/OrvCoreExport.h"

#include <QMap>
#include <QMetaProperty>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

class IOrvSecretCipher;
class TOrvServiceRegistry;

// The host's storage of options: one set of name/value pairs per option key.
class ORVCORE_EXPORT IOrvOptionsStore {
public:
  virtual ~IOrvOptionsStore() = default;
  virtual QMap<QString, QString> ReadKey(const QString& key) = 0;
  // Replaces the key's whole set. False when it could not be stored (the
  // store keeps the reason among its warnings).
  virtual bool WriteKey(const QString& key, const QMap<QString, QString>& values) = 0;
  // Problems met since the last call, each told once.
  virtual QStringList TakeWarnings() { return {}; }
  // False while what the store holds could not be read as options: nothing
  // should be written into it that the user did not save.
  virtual bool IsUsable() { return true; }
};

// One package feature's global settings. Derived classes name themselves
// (GetName, GetCategory, GetOptionKey) and declare their settings as
// Q_PROPERTYs with Q_CLASSINFO("OptionsStore", "Properties"): the default
// LoadOptions/SaveOptions then read and write every stored, writable property
// in declaration order through its accessors. The stored name is the
// property's unless Q_CLASSINFO("OptionsKey:Property", "StoredName") names
// another; SerializeEncrypted properties are stored encrypted; enumerations
// are stored by key, those in Q_CLASSINFO("OptionsEnumsAsNumbers", "A,B") by
// number. Classes without the class info read and write by hand with the
// Read and Write calls. The host attaches a store and calls Load and Save.
class ORVCORE_EXPORT TOrvOptionsObject : public QObject {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TOrvOptionsObject(QObject* parent = nullptr);

  // The display name; the class name unless overridden.
  virtual QString GetName() const;
  // The options dialog's group; "General" unless overridden.
  virtual QString GetCategory() const;
  // The key the values are stored under; the name unless overridden.
  virtual QString GetOptionKey() const;
  // Host-defined kind of the options page (0 by default).
  virtual int GetOptionType() const;
  // The names scripts reach the object by (GetOptions), each between bars:
  // "|Delphi|Borland Delphi|". The display name alone unless overridden.
  virtual QString GetScriptOptionsName() const;

  QString Name() const { return GetName(); }
  QString Category() const { return GetCategory(); }
  QString Key() const { return GetOptionKey(); }

  // The stored properties (see the class comment); nothing for a class that reads by hand.
  virtual void LoadOptions();
  virtual void SaveOptions();

  // The name a property is stored under.
  static QString StoredName(const QMetaObject& meta, const QMetaProperty& property);

  // Where Load and Save go; an in-memory set until the host attaches a store.
  void SetStore(IOrvOptionsStore* store) { m_store = store; }
  IOrvOptionsStore* Store() const { return m_store; }
  // The host's services; secrets need its IOrvSecretCipher.
  void SetServices(TOrvServiceRegistry* services) { m_services = services; }
  TOrvServiceRegistry* Services() const { return m_services; }
  // Reads the key's values from the store, then LoadOptions; not modified afterwards.
  void Load();
  // SaveOptions into an empty set, then replaces the key's set in the store.
  // False (and still modified) when a secret could not be encrypted or the
  // store refused; the reason in LastError.
  bool Save();
  // Reads the key's values from the store (then LoadOptions reads them).
  void BeginLoad();
  // Writes what SaveOptions wrote to the store, replacing the key's set.
  bool EndSave();

  bool ReadBool(const QString& name, bool defaultValue) const;
  int ReadInteger(const QString& name, int defaultValue) const;
  QString ReadString(const QString& name, const QString& defaultValue) const;
  bool ValueExists(const QString& name) const { return m_values.contains(name); }
  void WriteBool(const QString& name, bool value);
  void WriteInteger(const QString& name, int value);
  void WriteString(const QString& name, const QString& value);

  // Secrets are stored encrypted by the host's cipher. Encrypting
  // an empty text gives an empty text; a failure gives an empty text and makes
  // the next Save fail rather than store the secret badly.
  QString EncryptString(const QString& plainText);
  // Empty when the text is not an encrypted value that this host's key opens.
  QString DecryptString(const QString& storedText);

  bool Modified() const { return m_modified; }
  void SetModified(bool modified) { m_modified = modified; }
  const QString& LastError() const { return m_lastError; }

private:
  IOrvSecretCipher* Cipher() const;

  IOrvOptionsStore* m_store = nullptr;
  TOrvServiceRegistry* m_services = nullptr;
  QMap<QString, QString> m_values;
  bool m_modified = false;
  bool m_encryptionFailed = false;
  QString m_lastError;
};
