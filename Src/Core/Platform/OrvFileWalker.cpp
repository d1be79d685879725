/*
 * Walks a folder tree and hands matching entries to a visitor. Walk resets the run state and calls
 * WalkFolder, which has ReadFolder load and sort a whole folder, reports from that list, then
 * recurses into its subfolders. ReadFolder pushes the folder's identity on m_chain and WalkFolder
 * pops it, so the chain mirrors the recursion. A false return travels up through every level, and
 * m_stopped tells a raised flag from a visitor that ended the walk.
 */
#include "Core/Platform/OrvFileWalker.h"

#include "Core/Platform/OrvFileAttributes.h"
#include "Core/Platform/OrvFilePaths.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <algorithm>
#include <cerrno>

namespace {

// Thrown from the sort's comparison so a stop ends a long sort at once.
struct TSortStopped {};

// Uses the type readdir already gave where it can, which saves a stat per entry. A dangling link
// fails the second fstatat and so counts as a file.
bool EntryIsDirectory(int folderFd, const struct dirent* entry) {
  struct stat st;
  switch (entry->d_type) {
    case DT_DIR: return true;
    case DT_UNKNOWN:
      // Some file systems leave the type out; ask without following links first.
      if (::fstatat(folderFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
      if (!S_ISLNK(st.st_mode)) return S_ISDIR(st.st_mode);
      [[fallthrough]];
    case DT_LNK:
      // A link to a folder is treated as the folder.
      return ::fstatat(folderFd, entry->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
    default: return false;
  }
}

class TDirCloser {
public:
  explicit TDirCloser(DIR* dir) : m_dir(dir) {}
  ~TDirCloser() { ::closedir(m_dir); }
  TDirCloser(const TDirCloser&) = delete;
  TDirCloser& operator=(const TDirCloser&) = delete;

private:
  DIR* m_dir;
};

}  // namespace

TOrvFileWalker::TOrvFileWalker(const QString& root) : m_root(root) {}

void TOrvFileWalker::SetMask(const QString& mask) {
  m_mask = TOrvNameMask(mask);
  m_glob.reset();
}

void TOrvFileWalker::SetGlob(const QString& pattern) {
  m_glob.emplace(pattern);
  m_mask = TOrvNameMask();
}

// The pointer is kept, so the flag must outlive the walks that check it.
void TOrvFileWalker::AddStopFlag(const std::atomic<bool>* flag) {
  if (flag) m_stopFlags.push_back(flag);
}

bool TOrvFileWalker::StopRaised() const {
  for (const std::atomic<bool>* flag : m_stopFlags)
    if (flag->load(std::memory_order_relaxed)) return true;
  return false;
}

TOrvWalkResult TOrvFileWalker::Walk(const TVisitor& visitor) {
  // Cleared at the start too, because a visitor that throws skips the pops in WalkFolder.
  m_chain.clear();
  m_stopped = false;
  m_errorCode = 0;
  m_errorPath.clear();
  QStringList segments;
  const bool finished = WalkFolder(m_root, segments, visitor);
  m_chain.clear();
  if (finished) return wrFinished;
  return m_stopped ? wrStopped : wrEnded;
}

QList<TOrvWalkEntry> TOrvFileWalker::Collect(TOrvWalkResult* result) {
  QList<TOrvWalkEntry> entries;
  const TOrvWalkResult end = Walk([&](const TOrvWalkEntry& entry) {
    entries.append(entry);
    return true;
  });
  if (result) *result = end;
  return entries;
}

// The dot test comes first and spares the attribute lookup. A negative result from that lookup
// counts as not hidden.
bool TOrvFileWalker::Hidden(const QString& path, const QString& name) const {
  if (name.startsWith(QLatin1Char('.'))) return true;
  const qint64 attributes = TOrvFileAttributes::Get(path);
  return attributes >= 0 && (attributes & (faHidden | faSystem)) != 0;
}

// False means the folder is already on the chain or a stop was raised. A read failure returns true
// with no entries, so the walk goes on with the next folder and only the first error is kept.
bool TOrvFileWalker::ReadFolder(const QString& folder, std::vector<TRawEntry>& entries) {
  const auto fail = [&](int code) {
    if (m_errorCode == 0) {
      m_errorCode = code;
      m_errorPath = folder;
    }
    entries.clear();
    return true;
  };
  const QByteArray native = OrvEncodeFileName(folder.isEmpty() ? QStringLiteral(".") : folder);
  DIR* dir = ::opendir(native.constData());
  if (dir == nullptr) return fail(errno);
  TDirCloser closer(dir);
  const int folderFd = ::dirfd(dir);
  struct stat st;
  if (::fstat(folderFd, &st) != 0) return fail(errno);
  const std::pair<quint64, quint64> identity{st.st_dev, st.st_ino};
  // A folder already being walked further up is reached again through a link.
  if (std::find(m_chain.begin(), m_chain.end(), identity) != m_chain.end()) return false;
  m_chain.push_back(identity);
  for (;;) {
    if (StopRaised()) {
      m_stopped = true;
      return false;
    }
    // readdir returns null both at the end and on failure; only errno, cleared beforehand, tells
    // them apart.
    errno = 0;
    const struct dirent* entry = ::readdir(dir);
    if (entry == nullptr) {
      if (errno != 0) return fail(errno);
      break;
    }
    const char* name = entry->d_name;
    if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
    // The name is copied because the next readdir may overwrite the entry.
    entries.push_back({QByteArray(name), OrvDecodeFileName(name), EntryIsDirectory(folderFd, entry)});
  }
  if (m_sorted) {
    unsigned comparisons = 0;
    try {
      std::sort(entries.begin(), entries.end(), [&](const TRawEntry& a, const TRawEntry& b) {
        // Looks at the flags on every 4096th comparison, which keeps the check cheap. The
        // half-sorted list is not used after the throw.
        if ((++comparisons & 0xFFF) == 0 && StopRaised()) throw TSortStopped();
        return a.name < b.name;
      });
    } catch (const TSortStopped&) {
      m_stopped = true;
      return false;
    }
  }
  return true;
}

bool TOrvFileWalker::WalkFolder(const QString& folder, QStringList& segments, const TVisitor& visitor) {
  if (StopRaised()) {
    m_stopped = true;
    return false;
  }
  std::vector<TRawEntry> entries;
  // ReadFolder can return before or after its push, so the depth is compared to learn whether
  // there is an entry to pop. The directory is closed again by then, so deep trees hold no
  // descriptors open.
  const size_t chainDepth = m_chain.size();
  if (!ReadFolder(folder, entries)) {
    if (m_chain.size() > chainDepth) m_chain.pop_back();
    // A folder on the chain is skipped; only a stop ends the walk.
    return !m_stopped;
  }
  const bool entered = m_chain.size() > chainDepth;
  const auto leave = [&](bool result) {
    if (entered) m_chain.pop_back();
    return result;
  };

  TOrvWalkEntry item;
  item.depth = static_cast<int>(segments.size());
  // Fills the one item that both loops reuse. For "a.cpp" in "src" the segments are "src", "a.cpp"
  // and the depth is 1; segments itself is restored for the next entry.
  const auto describe = [&](const TRawEntry& raw) {
    item.name = raw.name;
    item.path = TOrvFilePaths::Join(folder, raw.name);
    item.isDirectory = raw.isDirectory;
    segments.append(raw.name);
    item.segments = segments;
    segments.removeLast();
  };

  for (const TRawEntry& raw : entries) {
    if (StopRaised()) {
      m_stopped = true;
      return leave(false);
    }
    if (m_kinds == wkFiles && raw.isDirectory) continue;
    if (m_kinds == wkFolders && !raw.isDirectory) continue;
    // The mask needs only the raw name, so it runs before the path is built; a glob needs the full
    // segments.
    if (!m_glob && !m_mask.Matches(raw.native.constData())) continue;
    describe(raw);
    if (m_glob && !m_glob->Matches(item.segments)) continue;
    if (!m_includeHidden && Hidden(item.path, item.name)) continue;
    if (m_entryFilter && !m_entryFilter(item)) continue;
    if (!visitor(item)) return leave(false);
  }
  if (!m_recursive && !m_glob) return leave(true);

  // A second pass over all entries: kinds, mask and entry filter limit what is reported, not which
  // folders are entered. With wkFiles, subfolders are still searched.
  for (const TRawEntry& raw : entries) {
    if (!raw.isDirectory) continue;
    describe(raw);
    if (m_glob && !m_glob->CanMatchBelow(item.segments)) continue;
    if (!m_includeHidden && Hidden(item.path, item.name)) continue;
    if (m_descendFilter && !m_descendFilter(item)) continue;
    segments.append(raw.name);
    const bool go = WalkFolder(item.path, segments, visitor);
    segments.removeLast();
    if (!go) return leave(false);
  }
  return leave(true);
}
