// A file whose name is not UTF-8 (byte 0xFF) is found, copied, moved, deleted,
// renamed, touched, changed and checksummed under its own bytes.
#include "Core/Platform/OrvFileNameCodec.h"
#include "OrvTestHost.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvCopyMove.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvDeleteFilesAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvFileAttrib.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvFileCRCAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvRenameDirectoryAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvTouchFile.h"

#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>

namespace {

// The byte 0xFF occurs nowhere in valid UTF-8. A hex escape takes in every hex digit that follows
// it, and here the dot ends it; a name such as "a\xFFb" would need the literal split in two.
const QByteArray kName("a\xFF.txt");
const QByteArray kContent("123456789");  // CRC32 CBF43926

// Makes and inspects files through POSIX calls on raw bytes, so the checks do not lean on the name
// handling under test. The order of members matters: root is computed from tree, and the
// destructor body runs while tree still exists. FTW_DEPTH visits the contents before their folder,
// and level 0, the root itself, is left for tree to remove.
struct TRawTree {
  TOrvTempTree tree;
  QByteArray root = QFile::encodeName(tree.Path());  // ASCII: only the entries hold raw bytes

  // Qt's removal of the tree cannot name these entries: they go first, by their bytes.
  ~TRawTree() {
    ::nftw(
        root.constData(),
        [](const char* path, const struct stat*, int, struct FTW* at) { return at->level > 0 ? ::remove(path) : 0; },
        16, FTW_DEPTH | FTW_PHYS);
  }

