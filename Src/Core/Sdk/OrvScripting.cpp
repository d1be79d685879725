#include "Core/Sdk/OrvScripting.h"

#include "Core/Sdk/OrvOptions.h"
#include "Core/Sdk/OrvRunContext.h"
#include "Core/Sdk/OrvServiceRegistry.h"
#include "Core/Sdk/OrvServices.h"
#include "Core/Sdk/TOrvAction.h"

#include <QCoreApplication>
#include <QHash>
#include <QJSEngine>
#include <QJSValue>
#include <QJSValueIterator>
#include <QMetaMethod>
#include <QObject>
#include <QRegularExpression>

#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

std::atomic<const TOrvScriptingService*> g_service{nullptr};

QStringList SplitLines(const QString& text) {
  if (text.isEmpty()) return {};
  static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
  QStringList lines = text.split(breaks);
  if (lines.last().isEmpty()) lines.removeLast();  // a final break adds no empty line
  return lines;
}

QStringList ToStringList(const QJSValue& value);

// A caller's string list as scripts see it: edited in place, TStrings-style.
class TOrvScriptStrings : public QObject {
  Q_OBJECT
  Q_PROPERTY(int Count READ Count)
  Q_PROPERTY(QString Text READ Text WRITE SetText)
public:
  explicit TOrvScriptStrings(QStringList* list) : m_list(list) {}

  QStringList* List() const { return m_list; }
  int Count() const { return int(m_list->size()); }
  QString Text() const {
    QString text;
    for (const QString& line : *m_list) text += line + QStringLiteral("\r\n");
    return text;
  }
  void SetText(const QString& text) { *m_list = SplitLines(text); }

  Q_INVOKABLE int Add(const QString& line) {
    m_list->append(line);
    return Count() - 1;
  }
  Q_INVOKABLE void Insert(int index, const QString& line) {
    if (CheckIndex(index, Count())) m_list->insert(index, line);
  }
  Q_INVOKABLE void Delete(int index) {
    if (CheckIndex(index, Count() - 1)) m_list->removeAt(index);
  }
  Q_INVOKABLE void Clear() { m_list->clear(); }
  Q_INVOKABLE int IndexOf(const QString& line) const {
    for (int i = 0; i < Count(); ++i)
      if (m_list->at(i).compare(line, Qt::CaseInsensitive) == 0) return i;
    return -1;
  }
  Q_INVOKABLE QString Strings(int index) const {
    return CheckIndex(index, Count() - 1) ? m_list->at(index) : QString();
  }
  Q_INVOKABLE void SetStrings(int index, const QString& line) {
    if (CheckIndex(index, Count() - 1)) (*m_list)[index] = line;
  }
  // "Name=Value" lines.
  Q_INVOKABLE QString Values(const QString& name) const {
    const int i = IndexOfName(name);
    return i < 0 ? QString() : m_list->at(i).mid(name.size() + 1);
  }
  Q_INVOKABLE void SetValue(const QString& name, const QString& value) {
    const int i = IndexOfName(name);
    if (i >= 0)
      (*m_list)[i] = name + QLatin1Char('=') + value;
    else
      m_list->append(name + QLatin1Char('=') + value);
  }
  Q_INVOKABLE QStringList ToArray() const { return *m_list; }

private:
  int IndexOfName(const QString& name) const {
    for (int i = 0; i < Count(); ++i) {
      const QString& line = m_list->at(i);
      if (line.size() > name.size() && line.at(name.size()) == QLatin1Char('=') &&
          line.startsWith(name, Qt::CaseInsensitive))
        return i;
    }
    return -1;
  }
  // Scripts get a RangeError instead of a crash.
  bool CheckIndex(int index, int last) const {
    if (index >= 0 && index <= last) return true;
    if (QJSEngine* engine = qjsEngine(this))
      engine->throwError(QJSValue::RangeError, QStringLiteral("List index out of bounds (%1)").arg(index));
    return false;
  }

  QStringList* m_list;
};

