#pragma once

#include "PlugIns/DelphiPackage/OrvDelphiTypes.h"
#include "PlugIns/DelphiPackage/ProjectFiles/OrvDelphiXMLUtils.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

#include <memory>

// A Delphi 2009-and-later ".dproj": its configurations, their keys and
// parents, and typed reads that walk a key's chain of property groups.
// sConfigName arguments are keys (Cfg_1, Cfg_1_Win32), not configuration names.
class TOrvCodeGearSettingsLoader {
public:
  using TLines = QList<QPair<QString, QString>>;

  virtual ~TOrvCodeGearSettingsLoader() = default;

  virtual QString GetFileExt() const { return QStringLiteral(".dproj"); }
  virtual QString GetPersonality() const { return QStringLiteral("Delphi.Personality"); }
  virtual QString GetConfigParent(const QString& name);

  // None when the file (with this loader's extension) does not exist; raises
  // "Error loading settings file : " and the reason when it does not load.
  std::unique_ptr<TOrvXmlDocument> LoadProjectSettingsFile(const QString& fileName);
  void LoadConfigs(const TOrvXmlDocument& xmlProj);
  QString GetConfigKeyFromName(const QString& configName) const;

  static QString GetXPath(const QString& xpathTemplate, const QString& a, const QString& b, const QString& c);

  bool HasNode(const TOrvXmlDocument& projXML, const QString& sPrefix, const QString& sConfigName,
               const QString& sName) const;
  bool GetCGBooleanNodeValue(const TOrvXmlDocument& projXML, const QString& sPrefix, const QString& sConfigName,
                             const QString& sName, bool bDefault);
  int GetCGIntNodeValue(const TOrvXmlDocument& projXML, const QString& sPrefix, const QString& sConfigName,
                        const QString& sName, int iDefault);
  TCodeGearTriState GetCGTriStateNodeValue(const TOrvXmlDocument& projXML, const QString& sPrefix,
                                           const QString& sConfigName, const QString& sName,
                                           TCodeGearTriState Default);
  QString GetCGStringNodeValue(const TOrvXmlDocument& projXML, const QString& sPrefix, const QString& sConfigName,
                               const QString& sName, const QString& sDefault);

  TOrvXmlNode EnsureConfigNode(TOrvXmlDocument& projXML, const QString& sConfigName);
  bool SetCGNodeStringValue(TOrvXmlDocument& projXML, const QString& sPrefix, const QString& sConfigName,
                            const QString& sName, const QString& value);
  bool SetCGIntNodeValue(TOrvXmlDocument& projXML, const QString& sPrefix, const QString& sConfigName,
                         const QString& sName, int value);
  bool SetCGBooleanNodeValue(TOrvXmlDocument& projXML, const QString& sPrefix, const QString& sConfigName,
                             const QString& sName, bool value);

  QString FCurrentPlatform;

protected:
  // The parent rule of this class, whatever an override does.
  QString BaseConfigParent(const QString& name) const;
  static QString LookupLine(const TLines& lines, const QString& name);

  TLines FConfigKeys;
  TLines FConfigParents;

private:
  TOrvXmlNode GroupOf(const TOrvXmlDocument& projXML, const QString& key) const;
  TOrvXmlNode OptionNode(const TOrvXmlDocument& projXML, const QString& sPrefix, const QString& key,
                         const QString& sName) const;
  // The element nearest along the key's chain; a chain back to a key already seen ends.
  TOrvXmlNode FindInChain(const TOrvXmlDocument& projXML, const QString& sPrefix, const QString& key,
                          const QString& sName);
  QString StringInChain(const TOrvXmlDocument& projXML, const QString& ref, const QString& sPrefix,
                        const QString& key, const QString& sName, QSet<QString>& seen);
};
