#pragma once

#include "Core/Sdk/OrvOptions.h"
#include "PlugIns/DotNetFrameWork/OrvDotNetTypes.h"

class TOrvServiceRegistry;

class IOrvNDocOptions {
public:
  virtual ~IOrvNDocOptions() = default;
  virtual QString GetNDocLocation() const = 0;
  virtual void SetNDocLocation(const QString& value) = 0;
  virtual QString GetNDoc13Location() const = 0;
  virtual void SetNDoc13Location(const QString& value) = 0;
  virtual TNDocVersion GetDefaultNDocVer() const = 0;
  virtual void SetDefaultNDocVer(TNDocVersion value) = 0;
};

// NDocConsole.exe of NDoc 1.2 and 1.3 and the default version, under the key "NDoc".
class TOrvNDocOptions : public TOrvOptionsObject, public IOrvNDocOptions {
  Q_OBJECT
  Q_CLASSINFO("OptionsStore", "Properties")
  Q_CLASSINFO("OptionsEnumsAsNumbers", "DefaultVersion")
  Q_PROPERTY(QString NDocLocation READ GetNDocLocation WRITE SetNDocLocation)
  Q_PROPERTY(QString NDoc13Location READ GetNDoc13Location WRITE SetNDoc13Location)
  Q_PROPERTY(TOrvDotNetEnums::TNDocVersion DefaultVersion READ GetDefaultNDocVer WRITE SetDefaultNDocVer)
public:
  Q_INVOKABLE explicit TOrvNDocOptions(QObject* parent = nullptr) : TOrvOptionsObject(parent) {}
  QString GetName() const override { return QStringLiteral("NDoc"); }
  QString GetCategory() const override { return QStringLiteral("Help Compilers"); }
  QString GetOptionKey() const override { return QStringLiteral("NDoc"); }
  QString GetNDocLocation() const override { return m_location; }
  void SetNDocLocation(const QString& value) override;
  QString GetNDoc13Location() const override { return m_location13; }
  void SetNDoc13Location(const QString& value) override;
  TNDocVersion GetDefaultNDocVer() const override { return m_default; }
  void SetDefaultNDocVer(TNDocVersion value) override;

private:
  QString m_location;
  QString m_location13;
  TNDocVersion m_default = TOrvDotNetEnums::NDoc12;
};

IOrvNDocOptions* NDocOptions(const TOrvServiceRegistry* services);
