/*
 * Reads Delphi compiler, linker, directory and package settings from the older project formats
 * into a compiler options object, and picks the loader that fits a compiler version. Each loader
 * wraps its file in a TLegacySource, and the shared Read functions pull typed values through it,
 * passing the key spelling of the format and a default for values the file lacks. Only groups
 * named in the settings set are read, so the others keep what the options object already held. The
 * Apply functions turn single coded values into option calls and leave the options alone for codes
 * they don't know. The factories at the end map version ranges to loader classes; versions from
 * Delphi2009 on go to TOrvCodeGearDelphiSettingsLoader.
 */
#include "PlugIns/DelphiPackage/ProjectFiles/OrvDelphiSettingsLoader.h"

#include "Core/Sdk/OrvIniFile.h"
#include "Core/Sdk/OrvTextFiles.h"
#include "PlugIns/DelphiPackage/ProjectFiles/OrvDelphi2009SettingsLoader.h"
#include "PlugIns/DelphiPackage/ProjectFiles/OrvDelphiXMLUtils.h"

#include <stdexcept>

namespace {

constexpr bool T = true;
constexpr bool F = false;

// The set is a bit mask and the member is a bit position, not a mask: a member with ordinal 2 is
// tested with 1 << 2 = 4.
bool Has(TOrvUseProjectSettings settings, TOrvUseProjectSetting member) { return settings & (1u << member); }

// Fallback for a .bdsproj that has no UnitAliases value. The other formats fall back to
// DefaultUnitAliases() instead.
const QString kAliases2 =
    QStringLiteral("WinTypes=Borland.Vcl.Windows;WinProcs=Borland.Vcl.Windows;DbiTypes=BDE;DbiProcs=BDE;DbiErrs=BDE;");

enum class TFormat { Dof, Bds, Cg2007 };
// The ordinals index the section table in TXmlSource::Path, so a new or moved member needs the
// same change there.
enum class TSection { Compiler, Linker, Directories, Packages };

// Where one format keeps its values; typed reads with the table's defaults.
class TLegacySource {
public:
  virtual ~TLegacySource() = default;
  virtual bool Bool(TSection section, const QString& key, bool defaultValue) = 0;
  virtual int Int(TSection section, const QString& key, int defaultValue) = 0;
  virtual QString Str(TSection section, const QString& key, const QString& defaultValue) = 0;
};

// Reads the .dof ini file. The file is loaded in the constructor, so the object can answer reads
// as soon as it exists.
class TDofSource : public TLegacySource {
public:
  explicit TDofSource(const QString& fileName) : m_ini(fileName) { m_ini.Load(); }
  // A flag is stored as a number and any nonzero value counts as true. The default travels through
  // Int as 1 or 0, so missing or non-numeric text still ends up as the caller's default.
  bool Bool(TSection s, const QString& key, bool d) override { return Int(s, key, d ? 1 : 0) != 0; }
  int Int(TSection s, const QString& key, int d) override {
    const auto value = m_ini.Value(Section(s), key);
    if (!value) return d;
    bool ok = false;
    // Text that is present but isn't a number is treated like a missing key: "abc" with default 8
    // gives 8.
    const int result = XmlTextToInt(*value, &ok);
    return ok ? result : d;
  }
  QString Str(TSection s, const QString& key, const QString& d) override {
    return m_ini.Value(Section(s), key).value_or(d);
  }

private:
  static QString Section(TSection s) {
    switch (s) {
      case TSection::Compiler: return QStringLiteral("Compiler");
      case TSection::Linker: return QStringLiteral("Linker");
      // Packages has no section of its own in this format; its keys are looked up in Directories
      // as well.
      default: return QStringLiteral("Directories");
    }
  }
  TPelmarkIniFile m_ini;
};

// Reads .bdsproj and Delphi 2007 .dproj documents. The two differ only in the XPath that Path
// builds; the typed node readers apply the default.
class TXmlSource : public TLegacySource {
public:
  TXmlSource(const TOrvXmlDocument& doc, TFormat format, const QString& configName)
      : m_doc(doc), m_format(format), m_configName(configName) {}
  bool Bool(TSection s, const QString& key, bool d) override { return GetBooleanNodeValue(m_doc, Path(s, key), d); }
  int Int(TSection s, const QString& key, int d) override { return GetIntNodeValue(m_doc, Path(s, key), d); }
  QString Str(TSection s, const QString& key, const QString& d) override {
    return GetStringNodeValue(m_doc, Path(s, key), d);
  }

private:
  QString Path(TSection s, const QString& key) const {
    if (m_format == TFormat::Bds) {
      // Indexed by the ordinal of TSection, so the order must be Compiler, Linker, Directories,
      // Packages. The last two entries are equal because packages are kept among the directories.
      // The configuration name plays no part in this format.
      static const QString sections[] = {QStringLiteral("Compiler/Compiler"), QStringLiteral("Linker/Linker"),
                                         QStringLiteral("Directories/Directories"),
                                         QStringLiteral("Directories/Directories")};
      return GetXPath(QStringLiteral("/BorlandProject/Delphi.Personality/%s[@Name=\"%s\"]"), sections[int(s)], key);
    }
    // Package values are looked up in any PropertyGroup, without a condition, so they don't depend
    // on the chosen configuration.
    if (s == TSection::Packages)
      return GetXPath(QStringLiteral("/def:Project/def:PropertyGroup/def:DCC_%s"), QStringList{key});
    // The condition is matched as literal text, so its blanks and quotes must stay exactly as
    // written. For configuration Debug and key Optimize it selects DCC_Optimize in the group whose
    // condition ends in == 'Debug|AnyCPU'. A configuration name with no such group finds no node,
    // and the readers then work from their defaults.
    return GetXPath(QStringLiteral("/def:Project/def:PropertyGroup[@Condition=\" '$(Configuration)|$(Platform)' == "
                                   "'%s|AnyCPU' \"]/def:DCC_%s"),
                    m_configName, key);
  }
  // Held by reference: the document must outlive this source. LoadXml keeps it in a local declared
  // before the source.
  const TOrvXmlDocument& m_doc;
  TFormat m_format;
  QString m_configName;
};

using TBoolSetter = void (TCustomDelphiCompilerOptions::*)(const bool&);

// One on/off option: the setter to call, its key in each of the three formats, and the value used
// when the project doesn't give one.
struct TBoolRow {
  TBoolSetter set;
  const char* dof;
  const char* bds;
  const char* dproj;
  bool defaultValue;
};

const char* KeyOf(const TBoolRow& row, TFormat format) {
  return format == TFormat::Dof ? row.dof : format == TFormat::Bds ? row.bds : row.dproj;
}

using O = TCustomDelphiCompilerOptions;

// Read in a loop by ReadCompiler. The .dof and .bdsproj formats use the same one-letter keys,
// while the .dproj names follow the DCC_ prefix that Path adds.
const TBoolRow kCompilerSwitches[] = {
    {&O::SetBoolEval, "B", "B", "FullBooleanEvaluations", F},
    {&O::SetAssertions, "C", "C", "AssertionsAtRuntime", T},
    {&O::SetDebugInfo, "D", "D", "DebugInformation", T},
    {&O::SetHugeStrings, "H", "H", "LongStrings", T},
    {&O::SetIOChecking, "I", "I", "IOChecking", T},
    {&O::SetAssignableConst, "J", "J", "WriteableConstants", F},
    {&O::SetLocalSymbols, "L", "L", "LocalDebugSymbols", T},
    {&O::SetOptimisation, "O", "O", "Optimize", T},
    {&O::SetOpenStrings, "P", "P", "OpenStringParams", T},
    {&O::SetOverflowChecking, "Q", "Q", "IntegerOverflowCheck", F},
    {&O::SetRangeChecking, "R", "R", "RangeChecking", F},
    {&O::SetTypedPointers, "T", "T", "TypedAtParameter", F},
    {&O::SetSafeDivide, "U", "U", "PentiumSafeDivide", F},
    {&O::SetVarStringChecks, "V", "V", "StrictVarStrings", T},
    {&O::SetStackFrames, "W", "W", "GenerateStackFrames", F},
    {&O::SetExtendedSyntax, "X", "X", "ExtendedSyntax", T},
};

// Fills the compiler group. Field alignment and symbol reference info have codings of their own,
// plain switches come from the tables, and the text values at the end apply only to the XML
// formats.
void ReadCompiler(TLegacySource& src, TFormat format, TCompilerVersion version, O& o) {
  if (format == TFormat::Dof) {
    // Set first because the branch for Delphi 5 and earlier reads only an on/off flag and would
    // otherwise leave an old alignment size in place.
    o.SetRecordFieldAlign(fa8);
    if (version <= Delphi5) {
      o.SetAlignFields(src.Bool(TSection::Compiler, QStringLiteral("A"), true));
    } else {
      // Here the value is a size in bytes: 1 turns field alignment off and sets fa1, 2 and 4
      // choose their own size, and anything else falls to fa8.
      const int a = src.Int(TSection::Compiler, QStringLiteral("A"), 8);
      o.SetAlignFields(a != 1);
      o.SetRecordFieldAlign(a == 1 ? fa1 : a == 2 ? fa2 : a == 4 ? fa4 : fa8);
    }
  } else {
    // A missing value counts as 8. A size outside 1, 2, 4 and 8 leaves the current alignment as it
    // was.
    ApplyAlignment(src.Int(TSection::Compiler, format == TFormat::Bds ? QStringLiteral("A") : QStringLiteral("Alignment"), 8),
                   o);
  }
  for (const TBoolRow& row : kCompilerSwitches)
    (o.*row.set)(src.Bool(TSection::Compiler, QLatin1String(KeyOf(row, format)), row.defaultValue));
  const QString y = format == TFormat::Cg2007 ? QStringLiteral("SymbolReferenceInfo") : QStringLiteral("Y");
  // The same key is read twice, first as a flag and then as a number. The flag must come first:
  // ApplySymbolReferenceInfo overrides it for 0 to 2 and otherwise lets it stand. With the key
  // missing, the number defaults to 1, which gives reference info with definitions only.
  if (format != TFormat::Dof) o.SetReferenceInfo(src.Bool(TSection::Compiler, y, true));
  ApplySymbolReferenceInfo(src.Int(TSection::Compiler, y, 1), o);
  const TBoolRow hints[] = {{&O::SetShowHints, "Showhints", "ShowHints", "Hints", T},
                            {&O::SetShowWarnings, "ShowWarnings", "ShowWarnings", "Warnings", T}};
  for (const TBoolRow& row : hints)
    (o.*row.set)(src.Bool(TSection::Compiler, QLatin1String(KeyOf(row, format)), row.defaultValue));
  // The values below are not read from a .dof here. The .dof loader fetches the unit aliases
  // itself, under the directories group.
  if (format == TFormat::Dof) return;
  const bool bds = format == TFormat::Bds;
  o.SetUnitAliases(src.Str(TSection::Compiler, bds ? QStringLiteral("UnitAliases") : QStringLiteral("UnitAlias"),
                           bds ? kAliases2 : O::DefaultUnitAliases()));
  o.SetNamespacePrefixes(
      src.Str(TSection::Compiler, bds ? QStringLiteral("NamespacePrefix") : QStringLiteral("Namespace"), {}));
  o.SetGenerateDocumentation(src.Bool(
      TSection::Compiler, bds ? QStringLiteral("GenerateDocumentation") : QStringLiteral("OutputXMLDocumentation"), false));
  o.SetDefaultNamespace(src.Str(TSection::Compiler, QStringLiteral("DefaultNamespace"), {}));
}

// Fills the linker group. The console flag and the output kind are coded differently in each
// format, so the switch handles them; the rest differs mainly in key names and in how stack sizes
// and image base are written.
void ReadLinker(TLegacySource& src, TFormat format, O& o) {
  const TSection L = TSection::Linker;
  o.SetMapfile(src.Int(L, QStringLiteral("MapFile"), 0));
  switch (format) {
    case TFormat::Dof: {
      // The stored flag has the opposite sense of the option: a nonzero ConsoleApp clears it, and
      // so does a missing key, because the default is true.
      o.SetConsoleApp(!src.Bool(L, QStringLiteral("ConsoleApp"), true));
      const int l = src.Int(L, QStringLiteral("Linker"), 0);
      o.SetLinkerOutput((l & 44) == 0 ? 3 : (l & 8) == 0 ? 0 : 1);
      o.SetIncludeNamespaces(false);
      o.SetExportAllSymbols(false);
      break;
    }
    case TFormat::Bds: {
      o.SetConsoleApp(src.Int(L, QStringLiteral("ConsoleApp"), 0) != 1);
      const int v = src.Int(L, QStringLiteral("OutputObjs"), 0);
      // These three values are matched whole before any bit is tested. 44 is 32 + 8 + 4 and lacks
      // bit 16, so the bit tests in the other branch would leave export of all symbols off for it.
      if (v == 0 || v == 9 || v == 44) {
        o.SetLinkerOutput(v == 0 ? 0 : v == 9 ? 1 : 3);
        o.SetIncludeNamespaces(v == 44);
        o.SetExportAllSymbols(v == 44);
        o.SetGenerateHPP(v == 44);
      } else {
        // Other values are read as flags: bit 4 includes namespaces and bit 16 exports all
        // symbols. For example, 30 = 16 + 8 + 4 + 2 turns both on, while 14 = 8 + 4 + 2 turns on
        // namespaces only. The HPP choice comes from a key of its own.
        o.SetLinkerOutput(2);
        o.SetIncludeNamespaces(v & 4);
        o.SetExportAllSymbols(v & 16);
        o.SetGenerateHPP(src.Bool(L, QStringLiteral("GenerateHpps"), false));
      }
      break;
    }
    case TFormat::Cg2007:
      o.SetConsoleApp(src.Bool(L, QStringLiteral("ConsoleTarget"), false));
      ApplyCBuilderOutput(src.Str(L, QStringLiteral("CBuilderOutput"), {}), o);
      break;
  }
  const bool dproj = format == TFormat::Cg2007;
  o.SetIncludeTD32(src.Bool(L, dproj ? QStringLiteral("DebugInfoInExe") : QStringLiteral("DebugInfo"), false));
  o.SetIncludeRemoteSymbols(src.Bool(L, dproj ? QStringLiteral("RemoteDebug") : QStringLiteral("RemoteSymbols"), false));
  if (dproj) {
    // One value holds both sizes as "min,max". A part that isn't a number falls back to its own
    // default, so "abc,2097152" gives 16384 and 2097152. Without a comma both sizes keep what the
    // options already had.
    const QString stack = src.Str(L, QStringLiteral("StackSize"), QStringLiteral("16384,1048576"));
    const qsizetype comma = stack.indexOf(QLatin1Char(','));
    if (comma >= 0) {
      bool ok = false;
      const int min = XmlTextToInt(stack.left(comma), &ok);
      o.SetMinStackSize(ok ? quint32(min) : 16384);
      const int max = XmlTextToInt(stack.mid(comma + 1), &ok);
      o.SetMaxStackSize(ok ? quint32(max) : 1048576);
    }
    // The .dproj stores the image base as hex text, the other formats as a decimal number. Both
    // defaults are the same address: hex 00400000 is 4194304.
    o.SetImageBase(HexTextToImageBase(src.Str(L, QStringLiteral("ImageBase"), QStringLiteral("00400000"))));
  } else {
    o.SetMinStackSize(quint32(src.Int(L, QStringLiteral("MinStackSize"), 16384)));
    o.SetMaxStackSize(quint32(src.Int(L, QStringLiteral("MaxStackSize"), 1048576)));
    o.SetImageBase(quint32(src.Int(L, QStringLiteral("ImageBase"), 4194304)));
  }
  o.SetExeDescription(src.Str(L, dproj ? QStringLiteral("Description") : QStringLiteral("ExeDescription"), {}));
}

// Fills the directories group, which also carries the conditional defines. A value missing from
// the project sets the option to empty text rather than keeping the previous one.
void ReadDirectories(TLegacySource& src, TFormat format, O& o) {
  const TSection D = TSection::Directories;
  const bool dproj = format == TFormat::Cg2007;
  o.SetSearchPath(src.Str(D, dproj ? QStringLiteral("UnitSearchPath") : QStringLiteral("SearchPath"), {}));
  o.SetConditionals(src.Str(D, dproj ? QStringLiteral("Define") : QStringLiteral("Conditionals"), {}));
  o.SetOutputDir(src.Str(D, dproj ? QStringLiteral("ExeOutput") : QStringLiteral("OutputDir"), {}));
  o.SetUnitOutputDir(src.Str(D, dproj ? QStringLiteral("DcuOutput") : QStringLiteral("UnitOutputDir"), {}));
  o.SetBPLOutputDir(src.Str(D, dproj ? QStringLiteral("BplOutput") : QStringLiteral("PackageDLLOutputDir"), {}));
  o.SetDCPOutputDir(src.Str(D, dproj ? QStringLiteral("DcpOutput") : QStringLiteral("PackageDCPOutputDir"), {}));
}

void ReadPackages(TLegacySource& src, TFormat format, O& o) {
  const bool dproj = format == TFormat::Cg2007;
  o.SetUsePackages(src.Bool(TSection::Packages, dproj ? QStringLiteral("EnabledPackages") : QStringLiteral("UsePackages"), false));
  // The package list is folded to lower case, so code comparing package names has to expect that
  // form.
  o.SetPackages(src.Str(TSection::Packages, dproj ? QStringLiteral("UsePackage") : QStringLiteral("Packages"), {}).toLower());
}

// Rebuilds the warning list from scratch and records only departures from the defaults; a project
// that changes no warning leaves the list empty.
void ReadWarnings(TLegacySource& src, TFormat format, O& o) {
  QStringList& warnings = o.CompilerWarnings();
  warnings.clear();
  // The highest warning group the format knows: 0 for .dof, 1 for .bdsproj, 2 for .dproj. Group 3
  // is therefore skipped by each of these formats.
  const int lastGroup = format == TFormat::Dof ? 0 : format == TFormat::Bds ? 1 : 2;
  for (const TDelphiWarning& w : DelphiWarnings()) {
    if (w.group > lastGroup || (format == TFormat::Dof && w.bdsOnly)) continue;
    const QString id = QLatin1String(w.id);
    // Groups 2 and up have an empty key, which does no harm because only the .dproj format reaches
    // group 2 and it looks up by id.
    const QString key = format == TFormat::Cg2007 ? id : QLatin1String(w.key);
    // The unsafe-code warnings are off unless the project turns them on.
    if (w.defaultState == wsFalse && format != TFormat::Dof) {
      // For these the entry means "turned on", for example -w+UNSAFE_TYPE=1. In a .dof they take
      // the other branch and are listed only when switched off, like the rest.
      if (src.Bool(TSection::Compiler, key, false)) warnings << QStringLiteral("-w+") + id + QStringLiteral("=1");
    } else if (!src.Bool(TSection::Compiler, key, true)) {
      warnings << QStringLiteral("-w-") + id + QStringLiteral("=0");
    }
  }
}

// Warnings belong to the compiler group and have no setting of their own.
void ReadXmlGroups(TLegacySource& src, TFormat format, TCompilerVersion version, TOrvUseProjectSettings settings,
                   O& o) {
  if (Has(settings, usCompiler)) ReadCompiler(src, format, version, o);
  if (Has(settings, usLinker)) ReadLinker(src, format, o);
  if (Has(settings, usDirectories)) ReadDirectories(src, format, o);
  if (Has(settings, usPackages)) ReadPackages(src, format, o);
  if (Has(settings, usCompiler)) ReadWarnings(src, format, o);
}

// Common path of the two XML loaders: load the document, then read the requested groups into the
// options. Failures come back as false with the exception text in ErrorMsg, not as exceptions of
// type std::exception.
bool LoadXml(const QString& ProjectFile, const QString& ext, TFormat format, TCompilerVersion version,
             TOrvUseProjectSettings Settings, const QString& ConfigName, O& Options, QString& ErrorMsg) {
  std::unique_ptr<TOrvXmlDocument> doc;
  try {
    doc = LoadSettingsDocument(ChangeFileExt(ProjectFile, ext), format == TFormat::Cg2007);
  } catch (const std::exception& e) {
    ErrorMsg = QString::fromStdString(e.what());
    return false;
  }
  // Having no document is not the same as a load error. For .dproj it returns false and leaves
  // ErrorMsg untouched, so a caller can't count on a message; for .bdsproj it counts as success
  // and the options stay as they were.
  if (!doc) {
    if (format == TFormat::Cg2007) return false;
    ErrorMsg.clear();
    return true;
  }
  ErrorMsg.clear();
  try {
    TXmlSource src(*doc, format, ConfigName);
    ReadXmlGroups(src, format, version, Settings, Options);
  } catch (const std::exception& e) {
    // Options are written as they are read, so a failure partway leaves the earlier ones changed.
    ErrorMsg = QString::fromStdString(e.what());
    return false;
  }
  return true;
}

}  // namespace

