#pragma once

#include "Core/Base/OrvTypes.h"
#include "Core/Base/OrvVariables.h"
#include "Core/Sdk/OrvCoreExport.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariant>

#include <atomic>
#include <memory>
#include <optional>

class TOrvRunContext;
class TOrvActionScripts;
class TOrvScript;
class IOrvProjectObjectService;
class TOrvServiceRegistry;
class TOrvVariableNameSpace;

// An action that keeps variables of its own (a compiler's version paths, say)
// implements this too; the host calls UpdateNamespaceParent whenever the action
// is placed in the tree or joins a run, so that the namespace can follow.
class ORVCORE_EXPORT IOwnsVariableNamespace {
public:
  virtual ~IOwnsVariableNamespace() = default;
  virtual void UpdateNamespaceParent() = 0;
  // The namespace an action's children look in after their own; null when it keeps none.
  virtual const TOrvVariableNameSpace* GetVariableNameSpace() const { return nullptr; }
};

struct TOrvValidationError {
  QString displayName;
  QString message;
  QObject* object = nullptr;
};

// Base of every action. Published properties (Q_PROPERTY) are the stored
// settings; the type id is Q_CLASSINFO("SerializeAs", ...) and properties named
// in Q_CLASSINFO("SerializeEncrypted", "A,B") are stored encrypted. Derived
// classes declare a Q_INVOKABLE constructor so the host can create them.
// The action's facts are class infos beside the type id, read by the
// defaults of the help and name hooks and by registration: "DisplayName",
// "HelpTopic", "QuickHelp", "Keywords" and "Icon".
class ORVCORE_EXPORT TOrvAction : public QObject {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TOrvAction(QObject* parent = nullptr);
  ~TOrvAction() override;

  // Hooks the host calls, in the host's slot order.
  virtual void Loaded();
  virtual bool Execute();
  virtual QString GetFormattedDescription();
  virtual void GetNextActionSource(TOrvNextActionSourceState state, TOrvNextAction& next);
  // Reports every problem through AddError; True when none was added.
  virtual bool Validate();
  virtual void GetHiddenProperties(QStringList& list);
  virtual void GetPropertyHelp(QStringList& list);
  virtual void GetPropertyAlias(QStringList& list);
  virtual void InitialiseScriptParams();
  // Declares the parameters of one event script; actions call it right after
  // AddScript, and overrides call the inherited one first.
  virtual void InitialiseScriptParams(TOrvScript& script);
  // Called by the host when the user stops the run while this action runs;
  // it comes from the thread that stops, so it may only set flags or events.
  virtual void StopSignalled();
  virtual QString GetQuickHelpFilename();
  virtual int GetHelpTopicID();
  virtual bool GetTimedOut();
  virtual QString GetActionName();
  virtual QString GetActionKeywords();
  virtual bool GetCanTimeout();
  // Called on every action of the project before a build starts, so that
  // run-time state left by an earlier (stopped) build goes.
  virtual void ResetBuildStatus();
  // Actions answering the same id never run at the same time on this machine,
  // in any run; empty (the default) takes no lock.
  virtual QString GetObjectLockID();

  // The action's own variables, asked before the project's, the system's and
  // the environment's. The default answers LocalVariables().
  virtual bool GetLocalVariableValue(const QString& name, QVariant& value) const;
  // Called on each of the action's texts before it is expanded.
  virtual void ActionExpandExpression(QString& text);
  // Properties the inspector shows but does not let the user change.
  virtual void GetReadOnlyProperties(QStringList& list);

  // The class's type id, empty when it declares none.
  QString TypeId() const;
  static QString TypeIdOf(const QMetaObject& meta);

  // Position in the project tree.
  bool Enabled() const { return m_enabled; }
  void SetEnabled(bool enabled) { m_enabled = enabled; }
  // The id the project file gives the action (a UUID); empty when it has none.
  const QString& ObjectId() const { return m_objectId; }
  void SetObjectId(const QString& id) { m_objectId = id; }
  TOrvAction* ParentAction() const { return m_parentAction; }
  const QList<TOrvAction*>& ChildActions() const { return m_children; }
  // Takes ownership.
  void AddChildAction(TOrvAction* child);

