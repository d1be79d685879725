#pragma once

#include "OrvCoreExport.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QVariant>

// The host's storage of options: one set of name/value pairs per key.
class ORVCORE_EXPORT IOrvOptionsStore {
public:
  virtual ~IOrvOptionsStore() = default;
  virtual QMap<QString, QString> ReadKey(const QString& key) = 0;
  // Replaces the key's whole set.
  virtual void WriteKey(const QString& key, const QMap<QString, QString>& values) = 0;
};

// One package feature's global settings. Derived classes name themselves
// (category and name, which also make the storage key) and implement
// LoadOptions/SaveOptions with the Read and Write calls.
class ORVCORE_EXPORT TOrvOptionsObject : public QObject {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TOrvOptionsObject(QObject* parent = nullptr);

  virtual QString Category() const;
  virtual QString Name() const;
  QString Key() const { return Category() + QLatin1Char('\\') + Name(); }

  virtual void LoadOptions();
  virtual void SaveOptions();

  // Where Load and Save go; an in-memory set until the host attaches a store.
  void SetStore(IOrvOptionsStore* store) { m_store = store; }
  // Reads the key's values from the store (then LoadOptions reads them).
  void BeginLoad();
  // Writes what SaveOptions wrote to the store, replacing the key's set.
  void EndSave();

  bool ReadBool(const QString& name, bool defaultValue) const;
  int ReadInteger(const QString& name, int defaultValue) const;
  QString ReadString(const QString& name, const QString& defaultValue) const;
  void WriteBool(const QString& name, bool value);
  void WriteInteger(const QString& name, int value);
  void WriteString(const QString& name, const QString& value);

  bool Modified() const { return m_modified; }
  void SetModified(bool modified) { m_modified = modified; }

private:
  IOrvOptionsStore* m_store = nullptr;
  QMap<QString, QString> m_values;
  bool m_modified = false;
};