// The table of known warnings, built once on first use and shared after that. Its order is the
// order in which ReadWarnings lists its entries.
const QList<TDelphiWarning>& DelphiWarnings() {
  static const QList<TDelphiWarning> warnings = [] {
    struct Row {
      const char* id;
      const char* key;
      bool bdsOnly;
    };
    // Warnings of groups 0 and 1, with the key used by .dof and .bdsproj. The flag decides the
    // group: true puts a row in group 1, which a .dof doesn't read.
    const Row ab[] = {
        {"SYMBOL_DEPRECATED", "SymbolDeprecated", F}, {"SYMBOL_LIBRARY", "SymbolLibrary", F},
        {"SYMBOL_PLATFORM", "SymbolPlatform", F}, {"SYMBOL_EXPERIMENTAL", "SymbolExperimental", T},
        {"UNIT_LIBRARY", "UnitLibrary", F}, {"UNIT_PLATFORM", "UnitPlatform", F},
        {"UNIT_DEPRECATED", "UnitDeprecated", F}, {"UNIT_EXPERIMENTAL", "UnitExperimental", T},
        {"HRESULT_COMPAT", "HResultCompat", F}, {"HIDING_MEMBER", "HidingMember", F},
        {"HIDDEN_VIRTUAL", "HiddenVirtual", F}, {"GARBAGE", "Garbage", F}, {"BOUNDS_ERROR", "BoundsError", F},
        {"ZERO_NIL_COMPAT", "ZeroNilCompat", F}, {"STRING_CONST_TRUNCED", "StringConstTruncated", F},
        {"FOR_LOOP_VAR_VARPAR", "ForLoopVarVarPar", F}, {"TYPED_CONST_VARPAR", "TypedConstVarPar", F},
        {"ASG_TO_TYPED_CONST", "AsgToTypedConst", F}, {"CASE_LABEL_RANGE", "CaseLabelRange", F},
        {"FOR_VARIABLE", "ForVariable", F}, {"CONSTRUCTING_ABSTRACT", "ConstructingAbstract", F},
        {"COMPARISON_FALSE", "ComparisonFalse", F}, {"COMPARISON_TRUE", "ComparisonTrue", F},
        {"COMPARING_SIGNED_UNSIGNED", "ComparingSignedUnsigned", F},
        {"COMBINING_SIGNED_UNSIGNED", "CombiningSignedUnsigned", F},
        {"UNSUPPORTED_CONSTRUCT", "UnsupportedConstruct", F}, {"FILE_OPEN", "FileOpen", F},
        {"FILE_OPEN_UNITSRC", "FileOpenUnitSrc", F}, {"BAD_GLOBAL_SYMBOL", "BadGlobalSymbol", F},
        {"DUPLICATE_CTOR_DTOR", "DuplicateConstructorDestructor", F}, {"INVALID_DIRECTIVE", "InvalidDirective", F},
        {"PACKAGE_NO_LINK", "PackageNoLink", F}, {"PACKAGED_THREADVAR", "PackageThreadVar", F},
        {"IMPLICIT_IMPORT", "ImplicitImport", F}, {"HPPEMIT_IGNORED", "HPPEMITIgnored", F},
        {"NO_RETVAL", "NoRetVal", F}, {"USE_BEFORE_DEF", "UseBeforeDef", F},
        {"FOR_LOOP_VAR_UNDEF", "ForLoopVarUndef", F}, {"UNIT_NAME_MISMATCH", "UnitNameMismatch", F},
        {"NO_CFG_FILE_FOUND", "NoCFGFileFound", F}, {"MESSAGE_DIRECTIVE", "MessageDirective", F},
        {"IMPLICIT_VARIANTS", "ImplicitVariants", F}, {"UNICODE_TO_LOCALE", "UnicodeToLocale", F},
        {"LOCALE_TO_UNICODE", "LocaleToUnicode", F}, {"IMAGEBASE_MULTIPLE", "ImagebaseMultiple", F},
        {"SUSPICIOUS_TYPECAST", "SuspiciousTypecast", F}, {"PRIVATE_PROPACCESSOR", "PrivatePropAccessor", F},
        {"UNSAFE_TYPE", "UnsafeType", F}, {"UNSAFE_CODE", "UnsafeCode", F}, {"UNSAFE_CAST", "UnsafeCast", F},
        {"OPTION_TRUNCATED", "OptionTruncated", T}, {"WIDECHAR_REDUCED", "WideCharReduced", T},
        {"DUPLICATES_IGNORED", "DuplicatesIgnored", T}, {"UNIT_INIT_SEQ", "UnitInitSeq", T},
        {"LOCAL_PINVOKE", "LocalPInvoke", T},
    };
    const char* c[] = {"TYPEINFO_IMPLICITLY_ADDED", "XML_WHITESPACE_NOT_ALLOWED", "XML_UNKNOWN_ENTITY",
                       "XML_INVALID_NAME_START", "XML_INVALID_NAME", "XML_EXPECTED_CHARACTER", "XML_CREF_NO_RESOLVE",
                       "XML_NO_PARM", "XML_NO_MATCHING_PARM"};
    const char* d[] = {"RLINK_WARNING", "CVT_ACHAR_TO_WCHAR", "CVT_WIDENING_STRING_LOST", "CVT_NARROWING_STRING_LOST",
                       "CVT_WCHAR_TO_ACHAR", "EXPLICIT_STRING_CAST", "EXPLICIT_STRING_CAST_LOSS",
                       "IMPLICIT_STRING_CAST", "IMPLICIT_STRING_CAST_LOSS", "UNSAFE_VOID_POINTER",
                       "UNKNOWN_CUSTOM_ATTRIBUTE", "COMBINING_SIGNED_UNSIGNED64", "IMPLICIT_CONVERSION_LOSS",
                       "NON_PORTABLE_TYPECAST", "IMPLICIT_INTEGER_CAST_LOSS"};
    // Off unless the project turns them on; every other warning is on by default.
    const QStringList offByDefault = {
        "UNSAFE_TYPE", "UNSAFE_CODE", "UNSAFE_CAST", "CVT_ACHAR_TO_WCHAR", "CVT_WIDENING_STRING_LOST",
        "CVT_NARROWING_STRING_LOST", "CVT_WCHAR_TO_ACHAR", "EXPLICIT_STRING_CAST", "EXPLICIT_STRING_CAST_LOSS",
        "UNSAFE_VOID_POINTER", "COMBINING_SIGNED_UNSIGNED64", "IMPLICIT_CONVERSION_LOSS",
        "IMPLICIT_INTEGER_CAST_LOSS"};
    // Matches by exact id, so an id misspelled in the list above would silently count as on by
    // default.
    auto state = [&](const char* id) { return offByDefault.contains(QLatin1String(id)) ? wsFalse : wsTrue; };
    QList<TDelphiWarning> list;
    for (const Row& r : ab) list << TDelphiWarning{r.id, r.key, r.bdsOnly, r.bdsOnly ? 1 : 0, state(r.id)};
    // No key is needed from here on, since these groups are never looked up by key.
    for (const char* id : c) list << TDelphiWarning{id, "", T, 2, state(id)};
    for (const char* id : d) list << TDelphiWarning{id, "", T, 3, state(id)};
    return list;
  }();
  return warnings;
}

