#pragma once

#include "Core/Sdk/OrvCoreExport.h"

class TOrvVariableStore;

// Defines the host's read-only system variables (DOSCMD and the like).
ORVCORE_EXPORT void OrvDefineSystemVariables(TOrvVariableStore& variables);
