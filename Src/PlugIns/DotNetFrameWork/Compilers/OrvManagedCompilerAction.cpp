/*
 * Turns the action's option fields into a compiler response file and passes the compiler that
 * file's path. GetCommandLine drives the work: it expands the project directory, has
 * GenerateResponseFile collect the lines, checks them, replaces the old file and adds the
 * argument. The line builders expand their values first and return false when that fails, which
 * ends the run before the file is touched. GetCommandLine stores the path in m_responseFile, and
 * OnSuccess and OnFailure use it to delete the file unless it is to be kept.
 */
#include "PlugIns/DotNetFrameWork/Compilers/OrvManagedCompilerAction.h"

#include "Core/Sdk/OrvProcess.h"
#include "PlugIns/DotNetFrameWork/OrvDotNetUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The name is fixed, so each run in a project directory replaces the file of the run before.
const QString kResponseFileName = QStringLiteral("orvresp.rsp");

// The kind steers AddResourceLines: link items keep their text as written, the others are trimmed
// and unquoted. Only embedded and extra items can get a generated name.
enum TResourceKind { rkLink, rkEmbedded, rkExtra, rkLicence };

// Returns at least one piece, and neighbouring separators give empty ones: "a;,b" split at ";,"
// yields "a", "" and "b". Callers must skip the empty pieces they do not want.
QStringList SplitAny(const QString& text, const QString& separators) {
  QStringList out;
  QString current;
  for (QChar c : text) {
    if (separators.contains(c)) {
      out << current;
      current.clear();
    } else {
      current += c;
    }
  }
  out << current;
  return out;
}

// A value with a blank and no quote of its own is quoted once.
QString QuoteIfBlank(const QString& value) {
  if (value.contains(u' ') && !value.contains(u'"')) return u'"' + value + u'"';
  return value;
}

}  // namespace

QString OrvEscapeBareAmpersands(const QString& text) {
  // The lookahead passes over the five predefined XML entities and numeric references, so "a & b
  // &lt; &#38;" becomes "a &amp; b &lt; &#38;". Another named entity is escaped too: "&nbsp;"
  // turns into "&amp;nbsp;".
  static const QRegularExpression bare(
      QStringLiteral("&(?!(?:amp|lt|gt|quot|apos);|#[0-9]+;|#x[0-9A-Fa-f]+;)"));
  QString out = text;
  out.replace(bare, QStringLiteral("&amp;"));
  return out;
}

TOrvManagedCompilerAction::TOrvManagedCompilerAction(QObject* parent) : TOrvDotNetAction(parent) {
  // A virtual call in a constructor runs this class's version, so a derived ResetOptions is not
  // reached from here.
  ResetOptions();
  SetOverrideSDKDefault(false);
  m_libLocations.clear();
  m_keepResponseFile = true;
  // AddScripts is virtual: each project action calls it from its own constructor.
}

// Not every field is reset: m_noLogo, m_outputInUTF8, m_rootNameSpace and m_libLocations, among
// others, keep their values. A caller that needs those fresh must set them itself.
void TOrvManagedCompilerAction::ResetOptions() {
  m_optimize = false;
  m_outputFile.clear();
  m_target = TOrvDotNetEnums::Lib;
  m_modules.clear();
  m_references.clear();
  m_debug = TOrvDotNetEnums::DebugFull;
  m_supressWarnings.clear();
  m_warnAsError = false;
  m_defines.clear();
  m_linkResources.clear();
  m_resources.clear();
  m_icon.clear();
  m_win32Resources.clear();
  m_baseAddress.clear();
  m_codePage.clear();
  m_mainClass.clear();
  m_recurseDir.clear();
  m_recurseFiles.clear();
  m_files.clear();
  m_projectDir.clear();
  m_licenses.clear();
  m_extraResources.clear();
}

// Appends at most one line and returns false only when an expansion fails, so true does not mean
// that a line was written. With switch "/out" and value "my app.exe" the line is /out:"my
// app.exe"; a second value follows the closing quote after the separator.
bool TOrvManagedCompilerAction::AddOptionToResponseFile(const QString& switchText, const QString& caption,
                                                        const QString& value, const QString& second,
                                                        QStringList& lines, bool addIfEmpty,
                                                        const QString& separator) {
  QString expanded, expandedSecond;
  if (!TryExpandExpression(caption, value.trimmed(), true, expanded)) return false;
  if (!TryExpandExpression(caption + QStringLiteral(" (2nd parameter)"), second.trimmed(), true, expandedSecond))
    return false;
  // The test is on the expanded text, since an expression may expand to nothing. The second value
  // is then dropped, and at most the bare switch is written.
  if (!expanded.isEmpty()) {
    QString v = QuoteIfBlank(expanded);
    if (!expandedSecond.isEmpty()) v += separator + expandedSecond;
    lines << switchText + u':' + v;
  } else if (addIfEmpty) {
    lines << switchText;
  }
  return true;
}

