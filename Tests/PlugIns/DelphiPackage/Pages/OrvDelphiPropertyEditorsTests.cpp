/*
 * Checks the property editors that the Delphi package offers for its two actions, Build Delphi and
 * the resource compiler. One test loads the package into a host and looks editors up by class and
 * property name; the others construct an editor directly and run it against an action. List
 * editors are exercised through GetValues, GetValueText and SetValueText, which turn a stored
 * number into text and back, with a fallback for text they do not recognise. Dialog editors go
 * through Edit, where fake UI services or a modal driver stand in for the user, and a cancelled
 * dialog must leave the property as it was.
 */
#include "PlugIns/DelphiPackage/Pages/OrvDelphiPropertyEditors.h"

#include "Core/Host/OrvHost.h"
#include "Forms/OrvDialogRunner.h"
#include "Forms/OrvPathEditor.h"
#include "OrvFakeUIServices.h"
#include "OrvFindControl.h"
#include "OrvScopedEnv.h"
#include "OrvTestHost.h"
#include "PlugIns/DelphiPackage/Resources/OrvBorlandResourceCompiler.h"
#include "PlugIns/DelphiPackage/BuildDelphi/OrvDelphiCompiler.h"

#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

extern "C" void OrvRegister(IPackageLoadContext* context);

