/*
 * Turns a Java compiler action into a javac command line, runs it and captures what it prints.
 * Execute is the entry point: it calls GetCommandLine, which may divert a long class path into
 * configFile, writes those lines to a temporary argument file and starts the executable below the
 * JDK directory. Values are quoted by one of two rule sets, depending on whether they land on the
 * command line or in the argument file, and the two must not be mixed. The factory keeps the
 * registered compilers in one ordered list and creates adapters and settings from it by name.
 */
#include "PlugIns/JavaPackage/OrvJavaCompilerSupport.h"

#include "Core/Sdk/OrvCommandLine.h"
#include "Core/Sdk/OrvProcess.h"
#include "PlugIns/JavaPackage/OrvJDKOptions.h"
#include "PlugIns/JavaPackage/OrvJavaCompiler.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryFile>

// The minor version is the enum ordinal: jt15 is 5 and gives "1.5". This holds only while the
// enumerators stay consecutive from jt11. Values outside the known range give an empty text.
QString OrvJavaTargetText(TJavaTarget target) {
  if (target <= OrvJava::jtDefault || target > OrvJava::jt18) return QString();
  return QStringLiteral("1.%1").arg(static_cast<int>(target));
}

namespace {

// The JDK definition the action names; an error naming it when there is none.
IJDKInfoRef RequireJdk(TCustomJavaCompilerAction& action) {
  // A missing options service counts as a missing JDK, so callers get either a usable definition
  // or an exception and need no null test.
  TOrvJDKOptions* options = JDKOptions(action.Services());
  IJDKInfoRef jdk = options ? options->getJDKInfoByName(action.GetJDK()) : nullptr;
  if (!jdk)
    throw EFailAction(QStringLiteral("JDK : ") + action.GetJDK() + QStringLiteral(" : not found - check JDK Settings"));
  return jdk;
}

// One value as one javac argument by the Windows rules; a value the user
// already enclosed in quotes counts by its inside. javac reads any argument
// starting with "@" as an argument file, "@@" as a literal "@".
QString JavacArgument(const QString& text, bool alwaysQuote) {
  QString value = text;
  if (OrvIsDoubleQuoted(text)) {
    const QString inner = text.mid(1, text.size() - 2);
    // The outer quotes are dropped only if the inside can stand alone. An inner quote means the
    // text may be several quoted pieces, and a final backslash would escape the closing quote
    // under the Windows rules; such text is kept as it is.
    if (!inner.contains(u'"') && !inner.endsWith(u'\\')) value = inner;
  }
  // Tested after unquoting, so a quoted "@list" is doubled to "@@list" as well.
  if (value.startsWith(u'@')) value.prepend(u'@');
  // Needs at least one character, so an empty value is not plain and gets quoted instead of
  // vanishing from the command line.
  static const QRegularExpression plain(QStringLiteral(R"(^[^\s"]+$)"));
  if (!alwaysQuote && plain.match(value).hasMatch()) return value;
  return DoubleQuoteString(value, false);
}

// Paths are always quoted, as they may hold blanks.
QString QuotedArgument(const QString& text) { return JavacArgument(text, true); }
// A word such as an encoding name stays bare when it can.
QString OneArgument(const QString& text) { return JavacArgument(text, false); }

// javac's argument file: inside double quotes a backslash escapes the next
// character (\n, \r, \t, \f name control characters) and a bare line break
// ends the token.
QString JavacFileQuote(const QString& text) {
  // For example, C:\new becomes "C:\\new"; with a single backslash javac would read \n as a line
  // break inside the path.
  QString out;
  out.reserve(text.size() + 2);
  out += u'"';
  for (QChar c : text) {
    switch (c.unicode()) {
      case u'\\': out += QStringLiteral("\\\\"); break;
      case u'"': out += QStringLiteral("\\\""); break;
      case u'\n': out += QStringLiteral("\\n"); break;
      case u'\r': out += QStringLiteral("\\r"); break;
      case u'\t': out += QStringLiteral("\\t"); break;
      case u'\f': out += QStringLiteral("\\f"); break;
      default: out += c;
    }
  }
  out += u'"';
  return out;
}

}  // namespace

