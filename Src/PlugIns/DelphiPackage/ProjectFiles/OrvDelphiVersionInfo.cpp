/*
 * Moves version numbers, flags, locale, code page and key lines between a project's settings file
 * and the version container, with one filer for each of four storage schemes.
 * CreateVersionInfoFiler picks the filer from the compiler generation: an INI file, two older XML
 * layouts reached by XPath, or MSBuild properties kept per configuration and platform. Two tables
 * of names and member pointers drive the reading and writing loops in all of them, so a format
 * differs in where a value lives and not in which values exist. The XML filers need their document
 * opened before any value is touched.
 */
#include "PlugIns/DelphiPackage/ProjectFiles/OrvDelphiVersionInfo.h"

#include "Core/Sdk/OrvIniFile.h"
#include "Core/Sdk/OrvTextFiles.h"
#include "PlugIns/DelphiPackage/ProjectFiles/OrvDelphiXMLUtils.h"

#include <QFileInfo>

#include <stdexcept>

namespace {

const QString kLoadMissing = QStringLiteral("Error loading Version numbers from settings file.\r\nSettings File does not exist : ");
const QString kSaveError = QStringLiteral("Error saving changes to settings file : ");
const QString kVerInfo = QStringLiteral("VerInfo_");
const QString kDefaultKeys = QStringLiteral(
    "CompanyName=;FileDescription=;FileVersion=1.0.0.0;InternalName=;LegalCopyright=;LegalTrademarks=;"
    "OriginalFilename=;ProductName=;ProductVersion=1.0.0.0;");

// The six flags after IncludeVerInfo, as the project files name them.
struct TFlag {
  const char* name;
  // A pointer to member, so one table serves both directions: loaders assign through v.*f.member
  // and savers read through it.
  bool TVersionInfoContainer::* member;
};
// Each name is used as an INI key, as a Name attribute in the older XML and as a property name
// from XE2, so changing one changes all the formats at once.
const TFlag kFlags[] = {
    {"AutoIncBuild", &TVersionInfoContainer::AutoIncBuild}, {"Debug", &TVersionInfoContainer::IsDebugFlag},
    {"PreRelease", &TVersionInfoContainer::IsPreReleaseFlag}, {"Special", &TVersionInfoContainer::IsSpecialFlag},
    {"Private", &TVersionInfoContainer::IsPrivateFlag}, {"DLL", &TVersionInfoContainer::IsDLLFileType},
};
struct TNumber {
  const char* name;
  int TVersionInfoContainer::* member;
  int defaultValue;
};
const TNumber kNumbers[] = {
    {"MajorVer", &TVersionInfoContainer::MajorVersion, 1},
    {"MinorVer", &TVersionInfoContainer::MinorVersion, 0},
    {"Release", &TVersionInfoContainer::ReleaseVersion, 0},
    {"Build", &TVersionInfoContainer::BuildVersion, 0},
};

QString NumbersText(const IVersionInformation& v) {
  return QStringLiteral("%1.%2.%3.%4").arg(v.MajorVersion).arg(v.MinorVersion).arg(v.ReleaseVersion).arg(v.BuildVersion);
}

// Cuts at the first "=" only, so "Comments=a=b" gives "Comments" and "a=b". A line without "="
// becomes a key with an empty value.
QPair<QString, QString> SplitLine(const QString& line) {
  const qsizetype eq = line.indexOf(QLatin1Char('='));
  return eq < 0 ? qMakePair(line, QString()) : qMakePair(line.left(eq), line.mid(eq + 1));
}

// The key lines to write: the compile date set or dropped, the version texts as asked.
QStringList KeyLines(const IVersionInformation& v, bool updateVersions, const QString& fv) {
  // Works on a copy of the key lines, so saving does not alter the caller's container.
  TVersionInfoContainer lines;
  lines.VersionInfoKeys = v.VersionInfoKeys;
  if (v.IncludeCompileDate) lines.SetKeyValue(QStringLiteral("CompileDate"), v.CompileDateText());
  else lines.RemoveKey(QStringLiteral("CompileDate"));
  if (updateVersions) {
    if (v.AutoUpdateFileVersionString) lines.SetKeyValue(QStringLiteral("FileVersion"), fv);
    QString pv = v.ProductVersion;
    if (v.LinkFileAndProductVersion || pv.isEmpty()) pv = fv;
    if (v.AutoUpdateProductVersionString) lines.SetKeyValue(QStringLiteral("ProductVersion"), pv);
  }
  return lines.VersionInfoKeys;
}

void CheckIniName(const QString& section, const QString& key) {
  if (const auto problem = OrvIniNameProblem(section, key)) throw std::invalid_argument(problem->toStdString());
}

}  // namespace

