/*
 * Reads and writes options in an MSBuild project whose configuration keys inherit from parent
 * keys. LoadConfigs records names, keys and parents; a read then follows GetConfigParent up from
 * its key and looks for the element in the property groups whose Condition names each key. Groups
 * and Chain keep an index and the last chain, so a run of reads on one document revision does not
 * search the tree again. The chain also depends on m_parentsRevision, so code that changes parent
 * data must call ChainsChanged. Writes go to the group of the key itself, which is created when
 * absent.
 */
#include "PlugIns/DelphiPackage/ProjectFiles/OrvCodeGearSettingsLoader.h"


namespace {

// LoadConfigs writes parent lines for these platforms; a key of another platform gets its parent
// from the suffix rule in BaseConfigParent.
const QString kPlatformSuffixes[] = {QStringLiteral("Win32"), QStringLiteral("Win64"), QStringLiteral("OSX32"),
                                     QStringLiteral("Linux64"), QStringLiteral("OSX64")};

QString Folded(const QString& key) { return key.toCaseFolded(); }

// Serves as a hash key, so it must equal the file's Condition text to the character: Cfg_1 gives
// '$(Cfg_1)'!=''. A group that spells the same test with extra blanks is not found.
QString Condition(const QString& key) { return QStringLiteral("'$(") + key + QStringLiteral(")'!=''"); }

// A key the query template could hold as it stands (GetXPath refuses the rest).
bool IsQueryText(const QString& text) {
  for (QChar c : text)
    if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[') || c == QLatin1Char(']'))
      return false;
  return true;
}

bool IsMsBuildElement(const TOrvXmlNode& node, QLatin1String localName) {
  return node.Kind() == TOrvXmlNode::TKind::Element && node.LocalName() == localName &&
         node.NamespaceUri() == kMsBuildNamespace;
}

}  // namespace

void TOrvNameValueLines::Append(const QString& name, const QString& value) {
  const QString folded = Folded(name);
  // A repeated name keeps the index of its first line: after a=1 and A=2, Value("a") gives 1,
  // though both lines stay in m_lines.
  if (!m_first.contains(folded)) m_first.insert(folded, m_lines.size());
  m_lines.append(qMakePair(name, value));
}

// An unknown name and a name with an empty value give the same empty result, which callers take as
// "no parent" or "no key".
QString TOrvNameValueLines::Value(const QString& name) const {
  const auto at = m_first.constFind(Folded(name));
  return at == m_first.constEnd() ? QString() : m_lines[*at].second;
}

// The groups of one revision of a document by condition, each with its MSBuild
// children by name (the first of each), listed on first use.
struct TOrvCodeGearSettingsLoader::TGroupIndex {
  struct TGroup {
    TOrvXmlNode node;
    // Unset means not listed yet; set but empty means the group has no MSBuild children, so it is
    // not listed again.
    std::optional<QHash<QString, TOrvXmlNode>> children;
  };
  // Not owned, and compared only with the address of the document being read.
  const TOrvXmlDocument* doc = nullptr;
  quint64 revision = 0;
  QHash<QString, QList<TGroup>> byCondition;  // in document order

  TOrvXmlNode Option(const QString& condition, const QString& name) {
    const auto groups = byCondition.find(condition);
    return groups == byCondition.end() ? TOrvXmlNode() : Option(*groups, name);
  }

  // Several groups may share one condition; they are tried in document order and the first that
  // holds the element wins. The list is not const because a lookup fills in a group's children.
  static TOrvXmlNode Option(QList<TGroup>& groups, const QString& name) {
    for (TGroup& group : groups) {
      if (!group.children) {
        group.children.emplace();
        for (const TOrvXmlNode& child : group.node.Children())
          if (child.Kind() == TOrvXmlNode::TKind::Element && child.NamespaceUri() == kMsBuildNamespace &&
              !group.children->contains(child.LocalName()))
            group.children->insert(child.LocalName(), child);
      }
      if (const auto found = group.children->constFind(name); found != group.children->constEnd()) return *found;
    }
    return {};
  }
};

