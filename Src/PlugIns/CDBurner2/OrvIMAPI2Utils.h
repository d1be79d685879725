#pragma once

#include "Core/Base/OrvTypes.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

class TOrvAction;
class IOrvDiscDrive;
class IOrvIsoImage;

// IMAPI2FS file-system flags.
enum TOrvFileSystems : int { fsISO9660 = 1, fsJoliet = 2, fsUDF = 4 };

// The Windows image-mastering codes the disc actions' texts are keyed by.
inline constexpr quint32 IMAPI_E_DUP_NAME = 0xC0AAB112;
inline constexpr quint32 E_IMAPI_BURN_VERIFICATION_FAILED = 0xC0AA0007;
inline constexpr quint32 E_IMAPI_ERASE_MEDIA_IS_NOT_ERASABLE = 0x80AA0904;
inline constexpr quint32 E_IMAPI_RECORDER_MEDIA_NO_MEDIA = 0xC0AA0202;
inline constexpr quint32 E_IMAPI_REQUEST_CANCELLED = 0xC0AA0002;

enum class TIMAPI2BurnVerificationLevel : int { None, Quick, Full };

// Inputs and results of one image build; the caller owns it.
struct TCreateFileSystemParams {
  TOrvAction* Action = nullptr;
  IOrvDiscDrive* recorder = nullptr;
  // The drive whose last session the image starts from; null for a fresh image.
  IOrvDiscDrive* MultiSessionInterfaces = nullptr;
  bool ReportFilesAdded = false;
  QString VolumeName;
  QStringList FileList;
  std::unique_ptr<IOrvIsoImage> DataStream;
  int FileSystems = fsISO9660;
  bool UseFileSet = false;
  QString FileSetBaseDir;
  bool FailIfFilesMissing = true;
  bool IncludeHiddenFiles = true;
  bool FailIfImageTooBig = false;
  qint64 MaxImageSize = 640;
  const std::atomic<bool>* Aborting = nullptr;
  int BlockSize = 0;
  qint64 TotalBlocks = 0;
  QString BootImageFile;
  bool PreserveFileDateTime = false;

  TCreateFileSystemParams();
  ~TCreateFileSystemParams();
  void Cleanup();
  void SendMessage(const QString& text, TStatusTag tag) const;
  void SendProgress(const QString& text, int percent) const;
  bool TryExpandExpression(const QString& propertyName, const QString& value, bool strict, QString& expanded) const;
  bool IsAborting() const { return Aborting && Aborting->load(); }
};

// Texts of the recording codes and the image builder; only class functions.
class TIMAPI2Utils {
public:
  TIMAPI2Utils() = delete;

  static bool CreateMediaFileSystem(TCreateFileSystemParams& params);

  static QString GetIMAPIErrorString(quint32 code);
  static QString GetMediaTypeString(int mediaType);
  static QString FormatDataWriteActionToString(int action);
  static QString MediaStateToString(int state);
  static int GetBurnVerificationLevel(TIMAPI2BurnVerificationLevel level);
  // The physical media type of an MMC profile (a stdio: drive is 12, "Disk").
  static int MediaTypeOfProfile(int profile);
  static int ErrorTextCount();
};
