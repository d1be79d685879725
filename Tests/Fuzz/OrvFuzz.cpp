/*
 * Reports a failed property on stderr, with the input in base64 to stay printable, then aborts.
 */
#include "OrvFuzz.h"

#include <cstdio>
#include <cstdlib>

void OrvFuzzFail(const char* what, const QString& detail, const QByteArray& input) {
  std::fprintf(stderr, "%s: %s\ninput (%lld bytes, base64):\n%s\n", what, detail.toUtf8().constData(),
               static_cast<long long>(input.size()), input.toBase64().constData());
  std::abort();
}