  // The run the action belongs to; null outside a run.
  TOrvRunContext* Context() const { return m_context; }
  void SetContext(TOrvRunContext* context);

  QList<TOrvValidationError> TakeValidationErrors();
  // Group levels the action opened and did not close; the run loop closes them.
  int OpenGroupCount() const { return m_openGroups; }
  bool CanTerminate() const { return m_canTerminate; }
  // A state the action reports of its last run beside its result (4: it did
  // not do its work because a script told it to skip); 0 until set.
  int ActionState() const { return m_actionState; }
  void SetActionState(int state) { m_actionState = state; }

  // Host services.
  QString ExpandExpression(const QString& text, bool strict);
  bool TryExpandExpression(const QString& displayName, const QString& text, bool strict, QString& result);
  void SendMessage(const QString& text, TStatusTag tag = stInformation);
  // A value the action decrypted: masked in every later line of the run's log.
  void AddSecretText(const QString& plainText);
  void SendLogMessage(const QString& text, TStatusTag tag = stInformation);
  void StartMessageGroup(const QString& title, int kind = 0, TStatusTag tag = stInformation);
  void EndMessageGroup(TStatusTag tag = stInformation);
  void SendProgress(const QString& text, int percent);
  void SendMetricInt(const QString& category, const QString& name, qint64 value);
  void SendMetricString(const QString& category, const QString& name, const QString& value);
  QVariant GetVariableValue(const QString& name) const;
  // False (and an error in the log) when the variable is read-only.
  bool SetVariable(const QString& name, const QVariant& value);
  // True for the action's own names (GetLocalVariableValue) or when the host defines it.
  virtual bool IsVariableDefined(const QString& name) const;
  QStringList GetVariablesList(bool writableOnly = false) const;
  // Variables seen only by this action's expressions, looked up first.
  TOrvVariableStore& LocalVariables() { return m_locals; }
  void SetCanTerminate(bool canTerminate) { m_canTerminate = canTerminate; }
  // The host's services of the run; null outside a run.
  TOrvServiceRegistry* Services() const;
  // Waits, ending early on a stop; False when stopped.
  bool Sleep(int milliseconds);
  bool GetStopSignalled() const;
  // The cancel indicator for long transfers: set when the user stops the run.
  const std::atomic<bool>* CancelFlag() const;
  IOrvProjectObjectService* GetProjectObjectService() const;

  // Event scripts of the action (created on first use).
  TOrvActionScripts& Scripts();
  // Thin forwards to Scripts(), in the host's terms.
  TOrvScript& AddScript(const QString& name);
  TOrvScript* GetScriptByName(const QString& name);
  // False (and the reason in the log, or in error when given) when the script cannot compile, throws or is stopped.
  bool ExecuteScript(const QString& name, QString* error = nullptr);
  // The object or list as a script parameter's value; the caller keeps ownership.
  static QVariant WrapObject(QObject* object);
  static QVariant WrapObject(QStringList* strings);

protected:
  void AddError(const QString& displayName, const QString& message, QObject* object = nullptr);

private:
  // The whole chain: own namespace, project, system, environment.
  std::optional<QVariant> FindVariable(const QString& name) const;
  std::optional<QString> LookupVariable(const QString& name) const;
  void NotifyNamespaceParent();

  TOrvRunContext* m_context = nullptr;
  TOrvAction* m_parentAction = nullptr;
  QList<TOrvAction*> m_children;
  QList<TOrvValidationError> m_errors;
  TOrvVariableStore m_locals;
  QString m_objectId;
  bool m_enabled = true;
  bool m_canTerminate = false;
  int m_openGroups = 0;
  int m_actionState = 0;
  std::unique_ptr<TOrvActionScripts> m_scripts;
};
