// Registration of the package: actions, script items and options in the
// palette's order first, then, with the designer present, editors and pages.
#include "Core/Designer/OrvPropertyEditors.h"
#include "Core/Sdk/OrvRegistration.h"
#include "PlugIns/FileAndMiscPackage/Files/FCopyMoveEditFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvCopyMove.h"
#include "PlugIns/FileAndMiscPackage/Iterators/OrvFileIterator.h"
#include "PlugIns/FileAndMiscPackage/Iterators/OrvFileIteratorFrame.h"
#include "PlugIns/FileAndMiscPackage/Iterators/OrvFolderIteratorAction.h"
#include "PlugIns/FileAndMiscPackage/Iterators/OrvFolderIteratorFrame.h"
#include "PlugIns/FileAndMiscPackage/Iterators/OrvListIteratorActoin.h"
#include "PlugIns/FileAndMiscPackage/Iterators/OrvListIteratorFrame.h"
#include "PlugIns/FileAndMiscPackage/Iterators/OrvListIteratorSeparatorFrame.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvDateDiffAction.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvDateDiffActionFrame.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvDateTimeAction.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvDateTimeFrame.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvRandomNumberAction.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvRandomNumberFrame.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvRunScriptAction.h"
#include "PlugIns/FileAndMiscPackage/Processes/FRunDosCmdFrame.h"
#include "PlugIns/FileAndMiscPackage/Processes/FRunDosCmdReadmeFrame.h"
#include "PlugIns/FileAndMiscPackage/Processes/FRunProg.h"
#include "PlugIns/FileAndMiscPackage/Processes/FRunProgFrame.h"
#include "PlugIns/FileAndMiscPackage/Processes/OrvCloseProcessAction.h"
#include "PlugIns/FileAndMiscPackage/Processes/OrvCloseProcessFrame.h"
#include "PlugIns/FileAndMiscPackage/Processes/OrvShellExecute.h"
#include "PlugIns/FileAndMiscPackage/Processes/OrvShellExecuteFrame.h"
#include "PlugIns/FileAndMiscPackage/Variables/OrvLogVariableValues.h"
#include "PlugIns/FileAndMiscPackage/Variables/OrvLogVariableValuesFrame.h"
#include "PlugIns/FileAndMiscPackage/Variables/OrvReplaceVariablesAction.h"
#include "PlugIns/FileAndMiscPackage/Variables/OrvReplaceVariablesFrame.h"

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
  return {
      {kFiles, Meta(TCopyFilesAction::staticMetaObject), {copyFrame}},
      {kFiles, Meta(TMoveFilesAction::staticMetaObject), {copyFrame}},
      {iterators, Meta(TFileIterator::staticMetaObject), {Meta(TFileIteratorFrame::staticMetaObject)}},
      {iterators, Meta(TFolderIterator::staticMetaObject), {Meta(TFolderIteratorFrame::staticMetaObject)}},
      {.scriptItems = {TOrvScriptItem::Method(Meta(TFileIterator::staticMetaObject), QStringLiteral("Reset")),
                       TOrvScriptItem::Method(Meta(TFolderIterator::staticMetaObject), QStringLiteral("Reset"))}},
      {misc, Meta(TOrvScriptAction::staticMetaObject)},
      {windows, Meta(TRunProgramAction::staticMetaObject), {Meta(TRunProgramFrame::staticMetaObject)}},
      {windows,
       Meta(TRunDosCMDAction::staticMetaObject),
       {Meta(TRunDosCmdFrame::staticMetaObject), Meta(TRunDOSReadme::staticMetaObject)}},
      {misc, Meta(TDateTimeAction::staticMetaObject), {Meta(TGetDateTimeFrame::staticMetaObject)}},
      {misc, Meta(TDateDiffAction::staticMetaObject), {Meta(TDateDiffActionFrame::staticMetaObject)}},
      {iterators,
       Meta(TOrvListIterator::staticMetaObject),
       {Meta(TListIteratorFrame::staticMetaObject), Meta(TListIteratorSeparatorFrame::staticMetaObject)},
       {TOrvScriptItem::Method(Meta(TOrvListIterator::staticMetaObject), QStringLiteral("Reset")),
        TOrvScriptItem::Constant(QStringLiteral("lsCRLF"), TOrvListIterator::lsCRLF),
        TOrvScriptItem::Constant(QStringLiteral("lsTab"), TOrvListIterator::lsTab),
        TOrvScriptItem::Constant(QStringLiteral("lsCharacter"), TOrvListIterator::lsCharacter)}},
      {windows, Meta(TOrvShellExecute::staticMetaObject), {Meta(TOrvShellExecuteFrame::staticMetaObject)}},
      {variables, Meta(TOrvLogVariablesAction::staticMetaObject), {Meta(TLogVarFrame::staticMetaObject)}},
      {windows, Meta(TOrvCloseProcessAction::staticMetaObject), {Meta(TCloseProcessFrame::staticMetaObject)}},
      {variables, Meta(TOrvReplaceVariablesAction::staticMetaObject), {Meta(TReplaceVariablesFrame::staticMetaObject)}},
      {misc, Meta(TOrvRandomNumberAction::staticMetaObject), {Meta(TRandomFrame::staticMetaObject)}},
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
  };
}

}  // namespace

ORV_PACKAGE_EXPORT void OrvRegister(IPackageLoadContext* context) {
  OrvRegisterCatalogue(*context, Catalogue(), Editors());
}

#include "OrvCommonActionsReg.moc"
