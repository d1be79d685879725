/*
 * Runs a file checksum action from start to end, leaving the algorithm to derived classes. Execute
 * expands the file name, gets the checksum, stores it in a variable if one is named, and then
 * makes up to two comparisons: with a second file and with a given value. The first step that
 * fails ends the run, and its message has been sent by then. The helpers check typed hexadecimal
 * values and report a stop for derived classes.
 */
#include "PlugIns/FileAndMiscPackage/Files/OrvFileChecksumAction.h"

#include "Core/Platform/OrvFileNameCodec.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// Without a slash lastIndexOf gives -1, so the cut starts at 0 and the whole text is returned.
// /tmp/a.iso gives a.iso.
QString FileNamePart(const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }

bool IsHexDigit(QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f'); }

}  // namespace

TOrvCustomFileChecksumAction::TOrvCustomFileChecksumAction(QObject* parent) : TOrvAction(parent) {
  SetCanTerminate(true);
}

bool TOrvCustomFileChecksumAction::Execute() {
  const TWording words = Wording();
  QString file;
  if (!TryExpandExpression(QStringLiteral("FileName"), m_fileName, true, file)) return false;
  // A folder is no file: its "checksum" would be of nothing. A FIFO or a
  // device goes on to the read, which says what it is.
  if (const TOrvPathInfo info(file); !info.Exists() || info.IsDir()) {
    SendMessage(QStringLiteral("File not found: ") + file, stError);
    return false;
  }
  QString checksum;
  // The flag tells the derived class which of the two files it is reading, so that its error
  // message can say so.
  if (!Checksum(file, false, checksum)) return false;
  SendMessage(words.name + QStringLiteral(" for ") + file + QStringLiteral(" is ") + checksum);
  // Saved before the comparisons, so the variable holds the checksum even if one of them fails the
  // action. A blank name means that no variable is wanted.
  if (!m_orvVariable.trimmed().isEmpty() && !SetVariable(m_orvVariable, checksum)) return false;

  // Both comparisons may be switched on; the second is reached only if this one matches.
  if (m_failIfDiffToFile) {
    QString file2;
    if (!TryExpandExpression(QStringLiteral("Compare to File"), m_compareToFile, true, file2)) return false;
    if (const TOrvPathInfo info(file2); !info.Exists() || info.IsDir()) {
      SendMessage(QStringLiteral("File not found: ") + file2, stError);
      return false;
    }
    QString checksum2;
    if (!Checksum(file2, true, checksum2)) return false;
    if (!SameChecksum(checksum, checksum2)) {
      SendMessage(words.shortName + QStringLiteral(" don't match"), stError);
      SendMessage(QStringLiteral("File 2 ") + words.shortName + QStringLiteral(": ") + checksum2, stError);
      return false;
    }
    SendMessage(words.shortName + QStringLiteral(" matches file: ") + file2, stSuccess);
  }

  if (FailIfDiffToValue()) {
    QString value;
    if (!TryExpandExpression(QStringLiteral("Compare to ") + words.shortName, CompareToValue(), true, value))
      return false;
    // A value that could never be a checksum gets a message about its form, and not the misleading
    // one that the checksums differ.
    if (!CheckCompareValue(value)) return false;
    if (!SameChecksum(checksum, value)) {
      SendMessage(words.shortName + QStringLiteral(" don't match"), stError);
      SendMessage(QStringLiteral("Compare to ") + words.shortName + QStringLiteral(": ") + value, stError);
      return false;
    }
    SendMessage(words.valueMatches + CompareToValue(), stSuccess);
  }

  SendMessage(QStringLiteral("Success"), stSuccess);
  return true;
}

// Returns false without a message when no stop was signalled, which leaves the caller to report
// its error in its own way.
bool TOrvCustomFileChecksumAction::LogIfStopped(const QString& file) {
  if (!GetStopSignalled()) return false;
  SendMessage(QStringLiteral("Stopped before the ") + Wording().name + QStringLiteral(" of ") + file +
                  QStringLiteral(" was computed"),
              stError);
  return true;
}

bool TOrvCustomFileChecksumAction::CheckHexValue(const QString& value, int digits) {
  const QString setting = QStringLiteral("Compare to ") + Wording().shortName;
  // all_of is true for an empty value, so that one passes here and is refused by the length test
  // as having 0 digits.
  if (!std::all_of(value.begin(), value.end(), IsHexDigit)) {
    SendMessage(setting + QStringLiteral(" is not hexadecimal: ") + value, stError);
    return false;
  }
  // The length must fit exactly. With 8 digits expected, 1234ABC is refused as having 7, so
  // leading zeros have to be typed.
  if (value.size() != digits) {
    SendMessage(setting + QStringLiteral(" has %1 digits, ").arg(value.size()) + Wording().name +
                    QStringLiteral(" checksums have %1: ").arg(digits) + value,
                stError);
    return false;
  }
  return true;
}

QString TOrvCustomFileChecksumAction::GetFormattedDescription() {
  QString suffix;
  if (m_failIfDiffToFile) suffix += QStringLiteral(" and compare to file: ") + FileNamePart(m_compareToFile);
  if (FailIfDiffToValue())
    suffix += QStringLiteral(" and compare to ") + Wording().name + QStringLiteral(": ") + CompareToValue();
  // The full path is shown only when it stands alone. With a comparison to /b/y.iso, the file
  // /a/x.iso gives " [x.iso and compare to file: y.iso]".
  const QString main = suffix.isEmpty() ? m_fileName : FileNamePart(m_fileName);
  return TOrvAction::GetFormattedDescription() + QStringLiteral(" [") + main + suffix + QStringLiteral("]");
}

bool TOrvCustomFileChecksumAction::Validate() {
  if (m_fileName.isEmpty()) AddError(QStringLiteral("File Name"), QStringLiteral("Filename has not been set"));
  return TOrvAction::Validate();
}

void TOrvCustomFileChecksumAction::GetPropertyHelp(QStringList& list) {
  TOrvAction::GetPropertyHelp(list);
  // The table comes from the derived class, after the rows common to all actions.
  OrvAppendPropertyHelp(list, PropertyTable());
}

void TOrvCustomFileChecksumAction::GetPropertyAlias(QStringList& list) {
  TOrvAction::GetPropertyAlias(list);
  OrvAppendPropertyAlias(list, PropertyTable());
}
