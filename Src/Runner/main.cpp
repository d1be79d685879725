// orvrun: runs a project from the command line.
//   orvrun PROJECT [--var NAME=VALUE]...   run; exit 0 success, 1 failure, 2 usage or load error, 130 stopped
//   orvrun --validate PROJECT              validate only; load warnings fail it
//   orvrun --list-actions                  type id, category and display name of every registered action
//   orvrun --help | --version
//   --options FILE                         where global options live (default: $ORV_OPTIONS_FILE, else
//                                          $XDG_CONFIG_HOME/orvanto/options.ini)
//   --                                     what follows is the project, even when it starts with "-"
#include "Runner/OrvConsoleLog.h"

#include "Core/Host/OrvHost.h"
#include "Core/Host/OrvMaskingLog.h"
#include "Core/Host/OrvObjectValueStore.h"
#include "Core/Host/OrvOptionsStore.h"
#include "Core/Host/OrvProject.h"
#include "Core/Host/OrvProjectRunner.h"
#include "Core/Sdk/TOrvAction.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kExitSuccess = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitStopped = 130;

int g_stopPipe[2] = {-1, -1};

// Only async-signal-safe work here: wake the watcher thread.
void OnStopSignal(int) {
  const char byte = 1;
  [[maybe_unused]] ssize_t n = ::write(g_stopPipe[1], &byte, 1);
}

constexpr const char* kUsage =
    "usage: orvrun [--options FILE] PROJECT [--var NAME=VALUE]...\n"
    "       orvrun --validate [--options FILE] PROJECT [--var NAME=VALUE]...\n"
    "       orvrun --list-actions\n"
    "       orvrun --help | --version\n"
    "\n"
    "Runs the project's actions in order and logs each one on standard output.\n"
    "\n"
    "  --validate        check the project and every enabled action, run nothing;\n"
    "                    a problem or a load warning fails the check\n"
    "  --var NAME=VALUE  the value a project variable starts the run with\n"
    "  --options FILE    the global options file (default: $ORV_OPTIONS_FILE, else\n"
    "                    $XDG_CONFIG_HOME/orvanto/options.ini)\n"
    "  --list-actions    type id, category and name of every action the packages offer\n"
    "  --                the next argument is the project, even if it starts with \"-\"\n"
    "  -h, --help        this text\n"
    "  --version         the runner's version\n"
    "\n"
    "Exit status: 0 success, 1 failure, 2 usage or load error, 130 stopped.\n";

void PrintErr(const QString& text) { std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData()); }

struct Options {
  bool listActions = false;
  bool validateOnly = false;
  QString project;
  QString optionsFile;
  QList<QPair<QString, QString>> variables;
};

enum class TParsed { Run, Help, Version, Usage };

TParsed ParseArguments(const QStringList& args, Options& options) {
  const auto setProject = [&](const QString& a) {
    if (options.project.isEmpty()) {
      options.project = a;
      return true;
    }
    PrintErr(QStringLiteral("orvrun: only one project can be run, got \"%1\" too").arg(a));
    return false;
  };
  bool optionsEnded = false;
  for (int i = 1; i < args.size(); ++i) {
    const QString& a = args[i];
    if (optionsEnded || a == QLatin1String("-") || !a.startsWith(QLatin1Char('-'))) {
      if (!setProject(a)) return TParsed::Usage;
    } else if (a == QLatin1String("--")) {
      optionsEnded = true;
    } else if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
      return TParsed::Help;
    } else if (a == QLatin1String("--version")) {
      return TParsed::Version;
    } else if (a == QLatin1String("--list-actions")) {
      options.listActions = true;
    } else if (a == QLatin1String("--validate")) {
      options.validateOnly = true;
    } else if (a == QLatin1String("--var") || a.startsWith(QLatin1String("--var="))) {
      QString assignment = a == QLatin1String("--var") ? (i + 1 < args.size() ? args[++i] : QString()) : a.mid(6);
      const qsizetype eq = assignment.indexOf(QLatin1Char('='));
      if (eq <= 0) {
        PrintErr(QStringLiteral("orvrun: --var wants NAME=VALUE, got \"%1\"").arg(assignment));
        return TParsed::Usage;
      }
      options.variables.append({assignment.left(eq), assignment.mid(eq + 1)});
    } else if (a == QLatin1String("--options") || a.startsWith(QLatin1String("--options="))) {
      options.optionsFile = a == QLatin1String("--options") ? (i + 1 < args.size() ? args[++i] : QString()) : a.mid(10);
      if (options.optionsFile.isEmpty()) {
        PrintErr(QStringLiteral("orvrun: --options wants a file name"));
        return TParsed::Usage;
      }
    } else {
      // Never taken for a project: a misspelled option would otherwise be "not found".
      PrintErr(QStringLiteral("orvrun: unknown option %1 (a project whose name starts with \"-\" goes after --)")
                   .arg(a));
      return TParsed::Usage;
    }
  }
  return options.listActions || !options.project.isEmpty() ? TParsed::Run : TParsed::Usage;
}

