#pragma once

#include "Core/Host/OrvHost.h"
#include "Core/Sdk/OrvOptions.h"
#include "OrvTestHost.h"

#include <QMap>

// A machine and a user registry in a fresh folder, written as export files,
// and an options store held in memory.
class TDelphiRegistryFiles {
public:
  // "Key" (below the root, as the 32-bit view sees it) -> lines of "Name"="Value".
  void Machine(const QByteArray& key, const QByteArray& values) { m_machine += Section("HKEY_LOCAL_MACHINE", key, values); }
  void User(const QByteArray& key, const QByteArray& values) { m_user += Section("HKEY_CURRENT_USER", key, values); }
  // An IDE's key with its root folder, where a 32-bit installer writes it.
  void Installed(const char* bdsKey, const QByteArray& root) {
    Machine("SOFTWARE\\WOW6432Node\\" + QByteArray(bdsKey), "\"RootDir\"=\"" + Escaped(root) + "\"\r\n");
  }
  void Write() {
    m_tree.Add(QStringLiteral("machine/HKEY_LOCAL_MACHINE.reg"), kHeader + m_machine);
    m_tree.Add(QStringLiteral("config/orvanto/registry/HKEY_CURRENT_USER.reg"), kHeader + m_user);
  }
  // Where the store looks with XDG_CONFIG_HOME set to ConfigHome() and ORV_MACHINE_REGISTRY to MachineFolder().
  QString ConfigHome() const { return m_tree.Path(QStringLiteral("config")); }
  QString UserFolder() const { return m_tree.Path(QStringLiteral("config/orvanto/registry")); }
  QString MachineFolder() const { return m_tree.Path(QStringLiteral("machine")); }
  TOrvTempTree& Tree() { return m_tree; }

  static QByteArray Escaped(QByteArray text) { return text.replace("\\", "\\\\"); }

private:
  static QByteArray Section(const char* root, const QByteArray& key, const QByteArray& values) {
    return "[" + QByteArray(root) + "\\" + key + "]\r\n" + values + "\r\n";
  }
  static constexpr const char* kHeader = "Windows Registry Editor Version 5.00\r\n\r\n";
  TOrvTempTree m_tree;
  QByteArray m_machine;
  QByteArray m_user;
};

class TMemoryOptionsStore : public IOrvOptionsStore {
public:
  QMap<QString, QString> ReadKey(const QString& key) override {
    ++reads;
    return keys.value(key);
  }
  bool WriteKey(const QString& key, const QMap<QString, QString>& values) override {
    keys[key] = values;
    return true;
  }
  QMap<QString, QMap<QString, QString>> keys;
  int reads = 0;
};
