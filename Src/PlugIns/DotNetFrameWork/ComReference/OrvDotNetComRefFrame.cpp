/*
 * Builds the page for the COM reference action: project file, reference name and ProgID. The file
 * filter offers the same three extensions that Execute accepts, so a new project type has to be
 * added in both places.
 */
#include "PlugIns/DotNetFrameWork/ComReference/OrvDotNetComRefFrame.h"

#include <QLineEdit>

TDotNetComRefFrame::TDotNetComRefFrame(QWidget* parent) : TOrvToolFormFrame(parent, false) {
  File(QStringLiteral("Project file"), "ProjectFile",
       QStringLiteral("C# Project Files (*.csproj)|*.csproj|VB.NET Project Files (*.vbproj)|*.vbproj|J# Project Files "
                      "(*.vjsproj)|*.vjsproj"));
  Edit(QStringLiteral("Reference name"), "ReferenceName")
      ->setToolTip(QStringLiteral("should be as it appears in the references section in Visual Studio"));
  Edit(QStringLiteral("ProgID"), "ProgID")
      ->setToolTip(QStringLiteral("should be in the format Typlib.ClassName - e.g. Word.Document"));
}