TOrvBaseVersionInfoFiler::TOrvBaseVersionInfoFiler(TCompilerVersion ACompilerVersion, QString platform,
                                                   QString configName, TOrvExpandProc ExpandProc)
    : FCompilerVersion(ACompilerVersion), FPlatform(std::move(platform)), FConfigName(std::move(configName)),
      FExpandProc(std::move(ExpandProc)) {
  // Tests the member because the parameter has been moved from. Checking here lets the savers call
  // the function without a test of their own.
  if (!FExpandProc) throw std::invalid_argument("A version-info filer needs an expansion function");
}

// ---- ".dof"

bool TOrvDOFVersionInfoFiler::LoadVersionInfo(const QString& ProjectFile, IVersionInformation& v, bool VersionOnly,
                                              QString& ErrorMsg) {
  const QString name = ChangeFileExt(ProjectFile, QStringLiteral(".dof"));
  if (!QFileInfo::exists(name)) {
    ErrorMsg = QStringLiteral("Error loading version numbers from dof file\r\nSettings file does not exist : ") + name;
    return false;
  }
  try {
    TPelmarkIniFile ini(name);
    // Load comes before the first assignment, so a file that cannot be read leaves the container
    // as it was.
    ini.Load();
    const QString section = QStringLiteral("Version Info");
    // A missing key is converted as an empty text; whatever XmlTextToInt does not accept yields d,
    // so one bad entry does not fail the load.
    auto integer = [&](const char* key, int d) {
      bool ok = false;
      const int value = XmlTextToInt(ini.Value(section, QLatin1String(key)).value_or(QString()), &ok);
      return ok ? value : d;
    };
    for (const TNumber& n : kNumbers) v.*n.member = integer(n.name, n.defaultValue);
    if (!VersionOnly) {
      v.IncludeVerInfo = integer("IncludeVerInfo", 0) != 0;
      for (const TFlag& f : kFlags) v.*f.member = integer(f.name, 0) != 0;
      v.Locale = integer("Locale", 3081);
      v.CodePage = integer("CodePage", 1252);
      v.VersionInfoKeys.clear();
      for (const auto& [key, value] : ini.SectionEntries(QStringLiteral("Version Info Keys")))
        v.VersionInfoKeys << key + QLatin1Char('=') + value;
    }
  } catch (const EFailAction& e) {
    ErrorMsg = QStringLiteral("Error loading version numbers from dof file : ") + e.Message();
    return false;
  } catch (const std::exception& e) {
    ErrorMsg = QStringLiteral("Error loading version numbers from dof file : ") + QString::fromStdString(e.what());
    return false;
  }
  return true;
}

