/*
 * Small inline builders turn literal names and texts into TOrvCompilerField records, each tying
 * one control to one action property. The later functions use them to assemble the fields of a
 * main page and the path rows for defines, references, library locations and modules. The bool
 * arguments select the language differences, so C#, VB.NET and J# share one definition. A page's
 * list then goes to TOrvCompilerFields::Build, which takes such a vector. The filters, combo items
 * and dialog buttons are plain shared pieces without state.
 */
#pragma once

#include "Core/Base/OrvTextCodec.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvCompilerBaseFrames.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QString>
#include <QStringList>

#include <vector>

// The field builders, filters and lists the compiler pages and dialogs share.
namespace OrvCompilerPages {

using F = TOrvCompilerField;

// Descriptions and patterns alternate, split by '|'. QFileDialog takes a different form, with ";;"
// between its entries, so these strings need converting before they reach it.
inline const QString kXmlFilter = QStringLiteral("XML Files (*.xml)|*.xml|All Files (*.*)|*.*");
inline const QString kTextFilter = QStringLiteral("Text Files (*.txt)|*.txt|All Files (*.*)|*.*");
inline const QString kIconFilter = QStringLiteral("Icon Files (*.ico)|*.ico|All Files (*.*)|*.*");
inline const QString kResFilter = QStringLiteral("Resource Files (*.res)|*.res|All Files (*.*)|*.*");
inline const QString kResourceListFilter = QStringLiteral(
    "Resource Files (*.resource)|*.resource|Resources Files (*.resources)|*.resources|All Files (*.*)|*.*");

// The host's name of a code page: its encoding name; empty for an empty edit.
inline QString CodePageName(const QString& text) {
  // Only a truly empty text gives an empty name. Blanks or words fail the conversion and are
  // looked up as code page 0, while " 1252 " is trimmed and looked up as 1252.
  if (text.isEmpty()) return {};
  bool ok = false;
  const int number = text.trimmed().toInt(&ok);
  return QString::fromLatin1(OrvCodePageEncoding(ok ? number : 0));
}

// The control and property names are kept as bare pointers, so they must outlive the field; string
// literals do. The caption is copied into a QString. Members not named here keep their defaults,
// such as ';' for the separator.
inline F Check(const char* control, const char* property, const char* text) {
  return {.kind = F::Check, .control = control, .property = property, .text = QString::fromUtf8(text)};
}
inline F Edit(const char* control, const char* property, const char* label) {
  return {.kind = F::Edit, .control = control, .property = property, .text = QString::fromUtf8(label)};
}
inline F File(const char* control, const char* property, const char* label, const QString& filter = {}) {
  return {
      .kind = F::File, .control = control, .property = property, .text = QString::fromUtf8(label), .filter = filter};
}
// The initializers must follow the order in which the struct declares its members, or the code
// does not compile.
inline F Path(const char* control, const char* property, const char* label, const char* caption, const char* title,
              const char* spec, QChar separator, bool selectFile = false, bool hideBrowse = false) {
  return {.kind = F::Path,
          .control = control,
          .property = property,
          .text = QString::fromUtf8(label),
          .caption = QString::fromUtf8(caption),
          .title = QString::fromUtf8(title),
          .fileSpec = QString::fromUtf8(spec),
          .separator = separator,
          .selectFile = selectFile,
          .hideBrowse = hideBrowse};
}
// The items keep the order given here, which fixes the index of each one.
inline F Combo(const char* control, const char* property, const char* label, QStringList items) {
  return {.kind = F::IndexCombo,
          .control = control,
          .property = property,
          .text = QString::fromUtf8(label),
          .items = std::move(items)};
}
inline F Kind(F::TKind kind, const char* control, const char* property, const char* label) {
  return {.kind = kind, .control = control, .property = property, .text = QString::fromUtf8(label)};
}

// Main pages.
inline std::vector<F> MainFields(bool csharp, bool vb) {
  // Four fields are common to all languages. C# adds three more for a total of seven, VB.NET also
  // reaches seven through its Compact Framework box, and J#, with both flags false, ends at six.
  std::vector<F> f = {
      {.kind = F::Folder,
       .control = "txtProjectDirectory",
       .property = "ProjectDir",
       .text = "Project directory",
       .title = "Select the working folder"},
      Path("txtFilesToCompile", "Files", "Files to compile", "Files to compile", "Files", "*.*", u';', !csharp),
      Edit("txtSearchSubDir", "RecurseDir", "Search sub directory"),
      Edit("txtSearchFile", "RecurseFiles", "Search files"),
  };
  // Pushed before the output file, so the documentation row sits between the search fields and the
  // output row in the list.
  if (csharp) f.push_back(File("txtDoco", "DocFile", "XML documentation file", kXmlFilter));
  f.push_back(File("txtOutputfile", "OutputFile", "Output file", csharp ? kTextFilter : QString()));
  f.push_back(Combo("cbTarget", "Target", "Target", {"Executable", "Library", "Module", "Windows Executable"}));
  if (vb) f.push_back(Check("chkTargetCF", "TargetCF", "Target the .NET Compact Framework"));
  return f;
}

// The file pattern is empty and the last argument hides the browse button, since symbols are typed
// and not picked from disk.
inline F Defines(bool vb) {
  return Path("txtDefine", "Defines", "Define", "Define Preprocessor Symbols", "Preprocessor Symbols", "", u';', vb,
              true);
}
// This list and the two below are split by ',', unlike the ';' of files and defines.
inline F References() {
  return Path("txtReferences", "References", "References", "Import metadata from files that contain assemblies",
              "Add References", "*.*", u',');
}
inline F Locations() {
  return Path("txtAssemblyLocation", "LibLocations", "Assembly locations", "Location of Assemblies",
              "Add Assembly Locations", "*.*", u',');
}
inline F Modules() {
  return Path("txtAddModules", "Modules", "Add modules", "Modules to be part of the assembly", "Add Modules", "*.*",
              u',');
}
inline const QStringList kDebugItems = {"Debug Off", "Full Debug", "Debug PDB Only"};
// The number in each text equals its index, 0 to 4, so inserting or reordering items would break
// that match.
inline const QStringList kWarningItems = {"0 - Turn off all warnings", "1 - Severe warnings",
                                          "2 - Level 1 and less severe", "3 - Level 2 and less severe",
                                          "4 - All warnings"};

// "OK" and "Cancel" of a dialog; OK goes through the dialog's own accept.
inline QDialogButtonBox* OkCancel(QDialog* dialog) {
  auto* buttons = new QDialogButtonBox(dialog);
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  // Connecting to the virtual QDialog::accept still calls an override, so TCodePageForm::accept
  // runs when OK is pressed.
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

}  // namespace OrvCompilerPages