QStringList ToStringList(const QJSValue& value) {
  if (auto* strings = qobject_cast<TOrvScriptStrings*>(value.toQObject())) return *strings->List();
  if (value.isArray()) {
    QStringList list;
    const int n = value.property(QStringLiteral("length")).toInt();
    for (int i = 0; i < n; ++i) list << value.property(quint32(i)).toString();
    return list;
  }
  if (value.isUndefined() || value.isNull()) return {};
  return SplitLines(value.toString());
}

// A plain number from the engine comes back as an integer when it is one.
QVariant ToVariant(const QJSValue& value) {
  if (value.isArray()) return ToStringList(value);
  QVariant v = value.toVariant();
  if (v.typeId() == QMetaType::Double) {
    const double d = v.toDouble();
    // Range first: converting NaN, an infinity or a huge number to an integer is undefined.
    if (d >= -9.0e15 && d <= 9.0e15 && d == double(qint64(d)))
      return qint64(d) >= INT_MIN && qint64(d) <= INT_MAX ? QVariant(int(d)) : QVariant(qint64(d));
  }
  return v;
}

// The host functions every script can call as globals.
class TOrvScriptHost : public QObject {
  Q_OBJECT
public:
  void SetAction(TOrvAction* action) { m_action = action; }
  // How the engine wraps an object it hands a script.
  void SetWrapper(std::function<QJSValue(QObject*)> wrap) { m_wrap = std::move(wrap); }

  Q_INVOKABLE QVariant GetVariable(const QString& name) const { return m_action->GetVariableValue(name); }
  Q_INVOKABLE bool SetVariable(const QString& name, const QJSValue& value) {
    if (value.isQObject() || value.isCallable()) {
      Throw(QJSValue::TypeError, QStringLiteral("A variable cannot hold an object: %1").arg(name));
      return false;
    }
    return m_action->SetVariable(name, ToVariant(value));
  }
  Q_INVOKABLE bool IsVariableDefined(const QString& name) const { return m_action->IsVariableDefined(name); }
  Q_INVOKABLE QString ExpandExpression(const QString& text) {
    try {
      return m_action->ExpandExpression(text, true);
    } catch (const EFailAction& e) {
      // A C++ exception must not cross the engine's frames.
      Throw(QJSValue::GenericError, e.Message());
      return QString();
    }
  }
  // The options object a script names (GetScriptOptionsName), wrapped; null when none is.
  Q_INVOKABLE QJSValue GetOptions(const QString& name) const {
    const TOrvServiceRegistry* services = m_action->Services();
    const TOrvOptionsService* options = services ? services->Find<TOrvOptionsService>() : nullptr;
    TOrvOptionsObject* found = options ? options->FindScriptOptions(name) : nullptr;
    return found && m_wrap ? m_wrap(found) : QJSValue(QJSValue::NullValue);
  }
  Q_INVOKABLE void SendMessage(const QString& text, int tag = stInformation) {
    m_action->SendMessage(text, tag >= stInformation && tag <= stError ? TStatusTag(tag) : stInformation);
  }

private:
  void Throw(QJSValue::ErrorType type, const QString& message) const {
    if (QJSEngine* engine = qjsEngine(this)) engine->throwError(type, message);
  }

  TOrvAction* m_action = nullptr;
  std::function<QJSValue(QObject*)> m_wrap;
};

// Interrupts the engine when the run's stop signal comes; the script then
// ends with an error at its next instruction.
class TStopWatcher {
public:
  TStopWatcher(QJSEngine& engine, const TOrvStopSignal* stop) {
    if (!stop) return;
    m_thread = std::thread([this, &engine, stop] {
      std::unique_lock lock(m_mutex);
      while (!m_done) {
        m_wake.wait_for(lock, std::chrono::milliseconds(20), [this] { return m_done; });
        if (!m_done && stop->IsSignalled()) {
          m_interrupted = true;
          engine.setInterrupted(true);
          return;
        }
      }
    });
  }
  ~TStopWatcher() {
    if (!m_thread.joinable()) return;
    {
      std::lock_guard lock(m_mutex);
      m_done = true;
    }
    m_wake.notify_all();
    m_thread.join();
  }
  TStopWatcher(const TStopWatcher&) = delete;
  TStopWatcher& operator=(const TStopWatcher&) = delete;

