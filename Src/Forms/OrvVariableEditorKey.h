#pragma once

#include "Forms/OrvDialogsExport.h"

// Asks the designer to open its variable editor: posts one F4 key-up to the
// window that has the focus, which the designer answers; nothing is awaited.
ORVDIALOGS_EXPORT void ShowVariableEditor();
