/*
 * Finds disc recorders, ties them to drive letters, and runs the common part of a disc action
 * around a subclass's DoAction. Execute calls InitBurner, which turns the alias into a drive
 * letter and product id and opens the matching recorder, then calls DoAction and finally releases
 * the recorder. In between, the subclass draws on the helpers here to collect files, fill the
 * image record, check the media and run the write. A stop request travels through the atomic
 * m_aborting, which the image record points to and RunBurn tests.
 */
#include "PlugIns/CDBurner2/OrvCDBurnerBaseAction.h"

#include "Core/Sdk/OrvFileSets.h"
#include "Core/Sdk/OrvProjectObjects.h"
#include "Core/Sdk/OrvRegularExpression.h"
#include "PlugIns/CDBurner2/OrvCDBurnerUtils.h"

#include <QDir>

#include <algorithm>

namespace {

// The letter is appended to the prefix, so "ORV_RECORDER_" and 'E' read ORV_RECORDER_E. An unset
// variable and an empty one both give an empty string.
QString Setting(const char* prefix, char letter) {
  return qEnvironmentVariable((QByteArray(prefix) + letter).constData());
}

// Finds the entry by its exact address or appends one, so an address met twice stays one entry.
// The reference points into the list and may dangle after the next append, so use it at once.
TOrvRecorderEntry& EntryOf(QList<TOrvRecorderEntry>& list, const QString& address) {
  for (TOrvRecorderEntry& e : list)
    if (e.address == address) return e;
  list.append({address, {}});
  return list.last();
}

void AddConfigured(QList<TOrvRecorderEntry>& list) {
  for (char c = 'A'; c <= 'Z'; ++c) {
    const QString address = Setting("ORV_RECORDER_", c);
    if (!address.isEmpty()) EntryOf(list, address).volumePaths << QStringLiteral("%1:\\").arg(QLatin1Char(c));
  }
}

}  // namespace

QList<TOrvRecorderEntry> OrvConfiguredRecorders() {
  QList<TOrvRecorderEntry> out;
  AddConfigured(out);
  return out;
}

QList<TOrvRecorderEntry> OrvFindRecorders(IOrvDiscEngine& engine, QString* error) {
  QList<TOrvRecorderEntry> out;
  for (const QString& address : engine.ScanAddresses(error)) EntryOf(out, address);
  // Comes after the scan, so a scanned drive keeps its place and gains its configured letters, and
  // before letters are handed out, so those drives are skipped below.
  AddConfigured(out);
  // A real drive needs a letter to be given an alias, as on the machines the burner strings come from.
  char next = 'D';
  const auto taken = [](char c) {
    return !Setting("ORV_RECORDER_", c).isEmpty() || !Setting("ORV_DRIVE_", c).isEmpty();
  };
  for (TOrvRecorderEntry& entry : out) {
    if (!entry.volumePaths.isEmpty()) continue;
    while (next <= 'Z' && taken(next)) ++next;
    // The remaining drives stay without a letter: OrvOpenRecorder cannot match them and
    // OrvBurnerString returns an empty string for them.
    if (next > 'Z') break;
    entry.volumePaths << QStringLiteral("%1:\\").arg(QLatin1Char(next++));
  }
  return out;
}

std::unique_ptr<IOrvDiscDrive> OrvOpenRecorder(IOrvDiscEngine& engine, const QString& drivePath,
                                               const QString& productId, QString* error) {
  const auto named = [&](const TOrvRecorderEntry& entry) {
    // Only the first volume path takes part; a drive without one never matches.
    return !entry.volumePaths.isEmpty() && entry.volumePaths.first().compare(drivePath, Qt::CaseInsensitive) == 0;
  };
  const auto open = [&](const QList<TOrvRecorderEntry>& entries) -> std::unique_ptr<IOrvDiscDrive> {
    for (const TOrvRecorderEntry& entry : entries) {
      if (!named(entry)) continue;
      // The product id can only be read from an opened drive. One that fails to open or has
      // another id is dropped at the end of this pass, and the search goes on.
      std::unique_ptr<IOrvDiscDrive> drive = engine.OpenDrive(entry.address, error);
      if (drive && drive->ProductId().trimmed().compare(productId.trimmed(), Qt::CaseInsensitive) == 0) return drive;
    }
    return nullptr;
  };
  // A letter a setting names is that recorder: the machine's drives are not scanned (a scan
  // waits on every drive and grabs none of them).
  const QList<TOrvRecorderEntry> configured = OrvConfiguredRecorders();
  // A configured letter settles the matter: if its drive does not open or has another product id,
  // the result is null and no scan follows.
  if (std::any_of(configured.begin(), configured.end(), named)) return open(configured);
  return open(OrvFindRecorders(engine, error));
}

