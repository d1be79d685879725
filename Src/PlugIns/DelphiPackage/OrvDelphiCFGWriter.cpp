// The compiler's configuration file: the option model as command-line switches,
// one per line, in the order and with the limits the compiler reads them.
#include "Core/Base/OrvTextCodec.h"
#include "Core/Sdk/OrvCommandLine.h"
#include "Core/Sdk/TOrvAction.h"
#include "PlugIns/DelphiPackage/OrvDelphiCompilerOptions.h"
#include "PlugIns/DelphiPackage/OrvDelphiOptions.h"
#include "PlugIns/DelphiPackage/OrvDelphiVariables.h"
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
  // Returns the argument itself and not a copy, so a result taken from a temporary must be copied
  // or used within the same statement, as the callers here do.
  if (value.contains(u'\n') || value.contains(u'\r'))
    Fail(QStringLiteral("%1 holds a line break, which the compiler configuration file cannot take")
             .arg(QLatin1String(setting)));
  return value;
}

// The quoting rule changes with DelphiXE3. Path entries and the -E and unit output folders go
// through here, while the package folders use InQuotes for every version.
QString Quoted(const QString& entry, TCompilerVersion version) {
  return version >= DelphiXE3 ? DelphiQuoteString(entry) : DoubleQuoteString(entry, true);
}

// Each piece before a ";" is an entry, even an empty one; a non-empty rest is the last.
QStringList SplitEntries(const QString& path) {
  // "a;;b;" gives "a", "" and "b". An empty path splits into one empty piece, which is removed, so
  // the result is an empty list and last() always has an element to look at.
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
    // With a bound of 250, a chunk of 200 characters and an entry of 50 reach the bound, so the
    // entry starts a new chunk; an entry of 49 still joins. The check for an empty chunk keeps an
    // overlong first entry from producing an empty chunk.
    if (!chunk.isEmpty() && entry.size() + chunk.size() >= bound) {
      chunks << chunk;
      chunk.clear();
    }
    if (!chunk.isEmpty()) chunk += QLatin1Char(';');
    chunk += entry;
  }
  // No entries give no chunks, which GenerateCFG has to handle itself for the path switches.
  if (!chunk.isEmpty()) chunks << chunk;
  return chunks;
}

// Separators are commas and blanks outside double quotes, which group.
QStringList CommaList(const QString& text) {
  // The quotes are dropped and the blanks inside them kept: A,"B C" D gives the items A, B C and
  // D. A quote that is never closed takes in the rest of the text.
  QStringList items;
  QString item;
  bool quoted = false;
  // Records that an item has begun, apart from its text: "" yields an empty item, while two commas
  // in a row yield none.
  bool any = false;
  for (QChar c : text) {
    if (c == u'"') {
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
  // The search starts at index limit - 1, so with a limit of 1020 a part has at most 1019
  // characters before its delimiter. Without one in that range, the next delimiter further on is
  // used, and failing that the whole text.
  qsizetype at = text.lastIndexOf(delimiter, limit - 1);
  if (at < 0) at = text.indexOf(delimiter);
  if (at < 0) at = text.size();
  const QString part = text.left(at);
  // Drops the delimiter with the part. At least one character goes each time, so a caller's loop
  // over the rest ends; when the whole text was taken, the count runs past the end and remove
  // simply empties it.
  text.remove(0, at + 1);
  return part;
}

QString ProjectFolder(const QString& projectFile) { return QFileInfo(projectFile).absolutePath(); }

// A relative folder counts from the project file's folder, not from the process's current one:
// "../out" for /work/app/Main.dproj gives /work/out. An absolute folder keeps its place and is
// only tidied.
QString AbsoluteFolder(const QString& folder, const QString& projectFile) {
  return QDir::cleanPath(QDir(ProjectFolder(projectFile)).absoluteFilePath(folder));
}

// The message needs a %1 for the folder. mkpath also succeeds when the folder exists already, so
// repeated calls for one folder do no harm.
void CreateFolder(const QString& folder, const char* message) {
  if (!QDir().mkpath(folder)) Fail(QString::fromLatin1(message).arg(folder));
}

const char* const kOutputFolderError = "Unable to create the output directory [%1].";

// Steps 24-26: an expanded folder without its trailing delimiter, absolute and created.
QString PackageFolder(TOrvAction& action, const QString& value, const QString& projectFile, const char* setting) {
  // A blank setting gives an empty result, and no folder is created.
  if (value.trimmed().isEmpty()) return {};
  QString folder = OneLine(action.ExpandExpression(value, true), setting);
  while (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))) folder.chop(1);
  folder = AbsoluteFolder(folder, projectFile).trimmed();
  if (!folder.isEmpty()) CreateFolder(folder, kOutputFolderError);
  return folder;
}

