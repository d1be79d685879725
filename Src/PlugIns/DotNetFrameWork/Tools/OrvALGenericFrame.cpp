/*
 * Lays out a page with a memo for the Options setting and a folder field for StartDir, using the
 * base form's helpers.
 */
#include "PlugIns/DotNetFrameWork/Tools/OrvALGenericFrame.h"

#include "PlugIns/DotNetFrameWork/Tools/OrvToolPageParts.h"

TALGenericFrame::TALGenericFrame(QWidget* parent) : TOrvToolFormFrame(parent) {
  Heading(QStringLiteral("AL.EXE command line options"));
  FreeOptions(*this, QStringLiteral("AL.EXE command line options"), Memo(QString(), "Options"));
  Folder(QStringLiteral("Working folder"), "StartDir", QStringLiteral("Select the working folder"));
}