  bool Interrupted() const { return m_interrupted; }

private:
  std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_done = false;
  std::atomic<bool> m_interrupted{false};
  std::thread m_thread;
};

int ErrorLine(const QJSValue& error, const QStringList& trace) {
  int line = error.isError() ? error.property(QStringLiteral("lineNumber")).toInt() : 0;
  // Trace entries read "function:line:column:file".
  if (line <= 0 && !trace.isEmpty()) line = trace.constFirst().section(QLatin1Char(':'), 1, 1).toInt();
  return line;
}

}  // namespace

// A serial per thread: thread ids are reused once a thread ends, and an engine's
// stack limits belong to the thread that created it.
uint64_t ThreadSerial() {
  static std::atomic<uint64_t> next{0};
  thread_local const uint64_t serial = ++next;
  return serial;
}

std::atomic<int> g_liveEngines{0};

// What a script left in the global scope between its action's runs.
struct TOrvScriptState {
  QJSValue values;
};

// One engine per thread, shared by the actions that run there: an engine costs
// hundreds of kilobytes, so one each would grow with the project. Between runs
// the global scope goes back to what the engine started with, and each
// action's own top-level variables are kept aside and put back for its next run.
class TOrvScriptEngine {
public:
  explicit TOrvScriptEngine(const TOrvScriptingService* service)
      : m_thread(ThreadSerial()), m_service(service), m_itemCount(ItemCount(service)) {
    ++g_liveEngines;
    QJSEngine::setObjectOwnership(&m_host, QJSEngine::CppOwnership);
    m_host.SetWrapper([this](QObject* object) { return Wrap(object); });
    QJSValue global = m_js.globalObject();
    const QJSValue host = m_js.newQObject(&m_host);
    for (const char* name :
         {"GetVariable", "SetVariable", "IsVariableDefined", "ExpandExpression", "GetOptions", "SendMessage"})
      global.setProperty(QLatin1String(name), host.property(QLatin1String(name)));
    const std::pair<const char*, int> tags[] = {
        {"stInformation", stInformation}, {"stSuccess", stSuccess}, {"stWarning", stWarning}, {"stError", stError}};
    for (const auto& [name, value] : tags) global.setProperty(QLatin1String(name), value);
    if (service) {
      for (const TOrvScriptConstant& c : service->Constants()) global.setProperty(c.name, m_js.toScriptValue(c.value));
      for (const QMetaEnum& e : service->EnumTypes())
        for (int i = 0; i < e.keyCount(); ++i) global.setProperty(QLatin1String(e.key(i)), e.value(i));
      for (TOrvClass cls : service->GlobalWrappers()) AddGlobalWrapper(cls, global);
    }
    for (QJSValueIterator it(global); it.hasNext();) {
      it.next();
      m_baseline.insert(it.name(), it.value());
    }
  }
  ~TOrvScriptEngine() { --g_liveEngines; }
  TOrvScriptEngine(const TOrvScriptEngine&) = delete;
  TOrvScriptEngine& operator=(const TOrvScriptEngine&) = delete;

  // The engine of this thread for the registry now in force; a new one when
  // there is none, the registry changed, or the thread's engine is busy with
  // an outer script (a nested run must not disturb its globals).
  static std::shared_ptr<TOrvScriptEngine> ForThisThread(const TOrvScriptingService* service) {
    static std::mutex mutex;
    static std::map<uint64_t, std::weak_ptr<TOrvScriptEngine>> engines;
    std::lock_guard lock(mutex);
    for (auto it = engines.begin(); it != engines.end();) it = it->second.expired() ? engines.erase(it) : ++it;
    std::weak_ptr<TOrvScriptEngine>& slot = engines[ThreadSerial()];
    std::shared_ptr<TOrvScriptEngine> engine = slot.lock();
    if (engine && engine->Fits(service) && !engine->m_busy) return engine;
    engine = std::make_shared<TOrvScriptEngine>(service);
    if (slot.expired() || !slot.lock()->m_busy) slot = engine;
    return engine;
  }

