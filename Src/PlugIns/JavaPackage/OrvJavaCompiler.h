/*
 * Holds the options of a Java compile and the link to the compiler that will run it.
 * TCustomJavaCompilerAction has the state and behaviour, and TOrvJavaCompilerAction publishes that
 * state as Qt properties. The JDK is kept as a name and resolved through the JDK options when
 * needed, so the action never holds a definition itself. The setters can run in varying order, and
 * Loaded afterwards brings the compiler settings into line with the JDK found.
 */
#pragma once

#include "Core/Sdk/TOrvAction.h"
#include "PlugIns/JavaPackage/OrvJavaCompilerSupport.h"

#include <QString>

// Compiles Java sources with the compiler of a configured JDK: the JDK
// definition names the compiler adapter, which builds and runs the command line.
class TCustomJavaCompilerAction : public TOrvAction {
  Q_OBJECT
public:
  explicit TCustomJavaCompilerAction(QObject* parent = nullptr);

  // Runs after the properties are set: it replaces the compiler settings when their class or the
  // recorded compiler type doesn't match the JDK's.
  void Loaded() override;
  // False if the JDK or its compiler adapter isn't found, each reported as an error, or if the
  // adapter's own run fails.
  bool Execute() override;
  bool Validate() override;
  void GetHiddenProperties(QStringList& list) override;
  void GetPropertyAlias(QStringList& list) override;

  QString GetBaseDirectory() const { return m_baseDirectory; }
  void SetBaseDirectory(const QString& value) { Store(m_baseDirectory, value); }
  bool GetAssertions() const { return m_assertions; }
  // Assertions need a source level of 1.4 or later.
  void SetAssertions(bool value);
  QString GetClassPath() const { return m_classPath; }
  void SetClassPath(const QString& value) { Store(m_classPath, value); }
  bool GetDisableWarnings() const { return m_disableWarnings; }
  void SetDisableWarnings(bool value) { m_disableWarnings = value; }
  QString GetDestDirectory() const { return m_destDirectory; }
  void SetDestDirectory(const QString& value) { Store(m_destDirectory, value); }
  QString GetSourcePath() const { return m_sourcePath; }
  void SetSourcePath(const QString& value) { Store(m_sourcePath, value); }
  QString GetEncoding() const { return m_encoding; }
  void SetEncoding(const QString& value) { Store(m_encoding, value); }
  QString GetJVMOptions() const { return m_jvmOptions; }
  void SetJVMOptions(const QString& value) { Store(m_jvmOptions, value); }
  bool GetVerbose() const { return m_verbose; }
  void SetVerbose(bool value) { m_verbose = value; }
  bool GetDeprecation() const { return m_deprecation; }
  void SetDeprecation(bool value) { m_deprecation = value; }
  QString GetBootClassPath() const { return m_bootClassPath; }
  void SetBootClassPath(const QString& value) { Store(m_bootClassPath, value); }
  QString GetExtDirs() const { return m_extDirs; }
  void SetExtDirs(const QString& value) { Store(m_extDirs, value); }
  TJavaDebugOptions GetDebugOptions() const { return m_debugOptions; }
  void SetDebugOptions(TJavaDebugOptions value) { m_debugOptions = value; }
  QString GetAdditionalArgs() const { return m_additionalArgs; }
  void SetAdditionalArgs(const QString& value) { Store(m_additionalArgs, value); }
  QString GetSourceFiles() const { return m_sourceFiles; }
  void SetSourceFiles(const QString& value) { Store(m_sourceFiles, value); }
  TJavaTarget GetTarget() const { return m_target; }
  // A target before 1.4 clears Assertions.
  void SetTarget(TJavaTarget value);
  // The name of a JDK definition, matched against the JDK options.
  QString GetJDK() const { return m_jdk; }
  // Changes the name alone; the settings and the recorded compiler type stay as they were until
  // Loaded compares them.
  void SetJDK(const QString& value) { Store(m_jdk, value); }
  QString GetCompilerType() const { return m_compilerType; }
  // Only stores the value and creates no settings, so that Loaded can compare what was recorded
  // with the JDK's present type. Which compiler runs is decided by the JDK definition, not by
  // this.
  void SetCompilerType(const QString& value) { Store(m_compilerType, value); }

