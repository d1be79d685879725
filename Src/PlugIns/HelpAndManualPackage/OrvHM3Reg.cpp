// Registration of the help-authoring package: the two actions and their
// options always, then, with the designer present, editors and pages.
// The unit is compiled into the package and into its design companion
// (ORV_AUTHORING_ACTIONS_DESIGN); each exports its own entry at the end.
#include "Core/Designer/OrvPropertyEditors.h"
#include "Core/Sdk/OrvDesignCompanion.h"
#include "Core/Sdk/OrvRegistration.h"
#include "PlugIns/HelpAndManualPackage/OrvHM3Action.h"
#include "PlugIns/HelpAndManualPackage/OrvHM3BaseOutputFrame.h"
#include "PlugIns/HelpAndManualPackage/OrvHM3Editors.h"
#include "PlugIns/HelpAndManualPackage/OrvHM3Options.h"
#include "PlugIns/HelpAndManualPackage/OrvHM3OptionsFrame.h"
#include "PlugIns/HelpAndManualPackage/OrvHM3SettingsFrame.h"
#include "PlugIns/HelpAndManualPackage/OrvHM4Action.h"


namespace {

// The same text as TOrvHM3Options::GetCategory returns, so the actions and their options share one
// category name.
const QString kHelpCompilers = QStringLiteral("Help Compilers");

// The palette in its order; the settings page comes first, then the output pages.
std::vector<TOrvCatalogueRow> Catalogue() {
  const TOrvClass settings = &THM3SettingsFrame::staticMetaObject;
  // Both actions offer these output pages, and the order of the list is the order in the page
  // rows.
  const QList<TOrvClass> outputs = {
      &THM3WinHelpOutputFrame::staticMetaObject, &THM3HTMLHelpOutputFrame::staticMetaObject,
      &THM3BrowserHelpOutputFrame::staticMetaObject, &THM3PDFOutputFrame::staticMetaObject,
      &THM3MSHelp2OutputFrame::staticMetaObject, &THM3ManualOutputFrame::staticMetaObject,
      &THM3MMHelpOutputFrame::staticMetaObject};
  // Only the later action gets the ePub, Mobi and Docx pages; they are appended, so the shared
  // pages keep the same positions in both rows.
  const QList<TOrvClass> laterOutputs = {&THM6EPubOuputFrame::staticMetaObject,
                                         &THM7MobiOutputFrame::staticMetaObject,
                                         &THM7DocxOutputFrame::staticMetaObject};
  // Two rows describe actions and the third describes options; the fields a row does not name keep
  // their defaults.
  return {
      {.category = kHelpCompilers, .actionClass = &THM3Action::staticMetaObject, .pages = QList<TOrvClass>{settings} + outputs},
      {.category = kHelpCompilers,
       .actionClass = &TOrvHM4Action::staticMetaObject,
       .pages = QList<TOrvClass>{settings} + outputs + laterOutputs},
      {.optionsClass = &TOrvHM3Options::staticMetaObject,
       .optionsImage = QStringLiteral("HM3"),
       .optionPages = {&TOrvHM3OptFrame::staticMetaObject}},
  };
}

#ifdef ORV_AUTHORING_ACTIONS_DESIGN
// Each row gives the property type, the action classes, the property names and the editor class.
// Only the design companion compiles this function, so the package itself holds no reference to
// the table.
std::vector<TOrvEditorRow> Editors() {
  const QString str = QStringLiteral("QString");
  const TOrvClass hm3 = &THM3Action::staticMetaObject;
  const TOrvClass hm4 = &TOrvHM4Action::staticMetaObject;
  // Makes a row that covers both actions with one editor. Capturing by reference is fine because
  // the lambda is used only inside this function.
  const auto both = [&](const char* property, TOrvClass editor) {
    return TOrvEditorRow{str, {hm3, hm4}, {QString::fromLatin1(property)}, editor};
  };
  // ProjectFile is the one property with a row per action, since the two tools use different
  // project files: .hm3 for one, .hmx, .hmxz or .hmxp for the other. The names are plain strings
  // that the compiler does not check against the actions' properties.
  return {
      {str, {hm3}, {QStringLiteral("ProjectFile")}, &THM3ProjectFileNameEdit::staticMetaObject},
      {str, {hm4}, {QStringLiteral("ProjectFile")}, &THM4ProjectFileNameEdit::staticMetaObject},
      both("WinHelpFile", &THM3WinHelpFileNameEdit::staticMetaObject),
      both("HTMLHelpFile", &THM3HTMLHelpFileNameEdit::staticMetaObject),
      both("MSHelp2File", &THM3MSHelp2FileNameEdit::staticMetaObject),
      both("BrowserHelpFile", &THM3BrowserHelpFileNameEdit::staticMetaObject),
      both("PDFFile", &THM3PDFFileNameEdit::staticMetaObject),
      both("RTFFile", &THM3RTFFileNameEdit::staticMetaObject),
      both("MMHFile", &THM3MMHelpFileNameEdit::staticMetaObject),
      both("PDFTemplateFile", &THM3PDFTemplateFileNameEdit::staticMetaObject),
      both("ErrorLogFile", &THM3LogFileNameEdit::staticMetaObject),
  };
}
#endif

}  // namespace

#ifdef ORV_AUTHORING_ACTIONS_DESIGN
// The companion's entry, called by the package when a designer loads it.
ORV_PACKAGE_EXPORT void OrvRegisterDesign(IPackageLoadContext* context) {
  // Hands over the same catalogue as the package's own entry, so after a change to Catalogue()
  // both libraries have to be rebuilt to stay in step.
  OrvRegisterDesignRows(*context, Catalogue(), Editors());
}
#else
// Passes the address of this very function, which lies inside the package library, along with the
// companion's relative path. The cast is needed because a function pointer does not convert to
// void* by itself.
ORV_PACKAGE_EXPORT void OrvRegister(IPackageLoadContext* context) {
  OrvRegisterWithCompanion(*context, Catalogue(), reinterpret_cast<const void*>(&OrvRegister),
                           QStringLiteral("design/libOrvAuthoringActionsDesign.so"));
}
#endif
