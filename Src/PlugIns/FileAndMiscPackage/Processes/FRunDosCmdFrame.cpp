/*
 * Turns the inherited program page into a command page by hiding the program row and relabelling
 * the parameters field.
 */
#include "PlugIns/FileAndMiscPackage/Processes/FRunDosCmdFrame.h"

#include <QLabel>
#include <QLineEdit>

TRunDosCmdFrame::TRunDosCmdFrame(QWidget* parent) : TRunProgramFrame(parent) {
  m_programRow->hide();
  m_lblParamsHeading->hide();
  m_lblProgramHeading->setText(QStringLiteral("DOS command"));
  m_lblParams->setText(QStringLiteral("Command:"));
  m_edtParams->setToolTip(QStringLiteral("Command"));
}
