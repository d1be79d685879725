#pragma once

#include "Core/Sdk/OrvCoreExport.h"

#include <QList>
#include <QMetaEnum>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

class TOrvAction;
class TOrvOptionsObject;
class TOrvServiceRegistry;

// Classes are named by their meta-objects; the host creates them through
// their Q_INVOKABLE constructors.
using TOrvClass = const QMetaObject*;

struct TOrvRegisteredAction {
  QString category;
  TOrvClass actionClass = nullptr;
  QString image;  // name of the 16x16 PNG in the package's resources
};

struct TOrvRegisteredEditor {
  QString typeName;  // the property's type, "QString" for strings
  TOrvClass actionClass = nullptr;
  QString propertyName;  // empty: every property of that type
  TOrvClass editorClass = nullptr;
};

class ORVCORE_EXPORT TOrvActionService {
public:
  void RegisterAction(const QString& category, TOrvClass actionClass, const QString& image);
  void RegisterPropertyPages(TOrvClass actionClass, const QList<TOrvClass>& pages);
  void RegisterPropertyEditor(const QString& typeName, TOrvClass actionClass, const QString& propertyName,
                              TOrvClass editorClass);

  const std::vector<TOrvRegisteredAction>& Actions() const { return m_actions; }
  TOrvClass FindByTypeId(const QString& typeId) const;
  const TOrvRegisteredAction* Find(TOrvClass actionClass) const;
  // Pages of the class, in tab order; those of its nearest registered base otherwise.
  QList<TOrvClass> PropertyPages(TOrvClass actionClass) const;
  // Every RegisterPropertyPages call, in the order the packages made them.
  const std::vector<std::pair<TOrvClass, QList<TOrvClass>>>& PageRegistrations() const { return m_pages; }
  // The most specific editor for one property of an action class, or null.
  TOrvClass FindPropertyEditor(TOrvClass actionClass, const QString& propertyName) const;
  const std::vector<TOrvRegisteredEditor>& PropertyEditors() const { return m_editors; }
  // Creates a registered action; null when the class cannot be created.
  static TOrvAction* CreateAction(TOrvClass actionClass);

private:
  std::vector<TOrvRegisteredAction> m_actions;
  std::vector<std::pair<TOrvClass, QList<TOrvClass>>> m_pages;
  std::vector<TOrvRegisteredEditor> m_editors;
};

class ORVCORE_EXPORT TOrvOptionsService {
public:
  TOrvOptionsService();
  ~TOrvOptionsService();
  TOrvOptionsService(const TOrvOptionsService&) = delete;
  TOrvOptionsService& operator=(const TOrvOptionsService&) = delete;

  // Creates the one instance of the options class; the service owns it.
  void RegisterOptionsClass(TOrvClass optionsClass, const QString& image);
  void RegisterOptionPages(TOrvClass optionsClass, const QList<TOrvClass>& pages);
  // The instance or null.
  TOrvOptionsObject* FindOptions(const QString& category, const QString& name) const;
  // The instance one of whose script names (GetScriptOptionsName) is name,
  // without regard to case; null for none.
  TOrvOptionsObject* FindScriptOptions(const QString& name) const;
  QList<TOrvOptionsObject*> Options() const;
  QList<TOrvClass> OptionPages(TOrvClass optionsClass) const;
  // The host's services, handed to every options object (now and later) for its secrets.
  void SetServices(TOrvServiceRegistry* services);

private:
  TOrvServiceRegistry* m_services = nullptr;
  struct Entry {
    TOrvClass optionsClass;
    QString image;
    std::unique_ptr<TOrvOptionsObject> instance;
    QList<TOrvClass> pages;
  };
  std::vector<Entry> m_entries;
};

struct TOrvScriptConstant {
  QString name;
  QVariant value;  // unsigned 32-bit values keep their type
};

struct TOrvScriptMethod {
  TOrvClass actionClass = nullptr;
  QString method;
  QString scriptName;  // the method's own name when registered empty
};

class ORVCORE_EXPORT TOrvScriptingService {
public:
  void RegisterConstant(const QString& name, const QVariant& value);
  void RegisterEnumType(const QMetaEnum& enumType);
  void RegisterScriptMethod(TOrvClass actionClass, const QString& method, const QString& scriptName);
  // A class whose published functions (Q_INVOKABLE methods and public slots)
  // scripts call as global functions under their own names. The engine makes
  // one instance with the class's Q_INVOKABLE constructor; a function reports
  // an error with qjsEngine(this)->throwError, which the script sees thrown.
  void RegisterGlobalWrapper(TOrvClass wrapperClass);

  const std::vector<TOrvScriptConstant>& Constants() const { return m_constants; }
  const std::vector<QMetaEnum>& EnumTypes() const { return m_enums; }
  const std::vector<TOrvScriptMethod>& Methods() const { return m_methods; }
  const std::vector<TOrvClass>& GlobalWrappers() const { return m_globalWrappers; }

private:
  std::vector<TOrvScriptConstant> m_constants;
  std::vector<QMetaEnum> m_enums;
  std::vector<TOrvScriptMethod> m_methods;
  std::vector<TOrvClass> m_globalWrappers;
};

// What OrvRegister receives.
class ORVCORE_EXPORT IPackageLoadContext {
public:
  virtual ~IPackageLoadContext() = default;
  virtual bool IsDesignTime() = 0;
  virtual TOrvActionService& ActionService() = 0;
  virtual TOrvOptionsService& OptionsService() = 0;
  virtual TOrvScriptingService& CoreScriptingService() = 0;
  // The host's services by interface (UI, design, cipher, ...).
  virtual TOrvServiceRegistry& Services() = 0;
  // Defines a read-only host variable that every run sees after the project's
  // variables. Throws std::invalid_argument for an empty name, so that a
  // package's registration fails rather than define nothing.
  virtual void AddSystemVariable(const QString& name, const QVariant& value, const QString& description = {}) = 0;
};

// The entry point every package exports as extern "C".
using TOrvRegisterProc = void (*)(IPackageLoadContext* context);

#define ORV_PACKAGE_EXPORT extern "C" __attribute__((visibility("default")))