  // The compiler's own settings; null for compilers without any. The action owns them.
  TOrvJavaCompilerSettings* GetCompilerSettings() const { return m_settings; }
  // Takes ownership; the old settings go unless they are the same object.
  void SetCompilerSettings(TOrvJavaCompilerSettings* settings);
  // The CompilerSettings property is typed QObject*, so this pair of methods converts for it; the
  // setter checks the class.
  QObject* CompilerSettingsObject() const { return m_settings; }
  void SetCompilerSettingsObject(QObject* settings);

private:
  static void Store(QString& field, const QString& value) {
    if (field != value) field = value;
  }
  // Settings of the compiler type given, which the action then records as its own.
  void TakeDefaultSettings(const QString& compilerType);

  QString m_baseDirectory;
  // Initial values bypass the setters, so true here is valid only because m_target starts at jt14.
  // Lowering that start value means starting this one at false.
  bool m_assertions = true;
  QString m_classPath;
  bool m_disableWarnings = true;
  QString m_destDirectory;
  QString m_sourcePath;
  QString m_encoding;
  QString m_jvmOptions;
  bool m_verbose = false;
  bool m_deprecation = false;
  QString m_bootClassPath;
  QString m_extDirs;
  // A set of flags, combined with the or operator; source and line information are on from the
  // start.
  TJavaDebugOptions m_debugOptions = OrvJava::doSource | OrvJava::doLines;
  QString m_additionalArgs;
  QString m_sourceFiles;
  TJavaTarget m_target = OrvJava::jt14;
  QString m_jdk;
  // The compiler type m_settings was made for. It is kept apart from the JDK's own type, which may
  // be changed later in the options; the difference is how Loaded notices.
  QString m_compilerType;
  // Null for a compiler without settings. SetCompilerSettings makes the action its QObject parent,
  // so it is destroyed with the action and needs no destructor here.
  TOrvJavaCompilerSettings* m_settings = nullptr;
};

// Adds only metadata and properties to the base class. A new option needs its field and accessors
// there, a property here, and an entry in GetPropertyAlias or GetHiddenProperties, which between
// them name every property declared here.
class TOrvJavaCompilerAction : public TCustomJavaCompilerAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.java.compile")
  Q_CLASSINFO("DisplayName", "Java Compiler")
  Q_CLASSINFO("HelpTopic", "2270")
  Q_CLASSINFO("QuickHelp", "Plugins\\JavaCompiler.html")
  Q_CLASSINFO("Icon", "JAVAICON")
  Q_PROPERTY(QString BaseDirectory READ GetBaseDirectory WRITE SetBaseDirectory)
  Q_PROPERTY(bool Assertions READ GetAssertions WRITE SetAssertions)
  Q_PROPERTY(QString ClassPath READ GetClassPath WRITE SetClassPath)
  Q_PROPERTY(bool DisableWarnings READ GetDisableWarnings WRITE SetDisableWarnings)
  Q_PROPERTY(QString DestDirectory READ GetDestDirectory WRITE SetDestDirectory)
  Q_PROPERTY(QString SourcePath READ GetSourcePath WRITE SetSourcePath)
  Q_PROPERTY(QString Encoding READ GetEncoding WRITE SetEncoding)
  Q_PROPERTY(QString JVMOptions READ GetJVMOptions WRITE SetJVMOptions)
  Q_PROPERTY(bool Verbose READ GetVerbose WRITE SetVerbose)
  Q_PROPERTY(bool Deprecation READ GetDeprecation WRITE SetDeprecation)
  Q_PROPERTY(QString BootClassPath READ GetBootClassPath WRITE SetBootClassPath)
  Q_PROPERTY(QString ExtDirs READ GetExtDirs WRITE SetExtDirs)
  Q_PROPERTY(OrvJava::TJavaDebugOptions DebugOptions READ GetDebugOptions WRITE SetDebugOptions)
  Q_PROPERTY(QString AdditionalArgs READ GetAdditionalArgs WRITE SetAdditionalArgs)
  Q_PROPERTY(QString SourceFiles READ GetSourceFiles WRITE SetSourceFiles)
  Q_PROPERTY(OrvJava::TJavaTarget Target READ GetTarget WRITE SetTarget)
  Q_PROPERTY(QString JDK READ GetJDK WRITE SetJDK)
  Q_PROPERTY(QString CompilerType READ GetCompilerType WRITE SetCompilerType)
  Q_PROPERTY(QObject* CompilerSettings READ CompilerSettingsObject WRITE SetCompilerSettingsObject)
public:
  // Q_INVOKABLE lets Qt's meta-object system create the action from its class information.
  Q_INVOKABLE explicit TOrvJavaCompilerAction(QObject* parent = nullptr) : TCustomJavaCompilerAction(parent) {}
};
