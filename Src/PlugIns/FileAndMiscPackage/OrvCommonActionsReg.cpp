// Registration of the package: actions, script items and options in the
// palette's order first, then, with the designer present, editors and pages.
// The unit is compiled into the package and into its design companion
// (ORV_COMMON_ACTIONS_DESIGN); each exports its own entry at the end.
#include "Core/Designer/OrvPropertyEditors.h"
#include "Core/Sdk/OrvRegistration.h"
#include "PlugIns/FileAndMiscPackage/Files/FCopyMoveEditFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvCheckFileAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvCheckFileFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvCleanDirectoryAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvCleanDirectoryFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvConcatFilesAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvConcatFilesFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvCopyMove.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvCreateTextFileAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvCreateTextFileFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvDeleteFilesAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvDeleteFilesFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvDirectoryActions.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvDiskFreeSpaceFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvDiskInfoAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvExtractFileVersionInfoAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvExtractFileVersionInfoFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvFileAttrib.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvFileAttribFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvFileCRCAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvFileChecksumFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvFileCompare.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvFileCompareFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvFileMD5Action.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvFileOrDirFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvFileSetCopyMove.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvFileSetCopyMoveFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvGetFileSizeAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvGetFileSizeFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvMoveDirectoryAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvMoveDirectoryFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvReadFileFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvReadTextFileAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvRenameDirFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvRenameDirectoryAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvRobocopyAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvRobocopyFrames.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvRobocopyOptions.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvTextReplaceAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvTextReplaceFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvTouchFile.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvTouchFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvWriteToTextFileAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvWriteToTextFileFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvXcopyAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvXcopyFrames.h"
#include "PlugIns/FileAndMiscPackage/Images/OrvImageAction.h"
#include "PlugIns/FileAndMiscPackage/Images/OrvImageActionFrames.h"
#include "PlugIns/FileAndMiscPackage/Images/OrvJPEGLosslessTransformAction.h"
#include "PlugIns/FileAndMiscPackage/Images/OrvJPEGLosslessTransformFrames.h"
#include "PlugIns/FileAndMiscPackage/Iterators/OrvFileIterator.h"
#include "PlugIns/FileAndMiscPackage/Iterators/OrvFileIteratorFrame.h"
#include "PlugIns/FileAndMiscPackage/Iterators/OrvFolderIteratorAction.h"
#include "PlugIns/FileAndMiscPackage/Iterators/OrvFolderIteratorFrame.h"
#include "PlugIns/FileAndMiscPackage/Iterators/OrvIniFileIteratorAction.h"
#include "PlugIns/FileAndMiscPackage/Iterators/OrvIniFileIteratorFrame.h"
#include "PlugIns/FileAndMiscPackage/Iterators/OrvListIteratorActoin.h"
#include "PlugIns/FileAndMiscPackage/Iterators/OrvListIteratorFrame.h"
#include "PlugIns/FileAndMiscPackage/Iterators/OrvListIteratorSeparatorFrame.h"
#include "PlugIns/FileAndMiscPackage/Iterators/OrvReadTextFileIteratorAction.h"
#include "PlugIns/FileAndMiscPackage/Iterators/OrvReadTextFileIteratorFrame.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvDateDiffAction.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvDateDiffActionFrame.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvDateTimeAction.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvDateTimeFrame.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvMutexAction.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvMutexFrame.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvRandomNumberAction.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvRandomNumberFrame.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvRunScriptAction.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvSortAction.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvSortFrame.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvTextFind.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvTextFindBehaviourFrame.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvTextFindFrame.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvTextFindReplaceFrame.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvTextGetLineAction.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvTextGetLineFrame.h"
#include "PlugIns/FileAndMiscPackage/OrvCommonActionsLibraries.h"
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
#include "PlugIns/FileAndMiscPackage/RegistryIni/OrvRegframe.h"
#include "PlugIns/FileAndMiscPackage/RegistryIni/OrvWriteIniFileFrame.h"
#include "PlugIns/FileAndMiscPackage/Variables/OrvLogVariableValues.h"
#include "PlugIns/FileAndMiscPackage/Variables/OrvLogVariableValuesFrame.h"
#include "PlugIns/FileAndMiscPackage/Variables/OrvReplaceVariablesAction.h"
#include "PlugIns/FileAndMiscPackage/Variables/OrvReplaceVariablesFrame.h"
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
  const QString variables = QStringLiteral("Variables");
  const TOrvClass copyFrame = Meta(TCopyFrame::staticMetaObject);
  const QString registryIni = QStringLiteral("Registry & Ini");
  const TOrvClass writeIniFrame = Meta(TWriteIniFrame::staticMetaObject);
  const TOrvClass robocopyMain = Meta(TRobocopyMainFrame::staticMetaObject);
  const TOrvClass robocopyInclude = Meta(TRobocopyIncludeFrame::staticMetaObject);
  const TOrvClass robocopyExclude = Meta(TRobocopyExcludeFrame::staticMetaObject);
  const TOrvClass robocopyIncludeFiles = Meta(TOrvRobocopyIncludeFilesFrame::staticMetaObject);
  const TOrvClass robocopyExcludeFiles = Meta(TOrvRobocopyExcludeFilesFrame::staticMetaObject);
  const TOrvClass robocopyExcludeDirs = Meta(TOrvRobocopyExcludeDirFrame::staticMetaObject);
  const TOrvClass robocopyJobs = Meta(TRobocopyJobsFrame::staticMetaObject);
  const TOrvClass robocopyLog = Meta(TRobocopyLogOptionsFrame::staticMetaObject);
  const auto row = [](const QString& category, const QMetaObject& action, const QMetaObject& page) {
    return TOrvCatalogueRow{category, Meta(action), {Meta(page)}};
  };
  const TOrvClass saveLoadFrame = Meta(TVariablesSaveLoadForm::staticMetaObject);
  return {
      row(kFiles, TFileExistsAction::staticMetaObject, TCheckFileFrame::staticMetaObject),
      row(kFiles, TCreateDirectoryAction::staticMetaObject, TCreateDirectoryFrame::staticMetaObject),
      row(kFiles, TDeleteDirectoryAction::staticMetaObject, TDeleteDirFrame::staticMetaObject),
      row(kFiles, TOrvMoveDirectoryAction::staticMetaObject, TMoveDirectoryFrame::staticMetaObject),
      row(kFiles, TCleanDirectoryAction::staticMetaObject, TCleanDirectoryFrame::staticMetaObject),
      row(kFiles, TDeleteFilesAction::staticMetaObject, TDeleteFilesFrame::staticMetaObject),
      {kFiles, Meta(TCopyFilesAction::staticMetaObject), {copyFrame}},
      {kFiles, Meta(TMoveFilesAction::staticMetaObject), {copyFrame}},
      row(kFiles, TSetFileAttributesAction::staticMetaObject, TFileAttributeFrame::staticMetaObject),
      {iterators, Meta(TFileIterator::staticMetaObject), {Meta(TFileIteratorFrame::staticMetaObject)}},
      {iterators, Meta(TFolderIterator::staticMetaObject), {Meta(TFolderIteratorFrame::staticMetaObject)}},
      {.scriptItems = {TOrvScriptItem::Method(Meta(TFileIterator::staticMetaObject), QStringLiteral("Reset")),
                       TOrvScriptItem::Method(Meta(TFolderIterator::staticMetaObject), QStringLiteral("Reset"))}},
      // Text and INI files.
      {registryIni, Meta(TReadIniFileAction::staticMetaObject), {Meta(TReadIniFrame::staticMetaObject)}},
      {registryIni, Meta(TWriteIniFileAction::staticMetaObject), {writeIniFrame}},
      {registryIni, Meta(TEraseIniFileSectionAction::staticMetaObject), {writeIniFrame}},
      {misc, Meta(TOrvScriptAction::staticMetaObject)},
      row(kFiles, TTouchFilesAction::staticMetaObject, TTouchFrame::staticMetaObject),
      {windows, Meta(TRunProgramAction::staticMetaObject), {Meta(TRunProgramFrame::staticMetaObject)}},
      {windows,
       Meta(TRunDosCMDAction::staticMetaObject),
       {Meta(TRunDosCmdFrame::staticMetaObject), Meta(TRunDOSReadme::staticMetaObject)}},
      row(kFiles, TConcatAction::staticMetaObject, TConcatFilesFrame::staticMetaObject),
      row(QStringLiteral("Disk Management"), TDiskInfoAction::staticMetaObject, TDiskFreeSpaceFrame::staticMetaObject),
      {misc, Meta(TDateTimeAction::staticMetaObject), {Meta(TGetDateTimeFrame::staticMetaObject)}},
      {misc, Meta(TDateDiffAction::staticMetaObject), {Meta(TDateDiffActionFrame::staticMetaObject)}},
      // The registry unit registers its actions, constants, editors and page itself.
      {.unit = &RegisterActions},
      row(kFiles, TRenameDirAction::staticMetaObject, TRenameDirFrame::staticMetaObject),
      {kFiles, Meta(TOrvCreateTextFileAction::staticMetaObject), {Meta(TCreateFileFrame::staticMetaObject)}},
      {kFiles, Meta(TOrvWriteToTextFileAction::staticMetaObject), {Meta(TWriteToTextFileFrame::staticMetaObject)}},
      row(kFiles, TOrvGetFileSizeAction::staticMetaObject, TGetFileSizeFrame::staticMetaObject),
      {windows, Meta(TOrvIfCOMClassRegistered::staticMetaObject), {Meta(TOrvIfCOMClassRegFrame::staticMetaObject)}},
      {kFiles,
       Meta(TOrvXCopyAction::staticMetaObject),
       {Meta(TXCopyMainFrame::staticMetaObject), Meta(TXCopyOptionsFrame::staticMetaObject),
        Meta(TXCopyAttribFrame::staticMetaObject), Meta(TOrvXcopyExcludeFilesFrame::staticMetaObject)}},
      {.optionsClass = Meta(TOrvRobocopyOptions::staticMetaObject),
       .optionsImage = QStringLiteral("ROBOCOPYICON"),
       .optionPages = {Meta(TRobocopyOptionsFrame::staticMetaObject)}},
      {kFiles,
       Meta(TOrvRobocopyCopyAction::staticMetaObject),
       {robocopyMain, Meta(TRobocopyCopyOptionsFrame::staticMetaObject), robocopyInclude, robocopyExclude,
        robocopyIncludeFiles, robocopyExcludeFiles, robocopyExcludeDirs, robocopyLog}},
      {kFiles, Meta(TOrvRobocopyJobAction::staticMetaObject), {robocopyMain, robocopyJobs, robocopyLog}},
      {kFiles,
       Meta(TOrvRobocopyMoveAction::staticMetaObject),
       {robocopyMain, Meta(TRobocopyMoveOptionsFrame::staticMetaObject), robocopyInclude, robocopyExclude,
        robocopyIncludeFiles, robocopyExcludeFiles, robocopyExcludeDirs, robocopyLog}},
      {kFiles,
       Meta(TOrvRobocopyMirrorAction::staticMetaObject),
       {robocopyMain, robocopyInclude, robocopyExclude, robocopyIncludeFiles, robocopyExcludeFiles, robocopyExcludeDirs,
        Meta(TRobocopyMirrorOptionsFrame::staticMetaObject), robocopyLog}},
      {kFiles, Meta(TOrvReadTextFileAction::staticMetaObject), {Meta(TReadFileFrame::staticMetaObject)}},
      {iterators,
       Meta(TReadTextFileIterator::staticMetaObject),
       {Meta(TReadTextFileIteratorFrame::staticMetaObject)},
       {TOrvScriptItem::Method(Meta(TReadTextFileIterator::staticMetaObject), QStringLiteral("Reset"))}},
      {iterators,
       Meta(TIniFileIterator::staticMetaObject),
       {Meta(TIniFileIteratorFrame::staticMetaObject)},
       {TOrvScriptItem::Method(Meta(TIniFileIterator::staticMetaObject), QStringLiteral("Reset"))}},
      {kFiles,
       Meta(TOrvExtractFileVerInfoAction::staticMetaObject),
       {Meta(TExtractFileVersionInfoFrame::staticMetaObject)}},
      {iterators,
       Meta(TOrvListIterator::staticMetaObject),
       {Meta(TListIteratorFrame::staticMetaObject), Meta(TListIteratorSeparatorFrame::staticMetaObject)},
       {TOrvScriptItem::Method(Meta(TOrvListIterator::staticMetaObject), QStringLiteral("Reset")),
        TOrvScriptItem::Constant(QStringLiteral("lsCRLF"), TOrvListIterator::lsCRLF),
        TOrvScriptItem::Constant(QStringLiteral("lsTab"), TOrvListIterator::lsTab),
        TOrvScriptItem::Constant(QStringLiteral("lsCharacter"), TOrvListIterator::lsCharacter)}},
      {kFiles, Meta(TOrvFileCRCAction::staticMetaObject), {Meta(TFileCRCFrame::staticMetaObject)}},
      {kFiles, Meta(TOrvFileMD5Action::staticMetaObject), {Meta(TFileMD5Frame::staticMetaObject)}},
      {windows, Meta(TOrvShellExecute::staticMetaObject), {Meta(TOrvShellExecuteFrame::staticMetaObject)}},
      {kFiles, Meta(TTextReplaceAction::staticMetaObject), {Meta(TfrmTextReplace::staticMetaObject)}},
      {variables,
       Meta(TOrvVariablesSaveAction::staticMetaObject),
       {saveLoadFrame, Meta(TVariablesSaveOptionsFrame::staticMetaObject)}},
      {variables,
       Meta(TOrvVariablesLoadAction::staticMetaObject),
       {saveLoadFrame, Meta(TVariablesLoadOptionsFrame::staticMetaObject)}},
      {misc,
       Meta(TOrvTextFindAction::staticMetaObject),
       {Meta(TTextFindFrame::staticMetaObject), Meta(TTextFindReplaceFrame::staticMetaObject),
        Meta(TTextFindBehaviourFrame::staticMetaObject)}},
      {kFiles, Meta(TOrvFileCompareAction::staticMetaObject), {Meta(TFileCompareFrame::staticMetaObject)}},
      {variables, Meta(TOrvLogVariablesAction::staticMetaObject), {Meta(TLogVarFrame::staticMetaObject)}},
      {windows, Meta(TOrvCloseProcessAction::staticMetaObject), {Meta(TCloseProcessFrame::staticMetaObject)}},
      row(QStringLiteral("File Sets"), TOrvFileSetCopyMoveAction::staticMetaObject,
          TFileSetCopyMoveFrame::staticMetaObject),
      {variables, Meta(TOrvReplaceVariablesAction::staticMetaObject), {Meta(TReplaceVariablesFrame::staticMetaObject)}},
      {misc, Meta(TOrvRandomNumberAction::staticMetaObject), {Meta(TRandomFrame::staticMetaObject)}},
      {misc, Meta(TOrvSortAction::staticMetaObject), {Meta(TSortFrame::staticMetaObject)}},
      {misc, Meta(TOrvTextGetLineAction::staticMetaObject), {Meta(TOrvTextGetLineFrame::staticMetaObject)}},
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

[[maybe_unused]] std::vector<TOrvEditorRow> Editors() {
  const QString str = QStringLiteral("QString");
  const TOrvClass run = Meta(TRunProgramAction::staticMetaObject);
  const TOrvClass dirEditor = Meta(TSelectDirectoryEditor::staticMetaObject);
  const TOrvClass fileEditor = Meta(TFileNameEdit::staticMetaObject);
  const TOrvClass attributes = Meta(TSetFileAttributesAction::staticMetaObject);
  return {
      {str, {Meta(TFileExistsAction::staticMetaObject)}, {QStringLiteral("FileOrDirectory")}, fileEditor},
      {str,
       {Meta(TCreateDirectoryAction::staticMetaObject), Meta(TDeleteDirectoryAction::staticMetaObject)},
       {QStringLiteral("FileOrDirectory")},
       dirEditor},
      {str,
       {Meta(TDeleteFilesAction::staticMetaObject)},
       {QStringLiteral("FileSpec")},
       Meta(TFileNameEditEx::staticMetaObject)},
      {str, {Meta(TCleanDirectoryAction::staticMetaObject)}, {QStringLiteral("Directory")}, dirEditor},
      {str,
       {Meta(TCopyFilesAction::staticMetaObject), Meta(TMoveFilesAction::staticMetaObject)},
       {QStringLiteral("FileSpec"), QStringLiteral("Target")},
       Meta(TFileNameEditEx::staticMetaObject)},
      {str, {attributes}, {QStringLiteral("FileSpec")}, fileEditor},
      {QString::fromLatin1(QMetaType::fromType<TCustomSetFileAttributesAction::TAttributeSetting>().name()),
       {attributes},
       {QStringLiteral("ReadOnly"), QStringLiteral("Archive"), QStringLiteral("SystemFile"), QStringLiteral("Hidden")},
       Meta(TFileAttributeEditor::staticMetaObject)},
      {str, {Meta(TTouchFilesAction::staticMetaObject)}, {QStringLiteral("FileSpec")}, fileEditor},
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

#ifdef ORV_COMMON_ACTIONS_DESIGN
// The companion's entry, called by the package when a designer loads it.
ORV_PACKAGE_EXPORT void OrvRegisterDesign(IPackageLoadContext* context) {
  OrvRegisterDesignPart(*context, Catalogue(), Editors());
  RegisterRegistryPages(*context);
}
#else
ORV_PACKAGE_EXPORT void OrvRegister(IPackageLoadContext* context) { OrvRegisterRunTimePart(*context, Catalogue()); }
#endif

#include "OrvCommonActionsReg.moc"
