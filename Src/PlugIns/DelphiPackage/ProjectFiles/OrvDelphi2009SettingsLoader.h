#pragma once

#include "PlugIns/DelphiPackage/ProjectFiles/OrvCodeGearSettingsLoader.h"
#include "PlugIns/DelphiPackage/ProjectFiles/OrvDelphiSettingsLoader.h"

#include <QHash>

// The settings of a Delphi 2009-and-later ".dproj": options of one
// configuration and platform, warnings, package-manager folders, resource
// items and the RIDL file.
class TOrvCodeGearDelphiSettingsLoader : public TOrvCodeGearSettingsLoader,
                                         public IOrvDelphiSettingsLoader,
                                         public IOrvDelphiRIDLLocator,
                                         public IOrvDelphiProjectResourcesLoader {
public:
  explicit TOrvCodeGearDelphiSettingsLoader(TCompilerVersion ACompilerVersion) : FCompilerVersion(ACompilerVersion) {}

  QString GetConfigParent(const QString& Name) override;

  bool LoadSettings(const QString& ProjectFile, TOrvUseProjectSettings Settings, const QString& ConfigName,
                    const QString& Platform, IDelphiCompilerOptions& Options, QString& ErrorMsg) override;
  bool LoadTarvelSettings(const QString& ProjectFile, const QString& Platform, QStringList& Variables,
                          QString& ErrorMsg) override;
  bool GetProjectResources(const QString& ProjectFile, QStringList& List, QString& ErrorMsg) override;
  bool GetRIDLFileName(const QString& ProjectFile, QString& RIDLFile, QString& ErrorMsg) override;

  void BuildPlatformConfigParents(const QString& Platform);
  // Items at ";" (blanks also end one, a quoted part stays whole), each kept
  // the first time it occurs, joined with ";".
  static QString DeDupeNamespacePrefixes(const QString& Text);
  bool LoadWarningsFromCGProj(const TOrvXmlDocument& doc, const QString& key, IDelphiCompilerOptions& Options);

private:
  // Loads the project: none with ErrorMsg untouched when missing, raises when it does not load.
  std::unique_ptr<TOrvXmlDocument> Load(const QString& ProjectFile, QString& ErrorMsg, bool& failed);
  void ReadOptions(const TOrvXmlDocument& doc, TOrvUseProjectSettings Settings, const QString& Platform,
                   const QString& key, IDelphiCompilerOptions& o);

  TCompilerVersion FCompilerVersion;
  // Platform (folded) -> child=parent lines.
  QHash<QString, TLines> FPlatforms;
};

// A string list's delimited-text split: items end at the delimiter or a blank,
// a double-quoted part stays whole (a doubled quote inside is one quote).
QStringList SplitDelimitedText(const QString& text, QChar delimiter);
