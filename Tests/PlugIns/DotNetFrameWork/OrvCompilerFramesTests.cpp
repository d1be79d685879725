// The direct compilers' five pages and the code-page picker, offscreen.
#include "Core/Base/OrvTextCodec.h"
#include "Core/Host/OrvHost.h"
#include "Forms/OrvDialogRunner.h"
#include "Forms/OrvPathEditor.h"
#include "OrvDotNetFake.h"
#include "OrvFakeUIServices.h"
#include "OrvFindControl.h"
#include "OrvTestHost.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvCSharpCompilerAssembliesFrame.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvCSharpCompilerDebuggingFrame.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvCSharpCompilerMainFrame.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvCSharpCompilerOptionsFrame.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvCSharpCompilerResourcesFrame.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvCodePageForm.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvCompilerBaseFrames.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvDotNetCompilers.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvJSharpCompilerAssembliesFrame.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvJSharpCompilerDebuggingFrame.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvJSharpCompilerMainFrame.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvJSharpCompilerOptionsFrame.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvJSharpCompilerResourcesFrame.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvVBDOTNETCompilerMainFrame.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvVBDotNetCompilerAssembliesFrame.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvVBDotNetCompilerOptionsFrame.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvVBDotNetCompilerResourcesFrame.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvVBDotNetDebuggingFrame.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaProperty>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

// The package's entry point; registering through it makes the test see the pages that the package
// really attaches to each action.
extern "C" void OrvRegister(IPackageLoadContext* context);

