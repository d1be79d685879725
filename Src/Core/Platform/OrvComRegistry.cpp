/*
 * Finds the class id behind a programmatic id and the server file behind a class id, reading
 * default values under HKEY_CLASSES_ROOT. DefaultString does the registry reading and expands
 * environment references; ServerProgram then cuts the program out of the command line, and
 * ExistingFile turns it into the path of a file that exists. A step that finds nothing returns an
 * empty optional, and the caller moves on to its next source.
 */
#include "Core/Platform/OrvComRegistry.h"

#include "Core/Platform/OrvFileNameCodec.h"

#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// %NAME% from the environment, as an expandable string's reader does.
QString ExpandEnvironment(const QString& text) {
  static const QRegularExpression ref(QStringLiteral("%([^%]+)%"));
  QString out = text;
  QRegularExpressionMatch m;
  qsizetype from = 0;
  while ((m = ref.match(out, from)).hasMatch()) {
    const QString name = m.captured(1);
    if (!qEnvironmentVariableIsSet(name.toLocal8Bit().constData())) {
      // An unset name stays in the text as written, and the search goes on behind it.
      from = m.capturedEnd();
      continue;
    }
    const QString value = qEnvironmentVariable(name.toLocal8Bit().constData());
    out.replace(m.capturedStart(), m.capturedLength(), value);
    // Continues after the inserted value, so references inside it are not expanded. A value that
    // holds its own %NAME% would otherwise keep the loop running forever.
    from = m.capturedStart() + value.size();
  }
  return out;
}

// The program of a server command line: quoted, or up to the first blank.
QString ServerProgram(const QString& command) {
  const QString t = command.trimmed();
  if (t.startsWith(QLatin1Char('"'))) {
    const qsizetype end = t.indexOf(QLatin1Char('"'), 1);
    // For "/opt/my app/srv" -x with its quotes, this gives /opt/my app/srv. If the closing quote
    // is missing, the rest of the line is taken.
    return end < 0 ? t.mid(1) : t.mid(1, end - 1);
  }
  // An unquoted path may itself hold blanks, so the whole text is tried as a path before it is cut
  // at the first blank.
  if (TOrvPathInfo(t).Exists()) return t;
  const qsizetype blank = t.indexOf(QLatin1Char(' '));
  return blank < 0 ? t : t.left(blank);
}

std::optional<QString> ExistingFile(const QString& program) {
  if (program.isEmpty()) return std::nullopt;
  if (program.contains(QLatin1Char('/'))) {
    const QFileInfo info(program);
    if (TOrvPathInfo(program).IsFile()) return info.absoluteFilePath();
    return std::nullopt;
  }
  // A bare name is looked for on the search path, as the system does.
  const QString found = QStandardPaths::findExecutable(program);
  if (!found.isEmpty()) return found;
  return std::nullopt;
}

}  // namespace

bool TOrvComRegistry::IsGuid(const QString& text) {
  static const QRegularExpression guid(
      QStringLiteral("^\\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}$"));
  return guid.match(text).hasMatch();
}

std::optional<QString> TOrvComRegistry::DefaultString(TOrvRegistryStore::TView view, const QString& key) const {
  TOrvRegValue value;
  if (m_store.ReadValue(TOrvRegistryStore::HKCR, view, key, QString(), value) != TOrvRegistryStore::rsOk)
    return std::nullopt;
  if (value.type == rdString) return value.Text();
  if (value.type == rdExpandString) return ExpandEnvironment(value.Text());
  // Values of other types count as no value.
  return std::nullopt;
}

std::optional<QString> TOrvComRegistry::ClassIdOf(const QString& progId) const {
  // A backslash would make the id reach into a deeper key.
  if (progId.isEmpty() || progId.contains(QLatin1Char('\\'))) return std::nullopt;
  // The 64-bit view is asked only when the 32-bit view gives no valid id, either directly or
  // through CurVer.
  for (const auto view : {TOrvRegistryStore::vw32, TOrvRegistryStore::vw64}) {
    if (std::optional<QString> id = DefaultString(view, progId + QStringLiteral("\\CLSID")); id && IsGuid(*id))
      return id;
    // A version-independent id names its current version.
    if (std::optional<QString> current = DefaultString(view, progId + QStringLiteral("\\CurVer"));
        current && !current->isEmpty() && !current->contains(QLatin1Char('\\')) && *current != progId)
      if (std::optional<QString> id = DefaultString(view, *current + QStringLiteral("\\CLSID")); id && IsGuid(*id))
        return id;
  }
  return std::nullopt;
}

std::optional<QString> TOrvComRegistry::ServerFile(const QString& classId) const {
  // The exact GUID form also keeps the key built below to a single level under CLSID.
  if (!IsGuid(classId)) return std::nullopt;
  const QString key = QStringLiteral("CLSID\\") + classId;
  // An in-process entry whose file is missing does not end the search: the local server entries
  // are still tried.
  if (std::optional<QString> inproc = DefaultString(TOrvRegistryStore::vw32, key + QStringLiteral("\\InprocServer32")))
    if (std::optional<QString> file = ExistingFile(ServerProgram(*inproc))) return file;
  for (const auto view : {TOrvRegistryStore::vw32, TOrvRegistryStore::vw64})
    if (std::optional<QString> local = DefaultString(view, key + QStringLiteral("\\LocalServer32")))
      if (std::optional<QString> file = ExistingFile(ServerProgram(*local))) return file;
  return std::nullopt;
}
