/*
 * Burns an existing ISO file to the recorder behind the chosen alias. A run expands the file name,
 * makes sure that it is a file that can be read, and only then checks the writer and passes the
 * file to the engine inside RunBurn. The base class supplies the burner alias, the burn settings
 * and the abort flag; each failed check ends the run before a write starts.
 */
#include "PlugIns/CDBurner2/OrvCDBurnerBurnISOAction.h"

#include <QFile>
#include <QFileInfo>

TOrvCDBurnISOAction::TOrvCDBurnISOAction(QObject* parent) : TOrvCDBurnerBaseAction(parent) {}

const TOrvPropertyTable& TOrvCDBurnISOAction::Table() const {
  static const TOrvPropertyTable table = {
      {"[Burn ISO]"},
      {"CloseDisc", "Close Disc", "Closes the disc after writing - this prevents further session being added"},
      {"TestWrite", "Test Write",
       "Simulates the write process - the laser is not turned on to burn to the disc.  Useful for testing."},
      {"EjectAfter", "Eject After Burn", "Ejects the CD after writing has finished"},
      {"CDBurner", "CD/DVD Burner Alias", "The alias of the CD/DVD Burner, see the CD Burner options"},
      {"ISOFile", "ISO Filename", "The filename of the ISO image to burn"},
  };
  return table;
}

void TOrvCDBurnISOAction::GetReadOnlyProperties(QStringList& list) {
  TOrvAction::GetReadOnlyProperties(list);
  list << QStringLiteral("CDBurner");
}

QString TOrvCDBurnISOAction::GetFormattedDescription() {
  return GetActionName() + QStringLiteral(" [ ") + m_cdBurner + QStringLiteral(" - ") + m_isoFile +
         QStringLiteral(" ]");
}

bool TOrvCDBurnISOAction::Validate() {
  // Called ahead of the && so that both checks run and a missing burner is still checked when the
  // ISO file is missing too.
  const bool burner = RequireBurner();
  return Require(!m_isoFile.isEmpty(), QStringLiteral("ISO File"), QStringLiteral("A ISO file has not been selected")) &&
         burner;
}

void TOrvCDBurnISOAction::DoOnWriteDone(QObject*, quint8, bool done) {
  if (done) m_aborting = true;
}

bool TOrvCDBurnISOAction::DoAction() {
  BeginRun();
  SendProgress(QString(), 0);
  QString file;
  if (!TryExpandExpression(QStringLiteral("ISOFile"), m_isoFile, true, file)) return false;
  // isFile is false for a missing path and also for a directory.
  if (!QFileInfo(file).isFile()) {
    SendMessage(QStringLiteral("ISO file not found: ") + file, stError);
    return false;
  }
  // Opened only to find out whether it can be read, so a permission problem is reported with its
  // system text before the drive is used.
  QFile probe(file);
  if (!probe.open(QIODevice::ReadOnly)) {
    SendMessage(QStringLiteral("Unable to open iso file : ") + file + QStringLiteral("\r\n") + probe.errorString(),
                stError);
    return false;
  }
  probe.close();
  if (!CheckWriter()) return false;
  IOrvDiscEngine::TWriteOptions options;
  options.closeDisc = m_closeDisc;
  options.verification = TIMAPI2Utils::GetBurnVerificationLevel(m_burnVerificationLevel);
  IOrvDiscDrive* drive = Recorder();
  // The lambda holds the local file name, options and drive pointer by reference, so it is valid
  // only while DoAction is running. m_aborting goes along as the engine's stop flag.
  return RunBurn([&](const IOrvDiscDrive::TWriteProgress& progress, QString* error) {
    return Engine()->WriteFile(*drive, file, options, progress, m_aborting, error);
  });
}