bool TOrvManagedCompilerAction::AddMultiplePathsToResponseFile(const QString& caption, const QString& switchName,
                                                               QStringList& lines, const QString& value) {
  QString expanded;
  if (!TryExpandExpression(caption, value, true, expanded)) return false;
  if (expanded.isEmpty()) return true;
  // Splitting after expansion lets one variable supply several paths: "a.dll;b.dll," gives two
  // lines.
  for (const QString& item : SplitAny(expanded, QStringLiteral(";,"))) {
    // An empty piece (a trailing separator) names nothing.
    if (item.trimmed().isEmpty()) continue;
    lines << u'/' + switchName + u':' + DoubleQuoteString(item.trimmed(), true);
  }
  return true;
}

// Writes one line for each accepted item of a comma-separated list. "a.bmp=Logo" becomes
// "a.bmp,Logo", the file and name form the compiler takes. An item without "=" may get a name
// built from the root namespace and its path.
bool TOrvManagedCompilerAction::AddResourceLines(const QString& caption, const QString& value,
                                                 const QString& switchText, int kind, const QString& projectDir,
                                                 QStringList& lines) {
  QString expanded;
  if (!TryExpandExpression(caption, value, true, expanded)) return false;
  if (expanded.isEmpty()) return true;
  for (QString item : expanded.split(u',')) {
    QString file = item;
    QString logical;
    const qsizetype eq = item.indexOf(u'=');
    if (eq >= 0) {
      file = item.left(eq);
      logical = item.mid(eq + 1);
    }
    if (kind != rkLink) file = StripQuotes(file.trimmed());
    if (kind != rkLink && file.isEmpty()) continue;
    const QString whole = logical.isEmpty() ? file : file + u',' + logical;
    if (kind == rkLink) {
      lines << switchText + DoubleQuoteString(whole, true);
      continue;
    }
    // A generated name needs a root namespace and an item without "=". Embedded files ending in
    // .resources keep their own name, but extra ones still get a generated name.
    const bool wantsName =
        !m_rootNameSpace.isEmpty() && eq < 0 &&
        (kind == rkExtra ||
         (kind == rkEmbedded && !QFileInfo(StripQuotes(file)).fileName().toLower().endsWith(QStringLiteral(".resources"))));
    if (wantsName) {
      QString relative = file;
      // projectDir comes from GetCommandLine with its trailing delimiter, so the remainder does
      // not begin with one. With root App and folder C:\P\, the file C:\P\img\a.bmp is named
      // App.img.a.bmp.
      if (!projectDir.isEmpty() && relative.startsWith(projectDir)) relative = relative.mid(projectDir.size());
      relative.replace(u'\\', u'.').replace(u'/', u'.');
      lines << switchText + DoubleQuoteString(file, true) + u',' +
                   DoubleQuoteString(m_rootNameSpace + u'.' + relative, true);
    } else {
      lines << switchText + DoubleQuoteString(whole, true);
    }
  }
  return true;
}

