/*
 * Runs a Java compile by looking up the action's JDK by name, asking the factory for the adapter
 * of that JDK's compiler type and letting the adapter do the work. The constructor and Loaded keep
 * the compiler settings object in line with that type, and m_compilerType records which type it
 * was made for. The JDK is looked up again on each run, so a change in the JDK options takes
 * effect without reloading the action.
 */
#include "PlugIns/JavaPackage/OrvJavaCompiler.h"

#include "Core/Sdk/OrvPropertyInfo.h"
#include "PlugIns/JavaPackage/OrvJDKOptions.h"

// A new action starts with the default JDK's name and settings. Without any JDK both stay empty,
// and Validate reports the missing name.
TCustomJavaCompilerAction::TCustomJavaCompilerAction(QObject* parent) : TOrvAction(parent) {
  if (TOrvJDKOptions* options = JDKOptions()) {
    if (const IJDKInfoRef jdk = options->getJDKCount() > 0 ? options->getDefaultJDK() : nullptr) {
      m_jdk = jdk->getName();
      TakeDefaultSettings(jdk->GetCompilerType());
    }
  }
  SetCanTerminate(true);
}

void TCustomJavaCompilerAction::TakeDefaultSettings(const QString& compilerType) {
  SetCompilerSettings(OrvJavaCompilerFactory().CreateSettings(compilerType));
  // Recorded with the settings, so the next load keeps what the user sets in them.
  m_compilerType = compilerType;
}

void TCustomJavaCompilerAction::SetAssertions(bool value) {
  if (value == m_assertions) return;
  // Asking for true below jt14 stores false. As the target starts at jt14, true is accepted when
  // Assertions is set before Target, and SetTarget clears it later if the target turns out lower.
  m_assertions = m_target >= OrvJava::jt14 ? value : false;
}

void TCustomJavaCompilerAction::SetTarget(TJavaTarget value) {
  if (value == m_target) return;
  m_target = value;
  // One way only: raising the target again does not bring assertions back.
  if (m_target < OrvJava::jt14) m_assertions = false;
}

void TCustomJavaCompilerAction::SetCompilerSettings(TOrvJavaCompilerSettings* settings) {
  // Without this test, passing the current object would delete it and then keep a pointer to it.
  if (settings == m_settings) return;
  delete m_settings;
  m_settings = settings;
  if (m_settings) m_settings->setParent(this);
}

void TCustomJavaCompilerAction::SetCompilerSettingsObject(QObject* settings) {
  auto* typed = qobject_cast<TOrvJavaCompilerSettings*>(settings);
  // An object of another class is refused and the present settings stay; null passes and removes
  // them.
  if (settings && !typed) return;
  SetCompilerSettings(typed);
}

void TCustomJavaCompilerAction::Loaded() {
  TOrvAction::Loaded();
  TOrvJDKOptions* options = JDKOptions(Services());
  IJDKInfoRef jdk = options ? options->getJDKInfoByName(m_jdk) : nullptr;
  // The default JDK only decides which settings fit. m_jdk keeps its name, so Execute still
  // reports a JDK that isn't found.
  if (!jdk && options) jdk = options->getDefaultJDK();
  // Without any JDK there is nothing to align with: what the file holds stays, so a
  // project opened where no JDK is set up keeps its JDK and settings when saved again.
  if (!jdk) return;
  // Settings of another class than the compiler's (a file edited by hand, or an older
  // file) would put that compiler's switches on this one's command line.
  const std::unique_ptr<TOrvJavaCompilerSettings> fresh(
      OrvJavaCompilerFactory().CreateSettings(jdk->GetCompilerType()));
  // Compares exact classes, and two nulls count as equal, which fits a compiler without settings.
  // The fresh object serves this test alone and is then dropped.
  const bool sameClass = (fresh ? fresh->metaObject() : nullptr) == (m_settings ? m_settings->metaObject() : nullptr);
  if (m_compilerType != jdk->GetCompilerType() || !sameClass) {
    SetCompilerSettings(nullptr);
    TakeDefaultSettings(jdk->GetCompilerType());
  }
}

