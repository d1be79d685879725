#pragma once

#include "Core/Platform/OrvPlatformExport.h"

#include <QChar>
#include <QString>

#include <optional>

// Drive letters on Linux. C: is "/" unless ORV_DRIVE_C names another folder;
// every other letter is mapped only by its environment variable
// ORV_DRIVE_<LETTER> (ORV_DRIVE_D=/mnt/data). An empty value unmaps it.
class ORVPLATFORM_EXPORT TOrvDriveMap {
public:
  // The folder a letter stands for; none when it is not mapped.
  static std::optional<QString> Folder(QChar letter);
  // The setting that maps the letter: "ORV_DRIVE_D".
  static QString SettingName(QChar letter);
  // "Drive D: is not mapped to a folder (set ORV_DRIVE_D)".
  static QString NotMappedText(QChar letter);
};

// Information about a drive: Windows' drive-type codes in their order.
enum TDriveType : int { dtUnknown, dtNoDrive, dtFloppy, dtFixed, dtNetwork, dtCDROM, dtRAM };

// Reads a drive's volume facts: the mapped folder's file system through
// statvfs, and its mount from /proc/self/mountinfo (file-system type, label
// from /dev/disk/by-label, kind). Setting Disk fills everything else.
class ORVPLATFORM_EXPORT TAboutDisk {
public:
  TAboutDisk();

  QChar Disk() const { return m_disk; }
  // Upper-cased; anything outside A to Z is ignored and leaves all values as they were.
  void SetDisk(QChar disk);

  qint32 SerialNumber() const { return m_serialNumber; }
  QString SerialNumberStr() const { return m_serialNumberStr; }
  QString VolumeLabel() const { return m_volumeLabel; }
  QString FileSystem() const { return m_fileSystem; }
  TDriveType DriveType() const { return m_driveType; }
  // -1 when the drive is not available.
  qint64 DiskSize() const { return m_diskSize; }
  qint64 DiskFree() const { return m_diskFree; }
  // The folder the drive was read from, empty when it is not mapped.
  QString Folder() const { return m_folder; }

  // "1A2B-3C4D".
  static QString FormatSerial(quint32 serial);
  // The kind of a mount by its file-system type and source.
  static TDriveType DriveTypeOf(const QString& fileSystem, const QString& source);

private:
  QChar m_disk;
  qint32 m_serialNumber = 0;
  QString m_serialNumberStr;
  QString m_volumeLabel;
  QString m_fileSystem;
  TDriveType m_driveType = dtUnknown;
  qint64 m_diskSize = -1;
  qint64 m_diskFree = -1;
  QString m_folder;
};
