#pragma once

#include "Core/Platform/OrvPlatformExport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// Registry value types, numbered as the system numbers them.
enum TOrvRegDataType : quint32 {
  rdNone = 0,
  rdString = 1,        // REG_SZ
  rdExpandString = 2,  // REG_EXPAND_SZ
  rdBinary = 3,        // REG_BINARY
  rdDWord = 4,         // REG_DWORD
  rdMultiString = 7,   // REG_MULTI_SZ
  rdQWord = 11,        // REG_QWORD
};

// A value as the system keeps it: the type and the raw bytes (strings are
// UTF-16LE with their terminating null).
struct ORVPLATFORM_EXPORT TOrvRegValue {
  quint32 type = rdNone;
  QByteArray data;

  static TOrvRegValue String(const QString& text, quint32 type = rdString);
  static TOrvRegValue MultiString(const QStringList& items);
  static TOrvRegValue DWord(quint32 value);
  static TOrvRegValue QWord(quint64 value);
  static TOrvRegValue Binary(const QByteArray& bytes);
  // The text of a string value, without the terminating null.
  QString Text() const;
  QStringList Items() const;
  // The number of a DWORD or QWORD value; nothing when the data does not fit.
  std::optional<quint32> ToDWord() const;
  std::optional<quint64> ToQWord() const;
  bool operator==(const TOrvRegValue& other) const = default;
};

// The registry below the five roots, kept in files of the registry export
// format so that a user can read, edit, import and export them. The current
// user's root lives in the user's configuration folder, the machine-wide
// roots in a folder of their own (see docs/platform.md). The 32-bit view sees
// the redirected keys below "WOW6432Node" as the system keeps them.
//
// Every call reads the root's file under a shared lock; a read decodes only
// the sections of the key it asks about, passing over the others' lines with
// the checks that need no decoding. A change takes the exclusive lock, parses
// the whole file, writes a temporary file and renames it over the old one, so
// concurrent writers lose nothing and a crash leaves the old file whole.
// A file that cannot be parsed is reported with its line and left alone; one
// that is not a regular file (a FIFO, a device) or is over kMaxFileSize is
// refused without being read.
class ORVPLATFORM_EXPORT TOrvRegistryStore {
public:
  enum : quint32 {
    HKCR = 0x80000000u,
    HKCU = 0x80000001u,
    HKLM = 0x80000002u,
    HKU = 0x80000003u,
    HKCC = 0x80000005u,
  };
  enum TView : int { vw32, vw64 };
  // Levels of a key path below its root, as the system allows; deeper paths
  // are refused, in calls and in files.
  static constexpr int kMaxKeyDepth = 512;
  // A root's file larger than this is refused, so a stray file is never read whole.
  static constexpr qint64 kMaxFileSize = 64LL * 1024 * 1024;
  enum TResult : int { rsOk, rsNotFound, rsError };

  // Folders from the environment: $XDG_CONFIG_HOME/orvanto/registry (or
  // ~/.config/...) and $ORV_MACHINE_REGISTRY (or /var/lib/orvanto/registry).
  TOrvRegistryStore();
  TOrvRegistryStore(QString userFolder, QString machineFolder);

  // "HKEY_LOCAL_MACHINE" and so on; empty for a root the store does not keep.
  static QString RootName(quint32 root);
  static std::optional<quint32> RootFromName(const QString& name);
  // The root's file; empty for an unknown root.
  QString RootFile(quint32 root) const;

  // Key paths are "A\B\C" below the root; one leading or trailing "\" is
  // allowed, an empty segment is an error. Names compare without case.
  TResult KeyExists(quint32 root, TView view, const QString& path, QString* error = nullptr) const;
  TResult CreateKey(quint32 root, TView view, const QString& path, QString* error = nullptr);
  // An empty name is the key's default value.
  TResult ReadValue(quint32 root, TView view, const QString& path, const QString& name, TOrvRegValue& value,
                    QString* error = nullptr) const;
  // rsNotFound when the key is missing and createKey is False.
  TResult WriteValue(quint32 root, TView view, const QString& path, const QString& name, const TOrvRegValue& value,
                     bool createKey, QString* error = nullptr);
  TResult DeleteValue(quint32 root, TView view, const QString& path, const QString& name, QString* error = nullptr);
  // Removes the key with all its subkeys and values.
  TResult DeleteKey(quint32 root, TView view, const QString& path, QString* error = nullptr);
  TResult SubKeys(quint32 root, TView view, const QString& path, QStringList& names, QString* error = nullptr) const;
  TResult ValueNames(quint32 root, TView view, const QString& path, QStringList& names, QString* error = nullptr) const;

private:
  class TTree;

public:
  // One root as read at one moment, for callers that look up many keys at once
  // (start-up detection): the file is read and parsed once, not once per call.
  // An empty snapshot (never taken) finds nothing.
  class ORVPLATFORM_EXPORT TSnapshot {
  public:
    TSnapshot();
    ~TSnapshot();
    TSnapshot(TSnapshot&&) noexcept;
    TSnapshot& operator=(TSnapshot&&) noexcept;

    TResult KeyExists(TView view, const QString& path, QString* error = nullptr) const;
    TResult ReadValue(TView view, const QString& path, const QString& name, TOrvRegValue& value,
                      QString* error = nullptr) const;
    TResult ValueNames(TView view, const QString& path, QStringList& names, QString* error = nullptr) const;

  private:
    friend class TOrvRegistryStore;
    quint32 m_root = 0;
    std::shared_ptr<TTree> m_tree;
  };
  // Reads the root once; a missing file is an empty root, a damaged one an error naming it.
  // With key prefixes (paths as `view` sees them) only the keys below them are taken in:
  // the other sections' lines are passed over with the checks that need no decoding,
  // so a large file costs little more than reading it.
  TResult Snapshot(quint32 root, TSnapshot& snapshot, QString* error = nullptr, TView view = vw32,
                   const QStringList& keyPrefixes = {}) const;

  // The path a view sees for a key, in the root's own spelling ("Software\WOW6432Node\X").
  static QString ViewPath(quint32 root, TView view, const QStringList& segments);
  // Parses export-format text into keys (for tests of hostile input); false with the line in *error.
  static bool ParseText(const QByteArray& bytes, const QString& rootName, QString* error);

  // What a read takes in of a root's file (the store's own).
  struct TReadFilter;

private:
  // A read (write False) with a filter parses only the part of the file the filter
  // names, so a read of one key costs little more than scanning the file.
  template <class F>
  TResult WithTree(quint32 root, bool write, QString* error, F&& f, const TReadFilter* filter = nullptr) const;
  // The filter of a read of one key: its own values (or only `valueName`) and `levels` levels below.
  static TReadFilter KeyFilter(quint32 root, const QStringList& segments, int levels,
                               const QString* valueName = nullptr);

  QString m_userFolder;
  QString m_machineFolder;
};
