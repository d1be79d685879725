#pragma once

#include "Core/Host/OrvHostExport.h"
#include "Core/Sdk/OrvOptions.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

class TOrvOptionsService;

// The per-user options file: one "[key]" section per option key with
// "name=value" lines (a value that needs it is written in double quotes with
// backslash escapes). Section names compare without regard to case.
// A file that cannot be read or is not in this form is reported once and the
// defaults are used; it is never overwritten without first being kept as a backup.
class ORVHOSTCORE_EXPORT TOrvOptionsStore : public IOrvOptionsStore {
public:
  explicit TOrvOptionsStore(const QString& fileName);

  // $ORV_OPTIONS_FILE, else $XDG_CONFIG_HOME/orvanto/options.ini (~/.config when unset).
  static QString DefaultFileName();

  const QString& FileName() const { return m_fileName; }
  QMap<QString, QString> ReadKey(const QString& key) override;
  // Merges into the file as it is on disk at that moment, under a lock, and
  // replaces it atomically.
  bool WriteKey(const QString& key, const QMap<QString, QString>& values) override;
  QStringList TakeWarnings() override;
  bool IsUsable() override;
  // The keys held, in file order.
  QStringList Keys();

  // A "[key]" line of the file: where its lines are, and the next section of
  // the same key (a key given twice reads as one, its first values first).
  struct Span {
    QStringView rawName;  // as the file spells it, in m_text
    QString quotedKey;    // the key of a quoted name, decoded; empty for a plain one
    qsizetype begin = 0;  // the line after the section line
    qsizetype end = 0;
    qsizetype next = -1;
    qsizetype last = -1;  // of the first of a key: its last section
    bool first = true;
    QStringView Key() const { return quotedKey.isNull() ? rawName : QStringView(quotedKey); }
  };

private:
  enum class TState { NotRead, Usable, Rejected };
  void EnsureRead();
  void Warn(const QString& text);
  QMap<QString, QString> ValuesOf(qsizetype first) const;
  qsizetype FindKey(const QString& key) const;

  QString m_fileName;
  TState m_state = TState::NotRead;
  // The file's text, checked whole on reading; a key's values are taken from
  // it when asked for, so a file of many keys loads at the speed of a scan.
  QString m_text;
  std::vector<Span> m_spans;
  // (hash of the folded key, section), sorted: found without a string per key.
  std::vector<std::pair<quint64, qsizetype>> m_index;
  QStringList m_warnings;
};

// Attaches the store to every registered options object and loads them;
// returns the problems met (a bad options file among them), for the log.
ORVHOSTCORE_EXPORT QStringList OrvAttachOptions(TOrvOptionsService& service, IOrvOptionsStore& store);
// Saves every modified options object; returns the problems met.
ORVHOSTCORE_EXPORT QStringList OrvSaveModifiedOptions(TOrvOptionsService& service);