// Changes the options only for 1, 2, 4 and 8; any other value is ignored and keeps the present
// alignment.
void ApplyAlignment(int value, IDelphiCompilerOptions& options) {
  switch (value) {
    case 1: options.SetRecordFieldAlign(fa1); break;
    case 2: options.SetRecordFieldAlign(fa2); break;
    case 4: options.SetRecordFieldAlign(fa4); break;
    case 8: options.SetRecordFieldAlign(fa8); break;
    default: break;
  }
}

// 0 turns reference info off, 1 turns it on with definitions only, and 2 turns it on in full.
// Numbers outside that range change nothing.
void ApplySymbolReferenceInfo(int value, IDelphiCompilerOptions& options) {
  if (value < 0 || value > 2) return;
  options.SetReferenceInfo(value != 0);
  options.SetDefinitionsOnly(value == 1);
}

// Decodes the C++ output text into the linker output kind and three flags, set together so that
// none is left over from an earlier value. "all" matches in any case, the other forms only in
// upper case. "JPHN" gives output 2 with namespaces and HPP on and symbol export off. Text that
// fits no form, such as "JH", changes nothing.
void ApplyCBuilderOutput(const QString& text, IDelphiCompilerOptions& o) {
  auto set = [&](int output, bool n, bool e, bool h) {
    o.SetLinkerOutput(output);
    o.SetIncludeNamespaces(n);
    o.SetExportAllSymbols(e);
    o.SetGenerateHPP(h);
  };
  if (text.toLower() == QLatin1String("all")) set(3, true, true, true);
  else if (text.isEmpty()) set(0, false, false, false);
  else if (text == QLatin1String("J")) set(1, false, false, false);
  else if (text.contains(QLatin1String("JP")))
    set(2, text.contains(QLatin1Char('N')), text.contains(QLatin1Char('E')), text.contains(QLatin1Char('H')));
}

