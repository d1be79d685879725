#include "PlugIns/DelphiPackage/ProjectFiles/OrvCodeGearSettingsLoader.h"


namespace {

const QString kGroupTemplate = QStringLiteral("/def:Project/def:PropertyGroup[@Condition=\"'$(%s)'!=''\"]");
const QString kPlatformSuffixes[] = {QStringLiteral("Win32"), QStringLiteral("Win64"), QStringLiteral("OSX32"),
                                     QStringLiteral("Linux64"), QStringLiteral("OSX64")};

QString Folded(const QString& key) { return key.toCaseFolded(); }

}  // namespace

QString TOrvCodeGearSettingsLoader::LookupLine(const TLines& lines, const QString& name) {
  for (const auto& [lineName, value] : lines)
    if (lineName.compare(name, Qt::CaseInsensitive) == 0) return value;
  return QString();
}

QString TOrvCodeGearSettingsLoader::BaseConfigParent(const QString& name) const {
  if (name == QLatin1String("Base")) return QString();
  const QString parent = LookupLine(FConfigParents, name);
  if (!parent.isEmpty() || FCurrentPlatform.isEmpty()) return parent;
  const QString suffix = QLatin1Char('_') + FCurrentPlatform;
  const qsizetype at = name.indexOf(suffix, 0, Qt::CaseInsensitive);
  if (at < 0) return QString();
  QString stripped = name;
  return stripped.remove(at, suffix.size());
}

QString TOrvCodeGearSettingsLoader::GetConfigParent(const QString& name) { return BaseConfigParent(name); }

std::unique_ptr<TOrvXmlDocument> TOrvCodeGearSettingsLoader::LoadProjectSettingsFile(const QString& fileName) {
  auto doc = LoadSettingsDocument(ChangeFileExt(fileName, GetFileExt()), true);
  if (doc) LoadConfigs(*doc);
  return doc;
}

void TOrvCodeGearSettingsLoader::LoadConfigs(const TOrvXmlDocument& xmlProj) {
  for (const TOrvXmlNode& config :
       SelectElements(xmlProj, QStringLiteral("/def:Project/def:ItemGroup/def:BuildConfiguration"))) {
    const QString name = config.Attribute(QStringLiteral("Include"));
    const TOrvXmlNode keyNode = SelectFirstElement(config, QStringLiteral("def:Key"));
    const TOrvXmlNode parentNode = SelectFirstElement(config, QStringLiteral("def:CfgParent"));
    const QString key = keyNode ? keyNode.Text() : QString();
    const QString parent = parentNode ? parentNode.Text() : QString();
    FConfigKeys << qMakePair(name, key);
    FConfigParents << qMakePair(key, parent);
    if (key != QLatin1String("Base") && !parent.isEmpty())
      for (const QString& platform : kPlatformSuffixes)
        FConfigParents << qMakePair(key + QLatin1Char('_') + platform, parent + QLatin1Char('_') + platform);
  }
}

QString TOrvCodeGearSettingsLoader::GetConfigKeyFromName(const QString& configName) const {
  return LookupLine(FConfigKeys, configName);
}

QString TOrvCodeGearSettingsLoader::GetXPath(const QString& xpathTemplate, const QString& a, const QString& b,
                                             const QString& c) {
  return ::GetXPath(xpathTemplate, QStringList{a, b, c});
}

TOrvXmlNode TOrvCodeGearSettingsLoader::GroupOf(const TOrvXmlDocument& projXML, const QString& key) const {
  return SelectFirstElement(projXML, ::GetXPath(kGroupTemplate, QStringList{key}));
}

TOrvXmlNode TOrvCodeGearSettingsLoader::OptionNode(const TOrvXmlDocument& projXML, const QString& sPrefix,
                                                   const QString& key, const QString& sName) const {
  return SelectFirstElement(projXML, GetXPath(kGroupTemplate + QStringLiteral("/def:%s%s"), key, sPrefix, sName));
}

bool TOrvCodeGearSettingsLoader::HasNode(const TOrvXmlDocument& projXML, const QString& sPrefix,
                                         const QString& sConfigName, const QString& sName) const {
  return !OptionNode(projXML, sPrefix, sConfigName, sName).IsNull();
}

TOrvXmlNode TOrvCodeGearSettingsLoader::FindInChain(const TOrvXmlDocument& projXML, const QString& sPrefix,
                                                    const QString& key, const QString& sName) {
  QSet<QString> seen;
  for (QString current = key; !current.isEmpty() && !seen.contains(Folded(current));
       current = GetConfigParent(current)) {
    seen.insert(Folded(current));
    if (TOrvXmlNode node = OptionNode(projXML, sPrefix, current, sName)) return node;
  }
  return {};
}

bool TOrvCodeGearSettingsLoader::GetCGBooleanNodeValue(const TOrvXmlDocument& projXML, const QString& sPrefix,
                                                       const QString& sConfigName, const QString& sName,
                                                       bool bDefault) {
  const TOrvXmlNode node = FindInChain(projXML, sPrefix, sConfigName, sName);
  return node ? XmlTextToBool(node.Text()) : bDefault;
}

