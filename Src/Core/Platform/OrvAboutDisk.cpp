/*
 * Maps drive letters to folders and gathers the volume facts behind a letter. SetDisk drives the
 * work: it clears the old values, asks TOrvDriveMap for the folder, takes the sizes and serial
 * from statvfs, then looks up the mount in /proc/self/mountinfo for the type, kind and label. When
 * no mount matches, the file system's magic number supplies the type instead. Each step that fails
 * ends the reading early and leaves the cleared values in place.
 */
#include "Core/Platform/OrvAboutDisk.h"

#include "Core/Platform/OrvFileNameCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <cstdlib>

namespace {

// One entry of the mount table. The source is a device path such as /dev/sda1, a share such as
// //server/share, or just a name, and it helps to decide the drive type.
struct TMount {
  QString point;
  QString fileSystem;
  QString source;
};

// mountinfo escapes blanks and the like as \ooo.
QString Unescape(const QByteArray& field) {
  QByteArray out;
  for (qsizetype i = 0; i < field.size(); ++i) {
    // An escape needs three characters after the backslash. "my\040disk" holds octal 40, which is
    // 32, and becomes "my disk"; a backslash without octal digits is kept as it stands.
    if (field[i] == '\\' && i + 3 < field.size()) {
      bool ok = false;
      const int value = field.mid(i + 1, 3).toInt(&ok, 8);
      if (ok) {
        out += char(value);
        i += 3;
        continue;
      }
    }
    out += field[i];
  }
  return OrvDecodeFileName(out);
}

// The mount holding path: the longest mount point that contains it.
std::optional<TMount> MountOf(const QString& path) {
  QFile file(QStringLiteral("/proc/self/mountinfo"));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  std::optional<TMount> best;
  for (const QByteArray& line : file.readAll().split('\n')) {
    const QList<QByteArray> fields = line.split(' ');
    const qsizetype dash = fields.indexOf("-");
    // The number of optional fields before the "-" varies, so the type and source are counted from
    // the dash, while the mount point has a fixed place.
    if (fields.size() < 5 || dash < 0 || dash + 2 >= fields.size()) continue;
    const QString point = Unescape(fields[4]);
    // The added slash keeps the match to whole folder names: /mnt/data holds /mnt/data/x but not
    // /mnt/database. The root needs its own test, since "//" would match nothing.
    const bool contains = point == QLatin1String("/") || path == point || path.startsWith(point + QLatin1Char('/'));
    // Only a strictly longer earlier match is kept. At equal length the later line wins, as a
    // mount placed over another on the same point is listed after it.
    if (!contains || (best && best->point.size() > point.size())) continue;
    best = TMount{point, QString::fromLatin1(fields[dash + 1]), Unescape(fields[dash + 2])};
  }
  return best;
}

// The label whose /dev/disk/by-label link names the mount's device.
QString LabelOf(const QString& source) {
  if (!source.startsWith(QLatin1String("/dev/"))) return {};
  const QString device = OrvCanonicalPath(source);
  const QDir labels(QStringLiteral("/dev/disk/by-label"));
  // Qt counts device files as system files, so the links to them are listed only with
  // QDir::System.
  for (const QFileInfo& link : labels.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
    if (link.canonicalFilePath() != device) continue;
    // udev escapes blanks as \x20.
    QString name = link.fileName();
    name.replace(QLatin1String("\\x20"), QLatin1String(" "));
    return name;
  }
  return {};
}

// The file system's name from its magic number, for when the mount table does
// not show the mount (a chroot sees none of the mounts outside it).
QString FileSystemOf(const QString& path) {
  struct statfs fs;
  if (::statfs(OrvEncodeFileName(path).constData(), &fs) != 0) return {};
  static const std::pair<unsigned long, const char*> kNames[] = {
      {0xEF53, "ext4"},        {0x01021994, "tmpfs"}, {0x58465342, "xfs"},      {0x9123683E, "btrfs"},
      {0x794C7630, "overlay"}, {0x6969, "nfs"},       {0x2FC12FC1, "zfs"},      {0x4D44, "vfat"},
      {0x65735546, "fuse"},    {0x5346544E, "ntfs"},  {0x73717368, "squashfs"}, {0xFF534D42, "cifs"},
  };
  for (const auto& [magic, name] : kNames)
    if (static_cast<unsigned long>(fs.f_type) == magic) return QString::fromLatin1(name);
  // An unlisted type is still reported, as its number in hex.
  return QStringLiteral("0x%1").arg(static_cast<unsigned long>(fs.f_type), 0, 16);
}

}  // namespace

