// Registration of the package: actions, script items and options in the
// palette's order first, then, with the designer present, editors and pages.
#include "Core/Designer/OrvPropertyEditors.h"
#include "Core/Sdk/OrvServices.h"
#include "PlugIns/FileAndMiscPackage/Files/FCopyMoveEditFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvCopyMove.h"
#include "PlugIns/FileAndMiscPackage/Iterators/OrvFileIterator.h"
#include "PlugIns/FileAndMiscPackage/Iterators/OrvFileIteratorFrame.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvRunScriptAction.h"
#include "PlugIns/FileAndMiscPackage/Processes/FRunDosCmdFrame.h"
#include "PlugIns/FileAndMiscPackage/Processes/FRunDosCmdReadmeFrame.h"
#include "PlugIns/FileAndMiscPackage/Processes/FRunProg.h"
#include "PlugIns/FileAndMiscPackage/Processes/FRunProgFrame.h"
#include "PlugIns/FileAndMiscPackage/Processes/OrvCloseProcessAction.h"
#include "PlugIns/FileAndMiscPackage/Processes/OrvCloseProcessFrame.h"
#include "PlugIns/FileAndMiscPackage/Processes/OrvShellExecute.h"
#include "PlugIns/FileAndMiscPackage/Processes/OrvShellExecuteFrame.h"

namespace {

const QString kFiles = QStringLiteral("Files & Directories");

// The host's file-name editor preset for any file.
class TFileNameEditEx : public TFileNameEdit {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TFileNameEditEx(QObject* parent = nullptr) : TFileNameEdit(parent) {
    m_defaultExt = QStringLiteral("*.*");
    m_filter = QStringLiteral("All Files(*.*)|*.*");
    m_title = QStringLiteral("Select File");
  }
};

void RegisterActions(IPackageLoadContext& context, [[maybe_unused]] bool designTime) {
  TOrvActionService& actions = context.ActionService();
  actions.RegisterAction(kFiles, &TCopyFilesAction::staticMetaObject, QStringLiteral("HCOPYFILES"));
  actions.RegisterAction(kFiles, &TMoveFilesAction::staticMetaObject, QStringLiteral("HMOVEFILES"));
  actions.RegisterAction(QStringLiteral("Iterators"), &TFileIterator::staticMetaObject,
                         QStringLiteral("HFILEITERATOR"));
  // The Folder Iterator registers here, before the two iterators' "Reset".
  context.CoreScriptingService().RegisterScriptMethod(&TFileIterator::staticMetaObject, QStringLiteral("Reset"),
                                                      QString());
  actions.RegisterAction(QStringLiteral("Misc"), &TOrvScriptAction::staticMetaObject, QStringLiteral("SCRIPTACTION"));
  actions.RegisterAction(QStringLiteral("Windows OS"), &TRunProgramAction::staticMetaObject,
                         QStringLiteral("HEXECUTEPROG"));
  actions.RegisterAction(QStringLiteral("Windows OS"), &TRunDosCMDAction::staticMetaObject, QStringLiteral("HRUNDOS"));
  actions.RegisterAction(QStringLiteral("Windows OS"), &TOrvShellExecute::staticMetaObject,
                         QStringLiteral("HSHELLEXECUTE"));
  actions.RegisterAction(QStringLiteral("Windows OS"), &TOrvCloseProcessAction::staticMetaObject,
                         QStringLiteral("CLOSEPROCESS"));
}

void RegisterPropertyEditors(IPackageLoadContext& context) {
  TOrvActionService& actions = context.ActionService();
  const QString str = QStringLiteral("QString");
  for (TOrvClass cls : {&TCopyFilesAction::staticMetaObject, &TMoveFilesAction::staticMetaObject}) {
    actions.RegisterPropertyEditor(str, cls, QStringLiteral("FileSpec"), &TFileNameEditEx::staticMetaObject);
    actions.RegisterPropertyEditor(str, cls, QStringLiteral("Target"), &TFileNameEditEx::staticMetaObject);
  }
  actions.RegisterPropertyEditor(str, &TRunProgramAction::staticMetaObject, QStringLiteral("ProgramName"),
                                 &TRunProgEditor::staticMetaObject);
  actions.RegisterPropertyEditor(str, &TRunProgramAction::staticMetaObject, QStringLiteral("StartInDir"),
                                 &TStartDirectoryEditor::staticMetaObject);
}

void RegisterPropertyPages(IPackageLoadContext& context) {
  TOrvActionService& actions = context.ActionService();
  actions.RegisterPropertyPages(&TCopyFilesAction::staticMetaObject, {&TCopyFrame::staticMetaObject});
  actions.RegisterPropertyPages(&TMoveFilesAction::staticMetaObject, {&TCopyFrame::staticMetaObject});
  actions.RegisterPropertyPages(&TFileIterator::staticMetaObject, {&TFileIteratorFrame::staticMetaObject});
  actions.RegisterPropertyPages(&TRunProgramAction::staticMetaObject, {&TRunProgramFrame::staticMetaObject});
  actions.RegisterPropertyPages(&TRunDosCMDAction::staticMetaObject,
                                {&TRunDosCmdFrame::staticMetaObject, &TRunDOSReadme::staticMetaObject});
  actions.RegisterPropertyPages(&TOrvShellExecute::staticMetaObject, {&TOrvShellExecuteFrame::staticMetaObject});
  actions.RegisterPropertyPages(&TOrvCloseProcessAction::staticMetaObject, {&TCloseProcessFrame::staticMetaObject});
}

void RegisterOptionPages(IPackageLoadContext&) {}

}  // namespace

ORV_PACKAGE_EXPORT void OrvRegister(IPackageLoadContext* context) {
  // Asked before the first step too: some units register their own pages along with their actions.
  RegisterActions(*context, context->IsDesignTime());
  if (!context->IsDesignTime()) return;
  RegisterPropertyEditors(*context);
  RegisterPropertyPages(*context);
  RegisterOptionPages(*context);
}

#include "OrvCommonActionsReg.moc"