void ListActions(TOrvHost& host) {
  for (const TOrvRegisteredAction& a : host.ActionService().Actions()) {
    std::unique_ptr<TOrvAction> action(TOrvActionService::CreateAction(a.actionClass));
    const QString name = action ? action->GetActionName() : QString::fromLatin1(a.actionClass->className());
    std::printf("%s\t%s\t%s\n", TOrvAction::TypeIdOf(*a.actionClass).toUtf8().constData(),
                a.category.toUtf8().constData(), name.toUtf8().constData());
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  Options options;
  switch (ParseArguments(app.arguments(), options)) {
    case TParsed::Run: break;
    case TParsed::Help: std::fputs(kUsage, stdout); return kExitSuccess;
    case TParsed::Version: std::printf("orvrun %s\n", ORVRUN_VERSION); return kExitSuccess;
    case TParsed::Usage: std::fputs(kUsage, stderr); return kExitUsage;
  }

  // Settled before the packages load: some read their start-up flags from it.
  TOrvOptionsStore optionsStore(options.optionsFile.isEmpty() ? TOrvOptionsStore::DefaultFileName()
                                                              : options.optionsFile);
  TOrvHost host(false);
  host.Services().Register<IOrvOptionsStore>(&optionsStore);
  for (const QString& problem : host.LoadPackagesFrom(TOrvHost::DefaultPackageFolders()))
    PrintErr(QStringLiteral("orvrun: package not loaded: %1").arg(problem));
  if (options.listActions) {
    ListActions(host);
    return kExitSuccess;
  }

  for (const QString& w : OrvAttachOptions(host.OptionsService(), optionsStore))
    PrintErr(QStringLiteral("warning: ") + w);

  TOrvProject project;
  QString error;
  QStringList warnings;
  const bool loaded = project.Load(options.project, host.ActionService(), &error, &warnings);
  // Everything written from here on passes the mask of the project's secrets.
  TOrvConsoleLog console(stdout);
  TOrvMaskingLog log(console);
  log.AddSecrets(project.SecretTexts());
  for (const QString& w : warnings) PrintErr(QStringLiteral("warning: ") + log.Mask(w));
  if (!loaded) {
    PrintErr(QStringLiteral("error: ") + log.Mask(error));
    return kExitUsage;
  }

  // The host's read-only variables (DOSCMD and those packages add) are not the project's to replace.
  for (const TOrvVariableStore::Entry& e : project.Variables().Entries())
    if (host.SystemVariables().IsReadOnly(e.name)) {
      PrintErr(QStringLiteral("error: %1: the variable \"%2\" is a read-only system variable of the host")
                   .arg(options.project, e.name));
      return kExitUsage;
    }
  for (const auto& assignment : options.variables)
    if (host.SystemVariables().IsReadOnly(assignment.first)) {
      PrintErr(QStringLiteral("orvrun: --var %1: a read-only system variable of the host cannot be set")
                   .arg(assignment.first));
      return kExitUsage;
    }

  // A name the project does not know is most often a typo; the value still goes in, as a new string.
  for (const auto& assignment : options.variables)
    if (!project.Variables().IsDefined(assignment.first) && !host.SystemVariables().IsDefined(assignment.first))
      PrintErr(QStringLiteral("warning: --var %1: the project defines no variable of that name").arg(assignment.first));

  TOrvRunContext context(log);
  host.AttachTo(context);
  for (const TOrvVariableStore::Entry& e : project.Variables().Entries())
    context.Variables().Define(e.name, e.value, e.readOnly);
  // --var sets the value a run starts with; a read-only variable stays read-only for the actions.
  // A declared variable keeps its type; a new name is a string.
  for (const auto& [name, text] : options.variables) {
    QVariant value;
    QString why;
    if (!TOrvVariableStore::FromText(text, context.Variables().Value(name), value, &why)) {
      PrintErr(QStringLiteral("orvrun: --var %1: %2").arg(name, why));
      return kExitUsage;
    }
    context.Variables().Define(name, value, context.Variables().IsReadOnly(name));
  }
  log.AddExpansionsOfSecrets([&context](const QString& secret) { return context.Expand(secret, false); });
  context.SetProjectDir(QFileInfo(options.project).absolutePath());
  project.FileSets().SetProjectDir(context.ProjectDir());
  project.FileSets().SetExpander([&context](const QString& text) { return context.Expand(text, true); });
  context.SetProjectObjects(&project.FileSets());
  // Values actions keep between runs (File Dependency's last run) live beside the project file.
  TOrvObjectValueStore objectValues(QFileInfo(options.project).absoluteFilePath(), project.Actions());
  context.Services().Register<IOrvObjectValues>(&objectValues);
  context.Services().Register(&project.PropertySets());

  TOrvProjectRunner runner(context);
  runner.SetLocator([&project](const TOrvAction& action) { return project.Where(action); });
  // Variables no scope defines are worth a look only when checking: a run may define them on its way.
  QStringList undefined;
  const QStringList problems = runner.Validate(project.Actions(), options.validateOnly ? &undefined : nullptr);
  for (const QString& p : problems) log.Message(p, stError);
  if (!problems.isEmpty()) {
    log.Message(QStringLiteral("Validation failed: %1 problem(s); nothing was run").arg(problems.size()), stError);
    return kExitFailed;
  }
  if (options.validateOnly) {
    for (const QString& w : undefined) log.Message(w, stWarning);
    // A load warning is a setting the project meant and does not get (a misspelled property, say).
    if (!warnings.isEmpty()) {
      log.Message(QStringLiteral("Validation failed: %1 load warning(s)").arg(warnings.size()), stError);
      return kExitFailed;
    }
    log.Message(undefined.isEmpty() ? QStringLiteral("Validation succeeded")
                                    : QStringLiteral("Validation succeeded with %1 warning(s)").arg(undefined.size()),
                stSuccess);
    return kExitSuccess;
  }

  // Ctrl-C and SIGTERM raise the run's stop signal; the running action sees it.
  // The writing end is non-blocking, so that a handler never waits on a pipe nobody reads any more.
  if (::pipe2(g_stopPipe, O_CLOEXEC) != 0 || ::fcntl(g_stopPipe[1], F_SETFL, O_NONBLOCK) != 0) {
    PrintErr(QStringLiteral("orvrun: cannot watch for Ctrl-C"));
    return kExitFailed;
  }
  std::thread watcher([&context] {
    char byte = 0;
    ssize_t got = 0;
    // The signal may land on this very thread and interrupt the read; the byte is still to come.
    do got = ::read(g_stopPipe[0], &byte, 1);
    while (got < 0 && errno == EINTR);
    if (got == 1 && byte == 1) context.SignalStop();
  });
  struct sigaction sa {};
  sa.sa_handler = OnStopSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);

  const bool ok = runner.Run(project.Actions());
  const bool stopped = context.Stop().IsSignalled();
  const char quit = 0;
  [[maybe_unused]] ssize_t n = ::write(g_stopPipe[1], &quit, 1);
  watcher.join();

  for (const QString& w : OrvSaveModifiedOptions(host.OptionsService())) log.Message(w, stWarning);

  if (stopped) {
    log.Message(QStringLiteral("Build stopped"), stError);
    return kExitStopped;
  }
  log.Message(ok ? QStringLiteral("Build succeeded") : QStringLiteral("Build failed"), ok ? stSuccess : stError);
  return ok ? kExitSuccess : kExitFailed;
}
