#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

class QProcess;

// The checking engine of a spelling check. libhunspell runs in a helper
// program of its own (plugins/kits/orvspellkit), so a dictionary that crashes
// the library ends that program, not the run: each call then fails with a
// reason instead. Every wait ends soon after the stop flag is raised.
class TOrvSpellEngine {
public:
  explicit TOrvSpellEngine(const std::atomic<bool>* stop);
  ~TOrvSpellEngine();
  TOrvSpellEngine(const TOrvSpellEngine&) = delete;
  TOrvSpellEngine& operator=(const TOrvSpellEngine&) = delete;

  bool Start(QString& error);
  // A Hunspell dictionary: the .dic file and the .aff beside it.
  bool AddMainDictionary(const QString& dicPath, QString& error);
  // Words every main dictionary takes from now on (their capitalised forms too).
  bool AddWords(const QStringList& words, QString& error);
  // For each word, whether a main dictionary accepts it; words a dictionary's
  // encoding cannot hold are unknown to it.
  bool Check(const QStringList& words, QList<bool>& accepted, QString& error);
  // The characters the dictionaries count as part of a word besides letters.
  bool WordCharacters(QString& characters, QString& error);
  bool Stopped() const { return m_stop && m_stop->load(std::memory_order_relaxed); }

private:
  bool Send(const QByteArray& request, QString& error);
  bool Reply(QByteArray& reply, QString& error);
  QString Ended() const;

  const std::atomic<bool>* m_stop;
  std::unique_ptr<QProcess> m_process;
  QStringList m_dictionaries;
};
