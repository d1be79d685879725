#pragma once

#include "Core/Sdk/OrvSerialization.h"

#include <QFlags>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class TCustomJavaCompilerAction;

namespace OrvJava {
Q_NAMESPACE

enum TJavaTarget { jtDefault, jt11, jt12, jt13, jt14, jt15, jt16, jt17, jt18 };
Q_ENUM_NS(TJavaTarget)

enum TJavaDebugOption { doSource = 0x1, doLines = 0x2, doVars = 0x4 };
Q_DECLARE_FLAGS(TJavaDebugOptions, TJavaDebugOption)
Q_FLAG_NS(TJavaDebugOptions)

enum TOrvJavaCompilerOption {
  coAssertions,
  coClassPath,
  coDebug,
  coDebugNone,
  coDebugOptions,
  coWarnings,
  coSourcePath,
  coEncoding,
  coJVMOptions,
  coVerbose,
  coDeprecation,
  coTarget,
  coBootClassPath,
  coExtDirs,
};

}  // namespace OrvJava

Q_DECLARE_OPERATORS_FOR_FLAGS(OrvJava::TJavaDebugOptions)

using OrvJava::TJavaDebugOptions;
using OrvJava::TJavaTarget;
using OrvJava::TOrvJavaCompilerOption;

// A set of compiler options, bit n for ordinal n.
using TOrvJavaCompilerOptions = quint16;
constexpr TOrvJavaCompilerOptions OrvJavaOption(TOrvJavaCompilerOption option) {
  return static_cast<TOrvJavaCompilerOptions>(1u << option);
}
// Every option but coDebug and coDebugNone.
constexpr TOrvJavaCompilerOptions kOrvJavaDefaultOptions = 0x3FF3;

// "1.1" to "1.8"; empty for jtDefault.
QString OrvJavaTargetText(TJavaTarget target);

class TOrvJavaCompilerSettings;

class IOrvJavaCompilerSettings {
public:
  virtual ~IOrvJavaCompilerSettings() = default;
  virtual QString GetCommandLine() const = 0;
  virtual TOrvJavaCompilerSettings* Clone() const = 0;
  virtual TOrvJavaCompilerSettings* GetImpl() = 0;
};

// Extra options of one compiler, stored with the action as its child object.
class TOrvJavaCompilerSettings : public TSerializableObject, public IOrvJavaCompilerSettings {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "java.compilersettings.default")
public:
  explicit TOrvJavaCompilerSettings(QObject* parent = nullptr) : TSerializableObject(parent) {}
  TOrvJavaCompilerSettings* GetImpl() override { return this; }
};
using TOrvJavaCompilerSettingsClass = const QMetaObject*;

// A settings page (a frame of the design companion).
class IOrvJavaCompilerSettingsPage {
public:
  virtual ~IOrvJavaCompilerSettingsPage() = default;
  virtual void ReadSettings(TOrvJavaCompilerSettings* settings) = 0;
  virtual void WriteSettings(TOrvJavaCompilerSettings* settings) = 0;
  virtual QObject* GetPage() = 0;
};
using TOrvJavaCompilerSettingsPageClass = const QMetaObject*;
#define IOrvJavaCompilerSettingsPage_iid "orvanto.IOrvJavaCompilerSettingsPage"
Q_DECLARE_INTERFACE(IOrvJavaCompilerSettingsPage, IOrvJavaCompilerSettingsPage_iid)

class IOrvJavaCompilerAdapter {
public:
  virtual ~IOrvJavaCompilerAdapter() = default;
  virtual bool Execute(IOrvJavaCompilerSettings* customSettings, QStringList& output,
                       const std::atomic<bool>* event) = 0;
};

// The javac-style compiler every adapter inherits: its command line and its run.
class TOrvDefaultCompilerAdapter : public IOrvJavaCompilerAdapter {
public:
  explicit TOrvDefaultCompilerAdapter(TCustomJavaCompilerAction* action) : m_action(action) {}
  TCustomJavaCompilerAction* Action() const { return m_action; }

  virtual QString CompilerName() const = 0;
  virtual TJavaTarget DefaultSDKVersion() const { return OrvJava::jtDefault; }
  bool Execute(IOrvJavaCompilerSettings* customSettings, QStringList& output, const std::atomic<bool>* event) override;
  // Raises EFailAction with the compiler's messages; configFile collects the argument file's lines.
  virtual QString GetCommandLine(IOrvJavaCompilerSettings* customSettings, QStringList& configFile);
  virtual QString GetStartingDir();
  // Below the JDK home, "/"-separated.
  virtual QString CompilerExe() const = 0;
  virtual TOrvJavaCompilerOptions GetValidOptions() const { return kOrvJavaDefaultOptions; }

protected:
  bool IsValid(TOrvJavaCompilerOption option) const { return GetValidOptions() & OrvJavaOption(option); }
  // The text expanded strictly; a failure raises EFailAction with prefix + the reason.
  QString Expand(const QString& text, const QString& prefix) const;

private:
  TCustomJavaCompilerAction* m_action;
};

// How the factory makes one adapter class.
struct TOrvJavaCompilerAdapterClass {
  QString name;
  std::function<std::unique_ptr<TOrvDefaultCompilerAdapter>(TCustomJavaCompilerAction*)> create;

  template <class TAdapter>
  static TOrvJavaCompilerAdapterClass Of() {
    return {TAdapter(nullptr).CompilerName(),
            [](TCustomJavaCompilerAction* action) { return std::make_unique<TAdapter>(action); }};
  }
};

struct TOrvJavaCompilerDef {
  TOrvJavaCompilerAdapterClass adapterClass;
  TOrvJavaCompilerSettingsClass settingsClass = nullptr;
  TOrvJavaCompilerSettingsPageClass settingsPageClass = nullptr;
};

// Compiler adapters by name, in registration order.
class TOrvJavaCompilerFactory {
public:
  // A name already registered (compared without case) keeps its place and gets the new classes.
  void RegisterCompiler(const TOrvJavaCompilerAdapterClass& adapterClass, TOrvJavaCompilerSettingsClass settingsClass,
                        TOrvJavaCompilerSettingsPageClass settingsPageClass);
  void GetCompilerNames(QStringList& list) const;
  // The exact name (without case), else the first registered name that begins the requested one.
  std::unique_ptr<TOrvDefaultCompilerAdapter> CreateAdapter(const QString& name,
                                                            TCustomJavaCompilerAction* action) const;
  // Default settings of the exact name's compiler; null when it has none. The caller owns them.
  TOrvJavaCompilerSettings* CreateSettings(const QString& name) const;
  TOrvJavaCompilerSettingsPageClass GetSettingsPageClass(const QString& settingsClassName) const;

private:
  const TOrvJavaCompilerDef* FindExact(const QString& name) const;
  std::vector<std::pair<QString, TOrvJavaCompilerDef>> m_defs;
};

TOrvJavaCompilerFactory& OrvJavaCompilerFactory();