// The keys of one start key's chain as the parent rule gives them, with each
// key's groups, for the reads of one document revision and one parent rule.
struct TOrvCodeGearSettingsLoader::TChain {
  QString start;
  QString platform;
  quint64 parents = 0;
  const TGroupIndex* index = nullptr;
  quint64 revision = 0;
  // These point into the index's hash, so a chain must not be used after that index is replaced.
  QList<QList<TGroupIndex::TGroup>*> groups;  // null for a key without a group
};

// Constructor and destructor are defined here, where TGroupIndex and TChain are complete; the
// header only declares them, and unique_ptr needs the full type to delete it.
TOrvCodeGearSettingsLoader::TOrvCodeGearSettingsLoader() = default;
TOrvCodeGearSettingsLoader::~TOrvCodeGearSettingsLoader() = default;

TOrvCodeGearSettingsLoader::TGroupIndex& TOrvCodeGearSettingsLoader::Groups(const TOrvXmlDocument& projXML) const {
  // One document is indexed at a time, so switching between two documents rebuilds the index at
  // each switch. A rebuild also frees the groups that an earlier chain points to.
  if (m_groups && m_groups->doc == &projXML && m_groups->revision == projXML.Revision()) return *m_groups;
  m_groups = std::make_unique<TGroupIndex>();
  m_groups->doc = &projXML;
  m_groups->revision = projXML.Revision();
  // What "/def:Project/def:PropertyGroup[@Condition=...]" selects, for every condition at once.
  const TOrvXmlNode project = projXML.DocumentElement();
  if (project && IsMsBuildElement(project, QLatin1String("Project")))
    for (const TOrvXmlNode& child : project.Children())
      if (IsMsBuildElement(child, QLatin1String("PropertyGroup")) && child.HasAttribute(QStringLiteral("Condition")))
        m_groups->byCondition[child.Attribute(QStringLiteral("Condition"))].append({child, std::nullopt});
  return *m_groups;
}

// A recorded parent comes first. Failing that, a key with the current platform's suffix inherits
// from its plain key. With Win32 and Cfg_1 under Base, Cfg_1_Win32 has the recorded parent
// Base_Win32, which has no line of its own and so gives Base, where the chain ends.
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
  ChainsChanged();
  for (const TOrvXmlNode& config :
       SelectElements(xmlProj, QStringLiteral("/def:Project/def:ItemGroup/def:BuildConfiguration"))) {
    const QString name = config.Attribute(QStringLiteral("Include"));
    const TOrvXmlNode keyNode = SelectFirstElement(config, QStringLiteral("def:Key"));
    const TOrvXmlNode parentNode = SelectFirstElement(config, QStringLiteral("def:CfgParent"));
    const QString key = keyNode ? keyNode.Text() : QString();
    const QString parent = parentNode ? parentNode.Text() : QString();
    FConfigKeys.Append(name, key);
    FConfigParents.Append(key, parent);
    // Base gets no platform lines: Base_Win32 must have no recorded parent, so that the suffix
    // rule leads it to Base.
    if (key != QLatin1String("Base") && !parent.isEmpty())
      for (const QString& platform : kPlatformSuffixes)
        FConfigParents.Append(key + QLatin1Char('_') + platform, parent + QLatin1Char('_') + platform);
  }
}

QString TOrvCodeGearSettingsLoader::GetConfigKeyFromName(const QString& configName) const {
  return LookupLine(FConfigKeys, configName);
}

QString TOrvCodeGearSettingsLoader::GetXPath(const QString& xpathTemplate, const QString& a, const QString& b,
                                             const QString& c) {
  return ::GetXPath(xpathTemplate, QStringList{a, b, c});
}

