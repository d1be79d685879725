/*
 * Turns a compiler option model into the lines of a Delphi compiler configuration file, one switch
 * a line. A fixed sequence of steps appends to one list, and a separate function saves such a list
 * to disk. Values are expanded through the action where they may hold variables, folders are made
 * absolute against the project file's folder, and output folders are created on the way, so
 * building the lines already changes the disk. Some values can come from the project's settings or
 * the registry instead of the model. A line break in a checked value or a folder that cannot be
 * created throws EFailAction and ends the run.
 */
#include "Core/Base/OrvTextCodec.h"
#include "Core/Sdk/OrvCommandLine.h"
#include "Core/Sdk/TOrvAction.h"
#include "PlugIns/DelphiPackage/CompilerOptions/OrvDelphiCFGWriter.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiOptions.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiVariables.h"
#include "PlugIns/DelphiPackage/ProjectFiles/OrvDelphiSettingsLoader.h"
#include "PlugIns/DelphiPackage/ProjectFiles/OrvPlatformSDK.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>


namespace {

QString PlusMinus(bool value) { return value ? QStringLiteral("+") : QStringLiteral("-"); }

[[noreturn]] void Fail(const QString& message) { throw EFailAction(message); }

// The compiler reads one switch a line: a line break in a value (typed, from
// a variable or from the project file) would add switches of its own.
const QString& OneLine(const QString& value, const char* setting) {
  // The same reference goes back to the caller, so a check can wrap a value in place. When the
  // argument is a temporary, the result must be used or copied within that same expression.
  if (value.contains(u'\n') || value.contains(u'\r'))
    Fail(QStringLiteral("%1 holds a line break, which the compiler configuration file cannot take")
             .arg(QLatin1String(setting)));
  return value;
}

QString Quoted(const QString& entry, TCompilerVersion version) {
  return version >= DelphiXE3 ? DelphiQuoteString(entry) : DoubleQuoteString(entry, true);
}

// Each piece before a ";" is an entry, even an empty one; a non-empty rest is the last.
QStringList SplitEntries(const QString& path) {
  // "a;;b" gives three entries with an empty one in the middle, "a;b;" gives two, and an empty
  // text gives none. The split always yields at least one piece, so last() has something to read.
  QStringList entries = path.split(QLatin1Char(';'));
  if (entries.last().isEmpty()) entries.removeLast();
  return entries;
}

// Entries joined with ";" into chunks below the bound; an entry that alone
// reaches it goes in a chunk of its own, so the loop always ends.
QStringList Chunks(const QStringList& entries, qsizetype bound) {
  QStringList chunks;
  QString chunk;
  for (const QString& entry : entries) {
    // Only a chunk that holds something is closed, so an oversized entry does not leave an empty
    // chunk in front of it.
    if (!chunk.isEmpty() && entry.size() + chunk.size() >= bound) {
      chunks << chunk;
      chunk.clear();
    }
    if (!chunk.isEmpty()) chunk += QLatin1Char(';');
    chunk += entry;
  }
  if (!chunk.isEmpty()) chunks << chunk;
  return chunks;
}

// Separators are commas and blanks outside double quotes, which group.
QStringList CommaList(const QString& text) {
  QStringList items;
  QString item;
  bool quoted = false;
  // Marks that an item has begun, even when it has no characters yet: "a,,b" gives two items,
  // while a pair of quotes with nothing between them gives an empty item.
  bool any = false;
  for (QChar c : text) {
    if (c == u'"') {
      // The quotes themselves are dropped: A "B C",D gives the items A, B C and D. A quote that is
      // never closed takes the rest of the text into one item.
      quoted = !quoted;
      any = true;
    } else if (!quoted && (c == u',' || c <= u' ')) {
      if (any) items << item;
      item.clear();
      any = false;
    } else {
      item += c;
      any = true;
    }
  }
  if (any) items << item;
  return items;
}

// The leading part of at most `limit` characters that ends at the delimiter,
// removed from the text; a longer piece without a delimiter goes whole.
QString SplitLongString(QString& text, QChar delimiter, qsizetype limit) {
  // Searches backwards from index limit - 1. With a limit of 10, "aaaa;bbbb;cccc" is cut at index
  // 9: "aaaa;bbbb" is returned and "cccc" remains.
  qsizetype at = text.lastIndexOf(delimiter, limit - 1);
  if (at < 0) at = text.indexOf(delimiter);
  if (at < 0) at = text.size();
  const QString part = text.left(at);
  // The delimiter goes with the part, so each call shortens the text even when the part is empty,
  // and a caller's loop over it ends.
  text.remove(0, at + 1);
  return part;
}

QString ProjectFolder(const QString& projectFile) { return QFileInfo(projectFile).absolutePath(); }

QString AbsoluteFolder(const QString& folder, const QString& projectFile) {
  // An absolute folder is kept and a relative one starts at the project's folder: "../bin" for a
  // project in "C:/work/app" gives "C:/work/bin".
  return QDir::cleanPath(QDir(ProjectFolder(projectFile)).absoluteFilePath(folder));
}

void CreateFolder(const QString& folder, const char* message) {
  // mkpath also creates missing parents and succeeds when the folder already exists, so calling
  // this twice for one folder does no harm.
  if (!QDir().mkpath(folder)) Fail(QString::fromLatin1(message).arg(folder));
}

const char* const kOutputFolderError = "Unable to create the output directory [%1].";

// Steps 24-26: an expanded folder without its trailing delimiter, absolute and created.
QString PackageFolder(TOrvAction& action, const QString& value, const QString& projectFile, const char* setting) {
  // A blank setting returns before any expansion, so no folder is created for it.
  if (value.trimmed().isEmpty()) return {};
  QString folder = OneLine(action.ExpandExpression(value, true), setting);
  while (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))) folder.chop(1);
  folder = AbsoluteFolder(folder, projectFile).trimmed();
  if (!folder.isEmpty()) CreateFolder(folder, kOutputFolderError);
  return folder;
}

