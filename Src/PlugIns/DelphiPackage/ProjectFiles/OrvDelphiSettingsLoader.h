#pragma once

#include "PlugIns/DelphiPackage/CompilerOptions/OrvDelphiCompilerOptions.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiTypes.h"

#include <QString>
#include <QStringList>

#include <memory>

// Reads a project's own settings file into the option model.
class IOrvDelphiSettingsLoader {
public:
  virtual ~IOrvDelphiSettingsLoader() = default;
  // True when the file was read; false with ErrorMsg when reading failed.
  virtual bool LoadSettings(const QString& ProjectFile, TOrvUseProjectSettings Settings, const QString& ConfigName,
                            const QString& Platform, IDelphiCompilerOptions& Options, QString& ErrorMsg) = 0;
  // Appends the package manager's folders as Name=Value lines.
  virtual bool LoadTarvelSettings(const QString& ProjectFile, const QString& Platform, QStringList& Variables,
                                  QString& ErrorMsg) = 0;
};

class IOrvDelphiRIDLLocator {
public:
  virtual ~IOrvDelphiRIDLLocator() = default;
  virtual bool GetRIDLFileName(const QString& ProjectFile, QString& RIDLFile, QString& ErrorMsg) = 0;
};

class IOrvDelphiProjectResourcesLoader {
public:
  virtual ~IOrvDelphiProjectResourcesLoader() = default;
  // Appends one resource-script line per resource item.
  virtual bool GetProjectResources(const QString& ProjectFile, QStringList& List, QString& ErrorMsg) = 0;
};

class TOrvDelphiSettingsLoaderBase : public IOrvDelphiSettingsLoader {
public:
  explicit TOrvDelphiSettingsLoaderBase(TCompilerVersion ACompilerVersion) : FCompilerVersion(ACompilerVersion) {}
  bool LoadTarvelSettings(const QString&, const QString&, QStringList&, QString&) override { return false; }

protected:
  TCompilerVersion FCompilerVersion;
};

class TOrvDelphiSettingsLoaderDOF : public TOrvDelphiSettingsLoaderBase {
public:
  using TOrvDelphiSettingsLoaderBase::TOrvDelphiSettingsLoaderBase;
  bool LoadSettings(const QString& ProjectFile, TOrvUseProjectSettings Settings, const QString& ConfigName,
                    const QString& Platform, IDelphiCompilerOptions& Options, QString& ErrorMsg) override;
};

class TOrvDelphiSettingsLoaderXML : public TOrvDelphiSettingsLoaderBase {
public:
  using TOrvDelphiSettingsLoaderBase::TOrvDelphiSettingsLoaderBase;
  virtual QString GetPersonality() const = 0;
};

class TOrvDelphiSettingsLoaderBDSPROJ : public TOrvDelphiSettingsLoaderXML {
public:
  using TOrvDelphiSettingsLoaderXML::TOrvDelphiSettingsLoaderXML;
  QString GetPersonality() const override { return QStringLiteral("Delphi.Personality"); }
  bool LoadSettings(const QString& ProjectFile, TOrvUseProjectSettings Settings, const QString& ConfigName,
                    const QString& Platform, IDelphiCompilerOptions& Options, QString& ErrorMsg) override;
};

class TOrvDelphiSettingsLoaderCGPROJ : public TOrvDelphiSettingsLoaderXML {
public:
  using TOrvDelphiSettingsLoaderXML::TOrvDelphiSettingsLoaderXML;
  QString GetPersonality() const override { return QStringLiteral("Delphi.Personality"); }
  bool LoadSettings(const QString& ProjectFile, TOrvUseProjectSettings Settings, const QString& ConfigName,
                    const QString& Platform, IDelphiCompilerOptions& Options, QString& ErrorMsg) override;
};

// None for a generation without project-settings support.
std::shared_ptr<IOrvDelphiSettingsLoader> CreateSettingsLoader(int ACompilerVersion);
// Delphi 2009 .. 13 only; others raise std::invalid_argument.
std::shared_ptr<IOrvDelphiRIDLLocator> CreateRIDLLocator(int ACompilerVersion);
std::shared_ptr<IOrvDelphiProjectResourcesLoader> CreateProjectResourceLoader(int ACompilerVersion);

// The compiler warnings in the order every loader reads them.
struct TDelphiWarning {
  const char* id;
  const char* key;  // ".bdsproj" key; ".dof" has it too unless bdsOnly
  bool bdsOnly;
  int group;  // 0 A, 1 B, 2 C, 3 D
  TCodeGearTriState defaultState;
};
const QList<TDelphiWarning>& DelphiWarnings();

// Rule shared by every XML format: the C++ output text of a ".dproj".
void ApplyCBuilderOutput(const QString& text, IDelphiCompilerOptions& options);
// 1, 2, 4, 8 name an alignment; anything else leaves it.
void ApplyAlignment(int value, IDelphiCompilerOptions& options);
// 0, 1, 2 name how much symbol reference information; anything else leaves it.
void ApplySymbolReferenceInfo(int value, IDelphiCompilerOptions& options);
quint32 HexTextToImageBase(const QString& text);
