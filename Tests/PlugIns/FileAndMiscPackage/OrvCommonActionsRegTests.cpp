// The package's registration against its catalogue: every registered action
// sits in catalogue order with its category, name, type id, icon and help.
#include "OrvTestHost.h"

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPropertyEditors.h"
#include "Core/Host/OrvProject.h"
#include "Core/Sdk/OrvOptions.h"
#include "Core/Sdk/OrvServices.h"
#include "Core/Sdk/TOrvAction.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include <iterator>
#include <utility>
#include <vector>

// Declared by hand at global scope, ahead of the unnamed namespace, so that the tests can pass the
// package's own entry point to RegisterPackage. The signature has to follow the package's
// definition.
ORV_PACKAGE_EXPORT void OrvRegister(IPackageLoadContext* context);

namespace {

// Rows 14 and 22 use this value and so expect GetHelpTopicID to return 0. It is not the same as
// the -1 in row 55, which the action has to return itself.
constexpr int kHostTopic = 0;  // GetHelpTopicID not overridden

// The expected registration of one action. Category and image are compared with what the package
// registered, the other texts and the topic with what a created instance returns.
struct CatalogueRow {
  // Counts from 1 and equals the array index plus one. The order test needs the numbers to rise
  // down the table, so inserting a row means renumbering those after it.
  int number;
  const char* category;
  const char* name;
  // The key that joins a registered action to its row. It has to equal the class name in Qt's
  // meta-object, letter for letter.
  const char* className;
  // The same id stands in the type attribute of an action in a saved project and is the key of
  // kPages, so changing it affects more than this table.
  const char* typeId;
  // Base name of a PNG in the package's resources, without folder or extension. Several actions
  // may share one: rows 3 and 5 both use HDELETE_DIR.
  const char* image;
  int topic;
  // Null and an empty string lead to the same expectation: row 14 holds null, row 55 holds "", and
  // both want an empty file name from the action.
  const char* quickHelp;  // nullptr: not overridden
  const char* keywords;
};

// Row order is part of the expectation, because the registered action at index i is compared with
// row i. A new action needs a row at the place where the package registers it, and also an entry
// in kPages, since the page test requires both tables to have the same length.
const CatalogueRow kCatalogue[] = {
    {1, "Files & Directories", "If File/Folder Exists", "TFileExistsAction", "action.file.exists", "HCHECKFILE", 551,
     "Plugins\\CheckFileExists.html", "Directory FileSet Check"},
    {2, "Files & Directories", "Create Directory", "TCreateDirectoryAction", "action.directory.create", "HCREATE_DIR",
     552, "Plugins\\CreateDirectory.html", "Folder"},
    {3, "Files & Directories", "Delete Directory", "TDeleteDirectoryAction", "action.directory.delete", "HDELETE_DIR",
     553, "Plugins\\DeleteDirectory.html", "Folder"},
    {4, "Files & Directories", "Move Directory", "TOrvMoveDirectoryAction", "action.directory.move", "HMOVEDIR", 3110,
     "Plugins\\MoveDirectory.html", "Folder"},
    {5, "Files & Directories", "Clean Directory", "TCleanDirectoryAction", "action.directory.clean", "HDELETE_DIR",
     5531, nullptr, "Folder Directory Clean"},
    {6, "Files & Directories", "Delete File(s)", "TDeleteFilesAction", "action.files.delete", "HDELETE_FILE", 550,
     "Plugins\\DeleteFiles.html", ""},
    {7, "Files & Directories", "Copy File(s)", "TCopyFilesAction", "action.files.copy", "HCOPYFILES", 554,
     "Plugins\\CopyFiles.html", ""},
    {8, "Files & Directories", "Move File(s)", "TMoveFilesAction", "action.files.move", "HMOVEFILES", 555,
     "Plugins\\MoveFiles.html", ""},
    {9, "Files & Directories", "Set File Attributes", "TSetFileAttributesAction", "action.file.setattributes",
     "HSETFILEATTRIB", 556, "Plugins\\SetFileAttributes.html", ""},
    {10, "Iterators", "File/Fileset Iterator", "TFileIterator", "action.file.iterator", "HFILEITERATOR", 950,
     "Plugins\\FileIterator.html", ""},
    {11, "Iterators", "Folder Iterator", "TFolderIterator", "action.folder.iterator", "FOLDERITERATOR", 3210,
     "Plugins\\FolderIterator.html", ""},
    {12, "Registry & Ini", "Read Ini File", "TReadIniFileAction", "action.ini.read", "HREADINI", 930,
     "Plugins\\ReadIniFile.html", ""},
    {13, "Registry & Ini", "Write Ini File", "TWriteIniFileAction", "action.ini.write", "HWRITEINI", 940,
     "Plugins\\WriteIniFile.html", ""},
    {14, "Registry & Ini", "Erase Ini File Section", "TEraseIniFileSectionAction", "action.ini.section.erase",
     "HWRITEINI", kHostTopic, nullptr, ""},
    {15, "Misc", "Run Script", "TOrvScriptAction", "action.script.run", "SCRIPTACTION", 1590, "Plugins\\RunScript.html",
     ""},
    {16, "Files & Directories", "Touch File(s)", "TTouchFilesAction", "action.files.touch", "HTOUCHFILES", 980,
     "Plugins\\TouchFiles.html", "modified date time"},
    {17, "Windows OS", "Execute Program", "TRunProgramAction", "action.process.execute", "HEXECUTEPROG", 511,
     "Plugins\\RunProgram.html", "Run Launch Application Executable"},
    {18, "Windows OS", "Run DOS Command / Batch File", "TRunDosCMDAction", "action.doscmd.execute", "HRUNDOS", 512,
     "Plugins\\RunDosCommand.html", ""},
    {19, "Files & Directories", "Concatenate Files", "TConcatAction", "action.files.concat", "HCONCAT", 1610,
     "Plugins\\ConcatenateFiles.html", "join"},
    {20, "Disk Management", "Get Disk Free Space", "TDiskInfoAction", "action.disk.getfreespace", "HDISKSPACE", 1570,
     "Plugins\\DiskFreeSpace.html", "Drive"},
    {21, "Misc", "Get DateTime", "TDateTimeAction", "action.datetime.get", "HDATETIME", 1560,
     "Plugins\\GetDateTime.html", ""},
    {22, "Misc", "Get DateTime Difference", "TDateDiffAction", "action.datetime.diff", "HDATETIME", kHostTopic, nullptr,
     ""},
    {23, "Registry & Ini", "Read Registry Value", "TReadRegValueAction", "action.registry.read", "ORVREADREG", 1260,
     "Plugins\\ReadRegValue.html", ""},
    {24, "Registry & Ini", "Set Registry Value", "TSetRegValueAction", "action.registry.write", "ORVSETREG", 1260,
     "Plugins\\SetRegValue.html", ""},
    {25, "Registry & Ini", "Delete Registry Key/Value", "TDeleteRegValueAction", "action.registry.delete", "ORVDELREG",
     1260, "Plugins\\DeleteRegValue.html", ""},
    {26, "Files & Directories", "Rename File or Directory", "TRenameDirAction", "action.directory.rename",
     "HRENAMEFILE", 2460, "Plugins\\RenameDirectory.html", ""},
    {27, "Files & Directories", "Create Text File", "TOrvCreateTextFileAction", "action.textfile.create", "HCREATEFILE",
     3220, "Plugins\\CreateTextFile.html", "New"},
    {28, "Files & Directories", "Write to Text File", "TOrvWriteToTextFileAction", "action.textfile.write",
     "WRITETOTEXTFILE", 3230, "Plugins\\WriteToTextFile.html", "append"},
    {29, "Files & Directories", "Get File Size", "TOrvGetFileSizeAction", "action.file.getsize", "FILESIZE", 8230,
     "Plugins\\GetFileSize.html", ""},
    {30, "Windows OS", "If COM Class Registered", "TOrvIfCOMClassRegistered", "action.comclass.registered", "HIFCOMREG",
     5080, "Plugins\\IfCOMReg.html", ""},
    {31, "Files & Directories", "XCopy", "TOrvXCopyAction", "action.xcopy", "HXCOPY", 3240, "Plugins\\XCopy.html", ""},
    {32, "Files & Directories", "Robocopy", "TOrvRobocopyCopyAction", "action.robocopy.copy", "ROBOCOPYICON", 3252,
     "Plugins\\RobocopyCopy.html", ""},
    {33, "Files & Directories", "Run Robocopy Job", "TOrvRobocopyJobAction", "action.robocopy.job.execute",
     "ROBOCOPYJOB", 3251, "Plugins\\RobocopyJob.html", ""},
    {34, "Files & Directories", "Robocopy Move", "TOrvRobocopyMoveAction", "action.robocopy.move", "ROBOCOPYMOVE", 3254,
     "Plugins\\RobocopyMove.html", ""},
    {35, "Files & Directories", "Robocopy Mirror", "TOrvRobocopyMirrorAction", "action.robocopy.mirror",
     "ROBOCOPYMIRROR", 3253, "Plugins\\RobocopyMirror.html", ""},
    {36, "Files & Directories", "Read Text File", "TOrvReadTextFileAction", "action.textfile.read", "READTEXTFILE",
     3260, "Plugins\\ReadTextFile.html", ""},
    {37, "Iterators", "File Contents Iterator", "TReadTextFileIterator", "action.textfile.iterator",
     "READTEXTFILEITERATOR", 3270, "Plugins\\ReadFileIterator.html", ""},
    {38, "Iterators", "Ini File Iterator", "TIniFileIterator", "action.inifile.iterator", "INIFILEITERATOR", 3330,
     "Plugins\\IniFileIterator.html", ""},
    {39, "Files & Directories", "Extract Version Info", "TOrvExtractFileVerInfoAction",
     "action.file.versioninfo.extract", "EXTRACTFILEINFO", 3280, "Plugins\\ExtractFileVersion.html", ""},
    {40, "Iterators", "List Iterator", "TOrvListIterator", "action.list.iterator", "LISTITERATOR", 3140,
     "Plugins\\ListIterator.html", ""},
    {41, "Files & Directories", "Calculate File CRC32", "TOrvFileCRCAction", "action.file.crc", "CRC32", 3290,
     "Plugins\\FileCRC.html", ""},
    {42, "Files & Directories", "Calculate File MD5", "TOrvFileMD5Action", "action.file.hash.md5", "MD5", 3300,
     "Plugins\\FileMD5.html", ""},
    {43, "Windows OS", "Shell Execute", "TOrvShellExecute", "action.shell.execute", "HSHELLEXECUTE", 3200,
     "Plugins\\ShellExecute.html", ""},
    {44, "Files & Directories", "Text Replace (Deprecated)", "TTextReplaceAction", "action.textfile.replace",
     "TEXTREPLACE", 1290, "Plugins\\TextReplace.html", ""},
    {45, "Variables", "Save Variables to INI", "TOrvVariablesSaveAction", "action.variables.savetoini", "SAVEVARTOINI",
     3170, "Plugins\\VariablesSaveLoad.html", ""},
    {46, "Variables", "Load Variables from INI", "TOrvVariablesLoadAction", "action.variables.loadfromini",
     "LOADVARFROMINI", 3180, "Plugins\\VariablesSaveLoad.html", ""},
    {47, "Misc", "Text Find / Replace", "TOrvTextFindAction", "action.text.findreplace", "TEXTFIND", 5180,
     "Plugins\\TextFind.html", "String Regex"},
    {48, "Files & Directories", "File Compare", "TOrvFileCompareAction", "action.file.compare", "FILECOMPARE", 6090,
     "Plugins\\FileCompare.html", ""},
    {49, "Variables", "Log Variable Values", "TOrvLogVariablesAction", "action.variables.logvalues", "LOGVARIABLEVALS",
     6170, "Plugins\\LogVariableValues.html", ""},
    {50, "Windows OS", "Close Process", "TOrvCloseProcessAction", "action.process.close", "CLOSEPROCESS", 5550,
     "Plugins\\CloseProcess.html", "Window"},
    {51, "File Sets", "FileSet Copy/Move", "TOrvFileSetCopyMoveAction", "action.fileset.copymove", "FILESETCOPY", 6330,
     "FileSets.html", ""},
    {52, "Variables", "Replace Variables", "TOrvReplaceVariablesAction", "action.variable.replace", "REPLACEVARS", 7770,
     "Plugins\\ReplaceVars.html", ""},
    {53, "Misc", "Generate Random Number", "TOrvRandomNumberAction", "action.randomnumber.generate", "FILESIZE", 9000,
     "Plugins\\GenerateRandomNumber.html", ""},
    {54, "Misc", "Sort Text List", "TOrvSortAction", "action.textlist.sort", "HSORT", 33000, "Plugins\\SortText.html",
     ""},
    {55, "Misc", "Get Text At Index", "TOrvTextGetLineAction", "action.textlist.getline", "HSORT", -1, "", ""},
    {56, "Misc", "Image Manipulation", "TOrvImagesAction", "action.image.manipulate", "IMAGEACTION", 6750,
     "Plugins\\ImageManipulate.html", "JPG JPEG BMP TIF PNG GIF Rotate flip mirror resize"},
    {57, "Misc", "JPEG Lossless Transform", "TOrvJPEGLosslessTransformAction", "action.jpeg.lossless.tranform",
     "IMAGEACTION", 6760, "Plugins\\JPEGLosslessTransform.html", "JPG Rotate EXIF"},
    {58, "Misc", "Mutex/Lock File Action", "TOrvMutexAction", "action.mutex", "MUTEXACTION", 1565,
     "Plugins\\Mutex.html", "critical section"},
};

// Searches the table from the top and returns a pointer into it, which stays valid for the whole
// run. A class without a row gives null, which the caller must check before using the result.
const CatalogueRow* RowOf(const QString& className) {
  for (const CatalogueRow& row : kCatalogue)
    if (className == QLatin1String(row.className)) return &row;
  return nullptr;
}

// Walks the registered actions rather than the table, so an action with no row is reported by its
// class name. A row whose action was never registered goes unnoticed here; the count in the next
// test catches that.
TEST(CommonActionsRegistration, EveryActionMatchesTheCatalogueInItsOrder) {
  // False builds the host without the designer, which is enough for names, ids and icons. Each
  // test makes its own host, so registrations from one test do not show up in another.
  TOrvHost host(false);
  host.RegisterPackage(&OrvRegister);
  const auto& actions = host.ActionService().Actions();
  // Keeps the loop from passing emptily: with no registered actions it would check nothing.
  ASSERT_GE(actions.size(), 2u);
  // Below the first row's number, so the first action passes the order check wherever the list
  // starts.
  int lastNumber = 0;
  for (const TOrvRegisteredAction& a : actions) {
    const CatalogueRow* row = RowOf(QString::fromLatin1(a.actionClass->className()));
    // Has to be an ASSERT because row is dereferenced from the next line on.
    ASSERT_NE(row, nullptr) << a.actionClass->className() << " is not in the catalogue";
    // Adds the action's name to the failures below, which otherwise would not tell which pass of
    // the loop they came from.
    SCOPED_TRACE(row->name);
    // Strictly greater, so this catches duplicates as well as wrong order: row 7 registered twice
    // gives 7 > 7, and row 5 after row 6 gives 5 > 6, both false.
    EXPECT_GT(row->number, lastNumber) << "registered out of catalogue order";
    lastNumber = row->number;
    // Name, type id, help and keywords come from methods of the action, so an instance has to be
    // made. The unique_ptr deletes it at the end of the pass.
    std::unique_ptr<TOrvAction> action(TOrvActionService::CreateAction(a.actionClass));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(a.category, QLatin1String(row->category));
    EXPECT_EQ(a.image, QLatin1String(row->image));
    EXPECT_EQ(action->GetActionName(), QLatin1String(row->name));
    EXPECT_EQ(action->TypeId(), QLatin1String(row->typeId));
    EXPECT_EQ(action->GetHelpTopicID(), row->topic);
    // A null quickHelp is turned into "" first, so an action that does not override the method is
    // expected to return an empty name.
    EXPECT_EQ(action->GetQuickHelpFilename(), QLatin1String(row->quickHelp ? row->quickHelp : ""));
    EXPECT_EQ(action->GetActionKeywords(), QLatin1String(row->keywords));
    // QImage reports 0 by 0 when the resource is missing or cannot be decoded. The one size check
    // therefore covers a wrong image name, an icon left out of the resources and an icon of the
    // wrong size.
    QImage icon(QStringLiteral(":/OrvCommonActions/%1.png").arg(a.image));
    EXPECT_EQ(icon.size(), QSize(16, 16)) << "icon " << a.image.toStdString();
  }
}

// Complements the order test: equal counts and equal class names at each index mean that no row is
// missing, doubled or out of place.
TEST(CommonActionsRegistration, AllFiftyEightActionsAreRegisteredOnce) {
  TOrvHost host(false);
  host.RegisterPackage(&OrvRegister);
  const auto& actions = host.ActionService().Actions();
  // Stops here on a mismatch, since a longer action list would make the loop read past the end of
  // kCatalogue.
  ASSERT_EQ(actions.size(), std::size(kCatalogue));
  for (size_t i = 0; i < actions.size(); ++i)
    EXPECT_STREQ(actions[i].actionClass->className(), kCatalogue[i].className) << "row " << i + 1;
}

// The iterators' "Reset" in their places, the list separators after the List
// Iterator and the registry's constants with it (unsigned 32-bit roots, no 0x80000004).
TEST(CommonActionsRegistration, ScriptItemsComeInTheirPlaces) {
  TOrvHost host(false);
  host.RegisterPackage(&OrvRegister);
  // Each entry is flattened into one string, so a single list comparison covers the contents, the
  // number of entries and their order.
  QStringList methods;
  for (const TOrvScriptMethod& m : host.CoreScriptingService().Methods())
    methods << QString::fromLatin1(m.actionClass->className()) + "." + m.method + "=" + m.scriptName;
  // The order follows the iterators' places in the catalogue: rows 10, 11, 37, 38 and 40.
  EXPECT_EQ(methods, (QStringList{"TFileIterator.Reset=Reset", "TFolderIterator.Reset=Reset",
                                  "TReadTextFileIterator.Reset=Reset", "TIniFileIterator.Reset=Reset",
                                  "TOrvListIterator.Reset=Reset"}));
  QStringList constants;
  // Written as name, hexadecimal value and type, for example "HKEY_USERS=80000003:uint". The type
  // is part of the check because 0x80000003 held in a signed 32-bit int would be a negative number
  // to a script.
  for (const TOrvScriptConstant& c : host.CoreScriptingService().Constants())
    constants << c.name + "=" + QString::number(c.value.toULongLong(), 16) + ":" + c.value.typeName();
  // Three runs in registration order: the value types from 0 to 4, the registry roots, then the
  // list separators from 0 to 2. Moving a registration call in the package changes this list even
  // when no value changes.
  EXPECT_EQ(constants,
            (QStringList{"rtInteger=0:int", "rtString=1:int", "rtDWord=2:int", "rtBoolean=3:int",
                         "rtExpandString=4:int", "HKEY_CLASSES_ROOT=80000000:uint", "HKEY_CURRENT_USER=80000001:uint",
                         "HKEY_LOCAL_MACHINE=80000002:uint", "HKEY_USERS=80000003:uint",
                         "HKEY_CURRENT_CONFIG=80000005:uint", "lsCRLF=0:int", "lsTab=1:int", "lsCharacter=2:int"}));
  // The constants above are registered one by one, not as members of an enumeration type, so this
  // list stays empty.
  EXPECT_TRUE(host.CoreScriptingService().EnumTypes().empty());
  const QList<TOrvOptionsObject*> options = host.OptionsService().Options();
  // The next line takes the first element, so the count has to hold before it runs.
  ASSERT_EQ(options.size(), 1);
  EXPECT_STREQ(options[0]->metaObject()->className(), "TOrvRobocopyOptions");
}

// The pages expected for one action, found by its type id. The order of the pairs is the tab
// order, and an empty list states that the action has no page, as for action.script.run.
struct PageRow {
  const char* typeId;
  std::vector<std::pair<const char*, const char*>> pages;  // class, caption
};

// Rows are looked up by type id, so their own order does not matter, while the order of the pages
// inside a row does. A page class can serve several actions: TReadRegistryFrame appears for
// reading, writing and deleting registry values. The doubled ampersand in "Attributes && Security"
// is Qt's way to show one ampersand in a tab label, where a single one would mark a shortcut key.
const PageRow kPages[] = {
    {"action.file.exists", {{"TCheckFileFrame", "Details"}}},
    {"action.directory.create", {{"TCreateDirectoryFrame", "Details"}}},
    {"action.directory.delete", {{"TDeleteDirFrame", "Details"}}},
    {"action.directory.move", {{"TMoveDirectoryFrame", "Move Directory"}}},
    {"action.directory.clean", {{"TCleanDirectoryFrame", "Details"}}},
    {"action.files.delete", {{"TDeleteFilesFrame", "Details"}}},
    {"action.files.copy", {{"TCopyFrame", "Details"}}},
    {"action.files.move", {{"TCopyFrame", "Details"}}},
    {"action.file.setattributes", {{"TFileAttributeFrame", "Details"}}},
    {"action.file.iterator", {{"TFileIteratorFrame", "Details"}}},
    {"action.folder.iterator", {{"TFolderIteratorFrame", "Details"}}},
    {"action.ini.read", {{"TReadIniFrame", "Details"}}},
    {"action.ini.write", {{"TWriteIniFrame", "Details"}}},
    {"action.ini.section.erase", {{"TWriteIniFrame", "Details"}}},
    {"action.script.run", {}},
    {"action.files.touch", {{"TTouchFrame", "Details"}}},
    {"action.process.execute", {{"TRunProgramFrame", "Program"}}},
    {"action.doscmd.execute", {{"TRunDosCmdFrame", "Program"}, {"TRunDOSReadme", "Read Me"}}},
    {"action.files.concat", {{"TConcatFilesFrame", "Concat Files"}}},
    {"action.disk.getfreespace", {{"TDiskFreeSpaceFrame", "Get Drive Free Space"}}},
    {"action.datetime.get", {{"TGetDateTimeFrame", "GetDateTime"}}},
    {"action.datetime.diff", {{"TDateDiffActionFrame", "Date Diff"}}},
    {"action.registry.read", {{"TReadRegistryFrame", "Registry"}}},
    {"action.registry.write", {{"TReadRegistryFrame", "Registry"}}},
    {"action.registry.delete", {{"TReadRegistryFrame", "Registry"}}},
    {"action.directory.rename", {{"TRenameDirFrame", "Rename File or Directory"}}},
    {"action.textfile.create", {{"TCreateFileFrame", "Create Text File"}}},
    {"action.textfile.write", {{"TWriteToTextFileFrame", "Details"}}},
    {"action.file.getsize", {{"TGetFileSizeFrame", "Options"}}},
    {"action.comclass.registered", {{"TOrvIfCOMClassRegFrame", "COM Class"}}},
    {"action.xcopy",
     {{"TXCopyMainFrame", "Main"},
      {"TXCopyOptionsFrame", "Options"},
      {"TXCopyAttribFrame", "Attributes && Security"},
      {"TOrvXcopyExcludeFilesFrame", "Exclude Files"}}},
    {"action.robocopy.copy",
     {{"TRobocopyMainFrame", "Settings"},
      {"TRobocopyCopyOptionsFrame", "Options"},
      {"TRobocopyIncludeFrame", "Include"},
      {"TRobocopyExcludeFrame", "Exclude"},
      {"TOrvRobocopyIncludeFilesFrame", "Include Files"},
      {"TOrvRobocopyExcludeFilesFrame", "Exclude Files"},
      {"TOrvRobocopyExcludeDirFrame", "Exclude Dirs"},
      {"TRobocopyLogOptionsFrame", "Logging"}}},
    {"action.robocopy.job.execute",
     {{"TRobocopyMainFrame", "Settings"},
      {"TRobocopyJobsFrame", "Job Files"},
      {"TRobocopyLogOptionsFrame", "Logging"}}},
    {"action.robocopy.move",
     {{"TRobocopyMainFrame", "Settings"},
      {"TRobocopyMoveOptionsFrame", "Move Options"},
      {"TRobocopyIncludeFrame", "Include"},
      {"TRobocopyExcludeFrame", "Exclude"},
      {"TOrvRobocopyIncludeFilesFrame", "Include Files"},
      {"TOrvRobocopyExcludeFilesFrame", "Exclude Files"},
      {"TOrvRobocopyExcludeDirFrame", "Exclude Dirs"},
      {"TRobocopyLogOptionsFrame", "Logging"}}},
    {"action.robocopy.mirror",
     {{"TRobocopyMainFrame", "Settings"},
      {"TRobocopyIncludeFrame", "Include"},
      {"TRobocopyExcludeFrame", "Exclude"},
      {"TOrvRobocopyIncludeFilesFrame", "Include Files"},
      {"TOrvRobocopyExcludeFilesFrame", "Exclude Files"},
      {"TOrvRobocopyExcludeDirFrame", "Exclude Dirs"},
      {"TRobocopyMirrorOptionsFrame", "Options"},
      {"TRobocopyLogOptionsFrame", "Logging"}}},
    {"action.textfile.read", {{"TReadFileFrame", "Read File"}}},
    {"action.textfile.iterator", {{"TReadTextFileIteratorFrame", "Details"}}},
    {"action.inifile.iterator", {{"TIniFileIteratorFrame", "Details"}}},
    {"action.file.versioninfo.extract", {{"TExtractFileVersionInfoFrame", "Details"}}},
    {"action.list.iterator", {{"TListIteratorFrame", "Details"}, {"TListIteratorSeparatorFrame", "List Separator"}}},
    {"action.file.crc", {{"TFileCRCFrame", "Details"}}},
    {"action.file.hash.md5", {{"TFileMD5Frame", "Details"}}},
    {"action.shell.execute", {{"TOrvShellExecuteFrame", "Details"}}},
    {"action.textfile.replace", {{"TfrmTextReplace", "Details"}}},
    {"action.variables.savetoini",
     {{"TVariablesSaveLoadForm", "Details"}, {"TVariablesSaveOptionsFrame", "Save Options"}}},
    {"action.variables.loadfromini",
     {{"TVariablesSaveLoadForm", "Details"}, {"TVariablesLoadOptionsFrame", "Load Options"}}},
    {"action.text.findreplace",
     {{"TTextFindFrame", "Find String"},
      {"TTextFindReplaceFrame", "Replace"},
      {"TTextFindBehaviourFrame", "Behaviour"}}},
    {"action.file.compare", {{"TFileCompareFrame", "File Compare"}}},
    {"action.variables.logvalues", {{"TLogVarFrame", "Log Variables"}}},
    {"action.process.close", {{"TCloseProcessFrame", "Close Process"}}},
    {"action.fileset.copymove", {{"TFileSetCopyMoveFrame", "FileSet Copy"}}},
    {"action.variable.replace", {{"TReplaceVariablesFrame", "Replace Variables"}}},
    {"action.randomnumber.generate", {{"TRandomFrame", "Details"}}},
    {"action.textlist.sort", {{"TSortFrame", "Sort options"}}},
    {"action.textlist.getline", {{"TOrvTextGetLineFrame", "Get Line Options"}}},
    {"action.image.manipulate",
     {{"TImagesFilesFrame", "Source Images"},
      {"TImagesOutputFrame", "Output"},
      {"TImagesRotateFrame", "Rotate, Flip, Mirror"},
      {"TImagesResizeFrame", "Resize"}}},
    {"action.jpeg.lossless.tranform",
     {{"TJPEGLosslessTransformFilesFrame", "Files"}, {"TJPEGLosslessTransformFrame", "Lossless Transform"}}},
    {"action.mutex", {{"TMutexActionFrame", "Lock/Mutex"}}},
};

// Every action's pages in tab order, each with the caption it gives, and the
// Robocopy options page in the options dialog.
TEST(CommonActionsRegistration, EveryActionHasItsPagesInTabOrder) {
  // True builds the host with the designer, without which the package registers no pages and the
  // lookups below would come back empty.
  TOrvHost host(true);
  host.RegisterPackage(&OrvRegister);
  // Forces a decision about pages for a new action: a row in kCatalogue without a partner here
  // fails, even if the partner would only say that there are no pages.
  ASSERT_EQ(std::size(kPages), std::size(kCatalogue));
  for (const PageRow& row : kPages) {
    SCOPED_TRACE(row.typeId);
    // Starts from the id rather than the class, so this also checks that the service can find the
    // action by the name a project file uses.
    const TOrvClass cls = host.ActionService().FindByTypeId(QLatin1String(row.typeId));
    ASSERT_NE(cls, nullptr);
    const QList<TOrvClass> pages = host.ActionService().PropertyPages(cls);
    // The loop indexes pages by the expected count, so a shorter list must stop the test first.
    // For action.script.run both sizes are 0 and the loop body does not run.
    ASSERT_EQ(size_t(pages.size()), row.pages.size());
    for (size_t i = 0; i < row.pages.size(); ++i) {
      EXPECT_STREQ(pages[int(i)]->className(), row.pages[i].first);
      // newInstance works through the meta-object and needs a constructor marked Q_INVOKABLE.
      // Without one it returns null, and the cast below then gives null too. The page has no
      // parent, so the unique_ptr owns it.
      std::unique_ptr<QObject> page(pages[int(i)]->newInstance());
      // Gives null if the class is not known to Qt's meta-object system as an IPropertyPage, so a
      // plain widget registered by mistake fails on the next line.
      auto* propertyPage = qobject_cast<IPropertyPage*>(page.get());
      ASSERT_NE(propertyPage, nullptr) << row.pages[i].first;
      // The caption comes from the page object and not from the registration, which is why each
      // page has to be built. TWriteIniFrame, for instance, must answer "Details" for both of its
      // actions.
      EXPECT_EQ(propertyPage->PageName(), QLatin1String(row.pages[i].second)) << row.pages[i].first;
    }
  }
  const QList<TOrvOptionsObject*> options = host.OptionsService().Options();
  ASSERT_EQ(options.size(), 1);
  // Options pages are registered against the class of the options object, so its meta-object is
  // the key here, as the action class is for property pages.
  const QList<TOrvClass> optionPages = host.OptionsService().OptionPages(options[0]->metaObject());
  ASSERT_EQ(optionPages.size(), 1);
  EXPECT_STREQ(optionPages[0]->className(), "TRobocopyOptionsFrame");
}

// The counterpart of the page test: the same entry point runs in a host without the designer and
// must leave out editors, action pages and options pages, while the actions themselves are still
// registered.
TEST(CommonActionsRegistration, WithoutTheDesignerNoPageOrEditorIsRegistered) {
  TOrvHost host(false);
  host.RegisterPackage(&OrvRegister);
  EXPECT_TRUE(host.ActionService().PropertyEditors().empty());
  for (const TOrvRegisteredAction& a : host.ActionService().Actions())
    EXPECT_TRUE(host.ActionService().PropertyPages(a.actionClass).isEmpty()) << a.actionClass->className();
  // The options object is registered without the designer as well, as the script items test shows,
  // so this loop has something to go through.
  for (TOrvOptionsObject* options : host.OptionsService().Options())
    EXPECT_TRUE(host.OptionsService().OptionPages(options->metaObject()).isEmpty());
}

// Copy and move are separate classes that share TCopyFrame, so a change to that page or to its
// file name editor reaches both actions.
TEST(CommonActionsRegistration, CopyAndMoveShareOnePageAndTheFileNameEditor) {
  TOrvHost host(true);
  host.RegisterPackage(&OrvRegister);
  TOrvActionService& service = host.ActionService();
  const TOrvClass copy = service.FindByTypeId("action.files.copy");
  const TOrvClass move = service.FindByTypeId("action.files.move");
  // A null class would make the lookups below meaningless, so both ids have to resolve first.
  ASSERT_TRUE(copy && move);
  const QList<TOrvClass> pages = service.PropertyPages(copy);
  ASSERT_EQ(pages.size(), 1);
  EXPECT_STREQ(pages[0]->className(), "TCopyFrame");
  // Compares the lists of classes, so a second page added to move alone would fail here even with
  // the same first page.
  EXPECT_EQ(service.PropertyPages(move), pages);
  // Two actions times two properties give four lookups, so an editor registered for copy alone is
  // noticed at the first property of move.
  for (TOrvClass cls : {copy, move})
    for (const char* property : {"FileSpec", "Target"}) {
      // Editors are registered for a pair of class and property name, and null means that nothing
      // was registered for this pair.
      const TOrvClass editor = service.FindPropertyEditor(cls, property);
      ASSERT_NE(editor, nullptr) << property;
      std::unique_ptr<QObject> instance(editor->newInstance());
      // The cast also accepts a class derived from TFileNameEdit, so the editor may be a subclass
      // that sets its own filter and title. The three checks below compare what a newly made
      // instance offers before anyone configures it.
      auto* edit = qobject_cast<TFileNameEdit*>(instance.get());
      ASSERT_NE(edit, nullptr);
      EXPECT_EQ(edit->DefaultExt(), "*.*");
      // The label and the pattern are separated by a bar: "All Files(*.*)" is the text shown,
      // "*.*" the pattern applied.
      EXPECT_EQ(edit->Filter(), "All Files(*.*)|*.*");
      EXPECT_EQ(edit->Title(), "Select File");
    }
}

// Settings now bound to their members keep their names and types, so a
// project written by earlier versions loads value for value.
TEST(CommonActionsRegistration, AProjectWrittenBeforeStillLoads) {
  // The package has to be registered before the load, because the type attributes in the text are
  // resolved through this host's action service.
  TOrvHost host(false);
  host.RegisterPackage(&OrvRegister);
  // Five actions, addressed below by their position from 0 to 4. The property names and
  // enumeration texts are the saved format itself, so they must stay as they are when a member in
  // the code is renamed.
  const QByteArray text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<project>\n<variables></variables>\n<actions>\n"
      "<action type=\"action.files.copy\" enabled=\"TRUE\">"
      "<property name=\"FileSpec\">/in/a.txt</property><property name=\"Target\">/out</property>"
      "<property name=\"Force\">true</property><property name=\"TargetIsDir\">true</property>"
      "<property name=\"Overwrite\">false</property><property name=\"FailIfZeroFiles\">false</property>"
      "<property name=\"LogFilesAffected\">false</property><property name=\"Recurse\">true</property>"
      "</action>\n"
      "<action type=\"action.file.iterator\" enabled=\"TRUE\">"
      "<property name=\"FileSpec\">/src/*.c</property><property name=\"UseFileSet\">true</property>"
      "<property name=\"FileSetName\">Sources</property>"
      "<property name=\"IncludedAttributes\">iaDirectoriesOnly</property>"
      "</action>\n"
      "<action type=\"action.process.execute\" enabled=\"TRUE\">"
      "<property name=\"ProgramName\">/bin/make</property><property name=\"StartInDir\">/src</property>"
      "<property name=\"ReturnCodeToCheck\">4294967295</property>"
      "<property name=\"ReturnCodeComparator\">rcGreaterThan</property>"
      "<property name=\"EnableTimeout\">true</property><property name=\"TimeoutLength\">30</property>"
      "</action>\n"
      "<action type=\"action.shell.execute\" enabled=\"TRUE\">"
      "<property name=\"Action\">open</property><property name=\"WaitForCompletion\">true</property>"
      "</action>\n"
      "<action type=\"action.process.close\" enabled=\"TRUE\">"
      "<property name=\"ProcessID\">%PID%</property><property name=\"ProcessIDInt\">12</property>"
      "<property name=\"TimeoutLimit\">9</property><property name=\"SendWMClose\">true</property>"
      "</action>\n"
      "</actions>\n</project>\n";
  TOrvProject project;
  QString error;
  QStringList warnings;
  // Loads from memory, so no file has to exist. The checks below need a loaded project, hence the
  // ASSERT.
  ASSERT_TRUE(project.LoadFromText(text, "old.orvproj", host.ActionService(), &error, &warnings))
      << error.toStdString();
  // Checked apart from the result, since a load can return true and still leave warnings in the
  // list.
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'|').toStdString();
  // Protects the indexing below: the expected table uses positions 0 to 4.
  ASSERT_EQ(project.Actions().size(), 5);
  // One setting to read back: the action's position in the project, the property's name and the
  // value it should hold.
  struct Expected {
    int action;
    const char* name;
    QVariant value;
  };
  // The literal's type decides the text that is compared: true becomes "true" and 30 becomes "30".
  // The u on 4294967295 matters for the property behind it: this is the largest unsigned 32-bit
  // value, and a member of type int would read back as -1.
  const Expected expected[] = {
      {0, "Target", QStringLiteral("/out")},
      {0, "Force", true},
      {0, "Overwrite", false},
      {0, "FailIfZeroFiles", false},
      {0, "LogFilesAffected", false},
      {0, "Recurse", true},
      {1, "FileSpec", QStringLiteral("/src/*.c")},
      {1, "UseFileSet", true},
      {1, "FileSetName", QStringLiteral("Sources")},
      {1, "IncludedAttributes", QStringLiteral("iaDirectoriesOnly")},
      {2, "ProgramName", QStringLiteral("/bin/make")},
      {2, "StartInDir", QStringLiteral("/src")},
      {2, "ReturnCodeToCheck", 4294967295u},
      {2, "ReturnCodeComparator", QStringLiteral("rcGreaterThan")},
      {2, "EnableTimeout", true},
      {2, "TimeoutLength", 30},
      {3, "Action", QStringLiteral("open")},
      {3, "WaitForCompletion", true},
      {4, "ProcessID", QStringLiteral("%PID%")},
      {4, "ProcessIDInt", 12u},
      {4, "TimeoutLimit", 9},
      {4, "SendWMClose", true},
  };
  // QObject::property gives an invalid QVariant for an unknown name, and its text is empty. None
  // of the expected texts is empty, so a renamed or dropped property fails here instead of
  // matching by chance.
  for (const Expected& e : expected) {
    // Compared as text: enumerations read back as their names.
    EXPECT_EQ(project.Actions()[e.action]->property(e.name).toString(), e.value.toString()) << e.name;
  }
}

}  // namespace
