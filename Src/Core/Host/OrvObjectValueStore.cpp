/*
 * Keeps named values of actions in a state file beside the project file, each found by an object
 * id and a name. The id comes from GetObjectID, and the same id must be used for writing and
 * reading. Each call opens the file afresh, so no values are cached here. Reading treats every
 * problem as a missing value, while writing says why it failed.
 */
#include "Core/Host/OrvObjectValueStore.h"

#include "Core/Sdk/OrvIniFile.h"
#include "Core/Sdk/OrvTextFiles.h"
#include "Core/Sdk/TOrvAction.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

TOrvObjectValueStore::TOrvObjectValueStore(const QString& projectFileName, const QList<TOrvAction*>& roots)
    : m_fileName(StateFileFor(projectFileName)), m_roots(roots) {}

// Only the last extension is replaced: /p/build.v2.xml gives /p/build.v2.orvstate. A project
// without a file name has no state file, which the methods below test for.
QString TOrvObjectValueStore::StateFileFor(const QString& projectFileName) {
  if (projectFileName.isEmpty()) return {};
  const QFileInfo info(projectFileName);
  return QDir(info.absolutePath()).filePath(info.completeBaseName() + QStringLiteral(".orvstate"));
}

QString TOrvObjectValueStore::GetObjectID(const TOrvAction& action) const {
  if (!action.ObjectId().isEmpty()) return action.ObjectId();
  // Without a stored id the place in the tree stands in: 1-based positions from the top, with the type id,
  // so that an action moved or replaced does not inherit another's values.
  QStringList path;
  // Walks from the action up to its root, putting each position in front. The second child of the
  // first root, with type id copy, becomes "1.2:copy". Top-level actions are counted in m_roots,
  // and one not found in its list gets 0.
  for (const TOrvAction* a = &action; a; a = a->ParentAction()) {
    const QList<TOrvAction*>& siblings = a->ParentAction() ? a->ParentAction()->ChildActions() : m_roots;
    path.prepend(QString::number(siblings.indexOf(const_cast<TOrvAction*>(a)) + 1));
  }
  return path.join(QLatin1Char('.')) + QLatin1Char(':') + action.TypeId();
}

// False covers an absent file, an absent value and an unreadable file alike; value is then left as
// it was, so a caller can preset a default.
bool TOrvObjectValueStore::ReadObjectValue(const QString& objectId, const QString& name, QString& value) {
  if (m_fileName.isEmpty() || !QFileInfo::exists(m_fileName)) return false;
  try {
    TPelmarkIniFile ini(m_fileName);
    ini.Load();
    const std::optional<QString> found = ini.Value(objectId, name);
    if (!found) return false;
    value = *found;
    return true;
  } catch (const EFailAction&) {
    return false;
  }
}

bool TOrvObjectValueStore::WriteObjectValue(const QString& objectId, const QString& name, const QString& value,
                                            QString* error) {
  const auto fail = [&](const QString& why) {
    if (error) *error = why;
    return false;
  };
  if (m_fileName.isEmpty()) return fail(QStringLiteral("the project has not been saved, so its state file has no name"));
  // Name and value are checked before the file is opened, so text the format cannot hold never
  // reaches it.
  if (const std::optional<QString> why = OrvIniNameProblem(objectId, name)) return fail(m_fileName + QStringLiteral(": ") + *why);
  if (const std::optional<QString> why = OrvIniValueProblem(value, name)) return fail(m_fileName + QStringLiteral(": ") + *why);
  try {
    TPelmarkIniFile ini(m_fileName);
    ini.Update([&](TPelmarkIniFile& doc) { doc.SetValue(objectId, name, value); });
    return true;
  } catch (const EFailAction& e) {
    // Adds the file's name unless the message already has it.
    return fail(e.Message().contains(m_fileName) ? e.Message() : m_fileName + QStringLiteral(": ") + e.Message());
  }
}
