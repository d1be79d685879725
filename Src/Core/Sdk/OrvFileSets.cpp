/*
 * Lists the files below a base folder that match include patterns and no exclude pattern, and
 * keeps such sets by name. Refresh does the work: it expands the base folder and patterns, checks
 * them, walks the tree and stores the paths with their total size. The reading methods call
 * EnsureListed first, so a set nobody has refreshed lists itself on first use. TOrvFileSetList
 * owns the sets and hands its expander and project folder on to them, and
 * OrvFileSetDesignServicesFor finds the service that offers them.
 */
#include "Core/Sdk/OrvFileSets.h"

#include "Core/Sdk/OrvServiceRegistry.h"

#include "Core/Platform/OrvFileWalker.h"
#include "Core/Platform/OrvGlob.h"
#include "Core/Sdk/OrvRunContext.h"
#include "Core/Sdk/TOrvAction.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace {

QString Quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// A file is in the set when an include matches it and no exclude does.
struct TPatterns {
  // With no includes the set is empty, since a file needs at least one match.
  std::vector<TOrvGlob> includes;
  std::vector<TOrvGlob> excludes;

  bool Included(const QStringList& rel) const {
    const auto matches = [&](const TOrvGlob& glob) { return glob.Matches(rel); };
    return std::any_of(includes.begin(), includes.end(), matches) &&
           std::none_of(excludes.begin(), excludes.end(), matches);
  }

  // Asks only whether an include could match something deeper, which spares the walk folders that
  // cannot contribute. Excludes are not consulted, so an excluded folder may still be entered and
  // its files are turned down one by one in Included.
  bool WorthEntering(const QStringList& rel) const {
    return std::any_of(includes.begin(), includes.end(), [&](const TOrvGlob& glob) { return glob.CanMatchBelow(rel); });
  }
};

}  // namespace

TOrvFileSet::TOrvFileSet(const QString& name, const QString& baseFolder, const QStringList& includes,
                         const QStringList& excludes)
    : m_name(name), m_baseFolder(baseFolder), m_includes(includes), m_excludes(excludes) {}

bool TOrvFileSet::Matches(const QString& pattern, const QString& relativePath) {
  return TOrvGlob(pattern).Matches(relativePath);
}

bool TOrvFileSet::IsValidPattern(const QString& pattern, QString* error) {
  const QString text = pattern.trimmed();
  QString reason;
  // Rejects whatever could reach outside the base folder: a leading slash or backslash, a drive
  // such as "C:", or a ".." segment. Two dots within a name, as in "a..b", are not a segment of
  // their own and pass.
  if (text.isEmpty())
    reason = QStringLiteral("an empty pattern");
  else if (text.startsWith(QLatin1Char('/')) || text.startsWith(QLatin1Char('\\')) ||
           (text.size() > 1 && text[1] == QLatin1Char(':')))
    reason = QStringLiteral("the pattern %1 is not relative to the base folder").arg(Quoted(text));
  else if (TOrvGlob::SplitPath(text).contains(QStringLiteral("..")))
    reason = QStringLiteral("the pattern %1 leaves the base folder").arg(Quoted(text));
  if (reason.isEmpty()) return true;
  if (error) *error = reason;
  return false;
}

bool TOrvFileSet::Refresh(TOrvAction* action, QString* error) {
  // Set before anything can fail, so after a failed Refresh the readers return the empty listing
  // instead of trying again on each call. Only another explicit Refresh retries.
  m_attempted = true;
  m_refreshed = false;
  m_files.clear();
  m_totalBytes = 0;
  m_expandedBase.clear();
  m_lastError.clear();
  const auto fail = [&](const QString& reason) {
    m_lastError = QStringLiteral("FileSet %1: %2").arg(Quoted(m_name), reason);
    if (error) *error = m_lastError;
    return false;
  };
  // The action's own expansion comes first, then the set's expander; with neither, the text is
  // used literally. An EFailAction becomes the reason for an ordinary failure, while other
  // exceptions pass through.
  const auto expand = [&](const QString& text, QString& out, QString& reason) {
    try {
      if (action)
        out = action->ExpandExpression(text, true);
      else if (m_expander)
        out = m_expander(text);
      else
        out = text;
    } catch (const EFailAction& e) {
      reason = e.Message();
      return false;
    }
    return true;
  };

  QString reason;
  QString base;
  if (!expand(m_baseFolder, base, reason)) return fail(QStringLiteral("cannot expand the base folder: ") + reason);
  // The running action's project folder outranks the one stored in the set, and the current folder
  // serves when both are empty.
  QString projectDir = m_projectDir;
  if (action && action->Context() && !action->Context()->ProjectDir().isEmpty())
    projectDir = action->Context()->ProjectDir();
  const QDir anchor(projectDir.isEmpty() ? QDir::currentPath() : projectDir);
  // A relative base is resolved against the anchor and an absolute one kept. With the project in
  // /p, "src/../lib" gives /p/lib and an empty base gives /p itself.
  base = QDir::cleanPath(anchor.absoluteFilePath(base.trimmed().isEmpty() ? QStringLiteral(".") : base.trimmed()));
  if (!QFileInfo(base).isDir()) return fail(QStringLiteral("the base folder %1 does not exist").arg(Quoted(base)));

  TPatterns patterns;
  for (const auto& [source, target] :
       {std::pair{&m_includes, &patterns.includes}, std::pair{&m_excludes, &patterns.excludes}})
    for (const QString& pattern : *source) {
      QString expanded;
      if (!expand(pattern, expanded, reason))
        return fail(QStringLiteral("cannot expand the pattern %1: %2").arg(Quoted(pattern), reason));
      // Checked after expansion, because a variable may bring in an absolute path or a ".." that
      // the written pattern does not show.
      if (!IsValidPattern(expanded, &reason)) return fail(reason);
      target->emplace_back(expanded);
    }
  // Collected in locals and stored only once the walk has ended, so a stopped walk leaves the set
  // empty, not half listed.
  QStringList files;
  qint64 bytes = 0;
  TOrvFileWalker walker(base);
  walker.SetRecursive(true);
  walker.SetKinds(wkFiles);
  walker.AddStopFlag(action ? action->CancelFlag() : nullptr);
  walker.SetDescendFilter([&](const TOrvWalkEntry& folder) { return patterns.WorthEntering(folder.segments); });
  const TOrvWalkResult walked = walker.Walk([&](const TOrvWalkEntry& entry) {
    // Returning true lets the walk go on; a file that does not belong is merely skipped.
    if (!patterns.Included(entry.segments)) return true;
    // Only regular files (links to them included) are listed, as QFileInfo tells them.
    const QFileInfo info(entry.path);
    if (!info.isFile()) return true;
    files << entry.path;
    bytes += info.size();
    return true;
  });
  if (walked == wrStopped) return fail(QStringLiteral("listing stopped by the user"));
  m_expandedBase = base;
  m_files = files;
  m_totalBytes = bytes;
  m_refreshed = true;
  return true;
}

