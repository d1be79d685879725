/*
 * Controls how much the type library importer prints; the switches are independent and the version
 * section is hidden.
 */
#include "PlugIns/DotNetFrameWork/Tools/OrvTLBImpLoggingFrame.h"

TTLBImpLoggingFrame::TTLBImpLoggingFrame(QWidget* parent) : TOrvToolFormFrame(parent, false) {
  Check(QStringLiteral("Supress logo (/nologo)"), "NoLogo");
  Check(QStringLiteral("Suppress all output except errors (/silent)"), "Silent");
  Check(QStringLiteral("Display extra information (/verbose)"), "Verbose");
}
