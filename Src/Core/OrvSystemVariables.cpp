/*
 * Defines no variables: the store passed in stays unchanged.
 */
#include "OrvSystemVariables.h"

#include "OrvVariables.h"

void OrvDefineSystemVariables(TOrvVariableStore&) {}
