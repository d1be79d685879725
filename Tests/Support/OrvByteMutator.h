#pragma once

// Deterministic mutations of a binary seed for the readers' fuzz tests.
#include <QByteArray>
#include <QByteArrayView>

#include <algorithm>
#include <limits>
#include <random>

// One mutant: 1 to maxEdits edits (a random byte, an interesting byte, a
// flipped bit, a cut of up to 16 bytes, a truncation) placed in the first
// `hot` bytes. The result is an exact-size copy, so an overread lands outside
// its allocation.
inline QByteArray OrvMutateBytes(const QByteArray& seed, std::mt19937& rng, QByteArrayView interesting, int maxEdits,
                                 quint32 hot = std::numeric_limits<quint32>::max()) {
  QByteArray bytes = seed;
  const int edits = 1 + int(rng() % quint32(maxEdits));
  for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
    const qsizetype at = qsizetype(rng() % std::min<quint32>(hot, quint32(bytes.size())));
    switch (rng() % 5) {
      case 0: bytes[at] = char(rng()); break;
      case 1: bytes[at] = interesting[rng() % quint32(interesting.size())]; break;
      case 2: bytes[at] = char(bytes[at] ^ (1 << (rng() % 8))); break;
      case 3: bytes.remove(at, 1 + qsizetype(rng() % 16)); break;
      default: bytes.truncate(at); break;
    }
  }
  return QByteArray(bytes.constData(), bytes.size());
}
