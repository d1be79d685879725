/*
 * Checks reading and writing DOS file attributes where the file system has no such bits of its
 * own. Read-only is mapped to the write bits of the mode, the directory bit comes from the kind of
 * entry, and hidden, system and archive are kept as hex text in an extended attribute. Helpers
 * read and change the mode and that raw text directly, so tests can compare them with what Set and
 * Get report. The tests need a temporary folder on a file system that supports extended
 * attributes.
 */
#include "Core/Platform/OrvFileAttributes.h"

#include "OrvTestHost.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <cerrno>

namespace {

constexpr quint32 kAll = faReadOnly | faHidden | faSystem | faArchive;

// A failed stat leaves the zeroed struct, so the result is 0. The mask drops the file type and
// keeps the permission bits along with set-id and sticky.
mode_t ModeOf(const QString& path) {
  struct stat st {};
  ::stat(QFile::encodeName(path).constData(), &st);
  return st.st_mode & 07777;
}

// A failed ASSERT returns only from this helper; the calling test goes on, though it is marked as
// failed.
void ChangeMode(const QString& path, mode_t mode) { ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0); }

// A null array means that the call failed, with the reason in errno. A value longer than the
// 64-byte buffer counts as a failure too.
QByteArray RawDosValue(const QString& path) {
  char value[64];
  const ssize_t size = ::getxattr(QFile::encodeName(path).constData(), kOrvDosAttributeName, value, sizeof value);
  return size < 0 ? QByteArray() : QByteArray(value, size);
}

void SetRawDosValue(const QString& path, const QByteArray& value) {
  ASSERT_EQ(::setxattr(QFile::encodeName(path).constData(), kOrvDosAttributeName, value.constData(),
                       static_cast<size_t>(value.size()), 0),
            0);
}

// Restores the process umask after a test changed it.
class TUmaskScope {
public:
  // umask returns the mask it replaces, which the destructor puts back. The mask belongs to the
  // whole process, so later tests would inherit a changed one.
  explicit TUmaskScope(mode_t mask) : m_old(::umask(mask)) {}
  ~TUmaskScope() { ::umask(m_old); }

private:
  mode_t m_old;
};

struct TRoundTripCase {
  const char* name;
  quint32 from;  // set first
  quint32 set;
  quint32 expected;
};

class AttributeRoundTrip : public ::testing::TestWithParam<TRoundTripCase> {};

TEST_P(AttributeRoundTrip, GetReturnsWhatSetWrote) {
  const TRoundTripCase& row = GetParam();
  TOrvTempTree tree;
  tree.Add("file.txt", "x");
  const QString path = tree.Path("file.txt");
  // Starts at -1, so the 0 expected below must have been written by Set.
  int code = -1;
  ASSERT_TRUE(TOrvFileAttributes::Set(path, row.from, &code)) << code;
  ASSERT_TRUE(TOrvFileAttributes::Set(path, row.set, &code)) << code;
  EXPECT_EQ(code, 0);
  EXPECT_EQ(TOrvFileAttributes::Get(path, &code), qint64(row.expected));
  EXPECT_EQ(TOrvFileAttributes::IsReadOnly(path), (row.expected & faReadOnly) != 0);
}

