/*
 * Erases a rewritable disc and reports the progress to the run's log. DoAction checks the drive,
 * then the media, and then blocks in the drive's Erase until it finishes or fails. A stop request
 * does not interrupt the erase: StopSignalled counts it, and DoAction turns the count into
 * messages from its own thread.
 */
#include "PlugIns/CDBurner2/OrvCDBurnerEraseCDRWAction.h"

TOrvCDEraseCDRWAction::TOrvCDEraseCDRWAction(QObject* parent) : TOrvCDBurnerBaseAction(parent) {
  SetCanTerminate(false);
}

const TOrvPropertyTable& TOrvCDEraseCDRWAction::Table() const {
  static const TOrvPropertyTable table = {
      {"[Erase CDRW]"},
      {"CDBurner", "CD/DVD Burner Alias", "The alias of the CD/DVD Burner, see the CD/DVD Burner options"},
      {"QuickErase", "Quick Erase",
       "Quick erase will erase the media quickly i.e., data is still on the media, just the File and Directory "
       "descriptor information is deleted."},
  };
  return table;
}

void TOrvCDEraseCDRWAction::GetReadOnlyProperties(QStringList& list) {
  TOrvAction::GetReadOnlyProperties(list);
  list << QStringLiteral("CDBurner");
}

QString TOrvCDEraseCDRWAction::GetFormattedDescription() {
  return GetActionName() + QStringLiteral(" [ ") + m_cdBurner + QStringLiteral(" ]");
}

bool TOrvCDEraseCDRWAction::Validate() {
  return RequireBurner();
}

// The stop changes nothing; its line is written by the run's thread.
void TOrvCDEraseCDRWAction::StopSignalled() { ++m_stopRequests; }

bool TOrvCDEraseCDRWAction::DoAction() {
  // Cleared at the start so that stops counted in an earlier run are not reported in this one.
  m_stopRequests = 0;
  IOrvDiscDrive* drive = Recorder();
  int told = 0;
  // Writes one line for each stop not yet reported: with told at 1 and the counter at 3 it writes
  // two lines. The counter is read once per call, so a stop arriving during the loop waits for the
  // next call.
  const auto tellStops = [&] {
    for (const int n = m_stopRequests; told < n; ++told) SendMessage(QStringLiteral("Waiting to abort..."), stInformation);
  };
  if (!drive->CanWrite()) {
    SendMessage(QStringLiteral("Selected recorder is not supported by IMAPI2!"), stError);
    return false;
  }
  if (!drive->Erasable()) {
    SendMessage(QStringLiteral("No supported media loaded in drive!"), stError);
    return false;
  }
  SendMessage(MediaText(), stInformation);
  // The drive is held exclusively from the moment it was opened (libburn's grab).
  SendMessage(QStringLiteral("Erasing..."), stInformation);
  QString error;
  const bool ok = drive->Erase(m_quickErase,
                               [&](int percent) {
                                 tellStops();
                                 SendProgress(QStringLiteral("Erasing.."), percent);
                               },
                               &error);
  // Reports stops that came after the last progress callback, before the result is written.
  tellStops();
  if (!ok) {
    SendMessage(QStringLiteral("Error erasing : ") + error, stError);
    return false;
  }
  SendMessage(QStringLiteral("Erasing done."), stSuccess);
  return true;
}
