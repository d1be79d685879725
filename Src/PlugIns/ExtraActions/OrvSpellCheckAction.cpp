/*
 * Checks the words of a file, a file set or a text against a spell engine and logs, counts or
 * saves those it doesn't know. Execute validates the settings, starts the engine with its
 * dictionaries, then sends the source through a splitter to Take, which gathers new words into
 * batches that CheckBatch puts to the engine. The word lists, the batch and the engine are members
 * that belong to one run and are reset at its start or end. A stop or an engine failure during the
 * check ends the work early and makes Execute return false.
 */
#include "PlugIns/ExtraActions/OrvSpellCheckAction.h"

#include "Core/Platform/OrvFileNameCodec.h"
#include "Core/Sdk/OrvProjectObjects.h"
#include "Core/Sdk/OrvTextFiles.h"
#include "PlugIns/ExtraActions/OrvSpellEngine.h"
#include "PlugIns/ExtraActions/OrvSpellWords.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <functional>

namespace {

const QString kFileSetType = QString::fromLatin1(OrvFileSetObjectType);

// CRLF comes first in the pattern so that it counts as one break. A single empty last line is
// dropped: "a\r\nb\n" gives a and b, and an empty text gives no lines, while blank lines in
// between stay.
QStringList Lines(const QString& text) {
  static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
  QStringList lines = text.split(breaks);
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

bool IsFile(const QString& path) { return TOrvPathInfo(path).IsFile(); }

// A question to the engine carries this many words.
constexpr qsizetype kBatchSize = 4096;
// Accepted words remembered, so that common words are asked once; forgotten when full.
constexpr qsizetype kKnownWords = 65536;
constexpr qint64 kSliceSize = 1 << 20;

QString Quoted(const QString& path) { return u'"' + path + u'"'; }

// Falls back to Latin-1 when Qt has no decoder of that name; it maps every byte to a character, so
// such a pass can't fail to decode.
QByteArray DecoderName(TOrvTextEncoding encoding) {
  const QByteArray name = OrvTextEncodingName(encoding);
  return QStringDecoder(name.constData()).isValid() ? name : QByteArray("ISO-8859-1");
}

// Reads a text file in slices and hands its text on in pieces that end at a blank, so
// memory holds a slice and the longest run without a blank, never the file. The
// encoding is decided as a whole read decides it (a mark, else UTF-8 when all of the
// file is valid UTF-8, else ANSI), in a first pass that also refuses a file that does
// not decode before any of its words is checked. False when halted.
bool ReadPieces(const QString& path, const std::function<bool()>& halted,
                const std::function<void(QStringView)>& sink) {
  const QFileInfo info(path);
  if (!info.isFile()) throw EOrvTextFileError(QStringLiteral("Unable to read file %1: not a regular file").arg(Quoted(path)));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw EOrvTextFileError(QStringLiteral("Unable to open file %1: %2").arg(Quoted(path), file.errorString()));
  const TOrvBomResult bom = OrvDetectBom(file.peek(4));
  TOrvTextEncoding encoding = bom.hasBom ? bom.encoding : TOrvTextEncoding::Utf8;
  QByteArray slice;
  const auto readSlice = [&] {
    slice = file.read(kSliceSize);
    if (slice.isEmpty() && file.error() != QFileDevice::NoError)
      throw EOrvTextFileError(QStringLiteral("Unable to read file %1: %2").arg(Quoted(path), file.errorString()));
    return !slice.isEmpty();
  };
  // Goes round twice at most. Without a mark, a byte such as 0xE9 before a space breaks UTF-8 and
  // the file is probed again as ANSI; a failure there, or in an encoding named by a mark, is
  // thrown.
  for (;;) {
    file.seek(bom.length);
    QStringDecoder probe(DecoderName(encoding).constData());
    // Counts the slices that decoded, so the message gives the start of the slice that failed and
    // not the bad byte: after a 3-byte mark and one good slice of 1048576 bytes it says 1048579.
    qint64 offset = bom.length;
    bool bad = false;
    while (!bad && readSlice()) {
      if (halted()) return false;
      // The decoder converts when its answer becomes a string.
      const QString decoded = probe.decode(slice);
      bad = probe.hasError();
      if (!bad) offset += slice.size();
    }
    // A sequence cut off at the end shows as an error once something follows it.
    if (!bad) {
      const QString decoded = probe.decode(QByteArrayView("\n"));
      bad = probe.hasError();
    }
    if (!bad) break;
    if (!bom.hasBom && encoding == TOrvTextEncoding::Utf8) {
      encoding = TOrvTextEncoding::Ansi;
      continue;
    }
    throw EOrvTextFileError(QStringLiteral("The file %1 is not valid %2 text (in the bytes from offset %3)")
                                .arg(Quoted(path), QString::fromLatin1(OrvTextEncodingName(encoding)))
                                .arg(offset));
  }
  file.seek(bom.length);
  QStringDecoder decoder(DecoderName(encoding).constData());
  QString text;
  while (readSlice()) {
    if (halted()) return false;
    // What is left of the last slice holds no blank, so only the new text is searched.
    const qsizetype old = text.size();
    text += decoder.decode(slice);
    // Cuts after the last blank. With "foo" left over and "bar baz" read, old is 3 and end stops
    // at 7: "foobar " goes to the sink and "baz" waits for the next slice. If no blank came, end
    // falls back to old and the text just grows.
    qsizetype end = text.size();
    while (end > old && !text[end - 1].isSpace()) --end;
    if (end == old) continue;
    sink(QStringView(text).first(end));
    // The sink has a view into text, so it must be done with it when it returns; this line shifts
    // the characters.
    text.remove(0, end);
  }
  if (halted()) return false;
  if (!text.isEmpty()) sink(text);
  return true;
}

}  // namespace

// Keeps the list sorted without regard to case, and the spelling that came first wins: after
// "Teh", "teh" is refused. Contains relies on this order, so both must compare alike and words
// have to enter through here.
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

TOrvSpellCheckAction::TOrvSpellCheckAction(QObject* parent) : TOrvAction(parent) { SetCanTerminate(true); }

TOrvSpellCheckAction::~TOrvSpellCheckAction() = default;

bool TOrvSpellCheckAction::Execute() {
  m_unknown = {};
  m_ignored = {};
  m_batch.clear();
  m_batched.clear();
  m_known.clear();
  m_engineFailed = false;
  // The engine goes with the run, whatever the outcome.
  struct TRunEnd {
    std::unique_ptr<TOrvSpellEngine>& engine;
    ~TRunEnd() { engine.reset(); }
  } runEnd{m_engine};

  // The checks come first, so a missing file is reported before an engine is started. SetUpEngine
  // holds back its dictionary errors after a stop, which LogIfStopped then reports.
  if (!DoChecks() || !SetUpEngine()) {
    LogIfStopped();
    return false;
  }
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
        for (const QString& file : Lines(set.Get()->AsText())) {
          if (m_engineFailed || GetStopSignalled()) break;
          if (!file.isEmpty()) ProcessFile(file);
        }
      break;
    }
    case scText:
      if (!TryExpandExpression(QStringLiteral("Source Text"), m_sourceText, false, text)) return false;
      result = ProcessText(text);
      break;
  }
  // A stopped run reports nothing and leaves the word file as it was.
  if (LogIfStopped() || m_engineFailed || !result) return false;

  // Taken before WriteUnknownWords merges in the words already in the file, so it counts this
  // run's words alone.
  const qsizetype count = m_unknown.words.size();
  if (count == 0) {
    SendMessage(QStringLiteral("Spell check complete - no unknown words found"), stSuccess);
  } else if (m_failIfUnknownWordsFound) {
    SendMessage(QStringLiteral("Failing action because %1 unknown words found").arg(count), stError);
    // Sets the result without returning, so the words still reach the file below.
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

bool TOrvSpellCheckAction::LogIfStopped() {
  if (!GetStopSignalled()) return false;
  SendMessage(QStringLiteral("Spell check stopped"), stError);
  return true;
}

// Also fills m_ignored from the text and the file, so it has to run after Execute has cleared that
// list and before the first Take.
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
  m_engine = std::make_unique<TOrvSpellEngine>(CancelFlag());
  if (!m_engine->Start(error)) {
    SendMessage(error, stError);
    return false;
  }
  // Lists wait until every .dic file is loaded. If words.txt stands before en.dic in the settings,
  // adding its words at once would miss en.dic.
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
        // A call can fail because of the stop itself, so after a stop the error is kept back and
        // Execute logs the stop.
        if (!GetStopSignalled()) SendMessage(error, stError);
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
      if (!GetStopSignalled()) SendMessage(QStringLiteral("Error reading custom dictionary : ") + e.Message(), stError);
      return false;
    }
    QStringList words;
    for (const QString& line : Lines(text))
      if (!line.trimmed().isEmpty()) words << line.trimmed();
    // Sends at most 4096 words a call: 10000 words go as 4096, 4096 and 1808, as mid cuts the last
    // run short.
    for (qsizetype at = 0; at < words.size(); at += kBatchSize)
      if (!m_engine->AddWords(words.mid(at, kBatchSize), error)) {
        if (!GetStopSignalled()) SendMessage(error, stError);
        return false;
      }
  }
  // Asked after the dictionaries are in; the splitters are built with the answer, so no text can
  // be split before this.
  if (!m_engine->WordCharacters(m_wordCharacters, error)) {
    if (!GetStopSignalled()) SendMessage(error, stError);
    return false;
  }
  return true;
}