const TOrvCodeGearSettingsLoader::TChain& TOrvCodeGearSettingsLoader::Chain(const TOrvXmlDocument& projXML,
                                                                            const QString& key) {
  TGroupIndex& index = Groups(projXML);
  // FCurrentPlatform is a public field that can change without ChainsChanged being called, so it
  // is compared by value. An override of GetConfigParent that depends on other data must call
  // ChainsChanged when that data changes, or an old chain is reused.
  if (m_chain && m_chain->start == key && m_chain->platform == FCurrentPlatform &&
      m_chain->parents == m_parentsRevision && m_chain->index == &index && m_chain->revision == index.revision)
    return *m_chain;
  m_chain = std::make_unique<TChain>(TChain{key, FCurrentPlatform, m_parentsRevision, &index, index.revision, {}});
  QSet<QString> seen;
  // The keys seen are folded because parents are looked up without regard to case; Cfg_1, Cfg_2,
  // cfg_1 therefore ends after two keys instead of running forever.
  for (QString current = key; !current.isEmpty() && !seen.contains(Folded(current));
       current = GetConfigParent(current)) {
    seen.insert(Folded(current));
    // A key that cannot stand in a query has no group, but the walk still goes on to its parent.
    const auto groups = IsQueryText(current) ? index.byCondition.find(Condition(current)) : index.byCondition.end();
    m_chain->groups.append(groups == index.byCondition.end() ? nullptr : &*groups);
  }
  return *m_chain;
}

TOrvXmlNode TOrvCodeGearSettingsLoader::GroupOf(const TOrvXmlDocument& projXML, const QString& key) const {
  if (!IsQueryText(key)) return {};
  const TGroupIndex& index = Groups(projXML);
  const auto groups = index.byCondition.constFind(Condition(key));
  return groups == index.byCondition.constEnd() ? TOrvXmlNode() : groups->first().node;
}

TOrvXmlNode TOrvCodeGearSettingsLoader::OptionNode(const TOrvXmlDocument& projXML, const QString& sPrefix,
                                                   const QString& key, const QString& sName) const {
  if (!IsQueryText(key)) return {};
  return Groups(projXML).Option(Condition(key), sPrefix + sName);
}

// Looks at the key's own groups only; an element inherited from a parent key does not count.
bool TOrvCodeGearSettingsLoader::HasNode(const TOrvXmlDocument& projXML, const QString& sPrefix,
                                         const QString& sConfigName, const QString& sName) const {
  return !OptionNode(projXML, sPrefix, sConfigName, sName).IsNull();
}

TOrvXmlNode TOrvCodeGearSettingsLoader::FindInChain(const TOrvXmlDocument& projXML, const QString& sPrefix,
                                                    const QString& key, const QString& sName) {
  const QString name = sPrefix + sName;
  for (QList<TGroupIndex::TGroup>* groups : Chain(projXML, key).groups)
    if (groups)
      if (TOrvXmlNode node = TGroupIndex::Option(*groups, name)) return node;
  return {};
}

// The nearest element decides even when its text is not a clear yes or no; the default is for a
// chain without the element.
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
  // Text that is not a number gives the default and does not send the search on to the parent key.
  return ok ? value : iDefault;
}

TCodeGearTriState TOrvCodeGearSettingsLoader::GetCGTriStateNodeValue(const TOrvXmlDocument& projXML,
                                                                     const QString& sPrefix,
                                                                     const QString& sConfigName,
                                                                     const QString& sName,
                                                                     TCodeGearTriState Default) {
  const TOrvXmlNode node = FindInChain(projXML, sPrefix, sConfigName, sName);
  if (!node) return Default;
  // Once the element is found, any other text, an empty one included, means wsFalse and not the
  // default.
  const QString text = node.Text().toLower();
  if (text == QLatin1String("1") || text == QLatin1String("true")) return wsTrue;
  if (text == QLatin1String("error")) return wsError;
  return wsFalse;
}

