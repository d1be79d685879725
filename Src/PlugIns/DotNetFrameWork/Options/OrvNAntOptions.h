#pragma once

#include "Core/Sdk/OrvOptions.h"

class TOrvServiceRegistry;

class IOrvNAntOptions {
public:
  virtual ~IOrvNAntOptions() = default;
  virtual QString GetNAntLocation() const = 0;
  virtual void SetNAntLocation(const QString& value) = 0;
};

// Where nant.exe lies ("NAntLocation" under the key "NAnt").
class TOrvNAntOptions : public TOrvOptionsObject, public IOrvNAntOptions {
  Q_OBJECT
  Q_CLASSINFO("OptionsStore", "Properties")
  Q_PROPERTY(QString NAntLocation READ GetNAntLocation WRITE SetNAntLocation)
public:
  Q_INVOKABLE explicit TOrvNAntOptions(QObject* parent = nullptr) : TOrvOptionsObject(parent) {}
  QString GetName() const override { return QStringLiteral("NAnt"); }
  QString GetCategory() const override { return QStringLiteral("Build Tools"); }
  QString GetOptionKey() const override { return QStringLiteral("NAnt"); }
  QString GetNAntLocation() const override { return m_location; }
  void SetNAntLocation(const QString& value) override;

private:
  QString m_location;
};

IOrvNAntOptions* NAntOptions(const TOrvServiceRegistry* services);
