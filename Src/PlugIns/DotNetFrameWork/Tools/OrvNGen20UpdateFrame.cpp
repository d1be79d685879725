/*
 * Offers the queue and verbose switches for ngen's update command, bound directly to the action.
 */
#include "PlugIns/DotNetFrameWork/Tools/OrvNGen20UpdateFrame.h"

TNGen20UpdateFrame::TNGen20UpdateFrame(QWidget* parent) : TOrvToolFormFrame(parent) {
  Check(QStringLiteral("Queue for execution by the native image service (/queue)"), "Queued");
  Check(QStringLiteral("Verbose execution (/verbose)"), "Verbose");
}
