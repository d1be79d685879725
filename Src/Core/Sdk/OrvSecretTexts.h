#pragma once

#include "Core/Sdk/OrvCoreExport.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <mutex>

// Replaces every occurrence of a secret in text (without regard to case) by
// "[suppressed]". Overlapping secrets are masked as one stretch, so no part of
// either shows. A secret shorter than kOrvMinSecretInWord characters is masked
// only where it stands on its own (no letter or digit touches it): masking every
// "a" of a log would leave nothing readable, and such a secret is no protection
// anyway.
constexpr int kOrvMinSecretInWord = 3;
ORVCORE_EXPORT QString OrvMaskSecrets(const QString& text, const QStringList& secrets);

// The plain texts of a run's secrets: what was stored encrypted, decrypted
// during the run, or expanded from either. The masking log masks every line
// against them; actions add what they decrypt. Safe across threads, since
// program output is logged from reader threads.
class ORVCORE_EXPORT TOrvSecretTexts {
public:
  // Blank texts are ignored. A text of several lines is also kept line by line
  // (a program echoes it a line at a time), and a wildcard file spec also by its
  // folder part, which every file found under it shows.
  void Add(const QString& secret);
  void Add(const QStringList& secrets);
  void Clear();
  bool IsEmpty() const;
  // Exactly as added (or derived), case and all.
  bool Contains(const QString& text) const;
  QStringList Texts() const;
  QString Mask(const QString& text) const;

private:
  void AddForm(const QString& form);

  mutable std::mutex m_mutex;
  QStringList m_texts;
  QSet<QString> m_known;
};
