// The design companion's side of the package: what its actions show through widgets.
#include "Core/Designer/OrvUIServices.h"
#include "PlugIns/FileAndMiscPackage/OrvCommonActionsLibraries.h"

namespace {

void ShowMessage(const QObject* from, const QString& title, const QString& text) {
  OrvUIServices(from).ShowMessage(nullptr, title, text);
}

// Installed on load, so a program that links the companion directly gets it too.
[[maybe_unused]] const bool kMessagesInstalled = (OrvSetDesignMessageProc(&ShowMessage), true);

}  // namespace
