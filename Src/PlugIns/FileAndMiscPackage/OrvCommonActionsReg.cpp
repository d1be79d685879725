// Registration of the package: actions, script items and options in the
// palette's order first, then, with the designer present, editors and pages.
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
#include "PlugIns/FileAndMiscPackage/Files/OrvDeleteFilesAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvDeleteFilesFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvDirectoryActions.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvDiskFreeSpaceFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvDiskInfoAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvFileAttrib.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvFileAttribFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvFileOrDirFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvFileSetCopyMove.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvFileSetCopyMoveFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvGetFileSizeAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvGetFileSizeFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvMoveDirectoryAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvMoveDirectoryFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvRenameDirFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvRenameDirectoryAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvTouchFile.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvTouchFrame.h"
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

TOrvClass Meta(const QMetaObject& meta) { return &meta; }

// The palette in its order: category, class, pages in tab order, and the
// script items that follow the action. Icons, names and help are the classes' own.
std::vector<TOrvCatalogueRow> Catalogue() {
  const QString iterators = QStringLiteral("Iterators");
  const QString misc = QStringLiteral("Misc");
  const QString windows = QStringLiteral("Windows OS");
  const TOrvClass copyFrame = Meta(TCopyFrame::staticMetaObject);
  const auto row = [](const QString& category, const QMetaObject& action, const QMetaObject& page) {
    return TOrvCatalogueRow{category, Meta(action), {Meta(page)}};
  };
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
      // The Folder Iterator registers here, before the two iterators' "Reset".
      {.scriptItems = {TOrvScriptItem::Method(Meta(TFileIterator::staticMetaObject), QStringLiteral("Reset"))}},
      {misc, Meta(TOrvScriptAction::staticMetaObject)},
      row(kFiles, TTouchFilesAction::staticMetaObject, TTouchFrame::staticMetaObject),
      {windows, Meta(TRunProgramAction::staticMetaObject), {Meta(TRunProgramFrame::staticMetaObject)}},
      {windows,
       Meta(TRunDosCMDAction::staticMetaObject),
       {Meta(TRunDosCmdFrame::staticMetaObject), Meta(TRunDOSReadme::staticMetaObject)}},
      row(kFiles, TConcatAction::staticMetaObject, TConcatFilesFrame::staticMetaObject),
      row(QStringLiteral("Disk Management"), TDiskInfoAction::staticMetaObject, TDiskFreeSpaceFrame::staticMetaObject),
      row(kFiles, TRenameDirAction::staticMetaObject, TRenameDirFrame::staticMetaObject),
      row(kFiles, TOrvGetFileSizeAction::staticMetaObject, TGetFileSizeFrame::staticMetaObject),
      {windows, Meta(TOrvShellExecute::staticMetaObject), {Meta(TOrvShellExecuteFrame::staticMetaObject)}},
      {windows, Meta(TOrvCloseProcessAction::staticMetaObject), {Meta(TCloseProcessFrame::staticMetaObject)}},
      row(QStringLiteral("File Sets"), TOrvFileSetCopyMoveAction::staticMetaObject,
          TFileSetCopyMoveFrame::staticMetaObject),
  };
}

std::vector<TOrvEditorRow> Editors() {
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
  };
}

}  // namespace

ORV_PACKAGE_EXPORT void OrvRegister(IPackageLoadContext* context) {
  OrvRegisterCatalogue(*context, Catalogue(), Editors());
}

#include "OrvCommonActionsReg.moc"