namespace {

// The host is declared first because it creates both actions, and so it also outlives them.
struct EditorFixture {
  TOrvTestHost host;
  std::unique_ptr<TDelphiCompilerAction> delphi = host.Create<TDelphiCompilerAction>();
  std::unique_ptr<TBorlandResourceCompilerAction> brcc = host.Create<TBorlandResourceCompilerAction>();
};

TEST(DelphiEditors, TheDesignerFindsEachEditorForItsProperty) {
  // The temporary tree and the two overrides come before the host, so that the lookup depends only
  // on what the package registers and not on the settings of the machine.
  TOrvTempTree tree;
  TOrvScopedEnv machine{"ORV_MACHINE_REGISTRY", tree.Path("machine").toUtf8()};
  TOrvScopedEnv config{"XDG_CONFIG_HOME", tree.Path("config").toUtf8()};
  TOrvHost host(true);
  host.RegisterPackage(&OrvRegister);
  const TOrvClass delphi = &TDelphiCompilerAction::staticMetaObject;
  const TOrvClass brcc = &TBorlandResourceCompilerAction::staticMetaObject;
  // Each row gives the action class, the property name and the class name of the editor expected
  // for it. StartingDir and the output folders share one editor, as do LibraryPath and SearchPath.
  const std::tuple<TOrvClass, const char*, const char*> rows[] = {
      {delphi, "StartingDir", "TSelectDirectoryEditor"},
      {delphi, "ProjectFile", "TDelphiFileNameEdit"},
      {delphi, "IconFile", "TDelphiProjectIconEdit"},
      {delphi, "DelphiVersion", "TDelphiCompilerVersionEditor"},
      {delphi, "Locale", "TDelphiCompilerLocaleEditor"},
      {delphi, "LibraryPath", "TDelphiSearchPathEditor"},
      {delphi, "SearchPath", "TDelphiSearchPathEditor"},
      {delphi, "DCPOutputDir", "TSelectDirectoryEditor"},
      {delphi, "OutputDir", "TSelectDirectoryEditor"},
      {delphi, "UnitOutputDir", "TSelectDirectoryEditor"},
      {delphi, "BPLOutputDir", "TSelectDirectoryEditor"},
      {delphi, "Mapfile", "TDelphiMapFileEditor"},
      {delphi, "LinkerOutput", "TDelphiLinkerOutputEditor"},
      {brcc, "CompilerVersion", "TResourceCompilerVersionEditor"},
      {brcc, "ScriptFile", "TScriptFileEditor"},
  };
  for (const auto& [cls, property, editor] : rows) {
    const TOrvClass found = host.ActionService().FindPropertyEditor(cls, QString::fromLatin1(property));
    // A fatal check, because the next line dereferences the result.
    ASSERT_NE(found, nullptr) << property;
    EXPECT_STREQ(found->className(), editor) << property;
  }
  // Only the named properties: Build Delphi's own CompilerVersion has no editor.
  EXPECT_EQ(host.ActionService().FindPropertyEditor(delphi, QStringLiteral("CompilerVersion")), nullptr);
  const QList<TOrvClass> pages = host.ActionService().PropertyPages(brcc);
  ASSERT_EQ(pages.size(), 1);
  EXPECT_STREQ(pages[0]->className(), "TResourceCompilerFrame");

  // The same package in a host built with false registers no editors, so the lookup that succeeded
  // above now finds nothing.
  TOrvHost plain(false);
  plain.RegisterPackage(&OrvRegister);
  EXPECT_EQ(plain.ActionService().FindPropertyEditor(brcc, QStringLiteral("ScriptFile")), nullptr);
}

TEST(DelphiEditors, FilePickersAskWithTheirExtensionFilterAndTitle) {
  EditorFixture f;
  struct Case {
    std::unique_ptr<TFileNameEdit> editor;
    TOrvAction* action;
    const char* property;
    const char* ext;
    const char* filter;
    const char* title;
  };
  // The table is an array, not an initializer list, because each case owns its editor through a
  // unique_ptr, which cannot be copied.
  Case cases[] = {
      {std::make_unique<TDelphiFileNameEdit>(), f.delphi.get(), "ProjectFile", "dpr",
       "Delphi Projects (*.dpr)|*.dpr|Delphi Packages (*.dpk)|*.dpk|Delphi Units (*.pas)|*.pas", "Select Project"},
      {std::make_unique<TDelphiProjectIconEdit>(), f.delphi.get(), "IconFile", "ico", "Icon Files (*.ico)|*.ico",
       "Select Icon"},
      {std::make_unique<TScriptFileEditor>(), f.brcc.get(), "ScriptFile", "*.rc", "Resource Scripts (*.rc)|*.rc",
       "Select Resource Script"},
  };
  for (Case& c : cases) {
    // A fresh fake for each case keeps calls[0] belonging to the picker under test.
    TOrvFakeUIServices ui;
    QWidget parent;
    // The editor is handed only the parent widget, so the fake has to be attached to it before
    // Edit runs.
    ui.Attach(&parent);
    // The old value serves as the picker's starting path, which the check on initial confirms.
    c.action->setProperty(c.property, QStringLiteral("old"));
    ui.choice = QStringLiteral("/src/new");
    EXPECT_TRUE(c.editor->Edit(c.action, QString::fromLatin1(c.property), &parent));
    ASSERT_EQ(ui.calls.size(), 1u) << c.property;
    EXPECT_EQ(ui.calls[0].defaultExt, c.ext);
    EXPECT_EQ(ui.calls[0].filter, c.filter);
    EXPECT_EQ(ui.calls[0].title, c.title);
    EXPECT_EQ(ui.calls[0].initial, "old");
    EXPECT_EQ(c.action->property(c.property).toString(), "/src/new");
    // On a refused dialog Edit returns false, and the property keeps the path from the accepted
    // round although ui.choice is still set.
    ui.accept = false;
    EXPECT_FALSE(c.editor->Edit(c.action, QString::fromLatin1(c.property), &parent));
    EXPECT_EQ(c.action->property(c.property).toString(), "/src/new");
  }
}

TEST(DelphiEditors, CompilerVersionListAndLookup) {
  EditorFixture f;
  TDelphiCompilerVersionEditor editor;
  EXPECT_EQ(editor.GetAttributes(), eaValueList);
  QStringList values;
  editor.GetValues(f.delphi.get(), "DelphiVersion", values);
  // The list runs from Delphi 3 to Delphi 13 and leaves out C++ Builder 7, although SetValueText
  // below still accepts that name.
  ASSERT_EQ(values.size(), 30);
  EXPECT_EQ(values.first(), "Delphi 3");
  EXPECT_FALSE(values.contains("C++ Builder 7"));
  EXPECT_TRUE(values.contains("C++ Builder 6"));
  EXPECT_EQ(values.last(), "Delphi 13");

  f.delphi->SetDelphiVersion(Delphi10Tokyo);
  EXPECT_EQ(editor.GetValueText(f.delphi.get(), "DelphiVersion"), "Delphi 10.2 Tokyo");
  // Lookup ignores case, so "delphi xe7" gives DelphiXE7. Unknown or empty text falls back to
  // Delphi13 and does not keep the current version.
  const std::pair<const char*, TCompilerVersion> texts[] = {
      {"delphi xe7", DelphiXE7}, {"C++ Builder 7", BCB7}, {"Delphi 7", Delphi7}, {"Kylix", Delphi13}, {"", Delphi13}};
  for (auto [text, expected] : texts) {
    // Starting from a version that no row expects shows that each result was really written.
    f.delphi->SetDelphiVersion(Delphi5);
    editor.SetValueText(f.delphi.get(), "DelphiVersion", QString::fromLatin1(text));
    EXPECT_EQ(f.delphi->GetDelphiVersion(), expected) << text;
  }
}

TEST(DelphiEditors, LocaleShowsItsIdInHexAndTakesItBack) {
  EditorFixture f;
  TDelphiCompilerLocaleEditor editor;
  QStringList values;
  editor.GetValues(f.delphi.get(), "Locale", values);
  EXPECT_TRUE(values.contains("[$0C09] English (Australia)"));
  EXPECT_TRUE(values.contains("[$0409] English (United States)"));
  // 3081 is 0x0C09, so the text is the id as four hex digits in brackets followed by the locale's
  // name.
  f.delphi->setProperty("Locale", 3081);
  EXPECT_EQ(editor.GetValueText(f.delphi.get(), "Locale"), "[$0C09] English (Australia)");
  f.delphi->setProperty("Locale", 12345);  // no such locale: the first is shown
  EXPECT_EQ(editor.GetValueText(f.delphi.get(), "Locale"), values.first());

  // Only the bracketed id counts: "[$1C09]" is accepted without a name. Digits that are not hex, a
  // missing bracket and empty text all store 0.
  const std::pair<const char*, int> texts[] = {
      {"[$0409] English (United States)", 0x0409}, {"[$1C09]", 0x1C09}, {"[$ZZZZ] Nonsense", 0}, {"0409", 0}, {"", 0}};
  for (auto [text, expected] : texts) {
    // 77 is none of the expected values, so a result of 0 was written by the editor and not left
    // over.
    f.delphi->setProperty("Locale", 77);
    editor.SetValueText(f.delphi.get(), "Locale", QString::fromLatin1(text));
    EXPECT_EQ(f.delphi->property("Locale").toInt(), expected) << text;
  }
}

TEST(DelphiEditors, MapFileAndLinkerOutputMapPositionsExactly) {
  EditorFixture f;
  TDelphiMapFileEditor map;
  TDelphiLinkerOutputEditor linker;
  QStringList values;
  map.GetValues(f.delphi.get(), "Mapfile", values);
  EXPECT_EQ(values, (QStringList{"Off", "Segments", "Public", "Detailed"}));
  // Emptied so that the second comparison sees only the linker's choices.
  values.clear();
  linker.GetValues(f.delphi.get(), "LinkerOutput", values);
  EXPECT_EQ(values, (QStringList{"Generate DCUs", "Generate C Object Files", "Generate C++ Object Files"}));

  // The stored number is the position of the text in its list, so "Detailed", the fourth map
  // choice, becomes 3. Text that matches no entry exactly becomes 0, the first choice, in both
  // editors.
  const std::tuple<TOrvPropertyEditor*, const char*, const char*, int> cases[] = {
      {&map, "Mapfile", "Detailed", 3},
      {&map, "Mapfile", "detailed", 0},  // with case
      {&map, "Mapfile", "Segments", 1},
      {&linker, "LinkerOutput", "Generate C++ Object Files", 2},
      {&linker, "LinkerOutput", "Generate Nothing", 0},
  };
  for (const auto& [editor, property, text, expected] : cases) {
    f.delphi->setProperty(property, 1);
    editor->SetValueText(f.delphi.get(), property, text);
    EXPECT_EQ(f.delphi->property(property).toInt(), expected) << text;
  }
  f.delphi->setProperty("Mapfile", 2);
  EXPECT_EQ(map.GetValueText(f.delphi.get(), "Mapfile"), "Public");
}

TEST(DelphiEditors, SearchPathOpensThePathEditorAndKeepsTheValueOnCancel) {
  EditorFixture f;
  TDelphiSearchPathEditor editor;
  EXPECT_EQ(editor.GetAttributes(), eaDialog);
  f.delphi->setProperty("SearchPath", "C:\\A;C:\\B");
  QString caption;
  int answer = QDialog::Accepted;
  int shown = 0;
  // Replaces the user for every modal dialog in this test. It returns the answer by reference, so
  // changing that variable later turns the second run into a cancel.
  OrvSetModalDriver([&](QDialog& d) {
    ++shown;
    caption = d.windowTitle();
    OrvFindControl<QLineEdit>(d, "txtEditPath")->setText(QStringLiteral("C:\\C"));
    static_cast<TOrvPathEdit&>(d).Add();
    return answer;
  });
  EXPECT_TRUE(editor.Edit(f.delphi.get(), "SearchPath", nullptr));
  EXPECT_EQ(caption, "Search Path");
  EXPECT_EQ(f.delphi->property("SearchPath").toString(), "C:\\A;C:\\B;C:\\C");
  answer = QDialog::Rejected;
  f.delphi->setProperty("LibraryPath", "C:\\Lib");
  // The driver adds C:\C to the dialog's list this time too, but the rejected result keeps it away
  // from the property.
  EXPECT_FALSE(editor.Edit(f.delphi.get(), "LibraryPath", nullptr));
  EXPECT_EQ(f.delphi->property("LibraryPath").toString(), "C:\\Lib");
  // Two showings prove that the cancelled Edit really opened its dialog and did not return early.
  EXPECT_EQ(shown, 2);
  // The driver refers to locals of this test, so it must be removed before they go out of scope.
  OrvSetModalDriver({});
}

TEST(DelphiEditors, ResourceCompilerVersionsInThePagesOrder) {
  EditorFixture f;
  TResourceCompilerVersionEditor editor;
  EXPECT_EQ(editor.GetAttributes(), eaValueList);
  QStringList values;
  editor.GetValues(f.brcc.get(), "CompilerVersion", values);
  ASSERT_EQ(values.size(), 30);
  EXPECT_EQ(values[0], "Delphi 3");
  EXPECT_EQ(values[4], "Delphi 7");
  EXPECT_EQ(values[5], "Delphi 2005");
  EXPECT_EQ(values[25], "Delphi 13");
  EXPECT_EQ(values[26], "C++ Builder 3");
  EXPECT_EQ(values.last(), "C++ Builder 6");
  // Nothing has set the property yet, so this is the action's own default.
  EXPECT_EQ(editor.GetValueText(f.brcc.get(), "CompilerVersion"), "Delphi 10.3 Rio");
  // This lookup is stricter than the one for DelphiVersion: case matters and C++ Builder 7 is
  // refused. Whatever is not matched becomes Delphi5, not the newest version.
  const std::pair<const char*, int> texts[] = {{"Delphi XE", DelphiXE}, {"C++ Builder 4", BCB4},
                                               {"C++ Builder 7", Delphi5}, {"delphi xe", Delphi5}};
  for (auto [text, expected] : texts) {
    f.brcc->setProperty("CompilerVersion", 26);
    editor.SetValueText(f.brcc.get(), "CompilerVersion", QString::fromLatin1(text));
    EXPECT_EQ(f.brcc->property("CompilerVersion").toInt(), expected) << text;
  }
  f.brcc->setProperty("CompilerVersion", 99);  // out of range: shown as the number, never a throw
  EXPECT_EQ(editor.GetValueText(f.brcc.get(), "CompilerVersion"), "99");
}

}  // namespace
