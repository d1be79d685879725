/*
 * Sets up a file edit that picks a C# project by its csproj extension.
 */
#include "PlugIns/DotNetFrameWork/OrvDotNetEditors.h"

TOrvCSharpProjectEditor::TOrvCSharpProjectEditor(QObject* parent) : TFileNameEdit(parent) {
  m_defaultExt = QStringLiteral("csproj");
  m_filter = QStringLiteral("C# Projects (*.csproj)|*.csproj");
  m_title = QStringLiteral("Select Project File");
}
