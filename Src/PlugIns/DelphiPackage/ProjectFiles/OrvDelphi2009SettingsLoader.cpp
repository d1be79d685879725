/*
 * Turns the property groups of a Delphi project into compiler options, and also picks out its
 * resource items, its RIDL file and its Tarvel values. LoadSettings works in a fixed order:
 * loading the document fills the configuration keys, the platform's parent map is built from them,
 * and only then does ReadOptions read, because GetConfigParent needs that map to follow a key's
 * chain. Settings selects the groups of options to read. The loading methods catch std::exception
 * and report it through ErrorMsg and a false result.
 */
#include "PlugIns/DelphiPackage/ProjectFiles/OrvDelphi2009SettingsLoader.h"

#include "Core/Sdk/OrvCommandLine.h"

#include <QMetaEnum>
#include <QSet>

namespace {

// Each member is a bit position and not a mask, so it is shifted before the test.
bool Has(TOrvUseProjectSettings settings, TOrvUseProjectSetting member) { return settings & (1u << member); }

const QString kDcc = QStringLiteral("DCC_");

// The member the text names without regard to case, as the IDE matches them, or nullopt.
template <typename E>
std::optional<E> EnumFromName(const QString& name) {
  // Works only for enums registered with Qt's meta-object system. Keys are compared whole, so a
  // caller must add the member's prefix to the text first.
  const QMetaEnum members = QMetaEnum::fromType<E>();
  for (int i = 0; i < members.keyCount(); ++i)
    if (name.compare(QLatin1String(members.key(i)), Qt::CaseInsensitive) == 0) return E(members.value(i));
  return std::nullopt;
}

QString CustomStyles(const QString& text) {
  // Split at ";" only: a style path may hold blanks.
  QStringList styles;
  for (const QString& item : text.split(QLatin1Char(';'))) {
    const qsizetype at = item.indexOf(QLatin1String("VCLSTYLE|"));
    // The marker is 9 characters long, and what follows it is the style's path. Items without the
    // marker are dropped.
    if (at >= 0) styles << item.mid(at + 9);
  }
  return styles.join(QLatin1Char(';'));
}

}  // namespace

