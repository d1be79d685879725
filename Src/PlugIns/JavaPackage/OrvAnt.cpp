/*
 * Runs an Ant build through /bin/sh and a temporary wrapper script, then judges it by exit code
 * and standard error. Execute reserves the script's path in m_wrapperPath before the base class
 * runs; GetCommandLine later fills that file, so it depends on the path being set.
 * BuildAntArguments feeds two outputs from the same values: a plain list that is shell-quoted into
 * the script, and a rendering for the log. BeforeExecute clears m_errorOutput, OnStdErrData sets
 * it and InterpretResult reads it at the end.
 */
#include "PlugIns/JavaPackage/OrvAnt.h"

#include "Core/Sdk/OrvCommandLine.h"
#include "PlugIns/JavaPackage/OrvJDKOptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

TAntAction::TAntAction(QObject* parent) : TOrvExecuteAbstractAction(parent) {
  SetLiveCapture(true);
  // Standard error stays a stream of its own: Fail on Warnings watches it.
  SetRedirectStdErr(false);
  // Ant and the shell print UTF-8 under a UTF-8 locale.
  SetOutputEncoding(65001);
}

bool TAntAction::Execute() {
  QTemporaryFile wrapper(QDir::tempPath() + QStringLiteral("/OrvAntWrapperXXXXXX.sh"));
  // Deletion is left to removeWrapper, which can log a failure; this object would otherwise remove
  // the file silently when it is destroyed.
  wrapper.setAutoRemove(false);
  if (!wrapper.open()) {
    SendMessage(
        QStringLiteral("Failed to create temporary wrapper batch file in Temp directory : ") + wrapper.errorString(),
        stError);
    return false;
  }
  m_wrapperPath = wrapper.fileName();
  // The reserved name is what counts here; GetCommandLine reopens the path and writes the script.
  wrapper.close();
  const auto removeWrapper = [this] {
    QFile file(m_wrapperPath);
    if (file.exists() && !file.remove())
      SendMessage(QStringLiteral("WARNING : Failed to delete wrapper batch file ") + m_wrapperPath +
                      QStringLiteral(" : ") + file.errorString(),
                  stWarning);
  };
  // The normal and the throwing path both delete the script, and an exception goes on to the
  // caller unchanged.
  try {
    const bool ok = TOrvExecuteAbstractAction::Execute();
    removeWrapper();
    return ok;
  } catch (...) {
    removeWrapper();
    throw;
  }
}

// For each quote in the text, closes the quoted run, adds an escaped quote and opens a new run:
// it's becomes 'it'\''s'. Empty text becomes '', which still counts as one argument.
QString TAntAction::ShellQuote(const QString& text) {
  QString quoted = text;
  quoted.replace(u'\'', QLatin1String("'\\''"));
  return u'\'' + quoted + u'\'';
}

// Stops at the first value that fails, so both outputs may be partly filled when it returns false.
bool TAntAction::BuildAntArguments(QStringList& arguments, ICommandLineBuilder& display) {
  if (!IsVariableDefined(QStringLiteral("ANT_HOME"))) {
    SendMessage(QStringLiteral("ANT_HOME environment variable not set."), stError);
    return false;
  }
  if (!IsVariableDefined(QStringLiteral("JAVA_HOME"))) {
    SendMessage(QStringLiteral("JAVA_HOME environment variable not set."), stError);
    return false;
  }
  // A null value means an option without a value; an empty but non-null one is still passed as an
  // argument of its own.
  const auto add = [&](const QString& option, const QString& value, int kind) {
    arguments << option;
    if (!value.isNull()) arguments << value;
    display.AddArgument(option, value, kind);
  };
  if (m_logLevel == llQuiet) add(QStringLiteral("-quiet"), QString(), akArgument);
  if (m_logLevel == llVerbose) add(QStringLiteral("-verbose"), QString(), akArgument);

  QString buildFile;
  if (!TryExpandExpression(QStringLiteral("Build File"), m_buildFile, true, buildFile)) return false;
  if (!QFileInfo(buildFile).isFile()) {
    SendMessage(QStringLiteral("Build file does not exist : ") + buildFile, stError);
    return false;
  }
  add(QStringLiteral("-buildfile"), buildFile, akArgument);

  // Splits at the first equals sign: opts=a=b gives the name opts and the value a=b. Lines without
  // the sign or with a blank name are passed over without a message.
  for (const QString& line : m_properties) {
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0) continue;
    const QString name = line.left(eq);
    if (name.trimmed().isEmpty()) continue;
    QString expandedName;
    QString expandedValue;
    if (!TryExpandExpression(QStringLiteral("Property"), name, true, expandedName)) return false;
    if (!TryExpandExpression(QStringLiteral("Value"), line.mid(eq + 1), true, expandedValue)) return false;
    // One argument whatever the value holds.
    add(QStringLiteral("-D") + expandedName + u'=' + expandedValue, QString(), akArgument);
  }

  QString propFile;
  if (!TryExpandExpression(QStringLiteral("Property file"), m_propFile, false, propFile)) return false;
  if (!propFile.trimmed().isEmpty()) add(QStringLiteral("-propertyfile"), propFile, akArgument);
  if (m_emacsFlag) add(QStringLiteral("-emacs"), QString(), akArgument);
  if (m_outputToLog) {
    QString logFile;
    if (!TryExpandExpression(QStringLiteral("Logfile"), m_logFile, true, logFile)) return false;
    // A null result would drop the value and let Ant take the next argument as the log file, so it
    // becomes an empty string.
    add(QStringLiteral("-logfile"), logFile.isNull() ? QStringLiteral("") : logFile, akArgument);
  }
  if (m_customLogger) {
    QString logger;
    if (!TryExpandExpression(QStringLiteral("Custom Logger Class"), m_loggerClass, true, logger)) return false;
    add(QStringLiteral("-logger"), logger.isNull() ? QStringLiteral("") : logger, akQuoted);
  }
  QString targets;
  if (!TryExpandExpression(QStringLiteral("Targets"), m_targets, false, targets)) return false;
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  // Split after expansion, so one variable may hold several targets. With no targets nothing is
  // added, and Ant runs the build file's default target.
  arguments << targets.split(blanks, Qt::SkipEmptyParts);
  if (!targets.isEmpty()) display.AddArgument(QString(), targets, akAsIs);
  return true;
}

