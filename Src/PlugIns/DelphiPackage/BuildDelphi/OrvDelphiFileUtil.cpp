#include "PlugIns/DelphiPackage/BuildDelphi/OrvDelphiFileUtil.h"

#include "Core/Platform/OrvFilePaths.h"
#include "Core/Sdk/OrvTextFiles.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace {

// Appends the blank-separated items of one line; a lone "\" ends the line's items.
void AddItems(QStringView text, QStringList& list) {
  for (QStringView item : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    for (QStringView part : item.split(QLatin1Char('\t'), Qt::SkipEmptyParts)) {
      if (part == QLatin1String("\\")) return;
      list << part.toString();
    }
  }
}

QString MakeAbsolute(const QString& folder, const QString& source) {
  const QString path = TOrvFilePaths::FromProject(source);
  return QDir::isAbsolutePath(path) ? path : QDir::cleanPath(folder + QLatin1Char('/') + path);
}

// Names as the rules compare them (QString::compare without case), hashed
// without making a folded copy of each; a surrogate pair's halves are left
// out of the hash, so names equal under that comparison always hash alike.
struct TFoldedHash {
  size_t operator()(const QString& text) const noexcept {
    size_t hash = 14695981039346656037ull;
    for (QChar c : text)
      if (!c.isSurrogate()) hash = (hash ^ c.toCaseFolded().unicode()) * 1099511628211ull;
    return hash;
  }
};
struct TFoldedEqual {
  bool operator()(const QString& a, const QString& b) const { return a.compare(b, Qt::CaseInsensitive) == 0; }
};

// The entries not yet replaced by name: the first of each, and the others of
// a name listed more than once as a min-heap (most names have none).
class TEntryIndex {
public:
  explicit TEntryIndex(qsizetype entries) { m_first.reserve(size_t(entries)); }
  void Add(const QString& name, qsizetype at) {
    const auto [first, added] = m_first.try_emplace(name, at);
    if (added) return;
    if (at < first->second) std::swap(at, first->second);
    std::vector<qsizetype>& others = m_others[name];
    others.push_back(at);
    std::push_heap(others.begin(), others.end(), std::greater<>());
  }
  std::optional<qsizetype> Take(const QString& name) {
    const auto first = m_first.find(name);
    if (first == m_first.end()) return std::nullopt;
    const qsizetype at = first->second;
    const auto others = m_others.find(name);
    if (others == m_others.end()) {
      m_first.erase(first);
      return at;
    }
    std::pop_heap(others->second.begin(), others->second.end(), std::greater<>());
    first->second = others->second.back();
    others->second.pop_back();
    if (others->second.empty()) m_others.erase(others);
    return at;
  }

private:
  std::unordered_map<QString, qsizetype, TFoldedHash, TFoldedEqual> m_first;
  std::unordered_map<QString, std::vector<qsizetype>, TFoldedHash, TFoldedEqual> m_others;
};

}  // namespace

void GetGroupItems(const QString& fileName, QStringList& list) {
  list.clear();
  const QString path = TOrvFilePaths::FromProject(fileName);
  const QStringList lines = OrvSplitTextLines(TFileReader::LoadFromFile(path));
  const QString folder = QFileInfo(path).absolutePath();
  qsizetype i = 0;
  bool listed = false;
  for (; i < lines.size() && !listed; ++i) {
    const QString line = lines[i].trimmed();
    if (!line.startsWith(QLatin1String("PROJECTS"))) continue;
    listed = true;
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) return;
    AddItems(QStringView(line).sliced(eq + 1), list);
    // The list goes on over lines ending in "\", and the line after them counts too.
    for (++i; i < lines.size(); ++i) {
      const QString next = lines[i].trimmed();
      if (!next.isEmpty() && next.endsWith(QLatin1Char('\\'))) {
        AddItems(next, list);
        continue;
      }
      if (!next.isEmpty() && !next.startsWith(QLatin1Char('#'))) AddItems(next, list);
      break;
    }
  }
  // A rule takes its name's first entry without scanning the list, so a group
  // of 100,000 projects reads in time linear in its size.
  TEntryIndex entries(list.size());
  for (qsizetype at = 0; at < list.size(); ++at) entries.Add(list[at], at);
  for (; i < lines.size(); ++i) {
    const QString line = lines[i].trimmed();
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    if (colon < 0) continue;
    // The target keeps a blank before the colon, so "a.exe : a.dpr" names no listed project.
    const QString target = line.left(colon);
    if (target.compare(QLatin1String("default"), Qt::CaseInsensitive) != 0) {
      // The first entry of that name only: a second rule for it takes the next one.
      if (const std::optional<qsizetype> at = entries.Take(target)) {
        QString& entry = list[*at];
        entry = MakeAbsolute(folder, line.mid(colon + 1).trimmed());
        // A later rule may name the entry by its new text, as a scan of the list would find it.
        entries.Add(entry, *at);
      }
    }
    if (list.isEmpty()) return;
  }
}
