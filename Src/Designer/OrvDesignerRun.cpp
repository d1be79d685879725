/*
 * Runs a project on a worker thread and reports to the window through signals. Start checks that
 * the text loads, builds a chain in which the run context logs through the masking log into TLog,
 * and starts the thread. The worker loads its own project from the same text, validates it, runs
 * it only if no problem is found, and queues OnFinished back to this object's thread. The running
 * flag is changed only by Start and OnFinished, so the worker never touches it.
 */
#include "Designer/OrvDesignerRun.h"

#include "Core/Host/OrvHost.h"
#include "Core/Host/OrvMaskingLog.h"
#include "Core/Host/OrvOptionsStore.h"
#include "Core/Host/OrvProject.h"
#include "Core/Host/OrvProjectRunner.h"
#include "Core/Sdk/OrvBuildLog.h"
#include "Core/Sdk/OrvRunContext.h"

#include <QFileInfo>
#include <QMetaObject>

// Called on the worker thread; emitting from there queues to the window.
class TOrvDesignerRun::TLog : public IOrvBuildLog {
public:
  explicit TLog(TOrvDesignerRun& run) : m_run(run) {}
  void Message(const QString& text, TStatusTag tag) override { emit m_run.Message(text, tag); }
  void LogMessage(const QString& text, TStatusTag tag) override { emit m_run.RawLine(text, tag); }
  void StartGroup(const QString& title, int, TStatusTag tag) override { emit m_run.GroupStarted(title, tag); }
  void EndGroup(TStatusTag tag) override { emit m_run.GroupEnded(tag); }
  void Progress(const QString& text, int percent) override { emit m_run.Progress(text, percent); }
  // Metrics have no signal of their own and appear as information lines, such as "Size Total: 42".
  void MetricInt(const QString& category, const QString& name, qint64 value) override {
    emit m_run.Message(QStringLiteral("%1 %2: %3").arg(category, name).arg(value), stInformation);
  }
  void MetricString(const QString& category, const QString& name, const QString& value) override {
    emit m_run.Message(QStringLiteral("%1 %2: %3").arg(category, name, value), stInformation);
  }

private:
  TOrvDesignerRun& m_run;
};

TOrvDesignerRun::TOrvDesignerRun(TOrvHost& host, QObject* parent) : QObject(parent), m_host(host) {}

TOrvDesignerRun::~TOrvDesignerRun() {
  // Signalled before the join, which would otherwise wait for the whole build to end.
  if (m_context) m_context->SignalStop();
  if (m_thread.joinable()) m_thread.join();
}

bool TOrvDesignerRun::Start(const QByteArray& projectText, const QString& fileName, QString* error) {
  if (m_running) return false;
  if (m_thread.joinable()) m_thread.join();
  const QString name = fileName.isEmpty() ? QStringLiteral("(new project)") : fileName;
  {
    // Load errors are returned to the caller at once, before a thread or a log exists.
    TOrvProject check;
    if (!check.LoadFromText(projectText, name, m_host.ActionService(), error)) return false;
  }
  // Each object refers to the one made before it. A new context for each run also means that an
  // earlier stop signal does not carry over.
  m_log = std::make_unique<TLog>(*this);
  m_masking = std::make_unique<TOrvMaskingLog>(*m_log);
  m_context = std::make_unique<TOrvRunContext>(*m_masking);
  // A project never saved runs in the current folder, as orvrun would run a relative name.
  m_context->SetProjectDir(QFileInfo(fileName.isEmpty() ? QStringLiteral(".") : fileName).absolutePath());
  m_host.AttachTo(*m_context);

  m_running = true;
  // The project is made, run and freed on the worker thread, so its objects belong to that thread.
  m_thread = std::thread([this, projectText, name, &context = *m_context, &masking = *m_masking] {
    TOrvProject project;
    QString error;
    // The result is not tested, as the same text has just loaded in Start.
    project.LoadFromText(projectText, name, m_host.ActionService(), &error);
    masking.AddSecrets(project.SecretTexts());
    for (const TOrvVariableStore::Entry& e : project.Variables().Entries())
      context.Variables().Define(e.name, e.value, e.readOnly);
    // Comes after the variables are defined, because a secret may refer to them and its expanded
    // text has to be masked as well.
    masking.AddExpansionsOfSecrets([&context](const QString& secret) { return context.Expand(secret, false); });
    project.FileSets().SetProjectDir(context.ProjectDir());
    project.FileSets().SetExpander([&context](const QString& text) { return context.Expand(text, true); });
    context.SetProjectObjects(&project.FileSets());
    context.Services().Register(&project.PropertySets());
    TOrvProjectRunner runner(context);
    runner.SetLocator([&project](const TOrvAction& action) { return project.Where(action); });
    IOrvBuildLog& log = context.Log();
    bool ok = false;
    const QStringList problems = runner.Validate(project.Actions());
    if (!problems.isEmpty()) {
      for (const QString& p : problems) log.Message(p, stError);
      log.Message(QStringLiteral("Validation failed: %1 problem(s); nothing was run").arg(problems.size()), stError);
    } else {
      ok = runner.Run(project.Actions());
    }
    for (const QString& w : OrvSaveModifiedOptions(m_host.OptionsService())) log.Message(w, stWarning);
    // A stop takes precedence over the result of the run. After a failed validation without a
    // stop, no further closing line is logged.
    const bool stopped = context.Stop().IsSignalled();
    if (stopped)
      log.Message(QStringLiteral("Build stopped"), stError);
    else if (problems.isEmpty())
      log.Message(ok ? QStringLiteral("Build succeeded") : QStringLiteral("Build failed"), ok ? stSuccess : stError);
    // The context outlives this function but the project does not, so the registry must let go of
    // its property sets here.
    context.Services().Unregister(&project.PropertySets());
    // Queued because OnFinished joins this thread, which cannot join itself.
    QMetaObject::invokeMethod(
        this, [this, ok, stopped] { OnFinished(ok, stopped); }, Qt::QueuedConnection);
  });
  return true;
}

void TOrvDesignerRun::Stop() {
  if (m_running && m_context) m_context->SignalStop();
}

void TOrvDesignerRun::OnFinished(bool succeeded, bool stopped) {
  if (m_thread.joinable()) m_thread.join();
  m_running = false;
  emit Finished(succeeded, stopped);
}