std::optional<QString> TOrvDriveMap::Folder(QChar letter) {
  const QChar upper = letter.toUpper();
  if (upper < QLatin1Char('A') || upper > QLatin1Char('Z')) return std::nullopt;
  const QByteArray name = SettingName(upper).toLatin1();
  const char* value = std::getenv(name.constData());
  if (value != nullptr) {
    // Set to nothing differs from not set: the first unmaps even C:, the second lets C: fall back
    // to the root.
    if (*value == '\0') return std::nullopt;
    return OrvDecodeFileName(value);
  }
  if (upper == QLatin1Char('C')) return QStringLiteral("/");
  return std::nullopt;
}

QString TOrvDriveMap::SettingName(QChar letter) { return QStringLiteral("ORV_DRIVE_") + letter.toUpper(); }

QString TOrvDriveMap::NotMappedText(QChar letter) {
  return QStringLiteral("Drive %1: is not mapped to a folder (set %2)").arg(letter.toUpper(), SettingName(letter));
}

TAboutDisk::TAboutDisk() { SetDisk(QLatin1Char('C')); }

QString TAboutDisk::FormatSerial(quint32 serial) {
  // Padding to eight digits keeps the dash in the middle: 0x1A2B gives "0000-1A2B".
  const QString hex = QStringLiteral("%1").arg(serial, 8, 16, QLatin1Char('0')).toUpper();
  return hex.left(4) + QLatin1Char('-') + hex.mid(4);
}

TDriveType TAboutDisk::DriveTypeOf(const QString& fileSystem, const QString& source) {
  static const QSet<QString> network = {"nfs", "nfs4", "cifs", "smb3",      "smbfs",      "fuse.sshfs",
                                        "9p",  "afs",  "ceph", "glusterfs", "fuse.rclone"};
  static const QSet<QString> ram = {"tmpfs", "ramfs"};
  static const QSet<QString> optical = {"iso9660", "udf"};
  if (network.contains(fileSystem) || source.startsWith(QLatin1String("//"))) return dtNetwork;
  if (ram.contains(fileSystem)) return dtRAM;
  if (optical.contains(fileSystem) || source.startsWith(QLatin1String("/dev/sr"))) return dtCDROM;
  if (source.startsWith(QLatin1String("/dev/fd"))) return dtFloppy;
  // This general /dev/ test must follow those for /dev/sr and /dev/fd, which it would match too.
  if (source.startsWith(QLatin1String("/dev/")) || fileSystem == QLatin1String("overlay") ||
      fileSystem == QLatin1String("btrfs") || fileSystem == QLatin1String("zfs"))
    return dtFixed;
  return dtUnknown;
}

void TAboutDisk::SetDisk(QChar disk) {
  const QChar upper = disk.toUpper();
  if (upper < QLatin1Char('A') || upper > QLatin1Char('Z')) return;
  m_disk = upper;
  // Everything is reset before the first early return, so no value of the previous drive survives
  // when the new one cannot be read.
  m_serialNumber = 0;
  m_serialNumberStr.clear();
  m_volumeLabel.clear();
  m_fileSystem.clear();
  m_driveType = dtNoDrive;
  m_diskSize = -1;
  m_diskFree = -1;
  m_folder.clear();

  const std::optional<QString> folder = TOrvDriveMap::Folder(upper);
  if (!folder) return;
  // Set before the folder is examined: a mapped folder that cannot be read still shows here, with
  // dtNoDrive and sizes of -1.
  m_folder = *folder;
  const QString canonical = OrvCanonicalPath(*folder);
  struct statvfs vfs;
  if (canonical.isEmpty() || ::statvfs(OrvEncodeFileName(canonical).constData(), &vfs) != 0) return;
  // Block counts are in units of f_frsize, not f_bsize. Both factors are widened first, so the
  // product is formed in 64 bits.
  m_diskSize = qint64(vfs.f_blocks) * qint64(vfs.f_frsize);
  // What this user may still write, as the Windows call answers for the caller.
  m_diskFree = qint64(vfs.f_bavail) * qint64(vfs.f_frsize);
  // Folds the two halves of the file system id into 32 bits, so both count: 0x0000000100000003
  // gives 1 xor 3, shown as "0000-0002". The signed copy holds the same bits and may be negative.
  const auto serial = quint32(quint64(vfs.f_fsid) ^ (quint64(vfs.f_fsid) >> 32));
  m_serialNumber = qint32(serial);
  m_serialNumberStr = FormatSerial(serial);
  m_driveType = dtUnknown;
  if (const std::optional<TMount> mount = MountOf(canonical)) {
    m_fileSystem = mount->fileSystem;
    m_driveType = DriveTypeOf(mount->fileSystem, mount->source);
    m_volumeLabel = LabelOf(mount->source);
  } else {
    m_fileSystem = FileSystemOf(canonical);
    // Without a source the name alone decides: tmpfs gives dtRAM and btrfs dtFixed, but ext4 gives
    // dtUnknown.
    m_driveType = DriveTypeOf(m_fileSystem, QString());
  }
}
