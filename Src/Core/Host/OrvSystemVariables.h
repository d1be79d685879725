#pragma once

#include "Core/Host/OrvHostExport.h"

#include <QString>

class TOrvVariableStore;

// Defines the host's read-only system variables (DOSCMD and the like).
ORVHOSTCORE_EXPORT void OrvDefineSystemVariables(TOrvVariableStore& variables);
// Whether the name (any case) is one of those; a project cannot define such a variable.
ORVHOSTCORE_EXPORT bool OrvIsHostSystemVariable(const QString& name);