bool TCustomJavaCompilerAction::Execute() {
  TOrvJDKOptions* options = JDKOptions(Services());
  // Unlike Loaded, this has no fallback to the default JDK: compiling with a different JDK than
  // the one named would go unnoticed.
  const IJDKInfoRef jdk = options ? options->getJDKInfoByName(m_jdk) : nullptr;
  if (!jdk) {
    SendMessage(QStringLiteral("JDK Configuration : ") + m_jdk + QStringLiteral(" was not found. Check JDK settings"),
                stError);
    return false;
  }
  const QString type = jdk->GetCompilerType();
  const std::unique_ptr<TOrvDefaultCompilerAdapter> adapter = OrvJavaCompilerFactory().CreateAdapter(type, this);
  if (!adapter) {
    SendMessage(QStringLiteral("Compiler Adapter for : ") + type + QStringLiteral(" was not found. Check JDK settings"),
                stError);
    return false;
  }
  SendMessage(QStringLiteral("Using Compiler : ") + type, stInformation);
  QStringList output;
  // The settings may be null here. The adapter's output is collected and sent as one message after
  // the run, whether it succeeded or not.
  const bool ok = adapter->Execute(m_settings, output, CancelFlag());
  SendMessage(output.join(u'\n'), stInformation);
  return ok;
}

// Tests only that a name is given; whether such a JDK exists is found out in Execute.
bool TCustomJavaCompilerAction::Validate() {
  if (m_jdk.isEmpty()) {
    AddError(QStringLiteral("JDK"), QStringLiteral("A JDK has not been specified"));
    return false;
  }
  return true;
}

// The four names added here are the ones the alias table below leaves out.
void TCustomJavaCompilerAction::GetHiddenProperties(QStringList& list) {
  TOrvAction::GetHiddenProperties(list);
  list << QStringLiteral("CompilerSettings") << QStringLiteral("DebugOptions") << QStringLiteral("JDK")
       << QStringLiteral("CompilerType");
}

void TCustomJavaCompilerAction::GetPropertyAlias(QStringList& list) {
  TOrvAction::GetPropertyAlias(list);
  // The first string of a pair is a property name of TOrvJavaCompilerAction, so renaming a
  // property means changing it here as well. Bracketed entries stand alone as headings for the
  // pairs after them.
  static const TOrvPropertyTable table = {
      {QStringLiteral("[Compiler Options]")},
      {QStringLiteral("DisableWarnings"), QStringLiteral("Disable Warnings")},
      {QStringLiteral("Deprecation"), QStringLiteral("Deprication")},
      {QStringLiteral("Assertions"), QStringLiteral("Assertions")},
      {QStringLiteral("Verbose"), QStringLiteral("Verbose")},
      {QStringLiteral("Encoding"), QStringLiteral("Encoding")},
      {QStringLiteral("[Paths]")},
      {QStringLiteral("ClassPath"), QStringLiteral("Class Path")},
      {QStringLiteral("SourcePath"), QStringLiteral("Source Path")},
      {QStringLiteral("[Addtional Options]")},
      {QStringLiteral("JVMOptions"), QStringLiteral("JVM Options")},
      {QStringLiteral("AdditionalArgs"), QStringLiteral("Additional Arguments")},
      {QStringLiteral("[Cross Compiling]")},
      {QStringLiteral("BootClassPath"), QStringLiteral("Boot Class Path")},
      {QStringLiteral("ExtDirs"), QStringLiteral("Extension Directories")},
      {QStringLiteral("Target"), QStringLiteral("Target JVM")},
      {QStringLiteral("[Project]")},
      {QStringLiteral("SourceFiles"), QStringLiteral("Source Files")},
      {QStringLiteral("DestDirectory"), QStringLiteral("Destination Directory")},
      {QStringLiteral("BaseDirectory"), QStringLiteral("Base Directory")},
  };
  OrvAppendPropertyAlias(list, table);
}
