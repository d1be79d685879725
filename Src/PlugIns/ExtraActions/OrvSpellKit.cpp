// The spelling engine's helper program: libhunspell behind a line protocol on
// standard input and output, so that a dictionary that crashes the library
// ends this program and not the run that asked. Requests, one a line, with
// percent-encoded UTF-8 arguments:
//   D path        load a Hunspell dictionary   -> "OK" or "E message"
//   A word...     add words to every dictionary -> "OK"
//   C word...     check words                   -> "R " + one 1 (known) or 0 a word
//   W             the dictionaries' word characters -> "OK characters"
// The program ends at the end of its input.
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <hunspell.hxx>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

struct TDictionary {
  std::unique_ptr<Hunspell> speller;
  QString encoding;  // the dictionary's SET
  bool utf8 = true;
};

std::string Encode(const TDictionary& d, const QString& word, bool* ok = nullptr) {
  if (d.utf8) return word.toStdString();
  QStringEncoder encoder(d.encoding.toLatin1().constData());
  if (!encoder.isValid()) encoder = QStringEncoder(QStringEncoder::Latin1);
  const QByteArray bytes = encoder.encode(word);
  if (ok) *ok = !encoder.hasError();
  return bytes.toStdString();
}

QString Decode(const TDictionary& d, const std::string& text) {
  if (d.utf8) return QString::fromUtf8(text.data(), qsizetype(text.size()));
  QStringDecoder decoder(d.encoding.toLatin1().constData());
  if (!decoder.isValid()) decoder = QStringDecoder(QStringDecoder::Latin1);
  return decoder.decode(QByteArrayView(text.data(), qsizetype(text.size())));
}

class THunspellEngine {
public:
  bool AddMainDictionary(const QString& dicPath, QString& error) {
    const QFileInfo dic(dicPath);
    const QString base = dic.path() + u'/' + dic.completeBaseName();
    QString aff = base + QStringLiteral(".aff");
    if (!QFileInfo(aff).isFile() && QFileInfo(base + QStringLiteral(".AFF")).isFile()) aff = base + QStringLiteral(".AFF");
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

  void AddWord(const QString& word) {
    m_words << word;
    for (TDictionary& d : m_dictionaries) d.speller->add(Encode(d, word));
  }

  bool Spell(const QString& word) {
    for (TDictionary& d : m_dictionaries) {
      bool ok = true;
      const std::string encoded = Encode(d, word, &ok);
      if (ok && d.speller->spell(encoded)) return true;
    }
    return false;
  }

  QString WordCharacters() {
    QString chars;
    for (TDictionary& d : m_dictionaries) chars += Decode(d, d.speller->get_wordchars_cpp());
    return chars;
  }

private:
  std::vector<TDictionary> m_dictionaries;
  QStringList m_words;
};

QString Arg(const QByteArray& arg) { return QString::fromUtf8(QByteArray::fromPercentEncoding(arg)); }

QList<QByteArray> Args(const std::string& line) {
  QList<QByteArray> args = QByteArray::fromStdString(line).split(' ');
  args.removeFirst();
  args.removeAll(QByteArray());
  return args;
}

}  // namespace

int main() {
  // Ctrl-C reaches the whole process group; the run that started this program
  // decides what a stop means and ends it by closing its input.
  std::signal(SIGINT, SIG_IGN);
  std::ios::sync_with_stdio(false);
  THunspellEngine engine;
  std::string line;
  std::string out;
  while (std::getline(std::cin, line)) {
    if (line.empty()) continue;
    switch (line[0]) {
      case 'D': {
        QString error;
        const QList<QByteArray> args = Args(line);
        if (args.size() == 1 && engine.AddMainDictionary(Arg(args[0]), error))
          out = "OK";
        else
          out = "E " + (error.isEmpty() ? QStringLiteral("bad request") : error).toUtf8().toPercentEncoding().toStdString();
        break;
      }
      case 'A':
        for (const QByteArray& word : Args(line)) engine.AddWord(Arg(word));
        out = "OK";
        break;
      case 'C':
        out = "R ";
        for (const QByteArray& word : Args(line)) out += engine.Spell(Arg(word)) ? '1' : '0';
        break;
      case 'W':
        out = "OK " + engine.WordCharacters().toUtf8().toPercentEncoding().toStdString();
        break;
      default:
        out = "E bad%20request";
    }
    std::cout << out << '\n' << std::flush;
  }
  return 0;
}