// Prepares the key lines first and then makes its changes inside one Update call. A bad key name
// or value leaves as std::invalid_argument and not as a false result, so a caller must be ready
// for the exception.
bool TOrvDOFVersionInfoFiler::SaveVersionInfo(const QString& ProjectFile, IVersionInformation& v, bool VersionOnly,
                                              QString&) {
  const QString section = QStringLiteral("Version Info");
  const QString keys = QStringLiteral("Version Info Keys");
  // Names and values are checked before the file is touched, so a bad key leaves it whole.
  TVersionInfoContainer lines;
  lines.VersionInfoKeys = v.VersionInfoKeys;
  if (v.IncludeCompileDate) lines.SetKeyValue(QStringLiteral("CompileDate"), v.CompileDateText());
  QList<QPair<QString, QString>> entries;
  if (!VersionOnly) {
    for (const QString& line : lines.VersionInfoKeys) {
      const auto [key, value] = SplitLine(line);
      // Expansion comes before the value check, because the expanded text is what goes into the
      // file and a variable may bring in characters the format cannot hold.
      const QString expanded = FExpandProc(value);
      CheckIniName(keys, key);
      if (const auto problem = OrvIniValueProblem(expanded, QStringLiteral("key \"%1\"").arg(key)))
        throw std::invalid_argument(problem->toStdString());
      entries << qMakePair(key, expanded);
    }
  }
  TPelmarkIniFile ini(ChangeFileExt(ProjectFile, QStringLiteral(".dof")));
  auto boolText = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
  ini.Update([&](TPelmarkIniFile& doc) {
    doc.SetValue(section, QStringLiteral("IncludeVerInfo"), boolText(v.IncludeVerInfo));
    for (const TNumber& n : kNumbers) doc.SetValue(section, QLatin1String(n.name), QString::number(v.*n.member));
    if (v.AutoUpdateFileVersionString) doc.SetValue(keys, QStringLiteral("FileVersion"), NumbersText(v));
    // Leaves only the lambda; control returns to Update, and the values set above stay in doc.
    if (VersionOnly) return;
    for (const TFlag& f : kFlags) doc.SetValue(section, QLatin1String(f.name), boolText(v.*f.member));
    doc.ReplaceSection(keys, entries);
    doc.SetValue(section, QStringLiteral("Locale"), QString::number(v.Locale));
    doc.SetValue(section, QStringLiteral("CodePage"), QString::number(v.CodePage));
  });
  return true;
}

// ---- XML layouts before XE2

QString TOrvXMLVersionInfoFiler::ElementTemplate() const {
  // The two %s take a section and then a Name. For Delphi 2006 and MajorVer the path ends in
  // Delphi.Personality/VersionInfo/VersionInfo[@Name="MajorVer"]. Names without a prefix match
  // elements in no namespace, so def: must not appear here.
  if (FCompilerVersion == Delphi2005 || FCompilerVersion == Delphi2006)
    return QStringLiteral("/BorlandProject/Delphi.Personality/%s[@Name=\"%s\"]");
  // Delphi 2007 files are handled in two shapes: with the inner BorlandProject in the MSBuild
  // namespace, or in none. FUseAltXPath tells them apart, so the answer can be relied on only
  // after OpenDocument.
  if (FCompilerVersion == Delphi2007)
    return FUseAltXPath ? QStringLiteral("/def:Project/def:ProjectExtensions/def:BorlandProject/BorlandProject/"
                                         "Delphi.Personality/%s[@Name=\"%s\"]")
                        : QStringLiteral("/def:Project/def:ProjectExtensions/def:BorlandProject/def:BorlandProject/"
                                         "def:Delphi.Personality/%s[@Name=\"%s\"]");
  if (FCompilerVersion >= Delphi2009 && FCompilerVersion <= DelphiXE)
    return QStringLiteral("/def:Project/def:ProjectExtensions/def:BorlandProject/def:Delphi.Personality/%s[@Name=\"%s\"]");
  // The load and save of the XE2 filer do not come here, since they take their values from the
  // settings loader and not by path.
  throw std::invalid_argument("Invalid delphi version");
}

QString TOrvXMLVersionInfoFiler::ListTemplate() const {
  QString t = ElementTemplate();
  // lastIndexOf finds the %s inside the quotes, and the [@Name=" before it is 8 characters long,
  // so the cut falls just after the first %s. A change to that text in ElementTemplate must change
  // this 8 as well.
  return t.left(t.lastIndexOf(QLatin1String("%s")) - 8);  // drops [@Name="%s"]
}

