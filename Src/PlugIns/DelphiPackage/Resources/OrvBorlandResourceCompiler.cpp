/*
 * Runs a command-line resource compiler on one script and reports its output and result through
 * the action's log. BuildCommandLine finds the compiler through a host variable named after the
 * compiler version and expands the properties into parameters; Execute then starts the process,
 * waits and logs what it printed. Failures arrive in two ways, as a false return with a message or
 * as an exception, and Execute turns both into log entries and a false result.
 */
#include "PlugIns/DelphiPackage/Resources/OrvBorlandResourceCompiler.h"

#include "Core/Base/OrvTypes.h"
#include "Core/Sdk/OrvProcess.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiTypes.h"

#include <QFileInfo>

#include <stdexcept>

namespace {

// Text that already starts with a quote is left alone, so a path the user quoted does not get a
// second pair.
QString QuotedIfBlank(const QString& text) {
  if (!text.startsWith(QLatin1Char('"')) && text.contains(QLatin1Char(' ')))
    return QLatin1Char('"') + text + QLatin1Char('"');
  return text;
}

}  // namespace

TCustomBorlandResourceCompilerAction::TCustomBorlandResourceCompilerAction(QObject* parent) : TOrvAction(parent) {
  // Goes with the cancel flag that Execute hands to the process as its abort event.
  SetCanTerminate(true);
}

QString TCustomBorlandResourceCompilerAction::GetFormattedDescription() {
  return GetActionName() + QStringLiteral(" [ %1 ]").arg(m_scriptFile);
}

void TCustomBorlandResourceCompilerAction::GetPropertyAlias(QStringList& list) {
  TOrvAction::GetPropertyAlias(list);
  // The names before "=" are those of the Q_PROPERTY declarations, so renaming a property means
  // changing them here and in GetPropertyHelp.
  list << QStringLiteral("[Compiler]") << QStringLiteral("ScriptFile=Script File")
       << QStringLiteral("EnableMBCS=Enable MBCS") << QStringLiteral("VerboseOutput=Verbose Output")
       << QStringLiteral("CompilerVersion=Compiler Version") << QStringLiteral("ResCompiler=Resource Compiler")
       << QStringLiteral("OutputFileName=Output File Name") << QStringLiteral("IncludePath=Include Path")
       << QStringLiteral("ExtraParams=Extra Parameters");
}

void TCustomBorlandResourceCompilerAction::GetPropertyHelp(QStringList& list) {
  TOrvAction::GetPropertyHelp(list);
  list << QStringLiteral("ScriptFile=Resource Script File (.rc) to compile")
       << QStringLiteral("EnableMBCS=Enable Multi-Byte character Support")
       << QStringLiteral("VerboseOutput=Enable Verbose Compiler Output")
       << QStringLiteral("CompilerVersion=Resource Compiler Version (ie brcc32 from which version of Delphi)")
       << QStringLiteral("ResCompiler=When using Delphi 2010 or above allows you to select which resource compiler to use")
       << QStringLiteral("OutputFileName=Output File Name") << QStringLiteral("IncludePath=Include Path")
       << QStringLiteral("ExtraParams=Use to pass other parameters to brcc32");
}

// Checks the unexpanded property alone; whether the script exists shows only when the compiler
// runs.
bool TCustomBorlandResourceCompilerAction::Validate() {
  if (!m_scriptFile.isEmpty()) return true;
  AddError(QStringLiteral("Script File"), QStringLiteral("Script file has not been set"));
  return false;
}

// `compiler` is empty when the failure came before the compiler was found.
void TCustomBorlandResourceCompilerAction::Unable(const QString& compiler, const QString& why) {
  SendMessage(QStringLiteral("Unable to Execute Resource Compiler (") + compiler + QStringLiteral(") : ") + compiler,
              stError);
  SendMessage(QStringLiteral("--> ") + why, stError);
}

