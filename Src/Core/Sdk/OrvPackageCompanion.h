#pragma once

#include "Core/Sdk/OrvCoreExport.h"
#include "Core/Sdk/OrvRegistration.h"

#include <QString>

// A package split in two: the run-time library (actions, script items,
// options) and a design companion (pages, editors) in design/ beside it,
// loaded only when a designer asks, so a command-line run loads no widgets.

// The folder of the library that holds `anchor` (any function of it).
ORVCORE_EXPORT QString OrvLibraryFolder(const void* anchor);

// Registers the rows as at run time (never their pages); then, with the
// designer present, loads `companion` (relative to the folder of `anchor`'s
// library) and calls its OrvRegisterDesign. A companion that cannot be
// loaded throws, so the host names the package among those not loaded.
ORVCORE_EXPORT void OrvRegisterPackageParts(IPackageLoadContext& context, const std::vector<TOrvCatalogueRow>& rows,
                                            const void* anchor, const QString& companion);