QString TOrvXMLVersionInfoFiler::VersionInfoSection() const {
  // Called only for its exception: without it a version below 2005 would pass the <= Delphi2006
  // test and get a path.
  ElementTemplate();
  // The section needs the same prefix as the Delphi.Personality step it follows in
  // ElementTemplate: def: or none.
  const bool plain = FCompilerVersion <= Delphi2006 || (FCompilerVersion == Delphi2007 && FUseAltXPath);
  return plain ? QStringLiteral("VersionInfo/VersionInfo") : QStringLiteral("def:VersionInfo/def:VersionInfo");
}

QString TOrvXMLVersionInfoFiler::KeysSection() const {
  ElementTemplate();
  const bool plain = FCompilerVersion <= Delphi2006 || (FCompilerVersion == Delphi2007 && FUseAltXPath);
  return plain ? QStringLiteral("VersionInfoKeys/VersionInfoKeys")
               : QStringLiteral("def:VersionInfoKeys/def:VersionInfoKeys");
}

// Like the other value methods, builds its path anew on each call, so it follows the current
// FUseAltXPath.
bool TOrvXMLVersionInfoFiler::ReadBoolValue(const QString& section, const QString& name, bool defaultValue) {
  return GetBooleanNodeValue(*FXMLDoc, GetXPath(ElementTemplate(), section, name), defaultValue);
}

int TOrvXMLVersionInfoFiler::ReadIntValue(const QString& section, const QString& name, int defaultValue) {
  return GetIntNodeValue(*FXMLDoc, GetXPath(ElementTemplate(), section, name), defaultValue);
}

QString TOrvXMLVersionInfoFiler::ReadStringValue(const QString& section, const QString& name,
                                                 const QString& defaultValue) {
  return GetStringNodeValue(*FXMLDoc, GetXPath(ElementTemplate(), section, name), defaultValue);
}

void TOrvXMLVersionInfoFiler::WriteIntValue(const QString& section, const QString& name, int value) {
  UpdateIntNode(*FXMLDoc, ElementTemplate(), section, name, value);
}

void TOrvXMLVersionInfoFiler::WriteBoolValue(const QString& section, const QString& name, bool value) {
  UpdateBoolNode(*FXMLDoc, ElementTemplate(), section, name, value, false);
}

void TOrvXMLVersionInfoFiler::WriteStringValue(const QString& section, const QString& name, const QString& value) {
  UpdateStringNode(*FXMLDoc, ElementTemplate(), section, name, value);
}

bool TOrvXMLVersionInfoFiler::OpenDocument(const QString& fileName, QString& ErrorMsg) {
  if (!QFileInfo::exists(fileName)) {
    ErrorMsg = QStringLiteral("File does not exist : ") + fileName;
    return false;
  }
  // A fresh document on each open drops edits left from an earlier call. After a failed load the
  // pointer is still set, so callers must go by the result and not by the pointer.
  FXMLDoc = NewXMLDocument();
  TOrvXmlError error;
  if (!FXMLDoc->LoadFromFile(fileName, &error)) {
    ErrorMsg = QStringLiteral("Error loading dproj file : ") + error.Text();
    return false;
  }
  return true;
}

bool TOrvDProjVersionInfoFiler::OpenDocument(const QString& fileName, QString& ErrorMsg) {
  if (!TOrvXMLVersionInfoFiler::OpenDocument(fileName, ErrorMsg)) return false;
  // The def prefix must be bound before the query below and before any path from ElementTemplate
  // that uses it.
  FXMLDoc->SetSelectionNamespaces({{QStringLiteral("def"), kMsBuildNamespace}});
  // Looks for the inner BorlandProject in the MSBuild namespace; when it is not found, the
  // alternative path with unprefixed names is used. The flag is set anew on each open of a Delphi
  // 2007 file.
  if (FCompilerVersion == Delphi2007)
    FUseAltXPath = !SelectFirstElement(
        *FXMLDoc, QStringLiteral("/def:Project/def:ProjectExtensions/def:BorlandProject/def:BorlandProject"));
  return true;
}

