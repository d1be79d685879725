// Registration of the package: actions, script items and options in the
// palette's order first, then, with the designer present, editors and pages.
// The unit is compiled into the package and into its design companion
// (ORV_COMMON_ACTIONS_DESIGN); each exports its own entry at the end.
#include "Core/Designer/OrvPropertyEditors.h"
#include "Core/Sdk/OrvDesignCompanion.h"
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

// Catalogue gives this category to more rows than any other. Categories shared by several rows are
// named once, here or at the top of Catalogue, so a change of wording reaches all their rows.
// "Disk Management" and "File Sets" serve one row each and are written in place.
const QString kFiles = QStringLiteral("Files & Directories");

// The host's file-name editor preset for any file.
class TFileNameEditEx : public TFileNameEdit {
  Q_OBJECT
public:
  // Invokable, so the meta-object can construct an editor through newInstance; Editors names this
  // class by its staticMetaObject alone. As Q_OBJECT stands in a source file here, the meta-object
  // code comes in through the .moc include at the end of the file, and linking would fail without
  // it.
  Q_INVOKABLE explicit TFileNameEditEx(QObject* parent = nullptr) : TFileNameEdit(parent) {
    // The presets are inherited members, which a derived class cannot name in its initialiser
    // list, so they are assigned after the base constructor has run and replace what it set.
    m_defaultExt = QStringLiteral("*.*");
    m_filter = QStringLiteral("All Files(*.*)|*.*");
    m_title = QStringLiteral("Select File");
  }
};