int TOrvCodeGearSettingsLoader::GetCGIntNodeValue(const TOrvXmlDocument& projXML, const QString& sPrefix,
                                                  const QString& sConfigName, const QString& sName, int iDefault) {
  const TOrvXmlNode node = FindInChain(projXML, sPrefix, sConfigName, sName);
  if (!node) return iDefault;
  bool ok = false;
  const int value = XmlTextToInt(node.Text(), &ok);
  return ok ? value : iDefault;
}

TCodeGearTriState TOrvCodeGearSettingsLoader::GetCGTriStateNodeValue(const TOrvXmlDocument& projXML,
                                                                     const QString& sPrefix,
                                                                     const QString& sConfigName,
                                                                     const QString& sName,
                                                                     TCodeGearTriState Default) {
  const TOrvXmlNode node = FindInChain(projXML, sPrefix, sConfigName, sName);
  if (!node) return Default;
  const QString text = node.Text().toLower();
  if (text == QLatin1String("1") || text == QLatin1String("true")) return wsTrue;
  if (text == QLatin1String("error")) return wsError;
  return wsFalse;
}

QString TOrvCodeGearSettingsLoader::StringInChain(const TOrvXmlDocument& projXML, const QString& ref,
                                                  const QString& sPrefix, const QString& key, const QString& sName,
                                                  QSet<QString>& seen) {
  seen.insert(Folded(key));
  const TOrvXmlNode node = OptionNode(projXML, sPrefix, key, sName);
  QString result = node ? node.Text() : QString();
  const bool inherit = !node || result.contains(ref, Qt::CaseInsensitive);
  if (inherit) {
    const qsizetype at = result.indexOf(ref, 0, Qt::CaseInsensitive);
    if (at >= 0) result.remove(at, ref.size());
    const QString parent = GetConfigParent(key);
    if (!parent.isEmpty() && !seen.contains(Folded(parent))) {
      QString parentValue = StringInChain(projXML, ref, sPrefix, parent, sName, seen);
      if (!parentValue.isEmpty() && !parentValue.endsWith(QLatin1Char(';'))) parentValue += QLatin1Char(';');
      result = parentValue + result;
    }
  }
  return result;
}

QString TOrvCodeGearSettingsLoader::GetCGStringNodeValue(const TOrvXmlDocument& projXML, const QString& sPrefix,
                                                         const QString& sConfigName, const QString& sName,
                                                         const QString& sDefault) {
  QSet<QString> seen;
  const QString ref = QStringLiteral("$(") + sPrefix + sName + QLatin1Char(')');
  QString result = sConfigName.isEmpty() ? QString() : StringInChain(projXML, ref, sPrefix, sConfigName, sName, seen);
  if (result.isEmpty()) result = sDefault;
  if (result.endsWith(QLatin1Char(';'))) result.chop(1);
  return result;
}

TOrvXmlNode TOrvCodeGearSettingsLoader::EnsureConfigNode(TOrvXmlDocument& projXML, const QString& sConfigName) {
  if (TOrvXmlNode group = GroupOf(projXML, sConfigName)) return group;
  const QString condition = ::GetXPath(QStringLiteral("'$(%s)'!=''"), QStringList{sConfigName});
  if (condition.isEmpty()) return {};
  TOrvXmlNode group = projXML.CreateElement(kMsBuildNamespace, QStringLiteral("PropertyGroup"));
  group.SetAttribute(QStringLiteral("Condition"), condition);
  return projXML.DocumentElement().AppendChild(group);
}

bool TOrvCodeGearSettingsLoader::SetCGNodeStringValue(TOrvXmlDocument& projXML, const QString& sPrefix,
                                                      const QString& sConfigName, const QString& sName,
                                                      const QString& value) {
  TOrvXmlNode group = EnsureConfigNode(projXML, sConfigName);
  if (!group) return false;
  TOrvXmlNode node = SelectFirstElement(group, ::GetXPath(QStringLiteral("def:%s%s"), sPrefix, sName));
  if (!node) {
    node = group.AppendChild(projXML.CreateElement(kMsBuildNamespace, sPrefix + sName));
    if (!node) throw EOrvDelphiXmlError(QStringLiteral("Cannot create the element %1%2").arg(sPrefix, sName));
  }
  if (!node.SetText(value)) throw EOrvDelphiXmlError(QStringLiteral("The text \"%1\" cannot be held in XML").arg(value));
  return true;
}

bool TOrvCodeGearSettingsLoader::SetCGIntNodeValue(TOrvXmlDocument& projXML, const QString& sPrefix,
                                                   const QString& sConfigName, const QString& sName, int value) {
  return SetCGNodeStringValue(projXML, sPrefix, sConfigName, sName, QString::number(value));
}

bool TOrvCodeGearSettingsLoader::SetCGBooleanNodeValue(TOrvXmlDocument& projXML, const QString& sPrefix,
                                                       const QString& sConfigName, const QString& sName,
                                                       bool value) {
  return SetCGNodeStringValue(projXML, sPrefix, sConfigName, sName, BooleanToText(value));
}