  // Still fit for a run on this thread with the registry now in force.
  bool Fits(const TOrvScriptingService* service) const {
    return m_thread == ThreadSerial() && m_service == service && m_itemCount == ItemCount(service);
  }

  // A failure's reason goes to error when given, else to the log.
  bool Run(TOrvAction& action, TOrvScript& script, TOrvScriptState& state, QString* error) {
    if (action.GetStopSignalled()) {
      Report(action, QStringLiteral("Script \"%1\" was not run: the build was stopped").arg(script.Name()), error);
      return false;
    }
    m_busy = true;
    m_host.SetAction(&action);
    QJSValue global = m_js.globalObject();
    if (state.values.isObject())
      for (QJSValueIterator it(state.values); it.hasNext();) {
        it.next();
        global.setProperty(it.name(), it.value());
      }
    const bool ok = Evaluate(action, script, global, error);
    state.values = SaveAndReset(global, script);
    m_host.SetAction(nullptr);
    m_busy = false;
    return ok;
  }

private:
  // Each published function of the class becomes a global function of its own
  // name, bound to one instance the engine keeps for its life.
  void AddGlobalWrapper(TOrvClass cls, QJSValue& global) {
    std::unique_ptr<QObject> object(cls->newInstance());
    if (!object) return;
    QJSEngine::setObjectOwnership(object.get(), QJSEngine::CppOwnership);
    const QJSValue wrapped = m_js.newQObject(object.get());
    for (int i = QObject::staticMetaObject.methodCount(); i < cls->methodCount(); ++i) {
      const QMetaMethod m = cls->method(i);
      if (m.access() != QMetaMethod::Public || m.methodType() == QMetaMethod::Signal ||
          m.methodType() == QMetaMethod::Constructor)
        continue;
      const QString name = QString::fromLatin1(m.name());
      global.setProperty(name, wrapped.property(name));
    }
    m_wrappers.push_back(std::move(object));
  }

  static void Report(TOrvAction& action, const QString& message, QString* error) {
    if (error)
      *error = message;
    else
      action.SendMessage(message, stError);
  }

  bool Evaluate(TOrvAction& action, TOrvScript& script, QJSValue& global, QString* error) {
    const auto fail = [&](const QString& message) {
      Report(action, message, error);
      return false;
    };
    std::vector<std::unique_ptr<TOrvScriptStrings>> lists;  // live for this run only
    const QString actionName = QStringLiteral("Action");
    global.setProperty(actionName, Wrap(&action));
    for (const TOrvScriptParam& p : script.Params()) {
      // "Action" is the action itself unless the caller passed something else.
      if (!p.value.isValid() && p.name.compare(actionName, Qt::CaseInsensitive) == 0) continue;
      global.setProperty(p.name, ToScript(p, lists));
    }

    // Only a thrown exception fills the trace; an Error object as the script's last value is no failure.
    QStringList trace;
    QJSValue result;
    bool interrupted = false;
    {
      TStopWatcher watcher(m_js, action.Context() ? &action.Context()->Stop() : nullptr);
      result = m_js.evaluate(script.Text(), script.Name(), 1, &trace);
      interrupted = watcher.Interrupted();
    }
    m_js.setInterrupted(false);
    if (interrupted && result.isError())
      return fail(QStringLiteral("Script \"%1\" was stopped by the user").arg(script.Name()));
    if (!trace.isEmpty()) {
      const int line = ErrorLine(result, trace);
      return fail(line > 0 ? QStringLiteral("Script \"%1\" failed at line %2: %3")
                                 .arg(script.Name())
                                 .arg(line)
                                 .arg(result.toString())
                           : QStringLiteral("Script \"%1\" failed: %2").arg(script.Name(), result.toString()));
    }
    for (TOrvScriptParam& p : script.m_params)
      if (p.direction != spdIn) ReadBack(p, global.property(p.name));
    return true;
  }