QString InQuotes(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// False both when the version has no loader and when loading fails; the error text stays here.
// Callers load into a fresh options object, so project values do not overwrite the model, and on
// false they go on without them.
bool LoadProjectSettings(TCompilerVersion version, const QString& settingsFile, TOrvUseProjectSettings settings,
                         const QString& configName, const QString& platformName, IDelphiCompilerOptions& into) {
  const std::shared_ptr<IOrvDelphiSettingsLoader> loader = CreateSettingsLoader(version);
  if (!loader) return false;
  QString error;
  return loader->LoadSettings(settingsFile, settings, configName, platformName, into, error);
}

bool IsOneOf(TCompilerVersion v, std::initializer_list<TCompilerVersion> list) {
  return std::find(list.begin(), list.end(), v) != list.end();
}

}  // namespace

// Text already in double quotes comes back as it is, so quoting twice is harmless.
QString DelphiQuoteString(const QString& text) {
  if (OrvIsDoubleQuoted(text)) return text;
  return InQuotes(text);
}

bool SaveCFGLines(const QStringList& lines, const QString& fileName, QString* error) {
  QString text;
  for (const QString& line : lines) text += line + QStringLiteral("\r\n");
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
  // leaves an existing file as it was.
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(OrvEncodeText(text, TOrvTextEncoding::Ansi, false)) < 0 || !file.commit()) {
    if (error) *error = file.errorString();
    return false;
  }
  return true;
}

