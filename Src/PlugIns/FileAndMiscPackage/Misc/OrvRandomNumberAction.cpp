/*
 * Draws a random integer or real number and stores it in a variable. Validate reports a missing
 * variable at design level, and Execute checks it again before drawing, so a run without
 * validation fails with a message too.
 */
#include "PlugIns/FileAndMiscPackage/Misc/OrvRandomNumberAction.h"

#include <QRandomGenerator>

TOrvRandomNumberAction::TOrvRandomNumberAction(QObject* parent) : TOrvAction(parent) {}

// Adds its own error and still calls the base class, so that its checks are run as well.
bool TOrvRandomNumberAction::Validate() {
  if (m_variable.isEmpty()) AddError(QStringLiteral("Variable"), QStringLiteral("Variable has not been specified"));
  return TOrvAction::Validate();
}

QString TOrvRandomNumberAction::GetFormattedDescription() {
  const QString range =
      m_randInt ? QStringLiteral("%1 to %2").arg(m_lowerRange).arg(m_range) : QStringLiteral("0.0 to 1.0");
  return GetActionName() + QStringLiteral(" [ ") + range + QStringLiteral(" -> ") + m_variable + QStringLiteral(" ]");
}

// The system generator is seeded by the operating system, not the clock, so
// two quick runs do not repeat each other; bounded() has no modulo bias.
bool TOrvRandomNumberAction::Execute() {
  if (m_variable.isEmpty()) {
    SendMessage(QStringLiteral("Variable has not been set"), stError);
    return false;
  }
  QRandomGenerator* generator = QRandomGenerator::system();
  if (!m_randInt) {
    const double number = generator->generateDouble();
    if (!SetVariable(m_variable, number)) return false;
    SendMessage(m_variable + QStringLiteral(" set to ") + QString::number(number, 'g', 15), stSuccess);
    return true;
  }
  // Reversed limits fail the action; they are not swapped.
  if (m_range < m_lowerRange) {
    SendMessage(QStringLiteral("Lower range cannot be greater than Upper range"), stError);
    return false;
  }
  // The upper limit is excluded, so 0 and 100 give 0 to 99. Equal limits would leave an empty
  // range, so 5 and 5 simply give 5. The result lies between two ints, so the cast loses nothing.
  const qint32 number = m_range == m_lowerRange
                            ? m_lowerRange
                            : static_cast<qint32>(generator->bounded(qint64(m_lowerRange), qint64(m_range)));
  if (!SetVariable(m_variable, number)) return false;
  SendMessage(m_variable + QStringLiteral(" set to ") + QString::number(number), stSuccess);
  return true;
}
