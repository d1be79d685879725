/*
 * Collects the texts that must not show in output and masks them in a given string. Add derives
 * the forms of a secret and passes them to AddForm, which fills a list in order of arrival and a
 * set for exact lookup; Mask hands the list to OrvMaskSecrets, which keeps no state. One mutex
 * guards list and set, so AddForm must run with it held.
 */
#include "Core/Sdk/OrvSecretTexts.h"

#include "Core/Platform/OrvFilePaths.h"
#include "Core/Sdk/OrvCommandLine.h"

#include <vector>

namespace {

bool IsWordChar(QChar c) { return c.isLetterOrNumber(); }

bool StandsAlone(const QString& text, qsizetype at, qsizetype size) {
  return (at == 0 || !IsWordChar(text[at - 1])) && (at + size >= text.size() || !IsWordChar(text[at + size]));
}

// The folder a wildcard spec searches, up to the last separator before its
// first wildcard; empty when that is no folder of its own (none, the root, ".").
QString WildcardFolder(const QString& spec) {
  const QString text = TOrvFilePaths::FromProject(spec);
  qsizetype wildcard = text.indexOf(QLatin1Char('*'));
  const qsizetype question = text.indexOf(QLatin1Char('?'));
  if (wildcard < 0 || (question >= 0 && question < wildcard)) wildcard = question;
  if (wildcard < 0) return {};
  const qsizetype cut = text.lastIndexOf(QLatin1Char('/'), wildcard);
  if (cut < 0) return {};
  const QString folder = TOrvFilePaths::WithoutTrailingSeparators(text.left(cut + 1));
  if (folder == QLatin1String("/") || folder == QLatin1String(".")) return {};
  return folder;
}

}  // namespace

QString OrvMaskSecrets(const QString& text, const QStringList& secrets) {
  std::vector<bool> hidden;
  for (const QString& secret : secrets) {
    if (secret.isEmpty()) continue;
    const bool wordOnly = secret.size() < kOrvMinSecretInWord;
    // The search resumes one character on, not after the match, so that overlapping occurrences
    // are marked too: abab in ababab is found at 0 and 2, which hides all six characters.
    for (qsizetype at = text.indexOf(secret, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(secret, at + 1, Qt::CaseInsensitive)) {
      if (wordOnly && !StandsAlone(text, at, secret.size())) continue;
      if (hidden.empty()) hidden.assign(static_cast<size_t>(text.size()), false);
      std::fill(hidden.begin() + at, hidden.begin() + at + secret.size(), true);
    }
  }
  if (hidden.empty()) return text;
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (!hidden[static_cast<size_t>(i)]) {
      out += text[i];
      continue;
    }
    // One marker stands for a whole run of hidden characters: abc and bcd in xabcdy mark 1 to 4
    // and give x[suppressed]y.
    out += OrvSuppressedText();
    while (i + 1 < text.size() && hidden[static_cast<size_t>(i + 1)]) ++i;
  }
  return out;
}

void TOrvSecretTexts::AddForm(const QString& form) {
  if (form.trimmed().isEmpty() || m_known.contains(form)) return;
  m_known.insert(form);
  m_texts << form;
}

void TOrvSecretTexts::Add(const QString& secret) {
  std::lock_guard lock(m_mutex);
  QStringList forms{secret};
  if (secret.contains(QLatin1Char('\n')))
    for (QString line : secret.split(QLatin1Char('\n'))) {
      // A CRLF text is split at the LF; a CR left on the line would keep it from matching where
      // the line is shown without one.
      if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
      forms << line;
    }
  for (const QString& form : forms) {
    AddForm(form);
    // Lines name the files found as the folder was written and as paths are shown.
    const QString folder = WildcardFolder(form);
    if (folder.isEmpty()) continue;
    AddForm(form.left(folder.size()));
    AddForm(folder);
    AddForm(TOrvFilePaths::Normalise(folder));
  }
}

// Takes no lock itself: the mutex is not recursive, and the Add called for each text locks it.
void TOrvSecretTexts::Add(const QStringList& secrets) {
  for (const QString& secret : secrets) Add(secret);
}

void TOrvSecretTexts::Clear() {
  std::lock_guard lock(m_mutex);
  m_texts.clear();
  m_known.clear();
}

bool TOrvSecretTexts::IsEmpty() const {
  std::lock_guard lock(m_mutex);
  return m_texts.isEmpty();
}

bool TOrvSecretTexts::Contains(const QString& text) const {
  std::lock_guard lock(m_mutex);
  return m_known.contains(text);
}

QStringList TOrvSecretTexts::Texts() const {
  std::lock_guard lock(m_mutex);
  return m_texts;
}

QString TOrvSecretTexts::Mask(const QString& text) const {
  std::lock_guard lock(m_mutex);
  return m_texts.isEmpty() ? text : OrvMaskSecrets(text, m_texts);
}
