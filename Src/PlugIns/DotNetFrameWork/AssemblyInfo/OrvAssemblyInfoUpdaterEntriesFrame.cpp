/*
 * Builds the page that edits the attribute list as a grid of names and values, with a separate
 * text editor for the values.
 */
#include "PlugIns/DotNetFrameWork/AssemblyInfo/OrvAssemblyInfoUpdaterEntriesFrame.h"

#include "Core/Designer/OrvUIServices.h"
#include "Core/Sdk/TOrvAction.h"
#include "PlugIns/DotNetFrameWork/OrvNameValueGrid.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvToolPageParts.h"

TAssemblyInfoUpdaterEntriesFrame::TAssemblyInfoUpdaterEntriesFrame(QWidget* parent) : TOrvToolFormFrame(parent, false) {
  // A file may carry an attribute more than once (InternalsVisibleTo, say).
  TOrvNameValueGrid* grid = Grid(*this, "Attributes", QStringLiteral("Attribute"), QStringLiteral("Value"),
                                 {.uniqueNames = false, .dropBlankNames = true});
  // Runs at each edit, so the variables offered are those of the action shown at that moment;
  // without an action the list is empty.
  grid->SetValueEditor([this](QString& text) {
    const QStringList variables = Current() ? Current()->GetVariablesList(false) : QStringList();
    return OrvUIServices(this).EditText(this, QStringLiteral("Value"), text, variables);
  });
}