// Returns false at the first value that fails to expand, and lines may then hold part of the
// options, so the caller must discard them.
bool TOrvManagedCompilerAction::GenerateResponseFile(const QString& projectDir, QStringList& lines) {
  // m_target is the index, so the order here must follow the values of its enumeration, and a new
  // target needs an entry.
  static const char* targets[] = {"/target:exe", "/target:library", "/target:module", "/target:winexe"};
  lines << QLatin1String(targets[m_target]);
  if (m_optimize) lines << QStringLiteral("/optimize");
  if (!m_modules.isEmpty() &&
      !AddOptionToResponseFile(QStringLiteral("/addmodule"), QStringLiteral("Modules"), m_modules, {}, lines, false))
    return false;
  if (!m_references.isEmpty() &&
      !AddMultiplePathsToResponseFile(QStringLiteral("References"), QStringLiteral("reference"), lines, m_references))
    return false;
  // The value is empty on purpose: addIfEmpty makes the builder write the bare switch.
  if (m_noLogo &&
      !AddOptionToResponseFile(QStringLiteral("/nologo"), QStringLiteral("Suppress Compiler Info"), {}, {}, lines, true))
    return false;
  // Other debug settings write no line and leave the choice to the compiler.
  if (m_debug == TOrvDotNetEnums::DebugFull) lines << QStringLiteral("/debug:full");
  else if (m_debug == TOrvDotNetEnums::DebugPDBOnly) lines << QStringLiteral("/debug:pdbonly");
  if (!m_supressWarnings.isEmpty() &&
      !AddOptionToResponseFile(QStringLiteral("/nowarn"), QStringLiteral("No warnings"), m_supressWarnings, {}, lines,
                               false))
    return false;
  if (m_warnAsError) lines << QStringLiteral("/warnaserror+");
  if (!m_defines.isEmpty() && !AddOptionToResponseFile(QStringLiteral("/define"),
                                                       QStringLiteral("Define Preprocessor Symbols"), m_defines, {},
                                                       lines, false))
    return false;
  if (!AddResourceLines(QStringLiteral("Link Resource"), m_linkResources, QStringLiteral("/linkresource:"), rkLink,
                        projectDir, lines) ||
      !AddResourceLines(QStringLiteral("Resource"), m_resources, QStringLiteral("/resource:"), rkEmbedded, projectDir,
                        lines) ||
      !AddResourceLines(QStringLiteral("Resource"), m_extraResources, QStringLiteral("/resource:"), rkExtra,
                        projectDir, lines) ||
      !AddResourceLines(QStringLiteral("Licenses"), m_licenses, QStringLiteral("/resource:"), rkLicence, projectDir,
                        lines))
    return false;
  // The base address is written only for libraries and modules; for the two exe targets a filled
  // field is ignored.
  const bool library = m_target == TOrvDotNetEnums::Lib || m_target == TOrvDotNetEnums::Module;
  if (library && !m_baseAddress.isEmpty() &&
      !AddOptionToResponseFile(QStringLiteral("/baseaddress"), QStringLiteral("Base Address"), m_baseAddress, {},
                               lines, false))
    return false;
  if (!m_codePage.isEmpty() && !AddOptionToResponseFile(QStringLiteral("/codepage"), QStringLiteral("Code Page"),
                                                        m_codePage, {}, lines, false))
    return false;
  if (!m_mainClass.isEmpty() && !AddOptionToResponseFile(QStringLiteral("/main"), QStringLiteral("Main Class"),
                                                         m_mainClass, {}, lines, false))
    return false;
  if (!m_outputFile.isEmpty() && !AddOptionToResponseFile(QStringLiteral("/out"), QStringLiteral("Output File"),
                                                          m_outputFile, {}, lines, false))
    return false;
  // The folder is quoted on its own and the pattern follows it: "my src" with "*.jsl" gives
  // /recurse:"my src"\*.jsl. Without a folder the pattern stands alone.
  if (!m_recurseDir.isEmpty() || !m_recurseFiles.isEmpty()) {
    const QString caption = QStringLiteral("Recurse Directory");
    QString dir, files;
    if (!TryExpandExpression(caption, m_recurseDir, true, dir)) return false;
    if (!TryExpandExpression(caption + QStringLiteral(" (2nd parameter)"), m_recurseFiles, true, files)) return false;
    QString value;
    if (!m_recurseDir.isEmpty()) {
      value = QuoteIfBlank(dir);
      if (!m_recurseDir.endsWith(u'\\') && !m_recurseFiles.startsWith(u'\\')) value += u'\\';
      value += files;
    } else {
      value = files;
    }
    lines << QStringLiteral("/recurse:") + value;
  }
  if (m_outputInUTF8) lines << QStringLiteral("/utf8output");
  QString files;
  if (!TryExpandExpression(QStringLiteral("Files"), m_files, true, files)) return false;
  // A recurse pattern is enough to go on without listed files, but a recurse folder without a
  // pattern is not.
  if (files.isEmpty() && m_recurseFiles.isEmpty()) {
    SendMessage(QStringLiteral("No Files to Compile!"), stError);
    return false;
  }
  // Files are divided at ";" only, unlike references, so a comma stays part of the file name.
  if (!files.isEmpty())
    for (const QString& piece : files.split(u';')) lines << DoubleQuoteString(piece, true);
  return true;
}

bool TOrvManagedCompilerAction::SaveResponseLines(const QString& path, const QStringList& lines) {
  QByteArray bytes("\xEF\xBB\xBF");
  for (const QString& line : lines) bytes += line.toUtf8() + "\r\n";
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  // A short write counts as a failure, so the caller does not start the compiler on a cut-off
  // file.
  return file.write(bytes) == bytes.size();
}

bool TOrvManagedCompilerAction::RemoveOldFile(const QString& path) {
  const QFileInfo info(path);
  // exists() follows links and is false for a dangling one, hence the extra test. The link itself
  // must go, or the later write would pass through it to its target.
  if (!info.exists() && !info.isSymLink()) return true;
  // A read-only file stays, as it would on Windows, although its folder would let it go.
  if (!info.isSymLink() && !info.permission(QFile::WriteOwner)) return false;
  return QFile::remove(path);
}

