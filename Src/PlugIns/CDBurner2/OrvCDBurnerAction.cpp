/*
 * Burns a list of files to disc and holds the helpers that another image action can share: the
 * property rows, the default size and the guarded image build. DoAction runs after the base class
 * has opened the recorder. It expands the label and boot image, gathers the files, checks the
 * drive, builds an image and hands a write callback to RunBurn. A step that fails ends the run
 * with false, and once the image record exists, Cleanup is called on either outcome.
 */
#include "PlugIns/CDBurner2/OrvCDBurnerAction.h"

#include "PlugIns/CDBurner2/OrvCDBurnerOptions.h"

#include <exception>

namespace {

// A bare pointer that is not owned here, so the registry must stay alive for as long as new
// actions are created.
const TOrvServiceRegistry* g_hostServices = nullptr;

}  // namespace

void OrvSetDiscHostServices(const TOrvServiceRegistry* services) { g_hostServices = services; }

// The options are asked on each call, so a changed default reaches the next action created; 640 is
// used when CDOptions returns null.
int OrvDefaultMaxImageSize() {
  IOrvCDOptions* options = CDOptions(g_hostServices);
  return options ? options->GetDefaultMaxImageSize() : 640;
}

const TOrvPropertyTable& OrvImageSettingRows() {
  static const TOrvPropertyTable rows = {
      {"FailIfFilesMissing", "Fail if files missing", "Fail the action if any files in the file list are missing"},
      {"ReportFilesAdded", "Report Files Added", "Reports each file or folder which is added to the image/cd"},
      {"FailIfBigImage", "Fail if Image too Large",
       "Fail the build if the image is greater than a certain size.  See Max Image Size"},
      {"MaxImageSize", "Max Image Size", "Specifies the maximum size of the image in MegaBytes (MB)"},
  };
  return rows;
}

const TOrvPropertyTable& OrvJolietRow() {
  static const TOrvPropertyTable rows = {
      {"JolietFS", "Joliet Filesystem",
       "Joliet Filesystem enables long file names. Joliet filenames can be up to 64 characters long including the "
       "extension.  If Joliet is off then ISO9660 filenames and volume label will be used."},
  };
  return rows;
}

// Both caught exception types and a plain false result end in one error message here, so a caller
// only cleans up and returns. Other exception types pass through.
bool OrvBuildImage(TOrvAction& action, TCreateFileSystemParams& params) {
  bool ok = false;
  try {
    ok = TIMAPI2Utils::CreateMediaFileSystem(params);
  } catch (const EFailAction& e) {
    action.SendMessage(QStringLiteral("Exception while creating ISO file system : ") + e.Message(), stError);
    return false;
  } catch (const std::exception& e) {
    action.SendMessage(QStringLiteral("Exception while creating ISO file system : ") + QString::fromLocal8Bit(e.what()),
                       stError);
    return false;
  }
  if (!ok) action.SendMessage(QStringLiteral("Failed to create ISO."), stError);
  return ok;
}

TOrvCDBurnCDAction::TOrvCDBurnCDAction(QObject* parent) : TOrvCDBurnerBaseAction(parent) {
  m_maxImageSize = OrvDefaultMaxImageSize();
}

const TOrvPropertyTable& TOrvCDBurnCDAction::Table() const {
  static const TOrvPropertyTable table = TOrvPropertyTable{
                                             {"[Burn CD/DVD]"},
                                             {"VolumeLabel", "Volume Label", "Volume label of the disc."},
                                         } +
                                         OrvJolietRow() +
                                         TOrvPropertyTable{
                                             {"CloseDisc", "Close Disc",
                                              "Closes the disc after writing - this prevents further session being added"},
                                             {"TestWrite", "Test Write",
                                              "Simulates the write process - the laser is not turned on to burn to the "
                                              "disc.  Useful for testing."},
                                             {"EjectAfter", "Eject After Burn", "Ejects the CD after writing has finished"},
                                             {"CDBurner", "CD/DVD Burner Alias",
                                              "The alias of the CD/DVD Burner, see the CD/DVD Burner options"},
                                             {"ImportSession", "Import Session",
                                              "Import the previous session on the disc if it exists"},
                                         } +
                                         OrvImageSettingRows();
  return table;
}

