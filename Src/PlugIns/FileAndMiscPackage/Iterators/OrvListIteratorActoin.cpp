/*
 * Splits a typed text into items and hands out one per iteration. BeforeFirstIteration clears the
 * old list, lets BuildItems expand and split the text, drops blank items if asked and sets the
 * iteration count; GetCurrentValue then returns the item for the current iteration. A tab or
 * custom separator is first turned into CRLF, so that one line parser does the splitting in every
 * mode.
 */
#include "PlugIns/FileAndMiscPackage/Iterators/OrvListIteratorActoin.h"

#include "Core/Base/OrvValueText.h"

#include <exception>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Stands in for the typed line breaks while another separator splits the
// text, so that a break inside an item survives.
const QString kEscaped = QStringLiteral("<@@--!!ORVESCAPED!!--@@>");

}  // namespace

TOrvListIterator::TOrvListIterator(QObject* parent) : TOrvBaseIterator(parent) {}

// An empty separator would split nowhere, or, replaced naively, between every character.
bool TOrvListIterator::Validate() {
  // Catches only a separator left empty as typed; one that expands to nothing is met in
  // BuildItems.
  if (m_listSeparator == lsCharacter && m_separatorChar.isEmpty())
    AddError(QStringLiteral("Custom separator"), QStringLiteral("Custom separator has not been set"));
  return TOrvBaseIterator::Validate();
}

QString TOrvListIterator::GetFormattedDescription() {
  return GetActionName() + QStringLiteral(" [Iterator variable: ") + OrvVariable() + QStringLiteral("]");
}

void TOrvListIterator::GetHiddenProperties(QStringList& list) {
  TOrvBaseIterator::GetHiddenProperties(list);
  list << QStringLiteral("ItemIndex") << QStringLiteral("ItemCount");
}

// One table feeds both GetPropertyAlias and GetPropertyHelp, which keeps names and help texts in
// step.
TOrvPropertyTable TOrvListIterator::PropertyTable() {
  return {
      {"ListOfItems", "Item List", "The list of items to iterate over"},
      {"SkipBlankLines", "Skip blank lines", "Blank items will be skipped if this option is checked"},
      {"ListSeparator", "Separator", "The character that separates each item in the list"},
      {"SeparatorChar", "Custom separator",
       "The character that separates each item in the list if Separator property is set to IsCharacter"},
  };
}

void TOrvListIterator::GetPropertyAlias(QStringList& list) {
  TOrvBaseIterator::GetPropertyAlias(list);
  OrvAppendPropertyAlias(list, PropertyTable());
}

void TOrvListIterator::GetPropertyHelp(QStringList& list) {
  TOrvBaseIterator::GetPropertyHelp(list);
  OrvAppendPropertyHelp(list, PropertyTable());
}

void TOrvListIterator::ResetBuildStatus() {
  TOrvBaseIterator::ResetBuildStatus();
  m_items.clear();
}

bool TOrvListIterator::BeforeFirstIteration() {
  if (!TOrvBaseIterator::BeforeFirstIteration()) return false;
  SendMessage(QStringLiteral("Setting items..."), stInformation);
  m_items.clear();
  try {
    if (!BuildItems()) throw EIteratorException(QStringLiteral("Failed to expand list of items."));
  } catch (const EFailAction& e) {
    m_items.clear();
    throw EIteratorException(QStringLiteral("Error while searching for items : ") + e.Message());
  } catch (const std::exception& e) {
    m_items.clear();
    throw EIteratorException(QStringLiteral("Error while searching for items : ") + QString::fromLocal8Bit(e.what()));
  }
  // Blank items can still be left after BuildItems. Going backwards keeps the indexes yet to be
  // visited valid after a removal.
  if (m_skipBlankLines)
    for (qsizetype i = m_items.size() - 1; i >= 0; --i)
      if (m_items[i].isEmpty()) m_items.removeAt(i);
  SendMessage(QStringLiteral("Found %1 Items").arg(m_items.size()), stInformation);
  SetIterationCount(static_cast<int>(m_items.size()));
  return true;
}

// With "," as separator, the lines "a,b" and "c" are joined to "a,b\r\nc", the typed break is
// masked, the comma becomes a break, and the result is two items, "a" and "b\r\nc".
bool TOrvListIterator::BuildItems() {
  QString typed;
  for (const QString& line : m_listOfItems) typed += line + kCrLf;
  QString text;
  if (!TryExpandExpression(QStringLiteral("Item List"), typed, false, text)) return false;
  // Takes off the one break that the loop put after the last line; a blank line typed at the end
  // keeps its own.
  if (text.endsWith(kCrLf)) text.chop(2);
  const bool escaped = m_listSeparator == lsTab || m_listSeparator == lsCharacter;
  if (escaped) {
    text.replace(kCrLf, kEscaped);
    if (m_listSeparator == lsTab) {
      text.replace(QLatin1Char('\t'), kCrLf);
    } else {
      QString separator;
      if (!TryExpandExpression(QStringLiteral("Custom Separator"), m_separatorChar, true, separator)) return false;
      // BeforeFirstIteration catches this and rethrows it as an EIteratorException.
      if (separator.isEmpty()) throw EFailAction(QStringLiteral("The custom separator is empty"));
      text.replace(separator, kCrLf);
    }
  }
  if (m_skipBlankLines) {
    // The replacement does not look again at its own output: three breaks in a row become two,
    // which still leaves one blank item.
    text.replace(kCrLf + kCrLf, kCrLf);
    if (text.startsWith(kCrLf)) text.remove(0, 2);
  }
  m_items = OrvParseStringList(text);
  // The breaks come back only after the split, when they can no longer divide an item.
  if (escaped)
    for (QString& item : m_items) item.replace(kEscaped, kCrLf);
  return true;
}

void TOrvListIterator::GetCurrentValue(QVariant& value) { value = m_items.value(GetCurrentIteration() - 1); }

void TOrvListIterator::AfterLastIteration() {
  TOrvBaseIterator::AfterLastIteration();
  m_items.clear();
}