bool TOrvManagedCompilerAction::GetCommandLine(ICommandLineBuilder& builder) {
  QString dir;
  if (!TryExpandExpression(QStringLiteral("Project Directory"), m_projectDir, true, dir)) return false;
  dir = OrvEnsureTrailingDelimiter(dir);
  QStringList lines;
  // GenerateResponseFile is virtual, and the line check comes after it so that lines added by a
  // derived class are checked too.
  if (!GenerateResponseFile(dir, lines)) return false;
  // The compiler reads one option a line: a value with a line break would become options of its own.
  for (const QString& line : lines)
    if (line.contains(u'\n') || line.contains(u'\r')) {
      // Breaks become blanks here so that the message itself stays on one line.
      SendMessage(QStringLiteral("A compiler option holds a line break and was refused : ") +
                      QString(line).replace(u'\r', u' ').replace(u'\n', u' '),
                  stError);
      return false;
    }
  m_responseFile = dir + kResponseFileName;
  // The old file must go before the new one is written; if either step fails, the command gets no
  // argument.
  if (!RemoveOldFile(m_responseFile) || !SaveResponseLines(m_responseFile, lines)) {
    SendMessage(QStringLiteral("Could not create the response file: ") + m_responseFile, stError);
    return false;
  }
  builder.AddArgument(u'@' + DoubleQuoteString(m_responseFile, false), QString(), akArgument);
  SendMessage(QStringLiteral("Using compiler response file : ") + m_responseFile, stInformation);
  return true;
}

// Ignores the default and returns the expanded project directory, the same folder that receives
// the response file. Relative paths in that file therefore start from there. The result is empty
// when expansion fails.
QString TOrvManagedCompilerAction::GetStartingDir(const QString& defaultDir) {
  Q_UNUSED(defaultDir);
  QString dir;
  if (!TryExpandExpression(QStringLiteral("Project Directory"), m_projectDir, true, dir)) {
    SendMessage(QStringLiteral("ERROR! Unable to expand project directory"), stError);
    return {};
  }
  return OrvEnsureTrailingDelimiter(dir);
}

// Does nothing until GetCommandLine has set m_responseFile. It belongs after the compiler has
// ended, because the compiler reads its options from this file.
void TOrvManagedCompilerAction::RemoveResponseFile() {
  if (!m_keepResponseFile && !m_responseFile.isEmpty() && QFileInfo::exists(m_responseFile))
    QFile::remove(m_responseFile);
}

void TOrvManagedCompilerAction::OnSuccess(quint32 exitCode) {
  TOrvDotNetAction::OnSuccess(exitCode);
  SendMessage(QStringLiteral("Project Compiled OK."), stSuccess);
  RemoveResponseFile();
}

void TOrvManagedCompilerAction::OnFailure(quint32 exitCode) {
  TOrvDotNetAction::OnFailure(exitCode);
  RemoveResponseFile();
}

void TOrvManagedCompilerAction::OnStdOutData(IProcess& process, const QString& data) {
  TOrvDotNetAction::OnStdOutData(process, data);
  // "\r\n" comes first so that the pair counts as one break. "a\r\n" still yields "a" and an empty
  // line, so an override of OnStdOutLine must accept empty text.
  static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
  for (const QString& line : data.split(breaks)) OnStdOutLine(line);
}

// Turns "name|platform" into a plain name or a "platform\name" path. "Debug|.NET" gives "Debug",
// but for the Compact Framework it gives ".NET\Debug", because "Pocket PC" is the plain platform
// there. A name without a bar is returned unchanged.
QString TOrvManagedCompilerAction::UnMangleConfigName(const QString& config) {
  const qsizetype bar = config.indexOf(u'|');
  if (bar < 0) return config;
  const QString name = config.left(bar);
  const QString platform = config.mid(bar + 1);
  const QString plain = IsCompactFramework() ? QStringLiteral("Pocket PC") : QStringLiteral(".NET");
  return platform == plain ? name : platform + u'\\' + name;
}

// These defaults let an action without project-specific readers load nothing extra.
void TOrvManagedCompilerAction::LoadSettingsFromProjFile(const TOrvXmlNode&) {}
void TOrvManagedCompilerAction::LoadConfigCompilerOptionsFromProjFile(const TOrvXmlNode&) {}
// True means nothing failed, so an action without other settings does not report an error.
bool TOrvManagedCompilerAction::LoadCompilerOtherSettings(const TOrvXmlNode&) { return true; }
// False leaves nameSpace untouched, so a caller must test the result before using it.
bool TOrvManagedCompilerAction::DetectNameSpace(const QString&, QString&) { return false; }
TDotNetVSVersion TOrvManagedCompilerAction::DetectVSVersion(const TOrvXmlNode&) { return TOrvCompilerEnums::vsInvalid; }
QString TOrvManagedCompilerAction::GetCompilerTypeInProjectFile(const QString&) { return {}; }
