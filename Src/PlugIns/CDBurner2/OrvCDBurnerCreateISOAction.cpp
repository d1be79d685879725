/*
 * Builds a file system image from the selected files and writes it to an ISO file. DoAction
 * expands the texts, collects the files and fills a parameter record, which OrvBuildImage
 * completes with the image stream and its block counts. WriteIso then copies that stream in large
 * pieces to a temporary file and renames it to the target at the end. The abort flag is looked at
 * between the two stages and after each piece, so a stop never replaces an existing ISO.
 */
#include "PlugIns/CDBurner2/OrvCDBurnerCreateISOAction.h"

#include "Core/Platform/OrvSystemError.h"
#include "PlugIns/CDBurner2/OrvCDBurnerAction.h"
#include "PlugIns/CDBurner2/OrvCDBurnerUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

TOrvCDCreateISOAction::TOrvCDCreateISOAction(QObject* parent) : TOrvCDBurnerBaseAction(parent) {
  // Replaces the initial value from the header, so a new action starts with the common default
  // size.
  m_maxImageSize = OrvDefaultMaxImageSize();
}

const TOrvPropertyTable& TOrvCDCreateISOAction::Table() const {
  static const TOrvPropertyTable table = TOrvPropertyTable{
                                             {"[Create ISO]"},
                                             {"ISOFile", "ISO Filename", "The filename of the ISO image to burn"},
                                             {"VolumeLabel", "Volume Label", "Volume label of the disc."},
                                         } +
                                         OrvJolietRow() + OrvImageSettingRows();
  return table;
}

void TOrvCDCreateISOAction::GetHiddenProperties(QStringList& list) {
  TOrvAction::GetHiddenProperties(list);
  list << QStringLiteral("FileListStr");
}

QString TOrvCDCreateISOAction::GetFormattedDescription() {
  return GetActionName() + QStringLiteral(" [ ") + m_isoFile + QStringLiteral(" ]");
}

bool TOrvCDCreateISOAction::Validate() {
  // Evaluated first and kept, so a failing file list does not hide a missing ISO name.
  const bool iso = Require(!m_isoFile.isEmpty(), QStringLiteral("ISO File"), QStringLiteral("A ISO file has not been selected"));
  return CheckFileList() && iso;
}

bool TOrvCDCreateISOAction::DoAction() {
  BeginRun();
  QString label, isoFile, boot;
  if (!TryExpandExpression(QStringLiteral("VolumeLabel"), m_volumeLabel, true, label)) return false;
  if (!TryExpandExpression(QStringLiteral("ISOFile"), m_isoFile, true, isoFile)) return false;
  if (!TryExpandExpression(QStringLiteral("BootImage"), m_bootImage, true, boot)) return false;
  QStringList files;
  QString base;
  // Fills both the file list and the base folder that FillImageParams needs.
  if (!CollectFiles(m_useFileSet, m_fileSetName, files, base)) return false;
  if (files.isEmpty()) {
    SendMessage(QStringLiteral("No files found."), stError);
    return false;
  }
  TCreateFileSystemParams params;
  FillImageParams(params, label, files, base, boot, m_maxImageSize);
  // UDF asks for no ISO 9660 here; genisoimage, which writes the UDF, adds it all the same.
  params.FileSystems = (m_jolietFS ? fsJoliet : 0) + (m_udfFS ? fsUDF : fsISO9660);
  SendMessage(QStringLiteral("Creating ISO File System"), stInformation);
  // Must come before WriteIso, which takes DataStream, TotalBlocks and BlockSize from params.
  if (!OrvBuildImage(*this, params)) return false;
  SendMessage(QStringLiteral("ISO File System OK."), stInformation);
  TerminateOnce();
  if (m_aborting) return false;
  // The result is kept so that Cleanup runs after a failed write as well as a good one.
  const bool ok = WriteIso(params, isoFile);
  params.Cleanup();
  return ok;
}

bool TOrvCDCreateISOAction::WriteIso(TCreateFileSystemParams& params, const QString& isoFile) {
  IOrvIsoImage& image = *params.DataStream;
  // Written beside the target and renamed into place: a failed or stopped write keeps an older ISO.
  // No sync of its own, as a copy of the file would not either.
  QTemporaryFile file(isoFile + QStringLiteral(".XXXXXX"));
  // Being in the target's own folder keeps the later rename within one file system, where it can
  // replace the file without copying.
  if (!file.open()) {
    SendMessage(QStringLiteral("Unabled to create output ISO file : ") + file.errorString(), stError);
    return false;
  }
  SendMessage(QStringLiteral("Writing to file..."), stInformation);
  const qint64 total = params.TotalBlocks;
  const int blockSize = params.BlockSize;
  // Several blocks per read: libisofs hands the image over through a ring buffer.
  constexpr int kBlocksPerRead = 256;
  QByteArray buffer(blockSize * kBlocksPerRead, '\0');
  // No real percentage is -1, so the first piece is always reported.
  int lastPercent = -1;
  qint64 written = 0;
  for (qint64 block = 0; block < total; block += kBlocksPerRead) {
    // The last piece may be smaller: 600 blocks are read as 256, 256 and 88.
    const qint64 want = std::min<qint64>(kBlocksPerRead, total - block) * blockSize;
    const qint64 got = image.Read(buffer.data(), want);
    if (got < 0) {
      file.remove();
      SendMessage(QStringLiteral("Unabled to create output ISO file : the image could not be read"), stError);
      return false;
    }
    // The stream ended early; the size check after the loop turns this into an error.
    if (got == 0) break;
    QString why;
    // Writes through the file handle, past QFile's own buffer, so the data is not held back until
    // close.
    if (!TOrvSystemError::WriteAll(file.handle(), buffer.constData(), got, &why)) {
      file.remove();
      SendMessage(QStringLiteral("Unabled to create output ISO file : ") + why, stError);
      return false;
    }
    written += got;
    // Index of the last block written so far. With 600 full blocks the three pieces end at 255,
    // 511 and 599, which makes 43, 85 and 100 percent.
    const qint64 last = block + got / blockSize - 1;
    // A single block would divide by zero, so it counts as 100 percent.
    const int percent = total > 1 ? int(std::nearbyint(double(last) / double(total - 1) * 100.0)) : 100;
    // Several pieces of a big image can round to the same percentage; only a change is sent.
    if (percent != lastPercent) {
      SendProgress(QStringLiteral("Writing..."), percent);
      lastPercent = percent;
    }
    TerminateOnce();
    if (m_aborting) {
      SendMessage(QStringLiteral("Aborted"), stError);
      file.remove();
      return false;
    }
  }
  // Catches an early end and also a short read, since the block counter moves on by a full piece
  // either way.
  if (written != total * blockSize) {
    file.remove();
    SendMessage(QStringLiteral("Block size * totalblocks <> totalsize!"), stError);
    return false;
  }
  // QTemporaryFile creates its file for the owner alone; without this the finished ISO would be
  // unreadable to other users.
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                      QFileDevice::ReadOther);
  file.close();
  // rename() replaces an older ISO in one step.
  if (::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(isoFile).constData()) != 0) {
    SendMessage(QStringLiteral("Unabled to create output ISO file : ") + QString::fromLocal8Bit(strerror(errno)),
                stError);
    return false;
  }
  // The temporary name no longer exists after the rename, so the destructor must not try to remove
  // it. Up to this point auto-remove cleans up after every early return.
  file.setAutoRemove(false);
  SendMessage(QStringLiteral("ISO file writtten."), stSuccess);
  return true;
}
