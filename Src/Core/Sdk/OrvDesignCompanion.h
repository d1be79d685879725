#pragma once

#include "Core/Sdk/OrvCoreExport.h"
#include "Core/Sdk/OrvRegistration.h"

#include <QString>

#include <vector>

// A package keeps its pages in a design companion beside its own file, so a
// command-line run loads no widget library. These are the two walks.

// The companion's entry point, exported as extern "C" OrvRegisterDesign.
using TOrvDesignRegisterProc = void (*)(IPackageLoadContext* context);

// Registers the rows as a run-time host sees them (no pages). With the designer
// present it then loads the companion (companionPath, relative to the folder of
// the file that holds `anchor`) and calls its entry; a companion that cannot be
// loaded throws std::runtime_error, so the host reports it.
ORVCORE_EXPORT void OrvRegisterWithCompanion(IPackageLoadContext& context, const std::vector<TOrvCatalogueRow>& rows,
                                             const void* anchor, const QString& companionPath);
