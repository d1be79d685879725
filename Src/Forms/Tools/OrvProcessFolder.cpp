// Lists a folder through TFileSelection::ProcessFolder, one name a line, for
// comparing its speed with find: orv-process-folder FOLDER [MASK] [--regex] [--count]
#include "Forms/FileSelections.h"

#include <QStringEncoder>

#include <cstdio>

int main(int argc, char** argv) {
  // No application object: its start-up would be timed too.
  QStringList args;
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  const bool regex = args.removeAll(QStringLiteral("--regex")) > 0;
  const bool countOnly = args.removeAll(QStringLiteral("--count")) > 0;
  if (args.isEmpty()) {
    std::fputs("usage: orv-process-folder FOLDER [MASK] [--regex] [--count]\n", stderr);
    return 2;
  }
  QStringList files;
  try {
    TFileSelection::ProcessFolder(files, args[0], args.value(1, QStringLiteral("*.*")), true, regex, true);
  } catch (const EFailAction& e) {
    std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
    return 1;
  }
  if (countOnly) {
    std::printf("%lld\n", static_cast<long long>(files.size()));
    return 0;
  }
  QByteArray out;
  QStringEncoder encoder(QStringConverter::Utf8);
  for (const QString& file : files) {
    out += encoder.encode(file);
    out += '\n';
    if (out.size() > (1 << 20)) {
      std::fwrite(out.constData(), 1, std::size_t(out.size()), stdout);
      out.clear();
    }
  }
  std::fwrite(out.constData(), 1, std::size_t(out.size()), stdout);
  return 0;
}