// Gives 0, not the usual default, for text that isn't hex or doesn't fit in 32 bits: "00400000"
// gives 4194304, "$00400000" gives 0.
quint32 HexTextToImageBase(const QString& text) {
  bool ok = false;
  const quint32 value = text.trimmed().toUInt(&ok, 16);
  return ok ? value : 0;
}

// Reads the .dof beside the project; configuration and platform are ignored. On success ErrorMsg
// is left as it was, so callers must go by the result. A failure partway keeps the options already
// set.
bool TOrvDelphiSettingsLoaderDOF::LoadSettings(const QString& ProjectFile, TOrvUseProjectSettings Settings,
                                               const QString&, const QString&, IDelphiCompilerOptions& Options,
                                               QString& ErrorMsg) {
  try {
    TDofSource src(ChangeFileExt(ProjectFile, QStringLiteral(".dof")));
    if (Has(Settings, usPackages)) ReadPackages(src, TFormat::Dof, Options);
    if (Has(Settings, usCompiler)) ReadCompiler(src, TFormat::Dof, FCompilerVersion, Options);
    // The aliases are stored in the Compiler section but load with the directories group, so
    // asking for usCompiler alone doesn't touch them.
    if (Has(Settings, usDirectories))
      Options.SetUnitAliases(src.Str(TSection::Compiler, QStringLiteral("UnitAliases"), O::DefaultUnitAliases()));
    if (Has(Settings, usLinker)) ReadLinker(src, TFormat::Dof, Options);
    if (Has(Settings, usDirectories)) ReadDirectories(src, TFormat::Dof, Options);
    if (Has(Settings, usCompiler)) ReadWarnings(src, TFormat::Dof, Options);
  } catch (const EFailAction& e) {
    ErrorMsg = e.Message();
    return false;
  } catch (const std::exception& e) {
    ErrorMsg = QString::fromStdString(e.what());
    return false;
  }
  return true;
}

