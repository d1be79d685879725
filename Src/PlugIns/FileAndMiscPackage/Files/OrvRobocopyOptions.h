#pragma once

#include "Core/Sdk/OrvOptions.h"

#include <QString>

class TOrvOptionsObject;
class TOrvServiceRegistry;

// What the Robocopy actions need of their global settings.
class IOrvRobocopyOptions {
public:
  virtual ~IOrvRobocopyOptions() = default;
  virtual TOrvOptionsObject* GetImplementation() = 0;
  virtual QString GetRobocopyPath() const = 0;
  virtual void SetRobocopyPath(const QString& value) = 0;
};

// Where robocopy.exe lives, stored as "Location" under the key "Robocopy".
class TOrvRobocopyOptions : public TOrvOptionsObject, public IOrvRobocopyOptions {
  Q_OBJECT
  Q_CLASSINFO("OptionsStore", "Properties")
  Q_CLASSINFO("OptionsKey:RobocopyPath", "Location")
  Q_PROPERTY(QString RobocopyPath READ GetRobocopyPath WRITE SetRobocopyPath)
public:
  Q_INVOKABLE explicit TOrvRobocopyOptions(QObject* parent = nullptr);

  QString GetName() const override;
  QString GetCategory() const override;
  QString GetOptionKey() const override;
  int GetOptionType() const override;
  void LoadOptions() override;

  TOrvOptionsObject* GetImplementation() override { return this; }
  QString GetRobocopyPath() const override { return m_robocopyPath; }
  // Marks the object modified only when the value changes.
  void SetRobocopyPath(const QString& value) override;

  // The system folder's robocopy.exe when it exists, else empty.
  static QString TryToFindRobocopyPath();

private:
  QString m_robocopyPath;
};

// The registered options found through the host's options service, or null.
IOrvRobocopyOptions* RobocopyOptions(const TOrvServiceRegistry* services);
