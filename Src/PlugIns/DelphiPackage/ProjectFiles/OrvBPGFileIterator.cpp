/*
 * Reads the projects of a group file before the first pass, sets the iteration count from them,
 * then gives one entry per pass as the iterator's value. The list stays in m_projects until
 * ResetBuildStatus clears it.
 */
#include "PlugIns/DelphiPackage/ProjectFiles/OrvBPGFileIterator.h"

#include "PlugIns/DelphiPackage/BuildDelphi/OrvDelphiFileUtil.h"

#include <exception>

TCustomBPGFileIterator::TCustomBPGFileIterator(QObject* parent) : TOrvBaseIterator(parent) {}

void TCustomBPGFileIterator::GetHiddenProperties(QStringList& list) {
  TOrvBaseIterator::GetHiddenProperties(list);
  // Edited on the page, not in the inspector.
  list << QStringLiteral("Variable") << QStringLiteral("OrvVariable");
}

void TCustomBPGFileIterator::ResetBuildStatus() {
  TOrvBaseIterator::ResetBuildStatus();
  m_projects.clear();
}

bool TCustomBPGFileIterator::BeforeFirstIteration() {
  QString fileName;
  try {
    fileName = ExpandExpression(m_bpgFile, true);
  } catch (const EFailAction& e) {
    throw EIteratorException(QStringLiteral("Error Expanding File Spec : ") + e.Message());
  }
  // Empties the list as well, so a read that broke off halfway leaves no partial set of projects.
  const auto failed = [&](const QString& reason) {
    m_projects.clear();
    return EIteratorException(QStringLiteral("Error while reading BPG File \"%1\": %2").arg(fileName, reason));
  };
  try {
    GetGroupItems(fileName, m_projects);
  } catch (const EFailAction& e) {
    throw failed(e.Message());
  } catch (const std::exception& e) {
    throw failed(QString::fromLocal8Bit(e.what()));
  }
  SetIterationCount(int(m_projects.size()));
  return true;
}

void TCustomBPGFileIterator::GetCurrentValue(QVariant& value) {
  // Iterations count from 1 and the list from 0: iteration 1 gives m_projects[0]. A position
  // outside the list gives an empty string.
  const qsizetype at = GetCurrentIteration() - 1;
  value = at >= 0 && at < m_projects.size() ? m_projects[at] : QString();
}

TBPGFileIterator::TBPGFileIterator(QObject* parent) : TCustomBPGFileIterator(parent) {}