void TOrvCDBurnCDAction::GetHiddenProperties(QStringList& list) {
  TOrvAction::GetHiddenProperties(list);
  list << QStringLiteral("FileListStr");
}

void TOrvCDBurnCDAction::GetReadOnlyProperties(QStringList& list) {
  TOrvAction::GetReadOnlyProperties(list);
  list << QStringLiteral("CDBurner");
}

// With alias Main and file set Docs the action name is followed by " [ Main - ( FileSet : Docs )
// ]"; without a file set it is followed by " [ Main ]".
QString TOrvCDBurnCDAction::GetFormattedDescription() {
  const QString fileSet = m_useFileSet ? QStringLiteral(" - ( FileSet : ") + m_fileSetName + QStringLiteral(" )") : QString();
  return GetActionName() + QStringLiteral(" [ ") + m_cdBurner + fileSet + QStringLiteral(" ]");
}

bool TOrvCDBurnCDAction::Validate() {
  // Evaluated before the && below, so a missing burner and a missing file list are both reported
  // in one validation.
  const bool burner = RequireBurner();
  return CheckFileList() && burner;
}

bool TOrvCDBurnCDAction::DoAction() {
  BeginRun();
  SendProgress(QString(), 0);
  QString label, boot;
  if (!ExpandImageSettings(label, boot)) return false;
  QStringList files;
  QString base;
  if (!CollectFiles(m_useFileSet, m_fileSetName, files, base)) return false;
  // A file set can be found and refreshed and still hold no files, so the count is checked apart
  // from CollectFiles.
  if (files.isEmpty()) {
    SendMessage(QStringLiteral("No files found."), stError);
    return false;
  }
  // Borrowed from the base class, which keeps the recorder open until Execute leaves; it must not
  // be deleted or kept after the run.
  IOrvDiscDrive* drive = Recorder();
  if (!CheckWriter()) return false;
  // Previous sessions only from a disc that holds some.
  IOrvDiscDrive* previous =
      (m_importSession && drive->MediaState() == IOrvDiscDrive::msAppendable) ? drive : nullptr;
  TCreateFileSystemParams params;
  // Fills only the settings the image actions share; the recorder, the previous sessions and the
  // file systems are set separately below.
  FillImageParams(params, label, files, base, boot, m_maxImageSize);
  params.recorder = drive;
  params.MultiSessionInterfaces = previous;
  // ISO9660 is always included. The defaults, Joliet on and UDF off, give fsISO9660 + fsJoliet.
  params.FileSystems = fsISO9660 + (m_jolietFS ? fsJoliet : 0) + (m_udfFS ? fsUDF : 0);
  if (!OrvBuildImage(*this, params)) {
    params.Cleanup();
    return false;
  }
  IOrvDiscEngine::TWriteOptions options;
  options.closeDisc = m_closeDisc;
  options.verification = TIMAPI2Utils::GetBurnVerificationLevel(m_burnVerificationLevel);
  // A reference to what DataStream points to, used inside the callback, so Cleanup has to wait
  // until RunBurn has returned.
  IOrvIsoImage& image = *params.DataStream;
  const bool ok = RunBurn([&](const IOrvDiscDrive::TWriteProgress& progress, QString* error) {
    // A UDF image was laid out into a file; it is burnt as Burn ISO Image burns one.
    if (!image.ImageFile().isEmpty())
      return Engine()->WriteFile(*drive, image.ImageFile(), options, progress, m_aborting, error);
    return Engine()->WriteImage(*drive, image, options, progress, m_aborting, error);
  });
  params.Cleanup();
  return ok;
}
