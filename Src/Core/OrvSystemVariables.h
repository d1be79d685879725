#pragma once

#include "OrvCoreExport.h"

class TOrvVariableStore;

// Defines the host's read-only system variables (DOSCMD and the like).
ORVCORE_EXPORT void OrvDefineSystemVariables(TOrvVariableStore& variables);
