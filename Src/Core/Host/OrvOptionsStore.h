#pragma once

#include "Core/Host/OrvHostExport.h"
#include "Core/Sdk/OrvOptions.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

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

  struct Section {
    QString key;
    QMap<QString, QString> values;
  };

private:
  enum class TState { NotRead, Usable, Rejected };
  void EnsureRead();
  void Warn(const QString& text);

  QString m_fileName;
  TState m_state = TState::NotRead;
  QList<Section> m_sections;
  // Folded key -> index in m_sections, so a file of many keys is not searched.
  QHash<QString, qsizetype> m_index;
  QStringList m_warnings;
};

// Attaches the store to every registered options object and loads them;
// returns the problems met (a bad options file among them), for the log.
ORVHOSTCORE_EXPORT QStringList OrvAttachOptions(TOrvOptionsService& service, IOrvOptionsStore& store);
// Saves every modified options object; returns the problems met.
ORVHOSTCORE_EXPORT QStringList OrvSaveModifiedOptions(TOrvOptionsService& service);
