#pragma once

#include "PlugIns/DelphiPackage/OrvDelphiTypes.h"

#include <array>

class IOrvOptionsStore;

// The options key of the Delphi settings in the options file.
inline constexpr const char* kDelphiOptionsKey = "BorlandDelphi";

// Per generation: whether start-up detection imports the IDE's environment variables.
extern std::array<bool, kCompilerVersionCount> StartupEnvVarFlags;

// Fills StartupEnvVarFlags from the store's "BorlandDelphi" values (every flag
// False first; a flag reads True for "True" in any case or "1", anything else
// is False). A null store leaves them all False.
void GetSomeOptions(IOrvOptionsStore* store);