// The platform name stays empty before DelphiXE2, and the project settings of those versions are
// then looked up without a platform.
TDelphiCFGWriter::TDelphiCFGWriter(const TCustomDelphiCompilerOptions& options, TOrvAction& action,
                                   const QString& projectFile, const QString& settingsFile, TCompilerVersion version,
                                   TPlatform platform, const QString& configName,
                                   const TCustomDelphiCompilerOptions::TCFGInputs& inputs)
    : m_model(options),
      m_action(action),
      m_projectFile(projectFile),
      m_settingsFile(settingsFile),
      m_version(version),
      m_platform(platform),
      m_configName(configName),
      m_inputs(inputs),
      m_platformName(version >= DelphiXE2 ? PlatformToString(platform) : QString()) {}

void TDelphiCFGWriter::Write(QStringList& lines) {
  // The library path is worked out before the first line is added, so a variable that fails to
  // expand there leaves the list untouched.
  AddLibraryPathLines(lines, LibraryPath());
  AddSwitchLines(lines);
  AddLinkerLines(lines);
  AddOutputFolderLines(lines);
  AddPackageLines(lines);
  AddDefineLines(lines);
  AddPackageFolderLines(lines);
  // The result is ignored: when no SDK applies, the step adds no lines and the others carry on.
  if (m_version >= DelphiXE5) AddPlatformSDKLines(lines);
  AddMapAndLinkerOutputLines(lines);
  AddWarningLines(lines);
  AddNamespaceLines(lines);
}

// Works from back to front: it starts with the library path and puts each further part before what
// is already there, so the project's search path ends up first and wins when a unit exists in
// several folders.
QString TDelphiCFGWriter::LibraryPath() {
  const TCustomDelphiCompilerOptions& o = m_model;
  // Search path, translated path, debug path, library path.
  QString path = o.m_AlwaysUseDelphiLibraryPath ? GlobalLibraryPath(m_version, m_platform) : o.m_LibraryPath;
  if (o.m_UseDebugDCU) {
    QString debugPath = GetDebugDCUPathFromRegistry(m_version, m_platform);
    if (!debugPath.isEmpty()) {
      QString release = debugPath;
      // The release folder is derived by name: "C:/lib/win32/debug" becomes
      // "C:/lib/win32/release". Where its expanded text, with the ";", occurs in the path it is
      // taken out, so that the debug folder replaces it.
      release.replace(QStringLiteral("debug"), QStringLiteral("release"), Qt::CaseInsensitive);
      release = m_action.ExpandExpression(release + QLatin1Char(';'), true);
      path.remove(release, Qt::CaseInsensitive);
      if (!debugPath.endsWith(QLatin1Char(';'))) debugPath += QLatin1Char(';');
      path = debugPath + path;
    }
  }
  // An empty LANGDIR means no language folder is set, and the translated path is left out.
  if (!m_action.ExpandExpression(QStringLiteral("%LANGDIR%"), false).isEmpty()) {
    QString translated = GetTranslatedLibraryPathFromRegistry(m_version, Win32);
    if (!translated.isEmpty()) {
      if (!translated.endsWith(QLatin1Char(';'))) translated += QLatin1Char(';');
      path = translated + path;
    }
  }
  QString searchPath;
  if (o.m_AlwaysUseDOFSearchPath) {
    TDelphiCompilerOptions project;
    // When the settings cannot be loaded the search path stays empty; the model's own search path
    // is not used in its place.
    if (LoadProjectSettings(m_version, m_settingsFile, 1u << usDirectories, m_configName, m_platformName, project))
      searchPath = project.GetSearchPath();
  } else {
    searchPath = o.m_SearchPath;
  }
  if (!searchPath.trimmed().isEmpty()) path = searchPath.trimmed() + QLatin1Char(';') + path;

  try {
    // Expansion comes after joining, so variables in the registry's and the project's parts are
    // resolved along with the model's. The prefix in the message below tells which setting failed.
    path = m_action.ExpandExpression(path, true);
  } catch (const EFailAction& e) {
    Fail(QStringLiteral("Error expanding variables in Library Path : ") + e.Message());
  }
  // The hook sees the expanded path and may replace it. No value, or the same text, changes
  // nothing, and a replacement is not expanded again.
  if (m_inputs.onGenerateCFG)
    if (const std::optional<QString> changed = m_inputs.onGenerateCFG(path); changed && *changed != path)
      path = *changed;
  return path;
}

