/*
 * Reads a whole text file into m_lines and hands out one line per iteration. BeforeFirstIteration
 * expands the name, checks that the file exists, loads it and sets the iteration count from the
 * number of lines. The list is emptied on reset, when reading throws and after the last iteration.
 */
#include "PlugIns/FileAndMiscPackage/Iterators/OrvReadTextFileIteratorAction.h"

#include "Core/Sdk/OrvTextFiles.h"

#include <QFileInfo>

#include <exception>

TReadTextFileIterator::TReadTextFileIterator(QObject* parent) : TOrvBaseIterator(parent) {}

bool TReadTextFileIterator::Validate() {
  if (m_textFileName.isEmpty()) AddError(QStringLiteral("Filename"), QStringLiteral("A filename has not been set"));
  return TOrvBaseIterator::Validate();
}

void TReadTextFileIterator::GetHiddenProperties(QStringList& list) {
  TOrvBaseIterator::GetHiddenProperties(list);
  list << QStringLiteral("LineIndex") << QStringLiteral("LineCount") << QStringLiteral("VariableName");
}

void TReadTextFileIterator::ResetBuildStatus() {
  TOrvBaseIterator::ResetBuildStatus();
  m_lines.clear();
}

bool TReadTextFileIterator::BeforeFirstIteration() {
  try {
    if (!TOrvBaseIterator::BeforeFirstIteration()) return false;
    SendMessage(QStringLiteral("Reading file..."), stInformation);
    m_lines.clear();
    QString fileName;
    if (!TryExpandExpression(QStringLiteral("Filename"), m_textFileName, true, fileName)) return false;
    // A missing file is reported by a message and a false result, not by an exception like the
    // read errors below.
    if (!QFileInfo::exists(fileName)) {
      SendMessage(QStringLiteral("File doesn't exist"), stError);
      return false;
    }
    // Loaded into a local first, so m_lines stays empty if reading throws.
    TPelmarkStringList lines;
    lines.LoadFromFile(fileName);
    m_lines = lines;
    SendMessage(QStringLiteral("File contains %1 lines").arg(m_lines.size()), stInformation);
    SetIterationCount(static_cast<int>(m_lines.size()));
    return true;
  } catch (const EFailAction& e) {
    m_lines.clear();
    throw EIteratorException(QStringLiteral("Error while reading file : ") + e.Message());
  } catch (const std::exception& e) {
    m_lines.clear();
    throw EIteratorException(QStringLiteral("Error while reading file : ") + QString::fromLocal8Bit(e.what()));
  }
}

// Iterations count from 1, hence the minus one; an index outside the list gives an empty string.
void TReadTextFileIterator::GetCurrentValue(QVariant& value) { value = m_lines.value(GetCurrentIteration() - 1); }

void TReadTextFileIterator::AfterLastIteration() {
  TOrvBaseIterator::AfterLastIteration();
  m_lines.clear();
}
