#pragma once

#include "Core/Sdk/OrvOptions.h"

class TOrvRegistryStore;
class TOrvServiceRegistry;

class IOrvDotfuscatorOptions {
public:
  virtual ~IOrvDotfuscatorOptions() = default;
  virtual QString GetDotfuscatorExe() const = 0;
  virtual void SetDotfuscatorExe(const QString& value) = 0;
};

class IOrvDemeanorOptions {
public:
  virtual ~IOrvDemeanorOptions() = default;
  virtual QString GetDemeanorExe() const = 0;
  virtual void SetDemeanorExe(const QString& value) = 0;
};

// Where Dotfuscator.exe lies ("DotfuscatorExe"); an empty path is looked for when first read after a
// load, so a start-up that never needs the tool reads no registry.
class TOrvDotfuscatorOptions : public TOrvOptionsObject, public IOrvDotfuscatorOptions {
  Q_OBJECT
  Q_CLASSINFO("OptionsStore", "Properties")
  Q_PROPERTY(QString DotfuscatorExe READ GetDotfuscatorExe WRITE SetDotfuscatorExe)
public:
  Q_INVOKABLE explicit TOrvDotfuscatorOptions(QObject* parent = nullptr) : TOrvOptionsObject(parent) {}
  QString GetName() const override { return QStringLiteral("Dotfuscator"); }
  QString GetCategory() const override { return QStringLiteral(".Net Tools"); }
  QString GetOptionKey() const override { return QStringLiteral("Dotfuscator"); }
  int GetOptionType() const override { return 1; }
  void LoadOptions() override;
  QString GetDotfuscatorExe() const override;
  void SetDotfuscatorExe(const QString& value) override;
  static QString Detect(const TOrvRegistryStore& registry);

private:
  mutable QString m_path;
  mutable bool m_detect = false;  // loaded empty, not looked for yet
};

// Where Demeanor.exe lies ("DemeanorExe"); an empty path is looked for when first read after a
// load, so a start-up that never needs the tool reads no registry.
class TOrvDemeanorOptions : public TOrvOptionsObject, public IOrvDemeanorOptions {
  Q_OBJECT
  Q_CLASSINFO("OptionsStore", "Properties")
  Q_PROPERTY(QString DemeanorExe READ GetDemeanorExe WRITE SetDemeanorExe)
public:
  Q_INVOKABLE explicit TOrvDemeanorOptions(QObject* parent = nullptr) : TOrvOptionsObject(parent) {}
  QString GetName() const override { return QStringLiteral("Demeanor"); }
  QString GetCategory() const override { return QStringLiteral(".Net Tools"); }
  QString GetOptionKey() const override { return QStringLiteral("Demeanor"); }
  int GetOptionType() const override { return 1; }
  void LoadOptions() override;
  QString GetDemeanorExe() const override;
  void SetDemeanorExe(const QString& value) override;
  static QString Detect(const TOrvRegistryStore& registry);

private:
  mutable QString m_path;
  mutable bool m_detect = false;  // loaded empty, not looked for yet
};

IOrvDotfuscatorOptions* DotfuscatorOptions(const TOrvServiceRegistry* services);
IOrvDemeanorOptions* DemeanorOptions(const TOrvServiceRegistry* services);