// The palette in its order: category, class, pages in tab order, and the
// script items that follow the action. Icons, names and help are the classes' own.
std::vector<TOrvCatalogueRow> Catalogue() {
  // Five rows use this category, and each of their classes gets a "Reset" script method. The file
  // and folder iterators have theirs in a separate row after both actions, so the order there is
  // action, action, Reset, Reset. The other three carry it in the fourth field of their own row.
  // The list iterator adds its three separator constants behind it.
  const QString iterators = QStringLiteral("Iterators");
  // TOrvScriptAction in this category is the one action in the list without a page: its row ends
  // after the class, which leaves the page list empty.
  const QString misc = QStringLiteral("Misc");
  // The DOS command row here lists two pages, the command page and then the readme page. Swapping
  // them in the braces would swap the tabs.
  const QString windows = QStringLiteral("Windows OS");
  const QString variables = QStringLiteral("Variables");
  // One page class serves both the copy and the move action, so a change to TCopyFrame has to suit
  // both. Editors pairs the same two actions for their FileSpec and Target properties.
  const TOrvClass copyFrame = &TCopyFrame::staticMetaObject;
  // Covers the three INI file actions only. The registry actions come from the row that holds
  // &RegisterActions, so changing this text does not reach them through this list.
  const QString registryIni = QStringLiteral("Registry & Ini");
  // Shared by writing a value and erasing a section; the page has to work for both action classes.
  const TOrvClass writeIniFrame = &TWriteIniFrame::staticMetaObject;
  // The Robocopy pages are named up front because the copy, job, move and mirror rows combine them
  // differently. This one is the first tab in all four. The options page of copy, move or mirror
  // is used once and is written in its row.
  const TOrvClass robocopyMain = &TRobocopyMainFrame::staticMetaObject;
  // This page and the next four form the filter block: include, exclude, include files, exclude
  // files, exclude directories. Copy, move and mirror list it in that order, and the job row has
  // none of it. Copy and move put their own options page before the block, mirror puts its own
  // after it.
  const TOrvClass robocopyInclude = &TRobocopyIncludeFrame::staticMetaObject;
  const TOrvClass robocopyExclude = &TRobocopyExcludeFrame::staticMetaObject;
  const TOrvClass robocopyIncludeFiles = &TOrvRobocopyIncludeFilesFrame::staticMetaObject;
  const TOrvClass robocopyExcludeFiles = &TOrvRobocopyExcludeFilesFrame::staticMetaObject;
  const TOrvClass robocopyExcludeDirs = &TOrvRobocopyExcludeDirFrame::staticMetaObject;
  // Used by the job row alone, between the main page and the log page.
  const TOrvClass robocopyJobs = &TRobocopyJobsFrame::staticMetaObject;
  // The last tab in all four Robocopy rows, so a new page belongs before it.
  const TOrvClass robocopyLog = &TRobocopyLogOptionsFrame::staticMetaObject;
  // Shorthand for an action with exactly one page: row(c, a, p) gives the same result as {c, a,
  // {p}}, and both forms appear below. The fields it does not name, such as the script items and
  // the unit, keep their defaults. An action with several pages or with script items needs the
  // braces.
  const auto row = [](const QString& category, TOrvClass action, TOrvClass page) {
    return TOrvCatalogueRow{category, action, {page}};
  };
  // The first tab of both the save and the load action; each adds an options page of its own as
  // the second.
  const TOrvClass saveLoadFrame = &TVariablesSaveLoadForm::staticMetaObject;
  // The position of a row is its place in the palette, so a new action goes where it should appear
  // and not simply at the end. Rows come in four kinds: an action with its pages, script items
  // alone, an options class with its image and pages, and a unit given as a function. The last
  // three name their fields, which must follow the order of declaration in the row type. The
  // Robocopy options row stands just ahead of the four Robocopy actions. Classes are given as
  // addresses of static meta-objects, so building the list creates no action or page.
  return {
      row(kFiles, &TFileExistsAction::staticMetaObject, &TCheckFileFrame::staticMetaObject),
      row(kFiles, &TCreateDirectoryAction::staticMetaObject, &TCreateDirectoryFrame::staticMetaObject),
      row(kFiles, &TDeleteDirectoryAction::staticMetaObject, &TDeleteDirFrame::staticMetaObject),
      row(kFiles, &TOrvMoveDirectoryAction::staticMetaObject, &TMoveDirectoryFrame::staticMetaObject),
      row(kFiles, &TCleanDirectoryAction::staticMetaObject, &TCleanDirectoryFrame::staticMetaObject),
      row(kFiles, &TDeleteFilesAction::staticMetaObject, &TDeleteFilesFrame::staticMetaObject),
      {kFiles, &TCopyFilesAction::staticMetaObject, {copyFrame}},
      {kFiles, &TMoveFilesAction::staticMetaObject, {copyFrame}},
      row(kFiles, &TSetFileAttributesAction::staticMetaObject, &TFileAttributeFrame::staticMetaObject),
      {iterators, &TFileIterator::staticMetaObject, {&TFileIteratorFrame::staticMetaObject}},
      {iterators, &TFolderIterator::staticMetaObject, {&TFolderIteratorFrame::staticMetaObject}},
      {.scriptItems = {TOrvScriptItem::Method(&TFileIterator::staticMetaObject, QStringLiteral("Reset")),
                       TOrvScriptItem::Method(&TFolderIterator::staticMetaObject, QStringLiteral("Reset"))}},
      // Text and INI files.
      {registryIni, &TReadIniFileAction::staticMetaObject, {&TReadIniFrame::staticMetaObject}},
      {registryIni, &TWriteIniFileAction::staticMetaObject, {writeIniFrame}},
      {registryIni, &TEraseIniFileSectionAction::staticMetaObject, {writeIniFrame}},
      {misc, &TOrvScriptAction::staticMetaObject},
      row(kFiles, &TTouchFilesAction::staticMetaObject, &TTouchFrame::staticMetaObject),
      {windows, &TRunProgramAction::staticMetaObject, {&TRunProgramFrame::staticMetaObject}},
      {windows,
       &TRunDosCMDAction::staticMetaObject,
       {&TRunDosCmdFrame::staticMetaObject, &TRunDOSReadme::staticMetaObject}},
      row(kFiles, &TConcatAction::staticMetaObject, &TConcatFilesFrame::staticMetaObject),
      row(QStringLiteral("Disk Management"), &TDiskInfoAction::staticMetaObject,
          &TDiskFreeSpaceFrame::staticMetaObject),
      {misc, &TDateTimeAction::staticMetaObject, {&TGetDateTimeFrame::staticMetaObject}},
      {misc, &TDateDiffAction::staticMetaObject, {&TDateDiffActionFrame::staticMetaObject}},
      // The registry unit registers its actions, constants, editors and page itself.
      {.unit = &RegisterActions},
      row(kFiles, &TRenameDirAction::staticMetaObject, &TRenameDirFrame::staticMetaObject),
      {kFiles, &TOrvCreateTextFileAction::staticMetaObject, {&TCreateFileFrame::staticMetaObject}},
      {kFiles, &TOrvWriteToTextFileAction::staticMetaObject, {&TWriteToTextFileFrame::staticMetaObject}},
      row(kFiles, &TOrvGetFileSizeAction::staticMetaObject, &TGetFileSizeFrame::staticMetaObject),
      {windows, &TOrvIfCOMClassRegistered::staticMetaObject, {&TOrvIfCOMClassRegFrame::staticMetaObject}},
      {kFiles,
       &TOrvXCopyAction::staticMetaObject,
       {&TXCopyMainFrame::staticMetaObject, &TXCopyOptionsFrame::staticMetaObject, &TXCopyAttribFrame::staticMetaObject,
        &TOrvXcopyExcludeFilesFrame::staticMetaObject}},
      {.optionsClass = &TOrvRobocopyOptions::staticMetaObject,
       .optionsImage = QStringLiteral("ROBOCOPYICON"),
       .optionPages = {&TRobocopyOptionsFrame::staticMetaObject}},
      {kFiles,
       &TOrvRobocopyCopyAction::staticMetaObject,
       {robocopyMain, &TRobocopyCopyOptionsFrame::staticMetaObject, robocopyInclude, robocopyExclude,
        robocopyIncludeFiles, robocopyExcludeFiles, robocopyExcludeDirs, robocopyLog}},
      {kFiles, &TOrvRobocopyJobAction::staticMetaObject, {robocopyMain, robocopyJobs, robocopyLog}},
      {kFiles,
       &TOrvRobocopyMoveAction::staticMetaObject,
       {robocopyMain, &TRobocopyMoveOptionsFrame::staticMetaObject, robocopyInclude, robocopyExclude,
        robocopyIncludeFiles, robocopyExcludeFiles, robocopyExcludeDirs, robocopyLog}},
      {kFiles,
       &TOrvRobocopyMirrorAction::staticMetaObject,
       {robocopyMain, robocopyInclude, robocopyExclude, robocopyIncludeFiles, robocopyExcludeFiles, robocopyExcludeDirs,
        &TRobocopyMirrorOptionsFrame::staticMetaObject, robocopyLog}},
      {kFiles, &TOrvReadTextFileAction::staticMetaObject, {&TReadFileFrame::staticMetaObject}},
      {iterators,
       &TReadTextFileIterator::staticMetaObject,
       {&TReadTextFileIteratorFrame::staticMetaObject},
       {TOrvScriptItem::Method(&TReadTextFileIterator::staticMetaObject, QStringLiteral("Reset"))}},
      {iterators,
       &TIniFileIterator::staticMetaObject,
       {&TIniFileIteratorFrame::staticMetaObject},
       {TOrvScriptItem::Method(&TIniFileIterator::staticMetaObject, QStringLiteral("Reset"))}},
      {kFiles, &TOrvExtractFileVerInfoAction::staticMetaObject, {&TExtractFileVersionInfoFrame::staticMetaObject}},
      {iterators,
       &TOrvListIterator::staticMetaObject,
       {&TListIteratorFrame::staticMetaObject, &TListIteratorSeparatorFrame::staticMetaObject},
       {TOrvScriptItem::Method(&TOrvListIterator::staticMetaObject, QStringLiteral("Reset")),
        TOrvScriptItem::Constant(QStringLiteral("lsCRLF"), TOrvListIterator::lsCRLF),
        TOrvScriptItem::Constant(QStringLiteral("lsTab"), TOrvListIterator::lsTab),
        TOrvScriptItem::Constant(QStringLiteral("lsCharacter"), TOrvListIterator::lsCharacter)}},
      {kFiles, &TOrvFileCRCAction::staticMetaObject, {&TFileCRCFrame::staticMetaObject}},
      {kFiles, &TOrvFileMD5Action::staticMetaObject, {&TFileMD5Frame::staticMetaObject}},
      {windows, &TOrvShellExecute::staticMetaObject, {&TOrvShellExecuteFrame::staticMetaObject}},
      {kFiles, &TTextReplaceAction::staticMetaObject, {&TfrmTextReplace::staticMetaObject}},
      {variables,
       &TOrvVariablesSaveAction::staticMetaObject,
       {saveLoadFrame, &TVariablesSaveOptionsFrame::staticMetaObject}},
      {variables,
       &TOrvVariablesLoadAction::staticMetaObject,
       {saveLoadFrame, &TVariablesLoadOptionsFrame::staticMetaObject}},
      {misc,
       &TOrvTextFindAction::staticMetaObject,
       {&TTextFindFrame::staticMetaObject, &TTextFindReplaceFrame::staticMetaObject,
        &TTextFindBehaviourFrame::staticMetaObject}},
      {kFiles, &TOrvFileCompareAction::staticMetaObject, {&TFileCompareFrame::staticMetaObject}},
      {variables, &TOrvLogVariablesAction::staticMetaObject, {&TLogVarFrame::staticMetaObject}},
      {windows, &TOrvCloseProcessAction::staticMetaObject, {&TCloseProcessFrame::staticMetaObject}},
      row(QStringLiteral("File Sets"), &TOrvFileSetCopyMoveAction::staticMetaObject,
          &TFileSetCopyMoveFrame::staticMetaObject),
      {variables, &TOrvReplaceVariablesAction::staticMetaObject, {&TReplaceVariablesFrame::staticMetaObject}},
      {misc, &TOrvRandomNumberAction::staticMetaObject, {&TRandomFrame::staticMetaObject}},
      {misc, &TOrvSortAction::staticMetaObject, {&TSortFrame::staticMetaObject}},
      {misc, &TOrvTextGetLineAction::staticMetaObject, {&TOrvTextGetLineFrame::staticMetaObject}},
      {misc,
       &TOrvImagesAction::staticMetaObject,
       {&TImagesFilesFrame::staticMetaObject, &TImagesOutputFrame::staticMetaObject,
        &TImagesRotateFrame::staticMetaObject, &TImagesResizeFrame::staticMetaObject}},
      {misc,
       &TOrvJPEGLosslessTransformAction::staticMetaObject,
       {&TJPEGLosslessTransformFilesFrame::staticMetaObject, &TJPEGLosslessTransformFrame::staticMetaObject}},
      {misc, &TOrvMutexAction::staticMetaObject, {&TMutexActionFrame::staticMetaObject}},
  };
}