QString InQuotes(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// Returns false both when the version has no loader and when loading fails, and drops the error
// text. The callers then go on with an empty setting. The settings argument is a bit mask of the
// sections to read, such as 1u << usDirectories.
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

// Text already in double quotes comes back unchanged, so quoting twice does not double the quotes.
QString DelphiQuoteString(const QString& text) {
  if (OrvIsDoubleQuoted(text)) return text;
  return InQuotes(text);
}

// Every line ends in CR LF, the last one too. The text is written in the Ansi encoding.
bool SaveCFGLines(const QStringList& lines, const QString& fileName, QString* error) {
  QString text;
  for (const QString& line : lines) text += line + QStringLiteral("\r\n");
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
  // leaves an existing configuration file as it was.
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(OrvEncodeText(text, TOrvTextEncoding::Ansi, false)) < 0 || !file.commit()) {
    if (error) *error = file.errorString();
    return false;
  }
  return true;
}

// Appends to lines without clearing them and creates the output folders along the way. A failure
// throws EFailAction, by which time some lines may have been added and some folders created, so
// the caller must not save the lines after an exception. The project's settings file is read only
// for the options that ask for it.
void TCustomDelphiCompilerOptions::GenerateCFG(TOrvAction& action, const QString& projectFile,
                                               const QString& settingsFile, QStringList& lines,
                                               TCompilerVersion version, TPlatform platform,
                                               const QString& configName, const TCFGInputs& inputs) const {
  // Versions below DelphiXE2 get an empty platform name, which is then passed on to the settings
  // loader.
  const QString platformName = version >= DelphiXE2 ? PlatformToString(platform) : QString();

  // 2-5: search path, translated path, debug path, library path.
  QString path;
  // The path is built from back to front, each later part going ahead of what is there. The
  // finished order is search path, translated path, debug path, library path, and the compiler
  // takes the first match it finds.
  if (m_AlwaysUseDelphiLibraryPath)
    path = GlobalLibraryPath(version, platform);
  else
    path = m_LibraryPath;
  if (m_UseDebugDCU) {
    QString debugPath = GetDebugDCUPathFromRegistry(version, platform);
    if (!debugPath.isEmpty()) {
      QString release = debugPath;
      release.replace(QStringLiteral("debug"), QStringLiteral("release"), Qt::CaseInsensitive);
      release = action.ExpandExpression(release + QLatin1Char(';'), true);
      path.remove(release, Qt::CaseInsensitive);
      // Needs a closing ";" before the join, or its last folder would merge with the first one of
      // the path.
      if (!debugPath.endsWith(QLatin1Char(';'))) debugPath += QLatin1Char(';');
      path = debugPath + path;
    }
  }
  // The translated library is used only while LANGDIR expands to something, which is what
  // ReadTranslatedLibrary sets when the IDE has such a folder.
  if (!action.ExpandExpression(QStringLiteral("%LANGDIR%"), false).isEmpty()) {
    QString translated = GetTranslatedLibraryPathFromRegistry(version, Win32);
    if (!translated.isEmpty()) {
      if (!translated.endsWith(QLatin1Char(';'))) translated += QLatin1Char(';');
      path = translated + path;
    }
  }
  QString searchPath;
  // With this option on, the action's own m_SearchPath is ignored, even when the project cannot be
  // loaded; the search path is then empty.
  if (m_AlwaysUseDOFSearchPath) {
    TDelphiCompilerOptions project;
    if (LoadProjectSettings(version, settingsFile, 1u << usDirectories, configName, platformName, project))
      searchPath = project.GetSearchPath();
  } else {
    searchPath = m_SearchPath;
  }
  if (!searchPath.trimmed().isEmpty()) path = searchPath.trimmed() + QLatin1Char(';') + path;

  // 6-7.
  try {
    path = action.ExpandExpression(path, true);
  } catch (const EFailAction& e) {
    // Thrown again with a prefix, so the message names the setting that held the bad variable.
    Fail(QStringLiteral("Error expanding variables in Library Path : ") + e.Message());
  }
  // The callback sees the expanded path. An empty optional leaves it as it is; a changed path is
  // not expanded again but does pass through the cleaning and quoting below.
  if (inputs.onGenerateCFG)
    if (const std::optional<QString> changed = inputs.onGenerateCFG(path); changed && *changed != path)
      path = *changed;

  // 8-9: every entry quoted once, then the path in chunks below 999 characters.
  path.remove(QStringLiteral("\r\n"));
  path.remove(QLatin1Char('"'));
  // Pairs of CR LF were removed above, so what can still fail here is a lone CR or LF.
  OneLine(path, "LibraryPath");
  QStringList entries;
  // Quotes come off and go on for each entry, because one pair around the whole path would turn it
  // into a single entry.
  for (const QString& entry : SplitEntries(path)) entries << Quoted(StripQuotes(entry), version);
  const QStringList chunks = Chunks(entries, 999);
  // An empty path still writes the four switches, without a value.
  if (chunks.isEmpty()) lines << QStringLiteral("-U") << QStringLiteral("-O") << QStringLiteral("-I")
                              << QStringLiteral("-R");
  // Each chunk is written four times, since units, objects, includes and resources are searched
  // along the same path. A path of two chunks thus gives eight lines.
  for (QString chunk : chunks) {
    chunk = (chunk + QLatin1Char(';')).trimmed();
    for (const char* sw : {"-U", "-O", "-I", "-R"}) lines << QLatin1String(sw) + chunk;
  }

  // 10-11.
  if (IsOneOf(version, {Delphi3, Delphi4, Delphi5, BCB3, BCB4, BCB5}))
    lines << QStringLiteral("-$A") + PlusMinus(m_RecordFieldAlign != fa1);
  else
    lines << QStringLiteral("-$A%1").arg(1 << int(m_RecordFieldAlign));
  // The switches with a fixed sign, such as -$E-, -$F- and -$G+, are not taken from the option
  // model; they are written the same for every project.
  lines << QStringLiteral("-$B") + PlusMinus(m_BoolEval) << QStringLiteral("-$C") + PlusMinus(m_Assertions)
        << QStringLiteral("-$D") + PlusMinus(m_DebugInfo) << QStringLiteral("-$E-") << QStringLiteral("-$F-")
        << QStringLiteral("-$G+") << QStringLiteral("-$H") + PlusMinus(m_HugeStrings)
        << QStringLiteral("-$I") + PlusMinus(m_IOChecking) << QStringLiteral("-$J") + PlusMinus(m_AssignableConst)
        << QStringLiteral("-$K-") << QStringLiteral("-$L") + PlusMinus(m_LocalSymbols);
  if (IsOneOf(version, {Delphi2010, DelphiXE, DelphiXE2}))
    lines << QStringLiteral("-$M") + PlusMinus(m_EmitRuntimeTypeInformation);
  else
    lines << QStringLiteral("-$M-");
  lines << QStringLiteral("-$N+") << QStringLiteral("-$O") + PlusMinus(m_Optimisation)
        << QStringLiteral("-$P") + PlusMinus(m_OpenStrings) << QStringLiteral("-$Q") + PlusMinus(m_OverflowChecking)
        << QStringLiteral("-$R") + PlusMinus(m_RangeChecking) << QStringLiteral("-$S-")
        << QStringLiteral("-$T") + PlusMinus(m_TypedPointers) << QStringLiteral("-$U") + PlusMinus(m_SafeDivide)
        << QStringLiteral("-$V") + PlusMinus(m_VarStringChecks) << QStringLiteral("-$W") + PlusMinus(m_StackFrames)
        << QStringLiteral("-$X") + PlusMinus(m_ExtendedSyntax);
  // m_DefinitionsOnly matters only together with m_ReferenceInfo: both give -$YD, reference
  // information alone gives -$Y, and without it the result is -$Y-.
  if (m_ReferenceInfo && m_DefinitionsOnly) lines << QStringLiteral("-$YD");
  else if (m_ReferenceInfo) lines << QStringLiteral("-$Y");
  else lines << QStringLiteral("-$Y-");
  if (version != Delphi3 && version != BCB3) lines << QStringLiteral("-$Z1");

  // 12-19.
  lines << (m_ConsoleApp ? QStringLiteral("-cc") : QStringLiteral("-cg"));
  if ((platform == Win32 || platform == Win64 || platform == Win64x) && m_IncludeTD32) {
    lines << QStringLiteral("-vn");
    // Nested under -vn, so external debug information is requested only when debug information is
    // included at all.
    if (version >= DelphiXE && m_ExternalTD32) lines << QStringLiteral("-vt");
  }
  if (platform != Linux64 && m_IncludeRemoteSymbols) lines << QStringLiteral("-vr");
  lines << QStringLiteral("-A") + OneLine(m_UnitAliases, "UnitAliases") << QStringLiteral("-H") + PlusMinus(m_ShowHints);
  // Treating warnings as errors takes the place of the plain switch, so m_ShowWarnings is not
  // looked at in that case.
  if (version >= Delphi2009 && m_WarningsLevel == wsError) lines << QStringLiteral("-W^");
  else lines << QStringLiteral("-W") + PlusMinus(m_ShowWarnings);
  // Followed by two numbers, -$M sets the stack sizes and does not clash with the -$M+ or -$M-
  // written above: 16384 and 1048576 give "-$M16384,1048576".
  lines << QStringLiteral("-$M%1,%2").arg(m_MinStackSize).arg(m_MaxStackSize);
  // Only Win32 gets an image base. The older versions listed take it in decimal, the others as
  // eight hexadecimal digits: 4194304 becomes "-K$00400000". BCB3, BCB4 and BCB7 get no line.
  if (platform == Win32) {
    if (IsOneOf(version, {Delphi3, Delphi4, Delphi5, BCB5}))
      lines << QStringLiteral("-K%1").arg(m_ImageBase);
    else if (!IsOneOf(version, {BCB3, BCB4, BCB7}))
      lines << QStringLiteral("-K$%1").arg(m_ImageBase, 8, 16, QLatin1Char('0')).toUpper();
  }
  if (IsOneOf(version, {Delphi2009, Delphi2010, DelphiXE})) {
    // Indexed by m_Inlining, so the order must match that enum and a new enum value needs an entry
    // here.
    static const char* const inlining[] = {"on", "off", "auto"};
    lines << QStringLiteral("--inline:") + QLatin1String(inlining[size_t(m_Inlining)]);
    if (version != DelphiXE)
      lines << QStringLiteral("--string-checks:") + (m_StringChecks ? QStringLiteral("on") : QStringLiteral("off"));
  }

  // 20-21.
  if (!m_OutputDir.trimmed().isEmpty()) {
    // Expanded first and made absolute afterwards, because a variable may itself hold an absolute
    // folder.
    const QString folder =
        AbsoluteFolder(OneLine(action.ExpandExpression(m_OutputDir.trimmed(), true), "OutputDir"), projectFile);
    if (!folder.isEmpty()) CreateFolder(folder, kOutputFolderError);
    lines << QStringLiteral("-E") + Quoted(folder.trimmed(), version);
  }
  if (!m_UnitOutputDir.trimmed().isEmpty()) {
    const QString folder =
        AbsoluteFolder(OneLine(action.ExpandExpression(m_UnitOutputDir.trimmed(), true), "UnitOutputDir"), projectFile);
    if (!folder.isEmpty()) CreateFolder(folder, "Unable to create the unit output directory [%1].");
    // The unit output switch has three spellings: -N below Delphi2007, -N0 up to DelphiXE2, and
    // -NU from DelphiXE3 on.
    const QString sw = version < Delphi2007   ? QStringLiteral("-N")
                       : version <= DelphiXE2 ? QStringLiteral("-N0")
                                              : QStringLiteral("-NU");
    lines << sw + Quoted(folder.trimmed(), version);
  }

  // 22: packages in parts of at most 1020 characters.
  if (m_UsePackages) {
    QString packages;
    try {
      packages = action.ExpandExpression(m_Packages, true);
    } catch (const EFailAction&) {
      // Unlike the library path, a package list that cannot be expanded does not stop the build:
      // it is written as typed.
      packages = m_Packages;
    }
    OneLine(packages, "Packages");
    while (packages.size() > 1020) lines << QStringLiteral("-LU") + SplitLongString(packages, u';', 1020).trimmed();
    // The remainder after the loop, or the whole list when it was short enough. An empty list
    // writes no -LU line.
    if (!packages.isEmpty()) lines << QStringLiteral("-LU") + packages.trimmed();
  }

  // 23: defines in chunks below 250 characters.
  QString defines;
  // With this option on, m_Conditionals is not used, so a project that cannot be loaded gives no
  // -D line.
  if (m_AlwaysUseConditionalsFromDOF) {
    TDelphiCompilerOptions project;
    if (LoadProjectSettings(version, settingsFile, 1u << usDirectories, configName, platformName, project))
      defines = project.GetConditionals();
  } else if (!m_Conditionals.trimmed().isEmpty()) {
    defines = action.ExpandExpression(m_Conditionals, true);
  }
  if (!defines.trimmed().isEmpty()) {
    // CommaList does not split at semicolons, so they become commas first; Chunks then joins the
    // items with ";" again. "DEBUG;TRACE, X" ends up as -D"DEBUG;TRACE;X".
    defines.replace(QLatin1Char(';'), QLatin1Char(','));
    for (const QString& chunk : Chunks(CommaList(defines), 250)) lines << QStringLiteral("-D") + InQuotes(chunk.trimmed());
  }

  // 24-26.
  const QString bplFolder = PackageFolder(action, m_BPLOutputDir, projectFile, "BPLOutputDir");
  if (!m_BPLOutputDir.trimmed().isEmpty()) lines << QStringLiteral("-LE") + InQuotes(bplFolder);
  // Kept beyond its own switch, because it is the default for the object and BPI folders below.
  const QString dcpFolder = PackageFolder(action, m_DCPOutputDir, projectFile, "DCPOutputDir");
  if (!m_DCPOutputDir.trimmed().isEmpty()) lines << QStringLiteral("-LN") + InQuotes(dcpFolder);
  // Folders left blank inherit: OBJ and BPI take the DCP folder, and HPP takes the BPI folder,
  // whether set or inherited. With the DCP folder alone set to /out, the -NO, -NB and -NH lines
  // all name "/out".
  if (version >= Delphi2006) {
    const QString obj = m_OBJOutputDir.trimmed().isEmpty() ? dcpFolder : PackageFolder(action, m_OBJOutputDir, projectFile, "OBJOutputDir");
    if (!obj.isEmpty()) {
      lines << QStringLiteral("-NO") + InQuotes(obj);
      CreateFolder(obj, kOutputFolderError);
    }
    const QString bpi = m_BPIOutputDir.trimmed().isEmpty() ? dcpFolder : PackageFolder(action, m_BPIOutputDir, projectFile, "BPIOutputDir");
    if (!bpi.isEmpty()) {
      lines << QStringLiteral("-NB") + InQuotes(bpi);
      CreateFolder(bpi, kOutputFolderError);
    }
    const QString hpp = m_HPPOutputDir.trimmed().isEmpty() ? bpi : PackageFolder(action, m_HPPOutputDir, projectFile, "HPPOutputDir");
    if (!hpp.isEmpty()) {
      lines << QStringLiteral("-NH") + InQuotes(hpp);
      CreateFolder(hpp, kOutputFolderError);
    }
  }

  // 27-29.
  if (version >= DelphiXE5)
    GeneratePlatformSDKOptions(action, projectFile, settingsFile, lines, version, platform, configName, inputs);
  if (m_Mapfile >= mfSegments && m_Mapfile <= mfDetailed) {
    // Indexed by the enum value, so the table relies on mfSegments to mfDetailed being 1 to 3. The
    // range test above keeps other values out.
    static const char* const maps[] = {"", "-GS", "-GP", "-GD"};
    lines << QLatin1String(maps[m_Mapfile]);
  }
  if (m_LinkerOutput == loGenerateCOBJ) {
    lines << QStringLiteral("-J");
  } else if (m_LinkerOutput == loGenerateCPlusObj) {
    // The letters are added in a fixed order, so all three options together give -JPHNE.
    QString sw = QStringLiteral("-JP");
    if (m_GenerateHPP) sw += QLatin1Char('H');
    if (m_IncludeNamespaces) sw += QLatin1Char('N');
    if (m_ExportAllSymbols) sw += QLatin1Char('E');
    lines << sw;
  } else if (m_LinkerOutput == loGenerateAllCBuilder && version >= Delphi2006) {
    lines << QStringLiteral("-JL");
    // Depends on -JL, hence its place inside this branch.
    if ((version == Delphi12 || version == Delphi13) && platform == Win64x) lines << QStringLiteral("-JF:COFFI");
  }

  // 30-32.
  if (version == Delphi7 || version >= Delphi2005) {
    for (const QString& warning : m_CompilerWarnings) {
      // The first three characters of the name are cut off and the state follows the "=":
      // "abcNAME=0" gives NAME with state 0.
      const qsizetype eq = warning.indexOf(QLatin1Char('='));
      const QString name = (eq < 0 ? warning : warning.left(eq)).mid(3);
      bool ok = false;
      const int state = eq < 0 ? 1 : warning.mid(eq + 1).trimmed().toInt(&ok);
      // A missing, unreadable or out-of-range state counts as 1, so "abcNAME" and "abcNAME=x" are
      // treated alike.
      const int value = ok && state >= wsFalse && state <= wsError ? state : 1;
      lines << PrefixFromTriState(TCodeGearTriState(value)) + name;
    }
  }
  if (version >= Delphi2005) {
    QString prefixes = m_NamespacePrefixes.isEmpty() ? QString() : action.ExpandExpression(m_NamespacePrefixes, false);
    // Runs even when no prefixes were set, so the -NS line can appear without the option being
    // filled in.
    if (version >= DelphiXE2) prefixes = EnsureNamespaces(prefixes, m_FrameworkType, platform);
    if (!prefixes.isEmpty()) lines << QStringLiteral("-NS") + OneLine(prefixes, "NamespacePrefixes");
    QString ns;
    // A default namespace that cannot be expanded leaves its line out and does not stop the build.
    if (!m_DefaultNamespace.isEmpty() &&
        action.TryExpandExpression(QStringLiteral("Default Namespace"), m_DefaultNamespace, false, ns))
      lines << QStringLiteral("--default-namespace:") + OneLine(ns, "DefaultNamespace");
  }
}

