// Registration of the package: actions, script items and options in the
// palette's order first, then, with the designer present, editors and pages.
#include "Core/Designer/OrvPropertyEditors.h"
#include "Core/Sdk/OrvRegistration.h"
#include "PlugIns/FileAndMiscPackage/Files/FCopyMoveEditFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvCopyMove.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvCreateTextFileAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvReadTextFileAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvWriteToTextFileAction.h"
#include "PlugIns/FileAndMiscPackage/Images/OrvImageAction.h"
#include "PlugIns/FileAndMiscPackage/Images/OrvImageActionFrames.h"
#include "PlugIns/FileAndMiscPackage/Images/OrvJPEGLosslessTransformAction.h"
#include "PlugIns/FileAndMiscPackage/Images/OrvJPEGLosslessTransformFrames.h"
#include "PlugIns/FileAndMiscPackage/Iterators/OrvFileIterator.h"
#include "PlugIns/FileAndMiscPackage/Iterators/OrvFileIteratorFrame.h"
#include "PlugIns/FileAndMiscPackage/Iterators/OrvIniFileIteratorAction.h"
#include "PlugIns/FileAndMiscPackage/Iterators/OrvIniFileIteratorFrame.h"
#include "PlugIns/FileAndMiscPackage/Iterators/OrvReadTextFileIteratorAction.h"
#include "PlugIns/FileAndMiscPackage/Iterators/OrvReadTextFileIteratorFrame.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvMutexAction.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvMutexFrame.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvRunScriptAction.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvSortAction.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvTextFind.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvTextGetLineAction.h"
#include "PlugIns/FileAndMiscPackage/Processes/FRunDosCmdFrame.h"
#include "PlugIns/FileAndMiscPackage/Processes/FRunDosCmdReadmeFrame.h"
#include "PlugIns/FileAndMiscPackage/Processes/FRunProg.h"
#include "PlugIns/FileAndMiscPackage/Processes/FRunProgFrame.h"
#include "PlugIns/FileAndMiscPackage/Processes/OrvCloseProcessAction.h"
#include "PlugIns/FileAndMiscPackage/Processes/OrvCloseProcessFrame.h"
#include "PlugIns/FileAndMiscPackage/Processes/OrvIFCOMClassRegistered.h"
#include "PlugIns/FileAndMiscPackage/Processes/OrvIFCOMClassRegisteredFrame.h"
#include "PlugIns/FileAndMiscPackage/Processes/OrvShellExecute.h"
#include "PlugIns/FileAndMiscPackage/Processes/OrvShellExecuteFrame.h"
#include "PlugIns/FileAndMiscPackage/RegistryIni/OrvIniFile.h"
#include "PlugIns/FileAndMiscPackage/RegistryIni/OrvIniFileEditors.h"
#include "PlugIns/FileAndMiscPackage/RegistryIni/OrvReadIniFileFrame.h"
#include "PlugIns/FileAndMiscPackage/RegistryIni/OrvRegAction.h"
#include "PlugIns/FileAndMiscPackage/RegistryIni/OrvWriteIniFileFrame.h"
#include "PlugIns/FileAndMiscPackage/Variables/OrvVariablesLoadOptionsFrame.h"
#include "PlugIns/FileAndMiscPackage/Variables/OrvVariablesSaveLoadAction.h"
#include "PlugIns/FileAndMiscPackage/Variables/OrvVariablesSaveLoadFrame.h"
#include "PlugIns/FileAndMiscPackage/Variables/OrvVariablesSaveOptionsFrame.h"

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

TOrvClass Meta(const QMetaObject& meta) { return &meta; }

