/*
 * Passes free-form options to SN.EXE, with a working folder.
 */
#include "PlugIns/DotNetFrameWork/Tools/OrvSNGenericFrame.h"

#include "PlugIns/DotNetFrameWork/Tools/OrvToolPageParts.h"

TSNGenericFrame::TSNGenericFrame(QWidget* parent) : TOrvToolFormFrame(parent) {
  Heading(QStringLiteral("SN.EXE command line options"));
  // Memo creates and binds the field before FreeOptions receives it.
  FreeOptions(*this, QStringLiteral("SN.EXE command line options"), Memo(QString(), "Options"));
  Folder(QStringLiteral("Working folder"), "StartDir", QStringLiteral("Select the working folder"));
}