void TDelphiCFGWriter::AddLibraryPathLines(QStringList& lines, QString path) {
  // Every entry quoted once, then the path in chunks below 999 characters.
  path.remove(QStringLiteral("\r\n"));
  // Existing quotes go so that each entry can be quoted exactly once below. Line breaks as "\r\n"
  // pairs were dropped just before; a lone "\r" or "\n" that remains is refused by the next check.
  path.remove(QLatin1Char('"'));
  OneLine(path, "LibraryPath");
  QStringList entries;
  for (const QString& entry : SplitEntries(path)) entries << Quoted(StripQuotes(entry), m_version);
  const QStringList chunks = Chunks(entries, 999);
  // An empty path still writes the four switches, each without a value.
  if (chunks.isEmpty()) lines << QStringLiteral("-U") << QStringLiteral("-O") << QStringLiteral("-I")
                              << QStringLiteral("-R");
  for (QString chunk : chunks) {
    chunk = (chunk + QLatin1Char(';')).trimmed();
    // Each chunk is repeated for unit, object, include and resource folders, so a path in two
    // chunks gives eight lines.
    for (const char* sw : {"-U", "-O", "-I", "-R"}) lines << QLatin1String(sw) + chunk;
  }
}

void TDelphiCFGWriter::AddSwitchLines(QStringList& lines) {
  const TCustomDelphiCompilerOptions& o = m_model;
  // These versions get alignment as on or off, where fa1 means off. The others get the size, taken
  // as a power of two: an enum value of 3 gives "-$A8".
  if (IsOneOf(m_version, {Delphi3, Delphi4, Delphi5, BCB3, BCB4, BCB5}))
    lines << QStringLiteral("-$A") + PlusMinus(o.m_RecordFieldAlign != fa1);
  else
    lines << QStringLiteral("-$A%1").arg(1 << int(o.m_RecordFieldAlign));
  // The switches with a fixed sign, such as "-$E-" and "-$G+", take nothing from the model.
  lines << QStringLiteral("-$B") + PlusMinus(o.m_BoolEval) << QStringLiteral("-$C") + PlusMinus(o.m_Assertions)
        << QStringLiteral("-$D") + PlusMinus(o.m_DebugInfo) << QStringLiteral("-$E-") << QStringLiteral("-$F-")
        << QStringLiteral("-$G+") << QStringLiteral("-$H") + PlusMinus(o.m_HugeStrings)
        << QStringLiteral("-$I") + PlusMinus(o.m_IOChecking) << QStringLiteral("-$J") + PlusMinus(o.m_AssignableConst)
        << QStringLiteral("-$K-") << QStringLiteral("-$L") + PlusMinus(o.m_LocalSymbols);
  // The model's run-time type information option counts for these three versions only; the others
  // get "-$M-" whatever it says.
  if (IsOneOf(m_version, {Delphi2010, DelphiXE, DelphiXE2}))
    lines << QStringLiteral("-$M") + PlusMinus(o.m_EmitRuntimeTypeInformation);
  else
    lines << QStringLiteral("-$M-");
  lines << QStringLiteral("-$N+") << QStringLiteral("-$O") + PlusMinus(o.m_Optimisation)
        << QStringLiteral("-$P") + PlusMinus(o.m_OpenStrings) << QStringLiteral("-$Q") + PlusMinus(o.m_OverflowChecking)
        << QStringLiteral("-$R") + PlusMinus(o.m_RangeChecking) << QStringLiteral("-$S-")
        << QStringLiteral("-$T") + PlusMinus(o.m_TypedPointers) << QStringLiteral("-$U") + PlusMinus(o.m_SafeDivide)
        << QStringLiteral("-$V") + PlusMinus(o.m_VarStringChecks) << QStringLiteral("-$W") + PlusMinus(o.m_StackFrames)
        << QStringLiteral("-$X") + PlusMinus(o.m_ExtendedSyntax);
  // Definitions only matters when reference info is on; with reference info off the result is
  // "-$Y-" in either case.
  if (o.m_ReferenceInfo && o.m_DefinitionsOnly) lines << QStringLiteral("-$YD");
  else if (o.m_ReferenceInfo) lines << QStringLiteral("-$Y");
  else lines << QStringLiteral("-$Y-");
  if (m_version != Delphi3 && m_version != BCB3) lines << QStringLiteral("-$Z1");
}

