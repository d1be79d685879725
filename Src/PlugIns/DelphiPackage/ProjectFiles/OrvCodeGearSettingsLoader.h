#pragma once

#include "PlugIns/DelphiPackage/Environment/OrvDelphiTypes.h"
#include "PlugIns/DelphiPackage/ProjectFiles/OrvDelphiXMLUtils.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

// name=value lines looked up as a string list's Values are: the first line of
// a name, without regard to case; found by hash, so a project of thousands of
// configurations reads in time linear in its size.
class TOrvNameValueLines {
public:
  void Append(const QString& name, const QString& value);
  QString Value(const QString& name) const;
  const QList<QPair<QString, QString>>& Lines() const { return m_lines; }

private:
  QList<QPair<QString, QString>> m_lines;
  QHash<QString, qsizetype> m_first;  // folded name -> its first line
};

// A Delphi 2009-and-later ".dproj": its configurations, their keys and
// parents, and typed reads that walk a key's chain of property groups.
// sConfigName arguments are keys (Cfg_1, Cfg_1_Win32), not configuration names.
class TOrvCodeGearSettingsLoader {
public:
  using TLines = TOrvNameValueLines;

  TOrvCodeGearSettingsLoader();
  virtual ~TOrvCodeGearSettingsLoader();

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
  // Tells the chains kept for reads to be made again: the parent rule's data changed.
  void ChainsChanged() { ++m_parentsRevision; }
  // The parent rule of this class, whatever an override does.
  QString BaseConfigParent(const QString& name) const;
  static QString LookupLine(const TLines& lines, const QString& name) { return lines.Value(name); }

  TLines FConfigKeys;
  TLines FConfigParents;

private:
  struct TGroupIndex;
  // The property groups of the document by condition, made again when the document changed.
  TGroupIndex& Groups(const TOrvXmlDocument& projXML) const;
  struct TChain;
  // The groups of a key's chain, nearest first, ending before a key met twice.
  const TChain& Chain(const TOrvXmlDocument& projXML, const QString& key);
  TOrvXmlNode GroupOf(const TOrvXmlDocument& projXML, const QString& key) const;
  TOrvXmlNode OptionNode(const TOrvXmlDocument& projXML, const QString& sPrefix, const QString& key,
                         const QString& sName) const;
  // The element nearest along the key's chain; a chain back to a key already seen ends.
  TOrvXmlNode FindInChain(const TOrvXmlDocument& projXML, const QString& sPrefix, const QString& key,
                          const QString& sName);

  mutable std::unique_ptr<TGroupIndex> m_groups;
  std::unique_ptr<TChain> m_chain;
  quint64 m_parentsRevision = 0;
};
