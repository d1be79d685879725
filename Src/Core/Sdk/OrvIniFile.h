#pragma once

#include "Core/Base/OrvTextCodec.h"
#include "Core/Sdk/OrvCoreExport.h"

#include <QByteArray>
#include <QFileDevice>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// An INI file read and written as the Windows profile functions do: section
// and key names compare without regard to case, the first of duplicate
// sections or keys is the one read, values are taken as they stand after
// trimming (no unquoting), lines starting with ";" are comments, and a line
// before any section belongs to none. Writing keeps every other line, its
// order and the file's encoding and mark; a new key goes at the end of its
// section, a new section at the end of the file.
//
// The profile calls (ReadString ... EraseSection) go straight to the file;
// each write locks the file against other writers (flock on "<file>.lock"),
// reads it afresh, changes it and replaces it through a temporary file.
// Errors raise EOrvTextFileError.
//
// The document is kept section by section, with the sections and each
// section's keys found through hashes of their folded names, so a file of
// 100,000 sections or keys loads, reads and writes without searching it.
class ORVCORE_EXPORT TPelmarkIniFile {
public:
  enum class TLineKind { Blank, Comment, Section, Entry, Other };
  struct TLine {
    TLineKind kind = TLineKind::Blank;
    QString text;   // the line as it stands in the file
    QString name;   // section or key name, trimmed
    QString value;  // entry value, trimmed
  };
  using TEntries = QList<QPair<QString, QString>>;

  // fallback: the encoding of a file without a mark; none means UTF-8 when
  // the bytes are valid UTF-8, else ANSI. New files are written in it (UTF-8 without one).
  explicit TPelmarkIniFile(QString fileName, std::optional<TOrvTextEncoding> fallback = std::nullopt);

  const QString& FileName() const { return m_fileName; }

  QString ReadString(const QString& section, const QString& key, const QString& defaultValue);
  // Decimal, "0x" or "$" hexadecimal; anything else gives the default.
  int ReadInteger(const QString& section, const QString& key, int defaultValue);
  // An integer other than 0 is True.
  bool ReadBool(const QString& section, const QString& key, bool defaultValue);
  void WriteString(const QString& section, const QString& key, const QString& value);
  void WriteInteger(const QString& section, const QString& key, int value);
  void WriteBool(const QString& section, const QString& key, bool value);
  void DeleteKey(const QString& section, const QString& key);
  void EraseSection(const QString& section);
  bool SectionExists(const QString& section);
  bool ValueExists(const QString& section, const QString& key);
  QStringList ReadSections();
  QStringList ReadSection(const QString& section);
  TEntries ReadSectionValues(const QString& section);

  // The file as a document: load it once, look and change in memory, save.
  // Load of a missing file gives an empty document.
  void Load();
  void Save();
  // Holds the writers' lock while fn changes the document loaded afresh, then saves.
  void Update(const std::function<void(TPelmarkIniFile&)>& fn);
  // Sets the document from text, as Load does from the file's.
  void SetText(const QString& text);
  QString Text() const;
  // Every line of the document, in order.
  const QList<TLine>& Lines() const;

  // Document operations (no file access).
  std::optional<QString> Value(const QString& section, const QString& key) const;
  QStringList SectionNames() const;
  TEntries SectionEntries(const QString& section) const;
  void SetValue(const QString& section, const QString& key, const QString& value);
  void RemoveKey(const QString& section, const QString& key);
  void RemoveSection(const QString& section);
  // The section's entries become exactly these, in order; the section is added when missing.
  void ReplaceSection(const QString& section, const TEntries& entries);

  TOrvTextEncoding Encoding() const { return m_encoding; }
  bool HasBom() const { return m_hasBom; }
  // Permissions a file gets when Save creates it; the default leaves them to the umask.
  void SetNewFilePermissions(QFileDevice::Permissions permissions) { m_newFilePermissions = permissions; }
  // The line break of a new file (CR LF by default); a loaded file keeps its own.
  void SetLineBreak(const QString& lineBreak) { m_lineBreak = lineBreak; }

  static TLine ParseLine(const QString& text);
  // The form section and key names are compared in: two names are the same
  // name when these are equal (QString's case-insensitive comparison).
  static QString FoldName(QStringView name);

private:
  // A section line and the lines up to the next one.
  struct TSection {
    TLine header;
    QList<TLine> lines;
    // Folded key name -> index in lines of its first key line; made on first use.
    mutable QHash<QString, qsizetype> keys;
    mutable bool indexed = false;
  };

  TSection* FindSection(const QString& section);
  const TSection* FindSection(const QString& section) const;
  // Index in the section's lines of the key's first line, or -1.
  static qsizetype FindKey(const TSection& s, const QString& key);
  TSection& AddSection(const QString& section);
  void ReindexSections();
  void Changed() { m_flatValid = false; }

  QString m_fileName;
  std::optional<TOrvTextEncoding> m_fallback;
  TOrvTextEncoding m_encoding = TOrvTextEncoding::Utf8;
  bool m_hasBom = false;
  bool m_endsWithBreak = true;
  QString m_lineBreak = QStringLiteral("\r\n");
  // Lines before the first section, then the sections in file order.
  QList<TLine> m_head;
  std::vector<TSection> m_sections;
  // Folded section name -> index of its first section.
  QHash<QString, qsizetype> m_sectionIndex;
  // Lines() gives the document flat; kept until the next change.
  mutable QList<TLine> m_flat;
  mutable bool m_flatValid = true;
  QFileDevice::Permissions m_newFilePermissions;
};

// Why a section or key name would change the file's structure when written
// as it stands, or nothing: a line break starts a line of its own, "]" ends a
// section name, and a key holding "=" or starting with "[" or ";" reads back
// as another key, a section or a comment. keyNoun names the key in the
// message ("variable name", "value name").
ORVCORE_EXPORT std::optional<QString> OrvIniNameProblem(const QString& section, const QString& key = {},
                                                        const QString& keyNoun = QStringLiteral("key name"));
// The same for a value, which only a line break breaks; owner says whose
// value it is in the message ("variable \"X\"").
ORVCORE_EXPORT std::optional<QString> OrvIniValueProblem(const QString& value, const QString& owner);

// An exclusive advisory lock (flock) on a lock file, held until destruction.
// Other processes using the same lock file wait; nothing else is kept out.
class ORVCORE_EXPORT TOrvFileLock {
public:
  TOrvFileLock() = default;
  ~TOrvFileLock();
  TOrvFileLock(const TOrvFileLock&) = delete;
  TOrvFileLock& operator=(const TOrvFileLock&) = delete;

  enum class TResult { Locked, Busy, Failed };
  // Busy when another holder kept it for timeoutMs; Failed with errno in Error().
  TResult Lock(const QString& lockFileName, int timeoutMs);
  int Error() const { return m_error; }
  void Unlock();

private:
  int m_fd = -1;
  int m_error = 0;
  QByteArray m_name;
};
