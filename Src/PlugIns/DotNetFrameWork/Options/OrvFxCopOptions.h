#pragma once

#include "Core/Sdk/OrvOptions.h"

class TOrvRegistryStore;
class TOrvServiceRegistry;

class IOrvFxCopOptions {
public:
  virtual ~IOrvFxCopOptions() = default;
  virtual QString GetFxCopExe() = 0;
  virtual void SetFxCopExe(const QString& value) = 0;
  // Every "$(FxCopDir)" (any case) replaced by FxCopCmd.exe's folder with its delimiter.
  virtual QString ReplaceFxCopDir(const QString& text) = 0;
};

// Where FxCopCmd.exe lies ("FxCopExe" under the key "FxCop"). While the path is
// empty every read looks for a standalone FxCop, then for Visual Studio's.
class TOrvFxCopOptions : public TOrvOptionsObject, public IOrvFxCopOptions {
  Q_OBJECT
  Q_CLASSINFO("OptionsStore", "Properties")
  Q_PROPERTY(QString FxCopExe READ GetFxCopExe WRITE SetFxCopExe)
public:
  Q_INVOKABLE explicit TOrvFxCopOptions(QObject* parent = nullptr) : TOrvOptionsObject(parent) {}
  QString GetName() const override { return QStringLiteral("FxCop"); }
  QString GetCategory() const override { return QStringLiteral(".Net Tools"); }
  QString GetOptionKey() const override { return QStringLiteral("FxCop"); }
  int GetOptionType() const override { return 1; }
  QString GetFxCopExe() override;
  void SetFxCopExe(const QString& value) override;
  QString ReplaceFxCopDir(const QString& text) override;

  // The detection with a registry of the caller's (tests).
  QString GetFxCopExe(const TOrvRegistryStore& registry);

private:
  void TryAutodetectStandaloneFxCop(const TOrvRegistryStore& registry);
  void TryAutodetectVisualStudioFxCop(const TOrvRegistryStore& registry);

  QString m_path;
};

IOrvFxCopOptions* FxCopOptions(const TOrvServiceRegistry* services);