// Returns false, with no lines added, when the version or platform takes no SDK options or when no
// SDK name is found. GenerateCFG ignores the result, so the file is then written without them.
// Expansion errors still throw.
bool TCustomDelphiCompilerOptions::GeneratePlatformSDKOptions(TOrvAction& action, const QString&,
                                                              const QString& settingsFile, QStringList& lines,
                                                              TCompilerVersion version, TPlatform platform,
                                                              const QString& configName,
                                                              const TCFGInputs& inputs) const {
  if (version < DelphiXE5 || !(platform == OSX32 || platform == Linux64 || platform == OSX64 || platform == OSXARM64))
    return false;
  QString sysRoot, frameworkPaths, libPaths;
  // A custom SDK takes its three paths straight from the inputs; the other two kinds read them
  // from an SDK file.
  if (inputs.sdkType == CustomSDK) {
    sysRoot = action.ExpandExpression(inputs.sdkSysRoot, true);
    frameworkPaths = action.ExpandExpression(inputs.sdkFrameworkPath, true);
    libPaths = action.ExpandExpression(inputs.sdkLibPath, true);
  } else {
    QString file;
    // The name comes from the project first and then from the IDE's default for the platform,
    // which AddPlatformSDKDefaults registered. The mask 0 asks the loader for none of the optional
    // sections.
    if (inputs.sdkType == ProjectSDK) {
      TDelphiCompilerOptions project;
      QString name;
      if (LoadProjectSettings(version, settingsFile, 0, configName, PlatformToString(platform), project))
        name = project.GetPlatformSDK(platform);
      if (name.isEmpty())
        name = TDelphiVariables::GetVariable(version, QStringLiteral("SDK_Default_") + PlatformToString(platform));
      if (name.isEmpty()) return false;
      // The IDE keeps its SDK files in the user's application data.
      file = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
             QStringLiteral("/Embarcadero/BDS/%1/%2").arg(CompilerVersionToBDSVersionString(version), name);
    } else {
      file = action.ExpandExpression(inputs.sdkFile, true);
    }
    const std::shared_ptr<IPlatformSDK> sdk = TPlatformSDK::LoadFromFile(file);
    sysRoot = action.ExpandExpression(sdk->GetSystemRoot(), true);
    QString frameworks = sdk->GetFrameworkPaths();
    // The form with the extra bracket has to go first: removing "$(SDKROOT)" from
    // "$(SDKROOT))/System" would leave ")/System" behind.
    frameworks.remove(QStringLiteral("$(SDKROOT))"), Qt::CaseInsensitive);
    frameworks.remove(QStringLiteral("$(SDKROOT)"), Qt::CaseInsensitive);
    frameworkPaths = action.ExpandExpression(frameworks, true);
    libPaths = action.ExpandExpression(sdk->GetLibPaths(), true);
  }
  lines << QStringLiteral("--syslibroot:") + OneLine(sysRoot, "PlatformSDKSysRoot");
  // Linux64 gets the library path and the macOS platforms get the framework path, so the other
  // value is worked out but not written or checked for line breaks.
  if (platform == Linux64) lines << QStringLiteral("--libpath:") + OneLine(libPaths, "PlatformSDKLibPath");
  else lines << QStringLiteral("--frameworkpath:") + OneLine(frameworkPaths, "PlatformSDKFrameworkPath");
  return true;
}
