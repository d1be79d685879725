// Selection lines and files on arbitrary bytes: a file decodes or is refused
// with a message; every line becomes an entry or a problem naming its line;
// an entry's own line reads back as the same entry, and a saved list reads
// back as the same lines.
#include "OrvFuzz.h"

#include "Forms/FileSelections.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

bool OrvFuzzOne(const QByteArray& input) {
  static QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("f.sel"));
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(input) != input.size())
      OrvFuzzFail("cannot write the input file", path, input);
  }
  QStringList lines;
  try {
    lines = ReadSelectionFile(path);
  } catch (const EFailAction& e) {
    if (e.Message().isEmpty()) OrvFuzzFail("a refused file without a message", {}, input);
    return false;
  }
  std::vector<TFileSelectionProblem> problems;
  const auto list = TFileSelectionList::FromLines(lines, problems);
  for (const TFileSelectionProblem& problem : problems)
    if (problem.line < 1 || problem.line > lines.size() || problem.message.isEmpty())
      OrvFuzzFail("a problem without its line or message", problem.message, input);
  bool allParse = true;
  for (const QString& line : lines) {
    try {
      TFileSelection selection(line);
      const QString own = selection.AsString();
      if (TFileSelection(own).AsString() != own) OrvFuzzFail("an entry's line reads differently", own, input);
    } catch (const EFailAction&) {
      allParse = false;
    }
  }
  QStringList saved;
  list->SaveSelections(saved);
  if (allParse) {
    const QString out = dir.filePath(QStringLiteral("saved.sel"));
    try {
      list->SaveSelectionsToFile(out);
      if (ReadSelectionFile(out) != saved) OrvFuzzFail("a saved list reads back differently", saved.join('\n'), input);
    } catch (const EFailAction& e) {
      OrvFuzzFail("a list of parsed lines does not save and load", e.Message(), input);
    }
  }
  return true;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  OrvFuzzOne(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  return 0;
}
