/*
 * Lays out a page with a memo for the command line options and a folder field for StartDir, using
 * the base form's helpers.
 */
#include "PlugIns/DotNetFrameWork/Tools/OrvASPdotNetIISInstallFrame.h"

#include "PlugIns/DotNetFrameWork/Tools/OrvToolPageParts.h"

TASPdotNetIISInstallFrame::TASPdotNetIISInstallFrame(QWidget* parent) : TOrvToolFormFrame(parent) {
  Heading(QStringLiteral("ASPNET_REGIISS.EXE command line options"));
  FreeOptions(*this, QStringLiteral("ASPNET_REGIISS.EXE command line options"), Memo(QString(), "Options"));
  Folder(QStringLiteral("Working folder"), "StartDir", QStringLiteral("Select the working folder"));
}