void TDelphiCFGWriter::AddLinkerLines(QStringList& lines) {
  const TCustomDelphiCompilerOptions& o = m_model;
  lines << (o.m_ConsoleApp ? QStringLiteral("-cc") : QStringLiteral("-cg"));
  if ((m_platform == Win32 || m_platform == Win64 || m_platform == Win64x) && o.m_IncludeTD32) {
    lines << QStringLiteral("-vn");
    // Written only along with "-vn", so the external file option has no effect unless TD32
    // information is included.
    if (m_version >= DelphiXE && o.m_ExternalTD32) lines << QStringLiteral("-vt");
  }
  if (m_platform != Linux64 && o.m_IncludeRemoteSymbols) lines << QStringLiteral("-vr");
  lines << QStringLiteral("-A") + OneLine(o.m_UnitAliases, "UnitAliases") << QStringLiteral("-H") + PlusMinus(o.m_ShowHints);
  // From Delphi2009 on, warnings treated as errors take precedence over the show-warnings option:
  // "-W^" is written even when that option is off.
  if (m_version >= Delphi2009 && o.m_WarningsLevel == wsError) lines << QStringLiteral("-W^");
  else lines << QStringLiteral("-W") + PlusMinus(o.m_ShowWarnings);
  lines << QStringLiteral("-$M%1,%2").arg(o.m_MinStackSize).arg(o.m_MaxStackSize);
  // The image base is written for Win32 only, in decimal or hexadecimal by version: 0x400000 gives
  // "-K4194304" or "-K$00400000". BCB3, BCB4 and BCB7 get no such line.
  if (m_platform == Win32) {
    if (IsOneOf(m_version, {Delphi3, Delphi4, Delphi5, BCB5}))
      lines << QStringLiteral("-K%1").arg(o.m_ImageBase);
    else if (!IsOneOf(m_version, {BCB3, BCB4, BCB7}))
      lines << QStringLiteral("-K$%1").arg(o.m_ImageBase, 8, 16, QLatin1Char('0')).toUpper();
  }
  if (IsOneOf(m_version, {Delphi2009, Delphi2010, DelphiXE})) {
    // Indexed by the option's value, so the order must follow the enum's values 0 to 2; a new enum
    // value needs an entry here.
    static const char* const inlining[] = {"on", "off", "auto"};
    lines << QStringLiteral("--inline:") + QLatin1String(inlining[size_t(o.m_Inlining)]);
    if (m_version != DelphiXE)
      lines << QStringLiteral("--string-checks:") + (o.m_StringChecks ? QStringLiteral("on") : QStringLiteral("off"));
  }
}

void TDelphiCFGWriter::AddOutputFolderLines(QStringList& lines) {
  const TCustomDelphiCompilerOptions& o = m_model;
  if (!o.m_OutputDir.trimmed().isEmpty()) {
    const QString folder =
        AbsoluteFolder(OneLine(m_action.ExpandExpression(o.m_OutputDir.trimmed(), true), "OutputDir"), m_projectFile);
    // The folder is created while the lines are built, so it exists before the compiler is given
    // the switch.
    if (!folder.isEmpty()) CreateFolder(folder, kOutputFolderError);
    lines << QStringLiteral("-E") + Quoted(folder.trimmed(), m_version);
  }
  if (!o.m_UnitOutputDir.trimmed().isEmpty()) {
    const QString folder = AbsoluteFolder(
        OneLine(m_action.ExpandExpression(o.m_UnitOutputDir.trimmed(), true), "UnitOutputDir"), m_projectFile);
    if (!folder.isEmpty()) CreateFolder(folder, "Unable to create the unit output directory [%1].");
    // The switch for the unit output folder changed its name twice, so it is chosen by version.
    const QString sw = m_version < Delphi2007   ? QStringLiteral("-N")
                       : m_version <= DelphiXE2 ? QStringLiteral("-N0")
                                                : QStringLiteral("-NU");
    lines << sw + Quoted(folder.trimmed(), m_version);
  }
}

