#pragma once

#include "Core/Platform/OrvFileNameCodec.h"
#include "Core/Platform/OrvGlob.h"
#include "Core/Platform/OrvPlatformExport.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

enum TOrvWalkKinds : int { wkFiles, wkFolders, wkFilesAndFolders };

enum TOrvWalkResult : int {
  wrFinished,  // every folder was walked
  wrEnded,     // the visitor ended the walk
  wrStopped,   // a stop flag was raised
};

struct TOrvWalkEntry {
  QString path;  // the root joined with the relative path, in the root's form
  QString name;
  QStringList segments;      // the relative path below the root
  bool isDirectory = false;  // a link to a folder counts as a folder
  int depth = 0;             // 0 for entries of the root itself
};

// Walks a folder: each folder's matching entries first, then its subfolders,
// each complete before the next. Entries are matched by a name mask or by a
// relative-path glob (which also decides which folders are worth entering).
// A folder already on the current chain (by device and inode) is not entered
// again, so links back up the tree end. Hidden entries are a leading dot or
// the DOS hidden/system attribute; when left out, hidden folders are not entered.
class ORVPLATFORM_EXPORT TOrvFileWalker {
public:
  // False ends the walk.
  using TVisitor = std::function<bool(const TOrvWalkEntry&)>;
  using TFilter = std::function<bool(const TOrvWalkEntry&)>;

  // An empty root is the working folder; paths then start with the relative path.
  explicit TOrvFileWalker(const QString& root = {});

  void SetRoot(const QString& root) { m_root = root; }
  // Matches names; "*" unless set. Clears a glob.
  void SetMask(const QString& mask);
  // Matches relative paths ("src/**/*.cpp"); implies recursion where the glob can reach.
  void SetGlob(const QString& pattern);
  void SetRecursive(bool recursive) { m_recursive = recursive; }
  void SetIncludeHidden(bool include) { m_includeHidden = include; }
  void SetKinds(TOrvWalkKinds kinds) { m_kinds = kinds; }
  // By name (ordinal) when True, else in the order the folder lists its entries.
  void SetSorted(bool sorted) { m_sorted = sorted; }
  // Checked for every entry read and while sorting; null is ignored.
  void AddStopFlag(const std::atomic<bool>* flag);
  // A further test for the entries reported.
  void SetEntryFilter(TFilter filter) { m_entryFilter = std::move(filter); }
  // Whether a subfolder is entered (after the hidden rule and the glob).
  void SetDescendFilter(TFilter filter) { m_descendFilter = std::move(filter); }

  TOrvWalkResult Walk(const TVisitor& visitor);
  QList<TOrvWalkEntry> Collect(TOrvWalkResult* result = nullptr);

  // The first folder that could not be read during the last walk and its errno (0 when none).
  int ErrorCode() const { return m_errorCode; }
  const QString& ErrorPath() const { return m_errorPath; }

private:
  struct TRawEntry {
    QByteArray native;
    QString name;
    bool isDirectory;
  };

  bool StopRaised() const;
  // False when the walk ends here (visitor or stop).
  bool WalkFolder(const QString& folder, QStringList& segments, const TVisitor& visitor);
  bool ReadFolder(const QString& folder, std::vector<TRawEntry>& entries);
  bool Hidden(const QString& path, const QString& name) const;

  QString m_root;
  TOrvNameMask m_mask;
  std::optional<TOrvGlob> m_glob;
  bool m_recursive = false;
  bool m_includeHidden = true;
  TOrvWalkKinds m_kinds = wkFilesAndFolders;
  bool m_sorted = true;
  std::vector<const std::atomic<bool>*> m_stopFlags;
  TFilter m_entryFilter;
  TFilter m_descendFilter;

  // Run-time state.
  std::vector<std::pair<quint64, quint64>> m_chain;  // device and inode of the folders being walked
  bool m_stopped = false;
  int m_errorCode = 0;
  QString m_errorPath;
};