// Builds a list value that may include its parent's through a reference to itself. If Base holds
// "a;b" and Cfg_1 holds "c;$(DCC_Define)", the walk keeps "c;" for Cfg_1, stops at Base with
// "a;b", and the join gives "a;b;c;", returned as "a;b;c".
QString TOrvCodeGearSettingsLoader::GetCGStringNodeValue(const TOrvXmlDocument& projXML, const QString& sPrefix,
                                                         const QString& sConfigName, const QString& sName,
                                                         const QString& sDefault) {
  const QString ref = QStringLiteral("$(") + sPrefix + sName + QLatin1Char(')');
  // Up the chain while a key inherits, keeping each key's own text; the parent's value then
  // goes before each, joined by ";". A loop, not recursion: chains may be thousands deep.
  const QString name = sPrefix + sName;
  const TChain& chain = Chain(projXML, sConfigName);
  QStringList own;
  QString result;
  for (qsizetype i = 0; i < chain.groups.size(); ++i) {
    // A key without the element counts as inheriting: it adds an empty text and the walk goes on.
    const TOrvXmlNode node = chain.groups[i] ? TGroupIndex::Option(*chain.groups[i], name) : TOrvXmlNode();
    QString text = node ? node.Text() : QString();
    // An element without the reference replaces what its parents hold, so the walk stops here,
    // even when the text is empty.
    if (node && !text.contains(ref, Qt::CaseInsensitive)) {
      result = text;
      break;
    }
    const qsizetype at = text.indexOf(ref, 0, Qt::CaseInsensitive);
    if (at >= 0) text.remove(at, ref.size());
    // The last key has no parent to supply the reference, so its remaining text is the start of
    // the result.
    if (i + 1 == chain.groups.size()) {
      result = text;
      break;
    }
    own << text;
  }
  // Goes from the farthest key to the nearest, since each parent's value stands before the
  // child's. The check for a ";" at the end keeps keys with empty text from adding one separator
  // each.
  for (qsizetype i = own.size() - 1; i >= 0; --i) {
    if (!result.isEmpty() && !result.endsWith(QLatin1Char(';'))) result += QLatin1Char(';');
    result += own[i];
  }
  if (result.isEmpty()) result = sDefault;
  // The joining leaves a ";" at the end when the nearest key added no text; one is cut off, from a
  // default value too.
  if (result.endsWith(QLatin1Char(';'))) result.chop(1);
  return result;
}

TOrvXmlNode TOrvCodeGearSettingsLoader::EnsureConfigNode(TOrvXmlDocument& projXML, const QString& sConfigName) {
  if (TOrvXmlNode group = GroupOf(projXML, sConfigName)) return group;
  // Has to produce the same text as Condition, or GroupOf would not find the new group and the
  // next write would add another. An empty result means the key was refused, which callers see as
  // a null node.
  const QString condition = ::GetXPath(QStringLiteral("'$(%s)'!=''"), QStringList{sConfigName});
  if (condition.isEmpty()) return {};
  TOrvXmlNode group = projXML.CreateElement(kMsBuildNamespace, QStringLiteral("PropertyGroup"));
  group.SetAttribute(QStringLiteral("Condition"), condition);
  // Laid out as the file is, so a saved project differs from the old one by whole lines.
  return projXML.DocumentElement().AppendChildIndented(group);
}

// Returns false when the key cannot have a group, and raises when the element cannot be made or
// the text cannot be held in XML.
bool TOrvCodeGearSettingsLoader::SetCGNodeStringValue(TOrvXmlDocument& projXML, const QString& sPrefix,
                                                      const QString& sConfigName, const QString& sName,
                                                      const QString& value) {
  TOrvXmlNode group = EnsureConfigNode(projXML, sConfigName);
  if (!group) return false;
  // Only the first group of the key is searched and extended. Reads try that group first, so the
  // value written here wins over one in a later group with the same condition.
  TOrvXmlNode node = SelectFirstElement(group, ::GetXPath(QStringLiteral("def:%s%s"), sPrefix, sName));
  if (!node) {
    node = group.AppendChildIndented(projXML.CreateElement(kMsBuildNamespace, sPrefix + sName));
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