void TDelphiCFGWriter::AddPackageLines(QStringList& lines) {
  const TCustomDelphiCompilerOptions& o = m_model;
  if (!o.m_UsePackages) return;
  // In parts of at most 1020 characters.
  QString packages;
  try {
    packages = m_action.ExpandExpression(o.m_Packages, true);
  } catch (const EFailAction&) {
    // A failed expansion is not fatal here, unlike in the library path: the text goes in with its
    // variables unresolved.
    packages = o.m_Packages;
  }
  // Checked on the whole text before it is cut, which covers each part written below.
  OneLine(packages, "Packages");
  while (packages.size() > 1020) lines << QStringLiteral("-LU") + SplitLongString(packages, u';', 1020).trimmed();
  // What the loop leaves is at most 1020 characters long and goes on a line of its own, unless
  // nothing is left.
  if (!packages.isEmpty()) lines << QStringLiteral("-LU") + packages.trimmed();
}

void TDelphiCFGWriter::AddDefineLines(QStringList& lines) {
  const TCustomDelphiCompilerOptions& o = m_model;
  // In chunks below 250 characters.
  QString defines;
  // Conditionals from the project are used as loaded, without expansion here; the model's are
  // expanded. If the project cannot be loaded, no defines are written.
  if (o.m_AlwaysUseConditionalsFromDOF) {
    TDelphiCompilerOptions project;
    if (LoadProjectSettings(m_version, m_settingsFile, 1u << usDirectories, m_configName, m_platformName, project))
      defines = project.GetConditionals();
  } else if (!o.m_Conditionals.trimmed().isEmpty()) {
    defines = m_action.ExpandExpression(o.m_Conditionals, true);
  }
  if (defines.trimmed().isEmpty()) return;
  // Makes semicolons split like commas; Chunks then joins the items with ";" again, so "A,B C"
  // ends up as A;B;C inside the quotes after "-D".
  defines.replace(QLatin1Char(';'), QLatin1Char(','));
  for (const QString& chunk : Chunks(CommaList(defines), 250)) lines << QStringLiteral("-D") + InQuotes(chunk.trimmed());
}

