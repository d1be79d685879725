#pragma once

#include "Core/Base/OrvTypes.h"
#include "Core/Platform/OrvRegistryStore.h"
#include "Core/Sdk/OrvPropertyInfo.h"
#include "Core/Sdk/OrvServices.h"
#include "Core/Sdk/TOrvAction.h"

#include <QString>

// A root key as the system numbers it.
using HKEY = quint32;

// A registry call that failed; fails the action with its message.
class ERegistryException : public EFailAction {
public:
  using EFailAction::EFailAction;
};

// One opened key below a root, in the view the access mask names, with the
// typed reads and writes the registry actions use.
class TOrvRegistry {
public:
  static constexpr quint32 KEY_WOW64_64KEY = 0x0100;

  explicit TOrvRegistry(quint32 access) : m_access(access) {}

  void SetRootKey(HKEY root) { m_root = root; }
  HKEY RootKey() const { return m_root; }
  // False when the key is missing (and not created) or the path is not usable; LastError says why.
  bool OpenKey(const QString& key, bool canCreate);
  void CloseKey() { m_open = false; }
  QString CurrentPath() const { return m_path; }
  const QString& LastError() const { return m_lastError; }

  bool ValueExists(const QString& name);
  bool HasSubKeys();
  bool DeleteValue(const QString& name);
  // Deletes the key below the root with its whole tree.
  bool DeleteKey(const QString& key);

  // Raise ERegistryException for a missing value or one of another type.
  qint32 ReadInteger(const QString& name);
  QString ReadString(const QString& name);
  bool ReadBool(const QString& name);
  quint32 ReadDWord(const QString& name);
  void WriteInteger(const QString& name, qint32 value);
  void WriteString(const QString& name, const QString& value);
  void WriteExpandString(const QString& name, const QString& value);
  void WriteBool(const QString& name, bool value);
  void WriteDWord(const QString& name, quint32 value);

private:
  TOrvRegistryStore::TView View() const {
    return (m_access & KEY_WOW64_64KEY) ? TOrvRegistryStore::vw64 : TOrvRegistryStore::vw32;
  }
  TOrvRegValue Read(const QString& name);
  void Write(const QString& name, const TOrvRegValue& value);

  TOrvRegistryStore m_store;
  quint32 m_access;
  HKEY m_root = TOrvRegistryStore::HKCU;
  QString m_path;
  bool m_open = false;
  QString m_lastError;
};

// The three registry actions: open a key below a root in the 32-bit or
// 64-bit view and do one operation on it.
class TCustomRegAction : public TOrvAction {
  Q_OBJECT
  Q_PROPERTY(HKEY RegRoot MEMBER m_regRoot)
  Q_PROPERTY(QString RegKey MEMBER m_regKey)
  Q_PROPERTY(QString RegValueName MEMBER m_regValueName)
  Q_PROPERTY(TRegValueType RegValType MEMBER m_regValType)
  Q_PROPERTY(bool Read64BitKey MEMBER m_read64BitKey)
public:
  enum TRegValueType : int { rtInteger = 0, rtString = 1, rtDWord = 2, rtBoolean = 3, rtExpandString = 4 };
  Q_ENUM(TRegValueType)

  Q_INVOKABLE explicit TCustomRegAction(QObject* parent = nullptr);

  bool Execute() override;
  QString GetFormattedDescription() override;
  bool Validate() override;
  void GetPropertyHelp(QStringList& list) override;
  void GetPropertyAlias(QStringList& list) override;

  virtual quint32 GetRegAccess();
  virtual bool InternalDoRegAction(TOrvRegistry& registry, const QString& valueName);
  virtual QString GetExtraDescription();

  // "HKLM" and so on; empty for another root.
  static QString RootAbbreviation(HKEY root);

protected:
  virtual bool CreatesKey() const { return false; }

  HKEY m_regRoot = TOrvRegistryStore::HKLM;
  QString m_regKey;
  QString m_regValueName;
  TRegValueType m_regValType = rtString;
  bool m_read64BitKey = false;
};

class TReadRegValueAction : public TCustomRegAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.registry.read")
  Q_CLASSINFO("DisplayName", "Read Registry Value")
  Q_CLASSINFO("HelpTopic", "1260")
  Q_CLASSINFO("QuickHelp", "Plugins\\ReadRegValue.html")
  Q_CLASSINFO("Icon", "ORVREADREG")
  Q_PROPERTY(TVariableName OrvVariable MEMBER m_orvVariable)
public:
  Q_INVOKABLE explicit TReadRegValueAction(QObject* parent = nullptr);
  void GetPropertyHelp(QStringList& list) override;
  void GetPropertyAlias(QStringList& list) override;
  bool InternalDoRegAction(TOrvRegistry& registry, const QString& valueName) override;
  QString GetExtraDescription() override;

private:
  TVariableName m_orvVariable;
};

class TSetRegValueAction : public TCustomRegAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.registry.write")
  Q_CLASSINFO("DisplayName", "Set Registry Value")
  Q_CLASSINFO("HelpTopic", "1260")
  Q_CLASSINFO("QuickHelp", "Plugins\\SetRegValue.html")
  Q_CLASSINFO("Icon", "ORVSETREG")
  Q_PROPERTY(QString RegValue MEMBER m_regValue)
  Q_PROPERTY(bool AllowCreateKey MEMBER m_allowCreateKey)
public:
  Q_INVOKABLE explicit TSetRegValueAction(QObject* parent = nullptr);
  void GetPropertyHelp(QStringList& list) override;
  void GetPropertyAlias(QStringList& list) override;
  quint32 GetRegAccess() override;
  bool InternalDoRegAction(TOrvRegistry& registry, const QString& valueName) override;
  QString GetExtraDescription() override;

protected:
  bool CreatesKey() const override { return m_allowCreateKey; }

private:
  QString m_regValue;
  bool m_allowCreateKey = false;
};

class TDeleteRegValueAction : public TCustomRegAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.registry.delete")
  Q_CLASSINFO("DisplayName", "Delete Registry Key/Value")
  Q_CLASSINFO("HelpTopic", "1260")
  Q_CLASSINFO("QuickHelp", "Plugins\\DeleteRegValue.html")
  Q_CLASSINFO("Icon", "ORVDELREG")
  Q_PROPERTY(bool DeleteKey MEMBER m_deleteKey)
  Q_PROPERTY(bool Recursive MEMBER m_recursive)
public:
  Q_INVOKABLE explicit TDeleteRegValueAction(QObject* parent = nullptr);
  bool Validate() override;
  quint32 GetRegAccess() override;
  bool InternalDoRegAction(TOrvRegistry& registry, const QString& valueName) override;
  QString GetExtraDescription() override;

private:
  bool m_deleteKey = false;
  bool m_recursive = false;
};

// The registry unit's own registration: the three actions, the value-type
// and root constants, and with the designer the root editor, the variable
// editor and the shared page.
void RegisterActions(IPackageLoadContext& context, bool designTime);