// Only the companion's entry calls this. The package build compiles it without a caller, and the
// attribute keeps the compiler from warning about that. Each row ties an editor class to
// properties, found by type name, owning classes and property names.
[[maybe_unused]] std::vector<TOrvEditorRow> Editors() {
  // The type name as the meta-object system spells it. The attribute setting below is a nested
  // type, so its name is taken from QMetaType and follows the type if that is renamed.
  const QString str = QStringLiteral("QString");
  const TOrvClass run = &TRunProgramAction::staticMetaObject;
  const TOrvClass dirEditor = &TSelectDirectoryEditor::staticMetaObject;
  // The plain file editor, for checking a file, setting attributes and touching files. Deleting,
  // copying and moving use TFileNameEditEx with its any-file presets instead.
  const TOrvClass fileEditor = &TFileNameEdit::staticMetaObject;
  // Appears in two rows because its properties differ in type: FileSpec is a QString, while the
  // four attributes share TAttributeSetting and its editor.
  const TOrvClass attributes = &TSetFileAttributesAction::staticMetaObject;
  // A row covers each listed class with each listed property: copy and move with FileSpec and
  // Target make four pairs from one row, and the attribute row makes four from one class. Property
  // names are plain strings, so renaming a property in an action still compiles here and leaves
  // its row naming something that no longer exists. Change both together.
  return {
      {str, {&TFileExistsAction::staticMetaObject}, {QStringLiteral("FileOrDirectory")}, fileEditor},
      {str,
       {&TCreateDirectoryAction::staticMetaObject, &TDeleteDirectoryAction::staticMetaObject},
       {QStringLiteral("FileOrDirectory")},
       dirEditor},
      {str, {&TDeleteFilesAction::staticMetaObject}, {QStringLiteral("FileSpec")}, &TFileNameEditEx::staticMetaObject},
      {str, {&TCleanDirectoryAction::staticMetaObject}, {QStringLiteral("Directory")}, dirEditor},
      {str,
       {&TCopyFilesAction::staticMetaObject, &TMoveFilesAction::staticMetaObject},
       {QStringLiteral("FileSpec"), QStringLiteral("Target")},
       &TFileNameEditEx::staticMetaObject},
      {str, {attributes}, {QStringLiteral("FileSpec")}, fileEditor},
      {QString::fromLatin1(QMetaType::fromType<TCustomSetFileAttributesAction::TAttributeSetting>().name()),
       {attributes},
       {QStringLiteral("ReadOnly"), QStringLiteral("Archive"), QStringLiteral("SystemFile"), QStringLiteral("Hidden")},
       &TFileAttributeEditor::staticMetaObject},
      {str, {&TTouchFilesAction::staticMetaObject}, {QStringLiteral("FileSpec")}, fileEditor},
      {str, {run}, {QStringLiteral("ProgramName")}, &TRunProgEditor::staticMetaObject},
      {str, {run}, {QStringLiteral("StartInDir")}, &TStartDirectoryEditor::staticMetaObject},
      {str,
       {&TReadIniFileAction::staticMetaObject, &TWriteIniFileAction::staticMetaObject},
       {QStringLiteral("IniFile")},
       &TIniFileNameEdit::staticMetaObject},
      {str,
       {&TReadIniFileAction::staticMetaObject},
       {QStringLiteral("VariableName")},
       &TIniVariableEditor::staticMetaObject},
  };
}

}  // namespace

