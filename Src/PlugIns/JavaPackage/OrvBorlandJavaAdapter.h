/*
 * Adapts the Javac 1.2 adapter to Borland's compiler by replacing its display name and relative
 * executable path, and declares the settings that go with it.
 */
#pragma once

#include "PlugIns/JavaPackage/OrvJavac.h"

// The Borland compiler bcj, with -exclude, -quiet and -obfuscate from its settings.
class TOrvBorlandJavaCompilerAdapter : public TOrvJavac12Adapter {
public:
  using TOrvJavac12Adapter::TOrvJavac12Adapter;
  QString CompilerName() const override { return QStringLiteral("Borland Java Compiler"); }
  QString CompilerExe() const override { return QStringLiteral("bin/bcj"); }
};

class TOrvBorlandJavaCompilerSettings : public TOrvJavaCompilerSettings {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "java.compilersettings.borland")
  Q_PROPERTY(QString Exclude MEMBER m_exclude)
  Q_PROPERTY(bool Quiet MEMBER m_quiet)
  Q_PROPERTY(bool Obfuscate MEMBER m_obfuscate)
public:
  Q_INVOKABLE explicit TOrvBorlandJavaCompilerSettings(QObject* parent = nullptr) : TOrvJavaCompilerSettings(parent) {}
  QString GetCommandLine() const override;
  TOrvJavaCompilerSettings* Clone() const override;

private:
  QString m_exclude;
  bool m_quiet = false;
  bool m_obfuscate = false;
};
