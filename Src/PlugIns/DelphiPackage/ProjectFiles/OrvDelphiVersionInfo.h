/*
 * Declares a load and save interface for version information, a base class that keeps the
 * construction values, and filers that branch by storage format. The XML branch holds an open
 * document that its methods share, so one instance must not serve two overlapping calls.
 * CreateVersionInfoFiler chooses the class and returns it as the interface.
 */
#pragma once

#include "Core/Sdk/OrvVersionInformation.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiTypes.h"
#include "PlugIns/DelphiPackage/ProjectFiles/OrvCodeGearSettingsLoader.h"

#include <functional>
#include <memory>

// Moves version information between a project's settings file and the host's container.
class IOrvDelphiVersionInfoFiler {
public:
  virtual ~IOrvDelphiVersionInfoFiler() = default;
  // With VersionOnly the filers set just the four version numbers and leave the rest of the
  // container alone.
  virtual bool LoadVersionInfo(const QString& ProjectFile, IVersionInformation& VersionInfo, bool VersionOnly,
                               QString& ErrorMsg) = 0;
  // VersionOnly writes the four numbers; the formats before XE2 also write IncludeVerInfo and,
  // when its auto-update flag is on, the FileVersion key.
  virtual bool SaveVersionInfo(const QString& ProjectFile, IVersionInformation& VersionInfo, bool VersionOnly,
                               QString& ErrorMsg) = 0;
};

// Expands the host's variables in a text.
using TOrvExpandProc = std::function<QString(const QString&)>;

class TOrvBaseVersionInfoFiler : public IOrvDelphiVersionInfoFiler {
public:
  // Raises std::invalid_argument without an expansion function.
  TOrvBaseVersionInfoFiler(TCompilerVersion ACompilerVersion, QString platform, QString configName,
                           TOrvExpandProc ExpandProc);

protected:
  TCompilerVersion FCompilerVersion;
  // Together with FConfigName it forms the property key from XE2 on; the filers here for older
  // generations store both without reading them.
  QString FPlatform;
  QString FConfigName;
  // Not empty once construction has succeeded. The formats before XE2 run key values, but not key
  // names, through it on a full save.
  TOrvExpandProc FExpandProc;
};

// Keeps nothing open between calls; each method builds its own INI object from the project name.
class TOrvDOFVersionInfoFiler : public TOrvBaseVersionInfoFiler {
public:
  using TOrvBaseVersionInfoFiler::TOrvBaseVersionInfoFiler;
  bool LoadVersionInfo(const QString& ProjectFile, IVersionInformation& VersionInfo, bool VersionOnly,
                       QString& ErrorMsg) override;
  bool SaveVersionInfo(const QString& ProjectFile, IVersionInformation& VersionInfo, bool VersionOnly,
                       QString& ErrorMsg) override;
};

class TOrvXMLVersionInfoFiler : public TOrvBaseVersionInfoFiler {
public:
  using TOrvBaseVersionInfoFiler::TOrvBaseVersionInfoFiler;

  virtual bool ReadBoolValue(const QString& section, const QString& name, bool defaultValue);
  virtual int ReadIntValue(const QString& section, const QString& name, int defaultValue);
  virtual QString ReadStringValue(const QString& section, const QString& name, const QString& defaultValue);
  // The writers are public because a free function in the .cpp calls them. They change the
  // document in memory, and nothing reaches the disk until a save method writes it out.
  virtual void WriteIntValue(const QString& section, const QString& name, int value);
  virtual void WriteBoolValue(const QString& section, const QString& name, bool value);
  virtual void WriteStringValue(const QString& section, const QString& name, const QString& value);
  virtual bool OpenDocument(const QString& fileName, QString& ErrorMsg);

protected:
  // The places of the values for this generation; "Invalid delphi version" outside 2005 .. XE.
  QString ElementTemplate() const;
  QString ListTemplate() const;
  QString VersionInfoSection() const;
  QString KeysSection() const;
  // Reads the numbers, and unless VersionOnly everything else, from the older XML layouts.
  void ReadLegacyValues(IVersionInformation& VersionInfo, bool VersionOnly);
  // The settings file beside the project, with the load message of the older layouts when missing.
  bool OpenForLoad(const QString& name, QString& ErrorMsg);

  // Null until the first OpenDocument; the value methods use it without a test.
  std::unique_ptr<TOrvXmlDocument> FXMLDoc;
  // Set by the .dproj OpenDocument for Delphi 2007 and read when a path is built, so opening must
  // come first.
  bool FUseAltXPath = false;
};

// Uses the inherited OpenDocument, which binds no namespace; that fits the unprefixed paths for
// 2005 and 2006.
class TOrvBDSProjVersionInfoFiler : public TOrvXMLVersionInfoFiler {
public:
  using TOrvXMLVersionInfoFiler::TOrvXMLVersionInfoFiler;
  bool LoadVersionInfo(const QString& ProjectFile, IVersionInformation& VersionInfo, bool VersionOnly,
                       QString& ErrorMsg) override;
  bool SaveVersionInfo(const QString& ProjectFile, IVersionInformation& VersionInfo, bool VersionOnly,
                       QString& ErrorMsg) override;
};

class TOrvDProjVersionInfoFiler : public TOrvXMLVersionInfoFiler {
public:
  using TOrvXMLVersionInfoFiler::TOrvXMLVersionInfoFiler;
  bool OpenDocument(const QString& fileName, QString& ErrorMsg) override;
  bool LoadVersionInfo(const QString& ProjectFile, IVersionInformation& VersionInfo, bool VersionOnly,
                       QString& ErrorMsg) override;
  bool SaveVersionInfo(const QString& ProjectFile, IVersionInformation& VersionInfo, bool VersionOnly,
                       QString& ErrorMsg) override;
};

// Keeps the .dproj way of opening but replaces load and save, because its values are found by
// configuration key and not by the path templates.
class TOrvDProjVersionInfoFilerXE2 : public TOrvDProjVersionInfoFiler {
public:
  TOrvDProjVersionInfoFilerXE2(TCompilerVersion ACompilerVersion, QString platform, QString configName,
                               TOrvExpandProc ExpandProc);
  bool LoadVersionInfo(const QString& ProjectFile, IVersionInformation& VersionInfo, bool VersionOnly,
                       QString& ErrorMsg) override;
  bool SaveVersionInfo(const QString& ProjectFile, IVersionInformation& VersionInfo, bool VersionOnly,
                       QString& ErrorMsg) override;

private:
  QString ConfigKey() const;
  // Made in the constructor; it must see the opened document through LoadConfigs before ConfigKey
  // is used.
  std::unique_ptr<TOrvCodeGearSettingsLoader> FSettingsLoader;
};

// None for a generation without version information in its project.
std::shared_ptr<IOrvDelphiVersionInfoFiler> CreateVersionInfoFiler(int ACompilerVersion, const QString& Platform,
                                                                   const QString& ConfigName,
                                                                   const TOrvExpandProc& ExpandProc);
