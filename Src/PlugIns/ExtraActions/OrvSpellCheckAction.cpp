#include "PlugIns/ExtraActions/OrvSpellCheckAction.h"

#include "Core/Platform/OrvFileNameCodec.h"
#include "Core/Sdk/OrvProjectObjects.h"
#include "Core/Sdk/OrvTextFiles.h"
#include "PlugIns/ExtraActions/OrvSpellEngine.h"
#include "PlugIns/ExtraActions/OrvSpellWords.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

const QString kFileSetType = QString::fromLatin1(OrvFileSetObjectType);

QStringList Lines(const QString& text) {
  static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
  QStringList lines = text.split(breaks);
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

bool IsFile(const QString& path) { return TOrvPathInfo(path).IsFile(); }

}  // namespace

bool TOrvSpellCheckAction::TWordList::Add(const QString& word) {
  const auto less = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; };
  const auto at = std::lower_bound(words.begin(), words.end(), word, less);
  if (at != words.end() && at->compare(word, Qt::CaseInsensitive) == 0) return false;
  words.insert(at, word);
  return true;
}

bool TOrvSpellCheckAction::TWordList::Contains(const QString& word) const {
  const auto less = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; };
  return std::binary_search(words.begin(), words.end(), word, less);
}

TOrvSpellCheckAction::TOrvSpellCheckAction(QObject* parent) : TOrvAction(parent) {}

TOrvSpellCheckAction::~TOrvSpellCheckAction() = default;

bool TOrvSpellCheckAction::Execute() {
  m_unknown = {};
  m_ignored = {};
  m_engine.reset();
  // The engine goes with the run, whatever the outcome.
  struct TRunEnd {
    std::unique_ptr<IOrvSpellEngine>& engine;
    ~TRunEnd() { engine.reset(); }
  } runEnd{m_engine};

  if (!DoChecks() || !SetUpEngine()) return false;
  bool result = true;
  QString text;
  switch (m_source) {
    case scFile:
      if (!TryExpandExpression(QStringLiteral("Source File"), m_sourceFile, true, text)) return false;
      result = ProcessFile(text);
      break;
    case scFileSet: {
      IOrvProjectObjectService* service = GetProjectObjectService();
      TOrvProjectObjectGuard set(service, service ? service->AcquireObject(m_sourceFileSet, kFileSetType) : nullptr);
      // A file that cannot be read is logged and skipped; the count decides the outcome.
      if (set.Get())
        for (const QString& file : Lines(set.Get()->AsText()))
          if (!file.isEmpty()) ProcessFile(file);
      break;
    }
    case scText:
      if (!TryExpandExpression(QStringLiteral("Source Text"), m_sourceText, false, text)) return false;
      result = ProcessText(text);
      break;
  }
  if (!result) return false;

  const qsizetype count = m_unknown.words.size();
  if (count == 0) {
    SendMessage(QStringLiteral("Spell check complete - no unknown words found"), stSuccess);
  } else if (m_failIfUnknownWordsFound) {
    SendMessage(QStringLiteral("Failing action because %1 unknown words found").arg(count), stError);
    result = false;
  } else {
    SendMessage(QStringLiteral("%1 unknown words found").arg(count), stWarning);
  }
  if (m_writeUnknownWordsToFile) {
    if (count == 0)
      SendMessage(QStringLiteral("No unknown words found - file not updated"), stInformation);
    else if (!WriteUnknownWords())
      return false;
  }
  return result;
}

bool TOrvSpellCheckAction::DoChecks() {
  QString text;
  switch (m_source) {
    case scFile:
      if (!TryExpandExpression(QStringLiteral("Source File"), m_sourceFile, true, text)) return false;
      if (!IsFile(text)) {
        SendMessage(QStringLiteral("Source file not found: ") + text, stError);
        return false;
      }
      break;
    case scFileSet: {
      if (m_sourceFileSet.isEmpty()) {
        SendMessage(QStringLiteral("FileSet name not set"), stError);
        return false;
      }
      IOrvProjectObjectService* service = GetProjectObjectService();
      TOrvProjectObjectGuard set(service, service ? service->AcquireObject(m_sourceFileSet, kFileSetType) : nullptr);
      if (!set.Get()) {
        SendMessage(QStringLiteral("File set object not found: ") + m_sourceFileSet, stError);
        return false;
      }
      break;
    }
    case scText:
      if (!TryExpandExpression(QStringLiteral("Source Text"), m_sourceText, false, text)) return false;
      break;
  }
  if (m_writeUnknownWordsToFile &&
      !TryExpandExpression(QStringLiteral("Unknown word file"), m_unknownWordFile, true, text))
    return false;
  for (const QString& line : m_dictionaries) {
    if (!TryExpandExpression(QStringLiteral("Ignore Words Dictionary"), line, true, text)) return false;
    if (!IsFile(text)) {
      SendMessage(QStringLiteral("Unable to find Dictionary file: ") + text, stError);
      return false;
    }
  }
  if (m_ignoreWordsInText) {
    if (!TryExpandExpression(QStringLiteral("Ignore Words In Text"), m_ignoreWordsText, false, text)) return false;
    for (const QString& word : Lines(text)) m_ignored.Add(word);
  }
  if (m_ignoreWordsInFile) {
    if (!TryExpandExpression(QStringLiteral("Ignore Words File"), m_ignoreWordsFile, true, text)) return false;
    if (!IsFile(text)) {
      SendMessage(QStringLiteral("Unable to find Ignore Words file: ") + text, stError);
      return false;
    }
    for (const QString& word : Lines(TFileReader::LoadFromFile(text))) m_ignored.Add(word);
  }
  return true;
}