// Checks for the file ahead of OpenDocument to give the load message. OpenDocument is virtual, so
// a .dproj filer also gets its namespace and layout set up through this call.
bool TOrvXMLVersionInfoFiler::OpenForLoad(const QString& name, QString& ErrorMsg) {
  if (!QFileInfo::exists(name)) {
    ErrorMsg = kLoadMissing + name;
    return false;
  }
  return OpenDocument(name, ErrorMsg);
}

void TOrvXMLVersionInfoFiler::ReadLegacyValues(IVersionInformation& v, bool VersionOnly) {
  const QString section = VersionInfoSection();
  for (const TNumber& n : kNumbers) v.*n.member = ReadIntValue(section, QLatin1String(n.name), n.defaultValue);
  if (VersionOnly) return;
  v.IncludeVerInfo = ReadBoolValue(section, QStringLiteral("IncludeVerInfo"), false);
  for (const TFlag& f : kFlags) v.*f.member = ReadBoolValue(section, QLatin1String(f.name), false);
  v.Locale = ReadIntValue(section, QStringLiteral("Locale"), 3081);
  v.CodePage = ReadIntValue(section, QStringLiteral("CodePage"), 1252);
  v.VersionInfoKeys.clear();
  // The list path has no Name test, so it covers the key elements of the section whatever they are
  // called.
  GetStringListNodeValue(*FXMLDoc, GetXPath(ListTemplate(), QStringList{KeysSection()}), v.VersionInfoKeys);
}

bool TOrvBDSProjVersionInfoFiler::LoadVersionInfo(const QString& ProjectFile, IVersionInformation& v,
                                                  bool VersionOnly, QString& ErrorMsg) {
  if (!OpenForLoad(ChangeFileExt(ProjectFile, QStringLiteral(".bdsproj")), ErrorMsg)) return false;
  ReadLegacyValues(v, VersionOnly);
  return true;
}

bool TOrvDProjVersionInfoFiler::LoadVersionInfo(const QString& ProjectFile, IVersionInformation& v, bool VersionOnly,
                                                QString& ErrorMsg) {
  if (!OpenForLoad(ChangeFileExt(ProjectFile, QStringLiteral(".dproj")), ErrorMsg)) return false;
  ReadLegacyValues(v, VersionOnly);
  return true;
}

namespace {

// The values both older XML layouts write, in their order.
void WriteLegacyValues(TOrvXMLVersionInfoFiler& filer, const QString& section, const QString& keysSection,
                       const IVersionInformation& v, bool VersionOnly, bool updateVersions,
                       const TOrvExpandProc& expand) {
  // IncludeVerInfo is written even for VersionOnly, though a VersionOnly load does not read it;
  // the container must already hold the wanted value.
  filer.WriteBoolValue(section, QStringLiteral("IncludeVerInfo"), v.IncludeVerInfo);
  for (const TNumber& n : kNumbers) filer.WriteIntValue(section, QLatin1String(n.name), v.*n.member);
  const QString fv = NumbersText(v);
  // This runs for VersionOnly too, so the FileVersion text keeps step with the four numbers.
  if (v.AutoUpdateFileVersionString) filer.WriteStringValue(keysSection, QStringLiteral("FileVersion"), fv);
  if (VersionOnly) return;
  for (const TFlag& f : kFlags) filer.WriteBoolValue(section, QLatin1String(f.name), v.*f.member);
  for (const QString& line : KeyLines(v, updateVersions, fv)) {
    const auto [key, value] = SplitLine(line);
    filer.WriteStringValue(keysSection, key, expand(value));
  }
  filer.WriteIntValue(section, QStringLiteral("Locale"), v.Locale);
  filer.WriteIntValue(section, QStringLiteral("CodePage"), v.CodePage);
}

}  // namespace

