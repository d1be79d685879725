#pragma once

#include "Core/Sdk/OrvOptions.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class TJDKInfo;
class TOrvOptionsService;
class TOrvRegistryStore;
class TOrvServiceRegistry;

// One JDK definition: its name (what actions refer to), home folder, class
// path (";"-separated), the default flag and the compiler adapter's name.
class IJDKInfo {
public:
  virtual ~IJDKInfo() = default;
  virtual QString getName() const = 0;
  virtual void setName(const QString& value) = 0;
  virtual QString getJDKDir() const = 0;
  virtual void setJDKDir(const QString& value) = 0;
  virtual QString getClassPath() const = 0;
  virtual void setClassPath(const QString& value) = 0;
  virtual bool GetIsDefault() const = 0;
  virtual void SetIsDefault(bool value) = 0;
  virtual void SetCompilerType(const QString& value) = 0;
  virtual QString GetCompilerType() const = 0;
  virtual TJDKInfo* GetImplementation() = 0;
};

using IJDKInfoRef = std::shared_ptr<IJDKInfo>;

class TJDKInfo : public QObject, public IJDKInfo {
  Q_OBJECT
  Q_PROPERTY(QString Name READ getName WRITE setName)
  Q_PROPERTY(QString JDKDir READ getJDKDir WRITE setJDKDir)
  Q_PROPERTY(QString ClassPath READ getClassPath WRITE setClassPath)
  Q_PROPERTY(bool IsDefault READ GetIsDefault WRITE SetIsDefault)
  Q_PROPERTY(QString CompilerType READ GetCompilerType WRITE SetCompilerType)
public:
  Q_INVOKABLE explicit TJDKInfo(QObject* parent = nullptr) : QObject(parent) {}
  // A copy of the five values; null copies nothing.
  static IJDKInfoRef CreateEx(const IJDKInfo* info);

  QString getName() const override { return m_name; }
  void setName(const QString& value) override { m_name = value; }
  QString getJDKDir() const override { return m_jdkDir; }
  void setJDKDir(const QString& value) override { m_jdkDir = value; }
  QString getClassPath() const override { return m_classPath; }
  void setClassPath(const QString& value) override { m_classPath = value; }
  bool GetIsDefault() const override { return m_isDefault; }
  void SetIsDefault(bool value) override { m_isDefault = value; }
  void SetCompilerType(const QString& value) override { m_compilerType = value; }
  QString GetCompilerType() const override { return m_compilerType; }
  TJDKInfo* GetImplementation() override { return this; }

private:
  QString m_name;
  QString m_jdkDir;
  QString m_classPath;
  bool m_isDefault = false;
  QString m_compilerType;
};

class IOrvJDKOptions {
public:
  virtual ~IOrvJDKOptions() = default;
  virtual int getJDKCount() const = 0;
  virtual IJDKInfoRef getJDKInfo(int index) const = 0;
  virtual IJDKInfoRef getJDKInfoByName(const QString& name) const = 0;
  virtual void setDefaultJDK(const IJDKInfoRef& jdk) = 0;
  virtual IJDKInfoRef getDefaultJDK() = 0;
  virtual void GetJDKList(QStringList& list) const = 0;
};

// What the option page needs beyond the lookups.
class IOrvManageJDKOptions : public IOrvJDKOptions {
public:
  virtual void Clear() = 0;
  virtual void AddJDK(const IJDKInfoRef& jdk) = 0;
  virtual void RemoveJDK(const IJDKInfoRef& jdk) = 0;
};

class IOrvAntOptions {
public:
  virtual ~IOrvAntOptions() = default;
  virtual QString GetAntLocation() const = 0;
  virtual void SetAntLocation(const QString& value) = 0;
};

// The JDK list, stored under the key "JDK" as Name0, Home0, ClassPath0,
// CompilerType0, IsDefault0, Name1, ... A list loaded from a store that has
// none yet is first filled by JDK detection, written through the store.
class TOrvJDKOptions : public TOrvOptionsObject, public IOrvManageJDKOptions {
  Q_OBJECT
  Q_PROPERTY(QObject* DefaultJDK READ DefaultJDKObject STORED false)
  Q_PROPERTY(int JDKCount READ getJDKCount STORED false)
  Q_PROPERTY(QVariant DefaultConfig READ GetDefaultJDKVar STORED false)
public:
  Q_INVOKABLE explicit TOrvJDKOptions(QObject* parent = nullptr);

