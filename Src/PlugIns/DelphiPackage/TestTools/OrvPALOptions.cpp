/*
 * Moves the settings between memory and the base class's keyed storage, and finds the registered
 * settings object for callers. Loaded values pass through the same setters as edits, and those
 * rely on Change to flag real differences. Saving writes the fields under the keys that loading
 * reads.
 */
#include "PlugIns/DelphiPackage/TestTools/OrvPALOptions.h"

#include "Core/Sdk/OrvServiceRegistry.h"
#include "Core/Sdk/OrvServices.h"

using namespace OrvPALTypes;

TPALOptions::TPALOptions(QObject* parent) : TOrvOptionsObject(parent) {}

void TPALOptions::LoadOptions() {
  TOrvOptionsObject::LoadOptions();
  SetPALLocation(ReadString(QStringLiteral("PALPath"), QString()));
  SetPALDebugLogging(ReadBool(QStringLiteral("PALDebugLogging"), true));
  SetQuiet(ReadBool(QStringLiteral("Quiet"), false));
  SetPALVersion(ReadInteger(QStringLiteral("PALVersion"), 9));
  const int compiler = ReadInteger(QStringLiteral("DefaultCompiler"), CD11W32);
  // A number beyond the list would index past the compiler table.
  SetDefaultCompiler(compiler >= 0 && compiler < kPALCompilerCount ? TPALCompilerVersion(compiler) : CD11W32);
}

void TPALOptions::SaveOptions() {
  TOrvOptionsObject::SaveOptions();
  WriteString(QStringLiteral("PALPath"), m_location);
  WriteBool(QStringLiteral("PALDebugLogging"), m_debugLogging);
  WriteBool(QStringLiteral("Quiet"), m_quiet);
  WriteInteger(QStringLiteral("PALVersion"), m_version);
  WriteInteger(QStringLiteral("DefaultCompiler"), m_defaultCompiler);
}

namespace {
// Assigning an equal value returns early, so only a real difference marks the options as modified.
template <class T>
void Change(TOrvOptionsObject& options, T& field, const T& value) {
  if (field == value) return;
  field = value;
  options.SetModified(true);
}
}  // namespace

void TPALOptions::SetDefaultCompiler(TPALCompilerVersion value) { Change(*this, m_defaultCompiler, value); }
void TPALOptions::SetPALLocation(const QString& value) { Change(*this, m_location, value); }
void TPALOptions::SetQuiet(bool value) { Change(*this, m_quiet, value); }
void TPALOptions::SetPALDebugLogging(bool value) { Change(*this, m_debugLogging, value); }
void TPALOptions::SetPALVersion(int value) { Change(*this, m_version, value); }

// The two strings must equal what GetCategory and GetName of TPALOptions return. The result is
// null without a registry, without an options service, or when the object found is not a
// TPALOptions, so callers must test it.
IOrvPALOptions* PALOptions(const TOrvServiceRegistry* services) {
  const TOrvOptionsService* service = services ? services->Find<TOrvOptionsService>() : nullptr;
  if (!service) return nullptr;
  return qobject_cast<TPALOptions*>(
      service->FindOptions(QStringLiteral("Source Code Tools"), QStringLiteral("Pascal Analyzer")));
}
