#pragma once

#include <QObject>
#include <QString>

// The converters between compiler generations and the package manager's
// compiler strings. The Delphi-to-Tarvel one throws std::invalid_argument
// "Invalid Delphi Compiler Version : " + value below XE2.
QString DelphiToTarvelCompilerVersionString(const QString& value);
int TarvelCompilerToDelphiCompilerVersion(const QString& value);

// The global object of action scripts: each function is a global function.
class TDelphiGlobalWrapper : public QObject {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TDelphiGlobalWrapper(QObject* parent = nullptr) : QObject(parent) {}

  Q_INVOKABLE QString DelphiToTarvelCompilerVersionString(const QString& value);
  Q_INVOKABLE int TarvelCompilerToDelphiCompilerVersion(const QString& value);
  // The member's ordinal; -1 when no member has that name.
  Q_INVOKABLE int StringToDelphiCompilerVersion(const QString& value);
  Q_INVOKABLE int StringToDelphiPlatform(const QString& value);
};
