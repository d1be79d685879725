#pragma once

#include "Core/Platform/OrvPlatformExport.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <utility>

// The fixed part of a version resource (VS_FIXEDFILEINFO), field for field.
struct ORVPLATFORM_EXPORT TOrvFixedFileInfo {
  static constexpr quint32 kSignature = 0xFEEF04BD;

  quint32 signature = 0;
  quint32 structVersion = 0;
  quint32 fileVersionMS = 0;
  quint32 fileVersionLS = 0;
  quint32 productVersionMS = 0;
  quint32 productVersionLS = 0;
  quint32 fileFlagsMask = 0;
  quint32 fileFlags = 0;
  quint32 fileOS = 0;
  quint32 fileType = 0;
  quint32 fileSubtype = 0;
  quint32 fileDateMS = 0;
  quint32 fileDateLS = 0;

  // "major.minor.release.build".
  QString FileVersionText() const;
  QString ProductVersionText() const;
};

// One StringFileInfo table: the strings of one language and code page, in
// the order the file holds them.
struct ORVPLATFORM_EXPORT TOrvVersionStringTable {
  quint16 language = 0;
  quint16 codePage = 0;
  QList<std::pair<QString, QString>> strings;

  // "040904B0" style, as the table's key gives it.
  QString Key() const;
  // The value of the key, compared without regard to case as the system
  // does; null when the table has no such key.
  QString Value(const QString& key) const;
};

// A Translation entry of VarFileInfo.
struct TOrvVersionTranslation {
  quint16 language = 0;
  quint16 codePage = 0;
  bool operator==(const TOrvVersionTranslation&) const = default;
};

// What the version information gives in one record: the version texts and the
// standard strings of the chosen table.
struct ORVPLATFORM_EXPORT TVersionRec {
  QString fileVersion;
  QString productVersion;
  QString companyName;
  QString productName;
  QString fileDescription;
  QString legalCopyright;
  QString legalTrademarks;
  QString internalName;
  QString originalFilename;
  QString comments;
  QString signature;
  bool hasVersionInfo = false;
};

// The version resource of a PE/COFF file (PE32 or PE32+): the resource section
// found through the data directory, the resource tree walked to RT_VERSION,
// and VS_VERSIONINFO parsed. Every offset and length is checked against the
// file and its enclosing block, so a truncated or hostile file ends in an
// error text, never in a read past its end.
class ORVPLATFORM_EXPORT TOrvVersionInfo {
public:
  enum TStatus : int {
    vsOk,
    vsCannotOpen,         // the file could not be read
    vsNotPE,              // no DOS or PE header
    vsNoVersionResource,  // a PE file without RT_VERSION
    vsMalformed,          // headers, resource tree or version block out of bounds or inconsistent
  };

  // Deeper than any real version block (VS_VERSIONINFO, StringFileInfo, table, string).
  static constexpr int kMaxBlockDepth = 6;

  static TOrvVersionInfo ReadFile(const QString& fileName);
  // The same over bytes in memory; name is used in messages.
  static TOrvVersionInfo ReadImage(QByteArrayView image, const QString& name = {});
  // A VS_VERSIONINFO block alone, as the resource holds it.
  static TOrvVersionInfo ParseVersionBlock(QByteArrayView block, const QString& name = {});

  TStatus Status() const { return m_status; }
  bool HasVersionResource() const { return m_status == vsOk; }
  // Why the read failed, naming the file; empty on success.
  const QString& ErrorText() const { return m_error; }

  bool HasFixedInfo() const { return m_hasFixed; }
  const TOrvFixedFileInfo& Fixed() const { return m_fixed; }
  const QList<TOrvVersionStringTable>& StringTables() const { return m_tables; }
  const QList<TOrvVersionTranslation>& Translations() const { return m_translations; }

  // The table of the first translation that has one, else US English
  // (Unicode, then Windows Latin 1), else the first table; null without tables.
  const TOrvVersionStringTable* PreferredTable() const;
  // A string of the preferred table; empty when it has none.
  QString StringValue(const QString& key) const;
  // The fixed version numbers when the resource has them, else the strings.
  QString FileVersionText() const;
  QString ProductVersionText() const;
  TVersionRec Record() const;

private:
  TStatus m_status = vsNoVersionResource;
  QString m_error;
  bool m_hasFixed = false;
  TOrvFixedFileInfo m_fixed;
  QList<TOrvVersionStringTable> m_tables;
  QList<TOrvVersionTranslation> m_translations;

  friend class TOrvVersionParser;
};
