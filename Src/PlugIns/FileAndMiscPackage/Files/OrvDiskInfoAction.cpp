/*
 * Measures the free bytes on a drive and stores the number in a project variable. The drive is a
 * fixed letter or the content of another variable; both routes end in one string that must pass
 * the same letter checks. The letter must also be mapped to a folder before the disk is queried.
 * Each failure is logged and ends the run before the target variable is written, so it keeps its
 * old value.
 */
#include "PlugIns/FileAndMiscPackage/Files/OrvDiskInfoAction.h"

#include "Core/Platform/OrvAboutDisk.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvFileActionSupport.h"

using namespace OrvFileActions;

TCustomDiskInfoAction::TCustomDiskInfoAction(QObject* parent) : TOrvAction(parent) {}

TDiskInfoAction::TDiskInfoAction(QObject* parent) : TCustomDiskInfoAction(parent) {}

bool TCustomDiskInfoAction::Validate() {
  // A null character is how SetDrive stores an empty text. Both checks run, so one pass can report
  // both errors.
  if (m_drive.isNull()) AddError(QStringLiteral("Drive Letter"), QStringLiteral("The Drive to check has not been set"));
  if (m_orvVariable.isEmpty())
    AddError(QStringLiteral("Variable"),
             QStringLiteral("The Variable to save the disk free space to has not been set"));
  return TOrvAction::Validate();
}

QString TCustomDiskInfoAction::GetFormattedDescription() {
  if (m_driveFromVariable)
    return GetActionName() + QStringLiteral(" [ Drive %") + m_driveVariable + QStringLiteral("% ]");
  return GetActionName() + QStringLiteral(" [ Drive ") + m_drive + QStringLiteral(": ]");
}

const TOrvPropertyTable& TCustomDiskInfoAction::PropertyTable() {
  // Drive has two rows: the first carries its display name, the second its help text. The names in
  // brackets have no further columns.
  static const TOrvPropertyTable table = {
      {"[Drive]"},
      {"Drive", "Drive Letter", {}},
      {"DriveVariable", "Drive Variable", {}},
      {"DriveFromVariable", "Get Drive From Variable", {}},
      {"[Variable]"},
      {"OrvVariable", "Variable To Set", "Name of the Variable to set with the value of the disk free space"},
      {"Drive", {}, "The Drive Letter to query for disk free space (just the letter, without a colon)"},
  };
  return table;
}

void TCustomDiskInfoAction::GetPropertyHelp(QStringList& list) {
  TOrvAction::GetPropertyHelp(list);
  OrvAppendPropertyHelp(list, PropertyTable());
}

void TCustomDiskInfoAction::GetPropertyAlias(QStringList& list) {
  TOrvAction::GetPropertyAlias(list);
  OrvAppendPropertyAlias(list, PropertyTable());
}

bool TCustomDiskInfoAction::Execute() {
  QString variable;
  // The expanded name is needed just for this check; the code below works with m_orvVariable
  // itself.
  if (!TryExpandExpression(QStringLiteral("Variable name"), m_orvVariable, true, variable)) return false;

  QString drive;
  if (m_driveFromVariable) {
    if (!IsVariableDefined(m_driveVariable)) {
      SendMessage(QStringLiteral("Drive variable not found : ") + Quoted(m_driveVariable), stError);
      return false;
    }
    SendMessage(QStringLiteral("Reading drive letter from variable ") + Quoted(m_driveVariable));
    drive = GetVariableValue(m_driveVariable).toString();
    // Accepts "D:" as "D". A longer text such as "D:\" is left alone and fails the length check
    // below.
    if (drive.size() == 2 && drive.at(1) == QLatin1Char(':')) drive.truncate(1);
  } else if (!m_drive.isNull()) {
    drive = QString(m_drive);
  }
  // Also catches an empty variable and a drive that was not set, both of which leave the string
  // empty. It has to come before at(0), which needs at least one character.
  if (drive.size() != 1) {
    SendMessage(QStringLiteral("Drive letter must be a single character: ") + drive, stError);
    return false;
  }
  // Anything but a letter would silently read drive C.
  const QChar letter = drive.at(0).toUpper();
  if (letter < QLatin1Char('A') || letter > QLatin1Char('Z')) {
    SendMessage(QStringLiteral("Drive letter must be a letter from A to Z: ") + drive, stError);
    return false;
  }
  SendMessage(QStringLiteral("Getting free space on drive ") + drive + QStringLiteral(":"));
  // Checked before the disk is queried, so a missing target ends the run early.
  if (!IsVariableDefined(m_orvVariable)) {
    SendMessage(QStringLiteral("Variable :") + m_orvVariable + QStringLiteral(" - is not defined!"), stError);
    return false;
  }
  // Letters stand for folders here, so a valid letter can still have nothing behind it; that case
  // gets its own message.
  if (!TOrvDriveMap::Folder(letter)) {
    SendMessage(QStringLiteral("Error getting drive info : ") + TOrvDriveMap::NotMappedText(letter), stError);
    return false;
  }
  TAboutDisk disk;
  // The disk has to be chosen before DiskFree is asked for its space.
  disk.SetDisk(letter);
  const qint64 free = disk.DiskFree();
  // A negative result signals an error and is logged as it is. Zero passes, since a full disk is a
  // valid answer.
  if (free < 0) {
    SendMessage(QStringLiteral("Error getting drive info : %1").arg(free), stError);
    return false;
  }
  // Stored as a 64-bit number, because free space soon exceeds the 2147483647 that a 32-bit int
  // can hold.
  if (!SetVariable(m_orvVariable, QVariant::fromValue<qint64>(free))) return false;
  SendMessage(
      QStringLiteral("Set Variable ") + Quoted(m_orvVariable) + QStringLiteral(" to ") + Quoted(QString::number(free)),
      stSuccess);
  return true;
}
