/*
 * Builds the NAnt page by calling the form helpers of its base class, one call for each setting.
 * The quoted names, such as "BuildFile", have to match the Q_PROPERTY names of TNAntAction.
 */
#include "PlugIns/DotNetFrameWork/NAnt/OrvNAntFrame.h"

#include "PlugIns/DotNetFrameWork/Tools/OrvToolPageParts.h"

#include <QLineEdit>

TNAntFrame::TNAntFrame(QWidget* parent) : TOrvToolFormFrame(parent, false) {
  File(QStringLiteral("Build file:"), "BuildFile",
       QStringLiteral("Build Files (*.build)|*.build|XML Files (*.xml)|*.xml|Text Files (*.txt)|*.txt|All files|*.*"));
  Edit(QStringLiteral("Targets"), "Targets")->setToolTip(QStringLiteral("separate multiple targets with spaces"));
  Edit(QStringLiteral("Target framework:"), "Framework");
  // NAnt takes a property more than once; the read leaves a row ready for the next one.
  Grid(*this, "Properties", QStringLiteral("Property"), QStringLiteral("Value"),
       {.uniqueNames = false, .emptyRowAfterRead = true});
  // The items follow the order of TNAntLogLevel, from Quiet at 0 to Debug at 3.
  Items(QStringLiteral("Logging level:"), "LogLevel",
        {QStringLiteral("Quiet"), QStringLiteral("Normal"), QStringLiteral("Verbose"), QStringLiteral("Debug")}, false);
  // Same order as TNAntIndent: "<default>" is item 0 like iDefault, and "3" is item 4 like i3, so
  // both lists must change together.
  Items(QStringLiteral("Indentation level:"), "IndentLevel",
        {QStringLiteral("<default>"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
         QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")},
        false);
  Check(QStringLiteral("Suppress display of logo banner"), "NoLogo");
  Check(QStringLiteral("Output to log file"), "OutputToLog");
  File(QStringLiteral("Log file:"), "LogFile", kAllFiles);
}
