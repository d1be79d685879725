/*
 * Translates between Delphi compiler names, their ordinals and the package manager's version
 * strings. The work sits in two free functions and the shared name lookups, and the script
 * object's methods only forward to them. An unknown name gives an empty string or -1, while a
 * known generation before XE2 throws, which the script method turns into a script error.
 */
#include "PlugIns/DelphiPackage/Environment/OrvDelphiGlobalWrapper.h"

#include "PlugIns/DelphiPackage/Environment/OrvDelphiTypes.h"

#include <QJSEngine>

#include <stdexcept>

QString DelphiToTarvelCompilerVersionString(const QString& value) {
  const int version = CompilerVersionFromName(value);
  if (version < 0) return QString();
  if (version < DelphiXE2)
    throw std::invalid_argument(("Invalid Delphi Compiler Version : " + value).toStdString());
  switch (version) {
    // These names carry a city instead of a minor number, so cutting off the prefix would give
    // "10Seattle" and not "10.0".
    case Delphi10Seattle: return QStringLiteral("10.0");
    case Delphi10Berlin: return QStringLiteral("10.1");
    case Delphi10Tokyo: return QStringLiteral("10.2");
    default: break;
  }
  // "DelphiXE7" gives "XE7", "Delphi10_4" gives "10.4".
  QString name = CompilerVersionName(version).mid(6);
  const qsizetype underscore = name.indexOf(QLatin1Char('_'));
  if (underscore >= 0) name[underscore] = QLatin1Char('.');
  return name;
}

int TarvelCompilerToDelphiCompilerVersion(const QString& value) {
  QString name;
  if (value == QLatin1String("10.0"))
    name = QStringLiteral("Delphi10Seattle");
  else if (value == QLatin1String("10.1"))
    name = QStringLiteral("Delphi10Berlin");
  else if (value == QLatin1String("10.2"))
    name = QStringLiteral("Delphi10Tokyo");
  else
    name = QStringLiteral("Delphi") + value;
  return CompilerVersionFromName(name);
}

QString TDelphiGlobalWrapper::DelphiToTarvelCompilerVersionString(const QString& value) {
  try {
    // The leading :: picks the free function; without it this method would call itself without
    // end.
    return ::DelphiToTarvelCompilerVersionString(value);
  } catch (const std::exception& e) {
    // Exceptions cannot cross the engine: the script gets the error thrown instead.
    if (QJSEngine* engine = qjsEngine(this)) engine->throwError(QString::fromUtf8(e.what()));
    // throwError only records the error and C++ runs on, so a value must still be returned.
    return QString();
  }
}

int TDelphiGlobalWrapper::TarvelCompilerToDelphiCompilerVersion(const QString& value) {
  return ::TarvelCompilerToDelphiCompilerVersion(value);
}

int TDelphiGlobalWrapper::StringToDelphiCompilerVersion(const QString& value) {
  return CompilerVersionFromName(value);
}

int TDelphiGlobalWrapper::StringToDelphiPlatform(const QString& value) { return PlatformFromName(value); }
