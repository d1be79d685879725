#pragma once

#include "Core/Sdk/OrvPropertyInfo.h"
#include "Core/Sdk/TOrvAction.h"
#include "PlugIns/CDBurner2/OrvDiscEngine.h"
#include "PlugIns/CDBurner2/OrvIMAPI2Utils.h"

#include <QStringList>

#include <atomic>
#include <memory>

// A recorder as the burner strings know it: its libburn address and the
// drive letters (ORV_RECORDER_<LETTER>) naming it.
struct TOrvRecorderEntry {
  QString address;
  QStringList volumePaths;  // "E:\" style, in letter order
};

// The recorders ORV_RECORDER_<LETTER> names, without looking at the machine's drives.
QList<TOrvRecorderEntry> OrvConfiguredRecorders();
// Every recorder of the machine: libburn's scan plus the configured addresses. A drive of
// the scan that no setting names takes the first free letter from D on, in scan order
// (free: not C, named by no ORV_RECORDER_ and mapping no ORV_DRIVE_ folder).
QList<TOrvRecorderEntry> OrvFindRecorders(IOrvDiscEngine& engine, QString* error);
// Opens the recorder whose first volume path is drivePath and whose product id is productId
// (both case-insensitive); a letter a setting names is opened without scanning the drives.
std::unique_ptr<IOrvDiscDrive> OrvOpenRecorder(IOrvDiscEngine& engine, const QString& drivePath,
                                               const QString& productId, QString* error);
// The burner string of an opened recorder ("E:\ WARP DRIVE"); empty without a letter.
QString OrvBurnerString(const TOrvRecorderEntry& entry, const IOrvDiscDrive& drive);

// Base of the disc actions: resolves the burner alias to a recorder before the
// subclass's work and releases it afterwards. The settings here are published by
// the subclasses that use them.
class TOrvCDBurnerBaseAction : public TOrvAction {
  Q_OBJECT
public:
  enum TBurnVerification : int { None, Quick, Full };
  Q_ENUM(TBurnVerification)

  explicit TOrvCDBurnerBaseAction(QObject* parent = nullptr);

  bool Execute() override;
  QString GetObjectLockID() override { return QStringLiteral("ZadudARUzuder"); }

  virtual bool InitBurner();
  virtual bool UseDrive() { return true; }
  virtual bool DoAction() = 0;
  virtual void DoOnWriteDone(QObject* sender, quint8 progress, bool done);
  virtual void DoOnEraseDone(QObject* sender, quint8 progress, bool done);
  virtual void DoOnVerifyDone(QObject* sender, quint8 progress, int result, bool done);

  // The inspector's captions and help come from the action's one table.
  void GetPropertyHelp(QStringList& list) override;
  void GetPropertyAlias(QStringList& list) override;
  virtual const TOrvPropertyTable& Table() const = 0;

  TBurnVerification VerificationLevel() const { return TBurnVerification(int(m_burnVerificationLevel)); }
  void SetVerificationLevel(TBurnVerification level) { m_burnVerificationLevel = TIMAPI2BurnVerificationLevel(int(level)); }

  QStringList FileListStr() const { return m_fileListStr; }
  void SetFileListStr(const QStringList& lines) { m_fileListStr = lines; }

protected:
  void DoneWithBurner() { m_recorder.reset(); }
  IOrvDiscDrive* Recorder() const { return m_recorder.get(); }
  IOrvDiscEngine* Engine() const { return m_engine; }
  // The file list of a run: the file set's files or the selection lines. False after a message.
  bool CollectFiles(bool useFileSet, const QString& fileSetName, QStringList& files, QString& baseDir);
  // "Media in drive is : [...]".
  QString MediaText();
  // Eject after a burn: a failure is logged and the run still succeeds.
  void EjectAfterBurn();
  // The shared write of Burn CD/DVD and Burn ISO Image, after the file or image is ready.
  bool CheckWriter();
  bool RunBurn(const std::function<bool(const IOrvDiscDrive::TWriteProgress&, QString*)>& write);
  void TerminateOnce();
  // The image settings Burn CD/DVD and Create ISO Image share, into the builder's record.
  void FillImageParams(TCreateFileSystemParams& params, const QString& label, const QStringList& files,
                       const QString& baseDir, const QString& bootImage, qint64 maxImageSize);
  bool CheckFileList();
  // Adds the problem when the setting is missing; True when it is there.
  bool Require(bool present, const QString& displayName, const QString& message);
  bool RequireBurner();
  // A run starts with no stop request of an earlier run.
  void BeginRun() {
    m_aborting = false;
    m_abortLogged = false;
  }
  // Expands the settings both image actions expand; False when one failed.
  bool ExpandImageSettings(QString& label, QString& bootImage);
  void StopSignalled() override;

  bool m_closeDisc = false;
  bool m_testWrite = false;
  bool m_jolietFS = true;
  bool m_udfFS = false;
  bool m_ejectAfter = false;
  QStringList m_fileListStr;
  QString m_cdBurner;
  // Image settings (Burn CD/DVD and Create ISO Image).
  QString m_volumeLabel;
  bool m_failIfFilesMissing = true;
  bool m_reportFilesAdded = false;
  bool m_failIfBigImage = false;
  bool m_useFileSet = false;
  QString m_fileSetName;
  bool m_includeHiddenFiles = true;
  QString m_bootImage;
  bool m_preserveFileDateTime = false;
  TIMAPI2BurnVerificationLevel m_burnVerificationLevel = TIMAPI2BurnVerificationLevel::None;
  std::atomic<bool> m_aborting{false};
  bool m_abortLogged = false;
  int m_lastWriteAction = 7;

private:
  std::unique_ptr<IOrvDiscDrive> m_recorder;
  IOrvDiscEngine* m_engine = nullptr;
};