// The prefix tells the user which option failed to expand, since the inner message alone does not
// name the field.
QString TOrvDefaultCompilerAdapter::Expand(const QString& text, const QString& prefix) const {
  try {
    return m_action->ExpandExpression(text, true);
  } catch (const EFailAction& e) {
    throw EFailAction(prefix + e.Message());
  }
}

QString TOrvDefaultCompilerAdapter::GetCommandLine(IOrvJavaCompilerSettings* customSettings, QStringList& configFile) {
  TCustomJavaCompilerAction& a = *m_action;
  const IJDKInfoRef jdk = RequireJdk(a);
  QString result;

  // The current directory comes first, then the JDK's class path, then the action's own, and the
  // destination last, so earlier entries win when a class exists twice.
  QString cp = Expand(QStringLiteral(".;") + jdk->getClassPath() + u';' + a.GetClassPath(),
                      QStringLiteral("Error expanding ClassPath : "));
  const QString dest =
      Expand(a.GetDestDirectory(), QStringLiteral("Error Expanding Destination Directory : ")).trimmed();
  if (!dest.isEmpty()) cp += u';' + dest;
  // Measured after expansion and with the destination included: 255 characters stay on the command
  // line, 256 go to configFile. The caller must then pass configFile on, or the class path is
  // lost.
  const bool isLong = cp.size() > 255;
  // Skipping empty parts matters because the JDK or the action may have no class path. With an
  // empty JDK path, "lib/a.jar" and destination "out", ".;;lib/a.jar;out" becomes
  // ".:lib/a.jar:out".
  const QStringList entries = cp.split(u';', Qt::SkipEmptyParts);
  // Stored paths are ";"-separated; javac here splits its class path at ":".
  const QString joined = entries.join(u':');
  if (isLong)
    configFile << QStringLiteral(" -classpath ") + JavacFileQuote(joined);
  else
    result += QStringLiteral(" -classpath ") + DoubleQuoteString(joined, true);

  if (!dest.isEmpty()) result += QStringLiteral(" -d ") + QuotedArgument(dest);
  if (a.GetDeprecation()) result += QStringLiteral(" -deprecation");
  if (IsValid(OrvJava::coEncoding) && !a.GetEncoding().trimmed().isEmpty())
    result += QStringLiteral(" -encoding ") + OneArgument(a.GetEncoding().trimmed());

  const TJavaDebugOptions debug = a.GetDebugOptions();
  // All three parts together are written as plain -g, without asking IsValid. A subset needs
  // coDebugOptions, for example "-g:source,lines". What remains turns debug info off explicitly,
  // if the compiler accepts coDebugNone.
  if (debug.testFlag(OrvJava::doSource) && debug.testFlag(OrvJava::doLines) && debug.testFlag(OrvJava::doVars)) {
    result += QStringLiteral(" -g ");
  } else if (IsValid(OrvJava::coDebugOptions) && debug != TJavaDebugOptions()) {
    QStringList words;
    if (debug.testFlag(OrvJava::doSource)) words << QStringLiteral("source");
    if (debug.testFlag(OrvJava::doLines)) words << QStringLiteral("lines");
    if (debug.testFlag(OrvJava::doVars)) words << QStringLiteral("vars");
    result += QStringLiteral(" -g:") + words.join(u',');
  } else if (IsValid(OrvJava::coDebugNone)) {
    result += QStringLiteral(" -g:none");
  }

  if (a.GetDisableWarnings()) result += QStringLiteral(" -nowarn");
  const TJavaTarget target = a.GetTarget();
  // Assertions with a target of at least 1.4 ask for that source level. Otherwise -source is added
  // only when the compiler's own default is newer than the chosen target: default jt16 with target
  // jt13 gives "-source 1.3". An adapter that leaves DefaultSDKVersion at jtDefault never takes
  // the second branch.
  if (a.GetAssertions() && target >= OrvJava::jt14)
    result += QStringLiteral(" -source ") + OrvJavaTargetText(target);
  else if (target != OrvJava::jtDefault && DefaultSDKVersion() > target)
    result += QStringLiteral(" -source ") + OrvJavaTargetText(target);
  if (IsValid(OrvJava::coTarget) && target != OrvJava::jtDefault)
    result += QStringLiteral(" -target ") + OrvJavaTargetText(target);

  const QString sourcePath = Expand(a.GetSourcePath(), QStringLiteral("Error Expanding Source Path : ")).trimmed();
  if (!sourcePath.isEmpty()) result += QStringLiteral(" -sourcepath ") + QuotedArgument(sourcePath);
  if (a.GetVerbose()) result += QStringLiteral(" -verbose");
  const QString boot = Expand(a.GetBootClassPath(), QStringLiteral("Error expanding BootClassPath : ")).trimmed();
  if (!boot.isEmpty()) result += QStringLiteral(" -bootclasspath ") + QuotedArgument(boot);
  const QString ext = Expand(a.GetExtDirs(), QStringLiteral("Error Expanding Extension Dirs : ")).trimmed();
  if (!ext.isEmpty()) result += QStringLiteral(" -extdirs ") + QuotedArgument(ext);
  const QString jvm = Expand(a.GetJVMOptions(), QStringLiteral("Error expanding JVM Options : "));
  if (!a.GetJVMOptions().trimmed().isEmpty()) result += QStringLiteral(" -J") + jvm.trimmed();
  // Custom settings are optional and their text goes in without expansion, unlike the additional
  // arguments that follow.
  if (customSettings) result += u' ' + customSettings->GetCommandLine().trimmed();
  const QString args = Expand(a.GetAdditionalArgs(), QStringLiteral("Error expanding Additional Args : ")).trimmed();
  if (!args.isEmpty()) result += u' ' + args;
  // Source files are not quoted, so the field can hold several names; quoting one that contains
  // blanks is left to the user.
  const QString files = Expand(a.GetSourceFiles(), QStringLiteral("Error expanding Source Files : "));
  result += QStringLiteral("  ") + files;
  return result.trimmed();
}

