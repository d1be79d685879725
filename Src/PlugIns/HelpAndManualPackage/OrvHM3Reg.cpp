// Registration of the help-authoring package: the two actions and their
// options always, then, with the designer present, editors and pages.
// The unit is compiled into the package and into its design companion
// (ORV_AUTHORING_ACTIONS_DESIGN); each exports its own entry at the end.
#include "Core/Designer/OrvPropertyEditors.h"
#include "Core/Sdk/OrvRegistration.h"
#include "PlugIns/HelpAndManualPackage/OrvHM3Action.h"
#include "PlugIns/HelpAndManualPackage/OrvHM3BaseOutputFrame.h"
#include "PlugIns/HelpAndManualPackage/OrvHM3Editors.h"
#include "PlugIns/HelpAndManualPackage/OrvHM3Options.h"
#include "PlugIns/HelpAndManualPackage/OrvHM3OptionsFrame.h"
#include "PlugIns/HelpAndManualPackage/OrvHM3SettingsFrame.h"
#include "PlugIns/HelpAndManualPackage/OrvHM4Action.h"

#include <QFileInfo>
#include <QLibrary>

#include <dlfcn.h>

#include <stdexcept>

namespace {

const QString kHelpCompilers = QStringLiteral("Help Compilers");

// The palette in its order; the settings page comes first, then the output pages.
std::vector<TOrvCatalogueRow> Catalogue() {
  const TOrvClass settings = &THM3SettingsFrame::staticMetaObject;
  const QList<TOrvClass> outputs = {
      &THM3WinHelpOutputFrame::staticMetaObject, &THM3HTMLHelpOutputFrame::staticMetaObject,
      &THM3BrowserHelpOutputFrame::staticMetaObject, &THM3PDFOutputFrame::staticMetaObject,
      &THM3MSHelp2OutputFrame::staticMetaObject, &THM3ManualOutputFrame::staticMetaObject,
      &THM3MMHelpOutputFrame::staticMetaObject};
  const QList<TOrvClass> laterOutputs = {&THM6EPubOuputFrame::staticMetaObject,
                                         &THM7MobiOutputFrame::staticMetaObject,
                                         &THM7DocxOutputFrame::staticMetaObject};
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
std::vector<TOrvEditorRow> Editors() {
  const QString str = QStringLiteral("QString");
  const TOrvClass hm3 = &THM3Action::staticMetaObject;
  const TOrvClass hm4 = &TOrvHM4Action::staticMetaObject;
  const auto both = [&](const char* property, TOrvClass editor) {
    return TOrvEditorRow{str, {hm3, hm4}, {QString::fromLatin1(property)}, editor};
  };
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
#else
// The host's context as a run-time host sees it: the package's own walk never registers pages.
class TRunTimeContext : public IPackageLoadContext {
public:
  explicit TRunTimeContext(IPackageLoadContext& host) : m_host(host) {}
  bool IsDesignTime() override { return false; }
  TOrvActionService& ActionService() override { return m_host.ActionService(); }
  TOrvOptionsService& OptionsService() override { return m_host.OptionsService(); }
  TOrvScriptingService& CoreScriptingService() override { return m_host.CoreScriptingService(); }
  TOrvServiceRegistry& Services() override { return m_host.Services(); }
  void AddSystemVariable(const QString& name, const QVariant& value, const QString& description) override {
    m_host.AddSystemVariable(name, value, description);
  }

private:
  IPackageLoadContext& m_host;
};

using TDesignRegisterProc = void (*)(IPackageLoadContext* context);

// The companion lies in design/ beside the package's own file, never on a search path.
TDesignRegisterProc ResolveCompanion(QString& error) {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&ResolveCompanion), &info) || !info.dli_fname) {
    error = QStringLiteral("the package's own file is unknown");
    return nullptr;
  }
  const QString file = QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalPath() +
                       QStringLiteral("/design/libOrvAuthoringActionsDesign.so");
  if (!QFileInfo(file).isFile()) {
    error = file + QStringLiteral(" was not found");
    return nullptr;
  }
  // Never unloaded: its code stays in use for the life of the process.
  QLibrary library(file);
  if (!library.load()) {
    error = library.errorString();
    return nullptr;
  }
  auto entry = reinterpret_cast<TDesignRegisterProc>(library.resolve("OrvRegisterDesign"));
  if (!entry) error = file + QStringLiteral(" does not export OrvRegisterDesign");
  return entry;
}
#endif

}  // namespace

#ifdef ORV_AUTHORING_ACTIONS_DESIGN
// The companion's entry, called by the package when a designer loads it.
ORV_PACKAGE_EXPORT void OrvRegisterDesign(IPackageLoadContext* context) {
  const std::vector<TOrvCatalogueRow> rows = Catalogue();
  TOrvActionService& actions = context->ActionService();
  for (const TOrvEditorRow& editor : Editors())
    for (TOrvClass cls : editor.actionClasses)
      for (const QString& property : editor.properties)
        actions.RegisterPropertyEditor(editor.typeName, cls, property, editor.editorClass);
  for (const TOrvCatalogueRow& row : rows)
    if (row.actionClass && !row.pages.isEmpty()) actions.RegisterPropertyPages(row.actionClass, row.pages);
  for (const TOrvCatalogueRow& row : rows)
    if (row.optionsClass && !row.optionPages.isEmpty())
      context->OptionsService().RegisterOptionPages(row.optionsClass, row.optionPages);
}
#else
ORV_PACKAGE_EXPORT void OrvRegister(IPackageLoadContext* context) {
  TRunTimeContext runTime(*context);
  OrvRegisterCatalogue(runTime, Catalogue(), {});
  if (!context->IsDesignTime()) return;
  QString error;
  TDesignRegisterProc entry = ResolveCompanion(error);
  if (!entry) throw std::runtime_error("the package's pages could not be loaded: " + error.toStdString());
  entry(context);
}
#endif
