/*
 * Keeps the paths of the two NUnit console runners and finds the 2.6 one when none is set. A set
 * path wins; otherwise the shell registration is tried, then the search path. A hit is put
 * straight into m_location, so later reads, StoredNUnitLocation included, return it without
 * another search.
 */
#include "PlugIns/DotNetFrameWork/UnitTests/OrvNUnitOptions.h"

#include "Core/Platform/OrvRegistryStore.h"
#include "PlugIns/DotNetFrameWork/Options/OrvToolOptions.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The runner's path from a shell command such as "C:\NUnit\bin\nunit.exe" "%1".
QString CommandToFile(QString command) {
  // The five characters removed are the space, two quotes, the percent sign and the 1. What is
  // left of the example above is the quoted path, which the last step strips to
  // C:\NUnit\bin\nunit.exe. The length test there keeps a lone quote from counting as both ends.
  const qsizetype arg = command.indexOf(QStringLiteral(" \"%1\""));
  if (arg >= 0) command.remove(arg, 5);
  const qsizetype doubled = command.indexOf(QStringLiteral("\\\\"));
  if (doubled >= 0) command.remove(doubled, 1);
  command = command.trimmed();
  if (command.size() >= 2 && command.startsWith(u'"') && command.endsWith(u'"')) command = command.mid(1, command.size() - 2);
  return command;
}

}  // namespace

QString TOrvNUnitOptions::GetNUnitLocation() {
  const TOrvRegistryStore registry;
  return GetNUnitLocation(registry);
}

QString TOrvNUnitOptions::GetNUnitLocation(const TOrvRegistryStore& registry) {
  // Returned as it stands, without a look at whether the file exists.
  if (!m_location.isEmpty()) return m_location;
  const QString command = QStringLiteral("\\shell\\Open\\command");
  std::optional<QString> value =
      OrvToolOptions::ReadKeyValue(registry, TOrvRegistryStore::HKCR, QStringLiteral("Applications\\nunit.exe") + command, {});
  if (!value)
    value = OrvToolOptions::ReadKeyValue(registry, TOrvRegistryStore::HKCR, QStringLiteral("NUnitTestProject") + command, {});
  if (value) {
    const QFileInfo gui(CommandToFile(*value));
    const QFileInfo console(gui.dir().filePath(QStringLiteral("nunit-console.exe")));
    // Both files must exist, so a registration left without its console falls through to the
    // search path. When that fails too, m_location stays empty and the next call searches again.
    if (gui.isFile() && console.isFile()) m_location = console.filePath();
  }
  // Debian's package puts the 2.6 console on the search path, /usr/bin/nunit-console.
  if (m_location.isEmpty()) m_location = DebianConsole();
  return m_location;
}

QString TOrvNUnitOptions::DebianConsole() { return QStandardPaths::findExecutable(QStringLiteral("nunit-console")); }

void TOrvNUnitOptions::SetNUnitLocation(const QString& value) { OrvToolOptions::SetChanged(*this, m_location, value); }

void TOrvNUnitOptions::SetNUnit30Location(const QString& value) {
  OrvToolOptions::SetChanged(*this, m_location30, value);
}

void TOrvNUnitOptions::RegisterOptions(TOrvOptionsService& service, bool designTime,
                                       const QList<const QMetaObject*>& optionPages) {
  service.RegisterOptionsClass(&TOrvNUnitOptions::staticMetaObject, QStringLiteral("NUnit"));
  if (designTime && !optionPages.isEmpty()) service.RegisterOptionPages(&TOrvNUnitOptions::staticMetaObject, optionPages);
}

IOrvNUnitOptions* NUnitOptions(const TOrvServiceRegistry* services) {
  return OrvToolOptions::Find<TOrvNUnitOptions, IOrvNUnitOptions>(services, "Unit Testing", "NUnit");
}