#ifdef ORV_COMMON_ACTIONS_DESIGN
// The companion's entry, called by the package when a designer loads it.
ORV_PACKAGE_EXPORT void OrvRegisterDesign(IPackageLoadContext* context) {
  // Builds the catalogue anew from the same source as the package's own entry, so both libraries
  // describe the same rows in the same order. The context is dereferenced at once and must not be
  // null.
  OrvRegisterDesignRows(*context, Catalogue(), Editors());
  // Needed as a separate call because the catalogue holds the registry unit only as a function
  // pointer, so its rows say nothing about the registry pages.
  RegisterRegistryPages(*context);
}
#else
// The two entries exclude each other: a build with ORV_COMMON_ACTIONS_DESIGN exports
// OrvRegisterDesign, any other build exports this one. Here too the context must not be null.
ORV_PACKAGE_EXPORT void OrvRegister(IPackageLoadContext* context) {
  // OrvPackageFolder is not called here; its address is passed as a point inside this library,
  // next to a companion path that is relative and means nothing without a base folder. The editors
  // are left to the companion's entry.
  OrvRegisterWithCompanion(*context, Catalogue(), reinterpret_cast<const void*>(&OrvPackageFolder),
                           QString::fromLatin1(kOrvDesignCompanion));
}
#endif

#include "OrvCommonActionsReg.moc"
