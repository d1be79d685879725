/*
 * Holds a build's compiler settings where they need more than a plain field: starting values that
 * depend on the environment, two coupled alignment settings and the completion of unit scope
 * prefixes. A new object takes its library path from the global options or the registry through
 * GlobalLibraryPath. Writing the configuration file is handed to a TDelphiCFGWriter made for that
 * one call, which reads this object and appends to the caller's list.
 */
#include "PlugIns/DelphiPackage/CompilerOptions/OrvDelphiCompilerOptions.h"

#include "PlugIns/DelphiPackage/CompilerOptions/OrvDelphiCFGWriter.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiOptions.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiUtils.h"

#include <stdexcept>

// These two initialisers replace the empty defaults from the header, so a fresh object already has
// a library path that depends on the machine's Delphi settings.
TCustomDelphiCompilerOptions::TCustomDelphiCompilerOptions(QObject* parent)
    : TSerializableObject(parent),
      m_LibraryPath(InitialLibraryPath()),
      m_CompilerWarnings{QStringLiteral("-w-UNSAFE_TYPE=0"), QStringLiteral("-w-UNSAFE_CODE=0"),
                         QStringLiteral("-w-UNSAFE_CAST=0")} {}

QString TCustomDelphiCompilerOptions::DefaultUnitAliases() {
  return QStringLiteral("WinTypes=Windows;WinProcs=Windows;DbiTypes=BDE;DbiProcs=BDE;DbiErrs=BDE;");
}

QString TCustomDelphiCompilerOptions::InitialLibraryPath() {
  // Without the package's options instance the generation is the options' own load default.
  const TOrvDelphiOptions* options = DelphiOptions();
  const TCompilerVersion version = options ? options->GetDefaultCompilerVersion() : Delphi10Tokyo;
  return GlobalLibraryPath(version, Win32);
}

void TCustomDelphiCompilerOptions::GenerateCFG(TOrvAction& action, const QString& projectFile,
                                               const QString& settingsFile, QStringList& lines,
                                               TCompilerVersion version, TPlatform platform,
                                               const QString& configName, const TCFGInputs& inputs) const {
  // The writer keeps references to the model, action and inputs, which is sound because it lives
  // only until this statement ends.
  TDelphiCFGWriter(*this, action, projectFile, settingsFile, version, platform, configName, inputs).Write(lines);
}

bool TCustomDelphiCompilerOptions::GeneratePlatformSDKOptions(TOrvAction& action, const QString& projectFile,
                                                              const QString& settingsFile, QStringList& lines,
                                                              TCompilerVersion version, TPlatform platform,
                                                              const QString& configName,
                                                              const TCFGInputs& inputs) const {
  // Runs the SDK step alone, so no other switches reach the list.
  return TDelphiCFGWriter(*this, action, projectFile, settingsFile, version, platform, configName, inputs)
      .AddPlatformSDKLines(lines);
}

// Passing true resets any earlier record alignment to fa8, so a caller setting both must call
// SetRecordFieldAlign last.
void TCustomDelphiCompilerOptions::SetAlignFields(bool value) {
  m_AlignFields = value;
  m_RecordFieldAlign = value ? fa8 : fa1;
}

void TCustomDelphiCompilerOptions::SetRecordFieldAlign(TFieldAlign value) {
  m_RecordFieldAlign = value;
  // Assigned directly, since going through SetAlignFields would overwrite the value just stored.
  m_AlignFields = value != fa1;
}

// Given prefixes keep their order and spelling, and missing ones follow. For example "system;Foo"
// with None and Linux64 gives "system;Foo;Xml;Data;Datasnap;Web;Soap;Posix".
QString TCustomDelphiCompilerOptions::EnsureNamespaces(const QString& prefixes, TFrameWorkType frameworkType,
                                                       TPlatform platform) {
  QStringList list;
  for (const QString& item : prefixes.split(QLatin1Char(';'), Qt::SkipEmptyParts)) list << item.trimmed();
  auto add = [&list](std::initializer_list<const char*> names) {
    for (const char* name : names)
      if (!list.contains(QLatin1String(name), Qt::CaseInsensitive)) list << QLatin1String(name);
  };
  add({"System", "Xml", "Data", "Datasnap", "Web", "Soap"});
  switch (platform) {
    case Win32: add({"Winapi", "System.Win", "Data.Win", "Web.Win", "Soap.Win", "Bde"}); break;
    case Win64: add({"Winapi", "System.Win", "Data.Win", "Web.Win", "Soap.Win"}); break;
    case OSX32: case OSX64: add({"System.Mac", "Macapi", "Posix"}); break;
    case Linux64: add({"Posix"}); break;
    case Win64x: case OSXARM64: break;
  }
  if (frameworkType == VCL) add({"Vcl", "Vcl.Imaging", "Vcl.Touch", "Vcl.Samples", "Vcl.Shell"});
  else if (frameworkType == FMX) add({"FMX"});
  return list.join(QLatin1Char(';'));
}

// The source is chosen on each call, while existing option objects keep the path they took at
// construction.
QString GlobalLibraryPath(TCompilerVersion version, TPlatform platform) {
  return UseRegistryForLibraryPath() ? GetLibraryPathFromRegistry(version, platform)
                                     : GetDelphiLibraryPath(version, platform);
}
