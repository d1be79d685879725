// The host's file reading and CRC-32: the value zip and zlib compute, the
// same whether the file is read in one pass or in parts, and failures that
// name the file instead of a checksum of nothing.
#include "OrvRowName.h"
#include "OrvRunAsUser.h"
#include "OrvTestHost.h"

#include "Core/Sdk/OrvFileUtils.h"

#include <gtest/gtest.h>

#include <QFile>

#include <zlib.h>

#include <cerrno>

namespace {

using OrvTest::PrintTo;

// Xorshift from a fixed non-zero seed, keeping the low byte of each state: the same size gives the
// same bytes in each run, so a failure can be repeated. A zero state would stay zero and fill the
// data with nulls.
QByteArray Pattern(qsizetype size) {
  QByteArray data(size, Qt::Uninitialized);
  quint32 x = 2463534242u;
  for (qsizetype i = 0; i < size; ++i) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    data[i] = char(x);
  }
  return data;
}

// The reference value: zlib's start value, then one pass over the bytes in memory. crc32_z takes
// the length as size_t, so it isn't limited to the 32-bit length of crc32.
quint32 ZlibCRC(const QByteArray& data) {
  return quint32(crc32_z(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(data.constData()), data.size()));
}

struct CrcCase {
  const char* name;
  QByteArray content;
  const char* text;
};

class FileCRC : public testing::TestWithParam<CrcCase> {};

TEST_P(FileCRC, GivesZipsCRCAsEightUpperCaseDigits) {
  TOrvTempTree tree;
  tree.Add("f", GetParam().content);
  // A checksum of 0 must still come out with eight digits, as the row of the empty file shows.
  EXPECT_EQ(GetFileCRC(tree.Path("f")), QLatin1String(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Table, FileCRC,
    testing::Values(CrcCase{"empty", "", "00000000"}, CrcCase{"check_value", "123456789", "CBF43926"},
                    CrcCase{"leading_zero_digits", "a", "E8B7BE43"},
                    CrcCase{"pangram", "The quick brown fox jumps over the lazy dog", "414FA339"}));

// Sizes around the block size and the size from which the file is read in parts
// (a part is at least 16 MiB), odd ones so that the parts are of unequal length.
TEST(FileCRC, LargeFilesInPartsMatchOnePass) {
  TOrvTempTree tree;
  // With parts of at least 16 MiB, 32 MiB + 7 has room for two and 70 MiB + 3 for four, so the
  // checksums of unequal parts have to be joined in order.
  for (const qsizetype size : {qsizetype(128 << 10), qsizetype(128 << 10) + 1, qsizetype(32 << 20) - 1,
                               qsizetype(32 << 20) + 7, qsizetype(70 << 20) + 3}) {
    const QByteArray data = Pattern(size);
    tree.Add("f", data);
    EXPECT_EQ(OrvFileCRC32(tree.Path("f")), ZlibCRC(data)) << size;
  }
}

struct FailureCase {
  const char* name;
  const char* path;  // relative to the tree
  int errorCode;
  const char* reason;
};

class FileCRCFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(FileCRCFailure, RaisesNamingTheFileAndTheReason) {
  TOrvTempTree tree;
  // The slash at the end makes this a folder, which the row expecting EISDIR reads as if it were a
  // file.
  tree.Add("folder/");
  const QString path = tree.Path(GetParam().path);
  try {
    OrvFileCRC32(path);
    FAIL() << "no error";
  } catch (const EOrvFileReadError& e) {
    EXPECT_EQ(e.ErrorCode(), GetParam().errorCode);
    EXPECT_EQ(e.Message(), QStringLiteral("Cannot read ") + path + QStringLiteral(": ") + GetParam().reason);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, FileCRCFailure,
                         testing::Values(FailureCase{"missing", "nope.bin", ENOENT, "No such file or directory"},
                                         FailureCase{"folder", "folder", EISDIR, "Is a directory"}));

TEST(FileCRC, UnreadableFileRaises) {
  TOrvTempTree tree;
  tree.Add("locked.bin", "secret");
  const QString path = tree.Path("locked.bin");
  ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
  // Root may read a file whatever its mode, so the read runs as a user. The callback answers with
  // a code: 0 for EACCES with the matching text, 1 if the read succeeded, 2 for another error.
  const int rc = OrvRunAsUser(tree.Path(), {path}, [&] {
    try {
      OrvFileCRC32(path);
      return 1;
    } catch (const EOrvFileReadError& e) {
      return e.ErrorCode() == EACCES && e.Message().endsWith(QStringLiteral("Permission denied")) ? 0 : 2;
    }
  });
  EXPECT_EQ(rc, 0);
}

TEST(FileCRC, ASetCancelFlagEndsTheReadWithCancelled) {
  TOrvTempTree tree;
  tree.Add("big.bin", Pattern(40 << 20));
  // Set before the call, so the outcome doesn't depend on how fast the 40 MiB are read.
  const std::atomic<bool> cancel{true};
  try {
    OrvFileCRC32(tree.Path("big.bin"), &cancel);
    FAIL() << "no error";
  } catch (const EOrvFileReadError& e) {
    EXPECT_EQ(e.ErrorCode(), ECANCELED);
  }
}

TEST(ReadFileBlocks, HandsOverTheWholeFileInBoundedBlocks) {
  TOrvTempTree tree;
  const QByteArray data = Pattern((3 << 20) + 11);
  tree.Add("f", data);
  QByteArray seen;
  qsizetype largest = 0;
  EXPECT_EQ(OrvReadFileBlocks(tree.Path("f"),
                              [&](const unsigned char* block, qsizetype size) {
                                // The block is copied at once, since its buffer serves the next
                                // block too.
                                seen.append(reinterpret_cast<const char*>(block), size);
                                largest = qMax(largest, size);
                              }),
            0);
  EXPECT_EQ(seen, data);
  // One buffer whatever the size of the file.
  EXPECT_LE(largest, qsizetype(1) << 20);
}

TEST(ReadFileBlocks, StopsBetweenBlocksWhenCancelled) {
  TOrvTempTree tree;
  tree.Add("f", Pattern(4 << 20));
  std::atomic<bool> cancel{false};
  int blocks = 0;
  const int rc = OrvReadFileBlocks(
      tree.Path("f"),
      [&](const unsigned char*, qsizetype) {
        ++blocks;
        cancel = true;
      },
      &cancel);
  // The first block's callback sets the flag, and with blocks of at most 1 MiB three or more are
  // still to come. Here the code is returned, while OrvFileCRC32 throws it.
  EXPECT_EQ(rc, ECANCELED);
  EXPECT_EQ(blocks, 1);
}

}  // namespace
