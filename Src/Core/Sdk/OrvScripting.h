#pragma once

#include "Core/Sdk/OrvCoreExport.h"

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

class QObject;
class TOrvAction;
class TOrvScriptEngine;
struct TOrvScriptState;
class TOrvScriptingService;

enum TOrvScriptParamDirection : int {
  spdIn = 0,     // set before the script runs
  spdOut = 1,    // read back afterwards
  spdInOut = 2,  // both
};

enum TOrvScriptParamType : int {
  sptObject = 0,  // a wrapped object, or any value
  sptString = 1,
  sptInteger = 2,
  sptBoolean = 3,
  sptStringList = 4,
};

// What WrapObject gives: an object or a string list that the script works on
// in place. The caller keeps ownership; the engine never deletes it.
struct TOrvScriptObject {
  QObject* object = nullptr;
  QStringList* strings = nullptr;
};

struct TOrvScriptParam {
  QString name;
  TOrvScriptParamDirection direction = spdIn;
  TOrvScriptParamType type = sptObject;
  QVariant value;  // invalid until set; then the script sees the type's empty value
};

// One event script of an action: its text (stored in the project file) and
// the parameters the action declared, which the script sees as globals.
class ORVCORE_EXPORT TOrvScript {
public:
  explicit TOrvScript(QString name) : m_name(std::move(name)) {}

  const QString& Name() const { return m_name; }
  const QString& Text() const { return m_text; }
  void SetText(const QString& text) { m_text = text; }
  // True when the text holds more than blanks.
  bool HasText() const { return !m_text.trimmed().isEmpty(); }
  bool HasParams() const { return !m_params.isEmpty(); }

  // Declares a parameter (again: replaces the declaration, keeps nothing of the old one).
  TOrvScript& AddParam(const QString& name, TOrvScriptParamDirection direction = spdIn,
                       TOrvScriptParamType type = sptObject);
  const QList<TOrvScriptParam>& Params() const { return m_params; }
  const TOrvScriptParam* Param(const QString& name) const;
  void ClearParams() { m_params.clear(); }
  // False when no such parameter is declared.
  bool SetParamValue(const QString& name, const QVariant& value);
  // The value set, or read back after a run for out-parameters; invalid when unknown.
  QVariant ParamValue(const QString& name) const;
  // Whether the action's InitialiseScriptParams has run for this script since it was declared.
  bool ParamsInitialised() const { return m_paramsInitialised; }
  void SetParamsInitialised() { m_paramsInitialised = true; }

private:
  friend class TOrvScriptEngine;
  struct TOrvScriptState;
  TOrvScriptParam* FindParam(const QString& name);

  QString m_name;
  QString m_text;
  QList<TOrvScriptParam> m_params;
  bool m_paramsInitialised = false;
};

// An action's event scripts in declaration order. They run on JavaScript
// (QJSEngine) in an engine shared by the actions of a thread; what a script
// declares at top level is kept for the action's next run.
class ORVCORE_EXPORT TOrvActionScripts {
public:
  TOrvActionScripts();
  ~TOrvActionScripts();
  TOrvActionScripts(const TOrvActionScripts&) = delete;
  TOrvActionScripts& operator=(const TOrvActionScripts&) = delete;

  // What the project file keeps: the events whose script has text, in declaration order.
  QStringList ScriptNames() const;
  QString ScriptText(const QString& event) const;
  // An event the action does not declare is kept (without parameters) so that it is saved again.
  void SetScriptText(const QString& event, const QString& text);

  // Declares a script; the one already there (its text loaded first) when the name exists.
  TOrvScript& AddScript(const QString& name);
  // Names compare without regard to case; null when not declared.
  TOrvScript* GetScriptByName(const QString& name) const;

  // Runs the script for its action. A blank script does nothing and succeeds.
  // False, with the reason logged as an error (or put in error when given, for
  // a caller that words the failure itself), when the script is not declared,
  // does not compile, throws, or is stopped by the user.
  bool ExecuteScript(TOrvAction& action, const QString& name, QString* error = nullptr);

  static QVariant WrapObject(QObject* object);
  static QVariant WrapObject(QStringList* strings);

  // Engines alive in the process; actions on one thread share one.
  static int LiveEngineCount();

private:
  std::vector<std::unique_ptr<TOrvScript>> m_scripts;
  QHash<QString, TOrvScript*> m_byName;  // case-folded names
  std::shared_ptr<TOrvScriptEngine> m_engine;
  std::unique_ptr<TOrvScriptState> m_state;  // the script's globals kept between runs
};

// The script items (constants, enumeration members, method names) that
// scripts see. The host sets its registry once the packages are registered;
// null (the default) means none.
ORVCORE_EXPORT void SetOrvScriptingService(const TOrvScriptingService* service);
ORVCORE_EXPORT const TOrvScriptingService* OrvScriptingService();

Q_DECLARE_METATYPE(TOrvScriptObject)
