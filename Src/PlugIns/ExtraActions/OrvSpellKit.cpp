// The spelling kit: libhunspell behind IOrvSpellEngine. Only this library
// links it; the package opens the kit when a check runs.
#include "PlugIns/ExtraActions/OrvSpellEngine.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <hunspell.hxx>

#include <vector>

namespace {

struct TDictionary {
  std::unique_ptr<Hunspell> speller;
  QString encoding;  // the dictionary's SET
  bool utf8 = true;
};

class THunspellEngine : public IOrvSpellEngine {
public:
  bool AddMainDictionary(const QString& dicPath, QString& error) override {
    const QFileInfo dic(dicPath);
    QString aff = dic.path() + u'/' + dic.completeBaseName() + QStringLiteral(".aff");
    if (!QFileInfo(aff).isFile() && QFileInfo(dic.path() + u'/' + dic.completeBaseName() + QStringLiteral(".AFF")).isFile())
      aff = dic.path() + u'/' + dic.completeBaseName() + QStringLiteral(".AFF");
    if (!QFileInfo(aff).isFile()) {
      error = QStringLiteral("The dictionary %1 has no affix file %2").arg(dicPath, aff);
      return false;
    }
    TDictionary d;
    d.speller = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(), QFile::encodeName(dicPath).constData());
    d.encoding = QString::fromLatin1(d.speller->get_dic_encoding());
    d.utf8 = d.encoding.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0;
    for (const QString& word : m_words) d.speller->add(Encode(d, word));
    m_dictionaries.push_back(std::move(d));
    return true;
  }

  void AddWord(const QString& word) override {
    m_words << word;
    for (TDictionary& d : m_dictionaries) d.speller->add(Encode(d, word));
  }

  bool Spell(const QString& word) override {
    for (TDictionary& d : m_dictionaries) {
      bool ok = true;
      const std::string encoded = Encode(d, word, &ok);
      if (ok && d.speller->spell(encoded)) return true;
    }
    return false;
  }

  QString WordCharacters() override {
    QString chars;
    for (TDictionary& d : m_dictionaries) {
      const std::string& w = d.speller->get_wordchars_cpp();
      chars += d.utf8 ? QString::fromUtf8(w.data(), qsizetype(w.size())) : Decode(d, w);
    }
    return chars;
  }

private:
  static std::string Encode(const TDictionary& d, const QString& word, bool* ok = nullptr) {
    if (d.utf8) return word.toStdString();
    QStringEncoder encoder(d.encoding.toLatin1().constData());
    if (!encoder.isValid()) encoder = QStringEncoder(QStringEncoder::Latin1);
    const QByteArray bytes = encoder.encode(word);
    if (ok) *ok = !encoder.hasError();
    return bytes.toStdString();
  }
  static QString Decode(const TDictionary& d, const std::string& text) {
    QStringDecoder decoder(d.encoding.toLatin1().constData());
    if (!decoder.isValid()) decoder = QStringDecoder(QStringDecoder::Latin1);
    return decoder.decode(QByteArrayView(text.data(), qsizetype(text.size())));
  }

  std::vector<TDictionary> m_dictionaries;
  QStringList m_words;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) IOrvSpellEngine* OrvCreateSpellEngine() { return new THunspellEngine; }
