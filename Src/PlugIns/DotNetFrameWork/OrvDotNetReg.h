#pragma once

#include <QString>

#include <functional>

class IPackageLoadContext;

// The design companion's registration: every row of the catalogue in one pass,
// each action's pages, editor and option page in their places. `trace` hears
// each step ("action TOrvNUnitAction", "pages TOrvNUnitAction", ...).
void OrvRegisterManagedInOnePass(IPackageLoadContext& context, const std::function<void(const QString&)>& trace);