// The exit code is saved at once because echo would replace $? with its own.
QByteArray TAntAction::WrapperScript(const QString& antCommand) {
  return (QStringLiteral("#!/bin/sh\n") + antCommand +
          QStringLiteral("\ncode=$?\necho \"Ant.bat returned exit code $code\"\nexit $code\n"))
      .toUtf8();
}

bool TAntAction::GetCommandLine(ICommandLineBuilder& builder) {
  QStringList arguments;
  TCommandLine display;
  display.SetSeparator(QStringLiteral(" "));
  if (!BuildAntArguments(arguments, display)) return false;
  const TOrvAntOptions* options = AntOptions(Services());
  QString location;
  if (!TryExpandExpression(QStringLiteral("Ant Location"), options ? options->GetAntLocation() : QString(), true,
                           location)) {
    SendMessage(QStringLiteral("Ant.bat not found, check location in Options"), stError);
    return false;
  }
  // The log shows the command as the builder renders it; the wrapper runs the
  // shell-quoted form, in which nothing is read by the shell.
  SendMessage(QStringLiteral("Ant Command : \"") + location + QStringLiteral("\" ") + display.DisplayText(),
              stInformation);
  // Each argument is quoted by itself, so a value with blanks stays a single argument.
  QString command = ShellQuote(location);
  for (const QString& argument : arguments) command += u' ' + ShellQuote(argument);

  QFile file(m_wrapperPath);
  const QByteArray script = WrapperScript(command);
  // The size check catches a short write, and flush brings out errors held back by buffering
  // before the shell reads the script.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(script) != script.size() || !file.flush()) {
    SendMessage(QStringLiteral("Failed to write out Ant.bat wrapper batch file ") + m_wrapperPath +
                    QStringLiteral(". Error : ") + file.errorString(),
                stError);
    return false;
  }
  file.close();
  // The POSIX shell reads the wrapper, so it needs no execute permission.
  builder.AddArgument(m_wrapperPath, QString(), 2);
  return true;
}

// Clears the flag for the new run, so standard error from an earlier run of the same action can't
// fail this one.
void TAntAction::BeforeExecute(ICommandLineBuilder& builder) {
  TOrvExecuteAbstractAction::BeforeExecute(builder);
  m_errorOutput = false;
}

QString TAntAction::GetExecutable() { return QStringLiteral("/bin/sh"); }

// The build file's folder with its closing slash: /src/app/build.xml gives /src/app/. Without a
// slash lastIndexOf returns -1, so the result is empty.
QString TAntAction::GetStartingDir(const QString&) {
  QString buildFile;
  if (!TryExpandExpression(QStringLiteral("Build File"), m_buildFile, false, buildFile)) return QString();
  return buildFile.left(buildFile.lastIndexOf(u'/') + 1);
}

void TAntAction::OnStdErrData(IProcess& process, const QString& line) {
  TOrvExecuteAbstractAction::OnStdErrData(process, line);
  m_errorOutput = true;
}

// A nonzero code fails whatever was logged; the flag can only turn a zero exit code into a
// failure.
bool TAntAction::InterpretResult(quint32 exitCode) {
  if (exitCode == 0 && m_failOnWarnings && m_errorOutput) {
    SendMessage(QStringLiteral("\"Fail on Warnings\" property enabled. Failing because of Error/Warning log messages."),
                stError);
    return false;
  }
  return exitCode == 0;
}

void TAntAction::OnFailure(quint32) { SendMessage(QStringLiteral("Failed"), stError); }

// Checks both settings before returning, so two missing values are reported together. It looks for
// empty text; whether the build file exists is tested in BuildAntArguments.
bool TAntAction::Validate() {
  bool ok = true;
  const TOrvAntOptions* options = AntOptions(Services());
  if (!options || options->GetAntLocation().isEmpty()) {
    AddError(QStringLiteral("Ant location"),
             QStringLiteral("The Ant Location has not been set, please check Tools->Options"));
    ok = false;
  }
  if (m_buildFile.isEmpty()) {
    AddError(QStringLiteral("Build File"), QStringLiteral("The Build File has not been set"));
    ok = false;
  }
  return ok;
}