void TOrvFileSet::EnsureListed() {
  // No action is at hand here, so expansion falls to the set's expander and the walk has no cancel
  // flag. The error is left in m_lastError.
  if (!m_attempted) Refresh(nullptr);
}

QString TOrvFileSet::AsText() { return Text(QStringLiteral("\r\n")); }

QStringList TOrvFileSet::Files() {
  EnsureListed();
  return m_files;
}

int TOrvFileSet::FileCount() {
  EnsureListed();
  return static_cast<int>(m_files.size());
}

qint64 TOrvFileSet::TotalBytes() {
  EnsureListed();
  return m_totalBytes;
}

QString TOrvFileSet::BaseFolder() {
  EnsureListed();
  return m_expandedBase;
}

QString TOrvFileSet::Text(const QString& separator) {
  EnsureListed();
  return m_files.join(separator);
}

TOrvFileSetList::TOrvFileSetList() = default;

TOrvFileSetList::~TOrvFileSetList() = default;

bool TOrvFileSetList::Add(std::unique_ptr<TOrvFileSet> fileSet) {
  // Names are unique without regard to case: after "Docs", adding "docs" returns false and the
  // passed set is destroyed.
  if (!fileSet || Find(fileSet->Name())) return false;
  fileSet->SetExpander(m_expander);
  fileSet->SetProjectDir(m_projectDir);
  // The map holds plain pointers into m_sets, so both must change together, and the pointer has to
  // be taken before the move empties fileSet.
  m_byName.insert(fileSet->Name().toCaseFolded(), fileSet.get());
  m_sets.push_back(std::move(fileSet));
  return true;
}

// Folded code point by code point, as QString::compare(Qt::CaseInsensitive) compares.
TOrvFileSet* TOrvFileSetList::Find(const QString& name) const { return m_byName.value(name.toCaseFolded()); }

bool TOrvFileSetList::Remove(const QString& name) {
  TOrvFileSet* set = m_byName.take(name.toCaseFolded());
  if (!set) return false;
  // This destroys the set, so pointers obtained earlier from Find or AcquireObject are no longer
  // valid.
  std::erase_if(m_sets, [set](const auto& s) { return s.get() == set; });
  return true;
}

void TOrvFileSetList::Clear() {
  m_byName.clear();
  m_sets.clear();
}

void TOrvFileSetList::SetExpander(const TOrvFileSetExpander& expander) {
  m_expander = expander;
  // Reaches the sets already present; those added later receive the stored value in Add.
  for (const auto& set : m_sets) set->SetExpander(expander);
}

void TOrvFileSetList::SetProjectDir(const QString& dir) {
  m_projectDir = dir;
  for (const auto& set : m_sets) set->SetProjectDir(dir);
}

IOrvProjectObject* TOrvFileSetList::AcquireObject(const QString& name, const QString& type) {
  if (type.compare(QLatin1String(OrvFileSetObjectType), Qt::CaseInsensitive) != 0) return nullptr;
  return Find(name);
}

// The list owns its sets; acquiring hands out no copies.
void TOrvFileSetList::ReleaseObject(IOrvProjectObject*) {}

QStringList TOrvFileSetList::FileSetNames() const {
  QStringList names;
  for (const auto& set : m_sets) names << set->Name();
  return names;
}

// The nearest provider wins: the action's own project object service if it also implements this
// interface, then the registry of the action's run, and last the designer's registry. Null when
// none of them offers it.
IOrvFileSetDesignServices* OrvFileSetDesignServicesFor(const TOrvAction* action, const TOrvServiceRegistry* designer) {
  if (action) {
    if (auto* own = dynamic_cast<IOrvFileSetDesignServices*>(action->GetProjectObjectService())) return own;
    if (TOrvServiceRegistry* run = action->Services())
      if (auto* registered = run->Find<IOrvFileSetDesignServices>()) return registered;
  }
  return designer ? designer->Find<IOrvFileSetDesignServices>() : nullptr;
}