  QByteArray At(const QByteArray& relative) const { return root + '/' + relative; }
  // The path as the actions are given it: the codec's form of the bytes.
  QString Path(const QByteArray& relative) const { return OrvDecodeFileName(At(relative)); }
  // Returns void because the ASSERT macros need that; a failure leaves this function, not the
  // calling test. The parent folder must already exist.
  void Make(const QByteArray& relative) const {
    const int fd = ::open(At(relative).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << relative.toHex().constData();
    ASSERT_EQ(::write(fd, kContent.constData(), size_t(kContent.size())), kContent.size());
    ::close(fd);
  }
  // lstat() does not follow links, so a link counts as present even when its target is gone.
  bool Exists(const QByteArray& relative) const {
    struct stat st;
    return ::lstat(At(relative).constData(), &st) == 0;
  }
  // The marker text for a file that cannot be opened makes a failed comparison tell a missing file
  // from an empty one.
  QByteArray Read(const QByteArray& relative) const {
    QByteArray bytes(64, '\0');
    const int fd = ::open(At(relative).constData(), O_RDONLY);
    if (fd < 0) return "<missing>";
    const ssize_t got = ::read(fd, bytes.data(), size_t(bytes.size()));
    ::close(fd);
    // Cuts the 64-byte buffer to what was read, 9 bytes for kContent; a failed read gives an empty
    // result.
    bytes.truncate(got < 0 ? 0 : got);
    return bytes;
  }
  struct stat Stat(const QByteArray& relative) const {
    struct stat st {};
    ::stat(At(relative).constData(), &st);
    return st;
  }
};

// run starts the action and returns its result; check looks at the files or the host afterwards
// and is called only if run succeeded.
struct TRawCase {
  const char* name;
  std::function<bool(TOrvTestHost&, const TRawTree&)> run;
  std::function<void(TOrvTestHost&, const TRawTree&)> check;
};

// gtest finds this through the namespace of TRawCase, so it has to stay beside it. Without it a
// failing case would be printed as raw bytes.
void PrintTo(const TRawCase& c, std::ostream* os) { *os << c.name; }

// Uses EXPECT because ASSERT cannot be used in a function that returns a value; a refused setting
// is reported and the action still runs.
template <typename T>
bool RunWith(TOrvTestHost& host, std::initializer_list<std::pair<const char*, QVariant>> settings) {
  auto action = host.Create<T>();
  for (const auto& [name, value] : settings) EXPECT_TRUE(action->setProperty(name, value)) << name;
  return host.Run(*action);
}

// Local time in whole seconds, so its epoch value can be compared exactly with st_mtime.
const QDateTime kStamp(QDate(2001, 2, 3), QTime(4, 5, 6));

const TRawCase kRawCases[] = {
    {"CopyFilesOfAFolder",
     [](TOrvTestHost& host, const TRawTree& t) {
       // The pattern does not contain the raw name: the action meets it only while listing src, so
       // listing, matching and building the target path must each keep the byte.
       return RunWith<TCopyFilesAction>(host,
                                        {{"FileSpec", t.Path("src/*")}, {"Target", t.Path("out")}, {"Recurse", true}});
     },
     [](TOrvTestHost&, const TRawTree& t) {
       EXPECT_EQ(t.Read("out/" + kName), kContent);
       EXPECT_EQ(t.Read("out/sub/" + kName), kContent);
       EXPECT_TRUE(t.Exists("src/" + kName));
     }},
    {"MoveFiles",
     [](TOrvTestHost& host, const TRawTree& t) {
       return RunWith<TMoveFilesAction>(
           host, {{"FileSpec", t.Path("src/*.txt")}, {"Target", t.Path("out")}, {"Force", true}});
     },
     [](TOrvTestHost&, const TRawTree& t) {
       EXPECT_EQ(t.Read("out/" + kName), kContent);
       EXPECT_FALSE(t.Exists("src/" + kName));
     }},
    {"DeleteFiles",
     [](TOrvTestHost& host, const TRawTree& t) {
       return RunWith<TDeleteFilesAction>(host, {{"FileSpec", t.Path("src/*.txt")}});
     },
     [](TOrvTestHost&, const TRawTree& t) { EXPECT_FALSE(t.Exists("src/" + kName)); }},
    {"RenameToAnotherRawName",
     [](TOrvTestHost& host, const TRawTree& t) {
       // Old and new name both hold a byte that is not UTF-8, so 0xFF has to be read and 0xFE
       // written in one rename. NewDirName is a bare name, and the result stays in src.
       return RunWith<TRenameDirAction>(host, {{"RenameDir", false},
                                               {"SourceFile", t.Path("src/" + kName)},
                                               {"NewDirName", OrvDecodeFileName("b\xFE.txt")}});
     },
     [](TOrvTestHost&, const TRawTree& t) {
       EXPECT_EQ(t.Read("src/b\xFE.txt"), kContent);
       EXPECT_FALSE(t.Exists("src/" + kName));
     }},
    {"TouchFiles",
     [](TOrvTestHost& host, const TRawTree& t) {
       return RunWith<TTouchFilesAction>(host, {{"FileSpec", t.Path("src/*.txt")}, {"DateTime", kStamp}});
     },
     [](TOrvTestHost&, const TRawTree& t) { EXPECT_EQ(t.Stat("src/" + kName).st_mtime, kStamp.toSecsSinceEpoch()); }},
    {"SetFileAttributes",
     [](TOrvTestHost& host, const TRawTree& t) {
       return RunWith<TSetFileAttributesAction>(
           host, {{"FileSpec", t.Path("src/*.txt")}, {"ReadOnly", int(TCustomSetFileAttributesAction::asSet)}});
     },
     [](TOrvTestHost&, const TRawTree& t) { EXPECT_EQ(t.Stat("src/" + kName).st_mode & S_IWUSR, 0u); }},
    {"FileCRC32",
     [](TOrvTestHost& host, const TRawTree& t) {
       host.SetVar("SUM", QString());
       return RunWith<TOrvFileCRCAction>(host, {{"FileName", t.Path("src/" + kName)}, {"OrvVariable", "SUM"}});
     },
     [](TOrvTestHost& host, const TRawTree&) { EXPECT_EQ(host.Var("SUM").toString(), QStringLiteral("CBF43926")); }},
};

class RawFileNames : public ::testing::TestWithParam<TRawCase> {};

TEST_P(RawFileNames, TheActionWorksOnTheFileUnderItsOwnBytes) {
  TRawTree t;
  // mkdir() makes one level, so parents come first. The target folders exist beforehand, so no
  // case depends on the action creating them.
  ASSERT_EQ(::mkdir(t.At("src").constData(), 0755), 0);
  ASSERT_EQ(::mkdir(t.At("src/sub").constData(), 0755), 0);
  ASSERT_EQ(::mkdir(t.At("out").constData(), 0755), 0);
  ASSERT_EQ(::mkdir(t.At("out/sub").constData(), 0755), 0);
  t.Make("src/" + kName);
  t.Make("src/sub/" + kName);
  TOrvTestHost host;
  ASSERT_TRUE(GetParam().run(host, t)) << host.Log().Dump().toStdString();
  GetParam().check(host, t);
  // In a QString the codec holds byte 0xFF as the lone surrogate 0xDC00 + 0xFF = 0xDCFF, which is
  // not valid text on its own and must not reach the log.
  EXPECT_FALSE(host.Log().Dump().contains(QChar(char16_t(0xDCFF)))) << "the log shows U+FFFD, not the escape";
}

INSTANTIATE_TEST_SUITE_P(Table, RawFileNames, ::testing::ValuesIn(kRawCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
