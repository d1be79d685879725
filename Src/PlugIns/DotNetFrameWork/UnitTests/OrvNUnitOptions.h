#pragma once

#include "Core/Sdk/OrvOptions.h"

class TOrvOptionsService;
class TOrvRegistryStore;
class TOrvServiceRegistry;

class IOrvNUnitOptions {
public:
  virtual ~IOrvNUnitOptions() = default;
  virtual QString GetNUnitLocation() = 0;
  virtual void SetNUnitLocation(const QString& value) = 0;
  virtual QString GetNUnit30Location() = 0;
  virtual void SetNUnit30Location(const QString& value) = 0;
};

// Where the two console runners lie ("NUnitLocation", "NUnit30Location" under
// the key "NUnit"). While the 2.6 location is empty every read looks for the
// NUnit GUI's shell registration and takes nunit-console.exe beside it, then
// for the console as Debian installs it (nunit-console on the search path).
class TOrvNUnitOptions : public TOrvOptionsObject, public IOrvNUnitOptions {
  Q_OBJECT
  Q_CLASSINFO("OptionsStore", "Properties")
  Q_PROPERTY(QString NUnitLocation READ GetNUnitLocation WRITE SetNUnitLocation)
  Q_PROPERTY(QString NUnit30Location READ GetNUnit30Location WRITE SetNUnit30Location)
public:
  Q_INVOKABLE explicit TOrvNUnitOptions(QObject* parent = nullptr) : TOrvOptionsObject(parent) {}
  QString GetName() const override { return QStringLiteral("NUnit"); }
  QString GetCategory() const override { return QStringLiteral("Unit Testing"); }
  QString GetOptionKey() const override { return QStringLiteral("NUnit"); }
  QString GetNUnitLocation() override;
  void SetNUnitLocation(const QString& value) override;
  QString GetNUnit30Location() override { return m_location30; }
  void SetNUnit30Location(const QString& value) override;

  // The detection with a registry of the caller's (tests).
  QString GetNUnitLocation(const TOrvRegistryStore& registry);
  // The stored 2.6 location, without detection.
  QString StoredNUnitLocation() const { return m_location; }
  // "nunit-console" on the search path ($PATH), where Debian's package puts it; empty when none.
  static QString DebianConsole();

  // The options class under its image "NUnit" and, in the designer, its option
  // pages right after it (the design companion, where they live, names them).
  static void RegisterOptions(TOrvOptionsService& service, bool designTime, const QList<const QMetaObject*>& optionPages = {});

private:
  QString m_location;
  QString m_location30;
};

IOrvNUnitOptions* NUnitOptions(const TOrvServiceRegistry* services);
