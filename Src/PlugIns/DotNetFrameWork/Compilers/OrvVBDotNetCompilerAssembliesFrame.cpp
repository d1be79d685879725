/*
 * Describes the assembly settings page as a list of field records handed to the shared base frame.
 * Records such as DelaySign pair a control name with a property name and a caption, so a new
 * setting needs one more record here.
 */
#include "PlugIns/DotNetFrameWork/Compilers/OrvVBDotNetCompilerAssembliesFrame.h"

#include "PlugIns/DotNetFrameWork/Compilers/OrvCompilerPageParts.h"

using namespace OrvCompilerPages;

TVBDotNetCompilerAssembliesFrame::TVBDotNetCompilerAssembliesFrame(QWidget* parent)
    : TOrvCompilerFieldsFrame(
          QStringLiteral("Assemblies"),
          {Check("chkdelaysign", "DelaySign", "Partially sign the assembly (/delaysign)"), Modules(), References(),
           Locations(),
           Path("txtImports", "Imports", "Imports", "Edit Namespaces Import", "Namespaces", "*.*", u',', false, true),
           File("txtKeyContainer", "KeyContainer", "Key container"), File("txtKeyfile", "KeyFile", "Key file")},
          parent) {}
