#pragma once

#include "Core/Sdk/OrvOptions.h"
#include "PlugIns/DotNetFrameWork/OrvDotNetTypes.h"

class TOrvRegistryStore;
class TOrvServiceRegistry;

class IOrvXenoCodeOptions {
public:
  virtual ~IOrvXenoCodeOptions() = default;
  virtual QString GetXenoCode2004Exe() = 0;
  virtual void SetXenoCode2004Exe(const QString& value) = 0;
  virtual QString GetXenoCode2005Exe() = 0;
  virtual void SetXenoCode2005Exe(const QString& value) = 0;
  virtual QString GetXenoCode2006Exe() = 0;
  virtual void SetXenoCode2006Exe(const QString& value) = 0;
  virtual QString GetXenoCode2007Exe() = 0;
  virtual void SetXenoCode2007Exe(const QString& value) = 0;
  virtual QString GetXenoCode2008Exe() = 0;
  virtual void SetXenoCode2008Exe(const QString& value) = 0;
  virtual TXenoCodeVersion GetXenoCodeVersion() = 0;
  virtual void SetXenoCodeVersion(TXenoCodeVersion value) = 0;
};

// The five generations' executables and the default generation, under the key
// "XenoCode". An empty path is looked up in the installer's records when read;
// a default never chosen goes to the newest generation that has a path.
class TOrvXenoCodeOptions : public TOrvOptionsObject, public IOrvXenoCodeOptions {
  Q_OBJECT
  Q_CLASSINFO("OptionsStore", "Properties")
  Q_CLASSINFO("OptionsKey:XenoCode2004Exe", "XenoCodeLocation")
  Q_CLASSINFO("OptionsKey:XenoCode2005Exe", "XenoCode2005Location")
  Q_CLASSINFO("OptionsKey:XenoCode2006Exe", "XenoCode2006Location")
  Q_CLASSINFO("OptionsKey:XenoCode2007Exe", "XenoCode2007Location")
  Q_CLASSINFO("OptionsKey:XenoCode2008Exe", "XenoCode2008Location")
  Q_PROPERTY(QString XenoCode2004Exe READ GetXenoCode2004Exe WRITE SetXenoCode2004Exe)
  Q_PROPERTY(QString XenoCode2005Exe READ GetXenoCode2005Exe WRITE SetXenoCode2005Exe)
  Q_PROPERTY(QString XenoCode2006Exe READ GetXenoCode2006Exe WRITE SetXenoCode2006Exe)
  Q_PROPERTY(QString XenoCode2007Exe READ GetXenoCode2007Exe WRITE SetXenoCode2007Exe)
  Q_PROPERTY(QString XenoCode2008Exe READ GetXenoCode2008Exe WRITE SetXenoCode2008Exe)
  Q_PROPERTY(TOrvDotNetEnums::TXenoCodeVersion XenoCodeVersion READ GetXenoCodeVersion WRITE SetXenoCodeVersion)
public:
  Q_INVOKABLE explicit TOrvXenoCodeOptions(QObject* parent = nullptr);
  QString GetName() const override { return QStringLiteral("XenoCode"); }
  QString GetCategory() const override { return QStringLiteral(".Net Tools"); }
  QString GetOptionKey() const override { return QStringLiteral("XenoCode"); }
  int GetOptionType() const override { return 1; }
  void LoadOptions() override;
  QString GetXenoCode2004Exe() override { return Exe(0); }
  void SetXenoCode2004Exe(const QString& value) override { SetExe(0, value); }
  QString GetXenoCode2005Exe() override { return Exe(1); }
  void SetXenoCode2005Exe(const QString& value) override { SetExe(1, value); }
  QString GetXenoCode2006Exe() override { return Exe(2); }
  void SetXenoCode2006Exe(const QString& value) override { SetExe(2, value); }
  QString GetXenoCode2007Exe() override { return Exe(3); }
  void SetXenoCode2007Exe(const QString& value) override { SetExe(3, value); }
  QString GetXenoCode2008Exe() override { return Exe(4); }
  void SetXenoCode2008Exe(const QString& value) override { SetExe(4, value); }
  TXenoCodeVersion GetXenoCodeVersion() override;
  void SetXenoCodeVersion(TXenoCodeVersion value) override;

  // The executable of a generation, looked up in the given registry while empty (tests).
  QString Exe(int generation, const TOrvRegistryStore& registry);

private:
  QString Exe(int generation);
  void SetExe(int generation, const QString& value);

  QString m_paths[5];
  TXenoCodeVersion m_version = TOrvDotNetEnums::XenoCode2007;
  bool m_versionNotChosen = false;
};

IOrvXenoCodeOptions* XenoCodeOptions(const TOrvServiceRegistry* services);
// The instance made last (the registered one), for a new action's default
// generation: an action is made before it reaches the host's services.
IOrvXenoCodeOptions* XenoCodeDefaults();