// Returns false for an unknown version or a compiler that is not there, while a failed expansion
// throws and is left to the caller. `parameters` and `scriptFolder` are set only once a compiler
// has been found.
bool TCustomBorlandResourceCompilerAction::BuildCommandLine(QString& compiler, QString& parameters,
                                                            QString& scriptFolder, QString& error) {
  QString prefix;
  try {
    // Throws for a version it does not know, which becomes an ordinary error text here.
    prefix = CompilerVersionToVariablePrefix(m_compilerVersion);
  } catch (const std::exception& e) {
    error = QStringLiteral("Invalid compiler version %1: %2").arg(m_compilerVersion).arg(QString::fromUtf8(e.what()));
    return false;
  }
  // A generation that was never detected has no such variable: that is "not installed", not an expansion error.
  const QString variable = prefix + QStringLiteral("_BRCC32");
  compiler = IsVariableDefined(variable) ? ExpandExpression(QLatin1Char('%') + variable + QLatin1Char('%'), true)
                                         : QString();
  if (compiler.isEmpty()) {
    error = QStringLiteral("Unable to Execute resource compiler");
    return false;
  }
  if (m_compilerVersion >= Delphi2010) {
    // Indexed by TResCompiler, so the order must match the enum: brcc32 is 0, cgrc 1, rc 2.
    static const char* const names[] = {"brcc32.exe", "cgrc.exe", "rc.exe"};
    // The variable names one compiler; the chosen one is taken from the same folder.
    // "C:\D\bin\brcc32.exe" with rc gives "C:\D\bin\rc.exe". Without a separator `slash` is -1,
    // left(0) is empty and the bare name remains. Before Delphi2010 the ResCompiler choice has no
    // effect.
    const qsizetype slash = std::max(compiler.lastIndexOf(QLatin1Char('/')), compiler.lastIndexOf(QLatin1Char('\\')));
    compiler = compiler.left(slash + 1) + QLatin1String(names[m_resCompiler]);
  }
  parameters.clear();
  if (!m_outputFileName.isEmpty())
    parameters += QStringLiteral(" -fo\"%1\" ").arg(ExpandExpression(m_outputFileName, true).trimmed());
  if (m_verboseOutput) parameters += QStringLiteral(" -v ");
  if (!m_includePath.trimmed().isEmpty())
    parameters += QStringLiteral(" -i\"%1\" ").arg(ExpandExpression(m_includePath, true).trimmed());
  // Prepended, so the final order is -m, -fo, -v, -i, the extra parameters and last the script.
  if (m_enableMBCS) parameters.prepend(QStringLiteral(" -m "));
  // Tested after expansion, so a variable that expands to nothing adds no blanks.
  const QString extra = ExpandExpression(m_extraParams, true);
  if (!extra.isEmpty()) parameters += QLatin1Char(' ') + extra + QLatin1Char(' ');
  const QString script = ExpandExpression(m_scriptFile, true);
  // Becomes the working folder of the process.
  scriptFolder = QFileInfo(script).absolutePath();
  parameters += QLatin1Char(' ') + QuotedIfBlank(script);
  return true;
}

bool TCustomBorlandResourceCompilerAction::Execute() {
  QString compiler, parameters, folder, error;
  try {
    if (!BuildCommandLine(compiler, parameters, folder, error)) {
      SendMessage(error, stError);
      return false;
    }
  } catch (const EFailAction& e) {
    // `compiler` keeps what BuildCommandLine had found before it threw, so the log can name it
    // when a later parameter failed to expand.
    Unable(compiler, e.Message());
    return false;
  } catch (const std::exception& e) {
    Unable(compiler, QString::fromUtf8(e.what()));
    return false;
  }
  SendMessage(QStringLiteral("Running Resource compiler : ") + QuotedIfBlank(compiler), stInformation);
  SendMessage(QStringLiteral("with : ") + parameters, stInformation);
  // The log shows the path quoted; the process gets it as it is.
  std::unique_ptr<IProcess> process = TProcess::NewProcess();
  process->SetExecutable(compiler);
  process->SetParameters(parameters);
  process->SetWaitForCompletion(true);
  process->SetHideWindow(true);
  process->SetWorkingDirectory(folder);
  process->SetAbortEvent(CancelFlag());
  QStringList output;
  quint32 exit = 0;
  try {
    // Blocks until the compiler ends; a failed start arrives as an exception, a failed compilation
    // as a non-zero exit code.
    exit = process->ExecuteAndCapture(output);
  } catch (const EFailAction& e) {
    Unable(compiler, e.Message());
    return false;
  } catch (const std::exception& e) {
    Unable(compiler, QString::fromUtf8(e.what()));
    return false;
  }
  // Logged before the exit code is judged, since the compiler's own error lines are the only
  // explanation of a failed compilation.
  SendMessage(output.join(QStringLiteral("\r\n")), stInformation);
  return exit == 0;
}