  // Takes out of the global scope what the run added or changed, so the next
  // action starts clean; the script's own variables (not its parameters, which
  // are set afresh each run) are given back for the action to keep.
  QJSValue SaveAndReset(QJSValue& global, const TOrvScript& script) {
    QJSValue kept = m_js.newObject();
    bool any = false;
    QStringList added;
    for (QJSValueIterator it(global); it.hasNext();) {
      it.next();
      const auto base = m_baseline.constFind(it.name());
      if (base == m_baseline.cend())
        added << it.name();
      else if (!it.value().strictlyEquals(*base))
        global.setProperty(base.key(), *base);
    }
    for (const QString& name : added) {
      const QJSValue value = global.property(name);
      // Left undefined by another action's reset: nothing of this one's.
      if (!IsParam(script, name) && !value.isUndefined()) {
        kept.setProperty(name, value);
        any = true;
      }
      // Names a script declared with var cannot be deleted; undefined is the nearest to gone.
      if (!global.deleteProperty(name)) global.setProperty(name, QJSValue());
    }
    return any ? kept : QJSValue();
  }

  static bool IsParam(const TOrvScript& script, const QString& name) {
    if (name == QLatin1String("Action")) return true;
    for (const TOrvScriptParam& p : script.Params())
      if (p.name == name) return true;
    return false;
  }

  static size_t ItemCount(const TOrvScriptingService* service) {
    return service ? service->Constants().size() + service->EnumTypes().size() + service->Methods().size() +
                         service->GlobalWrappers().size()
                   : 0;
  }

  QJSValue Wrap(QObject* object) {
    if (!object) return QJSValue(QJSValue::NullValue);
    // The caller owns what it wraps; without this the engine would collect a parentless object.
    QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    QJSValue value = m_js.newQObject(object);
    // Scripts must not delete what the host owns.
    value.setProperty(QStringLiteral("deleteLater"), QJSValue());
    if (m_service)
      for (const TOrvScriptMethod& m : m_service->Methods())
        if (m.scriptName != m.method && object->metaObject()->inherits(m.actionClass))
          value.setProperty(m.scriptName, value.property(m.method));
    return value;
  }

  QJSValue ToScript(const TOrvScriptParam& p, std::vector<std::unique_ptr<TOrvScriptStrings>>& lists) {
    const QVariant& v = p.value;
    if (v.metaType() == QMetaType::fromType<TOrvScriptObject>()) {
      const auto wrapped = v.value<TOrvScriptObject>();
      if (wrapped.strings) {
        lists.push_back(std::make_unique<TOrvScriptStrings>(wrapped.strings));
        return Wrap(lists.back().get());
      }
      return Wrap(wrapped.object);
    }
    if (v.metaType().flags() & QMetaType::PointerToQObject) return Wrap(v.value<QObject*>());
    if (!v.isValid()) {
      switch (p.type) {
        case sptString: return QJSValue(QString());
        case sptInteger: return QJSValue(0);
        case sptBoolean: return QJSValue(false);
        case sptStringList: return m_js.newArray();
        case sptObject: return QJSValue();
      }
    }
    return m_js.toScriptValue(v);
  }

  static void ReadBack(TOrvScriptParam& p, const QJSValue& value) {
    switch (p.type) {
      case sptBoolean: p.value = value.toBool(); return;
      // Text stays text: some callers pass version numbers through Integer parameters.
      case sptInteger: p.value = value.isString() ? QVariant(value.toString()) : QVariant(value.toInt()); return;
      case sptString: p.value = value.isUndefined() || value.isNull() ? QString() : value.toString(); return;
      case sptStringList: {
        const QStringList list = ToStringList(value);
        if (p.value.metaType() == QMetaType::fromType<TOrvScriptObject>()) {
          // A wrapped list was edited in place; an assigned array replaces its lines.
          if (QStringList* target = p.value.value<TOrvScriptObject>().strings) *target = list;
        } else {
          p.value = list;
        }
        return;
      }
      case sptObject:
        if (!value.isQObject()) p.value = ToVariant(value);
        return;
    }
  }

  uint64_t m_thread;
  const TOrvScriptingService* m_service;
  size_t m_itemCount;
  TOrvScriptHost m_host;  // declared before the engine, so it outlives it
  std::vector<std::unique_ptr<QObject>> m_wrappers;  // the global objects, outliving the engine too
  QJSEngine m_js;
  QHash<QString, QJSValue> m_baseline;  // the global scope as made, before any script ran
  bool m_busy = false;
};