void TDelphiCFGWriter::AddPackageFolderLines(QStringList& lines) {
  const TCustomDelphiCompilerOptions& o = m_model;
  const QString bplFolder = PackageFolder(m_action, o.m_BPLOutputDir, m_projectFile, "BPLOutputDir");
  if (!o.m_BPLOutputDir.trimmed().isEmpty()) lines << QStringLiteral("-LE") + InQuotes(bplFolder);
  // Kept beyond its own switch, because the C++ folders below use it when they are not set.
  const QString dcpFolder = PackageFolder(m_action, o.m_DCPOutputDir, m_projectFile, "DCPOutputDir");
  if (!o.m_DCPOutputDir.trimmed().isEmpty()) lines << QStringLiteral("-LN") + InQuotes(dcpFolder);
  if (m_version < Delphi2006) return;
  // The C++ folders fall back to the package symbol folder.
  const QString obj = o.m_OBJOutputDir.trimmed().isEmpty()
                          ? dcpFolder
                          : PackageFolder(m_action, o.m_OBJOutputDir, m_projectFile, "OBJOutputDir");
  if (!obj.isEmpty()) {
    lines << QStringLiteral("-NO") + InQuotes(obj);
    // The fallback folder was already created by PackageFolder; creating it again simply succeeds.
    CreateFolder(obj, kOutputFolderError);
  }
  const QString bpi = o.m_BPIOutputDir.trimmed().isEmpty()
                          ? dcpFolder
                          : PackageFolder(m_action, o.m_BPIOutputDir, m_projectFile, "BPIOutputDir");
  if (!bpi.isEmpty()) {
    lines << QStringLiteral("-NB") + InQuotes(bpi);
    CreateFolder(bpi, kOutputFolderError);
  }
  // Falls back to the "-NB" folder, which may itself be the fallback: with only DCPOutputDir set,
  // "-NO", "-NB" and "-NH" all name that one folder.
  const QString hpp = o.m_HPPOutputDir.trimmed().isEmpty()
                          ? bpi
                          : PackageFolder(m_action, o.m_HPPOutputDir, m_projectFile, "HPPOutputDir");
  if (!hpp.isEmpty()) {
    lines << QStringLiteral("-NH") + InQuotes(hpp);
    CreateFolder(hpp, kOutputFolderError);
  }
}

void TDelphiCFGWriter::AddMapAndLinkerOutputLines(QStringList& lines) {
  const TCustomDelphiCompilerOptions& o = m_model;
  // The range test keeps the index within the table; a value outside it writes no map switch.
  if (o.m_Mapfile >= mfSegments && o.m_Mapfile <= mfDetailed) {
    static const char* const maps[] = {"", "-GS", "-GP", "-GD"};
    lines << QLatin1String(maps[o.m_Mapfile]);
  }
  if (o.m_LinkerOutput == loGenerateCOBJ) {
    lines << QStringLiteral("-J");
  } else if (o.m_LinkerOutput == loGenerateCPlusObj) {
    // Letters are added in a fixed order, so all three options together give "-JPHNE".
    QString sw = QStringLiteral("-JP");
    if (o.m_GenerateHPP) sw += QLatin1Char('H');
    if (o.m_IncludeNamespaces) sw += QLatin1Char('N');
    if (o.m_ExportAllSymbols) sw += QLatin1Char('E');
    lines << sw;
  } else if (o.m_LinkerOutput == loGenerateAllCBuilder && m_version >= Delphi2006) {
    // Before Delphi2006 this linker output writes no switch at all.
    lines << QStringLiteral("-JL");
    if ((m_version == Delphi12 || m_version == Delphi13) && m_platform == Win64x) lines << QStringLiteral("-JF:COFFI");
  }
}

void TDelphiCFGWriter::AddWarningLines(QStringList& lines) {
  if (m_version != Delphi7 && m_version < Delphi2005) return;
  for (const QString& warning : m_model.m_CompilerWarnings) {
    const qsizetype eq = warning.indexOf(QLatin1Char('='));
    // The part before "=" loses its first three characters: "ab_SOME_NAME=2" gives the name
    // "SOME_NAME" and the state 2.
    const QString name = (eq < 0 ? warning : warning.left(eq)).mid(3);
    bool ok = false;
    const int state = eq < 0 ? 1 : warning.mid(eq + 1).trimmed().toInt(&ok);
    // A missing, unreadable or out-of-range state falls back to 1, so the cast below only sees
    // values from wsFalse to wsError or that default.
    const int value = ok && state >= wsFalse && state <= wsError ? state : 1;
    lines << PrefixFromTriState(TCodeGearTriState(value)) + name;
  }
}

