#pragma once

#include "PlugIns/DelphiPackage/CompilerOptions/OrvDelphiCompilerOptions.h"

#include <QString>
#include <QStringList>

class TOrvAction;

// The compiler's configuration file: an option model as command-line switches
// for one generation and platform, one per line, in the order and within the
// limits the compiler reads them. Each step appends its lines; a failure
// throws EFailAction with its message.
class TDelphiCFGWriter {
public:
  TDelphiCFGWriter(const TCustomDelphiCompilerOptions& options, TOrvAction& action, const QString& projectFile,
                   const QString& settingsFile, TCompilerVersion version, TPlatform platform,
                   const QString& configName, const TCustomDelphiCompilerOptions::TCFGInputs& inputs);

  // Every step in its order.
  void Write(QStringList& lines);

  // The unit path before it is cut into lines: search, translated, debug and
  // library path, expanded, as the "OnGenerateCFG" script leaves it.
  QString LibraryPath();
  void AddLibraryPathLines(QStringList& lines, QString path);
  void AddSwitchLines(QStringList& lines);
  void AddLinkerLines(QStringList& lines);
  void AddOutputFolderLines(QStringList& lines);
  void AddPackageLines(QStringList& lines);
  void AddDefineLines(QStringList& lines);
  void AddPackageFolderLines(QStringList& lines);
  // XE5 and later on the non-Windows platforms; false when nothing was added.
  bool AddPlatformSDKLines(QStringList& lines);
  void AddMapAndLinkerOutputLines(QStringList& lines);
  void AddWarningLines(QStringList& lines);
  void AddNamespaceLines(QStringList& lines);

private:
  const TCustomDelphiCompilerOptions& m_model;
  TOrvAction& m_action;
  const QString m_projectFile;
  const QString m_settingsFile;
  const TCompilerVersion m_version;
  const TPlatform m_platform;
  const QString m_configName;
  const TCustomDelphiCompilerOptions::TCFGInputs& m_inputs;
  const QString m_platformName;  // handed to the settings loader; empty before XE2
};

// The compiler's quoting of a path entry from XE3 on: enclosed in double
// quotes as it stands; an entry already so enclosed is left alone.
QString DelphiQuoteString(const QString& text);
// Writes the lines in the ANSI code page, CR LF after each; false with the reason when it cannot.
bool SaveCFGLines(const QStringList& lines, const QString& fileName, QString* error = nullptr);