// Runs one file through its own splitter. The pieces end at a blank, so a word isn't torn between
// two of them. Take's result is dropped in the sink, since ReadPieces asks halted for each slice;
// the closing CheckBatch handles the words that didn't fill a batch.
bool TOrvSpellCheckAction::ProcessFile(const QString& path) {
  SendMessage(QStringLiteral("Spell checking file: ") + path, stInformation);
  TOrvSpellWordSplitter splitter(m_wordCharacters, {m_ignoreHTML, m_ignoreURL, m_ignoreNumbers, m_ignoreUppercase});
  const auto halted = [this] { return m_engineFailed || GetStopSignalled(); };
  try {
    if (!ReadPieces(path, halted, [&](QStringView piece) { splitter.Feed(piece, [this](const QString& w) { Take(w); }); }))
      return false;
  } catch (const EFailAction& e) {
    if (GetStopSignalled()) return false;
    SendMessage(QStringLiteral("Error in ProcessFile : ") + e.Message(), stError);
    return false;
  }
  return CheckBatch();
}

bool TOrvSpellCheckAction::ProcessText(const QString& text) {
  TOrvSpellWordSplitter splitter(m_wordCharacters, {m_ignoreHTML, m_ignoreURL, m_ignoreNumbers, m_ignoreUppercase});
  splitter.Feed(text, [this](const QString& w) { Take(w); });
  return CheckBatch();
}

