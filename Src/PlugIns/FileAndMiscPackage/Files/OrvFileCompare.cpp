/*
 * Compares two files by any mix of modification time, size and MD5 and turns the result into
 * success, failure or a decision about child actions. Execute expands both names, checks that the
 * files exist and calls FilesDiffer, which logs each comparison and reports through its different
 * argument. A false return from FilesDiffer means the comparison could not be made, not that the
 * files differ. When the action is not set to fail, the result is kept in m_runChildren, which
 * GetNextActionSource reads afterwards to skip the block.
 */
#include "PlugIns/FileAndMiscPackage/Files/OrvFileCompare.h"

#include "Core/Platform/OrvFileNameCodec.h"
#include "Core/Platform/OrvSystemError.h"
#include "PlugIns/FileAndMiscPackage/Files/HashAlgMD5_U.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <sys/stat.h>

#include <cerrno>
#include <exception>

namespace {

constexpr int kDescriptionLimit = 100;

// Keeps the trailing slash: "/a/b.txt" gives "/a/". Without a slash lastIndexOf returns -1, so the
// length is 0 and the result is empty.
QString FolderPart(const QString& path) { return path.left(path.lastIndexOf(QLatin1Char('/')) + 1); }

// Size and modification time in one look, so a file that vanished since the
// existence check is reported rather than read as empty.
bool StatFile(const QString& file, qint64& size, QDateTime& modified, QString& error) {
  struct stat info {};
  if (::stat(OrvEncodeFileName(file).constData(), &info) != 0) {
    error = TOrvSystemError::Text(errno);
    return false;
  }
  size = qint64(info.st_size);
  // Whole milliseconds are kept and the rest is cut off: 5 s and 1999999 ns become 5001 ms. Times
  // within the same millisecond therefore compare as equal.
  modified = QDateTime::fromMSecsSinceEpoch(qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000);
  return true;
}

QString ShortDate(const QDateTime& moment) { return QLocale::system().toString(moment.date(), QLocale::ShortFormat); }

}  // namespace

TOrvFileCompareAction::TOrvFileCompareAction(QObject* parent) : TOrvAction(parent) { SetCanTerminate(true); }

// Clears the decision of an earlier run, so the children are not held back by it.
void TOrvFileCompareAction::ResetBuildStatus() {
  TOrvAction::ResetBuildStatus();
  m_runChildren = true;
}

bool TOrvFileCompareAction::Execute() {
  // Set again on each run, since an earlier run, for example in a loop, may have left it false.
  // The early failure returns below leave it true.
  m_runChildren = true;
  QString fileA;
  QString fileB;
  if (!TryExpandExpression(QStringLiteral("First File"), m_fileA, true, fileA)) return false;
  if (!TryExpandExpression(QStringLiteral("Second File"), m_fileB, true, fileB)) return false;
  for (const QString& file : {fileA, fileB}) {
    // A folder counts as missing here, because a file's contents are what gets compared.
    if (const TOrvPathInfo info(file); !info.Exists() || info.IsDir()) {
      SendMessage(QStringLiteral("File doesn't Exist : ") + file, stError);
      return false;
    }
  }
  SendMessage(QStringLiteral("Comparing file ") + fileA);
  SendMessage(QStringLiteral("with file ") + fileB);
  if (!m_compareDate && !m_compareSize && !m_compareMD5) {
    SendMessage(QStringLiteral("Nothing to compare files by! Choose one or more of date, size or checksum."), stError);
    return false;
  }
  // Must start false, because FilesDiffer sets it to true on a difference and does not clear it.
  bool different = false;
  if (!FilesDiffer(fileA, fileB, different)) return false;

  // Not inverted, a difference is the good outcome; inverted, equality is. With m_fail set,
  // different files give true and succeed when not inverted, but give false and fail when
  // inverted.
  const bool outcome = m_inverted ? !different : different;
  if (m_fail) {
    if (different)
      SendMessage(QStringLiteral("Files are different."), outcome ? stSuccess : stError);
    else
      SendMessage(QStringLiteral("No differences found."), outcome ? stSuccess : stError);
    return outcome;
  }
  if (different)
    SendMessage(m_inverted ? QStringLiteral("Files are different - not running child action")
                           : QStringLiteral("Files are different - running child actions"),
                stSuccess);
  else
    SendMessage(m_inverted ? QStringLiteral("No differences found - running child actions")
                           : QStringLiteral("No differences found - not running child actions"),
                stSuccess);
  // Both cases succeed in this mode; the outcome affects the children, not the result of the
  // action.
  m_runChildren = outcome;
  return true;
}

