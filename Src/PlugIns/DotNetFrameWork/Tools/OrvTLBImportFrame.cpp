/*
 * Edits the main settings for importing a type library as an assembly: its source, output,
 * identity and conversion switches. Text and flags are bound as they stand, with no checks here.
 */
#include "PlugIns/DotNetFrameWork/Tools/OrvTLBImportFrame.h"

TTLBImportFrame::TTLBImportFrame(QWidget* parent) : TOrvToolFormFrame(parent) {
  // The first filter joins two patterns with a semicolon, showing both kinds at once, since a DLL
  // can carry a type library as a resource.
  File(QStringLiteral("Type library name"), "TypeLibraryName",
       QStringLiteral("TLB & DLL Files (*.tlb;*.dll)|*.tlb;*.dll|TLB Files (*.tlb)|*.tlb|DLL Files (*.dll)|*.dll|All "
                      "Files|*.*"));
  File(QStringLiteral("Assembly output file"), "AssemblyOutFile",
       QStringLiteral("Assemblies (*.dll, *.exe)|*.dll;*.exe|All Files|*.*"));
  Edit(QStringLiteral("Resource ID"), "ResourceID");
  Edit(QStringLiteral("Namespace"), "Namespace");
  Edit(QStringLiteral("Version number of assembly"), "AsmVersion");
  Check(QStringLiteral("Produce interfaces without runtime security checks (/unsafe)"), "AllowUnsafe");
  Check(QStringLiteral("Produce a primary interop assembly (/primary)"), "Primary");
  Check(QStringLiteral("Import SAFEARRAY as System.Array (/sysarray)"), "SysArray");
  Check(QStringLiteral("Apply the [out, retval] parameter transformation to methods of disp only interfaces"),
        "Transform");
}