// Queues a word that none of the four collections holds, so a word repeated 500 times in a batch
// is asked once. False means the run should end. The 4096th word triggers the check at once.
bool TOrvSpellCheckAction::Take(const QString& word) {
  if (m_engineFailed || GetStopSignalled()) return false;
  if (m_known.contains(word) || m_batched.contains(word) || m_ignored.Contains(word) || m_unknown.Contains(word))
    return true;
  m_batch << word;
  m_batched.insert(word);
  return m_batch.size() < kBatchSize || CheckBatch();
}

bool TOrvSpellCheckAction::CheckBatch() {
  if (m_engineFailed || GetStopSignalled()) return false;
  if (m_batch.isEmpty()) return true;
  QList<bool> accepted;
  QString error;
  if (!m_engine->Check(m_batch, accepted, error)) {
    if (!GetStopSignalled()) {
      SendMessage(error, stError);
      // Once set, Take and CheckBatch return at once and ReadPieces halts, so the error is logged
      // once. A stop doesn't set it, as Execute reports that itself.
      m_engineFailed = true;
    }
    return false;
  }
  for (qsizetype i = 0; i < m_batch.size(); ++i) {
    const QString& word = m_batch[i];
    if (accepted[i]) {
      if (m_known.size() >= kKnownWords) m_known.clear();
      m_known.insert(word);
    } else if (m_unknown.Add(word) && m_logUnknownWords) {
      // Add refuses a word that differs from a listed one in case alone, so "Teh" and "teh" in one
      // batch give one message.
      SendMessage(QStringLiteral("Unknown word found: \"%1\"").arg(word), stError);
    }
  }
  m_batch.clear();
  m_batched.clear();
  return true;
}

// Merges the run's words with those in the file and rewrites it, one per line in the list's order.
// Execute calls it with at least one unknown word.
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
  // The last point at which a stop leaves the file untouched.
  if (LogIfStopped()) return false;
  // A file that cannot be written raises out of the run; the writer replaces it through a temporary file.
  TFileWriter::SaveToFile(path, m_unknown.words.join(u'\n') + u'\n', false, TOrvTextEncoding::Utf8);
  SendMessage(QStringLiteral("Added unknown words to file ") + path, stSuccess);
  return true;
}