namespace {

// A value unlike the default for every stored setting the pages edit.
void SetEverything(TOrvAction& action) {
  // Goes through the meta object rather than a list of names, so a property added to an action is
  // covered without touching this function.
  const QMetaObject* meta = action.metaObject();
  for (int i = 0; i < meta->propertyCount(); ++i) {
    const QMetaProperty p = meta->property(i);
    const QString name = QLatin1String(p.name());
    // These properties keep their defaults. The comparison in the test skips the same four names,
    // so the two lists have to change together.
    if (name == QLatin1String("SDKVersion") || name == QLatin1String("OverrideSDKDefault") ||
        name == QLatin1String("Architecture") || name == QLatin1String("objectName"))
      continue;
    // Picks the last enum key, or the one before it when the last is already set: with five keys a
    // value of 0 becomes the key at index 4, and a value of 4 the key at index 3. This compares a
    // value with an index, so it relies on enum values that count up from 0. A property of a type
    // not handled in this chain keeps its default.
    if (p.isEnumType())
      p.write(&action, p.enumerator().value(p.enumerator().keyCount() - 1 -
                                            (p.read(&action).toInt() == p.enumerator().keyCount() - 1)));
    else if (p.typeId() == QMetaType::Bool)
      p.write(&action, !p.read(&action).toBool());
    else if (p.typeId() == QMetaType::QString)
      p.write(&action, name + QStringLiteral("-value"));
    else if (p.typeId() == QMetaType::QStringList)
      p.write(&action, QStringList{"pkg.a=One", "pkg.b=Two"});
  }
}

// The create function is called twice for each case, because the test needs two separate actions
// of the same class; the caller owns each one.
struct PagesCase {
  const char* name;
  std::function<TOrvAction*()> create;
  QStringList pages;
  QStringList captions;
  QStringList unedited;  // stored settings no page edits
};

// Pages and captions are listed in tab order. The doubled ampersand in a caption is Qt's way to
// show a single one, as one alone would mark a shortcut key.
const PagesCase kPagesCases[] = {
    {"csharp",
     [] { return new TOrvCSharpCompilerAction; },
     {"TCSharpCompilerMainFrame", "TCSharpCompilerOptionsFrame", "TCSharpCompilerDebuggingFrame",
      "TCSharpCompilerAssembliesFrame", "TCSharpCompilerResourcesFrame"},
     {"Files && Directories", "Options", "Debugging", "Assemblies", "Resources"},
     {"KeepResponseFile", "EnableTimeout", "TimeoutLength"}},
    {"vbnet",
     [] { return new TOrvVBDotNetCompilerAction; },
     {"TVBDOTNETCompilerMainFrame", "TVBDotNetCompilerOptionsFrame", "TVBDotNetDebuggingFrame",
      "TVBDotNetCompilerAssembliesFrame", "TVBDotNetCompilerResourcesFrame"},
     {"Files && Directories", "Options", "Debugging", "Assemblies", "Resources && Language"},
     {"KeepResponseFile", "EnableTimeout", "TimeoutLength"}},
    {"jsharp",
     [] { return new TOrvJSharpCompilerAction; },
     {"TJSharpCompilerMainFrame", "TJSharpCompilerOptionsFrame", "TJSharpCompilerDebuggingFrame",
      "TJSharpCompilerAssembliesFrame", "TJSharpCompilerResourcesFrame"},
     {"Files && Directories", "Options", "Debugging", "Assemblies", "Resources"},
     // J# stores modules but its pages have no control for them.
     {"KeepResponseFile", "EnableTimeout", "TimeoutLength", "Modules"}},
};

class OrvCompilerFrames : public ::testing::TestWithParam<PagesCase> {};

// Every setting goes through its page and back; the registered pages are these, in tab order.
TEST_P(OrvCompilerFrames, CarryEverySettingThereAndBack) {
  const PagesCase& c = GetParam();
  TOrvDotNetFake fake;
  fake.AddVersion(QStringLiteral("v4.0"), {QStringLiteral("Framework")});
  TOrvHost host(true);
  host.RegisterPackage(&OrvRegister);
  // source gets changed values and target keeps its defaults. A setting that a page fails to carry
  // over therefore stays different in target and is found by the comparison at the end.
  std::unique_ptr<TOrvAction> source(c.create());
  std::unique_ptr<TOrvAction> target(c.create());
  SetEverything(*source);
  // Asks the service for the pages of the action's class, so a page that was not registered is
  // missing from the names compared below.
  const auto pages = host.ActionService().PropertyPages(source->metaObject());
  QStringList names, captions;
  for (TOrvClass cls : pages) {
    names << QLatin1String(cls->className());
    // newInstance needs a constructor that Qt's meta system can invoke and returns null without
    // one, hence the assertion before the page is used.
    std::unique_ptr<QObject> object(cls->newInstance());
    ASSERT_TRUE(object) << cls->className();
    auto* page = qobject_cast<IPropertyPage*>(object.get());
    captions << page->PageName();
    // Each page reads from source and writes to target before the next one is created, so target
    // collects the settings page by page. A page that overwrote another page's setting with
    // something else would show up too.
    page->ReadActionData(source.get());
    page->WriteActionData(target.get());
  }
  EXPECT_EQ(names, c.pages);
  EXPECT_EQ(captions, c.captions);
  const QMetaObject* meta = source->metaObject();
  for (int i = 0; i < meta->propertyCount(); ++i) {
    const QString name = QLatin1String(meta->property(i).name());
    // Skips the settings listed as having no control, the object name and the three properties
    // that SetEverything leaves alone.
    if (c.unedited.contains(name) || name == QLatin1String("objectName") || name == QLatin1String("SDKVersion") ||
        name == QLatin1String("OverrideSDKDefault") || name == QLatin1String("Architecture"))
      continue;
    EXPECT_EQ(meta->property(i).read(target.get()), meta->property(i).read(source.get())) << name.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, OrvCompilerFrames, ::testing::ValuesIn(kPagesCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OrvCompilerFrame, TargetAndCombosByTheirItems) {
  TOrvDotNetFake fake;
  TOrvCSharpCompilerAction action;
  action.setProperty("Target", QVariant::fromValue(TOrvDotNetEnums::Module));
  action.setProperty("WarningLevel", QVariant::fromValue(TOrvDotNetEnums::WarnLevel4));
  action.setProperty("FileAlign", QVariant::fromValue(TOrvCompilerEnums::fa2048));
  TCSharpCompilerMainFrame main;
  main.ReadActionData(&action);
  auto* target = OrvFindControl<QComboBox>(main, "cbTarget");
  EXPECT_EQ(target->currentText(), QStringLiteral("Module"));
  // Selects by the visible text, so the check below proves that the text and the enum value belong
  // together after the page is written back.
  target->setCurrentText(QStringLiteral("Windows Executable"));
  main.WriteActionData(&action);
  EXPECT_EQ(action.property("Target").toInt(), TOrvDotNetEnums::WindowsExe);
  TCSharpCompilerDebuggingFrame debugging;
  // Each page is filled by its own ReadActionData; the values set on the action above are not
  // shown before that call.
  debugging.ReadActionData(&action);
  auto* level = OrvFindControl<QComboBox>(debugging, "cbWarningLevel");
  // The position in the list equals the warning level, and each text starts with its number, so
  // reordering the items would store a wrong level.
  EXPECT_EQ(level->currentIndex(), 4);
  EXPECT_TRUE(level->currentText().startsWith(QLatin1String("4 - ")));
  EXPECT_TRUE(level->itemText(0).startsWith(QLatin1String("0 - ")));
  TCSharpCompilerOptionsFrame options;
  options.ReadActionData(&action);
  EXPECT_EQ(OrvFindControl<QComboBox>(options, "cbFileAlign")->currentText(), QStringLiteral("2048"));
}

TEST(OrvCompilerFrame, CodePageLabelAndPicker) {
  TOrvDotNetFake fake;
  TOrvCSharpCompilerAction action;
  action.setProperty("CodePage", "1252");
  TCSharpCompilerOptionsFrame page;
  TOrvFakeUIServices ui;
  ui.Attach(&page);
  page.ReadActionData(&action);
  auto* label = OrvFindControl<QLabel>(page, "lblCodePage");
  // The expected name comes from the codec function. The check after it rules out that both sides
  // are equal merely because they are empty.
  EXPECT_EQ(label->text(), QString::fromLatin1(OrvCodePageEncoding(1252)));
  EXPECT_FALSE(label->text().isEmpty());
  auto* edit = OrvFindControl<QLineEdit>(page, "txtCodePage");
  // Clearing the field must empty the label at once, without the page being read or written again.
  edit->clear();
  EXPECT_TRUE(label->text().isEmpty());

  // OK without a choice keeps the picker open with a message; then the chosen line's number.
  int rounds = 0;
  // The driver stands in for the user: it receives the dialog when it opens, and its return value
  // is the dialog's result.
  OrvSetModalDriver([&](QDialog& dialog) {
    auto* form = qobject_cast<TCodePageForm*>(&dialog);
    // Any other dialog is rejected without counting a round, so the check of rounds below would
    // fail.
    if (!form) return int(QDialog::Rejected);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Choose a Code page"));
    // Called before a line is chosen, so it must give the message and leave the form open; the
    // rest of the driver then goes on with the same form.
    form->accept();
    ++rounds;
    auto* list = OrvFindControl<QListWidget>(*form, "lstCodePages");
    EXPECT_TRUE(list->count() > 0);
    const auto found = list->findItems(QStringLiteral("65001 - UTF-8"), Qt::MatchExactly);
    EXPECT_EQ(found.size(), 1);
    // value(0) gives null when nothing was found, so a missing line fails the checks without
    // reading past the end of the list.
    list->setCurrentItem(found.value(0));
    return int(QDialog::Accepted);
  });
  OrvFindControl<QToolButton>(page, "btnCodePage")->click();
  // The driver refers to local variables of this test, so it has to be removed before they go out
  // of scope.
  OrvSetModalDriver({});
  EXPECT_EQ(rounds, 1);
  EXPECT_EQ(ui.messages, QStringList{"Please select a code page."});
  // The chosen line "65001 - UTF-8" is taken apart: the number goes to the field, and the label
  // shows the encoding's name.
  EXPECT_EQ(edit->text(), QStringLiteral("65001"));
  EXPECT_EQ(label->text(), QStringLiteral("UTF-8"));
}

TEST(OrvCompilerFrame, FilesGoThroughThePathEditor) {
  TOrvDotNetFake fake;
  TOrvVBDotNetCompilerAction action;
  TVBDOTNETCompilerMainFrame page;
  page.ReadActionData(&action);
  // Gives the editor one existing entry to start from, so the result shows whether a new entry is
  // added to the list or replaces it.
  OrvFindControl<QLineEdit>(page, "txtFilesToCompile")->setText(QStringLiteral("a.vb"));
  QString title, spec;
  OrvSetModalDriver([&](QDialog& dialog) {
    auto* editor = qobject_cast<TOrvPathEdit*>(&dialog);
    if (!editor) return int(QDialog::Rejected);
    // Title and file pattern are copied out here because the dialog is available only while the
    // driver runs.
    title = editor->windowTitle();
    spec = editor->FileSpec();
    editor->findChild<QLineEdit*>()->setText(QStringLiteral("b.vb"));
    editor->Add();
    return int(QDialog::Accepted);
  });
  OrvFindControl<QToolButton>(page, "btnFilesToCompile")->click();
  OrvSetModalDriver({});
  EXPECT_EQ(title, QStringLiteral("Files to compile"));
  EXPECT_EQ(spec, QStringLiteral("*.*"));
  // Add puts the new file behind the existing one, and the page stores the list joined by
  // semicolons.
  EXPECT_EQ(OrvFindControl<QLineEdit>(page, "txtFilesToCompile")->text(), QStringLiteral("a.vb;b.vb"));
}

}  // namespace
