// The registry store's reader on arbitrary bytes as a root's file: it parses
// or refuses with a line, walks what it parsed, and a value written into the
// root leaves every key it had in place.
#include "OrvFuzz.h"

#include "Core/Platform/OrvRegistryStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

// Holds ParseText's verdict on the raw bytes against what the store does with the same bytes on
// disk: the two must agree. True means the file parsed and passed the walk and the write, false
// that both refused it.
bool OrvFuzzOne(const QByteArray& input) {
  static QTemporaryDir dir;
  const QString user = dir.filePath(QStringLiteral("user"));
  QDir().mkpath(user);
  TOrvRegistryStore store(user, dir.filePath(QStringLiteral("machine")));
  const quint32 root = TOrvRegistryStore::HKCU;
  const QString file = store.RootFile(root);
  {
    // The block closes the file, and so flushes it, before the store reads it.
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(input) != input.size())
      OrvFuzzFail("cannot write the input file", file, input);
  }
  QString error;
  const bool parses = TOrvRegistryStore::ParseText(input, TOrvRegistryStore::RootName(root), &error);
  if (!parses && !error.startsWith(QLatin1String("line "))) OrvFuzzFail("refused without a line", error, input);

  // Breadth first and bounded: the walk must not be what runs out of stack or time.
  QStringList keys{QString()};
  // The list grows while it is walked, so its size is read afresh on each pass. One key with many
  // children can take it past 200; keys not reached are not listed, but are still checked after
  // the write.
  for (qsizetype i = 0; i < keys.size() && keys.size() < 200; ++i) {
    QStringList names;
    const auto result = store.SubKeys(root, TOrvRegistryStore::vw64, keys[i], names, &error);
    // A failed listing is right only for text that ParseText refused. If such a file lists all the
    // same, the check after the loop reports it.
    if (result != TOrvRegistryStore::rsOk) {
      if (parses) OrvFuzzFail("a parsed file does not list its keys", keys[i] + QStringLiteral(": ") + error, input);
      return false;
    }
    // The root's path is empty, so its child A is stored as "A" with no leading backslash, and B
    // below that as "A\B".
    for (const QString& name : names) keys << (keys[i].isEmpty() ? name : keys[i] + QLatin1Char('\\') + name);
    QStringList values;
    store.ValueNames(root, TOrvRegistryStore::vw64, keys[i], values, &error);
    for (const QString& name : values.mid(0, 20)) {
      TOrvRegValue value;
      if (store.ReadValue(root, TOrvRegistryStore::vw64, keys[i], name, value, &error) != TOrvRegistryStore::rsOk)
        OrvFuzzFail("a listed value does not read", keys[i] + QLatin1Char('/') + name + QStringLiteral(": ") + error,
                    input);
    }
  }
  if (!parses) OrvFuzzFail("a refused file was read", error, input);

  // The data is x\"y, whose backslash and quote put the escaping to the test.
  if (store.WriteValue(root, TOrvRegistryStore::vw64, QStringLiteral("Fuzz\\Key"), QStringLiteral("v"),
                       TOrvRegValue::String(QStringLiteral("x\\\"y")), true, &error) != TOrvRegistryStore::rsOk)
    OrvFuzzFail("a value cannot be written", error, input);
  TOrvRegValue value;
  if (store.ReadValue(root, TOrvRegistryStore::vw64, QStringLiteral("Fuzz\\Key"), QStringLiteral("v"), value, &error) !=
      TOrvRegistryStore::rsOk)
    OrvFuzzFail("a written value does not read", error, input);
  // Skips the first entry, the root's own empty path.
  for (const QString& key : keys.mid(1))
    if (store.KeyExists(root, TOrvRegistryStore::vw64, key, &error) != TOrvRegistryStore::rsOk)
      OrvFuzzFail("a key was lost by a write", key + QStringLiteral(": ") + error, input);
  return true;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  OrvFuzzOne(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  return 0;
}