bool TOrvFileCompareAction::FilesDiffer(const QString& fileA, const QString& fileB, bool& different) {
  qint64 sizeA = 0;
  qint64 sizeB = 0;
  QDateTime dateA;
  QDateTime dateB;
  // With MD5 alone chosen, neither size nor date is needed and the look at the file system is
  // skipped.
  if (m_compareDate || m_compareSize) {
    const auto look = [this](const QString& file, qint64& size, QDateTime& date) {
      QString error;
      if (StatFile(file, size, date, error)) return true;
      SendMessage(QStringLiteral("Could not read ") + file + QStringLiteral(": ") + error, stError);
      return false;
    };
    // Stops at the first file that cannot be read, so one failure is logged rather than two.
    if (!look(fileA, sizeA, dateA) || !look(fileB, sizeB, dateB)) return false;
  }
  if (m_compareDate) {
    // Compared as moments, not as days; the log text alone is shortened to the date.
    if (dateA != dateB) {
      different = true;
      SendMessage(QStringLiteral("Files have different dates (") + ShortDate(dateA) + QStringLiteral(" vs ") +
                      ShortDate(dateB) + QStringLiteral(")"),
                  stError);
    } else {
      SendMessage(QStringLiteral("Files have the same date (") + ShortDate(dateA) + QStringLiteral(")"));
    }
  }
  // Sizes in full: a file of 4 GiB and one byte is not the size of a one-byte file.
  if (m_compareSize) {
    if (sizeA == sizeB) {
      SendMessage(QStringLiteral("Files are of identical size (%1 bytes)").arg(sizeA));
    } else {
      different = true;
      SendMessage(QStringLiteral("Files are different sizes (%1 vs %2)").arg(sizeA).arg(sizeB), stError);
    }
  }
  // Hashing reads both files in full, so it is left out once date or size has settled the matter.
  // Files with equal contents but different dates therefore count as different when dates are
  // compared.
  if (m_compareMD5 && !different) {
    QString md5A;
    QString md5B;
    if (!MD5Text(fileA, md5A) || !MD5Text(fileB, md5B)) return false;
    if (md5A.compare(md5B, Qt::CaseInsensitive) == 0) {
      SendMessage(QStringLiteral("Files have identical MD5 checksums (MD5: ") + md5A + QStringLiteral(")"));
    } else {
      different = true;
      SendMessage(QStringLiteral("Files have different MD5 checksums."), stError);
      SendMessage(QStringLiteral("File 1 MD5: ") + md5A, stError);
      SendMessage(QStringLiteral("File 2 MD5: ") + md5B, stError);
    }
  }
  return true;
}

// Fills text on success. A failed hash and a thrown exception both fall through to the shared code
// below, which asks about a stop first, so that a cancelled run is not logged as a failed
// computation.
bool TOrvFileCompareAction::MD5Text(const QString& file, QString& text) {
  THashAlgMD5 hash;
  THashDigest digest{};
  QString failure = QStringLiteral("Hash of file ") + file + QStringLiteral(" failed");
  try {
    if (hash.HashFile(file, digest, CancelFlag())) {
      text = hash.HashToDisplay(digest);
      return true;
    }
    // The general message set above remains when the hash gives no reason of its own.
    if (!hash.LastError().isEmpty()) failure = hash.LastError();
  } catch (const std::exception& e) {
    failure = QString::fromLocal8Bit(e.what());
  }
  if (GetStopSignalled()) {
    SendMessage(QStringLiteral("Stopped before the MD5 of ") + file + QStringLiteral(" was computed"), stError);
    return false;
  }
  SendMessage(QStringLiteral("Could not compute MD5 for ") + file + QStringLiteral(":"), stError);
  SendMessage(failure, stError);
  return false;
}

void TOrvFileCompareAction::GetNextActionSource(TOrvNextActionSourceState state, TOrvNextAction& next) {
  TOrvAction::GetNextActionSource(state, next);
  // The base class answers first and this overrides it. In fail mode the children are not
  // controlled here, as the action's own result tells the outcome.
  if (!m_fail && !m_runChildren) next = naLeaveBlock;
}

bool TOrvFileCompareAction::Validate() {
  // Checks the text as entered, before expansion; Execute expands it at run time.
  if (m_fileA.isEmpty() || m_fileB.isEmpty())
    AddError(QStringLiteral("File Name"), QStringLiteral("Missing file name."));
  return TOrvAction::Validate();
}

QString TOrvFileCompareAction::GetFormattedDescription() {
  QString text = TOrvAction::GetFormattedDescription() + QStringLiteral(" [") + m_fileA + QStringLiteral(" and ") +
                 m_fileB + QStringLiteral("]");
  // Long paths give way to the file names, folder A's first.
  for (const QString& folder : {FolderPart(m_fileA), FolderPart(m_fileB)}) {
    // Tested before each removal, so B's folder stays if dropping A's was enough. Two files in the
    // same folder both lose it in the first pass, because remove takes out every occurrence.
    if (text.size() <= kDescriptionLimit) break;
    if (!folder.isEmpty()) text.remove(folder);
  }
  return text;
}

const TOrvPropertyTable& TOrvFileCompareAction::PropertyTable() {
  // Built on the first call and shared by all instances, for both the help and the alias lists.
  static const TOrvPropertyTable table = {
      {"[File Compare]"},
      {"FileA", "File A", "The path/name to File A"},
      {"FileB", "File B", "The path/name to File B"},
      {"CompareDate", "Compare File Dates", "The files will be compared by last modified date/time"},
      {"CompareSize", "Compare File Sizes", "The files will be compared by file size"},
      {"CompareMD5", "Compare MD5 Hashes", "MD5 Hashes will be calculated for both files and then compared"},
      {"Fail", "Fail Action",
       "If this is set, then the action will fail depending on if the files are the same or not.  If this is not "
       "set, then child actions will be run depending on if the files are the same or not."},
      {"Inverted", "Inverted Behaviour", "This determines what action is taken if the files are the same or not"},
  };
  return table;
}

void TOrvFileCompareAction::GetPropertyHelp(QStringList& list) {
  TOrvAction::GetPropertyHelp(list);
  OrvAppendPropertyHelp(list, PropertyTable());
}

void TOrvFileCompareAction::GetPropertyAlias(QStringList& list) {
  TOrvAction::GetPropertyAlias(list);
  OrvAppendPropertyAlias(list, PropertyTable());
}