// Splits at the delimiter and also at blanks outside quotes; a doubled quote inside quotes stands
// for one. With ";" the text a b;"c;d"; gives four items: a, b, c;d and an empty one for the
// delimiter at the end.
QStringList SplitDelimitedText(const QString& text, QChar delimiter) {
  QStringList items;
  const qsizetype n = text.size();
  qsizetype i = 0;
  auto skipBlanks = [&] {
    while (i < n && text[i] <= QLatin1Char(' ') && text[i] != QChar(0)) ++i;
  };
  skipBlanks();
  while (i < n) {
    QString item;
    if (text[i] == QLatin1Char('"')) {
      ++i;
      // A quote that is never closed takes the rest of the text as its item.
      while (i < n) {
        if (text[i] == QLatin1Char('"')) {
          if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
            item += QLatin1Char('"');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        item += text[i++];
      }
    } else {
      const qsizetype start = i;
      while (i < n && text[i] > QLatin1Char(' ') && text[i] != delimiter) ++i;
      item = text.mid(start, i - start);
    }
    items << item;
    skipBlanks();
    if (i < n && text[i] == delimiter) {
      // The loop ends with the text, so the empty item after a last delimiter has to be added
      // here.
      if (i + 1 == n) items << QString();
      ++i;
      skipBlanks();
    }
  }
  return items;
}

// Maps each key to its parent for one platform, putting the platform's variant before the plain
// key. With Win32 and Cfg_1 under Base, the chain is Cfg_1_Win32, Cfg_1, Base_Win32, Base. The
// configurations must be loaded before this, since a platform once mapped is not mapped again.
void TOrvCodeGearDelphiSettingsLoader::BuildPlatformConfigParents(const QString& Platform) {
  const QString folded = Platform.toCaseFolded();
  if (FPlatforms.contains(folded)) return;
  const QString saved = FCurrentPlatform;
  // BaseConfigParent reads the platform from this field, so it is switched for the loop and put
  // back afterwards.
  FCurrentPlatform = Platform;
  TLines map;
  for (const auto& [name, key] : FConfigKeys.Lines()) {
    const QString parent = BaseConfigParent(key);
    map.Append(key + QLatin1Char('_') + Platform, key);
    if (!parent.isEmpty()) {
      map.Append(key, parent + QLatin1Char('_') + Platform);
      // Several children of one parent add this line again; the lookup takes the first, and the
      // repeats are equal.
      map.Append(parent + QLatin1Char('_') + Platform, parent);
    }
  }
  FCurrentPlatform = saved;
  FPlatforms.insert(folded, map);
  // GetConfigParent answers from FPlatforms, so a chain made before the new map may no longer
  // hold.
  ChainsChanged();
}

QString TOrvCodeGearDelphiSettingsLoader::GetConfigParent(const QString& Name) {
  if (FCurrentPlatform.isEmpty()) return BaseConfigParent(Name);
  const auto map = FPlatforms.constFind(FCurrentPlatform.toCaseFolded());
  // A platform without a map gives no parent, which ends each chain at its first key;
  // BuildPlatformConfigParents must therefore come before reads with a platform set.
  return map == FPlatforms.constEnd() ? QString() : LookupLine(*map, Name);
}

// Keeps the first spelling and the order, and drops empty items: "System;system;;Vcl" becomes
// "System;Vcl".
QString TOrvCodeGearDelphiSettingsLoader::DeDupeNamespacePrefixes(const QString& Text) {
  QStringList kept;
  QSet<QString> seen;
  for (const QString& item : SplitDelimitedText(Text, QLatin1Char(';'))) {
    if (item.isEmpty() || seen.contains(item.toCaseFolded())) continue;
    seen.insert(item.toCaseFolded());
    kept << item;
  }
  return kept.join(QLatin1Char(';'));
}

// A null result with failed still false means there was no file, and ErrorMsg is then unchanged.
std::unique_ptr<TOrvXmlDocument> TOrvCodeGearDelphiSettingsLoader::Load(const QString& ProjectFile,
                                                                        QString& ErrorMsg, bool& failed) {
  failed = false;
  try {
    return LoadProjectSettingsFile(ProjectFile);
  } catch (const std::exception& e) {
    ErrorMsg = QString::fromStdString(e.what());
    failed = true;
    return nullptr;
  }
}

bool TOrvCodeGearDelphiSettingsLoader::LoadSettings(const QString& ProjectFile, TOrvUseProjectSettings Settings,
                                                    const QString& ConfigName, const QString& Platform,
                                                    IDelphiCompilerOptions& Options, QString& ErrorMsg) {
  bool failed = false;
  const auto doc = Load(ProjectFile, ErrorMsg, failed);
  if (!doc) return false;
  FCurrentPlatform = Platform;
  // Has to follow the load, which records the names and keys searched here.
  QString key = GetConfigKeyFromName(ConfigName);
  if (!Platform.isEmpty()) {
    BuildPlatformConfigParents(Platform);
    // Reading starts at the platform's variant, such as Cfg_1_Win32, so its values win over those
    // of the plain Cfg_1.
    key += QLatin1Char('_') + Platform;
  }
  ErrorMsg.clear();
  try {
    ReadOptions(*doc, Settings, Platform, key, Options);
  } catch (const std::exception& e) {
    // Options set before the exception keep their new values; nothing is rolled back.
    ErrorMsg = QString::fromStdString(e.what());
    return false;
  }
  return true;
}

// Reads through three short helpers that fix the document, the DCC_ prefix and the key. Elements
// without that prefix, such as Icon_MainIcon, call the getters directly with an empty one.
void TOrvCodeGearDelphiSettingsLoader::ReadOptions(const TOrvXmlDocument& doc, TOrvUseProjectSettings Settings,
                                                   const QString& Platform, const QString& key,
                                                   IDelphiCompilerOptions& o) {
  const TOrvXmlDocument& d = doc;
  auto b = [&](const QString& name, bool def) { return GetCGBooleanNodeValue(d, kDcc, key, name, def); };
  auto i = [&](const QString& name, int def) { return GetCGIntNodeValue(d, kDcc, key, name, def); };
  auto s = [&](const QString& name, const QString& def = {}) { return GetCGStringNodeValue(d, kDcc, key, name, def); };

  if (FCompilerVersion >= DelphiXE2) {
    o.SetProjectIcon(GetCGStringNodeValue(d, {}, key, QStringLiteral("Icon_MainIcon"),
                                          QStringLiteral("$(BDS)\\bin\\delphi_PROJECTICON.ico")));
    QString styles = GetCGStringNodeValue(d, {}, key, QStringLiteral("Custom_Styles"), {});
    // The second element name is tried only when the first gives nothing along the whole chain.
    if (styles.isEmpty()) styles = GetCGStringNodeValue(d, {}, key, QStringLiteral("VCL_Custom_Styles"), {});
    o.SetCustomVCLStyles(CustomStyles(styles));
  }
  // Sets a level even when the compiler settings are not wanted; the compiler branch below
  // replaces it with the project's own.
  o.SetWarningsLevel(wsTrue);

  if (Has(Settings, usCompiler)) {
    ApplyAlignment(i(QStringLiteral("Alignment"), 8), o);
    o.SetBoolEval(b(QStringLiteral("FullBooleanEvaluations"), false));
    o.SetAssertions(b(QStringLiteral("AssertionsAtRuntime"), true));
    // From DelphiXE7 on the element holds a number, and any above 0 turns debug information on;
    // before that it is read as a boolean.
    if (FCompilerVersion >= DelphiXE7) o.SetDebugInfo(i(QStringLiteral("DebugInformation"), 2) > 0);
    else o.SetDebugInfo(b(QStringLiteral("DebugInformation"), true));
    o.SetUseDebugDCU(b(QStringLiteral("DebugDCUs"), false));
    o.SetHugeStrings(b(QStringLiteral("LongStrings"), true));
    o.SetIOChecking(b(QStringLiteral("IOChecking"), true));
    o.SetAssignableConst(b(QStringLiteral("WriteableConstants"), false));
    o.SetLocalSymbols(b(QStringLiteral("LocalDebugSymbols"), true));
    o.SetOptimisation(b(QStringLiteral("Optimize"), true));
    o.SetOpenStrings(b(QStringLiteral("OpenStringParams"), true));
    o.SetOverflowChecking(b(QStringLiteral("IntegerOverflowCheck"), false));
    o.SetRangeChecking(b(QStringLiteral("RangeChecking"), false));
    o.SetTypedPointers(b(QStringLiteral("TypedAtParameter"), false));
    o.SetSafeDivide(b(QStringLiteral("PentiumSafeDivide"), false));
    o.SetVarStringChecks(b(QStringLiteral("StrictVarStrings"), true));
    o.SetStackFrames(b(QStringLiteral("GenerateStackFrames"), false));
    o.SetExtendedSyntax(b(QStringLiteral("ExtendedSyntax"), true));
    o.SetReferenceInfo(b(QStringLiteral("SymbolReferenceInfo"), true));
    // The same element is read twice, above as a switch and here as a number.
    ApplySymbolReferenceInfo(i(QStringLiteral("SymbolReferenceInfo"), 1), o);
    // The element holds the name without its prefix: a missing element gives "On" and so looks for
    // inOn. A name that matches no member leaves the option as it was.
    if (auto inlining = EnumFromName<TOrvInlining>(QStringLiteral("in") + s(QStringLiteral("Inlining"), QStringLiteral("On"))))
      o.SetInlining(*inlining);
    o.SetStringChecks(b(QStringLiteral("StringChecks"), true));
    o.SetShowHints(b(QStringLiteral("Hints"), true));
    o.SetShowWarnings(b(QStringLiteral("Warnings"), true));
    // Read again as a tri-state, because the boolean above cannot tell "error" from an ordinary
    // yes.
    o.SetWarningsLevel(GetCGTriStateNodeValue(d, kDcc, key, QStringLiteral("Warnings"), wsTrue));
    o.SetUnitAliases(s(QStringLiteral("UnitAlias"), TCustomDelphiCompilerOptions::DefaultUnitAliases()));
    o.SetNamespacePrefixes(s(QStringLiteral("Namespace")));
    QString defaults;
    if (FCompilerVersion >= DelphiXE2) {
      const int platform = PlatformFromName(Platform);
      // Taken from the first property group that holds it, not through the key's chain. It must be
      // set before the default prefixes are asked for, since they depend on the framework type.
      const TOrvXmlNode framework =
          SelectFirstElement(d, QStringLiteral("/def:Project/def:PropertyGroup/def:FrameworkType"));
      if (auto type = EnumFromName<TFrameWorkType>(framework ? framework.Text() : QStringLiteral("None")))
        o.SetFrameworkType(*type);
      defaults = TNamespacePrefix::GetNamespacePrefixes(FCompilerVersion, platform < 0 ? Win32 : TPlatform(platform),
                                                        o.GetFrameworkType());
    }
    QString prefixes = o.GetNamespacePrefixes();
    if (!prefixes.isEmpty()) prefixes += QLatin1Char(';');
    // The project's own prefixes stand first, so their order and spelling survive the removal of
    // duplicates. Without defaults the joined text ends in ";", and the empty item that this gives
    // is dropped.
    o.SetNamespacePrefixes(DeDupeNamespacePrefixes(prefixes + defaults));
    o.SetGenerateDocumentation(b(QStringLiteral("OutputXMLDocumentation"), false));
    o.SetDefaultNamespace(s(QStringLiteral("DefaultNamespace")));
  }
  if (Has(Settings, usLinker)) {
    o.SetMapfile(i(QStringLiteral("MapFile"), 0));
    ApplyCBuilderOutput(s(QStringLiteral("CBuilderOutput")), o);
    o.SetIncludeTD32(b(QStringLiteral("DebugInfoInExe"), false));
    o.SetExternalTD32(b(QStringLiteral("DebugInfoInTds"), false));
    o.SetIncludeRemoteSymbols(b(QStringLiteral("RemoteDebug"), false));
    o.SetMinStackSize(quint32(i(QStringLiteral("MinStackSize"), 16384)));
    o.SetMaxStackSize(quint32(i(QStringLiteral("MaxStackSize"), 1048576)));
    // Read as text because the value is hexadecimal; the integer helper is not used for it.
    o.SetImageBase(HexTextToImageBase(s(QStringLiteral("ImageBase"), QStringLiteral("00400000"))));
    o.SetExeDescription(s(QStringLiteral("Description")));
    o.SetConsoleApp(b(QStringLiteral("ConsoleTarget"), false));
  }
  if (Has(Settings, usDirectories)) {
    o.SetSearchPath(s(QStringLiteral("UnitSearchPath")));
    o.SetConditionals(s(QStringLiteral("Define")));
    o.SetOutputDir(s(QStringLiteral("ExeOutput")));
    o.SetUnitOutputDir(s(QStringLiteral("DcuOutput")));
    o.SetBPLOutputDir(s(QStringLiteral("BplOutput")));
    o.SetDCPOutputDir(s(QStringLiteral("DcpOutput")));
    o.SetOBJOutputDir(s(QStringLiteral("ObjOutput")));
    o.SetBPIOutputDir(s(QStringLiteral("BpiOutput")));
    o.SetHPPOutputDir(s(QStringLiteral("HppOutput")));
  }
  if (Has(Settings, usPackages)) {
    // Two elements with similar names: UsePackages, without the prefix, is the switch, and
    // DCC_UsePackage is the list of packages.
    o.SetUsePackages(GetCGBooleanNodeValue(d, {}, key, QStringLiteral("UsePackages"), false));
    o.SetPackages(s(QStringLiteral("UsePackage")).toLower());
  }
  if (FCompilerVersion >= DelphiXE6) {
    // Does not depend on Settings. The SDK is chosen by a condition on the platform, outside the
    // configuration chain, and a platform without an entry keeps its present option.
    for (TPlatform platform : {OSX32, Linux64, OSX64, OSXARM64}) {
      const QString name = PlatformToString(platform);
      const TOrvXmlNode sdk = SelectFirstElement(
          d, ::GetXPath(QStringLiteral("/def:Project/def:PropertyGroup/def:PlatformSDK[@Condition=\"'$(Platform)'=='%s'\"]"),
                      QStringList{name}));
      if (sdk) o.SetPlatformSDK(platform, sdk.Text());
    }
  }
  if (Has(Settings, usCompiler)) LoadWarningsFromCGProj(d, key, o);
}

// Lists only the warnings whose state differs from their default, so an empty list means that all
// are at their defaults. The list belongs to Options and is cleared first, so entries from an
// earlier load do not stay.
bool TOrvCodeGearDelphiSettingsLoader::LoadWarningsFromCGProj(const TOrvXmlDocument& doc, const QString& key,
                                                              IDelphiCompilerOptions& Options) {
  QStringList& warnings = Options.CompilerWarnings();
  warnings.clear();
  for (const TDelphiWarning& w : DelphiWarnings()) {
    const QString id = QLatin1String(w.id);
    const TCodeGearTriState state = GetCGTriStateNodeValue(doc, kDcc, key, id, w.defaultState);
    if (state == w.defaultState) continue;
    // The library warning is only ever turned off.
    if (id == QLatin1String("SYMBOL_LIBRARY") && state != wsFalse) continue;
    warnings << PrefixFromTriState(state) + id + QLatin1Char('=') + QString::number(int(state));
  }
  return true;
}

// Adds TarvelCache, Tarvel and TarvelSearch to Variables, in that order, all from the property
// group of the first Tarvel element. The first two are already added when TarvelSearch turns out
// to be missing, so a false result can come with a longer list.
bool TOrvCodeGearDelphiSettingsLoader::LoadTarvelSettings(const QString& ProjectFile, const QString& Platform,
                                                          QStringList& Variables, QString& ErrorMsg) {
  bool failed = false;
  const auto doc = Load(ProjectFile, ErrorMsg, failed);
  if (!doc) return false;
  ErrorMsg.clear();
  try {
    const TOrvXmlNode tarvel = SelectFirstElement(*doc, QStringLiteral("/def:Project/def:PropertyGroup/def:Tarvel"));
    // False with an empty ErrorMsg tells the caller that the project has no Tarvel element, as
    // opposed to an incomplete one.
    if (!tarvel) return false;
    const TOrvXmlNode group = tarvel.Parent();
    const TOrvXmlNode cache = SelectFirstElement(group, QStringLiteral("def:TarvelCache[@Condition != '']"));
    if (!cache) {
      ErrorMsg = QStringLiteral("TarvelCache element missing");
      return false;
    }
    Variables << QStringLiteral("TarvelCache=") + cache.Text() << QStringLiteral("Tarvel=") + tarvel.Text();
    // Compared as plain text with the attribute, so the platform's case and the lack of blanks
    // around == must match the file.
    const QString condition = QStringLiteral("'$(Platform)'=='") + Platform + QLatin1Char('\'');
    for (const TOrvXmlNode& child : group.Children()) {
      if (child.Kind() == TOrvXmlNode::TKind::Element && child.LocalName() == QLatin1String("TarvelSearch") &&
          child.HasAttribute(QStringLiteral("Condition")) &&
          child.Attribute(QStringLiteral("Condition")) == condition) {
        Variables << QStringLiteral("TarvelSearch=") + child.Text();
        return true;
      }
    }
    ErrorMsg = QStringLiteral("TarvelSearch element missing");
    return false;
  } catch (const std::exception& e) {
    ErrorMsg = QString::fromStdString(e.what());
    return false;
  }
}

// Appends one resource script line per item. An item with the id DATA, the type RCDATA and the
// path res\a.txt gives DATA RCDATA "res\\a.txt".
bool TOrvCodeGearDelphiSettingsLoader::GetProjectResources(const QString& ProjectFile, QStringList& List,
                                                           QString& ErrorMsg) {
  bool failed = false;
  const auto doc = Load(ProjectFile, ErrorMsg, failed);
  if (!doc) return false;
  try {
    for (const TOrvXmlNode& item : SelectElements(*doc, QStringLiteral("/def:Project/def:ItemGroup/def:RcItem"))) {
      const TOrvXmlNode id = SelectFirstElement(item, QStringLiteral("def:ResourceId"));
      const TOrvXmlNode type = SelectFirstElement(item, QStringLiteral("def:ResourceType"));
      // All three parts are needed for a line, so an item that lacks one is passed over without an
      // error.
      if (!item.HasAttribute(QStringLiteral("Include")) || !id || !type) continue;
      QString include = item.Attribute(QStringLiteral("Include"));
      // A backslash starts an escape in a resource script string, so each one in the path is
      // doubled.
      include.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
      List << id.Text() + QLatin1Char(' ') + type.Text() + QLatin1Char(' ') + DoubleQuoteString(include, false);
    }
  } catch (const std::exception& e) {
    ErrorMsg = QString::fromStdString(e.what());
    return false;
  }
  return true;
}

// Gives the path of the first RIDL item as the project states it, without resolving it against the
// project's folder. A project without such an item gives false and no message.
bool TOrvCodeGearDelphiSettingsLoader::GetRIDLFileName(const QString& ProjectFile, QString& RIDLFile,
                                                       QString& ErrorMsg) {
  bool failed = false;
  const auto doc = Load(ProjectFile, ErrorMsg, failed);
  if (!doc) return false;
  try {
    const TOrvXmlNode ridl = SelectFirstElement(*doc, QStringLiteral("/def:Project/def:ItemGroup/def:RidlCompile"));
    if (!ridl || !ridl.HasAttribute(QStringLiteral("Include"))) return false;
    RIDLFile = ridl.Attribute(QStringLiteral("Include"));
    return true;
  } catch (const std::exception& e) {
    ErrorMsg = QString::fromStdString(e.what());
    return false;
  }
}
