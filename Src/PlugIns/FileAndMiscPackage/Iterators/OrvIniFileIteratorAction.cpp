/*
 * Turns an INI file into a list of strings and hands them out one per iteration.
 * BeforeFirstIteration expands the file name, has FillItems load the list and sets the iteration
 * count from it; GetCurrentValue then picks the item for the current iteration and writes it to
 * the configured variables through Assign. The list lives in m_items, which is emptied on reset,
 * when loading fails and after the last iteration.
 */
#include "PlugIns/FileAndMiscPackage/Iterators/OrvIniFileIteratorAction.h"

#include "Core/Sdk/OrvIniFile.h"

#include <QFileInfo>

#include <exception>

TIniFileIterator::TIniFileIterator(QObject* parent) : TOrvBaseIterator(parent) {
  // The value the base would assign is empty: this iterator sets its own variables.
  SetAssignsOwnVariables(true);
}

// Each test adds its own error without stopping the others, so several can be reported at once;
// the base supplies the result.
bool TIniFileIterator::Validate() {
  if (m_iniFilename.isEmpty()) AddError(QStringLiteral("Inifile"), QStringLiteral("An INI file has not been set"));
  if (m_iteratorMode == iiSections && m_sectionsVar.isEmpty())
    AddError(QStringLiteral("Sections Variable"), QStringLiteral("The Sections Variable has not been set"));
  // One of the two is enough, since GetCurrentValue skips whichever is empty.
  if (m_iteratorMode == iiValues && m_nameVariable.isEmpty() && m_valueVariable.isEmpty())
    AddError(QStringLiteral("Variable"), QStringLiteral("Both Name variable and Values variable has not been set"));
  return TOrvBaseIterator::Validate();
}

QString TIniFileIterator::GetFormattedDescription() {
  return GetActionName() + QStringLiteral(" [ ") + m_iniFilename + QStringLiteral(" ]");
}

void TIniFileIterator::GetHiddenProperties(QStringList& list) {
  TOrvBaseIterator::GetHiddenProperties(list);
  list << QStringLiteral("ItemCount") << QStringLiteral("ItemIndex") << QStringLiteral("OrvVariable");
}

void TIniFileIterator::ResetBuildStatus() {
  TOrvBaseIterator::ResetBuildStatus();
  m_items.clear();
}

// Throws EFailAction when the section name cannot be expanded; BeforeFirstIteration rethrows it
// with its own prefix before the message.
void TIniFileIterator::FillItems(const QString& fileName) {
  TPelmarkIniFile ini(fileName);
  ini.Load();
  if (m_iteratorMode == iiSections) {
    m_items = ini.SectionNames();
    return;
  }
  QString section;
  if (!TryExpandExpression(QStringLiteral("Section Name"), m_sectionName, true, section))
    throw EFailAction(QStringLiteral("Failed to populate list from Ini file."));
  for (const auto& [name, value] : ini.SectionEntries(section)) m_items << name + QLatin1Char('=') + value;
}

// The mode checks throw outside the try, so their messages do not get the prefix that failures
// while loading get.
bool TIniFileIterator::BeforeFirstIteration() {
  // Checked before anything is read.
  if (m_iteratorMode == iiValues && m_nameVariable.isEmpty() && m_valueVariable.isEmpty())
    throw EIteratorException(QStringLiteral("Name and Value variables not set"));
  if (m_iteratorMode == iiSections && m_sectionsVar.isEmpty())
    throw EIteratorException(QStringLiteral("Sections Variable not set"));
  QString fileName;
  if (!TryExpandExpression(QStringLiteral("Ini File"), m_iniFilename, true, fileName)) return false;
  const auto failed = [this](const QString& message) {
    m_items.clear();
    return EIteratorException(QStringLiteral("Error while searching for items : ") + message);
  };
  try {
    SendMessage(QStringLiteral("Searching for items..."), stInformation);
    m_items.clear();
    FillItems(fileName);
    SendMessage(QStringLiteral("Found %1 Items").arg(m_items.size()), stInformation);
    SetIterationCount(static_cast<int>(m_items.size()));
    return true;
  } catch (const EFailAction& e) {
    throw failed(e.Message());
  } catch (const std::exception& e) {
    throw failed(QString::fromLocal8Bit(e.what()));
  }
}

void TIniFileIterator::Assign(const TVariableName& variable, const QString& value) {
  if (!SetVariable(variable, value))
    throw EIteratorException(QStringLiteral("Error Setting Variable: Variable \"%1\" is read-only").arg(variable));
}

void TIniFileIterator::GetCurrentValue(QVariant& value) {
  value = QVariant();
  // Iterations count from 1 and the list from 0; value() yields an empty string for an index
  // outside the list.
  const QString item = m_items.value(GetCurrentIteration() - 1);
  if (m_iteratorMode == iiSections) {
    Assign(m_sectionsVar, item);
    return;
  }
  // Only the first "=" splits, so "path=a=b" gives the name "path" and the value "a=b".
  const qsizetype eq = item.indexOf(QLatin1Char('='));
  if (!m_nameVariable.isEmpty()) Assign(m_nameVariable, eq < 0 ? item : item.left(eq));
  if (!m_valueVariable.isEmpty()) Assign(m_valueVariable, eq < 0 ? QString() : item.mid(eq + 1));
}

void TIniFileIterator::AfterLastIteration() {
  TOrvBaseIterator::AfterLastIteration();
  m_items.clear();
}