QString TOrvDefaultCompilerAdapter::GetStartingDir() {
  return Expand(m_action->GetBaseDirectory(), QStringLiteral("Error Expanding BaseDirectory : "));
}

bool TOrvDefaultCompilerAdapter::Execute(IOrvJavaCompilerSettings* customSettings, QStringList& output,
                                         const std::atomic<bool>* event) {
  QStringList configFile;
  // Outside the try block below, so an unknown JDK or a failed expansion leaves Execute as
  // EFailAction. Failures after that point are reported through output and a false result instead.
  QString commandLine = GetCommandLine(customSettings, configFile);
  QString exe = CompilerExe();
  TOrvJDKOptions* options = JDKOptions(m_action->Services());
  const IJDKInfoRef jdk = options ? options->getJDKInfoByName(m_action->GetJDK()) : nullptr;
  // GetCommandLine is virtual, and an override need not look up the JDK, so it is checked again
  // before use.
  if (!jdk) {
    output << QStringLiteral("Could not get JDK info for : ") + m_action->GetJDK();
    return false;
  }
  exe = Expand(jdk->getJDKDir() + u'/' + exe, QStringLiteral("Error expanding JDKDir : "));

  // Removed with the object, however the run ends.
  QTemporaryFile argumentFile(QDir::tempPath() + QStringLiteral("/orvtXXXXXX"));
  try {
    if (!configFile.join(u'\n').trimmed().isEmpty()) {
      // The file must be open before fileName is used, as the XXXXXX part is replaced on opening.
      if (!argumentFile.open())
        throw EFailAction(QStringLiteral("Cannot create the argument file: ") + argumentFile.errorString());
      QByteArray bytes;
      for (const QString& line : configFile) bytes += line.toUtf8() + '\n';
      if (argumentFile.write(bytes) != bytes.size() || !argumentFile.flush())
        throw EFailAction(QStringLiteral("Cannot write the argument file ") + argumentFile.fileName() +
                          QStringLiteral(": ") + argumentFile.errorString());
      // Closing releases the handle before javac opens the file; the file itself stays until
      // argumentFile is destroyed.
      argumentFile.close();
      commandLine += u' ' + OrvQuoteArgumentIfNeeded(u'@' + argumentFile.fileName());
    }
    output << QStringLiteral("Using compiler : ") + exe << QStringLiteral("  with command line  : ") + commandLine;
    // The two header lines and whatever the caller had already collected are saved, then put back
    // in front of the captured lines.
    const QStringList header = output;

    std::unique_ptr<IProcess> process = TProcess::NewProcess();
    process->SetExecutable(exe);
    process->SetWorkingDirectory(GetStartingDir());
    process->SetParameters(commandLine);
    process->SetWaitForCompletion(true);
    process->SetHideWindow(true);
    process->SetAbortEvent(event);
    // javac prints in the locale's encoding, UTF-8 here.
    process->SetOutputCodePage(65001);
    QStringList lines;
    const quint32 code = process->ExecuteAndCapture(lines);
    output = header + lines;
    // Success depends on the exit code alone; warnings in the captured text do not count as
    // failure.
    return code == 0;
  } catch (const EFailAction& e) {
    output << QStringLiteral("An error occurred while running the compiler") << e.Message();
  } catch (const std::exception& e) {
    output << QStringLiteral("An error occurred while running the compiler") << QString::fromLocal8Bit(e.what());
  }
  return false;
}

