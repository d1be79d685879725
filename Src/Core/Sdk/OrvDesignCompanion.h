#pragma once

#include "Core/Sdk/OrvCoreExport.h"
#include "Core/Sdk/OrvRegistration.h"

// A package whose pages live in a design companion library: the package
// registers its catalogue for run time itself and, only when a designer
// loads it, loads the companion from design/ beside its own file and hands
// it the context. So a command-line run loads no widget library.

// The companion's entry, exported under this name.
using TOrvDesignRegisterProc = void (*)(IPackageLoadContext* context);
inline constexpr const char* kOrvDesignEntry = "OrvRegisterDesign";

// anchor: any function of the package, to find its file. companion: the file
// name below design/. Throws std::runtime_error when the companion is missing.
ORVCORE_EXPORT void OrvRegisterWithCompanion(IPackageLoadContext& context, const std::vector<TOrvCatalogueRow>& rows,
                                             const void* anchor, const char* companion);