  QString GetName() const override { return QStringLiteral("JDK Configuration"); }
  QString GetCategory() const override { return QStringLiteral("Compilers"); }
  QString GetOptionKey() const override { return QStringLiteral("JDK"); }
  void LoadOptions() override;
  void SaveOptions() override;

  int getJDKCount() const override { return static_cast<int>(m_list.size()); }
  IJDKInfoRef getJDKInfo(int index) const override;
  IJDKInfoRef getJDKInfoByName(const QString& name) const override;
  void setDefaultJDK(const IJDKInfoRef& jdk) override;
  IJDKInfoRef getDefaultJDK() override;
  void GetJDKList(QStringList& list) const override;
  void Clear() override;
  void AddJDK(const IJDKInfoRef& jdk) override;
  void RemoveJDK(const IJDKInfoRef& jdk) override;

  // Script-callable; an index or name that finds nothing gives an empty value.
  Q_INVOKABLE QVariant GetJDKVar(int index) const;
  Q_INVOKABLE QObject* GetJDKByName(const QString& name) const;
  Q_INVOKABLE QObject* GetJDKInfo(int index) const;
  Q_INVOKABLE QObject* GetDefaultJDK();
  QVariant GetDefaultJDKVar();

private:
  QObject* DefaultJDKObject() { return GetDefaultJDK(); }
  QList<IJDKInfoRef> m_list;
};

class TOrvAntOptions : public TOrvOptionsObject, public IOrvAntOptions {
  Q_OBJECT
  Q_CLASSINFO("OptionsStore", "Properties")
  Q_PROPERTY(QString AntLocation READ GetAntLocation WRITE SetAntLocation)
public:
  Q_INVOKABLE explicit TOrvAntOptions(QObject* parent = nullptr) : TOrvOptionsObject(parent) {}
  QString GetName() const override { return QStringLiteral("Apache Ant"); }
  QString GetCategory() const override { return QStringLiteral("Build Tools"); }
  QString GetOptionKey() const override { return QStringLiteral("ant"); }
  void LoadOptions() override;
  QString GetAntLocation() const override { return m_antLocation; }
  void SetAntLocation(const QString& value) override;

private:
  QString m_antLocation;
};

// Where detection looks for JDKs.
struct TOrvJDKSources {
  const TOrvRegistryStore* registry = nullptr;  // HKEY_LOCAL_MACHINE's JavaSoft key
  QString javaHome;                             // $JAVA_HOME
  QString jvmFolder;                            // Debian's JVM folder
  QString path;                                 // $PATH, for the default
  // The machine's: the registry store, the environment and $ORV_JVM_FOLDER (else /usr/lib/jvm).
  static TOrvJDKSources FromSystem(const TOrvRegistryStore& registry);
};

// The keys detection writes into the "JDK" set, numbered from 0 (empty when it finds nothing).
QMap<QString, QString> OrvDetectJDKs(const TOrvJDKSources& sources);
// The registered adapter's name for a JDK version ("1.6.0_45", "17.0.9", "10").
QString OrvCompilerTypeForVersion(const QString& version);

// Where Ant's launcher is looked for, in this order.
struct TOrvAntSources {
  QString antHome;                                         // $ANT_HOME: its bin/ant
  QString shareFolder = QStringLiteral("/usr/share/ant");  // Debian's Ant: its bin/ant
  QString path;                                            // $PATH: the first ant on it
  // The machine's: the environment and $ORV_ANT_FOLDER (else /usr/share/ant).
  static TOrvAntSources FromSystem();
};
// The launcher Ant options take when they hold none; empty when none is found.
QString OrvDetectAnt(const TOrvAntSources& sources);

// Remembers the instances registered with the service; the accessors answer them when given no services.
void OrvRememberJavaOptions(const TOrvOptionsService& service);
// The registered instances; null when the host has none.
TOrvJDKOptions* JDKOptions(const TOrvServiceRegistry* services = nullptr);
TOrvAntOptions* AntOptions(const TOrvServiceRegistry* services = nullptr);