QString OrvBurnerString(const TOrvRecorderEntry& entry, const IOrvDiscDrive& drive) {
  if (entry.volumePaths.isEmpty()) return QString();
  // Both values go into one arg call, so a percent sign followed by a digit in a product id is not
  // taken for a placeholder.
  return QStringLiteral("%1 %2").arg(entry.volumePaths.join(u','), drive.ProductId().trimmed());
}

TOrvCDBurnerBaseAction::TOrvCDBurnerBaseAction(QObject* parent) : TOrvAction(parent) { SetCanTerminate(true); }

bool TOrvCDBurnerBaseAction::Execute() {
  // The destructor releases the recorder on every way out of Execute, including a failed
  // InitBurner and an exception from DoAction.
  struct TDone {
    TOrvCDBurnerBaseAction* self;
    ~TDone() { self->DoneWithBurner(); }
  } done{this};
  if (!InitBurner()) return false;
  return DoAction();
}

bool TOrvCDBurnerBaseAction::InitBurner() {
  // A subclass that needs no drive goes on with a null Recorder(), so it must not call
  // CheckWriter, MediaText or EjectAfterBurn.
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
  m_recorder = OrvOpenRecorder(*m_engine, drivePath, productId, &error);
  if (m_recorder) {
    SendMessage(QStringLiteral("Using burner [") + burner + u']', stInformation);
    return true;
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

// The boot image is expanded only after the label succeeded, so on false bootImage may be
// untouched.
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

// At most one of the two checks can fail, since they apply to opposite values of m_useFileSet. An
// empty file set name is no problem while the selection list is in use.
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
  // The address of the live flag, not its value now, lets a stop raised during the build be seen.
  // The record must therefore not outlive the action.
  params.Aborting = &m_aborting;
}

void TOrvCDBurnerBaseAction::DoOnWriteDone(QObject*, quint8, bool) {}
void TOrvCDBurnerBaseAction::DoOnEraseDone(QObject*, quint8, bool) {}
void TOrvCDBurnerBaseAction::DoOnVerifyDone(QObject*, quint8, int, bool) {}

// Only raises the flag; the run notices it at its next check and does the logging itself.
void TOrvCDBurnerBaseAction::StopSignalled() {
  TOrvAction::StopSignalled();
  m_aborting = true;
}

// Called on each progress report and again after the write; m_abortLogged keeps the line to one
// per run.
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
    // Selection lines have no base folder, so baseDir stays as the caller passed it.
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
  // Set up before the type check, so the early returns below also pass through the guard's
  // destructor.
  const TOrvProjectObjectGuard guard(service, object);
  // A missing service, a null object and an object of another type all give null here and share
  // one message.
  auto* fileSet = dynamic_cast<IOrvFileSet*>(object);
  if (!fileSet) {
    SendMessage(QStringLiteral("File set object not found: ") + fileSetName, stError);
    return false;
  }
  QString error;
  // The base folder and the files are read only after the refresh has succeeded.
  if (!fileSet->Refresh(this, &error)) {
    SendMessage(QStringLiteral("Error adding files from FileSet : ") + error, stError);
    return false;
  }
  baseDir = fileSet->BaseFolder();
  // A base of /data/docs becomes /data/docs/, while one that already ends in a slash is kept.
  if (!baseDir.endsWith(u'/')) baseDir += u'/';
  files << fileSet->Files();
  return true;
}

QString TOrvCDBurnerBaseAction::MediaText() {
  return QStringLiteral("Media in drive is : [") +
         TIMAPI2Utils::GetMediaTypeString(TIMAPI2Utils::MediaTypeOfProfile(m_recorder->Profile())) + u']';
}

// Needs an open recorder. Only blank or appendable media pass, and the media line is logged only
// on success.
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
  // Drops the last stage of an earlier run, so that a new run beginning with the same stage still
  // logs its STATUS line.
  m_lastWriteAction = 7;
  // Reports of stage 3 at 10 and 50 percent and then stage 4 send three progress updates but two
  // STATUS lines. The callback returns nothing and so cannot stop the write; the writer has to
  // watch m_aborting itself.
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
  // The callback is not called in this mode, but the stop check, the success messages and the
  // eject below still apply.
  if (m_testWrite) {
    SendMessage(QStringLiteral("Test Write mode active.. not actually burning."), stInformation);
  } else {
    QString error;
    if (!write(progress, &error)) {
      // A stop may arrive after the last progress report; this call still puts the waiting line
      // ahead of "Aborted."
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
  // A stop raised during a write that still finished, or during a test write, makes the run fail
  // too.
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
  // The recorder is still open here, because DoneWithBurner runs only when Execute leaves.
  if (!m_recorder->Eject(&error)) {
    SendMessage(QStringLiteral("Error ejecting media : ") + error, stError);
    return;
  }
  SendMessage(QStringLiteral("Media Ejected."), stSuccess);
}
