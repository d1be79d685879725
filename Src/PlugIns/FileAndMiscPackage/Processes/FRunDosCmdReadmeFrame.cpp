/*
 * Builds a fixed page of a bold heading above word-wrapped guidance, with no controls to load or
 * store.
 */
#include "PlugIns/FileAndMiscPackage/Processes/FRunDosCmdReadmeFrame.h"

#include <QFont>
#include <QLabel>
#include <QVBoxLayout>

TRunDOSReadme::TRunDOSReadme(QWidget* parent) : QWidget(parent) {
  auto* heading = new QLabel(QStringLiteral("Important - Read Me"), this);
  heading->setObjectName(QStringLiteral("lblHeading"));
  // font() hands out a copy, so the bold flag shows only after the copy is set on the label again.
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);

  auto* text = new QLabel(this);
  text->setObjectName(QStringLiteral("lblText"));
  text->setWordWrap(true);
  text->setText(QStringLiteral(
      "The Run DOS Command action is designed for running built in commands in the DOS shell.  Examples of these are "
      "\"DIR\", \"CD\", \"TREE\", etc.  For a full list of available DOS shell commands, type \"HELP\" at the DOS "
      "prompt.\n\nYou should also run BATCH files (*.bat) using the Run DOS Command action.\n\nIf you want to run an "
      "executable program, then use the \"Execute Program\" action."));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  layout->addWidget(text);
  // Spare height goes into the stretch, which keeps both labels together at the top of a tall
  // page.
  layout->addStretch();
}

QString TRunDOSReadme::PageName() const { return QStringLiteral("Read Me"); }
