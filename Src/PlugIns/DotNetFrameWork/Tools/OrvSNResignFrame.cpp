/*
 * Selects an assembly and the key used to sign it again.
 */
#include "PlugIns/DotNetFrameWork/Tools/OrvSNResignFrame.h"

#include "PlugIns/DotNetFrameWork/Tools/OrvToolPageParts.h"

TSNResignFrame::TSNResignFrame(QWidget* parent) : TOrvToolFormFrame(parent) {
  Heading(QStringLiteral("Assembly"));
  File(QString(), "Assembly", kAssemblyFilter);
  Heading(QStringLiteral("Key"));
  auto* key = Radio(QStringLiteral("Key file"));
  auto* container = Radio(QStringLiteral("Container"));
  // Choosing the key file sets UseKeyFile and choosing the container clears it; both fields stay
  // editable.
  m_binder.BindFlags({"UseKeyFile"}, {{container, {}}, {key, {"UseKeyFile"}}});
  File(QString(), "KeyFile", kKeyFilter);
  Edit(QString(), "Container");
}