// The palette in its order: category, class, pages in tab order, and the
// script items that follow the action. Icons, names and help are the classes' own.
std::vector<TOrvCatalogueRow> Catalogue() {
  const QString iterators = QStringLiteral("Iterators");
  const QString misc = QStringLiteral("Misc");
  const QString windows = QStringLiteral("Windows OS");
  const TOrvClass copyFrame = Meta(TCopyFrame::staticMetaObject);
  const QString registryIni = QStringLiteral("Registry & Ini");
  const TOrvClass writeIniFrame = Meta(TWriteIniFrame::staticMetaObject);
  const QString variables = QStringLiteral("Variables");
  const TOrvClass saveLoadFrame = Meta(TVariablesSaveLoadForm::staticMetaObject);
  return {
      {kFiles, Meta(TCopyFilesAction::staticMetaObject), {copyFrame}},
      {kFiles, Meta(TMoveFilesAction::staticMetaObject), {copyFrame}},
      {iterators, Meta(TFileIterator::staticMetaObject), {Meta(TFileIteratorFrame::staticMetaObject)}},
      // The Folder Iterator registers here, before the two iterators' "Reset".
      {.scriptItems = {TOrvScriptItem::Method(Meta(TFileIterator::staticMetaObject), QStringLiteral("Reset"))}},
      // Text and INI files.
      {registryIni, Meta(TReadIniFileAction::staticMetaObject), {Meta(TReadIniFrame::staticMetaObject)}},
      {registryIni, Meta(TWriteIniFileAction::staticMetaObject), {writeIniFrame}},
      {registryIni, Meta(TEraseIniFileSectionAction::staticMetaObject), {writeIniFrame}},
      {misc, Meta(TOrvScriptAction::staticMetaObject)},
      {windows, Meta(TRunProgramAction::staticMetaObject), {Meta(TRunProgramFrame::staticMetaObject)}},
      {windows,
       Meta(TRunDosCMDAction::staticMetaObject),
       {Meta(TRunDosCmdFrame::staticMetaObject), Meta(TRunDOSReadme::staticMetaObject)}},
      // The registry unit registers its actions, constants, editors and page itself.
      {.unit = &RegisterActions},
      {kFiles, Meta(TOrvCreateTextFileAction::staticMetaObject)},
      {kFiles, Meta(TOrvWriteToTextFileAction::staticMetaObject)},
      {windows, Meta(TOrvIfCOMClassRegistered::staticMetaObject), {Meta(TOrvIfCOMClassRegFrame::staticMetaObject)}},
      {kFiles, Meta(TOrvReadTextFileAction::staticMetaObject)},
      {iterators,
       Meta(TReadTextFileIterator::staticMetaObject),
       {Meta(TReadTextFileIteratorFrame::staticMetaObject)},
       {TOrvScriptItem::Method(Meta(TReadTextFileIterator::staticMetaObject), QStringLiteral("Reset"))}},
      {iterators,
       Meta(TIniFileIterator::staticMetaObject),
       {Meta(TIniFileIteratorFrame::staticMetaObject)},
       {TOrvScriptItem::Method(Meta(TIniFileIterator::staticMetaObject), QStringLiteral("Reset"))}},
      {windows, Meta(TOrvShellExecute::staticMetaObject), {Meta(TOrvShellExecuteFrame::staticMetaObject)}},
      {variables,
       Meta(TOrvVariablesSaveAction::staticMetaObject),
       {saveLoadFrame, Meta(TVariablesSaveOptionsFrame::staticMetaObject)}},
      {variables,
       Meta(TOrvVariablesLoadAction::staticMetaObject),
       {saveLoadFrame, Meta(TVariablesLoadOptionsFrame::staticMetaObject)}},
      {misc, Meta(TOrvTextFindAction::staticMetaObject)},
      {windows, Meta(TOrvCloseProcessAction::staticMetaObject), {Meta(TCloseProcessFrame::staticMetaObject)}},
      {misc, Meta(TOrvSortAction::staticMetaObject)},
      {misc, Meta(TOrvTextGetLineAction::staticMetaObject)},
      {misc,
       Meta(TOrvImagesAction::staticMetaObject),
       {Meta(TImagesFilesFrame::staticMetaObject), Meta(TImagesOutputFrame::staticMetaObject),
        Meta(TImagesRotateFrame::staticMetaObject), Meta(TImagesResizeFrame::staticMetaObject)}},
      {misc,
       Meta(TOrvJPEGLosslessTransformAction::staticMetaObject),
       {Meta(TJPEGLosslessTransformFilesFrame::staticMetaObject), Meta(TJPEGLosslessTransformFrame::staticMetaObject)}},
      {misc, Meta(TOrvMutexAction::staticMetaObject), {Meta(TMutexActionFrame::staticMetaObject)}},
  };
}

std::vector<TOrvEditorRow> Editors() {
  const QString str = QStringLiteral("QString");
  const TOrvClass run = Meta(TRunProgramAction::staticMetaObject);
  return {
      {str,
       {Meta(TCopyFilesAction::staticMetaObject), Meta(TMoveFilesAction::staticMetaObject)},
       {QStringLiteral("FileSpec"), QStringLiteral("Target")},
       Meta(TFileNameEditEx::staticMetaObject)},
      {str, {run}, {QStringLiteral("ProgramName")}, Meta(TRunProgEditor::staticMetaObject)},
      {str, {run}, {QStringLiteral("StartInDir")}, Meta(TStartDirectoryEditor::staticMetaObject)},
      {str,
       {Meta(TReadIniFileAction::staticMetaObject), Meta(TWriteIniFileAction::staticMetaObject)},
       {QStringLiteral("IniFile")},
       Meta(TIniFileNameEdit::staticMetaObject)},
      {str,
       {Meta(TReadIniFileAction::staticMetaObject)},
       {QStringLiteral("VariableName")},
       Meta(TIniVariableEditor::staticMetaObject)},
  };
}

}  // namespace

ORV_PACKAGE_EXPORT void OrvRegister(IPackageLoadContext* context) {
  OrvRegisterCatalogue(*context, Catalogue(), Editors());
}

#include "OrvCommonActionsReg.moc"
