#include "PlugIns/CDBurner2/OrvCDBurnerBaseAction.h"

#include "Core/Sdk/OrvFileSets.h"
#include "Core/Sdk/OrvProjectObjects.h"
#include "Core/Sdk/OrvRegularExpression.h"
#include "PlugIns/CDBurner2/OrvCDBurnerUtils.h"

#include <QDir>

namespace {

QString RecorderSetting(QChar letter) { return QStringLiteral("ORV_RECORDER_") + letter; }

}  // namespace

QList<TOrvRecorderEntry> OrvFindRecorders(IOrvDiscEngine& engine, QString* error) {
  QList<TOrvRecorderEntry> out;
  const auto entryOf = [&out](const QString& address) -> TOrvRecorderEntry& {
    for (TOrvRecorderEntry& e : out)
      if (e.address == address) return e;
    out.append({address, {}});
    return out.last();
  };
  for (const QString& address : engine.ScanAddresses(error)) entryOf(address);
  for (char c = 'A'; c <= 'Z'; ++c) {
    const QString address = qEnvironmentVariable(RecorderSetting(QLatin1Char(c)).toLatin1().constData());
    if (!address.isEmpty()) entryOf(address).volumePaths << QStringLiteral("%1:\\").arg(QLatin1Char(c));
  }
  return out;
}

QString OrvBurnerString(const TOrvRecorderEntry& entry, const IOrvDiscDrive& drive) {
  if (entry.volumePaths.isEmpty()) return QString();
  return QStringLiteral("%1 %2").arg(entry.volumePaths.join(u','), drive.ProductId().trimmed());
}

TOrvCDBurnerBaseAction::TOrvCDBurnerBaseAction(QObject* parent) : TOrvAction(parent) { SetCanTerminate(true); }

bool TOrvCDBurnerBaseAction::Execute() {
  struct TDone {
    TOrvCDBurnerBaseAction* self;
    ~TDone() { self->DoneWithBurner(); }
  } done{this};
  if (!InitBurner()) return false;
  return DoAction();
}

bool TOrvCDBurnerBaseAction::InitBurner() {
  if (!UseDrive()) return true;
  const QString burner = AliasToBurner(Services(), m_cdBurner);
  static const QRegularExpression kBurner = RegEx::NewRegularExpression(QStringLiteral("([A-Za-z]{1}\\:\\\\)\\s(.*)"), 0);
  const QRegularExpressionMatch m = RegEx::Match(kBurner, burner);
  if (!m.hasMatch()) {
    SendMessage(QStringLiteral("Error : invalid Burner Alias format - please redefine your alias"), stError);
    return false;
  }
  const QString drivePath = m.captured(1);
  const QString productId = m.captured(2).trimmed();
  QString error;
  m_engine = OrvDiscEngine(&error);
  if (!m_engine) {
    SendMessage(QStringLiteral("Error creating IMAPI2 objects - check the help for info on IMAP2 support!"), stError);
    return false;
  }
  for (const TOrvRecorderEntry& entry : OrvFindRecorders(*m_engine, &error)) {
    // Only the first volume path takes part; a drive no letter names never matches.
    if (entry.volumePaths.isEmpty() || entry.volumePaths.first().compare(drivePath, Qt::CaseInsensitive) != 0)
      continue;
    std::unique_ptr<IOrvDiscDrive> drive = m_engine->OpenDrive(entry.address, &error);
    if (!drive) continue;
    if (drive->ProductId().trimmed().compare(productId, Qt::CaseInsensitive) == 0) {
      m_recorder = std::move(drive);
      SendMessage(QStringLiteral("Using burner [") + burner + u']', stInformation);
      return true;
    }
  }
  SendMessage(QStringLiteral("Unabled to match Burner Alias : [") + m_cdBurner +
                  QStringLiteral("] to a burner on this machine! Check your configured burner aliases in the options."),
              stError);
  return false;
}

