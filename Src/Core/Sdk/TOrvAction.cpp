/*
 * Implements the defaults of an action's hooks and the services it gets from its run. Nearly every
 * service goes through m_context, which SetContext hands down the tree; without one, messages go
 * to a null log and variable lookups end at the environment. Expansion first lets
 * ActionExpandExpression alter a copy of the text, then resolves names through LookupVariable and
 * FindVariable. Validation errors gather in m_errors until TakeValidationErrors removes them.
 * Scripts are created on first use and get their parameters when looked up by name.
 */
#include "Core/Sdk/TOrvAction.h"

#include "Core/Base/OrvExpression.h"
#include "Core/Platform/OrvFileNameCodec.h"
#include "Core/Sdk/OrvRunContext.h"
#include "Core/Sdk/OrvScripting.h"

#include <QMetaClassInfo>
#include <QProcessEnvironment>

namespace {
// Stands in for the run's log when there is no context, so the senders below need no null check of
// their own.
TOrvNullLog g_nullLog;

// A fact the class declares with Q_CLASSINFO; the most derived declaration wins.
std::optional<QString> ClassFact(const QMetaObject& meta, const char* key) {
  const int index = meta.indexOfClassInfo(key);
  if (index < 0) return std::nullopt;
  return QString::fromUtf8(meta.classInfo(index).value());
}
}  // namespace

TOrvAction::TOrvAction(QObject* parent) : QObject(parent) {}

TOrvAction::~TOrvAction() = default;

void TOrvAction::Loaded() {}

bool TOrvAction::Execute() { return true; }

QString TOrvAction::GetFormattedDescription() { return GetActionName(); }

// The children run at most once: a leaf skips them, and every state other than nssAfterExecute
// leaves the block. A loop has to override this to ask for a repeat.
void TOrvAction::GetNextActionSource(TOrvNextActionSourceState state, TOrvNextAction& next) {
  if (state == nssAfterExecute)
    next = m_children.isEmpty() ? naSkipChildren : naRunChildren;
  else
    next = naLeaveBlock;
}

// Only reads the list. Overrides add their own errors before calling this, and errors from an
// earlier call still count until TakeValidationErrors empties the list.
bool TOrvAction::Validate() { return m_errors.isEmpty(); }

void TOrvAction::GetHiddenProperties(QStringList&) {}
void TOrvAction::GetPropertyHelp(QStringList&) {}
void TOrvAction::GetPropertyAlias(QStringList&) {}
void TOrvAction::InitialiseScriptParams() {}
void TOrvAction::InitialiseScriptParams(TOrvScript&) {}
void TOrvAction::StopSignalled() {}
QString TOrvAction::GetQuickHelpFilename() { return ClassFact(*metaObject(), "QuickHelp").value_or(QString()); }
int TOrvAction::GetHelpTopicID() {
  const std::optional<QString> topic = ClassFact(*metaObject(), "HelpTopic");
  // Text that is not a number also gives 0, the same answer as no topic at all.
  return topic ? topic->toInt() : 0;
}
bool TOrvAction::GetTimedOut() { return false; }
QString TOrvAction::GetActionName() {
  return ClassFact(*metaObject(), "DisplayName").value_or(QString::fromLatin1(metaObject()->className()));
}
QString TOrvAction::GetActionKeywords() { return ClassFact(*metaObject(), "Keywords").value_or(QString()); }
bool TOrvAction::GetCanTimeout() { return false; }
QString TOrvAction::GetObjectLockID() { return QString(); }

void TOrvAction::ResetBuildStatus() {}

// When the name is unknown, value is left as the caller set it.
bool TOrvAction::GetLocalVariableValue(const QString& name, QVariant& value) const {
  if (!m_locals.IsDefined(name)) return false;
  value = m_locals.Value(name);
  return true;
}

void TOrvAction::ActionExpandExpression(QString&) {}
void TOrvAction::GetReadOnlyProperties(QStringList&) {}

QString TOrvAction::TypeId() const { return TypeIdOf(*metaObject()); }

QString TOrvAction::TypeIdOf(const QMetaObject& meta) {
  const int index = meta.indexOfClassInfo("SerializeAs");
  return index < 0 ? QString() : QString::fromLatin1(meta.classInfo(index).value());
}

