#pragma once

#include "PlugIns/DelphiPackage/CompilerOptions/OrvDelphiCompilerOptions.h"

#include <functional>

// A package's own directive lines rewritten from the option model, the
// original kept as FileName + ".bak". Problems go to `logError` and give
// false; the file is then as it was.
struct TDelphiPackageSourceUpdate {
  std::function<void(const QString&)> logInformation;
  std::function<void(const QString&)> logError;
};
bool DoUpdatePackageSource(const QString& fileName, const TCustomDelphiCompilerOptions& options,
                           TCompilerVersion version, const TDelphiPackageSourceUpdate& log);
// One directive line as the model sets it; other lines come back unchanged.
QString PackageDirectiveLine(const QString& line, const TCustomDelphiCompilerOptions& options,
                             TCompilerVersion version);