void TOrvCDBurnerBaseAction::GetPropertyAlias(QStringList& list) {
  TOrvAction::GetPropertyAlias(list);
  OrvAppendPropertyAlias(list, Table());
}

void TOrvCDBurnerBaseAction::GetPropertyHelp(QStringList& list) {
  TOrvAction::GetPropertyHelp(list);
  OrvAppendPropertyHelp(list, Table());
}

bool TOrvCDBurnerBaseAction::ExpandImageSettings(QString& label, QString& bootImage) {
  return TryExpandExpression(QStringLiteral("VolumeLabel"), m_volumeLabel, true, label) &&
         TryExpandExpression(QStringLiteral("BootImage"), m_bootImage, true, bootImage);
}

bool TOrvCDBurnerBaseAction::Require(bool present, const QString& displayName, const QString& message) {
  if (!present) AddError(displayName, message);
  return present;
}

bool TOrvCDBurnerBaseAction::RequireBurner() {
  return Require(!m_cdBurner.isEmpty(), QStringLiteral("CD/DVD Burner"),
                 QStringLiteral("A CD/DVD Burner has not been selected"));
}

bool TOrvCDBurnerBaseAction::CheckFileList() {
  const bool list = Require(m_useFileSet || !m_fileListStr.isEmpty(), QStringLiteral("Files list"),
                            QStringLiteral("No files have been specified"));
  const bool set = Require(!m_useFileSet || !m_fileSetName.isEmpty(), QStringLiteral("FileSet"),
                           QStringLiteral("No FileSet has been specified"));
  return list && set;
}

void TOrvCDBurnerBaseAction::FillImageParams(TCreateFileSystemParams& params, const QString& label,
                                             const QStringList& files, const QString& baseDir,
                                             const QString& bootImage, qint64 maxImageSize) {
  params.Action = this;
  params.ReportFilesAdded = m_reportFilesAdded;
  params.VolumeName = label;
  params.FileList = files;
  params.FailIfFilesMissing = m_failIfFilesMissing;
  params.IncludeHiddenFiles = m_includeHiddenFiles;
  params.FailIfImageTooBig = m_failIfBigImage;
  params.MaxImageSize = maxImageSize;
  params.UseFileSet = m_useFileSet;
  params.FileSetBaseDir = baseDir;
  params.BootImageFile = bootImage;
  params.PreserveFileDateTime = m_preserveFileDateTime;
  params.Aborting = &m_aborting;
}

void TOrvCDBurnerBaseAction::DoOnWriteDone(QObject*, quint8, bool) {}
void TOrvCDBurnerBaseAction::DoOnEraseDone(QObject*, quint8, bool) {}
void TOrvCDBurnerBaseAction::DoOnVerifyDone(QObject*, quint8, int, bool) {}

void TOrvCDBurnerBaseAction::StopSignalled() {
  TOrvAction::StopSignalled();
  m_aborting = true;
}

void TOrvCDBurnerBaseAction::TerminateOnce() {
  // The stop arrives on another thread; its line is written here, on the run's.
  if (m_aborting && !m_abortLogged) {
    m_abortLogged = true;
    SendMessage(QStringLiteral("Waiting to abort..."), stInformation);
  }
}

bool TOrvCDBurnerBaseAction::CollectFiles(bool useFileSet, const QString& fileSetName, QStringList& files,
                                          QString& baseDir) {
  if (!useFileSet) {
    files << m_fileListStr;
    return true;
  }
  if (fileSetName.isEmpty()) {
    SendMessage(QStringLiteral("FileSet name not set"), stError);
    return false;
  }
  IOrvProjectObjectService* service = GetProjectObjectService();
  IOrvProjectObject* object = nullptr;
  try {
    if (service) object = service->AcquireObject(fileSetName, QString::fromLatin1(OrvFileSetObjectType));
  } catch (const std::exception& e) {
    SendMessage(QStringLiteral("Error getting FileSet : ") + QString::fromLocal8Bit(e.what()), stError);
    return false;
  }
  const TOrvProjectObjectGuard guard(service, object);
  auto* fileSet = dynamic_cast<IOrvFileSet*>(object);
  if (!fileSet) {
    SendMessage(QStringLiteral("File set object not found: ") + fileSetName, stError);
    return false;
  }
  QString error;
  if (!fileSet->Refresh(this, &error)) {
    SendMessage(QStringLiteral("Error adding files from FileSet : ") + error, stError);
    return false;
  }
  baseDir = fileSet->BaseFolder();
  if (!baseDir.endsWith(u'/')) baseDir += u'/';
  files << fileSet->Files();
  return true;
}

