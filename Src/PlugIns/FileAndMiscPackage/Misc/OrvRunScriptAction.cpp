/*
 * Runs a script stored with the action and turns its output parameter into the action's result.
 * The constructor adds the script and declares its parameters; Execute sets them, runs the script
 * and reads the result back.
 */
#include "PlugIns/FileAndMiscPackage/Misc/OrvRunScriptAction.h"

#include "Core/Sdk/OrvScripting.h"

namespace {

const QString kOnExecute = QStringLiteral("OnExecute");
const QString kActionResult = QStringLiteral("ActionResult");

}  // namespace

TOrvCustomScriptAction::TOrvCustomScriptAction(QObject* parent) : TOrvAction(parent) {
  // Within a constructor the virtual call reaches this class's version, not one from a derived
  // class.
  InitialiseScriptParams(AddScript(kOnExecute));
}

void TOrvCustomScriptAction::InitialiseScriptParams(TOrvScript& script) {
  TOrvAction::InitialiseScriptParams(script);
  // Other scripts get only the parameters of the base class.
  if (script.Name() != kOnExecute) return;
  script.AddParam(QStringLiteral("Action"), spdIn).AddParam(kActionResult, spdOut, sptBoolean);
}

bool TOrvCustomScriptAction::Execute() {
  TOrvScript* script = GetScriptByName(kOnExecute);
  script->SetParamValue(QStringLiteral("Action"), WrapObject(this));
  // A script that leaves the result alone succeeds.
  script->SetParamValue(kActionResult, true);
  // If the script itself fails, the preset true must not count as success.
  if (!ExecuteScript(kOnExecute)) return false;
  return script->ParamValue(kActionResult).toBool();
}
