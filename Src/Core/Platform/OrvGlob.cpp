/*
 * Matches names against masks and relative paths against patterns of masks. TOrvGlob splits a
 * pattern into segments, each with a TOrvNameMask, and Run moves a sorted set of positions over
 * the path's segments. Matches and CanMatchBelow both read their answer from that set: its largest
 * position shows a full match, its smallest whether pattern is left for deeper entries.
 */
#include "Core/Platform/OrvGlob.h"

#include <algorithm>

namespace {

const QString kAnyDepth = QStringLiteral("**");

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Byte by byte; "?" takes one whole character. Backtracks only to the last
// "*", which keeps ordinary masks linear.
bool MatchUtf8(const char* name, const char* mask) {
  // The restart point after a mismatch. For "aab" against "*ab", the second "a" fails against "b",
  // so the star takes one more character and "ab" is matched from there.
  const char* starMask = nullptr;
  const char* starName = nullptr;
  while (*name != '\0') {
    if (*mask == '*') {
      starMask = ++mask;
      starName = name;
    } else if (*mask == '?') {
      ++mask;
      ++name;
      while (IsContinuation(static_cast<unsigned char>(*name))) ++name;
    } else if (*mask != '\0' && *mask == *name) {
      ++mask;
      ++name;
    } else if (starMask != nullptr) {
      mask = starMask;
      ++starName;
      while (IsContinuation(static_cast<unsigned char>(*starName))) ++starName;
      name = starName;
    } else {
      return false;
    }
  }
  while (*mask == '*') ++mask;
  return *mask == '\0';
}

}  // namespace

TOrvNameMask::TOrvNameMask(const QString& mask) : m_mask(mask.toUtf8()) {
  m_all = !m_mask.isEmpty() && std::all_of(m_mask.begin(), m_mask.end(), [](char c) { return c == '*'; });
  m_all = m_all || m_mask == "*.*";
}

bool TOrvNameMask::Matches(const char* utf8Name) const {
  if (m_all) return true;
  if (MatchUtf8(utf8Name, m_mask.constData())) return true;
  // The second try drops the last two characters: "read.*" is tried as "read" and so takes the
  // plain name "read".
  if (!m_mask.endsWith(".*")) return false;
  return MatchUtf8(utf8Name, m_mask.left(m_mask.size() - 2).constData());
}

bool TOrvNameMask::Matches(const QString& name) const { return Matches(name.toUtf8().constData()); }

QStringList TOrvGlob::SplitPath(const QString& path) {
  QString text = path.trimmed();
  text.replace(QLatin1Char('\\'), QLatin1Char('/'));
  QStringList out;
  for (const QString& part : text.split(QLatin1Char('/'), Qt::SkipEmptyParts))
    if (part != QLatin1String(".")) out << part;
  // "src/" becomes "src", "**". Empty parts were skipped in the split, so the separator has to be
  // looked for in the text.
  if (text.endsWith(QLatin1Char('/'))) out << kAnyDepth;
  return out;
}

TOrvGlob::TOrvGlob(const QString& pattern) {
  for (const QString& part : SplitPath(pattern)) {
    const bool any = part == kAnyDepth;
    // "**/**" means no more than "**"; collapsing keeps the position set small.
    if (any && !m_anyDepth.empty() && m_anyDepth.back()) continue;
    m_segments << part;
    m_anyDepth.push_back(any);
    // "**" gets a placeholder mask so that the three lists share one index.
    m_masks.emplace_back(any ? QStringLiteral("*") : part);
  }
}

std::vector<int> TOrvGlob::Run(const QStringList& path) const {
  const int size = static_cast<int>(m_masks.size());
  // A "**" also matches no folder at all, so its position stands for the next one too.
  const auto close = [&](std::vector<int>& positions) {
    // One pass is enough: the constructor leaves no two "**" side by side, so an added position
    // never needs closing itself.
    const size_t count = positions.size();
    for (size_t k = 0; k < count; ++k)
      if (positions[k] < size && m_anyDepth[positions[k]]) positions.push_back(positions[k] + 1);
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  };
  std::vector<int> current{0};
  close(current);
  std::vector<int> next;
  for (const QString& segment : path) {
    const QByteArray name = segment.toUtf8();
    next.clear();
    for (const int position : current) {
      if (position == size) continue;
      if (m_anyDepth[position])
        next.push_back(position);
      else if (m_masks[position].Matches(name.constData()))
        next.push_back(position + 1);
    }
    close(next);
    current.swap(next);
    if (current.empty()) break;
  }
  return current;
}

bool TOrvGlob::Matches(const QStringList& pathSegments) const {
  const std::vector<int> reached = Run(pathSegments);
  return !reached.empty() && reached.back() == static_cast<int>(m_masks.size());
}

bool TOrvGlob::Matches(const QString& relativePath) const { return Matches(SplitPath(relativePath)); }

bool TOrvGlob::CanMatchBelow(const QStringList& folderSegments) const {
  const std::vector<int> reached = Run(folderSegments);
  return !reached.empty() && reached.front() < static_cast<int>(m_masks.size());
}