void TDelphiCFGWriter::AddNamespaceLines(QStringList& lines) {
  const TCustomDelphiCompilerOptions& o = m_model;
  if (m_version < Delphi2005) return;
  QString prefixes = o.m_NamespacePrefixes.isEmpty() ? QString() : m_action.ExpandExpression(o.m_NamespacePrefixes, false);
  // Called even when no prefixes are set, so a "-NS" line can appear although the option is empty.
  if (m_version >= DelphiXE2) prefixes = TCustomDelphiCompilerOptions::EnsureNamespaces(prefixes, o.m_FrameworkType, m_platform);
  if (!prefixes.isEmpty()) lines << QStringLiteral("-NS") + OneLine(prefixes, "NamespacePrefixes");
  // Filled by the call in the condition below; when that call gives false, the switch is left out
  // and the run goes on.
  QString ns;
  if (!o.m_DefaultNamespace.isEmpty() &&
      m_action.TryExpandExpression(QStringLiteral("Default Namespace"), o.m_DefaultNamespace, false, ns))
    lines << QStringLiteral("--default-namespace:") + OneLine(ns, "DefaultNamespace");
}

// Tells whether lines were added: false for other platforms or older versions, and when no SDK
// name can be found.
bool TDelphiCFGWriter::AddPlatformSDKLines(QStringList& lines) {
  if (m_version < DelphiXE5 ||
      !(m_platform == OSX32 || m_platform == Linux64 || m_platform == OSX64 || m_platform == OSXARM64))
    return false;
  QString sysRoot, frameworkPaths, libPaths;
  // A custom SDK brings its folders directly from the inputs. Otherwise they come from an SDK
  // file, named by the project's settings or given as a path in the inputs.
  if (m_inputs.sdkType == CustomSDK) {
    sysRoot = m_action.ExpandExpression(m_inputs.sdkSysRoot, true);
    frameworkPaths = m_action.ExpandExpression(m_inputs.sdkFrameworkPath, true);
    libPaths = m_action.ExpandExpression(m_inputs.sdkLibPath, true);
  } else {
    QString file;
    if (m_inputs.sdkType == ProjectSDK) {
      TDelphiCompilerOptions project;
      QString name;
      // The mask of 0 selects none of the settings groups that other callers pick with a bit. If
      // the project names no SDK, the IDE's default for the platform is tried next.
      if (LoadProjectSettings(m_version, m_settingsFile, 0, m_configName, PlatformToString(m_platform), project))
        name = project.GetPlatformSDK(m_platform);
      if (name.isEmpty())
        name = TDelphiVariables::GetVariable(m_version, QStringLiteral("SDK_Default_") + PlatformToString(m_platform));
      if (name.isEmpty()) return false;
      // The IDE keeps its SDK files in the user's application data.
      file = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
             QStringLiteral("/Embarcadero/BDS/%1/%2").arg(CompilerVersionToBDSVersionString(m_version), name);
    } else {
      file = m_action.ExpandExpression(m_inputs.sdkFile, true);
    }
    const std::shared_ptr<IPlatformSDK> sdk = TPlatformSDK::LoadFromFile(file);
    sysRoot = m_action.ExpandExpression(sdk->GetSystemRoot(), true);
    QString frameworks = sdk->GetFrameworkPaths();
    // The longer spelling must go first: removing "$(SDKROOT)" before it would leave a stray ")"
    // in the path.
    frameworks.remove(QStringLiteral("$(SDKROOT))"), Qt::CaseInsensitive);
    frameworks.remove(QStringLiteral("$(SDKROOT)"), Qt::CaseInsensitive);
    frameworkPaths = m_action.ExpandExpression(frameworks, true);
    libPaths = m_action.ExpandExpression(sdk->GetLibPaths(), true);
  }
  lines << QStringLiteral("--syslibroot:") + OneLine(sysRoot, "PlatformSDKSysRoot");
  // Linux gets the library folders and the Apple platforms the framework folders; both need the
  // system root written just before.
  if (m_platform == Linux64) lines << QStringLiteral("--libpath:") + OneLine(libPaths, "PlatformSDKLibPath");
  else lines << QStringLiteral("--frameworkpath:") + OneLine(frameworkPaths, "PlatformSDKFrameworkPath");
  return true;
}