// The result points into m_defs, so it must not be kept across RegisterCompiler, which may move
// the entries.
const TOrvJavaCompilerDef* TOrvJavaCompilerFactory::FindExact(const QString& name) const {
  for (const auto& [entry, def] : m_defs)
    if (entry.compare(name, Qt::CaseInsensitive) == 0) return &def;
  return nullptr;
}

void TOrvJavaCompilerFactory::RegisterCompiler(const TOrvJavaCompilerAdapterClass& adapterClass,
                                               TOrvJavaCompilerSettingsClass settingsClass,
                                               TOrvJavaCompilerSettingsPageClass settingsPageClass) {
  const TOrvJavaCompilerDef def{adapterClass, settingsClass, settingsPageClass};
  // Replacing in place keeps the order, which matters because CreateAdapter takes the first
  // matching prefix. The key also keeps its first spelling.
  for (auto& [entry, existing] : m_defs)
    if (entry.compare(adapterClass.name, Qt::CaseInsensitive) == 0) {
      existing = def;
      return;
    }
  m_defs.emplace_back(adapterClass.name, def);
}

void TOrvJavaCompilerFactory::GetCompilerNames(QStringList& list) const {
  list.clear();
  for (const auto& entry : m_defs) list << entry.first;
}

std::unique_ptr<TOrvDefaultCompilerAdapter> TOrvJavaCompilerFactory::CreateAdapter(
    const QString& name, TCustomJavaCompilerAction* action) const {
  const TOrvJavaCompilerDef* def = FindExact(name);
  if (!def) {
    // "Sun Javac 1.6.0" is served by "Sun Javac 1.6".
    for (const auto& [entry, candidate] : m_defs)
      if (!entry.isEmpty() && name.startsWith(entry, Qt::CaseSensitive)) {
        def = &candidate;
        break;
      }
  }
  if (!def || !def->adapterClass.create) return nullptr;
  return def->adapterClass.create(action);
}

// There is no prefix fallback here, so a name that gets an adapter through its prefix gets null
// settings.
TOrvJavaCompilerSettings* TOrvJavaCompilerFactory::CreateSettings(const QString& name) const {
  const TOrvJavaCompilerDef* def = FindExact(name);
  if (!def || !def->settingsClass) return nullptr;
  // newInstance needs a constructor marked Q_INVOKABLE that can be called without arguments, or
  // the result is null.
  return qobject_cast<TOrvJavaCompilerSettings*>(def->settingsClass->newInstance());
}

// Searches by the settings' class name, not the compiler's. If several compilers share one
// settings class, the page of the first registered is returned.
TOrvJavaCompilerSettingsPageClass TOrvJavaCompilerFactory::GetSettingsPageClass(
    const QString& settingsClassName) const {
  for (const auto& entry : m_defs)
    if (entry.second.settingsClass && QLatin1String(entry.second.settingsClass->className()) == settingsClassName)
      return entry.second.settingsPageClass;
  return nullptr;
}

// Created on first use, so registrations made during static initialisation of other units find it
// ready.
TOrvJavaCompilerFactory& OrvJavaCompilerFactory() {
  static TOrvJavaCompilerFactory factory;
  return factory;
}
