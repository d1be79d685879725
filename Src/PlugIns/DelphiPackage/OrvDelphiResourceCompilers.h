#pragma once

#include "PlugIns/DelphiPackage/OrvDelphiTypes.h"

#include <QString>

// Parameters of the three resource compilers the Build Delphi action can run
// on its generated script, before the action expands them. `rcFile` is the
// script, `outFile` the compiled file (empty: the compiler's own name).
QString BorlandResourceParameters(TCompilerVersion version, int codePage, int locale, const QString& rcFile,
                                  const QString& outFile);
// The Microsoft compiler's parameters: its code page and locale, then the template's.
QString MicrosoftResourceParameters(const QString& options, int codePage, int locale, const QString& rcFile,
                                    const QString& outFile);
// A custom compiler's template: "%1%" the script, "%2%" the output file.
QString ResourceTemplateParameters(const QString& options, const QString& rcFile, const QString& outFile,
                                   bool microsoft);
