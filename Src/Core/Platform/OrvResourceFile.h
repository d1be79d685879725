#pragma once

#include "Core/Platform/OrvPlatformExport.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// A resource's type or name: an ordinal, or a text (which the resource
// compiler stores upper-cased).
struct ORVPLATFORM_EXPORT TOrvResourceId {
  bool isOrdinal = true;
  quint16 ordinal = 0;
  QString text;

  static TOrvResourceId Ordinal(quint16 value) { return {true, value, {}}; }
  // "#12" and "12" name the ordinal 12; anything else is a text.
  static TOrvResourceId Named(const QString& name);
  // Texts compare without regard to case, as the system does.
  bool Matches(const TOrvResourceId& other) const;
  QString ToString() const;
};

struct ORVPLATFORM_EXPORT TOrvResourceEntry {
  TOrvResourceId type;
  TOrvResourceId name;
  quint16 language = 0;
  QByteArray data;
};

// A compiled resource file (.res): the 32-bit resource entries one after the
// other, each header and its data aligned to four bytes. Every length is
// checked against the file and its own header, so a truncated or forged file
// ends in an error text that names it, never in a read past its end.
class ORVPLATFORM_EXPORT TOrvResourceFile {
public:
  enum TStatus : int { rsOk, rsCannotOpen, rsMalformed };
  static constexpr quint16 kRtIcon = 3;
  static constexpr quint16 kRtGroupIcon = 14;
  static constexpr quint16 kRtManifest = 24;
  // Far beyond any project's resources; a larger file is refused unread.
  static constexpr qint64 kMaxFileSize = 256 * 1024 * 1024;

  static TOrvResourceFile ReadFile(const QString& fileName);
  // The same over bytes in memory; name is used in messages.
  static TOrvResourceFile ReadBytes(QByteArrayView bytes, const QString& name = {});

  TStatus Status() const { return m_status; }
  bool IsValid() const { return m_status == rsOk; }
  const QString& ErrorText() const { return m_error; }
  const QList<TOrvResourceEntry>& Resources() const { return m_entries; }

  // The first resource of that type and name; null when there is none.
  const TOrvResourceEntry* Find(const TOrvResourceId& type, const TOrvResourceId& name) const;
  const TOrvResourceEntry* Find(quint16 type, const QString& name) const;

  // An icon group (RT_GROUP_ICON) with its icons as the bytes of an .ico file;
  // False with *error when the group is malformed or names a missing icon.
  bool IconGroupToIco(const TOrvResourceEntry& group, QByteArray& ico, QString* error) const;
  // One icon image (a DIB or a PNG) as an .ico file of one entry.
  bool IconToIco(const TOrvResourceEntry& icon, QByteArray& ico, QString* error) const;
  // The text of the manifest resource of that name (UTF-8, a leading mark
  // dropped); False when there is none.
  bool ManifestText(const QString& name, QString& text) const;

private:
  TStatus m_status = rsOk;
  QString m_name;
  QString m_error;
  QList<TOrvResourceEntry> m_entries;

  friend class TOrvResourceParser;
};
