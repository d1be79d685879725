// Runs a fuzz entry over each corpus file and deterministic mutations of it,
// so the suite exercises the reader without libFuzzer.
//   Orv...FuzzDriver CORPUS_DIR [MUTATIONS_PER_FILE]
// $ORV_FUZZ_LAST=FILE keeps the input being run in FILE.
#include "OrvFuzz.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

// Bytes that change how the formats read: XML markup and references, INI and
// registry sections, keys and escapes, selection fields and quotes, line
// breaks, and the bytes UTF-8 and UTF-16 checks catch.
constexpr char kSpecial[] = {'<', '>', '&',  ';',  '"',  '\'',   '/',    '=',    '#',    '!',    '?',
                             '[', ']', '\\', ',',  '@',  ':',    '-',    '*',    '|',    ' ',    '\t',
                             '%', '$', '\0', '\n', '\r', '\x01', '\x80', '\xC0', '\xED', '\xFE', '\xFF'};

QByteArray Mutate(QByteArray b, std::mt19937& random, const QByteArray& other) {
  const auto pick = [&](qsizetype n) { return n <= 0 ? 0 : static_cast<qsizetype>(random() % n); };
  const int steps = 1 + pick(3);
  for (int s = 0; s < steps; ++s) {
    const qsizetype at = pick(b.size() + 1);
    switch (random() % 7) {
      case 0:  // flip a bit
        if (!b.isEmpty()) b[pick(b.size())] = static_cast<char>(b[pick(b.size())] ^ (1 << pick(8)));
        break;
      case 1: b.insert(at, kSpecial[pick(sizeof kSpecial)]); break;
      case 2: b.truncate(at); break;
      case 3:  // duplicate a span (a second element, attribute or property)
        b.insert(at, b.mid(pick(b.size()), 1 + pick(64)));
        break;
      case 4: b.remove(at, 1 + pick(16)); break;
      case 5: b.insert(at, other.mid(pick(other.size()), 1 + pick(128))); break;
      case 6:
        if (!b.isEmpty()) b[pick(b.size())] = kSpecial[pick(sizeof kSpecial)];
        break;
    }
  }
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s CORPUS_DIR [MUTATIONS_PER_FILE]\n", argv[0]);
    return 2;
  }
  const int mutations = argc > 2 ? std::atoi(argv[2]) : 300;
  const QDir dir(QString::fromLocal8Bit(argv[1]));
  QList<QByteArray> corpus;
  for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "%s: cannot be read\n", qPrintable(file.fileName()));
      return 2;
    }
    corpus << file.readAll();
  }
  if (corpus.isEmpty()) {
    std::fprintf(stderr, "%s: no corpus files\n", argv[1]);
    return 2;
  }
  // $ORV_FUZZ_LAST names a file that holds the input being run: what a hang or a crash was given.
  const QString lastInput = qEnvironmentVariable("ORV_FUZZ_LAST");
  std::mt19937 random(20240601u);  // fixed: a failure is replayed by running again
  long runs = 0;
  long loaded = 0;
  for (qsizetype i = 0; i < corpus.size(); ++i) {
    // The corpus is valid input: strictness that rejects a file is a fault too.
    if (!OrvFuzzOne(corpus[i])) {
      std::fprintf(stderr, "corpus file %lld does not load\n", static_cast<long long>(i));
      return 1;
    }
    for (int m = 0; m < mutations; ++m, ++runs) {
      const QByteArray input = Mutate(corpus[i], random, corpus[(i + 1 + m) % corpus.size()]);
      if (!lastInput.isEmpty()) {
        QFile last(lastInput);
        if (last.open(QIODevice::WriteOnly | QIODevice::Truncate)) last.write(input);
      }
      loaded += OrvFuzzOne(input);
    }
  }
  std::printf("%ld mutated inputs without a fault, %ld of them accepted\n", runs, loaded);
  return 0;
}