// The Qt parent makes this action delete the child. The context goes in last, because SetContext
// may notify the child's namespace, which by then can find its parent action.
void TOrvAction::AddChildAction(TOrvAction* child) {
  child->setParent(this);
  child->m_parentAction = this;
  m_children.append(child);
  child->SetContext(m_context);
}

void TOrvAction::SetContext(TOrvRunContext* context) {
  m_context = context;
  // This action's namespace is updated before its children's, so a child that links to it finds it
  // already in place.
  NotifyNamespaceParent();
  for (TOrvAction* child : m_children) child->SetContext(context);
}

void TOrvAction::NotifyNamespaceParent() {
  // IOwnsVariableNamespace is not a base of TOrvAction, so the cast asks the object's real class
  // whether it implements both.
  if (auto* owner = dynamic_cast<IOwnsVariableNamespace*>(this)) owner->UpdateNamespaceParent();
}

TOrvServiceRegistry* TOrvAction::Services() const { return m_context ? &m_context->Services() : nullptr; }

// Leaves an empty list behind, so the next validation starts without old errors.
QList<TOrvValidationError> TOrvAction::TakeValidationErrors() { return std::exchange(m_errors, {}); }

void TOrvAction::AddError(const QString& displayName, const QString& message, QObject* object) {
  m_errors.append({displayName, message, object});
}

// The action's own variables win over those of the run. With a context its answer is final, even
// when it finds nothing; the direct environment lookup serves only an action outside a run.
std::optional<QVariant> TOrvAction::FindVariable(const QString& name) const {
  QVariant value;
  if (GetLocalVariableValue(name, value)) return value;
  if (m_context) return m_context->FindVariable(name);
  return OrvEnvironmentVariable(name);
}

std::optional<QString> TOrvAction::LookupVariable(const QString& name) const {
  const std::optional<QVariant> value = FindVariable(name);
  // An undefined name stays distinct from a variable holding empty text, so the expansion can tell
  // the two apart.
  if (!value) return std::nullopt;
  return TOrvVariableStore::ToText(*value);
}

QString TOrvAction::ExpandExpression(const QString& text, bool strict) {
  // The hook works on a copy, so the caller's text stays unchanged and NoteExpansion can pair the
  // original with the result.
  QString prepared = text;
  ActionExpandExpression(prepared);
  const TOrvExpandResult r =
      OrvExpandText(prepared, strict, [this](const QString& name) { return LookupVariable(name); });
  // Failure leaves by exception here; TryExpandExpression is the variant that logs the error and
  // returns False.
  if (!r.ok) throw EExpandError(r.error);
  if (m_context) m_context->NoteExpansion(text, r.text);
  return r.text;
}

// Expands as ExpandExpression does, but result is written only on success, so a caller's earlier
// value survives a failure.
bool TOrvAction::TryExpandExpression(const QString& displayName, const QString& text, bool strict, QString& result) {
  QString prepared = text;
  ActionExpandExpression(prepared);
  const TOrvExpandResult r =
      OrvExpandText(prepared, strict, [this](const QString& name) { return LookupVariable(name); });
  if (!r.ok) {
    SendMessage(QStringLiteral("Failed to expand %1: %2").arg(displayName, r.error), stError);
    return false;
  }
  if (m_context) m_context->NoteExpansion(text, r.text);
  result = r.text;
  return true;
}

void TOrvAction::AddSecretText(const QString& plainText) {
  // Outside a run there is no store of secrets, and the text is dropped.
  if (m_context) m_context->Secrets().Add(plainText);
}

// Messages quote paths, and a path may hold the codec's escapes of bytes that are
// not UTF-8: the log shows those as U+FFFD, as every program shows such a name.
void TOrvAction::SendMessage(const QString& text, TStatusTag tag) {
  (m_context ? m_context->Log() : g_nullLog).Message(OrvDisplayFileName(text), tag);
}

void TOrvAction::SendLogMessage(const QString& text, TStatusTag tag) {
  (m_context ? m_context->Log() : g_nullLog).LogMessage(OrvDisplayFileName(text), tag);
}

