/*
 * Describes the javac releases and the Symantec compiler as small adapter classes that answer
 * questions about name, program and default source level. The javac classes form one chain, each
 * derived from the release before, so an override holds for later releases until one replaces it.
 * Changing a class in the chain thus affects those below it.
 */
#pragma once

#include "PlugIns/JavaPackage/OrvJavaCompilerSupport.h"

// javac of JDK 1.2 to 1.8 and the Symantec compiler: a name, the executable
// and the default source level each; the command line is the base adapter's.
class TOrvJavac12Adapter : public TOrvDefaultCompilerAdapter {
public:
  using TOrvDefaultCompilerAdapter::TOrvDefaultCompilerAdapter;
  QString CompilerName() const override { return QStringLiteral("Sun Javac 1.2"); }
  QString CompilerExe() const override { return QStringLiteral("bin/javac"); }
};

// Keeps bin/javac from the 1.2 adapter; with no override here, the default source level remains
// the base adapter's.
class TOrvJavac13Adapter : public TOrvJavac12Adapter {
public:
  using TOrvJavac12Adapter::TOrvJavac12Adapter;
  QString CompilerName() const override { return QStringLiteral("Sun Javac 1.3"); }
};

class TOrvJavac14Adapter : public TOrvJavac13Adapter {
public:
  using TOrvJavac13Adapter::TOrvJavac13Adapter;
  QString CompilerName() const override { return QStringLiteral("Sun Javac 1.4"); }
};

// First in the chain to override the default source level; from here on each release names its
// own, since it would otherwise inherit the previous one.
class TOrvJavac15Adapter : public TOrvJavac14Adapter {
public:
  using TOrvJavac14Adapter::TOrvJavac14Adapter;
  QString CompilerName() const override { return QStringLiteral("Sun Javac 1.5"); }
  TJavaTarget DefaultSDKVersion() const override { return OrvJava::jt15; }
};

class TOrvJavac16Adapter : public TOrvJavac15Adapter {
public:
  using TOrvJavac15Adapter::TOrvJavac15Adapter;
  QString CompilerName() const override { return QStringLiteral("Sun Javac 1.6"); }
  TJavaTarget DefaultSDKVersion() const override { return OrvJava::jt16; }
};

class TOrvJavac17Adapter : public TOrvJavac16Adapter {
public:
  using TOrvJavac16Adapter::TOrvJavac16Adapter;
  QString CompilerName() const override { return QStringLiteral("Sun Javac 1.7"); }
  TJavaTarget DefaultSDKVersion() const override { return OrvJava::jt17; }
};

class TOrvJavac18Adapter : public TOrvJavac17Adapter {
public:
  using TOrvJavac17Adapter::TOrvJavac17Adapter;
  QString CompilerName() const override { return QStringLiteral("Oracle Javac 1.8"); }
  TJavaTarget DefaultSDKVersion() const override { return OrvJava::jt18; }
};

// Derives from the default adapter directly, so nothing set in the javac chain applies to it.
class TOrvSymantecAdapter : public TOrvDefaultCompilerAdapter {
public:
  using TOrvDefaultCompilerAdapter::TOrvDefaultCompilerAdapter;
  QString CompilerName() const override { return QStringLiteral("Symantec Java Compiler"); }
  QString CompilerExe() const override { return QStringLiteral("sj"); }
};