bool TOrvBDSProjVersionInfoFiler::SaveVersionInfo(const QString& ProjectFile, IVersionInformation& v,
                                                  bool VersionOnly, QString& ErrorMsg) {
  const QString name = ChangeFileExt(ProjectFile, QStringLiteral(".bdsproj"));
  if (!QFileInfo::exists(name) || !OpenDocument(name, ErrorMsg)) return false;
  // Passes false for updateVersions, so on a full save KeyLines hands back the FileVersion and
  // ProductVersion lines as the container holds them.
  WriteLegacyValues(*this, VersionInfoSection(), KeysSection(), v, VersionOnly, false, FExpandProc);
  QString error;
  if (!FXMLDoc->SaveToFile(name, &error)) {
    ErrorMsg = kSaveError + error;
    return false;
  }
  return true;
}

bool TOrvDProjVersionInfoFiler::SaveVersionInfo(const QString& ProjectFile, IVersionInformation& v, bool VersionOnly,
                                                QString& ErrorMsg) {
  const QString name = ChangeFileExt(ProjectFile, QStringLiteral(".dproj"));
  if (!OpenDocument(name, ErrorMsg)) return false;
  // Passes true, so KeyLines brings the two version texts up to date where their auto-update flags
  // ask for it.
  WriteLegacyValues(*this, VersionInfoSection(), KeysSection(), v, VersionOnly, true, FExpandProc);
  try {
    WriteDocumentToFile(*FXMLDoc, name);
  } catch (const std::exception& e) {
    ErrorMsg = kSaveError + QString::fromStdString(e.what());
    return false;
  }
  return true;
}

// ---- ".dproj" from XE2: MSBuild properties per configuration key

TOrvDProjVersionInfoFilerXE2::TOrvDProjVersionInfoFilerXE2(TCompilerVersion ACompilerVersion, QString platform,
                                                           QString configName, TOrvExpandProc ExpandProc)
    : TOrvDProjVersionInfoFiler(ACompilerVersion, std::move(platform), std::move(configName), std::move(ExpandProc)),
      FSettingsLoader(std::make_unique<TOrvCodeGearSettingsLoader>()) {
  // The base has already taken the platform out of the parameter, so the member is read. It is set
  // here, before any LoadConfigs call.
  FSettingsLoader->FCurrentPlatform = FPlatform;
}

// Both callers run LoadConfigs first, so the name is looked up among the configurations of the
// file just opened. With the key "Cfg_1" and the platform "Win32" the result is "Cfg_1_Win32".
QString TOrvDProjVersionInfoFilerXE2::ConfigKey() const {
  return FSettingsLoader->GetConfigKeyFromName(FConfigName) + QLatin1Char('_') + FPlatform;
}

bool TOrvDProjVersionInfoFilerXE2::LoadVersionInfo(const QString& ProjectFile, IVersionInformation& v,
                                                   bool VersionOnly, QString& ErrorMsg) {
  if (!OpenForLoad(ChangeFileExt(ProjectFile, QStringLiteral(".dproj")), ErrorMsg)) return false;
  TOrvCodeGearSettingsLoader& s = *FSettingsLoader;
  s.LoadConfigs(*FXMLDoc);
  const QString key = ConfigKey();
  const TOrvXmlDocument& d = *FXMLDoc;
  for (const TNumber& n : kNumbers)
    v.*n.member = s.GetCGIntNodeValue(d, kVerInfo, key, QLatin1String(n.name), n.defaultValue);
  if (VersionOnly) return true;
  v.IncludeVerInfo = s.GetCGBooleanNodeValue(d, kVerInfo, key, QStringLiteral("IncludeVerInfo"), false);
  for (const TFlag& f : kFlags) v.*f.member = s.GetCGBooleanNodeValue(d, kVerInfo, key, QLatin1String(f.name), false);
  v.Locale = s.GetCGIntNodeValue(d, kVerInfo, key, QStringLiteral("Locale"), 3081);
  v.CodePage = s.GetCGIntNodeValue(d, kVerInfo, key, QStringLiteral("CodePage"), 1252);
  // At ";" only: blanks belong to the values.
  v.VersionInfoKeys = s.GetCGStringNodeValue(d, kVerInfo, key, QStringLiteral("Keys"), kDefaultKeys)
                          .split(QLatin1Char(';'), Qt::SkipEmptyParts);
  return true;
}