TOrvScript& TOrvScript::AddParam(const QString& name, TOrvScriptParamDirection direction, TOrvScriptParamType type) {
  if (TOrvScriptParam* existing = FindParam(name)) {
    *existing = {name, direction, type, {}};
    return *this;
  }
  m_params.append({name, direction, type, {}});
  return *this;
}

TOrvScriptParam* TOrvScript::FindParam(const QString& name) {
  for (TOrvScriptParam& p : m_params)
    if (p.name.compare(name, Qt::CaseInsensitive) == 0) return &p;
  return nullptr;
}

const TOrvScriptParam* TOrvScript::Param(const QString& name) const {
  return const_cast<TOrvScript*>(this)->FindParam(name);
}

bool TOrvScript::SetParamValue(const QString& name, const QVariant& value) {
  TOrvScriptParam* p = FindParam(name);
  if (!p) return false;
  p->value = value;
  return true;
}

QVariant TOrvScript::ParamValue(const QString& name) const {
  const TOrvScriptParam* p = Param(name);
  return p ? p->value : QVariant();
}

TOrvActionScripts::TOrvActionScripts() = default;
TOrvActionScripts::~TOrvActionScripts() {
  // The kept values go before the engine they live in.
  m_state.reset();
  m_engine.reset();
}

QStringList TOrvActionScripts::ScriptNames() const {
  QStringList names;
  for (const auto& s : m_scripts)
    if (!s->Text().isEmpty()) names << s->Name();
  return names;
}

QString TOrvActionScripts::ScriptText(const QString& event) const {
  const TOrvScript* s = GetScriptByName(event);
  return s ? s->Text() : QString();
}

void TOrvActionScripts::SetScriptText(const QString& event, const QString& text) {
  if (event.isEmpty()) return;
  AddScript(event).SetText(text);
}

TOrvScript& TOrvActionScripts::AddScript(const QString& name) {
  if (TOrvScript* existing = GetScriptByName(name)) return *existing;
  m_scripts.push_back(std::make_unique<TOrvScript>(name));
  m_byName.insert(name.toCaseFolded(), m_scripts.back().get());
  return *m_scripts.back();
}

// Folded code point by code point, as QString::compare(Qt::CaseInsensitive) compares.
TOrvScript* TOrvActionScripts::GetScriptByName(const QString& name) const {
  return m_byName.value(name.toCaseFolded());
}

bool TOrvActionScripts::ExecuteScript(TOrvAction& action, const QString& name, QString* error) {
  const auto fail = [&](const QString& message) {
    if (error)
      *error = message;
    else
      action.SendMessage(message, stError);
    return false;
  };
  TOrvScript* script = GetScriptByName(name);
  if (!script) return fail(QStringLiteral("The action has no script \"%1\"").arg(name));
  if (!script->HasText()) return true;
  // QJSEngine cannot exist without the application object.
  if (!QCoreApplication::instance())
    return fail(QStringLiteral("Script \"%1\" cannot run: the host has no application object").arg(name));
  const TOrvScriptingService* service = OrvScriptingService();
  std::shared_ptr<TOrvScriptEngine> engine = TOrvScriptEngine::ForThisThread(service);
  // What the script kept belongs to the engine it ran on.
  if (engine != m_engine) m_state.reset();
  m_engine = engine;
  if (!m_state) m_state = std::make_unique<TOrvScriptState>();
  return engine->Run(action, *script, *m_state, error);
}

int TOrvActionScripts::LiveEngineCount() { return g_liveEngines.load(); }

QVariant TOrvActionScripts::WrapObject(QObject* object) {
  return QVariant::fromValue(TOrvScriptObject{object, nullptr});
}

QVariant TOrvActionScripts::WrapObject(QStringList* strings) {
  return QVariant::fromValue(TOrvScriptObject{nullptr, strings});
}

void SetOrvScriptingService(const TOrvScriptingService* service) { g_service.store(service); }

const TOrvScriptingService* OrvScriptingService() { return g_service.load(); }

#include "OrvScripting.moc"
