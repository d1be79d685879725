#pragma once

#include "Core/Host/OrvHostExport.h"

class TOrvVariableStore;

// Defines the host's read-only system variables (DOSCMD and the like).
ORVHOSTCORE_EXPORT void OrvDefineSystemVariables(TOrvVariableStore& variables);
