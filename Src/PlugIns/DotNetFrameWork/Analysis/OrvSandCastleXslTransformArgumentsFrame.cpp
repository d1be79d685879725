/*
 * Builds a page that consists of one grid tied to the action's Arguments property.
 */
#include "PlugIns/DotNetFrameWork/Analysis/OrvSandCastleXslTransformArgumentsFrame.h"

#include <QGridLayout>

TSandCastleXslTransformArgumentsFrame::TSandCastleXslTransformArgumentsFrame(QWidget* parent)
    : TOrvAnalysisPage(QStringLiteral("Arguments"), parent) {
  Grid(new QGridLayout(this), "Arguments");
}
