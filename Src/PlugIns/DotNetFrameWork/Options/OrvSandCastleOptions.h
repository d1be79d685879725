#pragma once

#include "Core/Sdk/OrvOptions.h"

class TOrvServiceRegistry;

class IOrvSandCastleOptions {
public:
  virtual ~IOrvSandCastleOptions() = default;
  virtual QString GetMRefBuilderPath() const = 0;
  virtual void SetMRefBuilderPath(const QString& value) = 0;
  virtual QString GetBuildAssemblerPath() const = 0;
  virtual void SetBuildAssemblerPath(const QString& value) = 0;
  virtual QString GetXslTransformPath() const = 0;
  virtual void SetXslTransformPath(const QString& value) = 0;
};

// The three SandCastle tools, under the key "SandCastle"; an empty path is
// filled on load from the tools' install folder when the file is there.
class TOrvSandCastleOptions : public TOrvOptionsObject, public IOrvSandCastleOptions {
  Q_OBJECT
  Q_CLASSINFO("OptionsStore", "Properties")
  Q_CLASSINFO("OptionsKey:MRefBuilderPath", "SandCastleMRefBuilderPath")
  Q_CLASSINFO("OptionsKey:BuildAssemblerPath", "SandCastleBuildAssemblerPath")
  Q_CLASSINFO("OptionsKey:XslTransformPath", "SandCastleXslTransformPath")
  Q_PROPERTY(QString MRefBuilderPath READ GetMRefBuilderPath WRITE SetMRefBuilderPath)
  Q_PROPERTY(QString BuildAssemblerPath READ GetBuildAssemblerPath WRITE SetBuildAssemblerPath)
  Q_PROPERTY(QString XslTransformPath READ GetXslTransformPath WRITE SetXslTransformPath)
public:
  Q_INVOKABLE explicit TOrvSandCastleOptions(QObject* parent = nullptr) : TOrvOptionsObject(parent) {}
  QString GetName() const override { return QStringLiteral("SandCastle"); }
  QString GetCategory() const override { return QStringLiteral(".Net Tools"); }
  QString GetOptionKey() const override { return QStringLiteral("SandCastle"); }
  int GetOptionType() const override { return 1; }
  void LoadOptions() override;
  QString GetMRefBuilderPath() const override { return m_mrefBuilder; }
  void SetMRefBuilderPath(const QString& value) override;
  QString GetBuildAssemblerPath() const override { return m_buildAssembler; }
  void SetBuildAssemblerPath(const QString& value) override;
  QString GetXslTransformPath() const override { return m_xslTransform; }
  void SetXslTransformPath(const QString& value) override;

  // $PROGRAMFILES + "\Sandcastle\ProductionTools\" + tool when that file exists, else empty.
  static QString GetInstallPath(const QString& tool);

private:
  QString m_mrefBuilder;
  QString m_buildAssembler;
  QString m_xslTransform;
};

IOrvSandCastleOptions* SandCastleOptions(const TOrvServiceRegistry* services);
