/*
 * Pairs the adapter for Jikes with the settings object that stores its extra switches. The
 * settings are reached by property name: the settings page reads and writes them through Qt's
 * property system and Clone copies them the same way, so renaming a property also means changing
 * the page's rows.
 */
#pragma once

#include "PlugIns/JavaPackage/OrvJavac.h"

// Jikes: no -g:keywords and no -target; its own switches come from its settings.
class TOrvJikesAdapter : public TOrvJavac12Adapter {
public:
  using TOrvJavac12Adapter::TOrvJavac12Adapter;
  QString CompilerName() const override { return QStringLiteral("Jikes"); }
  QString CompilerExe() const override { return QStringLiteral("jikes"); }
  // Clears two bits from the inherited set and leaves the others, so an option later added to the
  // javac 1.2 adapter becomes valid here as well.
  TOrvJavaCompilerOptions GetValidOptions() const override {
    return TOrvJavac12Adapter::GetValidOptions() &
           ~(OrvJavaOption(OrvJava::coDebugOptions) | OrvJavaOption(OrvJava::coTarget));
  }
};

class TOrvJikesCompilerSettings : public TOrvJavaCompilerSettings {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "java.compilersettings.jikes")
  Q_PROPERTY(bool NoLineNumberTable MEMBER m_noLineNumberTable)
  Q_PROPERTY(bool IncrementalMode MEMBER m_incrementalMode)
  Q_PROPERTY(bool NoByteCodeCompiler MEMBER m_noByteCodeCompiler)
  Q_PROPERTY(bool EmacErrorReporting MEMBER m_emacErrorReporting)
  Q_PROPERTY(QString DependancyReportFile MEMBER m_dependancyReportFile)
  Q_PROPERTY(bool ListErrorsInEmacsFormat MEMBER m_listErrorsInEmacsFormat)
  Q_PROPERTY(bool FullDependancyNoZip MEMBER m_fullDependancyNoZip)
  Q_PROPERTY(QString KeyWordMap MEMBER m_keyWordMap)
  Q_PROPERTY(bool GenerateMakeFileDependancies MEMBER m_generateMakeFileDependancies)
  Q_PROPERTY(bool Pedantic MEMBER m_pedantic)
  Q_PROPERTY(int TabValue MEMBER m_tabValue)
  Q_PROPERTY(bool FullDependancyInclZip MEMBER m_fullDependancyInclZip)
  Q_PROPERTY(bool CautionsAsErrors MEMBER m_cautionsAsErrors)
  Q_PROPERTY(bool DoNotDiscardComments MEMBER m_doNotDiscardComments)
public:
  Q_INVOKABLE explicit TOrvJikesCompilerSettings(QObject* parent = nullptr) : TOrvJavaCompilerSettings(parent) {}
  QString GetCommandLine() const override;
  // The copy is created without a parent, so the caller has to own it.
  TOrvJavaCompilerSettings* Clone() const override;

private:
  // With these defaults every switch is off and both texts are empty, so fresh settings add
  // nothing to the command line.
  bool m_noLineNumberTable = false;
  bool m_incrementalMode = false;
  bool m_noByteCodeCompiler = false;
  bool m_emacErrorReporting = false;
  QString m_dependancyReportFile;
  bool m_listErrorsInEmacsFormat = false;
  bool m_fullDependancyNoZip = false;
  QString m_keyWordMap;
  bool m_generateMakeFileDependancies = false;
  bool m_pedantic = false;
  int m_tabValue = -1;
  bool m_fullDependancyInclZip = false;
  bool m_cautionsAsErrors = false;
  bool m_doNotDiscardComments = false;
};