bool TOrvSpellCheckAction::SetUpEngine() {
  QString error;
  m_engine = OrvCreateSpellEngine(error);
  if (!m_engine) {
    SendMessage(error, stError);
    return false;
  }
  QStringList customLists;
  for (const QString& line : m_dictionaries) {
    QString path;
    if (!TryExpandExpression(QStringLiteral("Custom Dictionary"), line, true, path)) return false;
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("adm")) {
      SendMessage(QStringLiteral("Addict dictionaries (.adm) are not supported; use a Hunspell .dic file: ") + path,
                  stError);
      return false;
    }
    if (suffix == QLatin1String("dic")) {
      if (!m_engine->AddMainDictionary(path, error)) {
        SendMessage(error, stError);
        return false;
      }
    } else {
      customLists << path;  // the last is the active one; each adds its words to every main dictionary
    }
  }
  for (const QString& path : customLists) {
    QString text;
    try {
      TOrvTextEncoding encoding = TOrvTextEncoding::Utf8;
      bool bom = false;
      text = TFileReader::LoadFromFile(path, encoding, bom, fmShareCompat, TOrvTextEncoding::Utf8);
    } catch (const EFailAction& e) {
      SendMessage(QStringLiteral("Error reading custom dictionary : ") + e.Message(), stError);
      return false;
    }
    for (const QString& word : Lines(text))
      if (!word.trimmed().isEmpty()) m_engine->AddWord(word.trimmed());
  }
  m_wordCharacters = m_engine->WordCharacters();
  return true;
}

bool TOrvSpellCheckAction::ProcessFile(const QString& path) {
  SendMessage(QStringLiteral("Spell checking file: ") + path, stInformation);
  QString text;
  try {
    text = TFileReader::LoadFromFile(path);
  } catch (const EFailAction& e) {
    SendMessage(QStringLiteral("Error in ProcessFile : ") + e.Message(), stError);
    return false;
  }
  return ProcessText(text);
}

bool TOrvSpellCheckAction::ProcessText(const QString& text) {
  const TOrvSpellIgnore ignore{m_ignoreHTML, m_ignoreURL, m_ignoreNumbers, m_ignoreUppercase};
  for (const QString& word : OrvSpellWords(text, m_wordCharacters, ignore)) {
    if (m_ignored.Contains(word) || m_unknown.Contains(word) || m_engine->Spell(word)) continue;
    m_unknown.Add(word);
    if (m_logUnknownWords) SendMessage(QStringLiteral("Unknown word found: \"%1\"").arg(word), stError);
  }
  return true;
}

bool TOrvSpellCheckAction::WriteUnknownWords() {
  QString path;
  if (!TryExpandExpression(QStringLiteral("Unknown word file"), m_unknownWordFile, true, path)) return false;
  // The run's spellings are in the list first, so a word the file has in another case is dropped as a duplicate.
  if (IsFile(path)) {
    TOrvTextEncoding encoding = TOrvTextEncoding::Utf8;
    bool bom = false;
    for (const QString& word : Lines(TFileReader::LoadFromFile(path, encoding, bom, fmShareCompat, TOrvTextEncoding::Utf8)))
      if (!word.isEmpty()) m_unknown.Add(word);
  }
  // A file that cannot be written raises out of the run; the writer replaces it through a temporary file.
  TFileWriter::SaveToFile(path, m_unknown.words.join(u'\n') + u'\n', false, TOrvTextEncoding::Utf8);
  SendMessage(QStringLiteral("Added unknown words to file ") + path, stSuccess);
  return true;
}