QString TOrvCDBurnerBaseAction::MediaText() {
  return QStringLiteral("Media in drive is : [") +
         TIMAPI2Utils::GetMediaTypeString(TIMAPI2Utils::MediaTypeOfProfile(m_recorder->Profile())) + u']';
}

bool TOrvCDBurnerBaseAction::CheckWriter() {
  if (!m_recorder->CanWrite()) {
    SendMessage(QStringLiteral("Selected recorder is not supported by IMAPI2!"), stError);
    return false;
  }
  const IOrvDiscDrive::TMediaState state = m_recorder->MediaState();
  // Heuristically blank counts as blank; closed or missing media cannot take a session.
  if (state != IOrvDiscDrive::msBlank && state != IOrvDiscDrive::msAppendable) {
    SendMessage(QStringLiteral("No supported media loaded in drive!"), stError);
    return false;
  }
  SendMessage(MediaText(), stInformation);
  return true;
}

bool TOrvCDBurnerBaseAction::RunBurn(const std::function<bool(const IOrvDiscDrive::TWriteProgress&, QString*)>& write) {
  m_lastWriteAction = 7;
  const IOrvDiscDrive::TWriteProgress progress = [this](int stage, int percent) {
    TerminateOnce();
    if (m_aborting) {
      SendMessage(QStringLiteral("Aborting burn"), stWarning);
      return;
    }
    const QString text = TIMAPI2Utils::FormatDataWriteActionToString(stage);
    SendProgress(text, percent);
    if (stage != m_lastWriteAction) {
      SendMessage(QStringLiteral("STATUS : ") + text, stInformation);
      m_lastWriteAction = stage;
    }
  };
  SendProgress(QStringLiteral("Starting Burn..."), 0);
  SendMessage(QStringLiteral("Starting Burn...."), stInformation);
  if (m_testWrite) {
    SendMessage(QStringLiteral("Test Write mode active.. not actually burning."), stInformation);
  } else {
    QString error;
    if (!write(progress, &error)) {
      TerminateOnce();
      if (m_aborting) {
        SendMessage(QStringLiteral("Aborted."), stError);
      } else {
        // A read-back that differs is the recording interfaces' verification failure.
        if (error == QLatin1String("verify")) error = TIMAPI2Utils::GetIMAPIErrorString(E_IMAPI_BURN_VERIFICATION_FAILED);
        SendMessage(QStringLiteral("Error burning : ") + error, stError);
      }
      return false;
    }
  }
  TerminateOnce();
  if (m_aborting) {
    SendMessage(QStringLiteral("Aborted."), stError);
    return false;
  }
  SendProgress(QStringLiteral("Burn successful."), 100);
  SendMessage(QStringLiteral("Burn successful."), stSuccess);
  if (m_ejectAfter) EjectAfterBurn();
  return true;
}

void TOrvCDBurnerBaseAction::EjectAfterBurn() {
  Sleep(2000);
  SendMessage(QStringLiteral("Ejecting media..."), stInformation);
  QString error;
  if (!m_recorder->Eject(&error)) {
    SendMessage(QStringLiteral("Error ejecting media : ") + error, stError);
    return;
  }
  SendMessage(QStringLiteral("Media Ejected."), stSuccess);
}