bool TOrvDelphiSettingsLoaderBDSPROJ::LoadSettings(const QString& ProjectFile, TOrvUseProjectSettings Settings,
                                                   const QString& ConfigName, const QString&,
                                                   IDelphiCompilerOptions& Options, QString& ErrorMsg) {
  return LoadXml(ProjectFile, QStringLiteral(".bdsproj"), TFormat::Bds, FCompilerVersion, Settings, ConfigName,
                 Options, ErrorMsg);
}

bool TOrvDelphiSettingsLoaderCGPROJ::LoadSettings(const QString& ProjectFile, TOrvUseProjectSettings Settings,
                                                  const QString& ConfigName, const QString&,
                                                  IDelphiCompilerOptions& Options, QString& ErrorMsg) {
  return LoadXml(ProjectFile, QStringLiteral(".dproj"), TFormat::Cg2007, FCompilerVersion, Settings, ConfigName,
                 Options, ErrorMsg);
}

// Picks the loader by the project format of the version: .dof for Delphi 3 to 7, .bdsproj for 2005
// and 2006, .dproj from 2007 on, with a separate class from 2009. A number outside these ranges
// gives null, which the caller must check.
std::shared_ptr<IOrvDelphiSettingsLoader> CreateSettingsLoader(int ACompilerVersion) {
  const auto version = TCompilerVersion(ACompilerVersion);
  if (ACompilerVersion >= Delphi3 && ACompilerVersion <= Delphi7)
    return std::make_shared<TOrvDelphiSettingsLoaderDOF>(version);
  if (ACompilerVersion == Delphi2005 || ACompilerVersion == Delphi2006)
    return std::make_shared<TOrvDelphiSettingsLoaderBDSPROJ>(version);
  if (ACompilerVersion == Delphi2007) return std::make_shared<TOrvDelphiSettingsLoaderCGPROJ>(version);
  if (ACompilerVersion >= Delphi2009 && ACompilerVersion <= Delphi13)
    return std::make_shared<TOrvCodeGearDelphiSettingsLoader>(version);
  return nullptr;
}

// Unlike CreateSettingsLoader, an unsupported version raises std::invalid_argument here, so the
// result is never null.
std::shared_ptr<IOrvDelphiRIDLLocator> CreateRIDLLocator(int ACompilerVersion) {
  if (ACompilerVersion < Delphi2009 || ACompilerVersion > Delphi13)
    throw std::invalid_argument("No RIDL Locator registered for Delphi version");
  return std::make_shared<TOrvCodeGearDelphiSettingsLoader>(TCompilerVersion(ACompilerVersion));
}

// Follows the same version range and the same raise as CreateRIDLLocator. Each call makes a new
// object, so a loader obtained here shares no loaded platform data with one from the other
// factories.
std::shared_ptr<IOrvDelphiProjectResourcesLoader> CreateProjectResourceLoader(int ACompilerVersion) {
  if (ACompilerVersion < Delphi2009 || ACompilerVersion > Delphi13)
    throw std::invalid_argument("No Project Resource Locator registered for Delphi version");
  return std::make_shared<TOrvCodeGearDelphiSettingsLoader>(TCompilerVersion(ACompilerVersion));
}