// Set replaces the attributes rather than adding to them: after all four, writing faReadOnly
// leaves just that one. Both 0 and faNormal clear them and read back as faNormal.
INSTANTIATE_TEST_SUITE_P(
    Rows, AttributeRoundTrip,
    ::testing::Values(
        TRoundTripCase{"PlainFileIsNormal", faNormal, faNormal, faNormal},
        TRoundTripCase{"ReadOnly", faNormal, faReadOnly, faReadOnly},
        TRoundTripCase{"Hidden", faNormal, faHidden, faHidden}, TRoundTripCase{"System", faNormal, faSystem, faSystem},
        TRoundTripCase{"Archive", faNormal, faArchive, faArchive},
        TRoundTripCase{"HiddenArchive", faNormal, faHidden | faArchive, faHidden | faArchive},
        TRoundTripCase{"AllFour", faNormal, kAll, kAll}, TRoundTripCase{"NormalClearsAll", kAll, faNormal, faNormal},
        TRoundTripCase{"ZeroClearsAll", kAll, 0, faNormal},
        TRoundTripCase{"DropOnlyReadOnly", kAll, faHidden | faSystem | faArchive, faHidden | faSystem | faArchive},
        TRoundTripCase{"KeepOnlyReadOnly", kAll, faReadOnly, faReadOnly},
        TRoundTripCase{"ChangeWhileReadOnly", faReadOnly | faHidden, faReadOnly | faSystem, faReadOnly | faSystem},
        TRoundTripCase{"DirectoryBitIgnoredOnFiles", faNormal, faDirectory | faArchive, faArchive}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileAttributes, KeepsDosBitsAsHexText) {
  TOrvTempTree tree;
  tree.Add("f", "x");
  const QString path = tree.Path("f");
  ASSERT_TRUE(TOrvFileAttributes::Set(path, faHidden | faArchive));
  // 0x22 is archive, 0x20, plus hidden, 0x2.
  EXPECT_EQ(RawDosValue(path), QByteArray("0x22"));
  // Read-only is the write bits, never the attribute text.
  ASSERT_TRUE(TOrvFileAttributes::Set(path, faReadOnly | faSystem));
  EXPECT_EQ(RawDosValue(path), QByteArray("0x4"));
  ASSERT_TRUE(TOrvFileAttributes::Set(path, faNormal));
  // ENODATA shows that Set removed the attribute instead of storing a zero. Resetting errno first
  // keeps an older error from being mistaken for it.
  errno = 0;
  EXPECT_TRUE(RawDosValue(path).isNull());
  EXPECT_EQ(errno, ENODATA);
}

struct TForeignValueCase {
  const char* name;
  QByteArray value;
  qint64 expected;
};

class ForeignDosValue : public ::testing::TestWithParam<TForeignValueCase> {};

TEST_P(ForeignDosValue, IsRead) {
  TOrvTempTree tree;
  tree.Add("f", "x");
  SetRawDosValue(tree.Path("f"), GetParam().value);
  EXPECT_EQ(TOrvFileAttributes::Get(tree.Path("f")), GetParam().expected);
}

// Explicit lengths keep the NUL bytes inside the arrays. The number ends at the first NUL, so
// "0x20" followed by six more bytes gives archive alone. Of 0x31 only 0x20 remains, as 0x10 and
// 0x1 are dropped. Text that is not a number reads as no attributes, not as an error.
INSTANTIATE_TEST_SUITE_P(Rows, ForeignDosValue,
                         ::testing::Values(TForeignValueCase{"PlainText", QByteArray("0x22"), faHidden | faArchive},
                                           TForeignValueCase{"TrailingNul", QByteArray("0x2\0", 4), faHidden},
                                           TForeignValueCase{"TextThenBinaryBlob",
                                                             QByteArray("0x20\0\x03\0\x11\x22\xff", 10), faArchive},
                                           TForeignValueCase{"UpperCaseHex", QByteArray("0X6"), faHidden | faSystem},
                                           // Read-only and directory come from the file itself, not the text.
                                           TForeignValueCase{"ForeignBitsIgnored", QByteArray("0x31"), faArchive},
                                           TForeignValueCase{"Garbage", QByteArray("hidden"), faNormal},
                                           TForeignValueCase{"Empty", QByteArray(), faNormal}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FileAttributes, ReadOnlyRemovesEveryWriteBit) {
  TOrvTempTree tree;
  tree.Add("f", "x");
  const QString path = tree.Path("f");
  // Gives group and others write access as well, which a new file often lacks because of the
  // umask.
  ChangeMode(path, 0666);
  ASSERT_TRUE(TOrvFileAttributes::Set(path, faReadOnly));
  EXPECT_EQ(ModeOf(path), mode_t(0444));
}

// The mode gains the write bits that the umask leaves: 0022 reduces 0222 to 0200, so 0444 becomes
// 0644. With 0002 the group bit stays too, which gives 0664.
struct TClearReadOnlyCase {
  const char* name;
  mode_t umask;
  mode_t before;
  mode_t after;
};

class ClearReadOnly : public ::testing::TestWithParam<TClearReadOnlyCase> {};

TEST_P(ClearReadOnly, RestoresOwnerWriteAndWhatTheUmaskAllows) {
  const TClearReadOnlyCase& row = GetParam();
  TOrvTempTree tree;
  tree.Add("f", "x");
  const QString path = tree.Path("f");
  ChangeMode(path, row.before);
  TUmaskScope umask(row.umask);
  ASSERT_TRUE(TOrvFileAttributes::Set(path, faNormal));
  EXPECT_EQ(ModeOf(path), row.after);
}

INSTANTIATE_TEST_SUITE_P(Rows, ClearReadOnly,
                         ::testing::Values(TClearReadOnlyCase{"Umask022", 0022, 0444, 0644},
                                           TClearReadOnlyCase{"Umask002", 0002, 0444, 0664},
                                           TClearReadOnlyCase{"Umask000", 0000, 0444, 0666},
                                           TClearReadOnlyCase{"OwnerOnly", 0077, 0400, 0600},
                                           // Already writable: the mode is left as it is.
                                           TClearReadOnlyCase{"WritableUntouched", 0000, 0640, 0640}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FileAttributes, FoldersCarryTheDirectoryBit) {
  TOrvTempTree tree;
  tree.Add("dir/");
  const QString path = tree.Path("dir");
  // A folder without attributes reads as faDirectory alone, where a plain file reads as faNormal.
  EXPECT_EQ(TOrvFileAttributes::Get(path), qint64(faDirectory));
  ASSERT_TRUE(TOrvFileAttributes::Set(path, faDirectory | faHidden));
  EXPECT_EQ(TOrvFileAttributes::Get(path), qint64(faDirectory | faHidden));
}

TEST(FileAttributes, LeadingDotIsNotHiddenWhereAttributesAreStored) {
  TOrvTempTree tree;
  tree.Add(".profile", "x");
  EXPECT_EQ(TOrvFileAttributes::Get(tree.Path(".profile")), qint64(faNormal));
}

TEST(FileAttributes, MissingFileReportsTheError) {
  TOrvTempTree tree;
  const QString path = tree.Path("missing");
  int code = 0;
  EXPECT_EQ(TOrvFileAttributes::Get(path, &code), -1);
  EXPECT_EQ(code, ENOENT);
  // Cleared again, so the next check cannot pass on the code left by Get.
  code = 0;
  EXPECT_FALSE(TOrvFileAttributes::Set(path, faReadOnly, &code));
  EXPECT_EQ(code, ENOENT);
  // The result carries no error, so a missing file looks the same as a writable one.
  EXPECT_FALSE(TOrvFileAttributes::IsReadOnly(path));
}

}  // namespace