void TOrvAction::StartMessageGroup(const QString& title, int kind, TStatusTag tag) {
  // Counted even without a context, so that each EndMessageGroup finds its opening and
  // OpenGroupCount stays right.
  ++m_openGroups;
  (m_context ? m_context->Log() : g_nullLog).StartGroup(OrvDisplayFileName(title), kind, tag);
}

void TOrvAction::EndMessageGroup(TStatusTag tag) {
  if (m_openGroups == 0) return;  // an extra close would end a group of the host's
  --m_openGroups;
  (m_context ? m_context->Log() : g_nullLog).EndGroup(tag);
}

void TOrvAction::SendProgress(const QString& text, int percent) {
  (m_context ? m_context->Log() : g_nullLog).Progress(OrvDisplayFileName(text), percent);
}

void TOrvAction::SendMetricInt(const QString& category, const QString& name, qint64 value) {
  (m_context ? m_context->Log() : g_nullLog).MetricInt(category, name, value);
}

void TOrvAction::SendMetricString(const QString& category, const QString& name, const QString& value) {
  (m_context ? m_context->Log() : g_nullLog).MetricString(category, name, value);
}

QVariant TOrvAction::GetVariableValue(const QString& name) const { return FindVariable(name).value_or(QVariant()); }

// Outside a run this returns False without a message. A name the project already defines skips the
// system check, and then only the project store can refuse the new value.
bool TOrvAction::SetVariable(const QString& name, const QVariant& value) {
  if (!m_context) return false;
  // A project variable of that name would hide the host's read-only one.
  const bool hidesSystem = !m_context->Variables().IsDefined(name) && m_context->SystemVariables().IsReadOnly(name);
  if (hidesSystem || !m_context->Variables().Set(name, value)) {
    SendMessage(QStringLiteral("Variable \"%1\" is read-only").arg(name), stError);
    return false;
  }
  return true;
}

bool TOrvAction::IsVariableDefined(const QString& name) const {
  QVariant value;
  return GetLocalVariableValue(name, value) || (m_context && m_context->IsVariableDefined(name));
}

QStringList TOrvAction::GetVariablesList(bool writableOnly) const {
  return m_context ? m_context->Variables().Names(writableOnly) : QStringList();
}

bool TOrvAction::Sleep(int milliseconds) {
  if (!m_context) {
    // Nobody else can reach this local signal, so outside a run the wait cannot be cut short by a
    // stop.
    TOrvStopSignal never;
    return never.Sleep(milliseconds);
  }
  return m_context->Stop().Sleep(milliseconds);
}

bool TOrvAction::GetStopSignalled() const { return m_context && m_context->Stop().IsSignalled(); }

// The flag belongs to the run's stop signal, so the pointer must not be kept beyond the run. It is
// null without a context.
const std::atomic<bool>* TOrvAction::CancelFlag() const { return m_context ? &m_context->Stop().Flag() : nullptr; }

IOrvProjectObjectService* TOrvAction::GetProjectObjectService() const {
  return m_context ? m_context->ProjectObjects() : nullptr;
}

TOrvActionScripts& TOrvAction::Scripts() {
  if (!m_scripts) m_scripts = std::make_unique<TOrvActionScripts>();
  return *m_scripts;
}

TOrvScript& TOrvAction::AddScript(const QString& name) { return Scripts().AddScript(name); }

// A constructor that declares a script runs before a derived class's override
// of InitialiseScriptParams exists, so the parameters are declared (again) the
// first time the whole action looks the script up.
TOrvScript* TOrvAction::GetScriptByName(const QString& name) {
  TOrvScript* script = Scripts().GetScriptByName(name);
  if (script && !script->ParamsInitialised()) {
    // Marked before the hook is called, so a hook that looks up the same script by name does not
    // enter itself again.
    script->SetParamsInitialised();
    InitialiseScriptParams(*script);
  }
  return script;
}

bool TOrvAction::ExecuteScript(const QString& name, QString* error) {
  // The result is not needed: the call is there so that the script's parameters are declared
  // before it runs.
  GetScriptByName(name);
  return Scripts().ExecuteScript(*this, name, error);
}

QVariant TOrvAction::WrapObject(QObject* object) { return TOrvActionScripts::WrapObject(object); }

QVariant TOrvAction::WrapObject(QStringList* strings) { return TOrvActionScripts::WrapObject(strings); }
