/*
 * Runs a fixed list of eight drive steps one after another until one of them ends the run. Each
 * step is carried out by DoAnAction, whose result tells DoAction to go on, to stop with an error
 * or to finish early with success. Ejecting and loading go straight to the recorder, while the
 * ready check polls it once a second until usable media appears or the time is up.
 */
#include "PlugIns/CDBurner2/OrvCDBurnerCheckDiscAction.h"

TOrvCDCheckReadyAction::TOrvCDCheckReadyAction(QObject* parent) : TOrvCDBurnerBaseAction(parent) {}

const TOrvPropertyTable& TOrvCDCheckReadyAction::Table() const {
  static const TOrvPropertyTable table = {
      {"[Check Ready]"},
      {"CDBurner", "CD/DVD Burner Alias", "The alias of the CD/DVD Burner, see the CD/DVD Burner options"},
      {"Action1", "Action 1"},
      {"Action2", "Action 2"},
      {"Action3", "Action 3"},
      {"Action4", "Action 4"},
      {"Action5", "Action 5"},
      {"Action6", "Action 6"},
      {"Action7", "Action 7"},
      {"Action8", "Action 8"},
  };
  return table;
}

void TOrvCDCheckReadyAction::GetReadOnlyProperties(QStringList& list) {
  TOrvAction::GetReadOnlyProperties(list);
  list << QStringLiteral("CDBurner");
}

QString TOrvCDCheckReadyAction::GetFormattedDescription() {
  return GetActionName() + QStringLiteral(" [ ") + m_cdBurner + QStringLiteral(" ]");
}

bool TOrvCDCheckReadyAction::Validate() {
  return RequireBurner();
}

bool TOrvCDCheckReadyAction::DoAction() {
  // The array fixes the order of execution: Action1 is m_actions0 and runs first.
  const TCheckDiscActionType actions[] = {m_actions0, m_actions1, m_actions2, m_actions3,
                                          m_actions4, m_actions5, m_actions6, m_actions7};
  for (TCheckDiscActionType action : actions) {
    switch (DoAnAction(action)) {
      case wtStopWithError: return false;
      case wtSkipRestWithSuccess: return true;
      case wtDoNextSubAct: break;
    }
  }
  // Reached when no step ended the run, so a list made up of cdatNothing succeeds.
  return true;
}

TOrvCDCheckReadyAction::TWotToDoNext TOrvCDCheckReadyAction::DoAnAction(TCheckDiscActionType action) {
  // Shared by the four pauses; takes seconds, while Sleep is given milliseconds, so 5 becomes
  // 5000.
  const auto wait = [this](int seconds) {
    SendMessage(QStringLiteral("Waiting %1 seconds...").arg(seconds), stInformation);
    Sleep(seconds * 1000);
    return wtDoNextSubAct;
  };
  switch (action) {
    case cdatEject: return EjectDisc() ? wtDoNextSubAct : wtStopWithError;
    case cdatLoad: return LoadDisc() ? wtDoNextSubAct : wtStopWithError;
    case cdatWait5sec: return wait(5);
    case cdatWait10sec: return wait(10);
    case cdatWait30sec: return wait(30);
    case cdatWait60sec: return wait(60);
    // Both checks end the whole action with success once the disc is ready, skipping later steps;
    // they differ only when it is not. With load, NoFail check, 10 second wait, Fail check, a disc
    // found by the first check finishes the run at once, otherwise the second check decides.
    case cdatCheckDiscReady_Fail: return CheckIfReady(10000) ? wtSkipRestWithSuccess : wtStopWithError;
    case cdatCheckDiscReady_NoFail: return CheckIfReady(10000) ? wtSkipRestWithSuccess : wtDoNextSubAct;
    // Covers cdatNothing as well as a value outside the enum.
    default: return wtDoNextSubAct;
  }
}

bool TOrvCDCheckReadyAction::EjectDisc() {
  QString error;
  if (!Recorder()->Eject(&error)) {
    SendMessage(QStringLiteral("Disc eject failed : ") + error, stError);
    return false;
  }
  SendMessage(QStringLiteral("Disc ejected"), stSuccess);
  return true;
}

bool TOrvCDCheckReadyAction::LoadDisc() {
  QString error;
  if (!Recorder()->Load(&error)) {
    SendMessage(QStringLiteral("Disc load failed : ") + error, stError);
    return false;
  }
  SendMessage(QStringLiteral("Disc loaded"), stSuccess);
  return true;
}

bool TOrvCDCheckReadyAction::CheckIfReady(int timeoutMs) {
  IOrvDiscDrive* drive = Recorder();
  SendMessage(QStringLiteral("Waiting for media.."), stInformation);
  bool ready = false;
  // A timeout of 10000 gives at most ten polls, with remaining going from 10000 down to 1000. A
  // timeout of 0 makes no poll and reports not ready.
  for (int remaining = timeoutMs; !ready && remaining > 0; remaining -= 1000) {
    const IOrvDiscDrive::TMediaState state = drive->MediaState();
    // A drive that can write is not enough; the disc must also be blank or still open for another
    // session.
    ready = drive->CanWrite() && (state == IOrvDiscDrive::msBlank || state == IOrvDiscDrive::msAppendable);
    // The pause follows the successful poll too, so a ready disc is reported about a second after
    // it is seen. When Sleep returns false the loop ends with the result of the last poll.
    if (!Sleep(1000)) break;
  }
  if (ready)
    SendMessage(MediaText(), stSuccess);
  else
    SendMessage(QStringLiteral("Disc not ready"), stError);
  return ready;
}
