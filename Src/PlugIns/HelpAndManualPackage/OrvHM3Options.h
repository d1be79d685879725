#pragma once

#include "Core/Sdk/OrvOptions.h"

#include <QString>

class TOrvRegistryStore;
class TOrvServiceRegistry;

// What the help-authoring actions need of their global settings: where
// HelpMan.exe of each tool version lies.
class IOrvHM3Options {
public:
  virtual ~IOrvHM3Options() = default;
  virtual TOrvOptionsObject* GetImplementation() = 0;
  virtual QString GetHM3Location() const = 0;
  virtual void SetHM3Location(const QString& value) = 0;
  virtual QString GetHM4Location() const = 0;
  virtual void SetHM4Location(const QString& value) = 0;
  virtual QString GetHM5Location() const = 0;
  virtual void SetHM5Location(const QString& value) = 0;
  virtual QString GetHM6Location() const = 0;
  virtual void SetHM6Location(const QString& value) = 0;
  virtual QString GetHM7Location() const = 0;
  virtual void SetHM7Location(const QString& value) = 0;
  virtual QString GetHM8Location() const = 0;
  virtual void SetHM8Location(const QString& value) = 0;
  virtual QString GetHM9Location() const = 0;
  virtual void SetHM9Location(const QString& value) = 0;
  virtual QString GetHM10Location() const = 0;
  virtual void SetHM10Location(const QString& value) = 0;
};

// The locations, stored under the key "HM3" as "HM3Location" ... "HM10Location".
// A location not stored yet is looked up in the current user's registry.
class TOrvHM3Options : public TOrvOptionsObject, public IOrvHM3Options {
  Q_OBJECT
  Q_PROPERTY(QString HM3Location READ GetHM3Location WRITE SetHM3Location)
  Q_PROPERTY(QString HM4Location READ GetHM4Location WRITE SetHM4Location)
  Q_PROPERTY(QString HM5Location READ GetHM5Location WRITE SetHM5Location)
  Q_PROPERTY(QString HM6Location READ GetHM6Location WRITE SetHM6Location)
  Q_PROPERTY(QString HM7Location READ GetHM7Location WRITE SetHM7Location)
  Q_PROPERTY(QString HM8Location READ GetHM8Location WRITE SetHM8Location)
  Q_PROPERTY(QString HM9Location READ GetHM9Location WRITE SetHM9Location)
  Q_PROPERTY(QString HM10Location READ GetHM10Location WRITE SetHM10Location)
public:
  Q_INVOKABLE explicit TOrvHM3Options(QObject* parent = nullptr);

  void SaveOptions() override;
  void LoadOptions() override;
  QString GetName() const override;
  QString GetCategory() const override;
  QString GetOptionKey() const override;

  TOrvOptionsObject* GetImplementation() override { return this; }
  QString GetHM3Location() const override { return m_locations[0]; }
  void SetHM3Location(const QString& value) override { SetLocation(0, value); }
  QString GetHM4Location() const override { return m_locations[1]; }
  void SetHM4Location(const QString& value) override { SetLocation(1, value); }
  QString GetHM5Location() const override { return m_locations[2]; }
  void SetHM5Location(const QString& value) override { SetLocation(2, value); }
  QString GetHM6Location() const override { return m_locations[3]; }
  void SetHM6Location(const QString& value) override { SetLocation(3, value); }
  QString GetHM7Location() const override { return m_locations[4]; }
  void SetHM7Location(const QString& value) override { SetLocation(4, value); }
  QString GetHM8Location() const override { return m_locations[5]; }
  void SetHM8Location(const QString& value) override { SetLocation(5, value); }
  QString GetHM9Location() const override { return m_locations[6]; }
  void SetHM9Location(const QString& value) override { SetLocation(6, value); }
  QString GetHM10Location() const override { return m_locations[7]; }
  void SetHM10Location(const QString& value) override { SetLocation(7, value); }

  // The location of a tool version (3 to 10); empty for any other.
  QString Location(int toolVersion) const;
  // The installed tool's HelpMan.exe as the current user's registry names it; empty when not found.
  static QString FindInstalled(const TOrvRegistryStore& registry, int toolVersion);

private:
  void SetLocation(int index, const QString& value);

  QString m_locations[8];
};

// The registered options, found through the host's options service; null when the host has none.
IOrvHM3Options* HMOptions(const TOrvServiceRegistry* services);
