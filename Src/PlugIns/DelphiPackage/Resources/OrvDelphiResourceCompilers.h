#pragma once

#include "Core/Sdk/OrvVersionInfoRC.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiTypes.h"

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

class TOrvAction;

// What the resource script of a build is made from.
struct TDelphiResourceScript {
  QString iconFile;
  bool includeManifest = false;
  QString manifestFile;
  TOrvDelphiResourceCompiler compilerType = rcBorland;
  QString customVCLStyles;
  const TVersionInfoContainer* versionInfo = nullptr;  // null: no version resource
  int codePage = 1252;  // of the container, with or without a version resource
  TOrvVersionInfoRCCallback onGenerateResourceScript;
};
// Writes "<startingDir>/<project name>.rc" (icon, manifest, styles, version
// resource) in the version container's code page, CR LF after each line and
// no mark. False, logged, when an expansion or the save fails.
bool GenerateResource(TOrvAction& action, const QString& project, const QString& startingDir, TCompilerVersion version,
                      const TDelphiResourceScript& script, QString& scriptPath);
// A script's text in a code page; the ANSI code page when it is unknown here.
QByteArray EncodeInCodePage(const QString& text, int codePage);