bool TOrvDProjVersionInfoFilerXE2::SaveVersionInfo(const QString& ProjectFile, IVersionInformation& v,
                                                   bool VersionOnly, QString& ErrorMsg) {
  const QString name = ChangeFileExt(ProjectFile, QStringLiteral(".dproj"));
  if (!OpenForLoad(name, ErrorMsg)) return false;
  const QStringList keyLines = KeyLines(v, true, v.FileVersionString());
  // Tested before the document is changed. "Comments=a;b" would load back as the two lines
  // "Comments=a" and "b", the second a key with an empty value.
  if (!VersionOnly)
    // VerInfo_Keys is one text of name=value items joined by ";": a ";" of
    // their own would come back as a second key on the next load.
    for (const QString& line : keyLines)
      if (line.contains(QLatin1Char(';'))) {
        ErrorMsg = kSaveError + QStringLiteral("the version info key \"%1\" holds a \";\", which separates the keys "
                                               "in the project file")
                                    .arg(SplitLine(line).first);
        return false;
      }
  TOrvCodeGearSettingsLoader& s = *FSettingsLoader;
  s.LoadConfigs(*FXMLDoc);
  const QString key = ConfigKey();
  TOrvXmlDocument& d = *FXMLDoc;
  // With VersionOnly these four numbers are the only change; unlike the older formats,
  // IncludeVerInfo and the FileVersion text stay as the file has them.
  for (const TNumber& n : kNumbers) s.SetCGIntNodeValue(d, kVerInfo, key, QLatin1String(n.name), v.*n.member);
  if (!VersionOnly) {
    s.SetCGBooleanNodeValue(d, kVerInfo, key, QStringLiteral("IncludeVerInfo"), v.IncludeVerInfo);
    for (const TFlag& f : kFlags) s.SetCGBooleanNodeValue(d, kVerInfo, key, QLatin1String(f.name), v.*f.member);
    s.SetCGIntNodeValue(d, kVerInfo, key, QStringLiteral("Locale"), v.Locale);
    s.SetCGIntNodeValue(d, kVerInfo, key, QStringLiteral("CodePage"), v.CodePage);
    // Joined as they stand: quoting and then dropping every quote would lose a value's own quotes.
    s.SetCGNodeStringValue(d, kVerInfo, key, QStringLiteral("Keys"), keyLines.join(QLatin1Char(';')));
  }
  try {
    WriteDocumentToFile(d, name);
  } catch (const std::exception& e) {
    ErrorMsg = kSaveError + QString::fromStdString(e.what());
    return false;
  }
  return true;
}

// The range tests rely on the generation constants rising in order. A generation outside the
// ranges gets a null pointer, which callers must test for; inside them an empty ExpandProc makes
// the constructor throw.
std::shared_ptr<IOrvDelphiVersionInfoFiler> CreateVersionInfoFiler(int ACompilerVersion, const QString& Platform,
                                                                   const QString& ConfigName,
                                                                   const TOrvExpandProc& ExpandProc) {
  const auto version = TCompilerVersion(ACompilerVersion);
  if (ACompilerVersion >= Delphi3 && ACompilerVersion <= Delphi7)
    return std::make_shared<TOrvDOFVersionInfoFiler>(version, Platform, ConfigName, ExpandProc);
  if (ACompilerVersion == Delphi2005 || ACompilerVersion == Delphi2006)
    return std::make_shared<TOrvBDSProjVersionInfoFiler>(version, Platform, ConfigName, ExpandProc);
  if (ACompilerVersion >= Delphi2007 && ACompilerVersion <= DelphiXE)
    return std::make_shared<TOrvDProjVersionInfoFiler>(version, Platform, ConfigName, ExpandProc);
  if (ACompilerVersion >= DelphiXE2 && ACompilerVersion <= Delphi13)
    return std::make_shared<TOrvDProjVersionInfoFilerXE2>(version, Platform, ConfigName, ExpandProc);
  return nullptr;
}
