// The designer's project: structural edits through the project-file text, undo, clipboard, bad input.
#include "OrvRowName.h"
#include "OrvTestHost.h"

#include "Core/Host/OrvHost.h"
#include "Core/Host/OrvProject.h"
#include "Core/Sdk/OrvServices.h"
#include "Core/Sdk/TOrvAction.h"
#include "Designer/OrvDesignerDocument.h"

#include <gtest/gtest.h>

#include <ostream>

// Edits a designer document with no window and compares the resulting action tree with a short
// text form of it. A path lists child indexes from the root, so {0, 1} is the second child of the
// first action. An edit that moves or inserts an action returns its new path, or an empty one when
// refused. Later steps use the positions left by earlier ones, so their order matters. Refused
// pastes and failed opens must leave the document as it was.
ORV_PACKAGE_EXPORT void OrvRegister(IPackageLoadContext* context);

namespace {

using OrvTest::PrintTo;

// The tree as type ids without their "action." prefix, children in brackets, disabled ones marked "-".
QString Shape(const QList<TOrvAction*>& actions) {
  QStringList parts;
  for (TOrvAction* a : actions) {
    // mid(7) cuts the seven characters of "action.", so a disabled "action.files.copy" becomes
    // "-files.copy".
    QString part = (a->Enabled() ? QString() : QStringLiteral("-")) + a->TypeId().mid(7);
    if (!a->ChildActions().isEmpty()) part += QStringLiteral("(%1)").arg(Shape(a->ChildActions()));
    parts << part;
  }
  return parts.join(QLatin1Char(','));
}

class DesignerDocument : public testing::Test {
protected:
  // The package's types are registered after doc has taken the action service, but before Add
  // looks up the first one.
  DesignerDocument() : doc(host.ActionService()) { host.RegisterPackage(&OrvRegister); }

  // An empty path appends at the end of the top level; any other inserts right behind that action,
  // at its level.
  TOrvActionPath Add(const char* typeId, const TOrvActionPath& after = {}) {
    return doc.AddAction(host.ActionService().FindByTypeId(QLatin1String(typeId)), after);
  }
  std::string Shape() const { return ::Shape(doc.Project().Actions()).toStdString(); }
  // copy, move, crc at the top level.
  void AddThree() {
    Add("action.files.copy");
    Add("action.files.move");
    Add("action.file.crc");
    ASSERT_EQ(Shape(), "files.copy,files.move,file.crc");
  }

  // Must stay above doc, which is built from this host's action service and has to be destroyed
  // before it.
  TOrvHost host{true};
  TOrvDesignerDocument doc;
};

TEST_F(DesignerDocument, AddsAfterTheGivenActionOrAtTheEnd) {
  EXPECT_EQ(Add("action.files.copy"), TOrvActionPath{0});
  EXPECT_EQ(Add("action.files.move"), TOrvActionPath{1});
  // Inserting behind {0} gives index 1 and pushes files.move to 2.
  EXPECT_EQ(Add("action.file.crc", {0}), TOrvActionPath{1});
  EXPECT_EQ(Shape(), "files.copy,file.crc,files.move");
  EXPECT_TRUE(doc.Modified());
}

TEST_F(DesignerDocument, MovesIndentsAndOutdents) {
  AddThree();
  EXPECT_EQ(doc.Indent({1}), (TOrvActionPath{0, 0}));
  // The same path now means another action: once files.move went inside, file.crc slid from 2 to
  // 1. It joins as the last child.
  EXPECT_EQ(doc.Indent({1}), (TOrvActionPath{0, 1}));
  EXPECT_EQ(Shape(), "files.copy(files.move,file.crc)");
  EXPECT_EQ(doc.MoveUp({0, 1}), (TOrvActionPath{0, 0}));
  EXPECT_EQ(Shape(), "files.copy(file.crc,files.move)");
  EXPECT_TRUE(doc.MoveUp({0, 0}).isEmpty()) << "the first child has nothing above it";
  EXPECT_TRUE(doc.MoveDown({0, 1}).isEmpty()) << "the last child has nothing below it";
  EXPECT_TRUE(doc.Indent({0}).isEmpty()) << "the first action has no previous sibling";
  EXPECT_TRUE(doc.Outdent({0}).isEmpty()) << "a top-level action has no parent";
  // An outdented action lands right behind its former parent, here file.crc at 1. The second
  // outdent puts files.move at 1 and pushes file.crc to 2.
  EXPECT_EQ(doc.Outdent({0, 0}), TOrvActionPath{1});
  EXPECT_EQ(Shape(), "files.copy(files.move),file.crc");
  EXPECT_EQ(doc.Outdent({0, 0}), TOrvActionPath{1});
  EXPECT_EQ(Shape(), "files.copy,files.move,file.crc");
  // The emptied child list is gone from the file too, as a fresh save writes none.
  EXPECT_FALSE(doc.Text().contains("<actions />")) << doc.Text().toStdString();
  EXPECT_EQ(doc.MoveDown({0}), TOrvActionPath{1});
  EXPECT_EQ(Shape(), "files.move,files.copy,file.crc");
}

TEST_F(DesignerDocument, UndoStepsBackOneEditAtATime) {
  AddThree();
  doc.Indent({2});
  ASSERT_TRUE(doc.SetEnabled({0}, false));
  // Defining a variable is an undo step of its own but leaves the tree alone, which is why the
  // first two expected shapes are equal.
  doc.Modify([](TOrvProject& p) { p.Variables().Define("OUT", "x", false); });
  ASSERT_TRUE(doc.Remove({0}));
  EXPECT_EQ(Shape(), "files.move(file.crc)");
  const std::vector<std::string> expected = {"-files.copy,files.move(file.crc)", "-files.copy,files.move(file.crc)",
                                             "files.copy,files.move(file.crc)", "files.copy,files.move,file.crc"};
  for (const std::string& shape : expected) {
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(Shape(), shape);
  }
  EXPECT_FALSE(doc.Project().Variables().IsDefined("OUT"));
  // Takes back the three additions, until Undo returns false because nothing is left.
  while (doc.Undo()) {
  }
  EXPECT_EQ(Shape(), "");
  EXPECT_FALSE(doc.Modified()) << "back where the project started";
}

TEST_F(DesignerDocument, CopyAndPasteCarryTheActionWithItsChildrenAndSettings) {
  AddThree();
  // Set straight on the action, outside Modify, so the value has to survive both the Indent below
  // and the copy.
  doc.ActionAt({0})->setProperty("FileSpec", "src/*.txt");
  doc.Indent({1});
  const QByteArray copied = doc.CopyText({0});
  EXPECT_EQ(doc.Paste(copied, {1}), TOrvActionPath{2});
  EXPECT_EQ(Shape(), "files.copy(files.move),file.crc,files.copy(files.move)");
  EXPECT_EQ(doc.ActionAt({2})->property("FileSpec").toString(), "src/*.txt");
  // The same bytes are pasted twice; the second paste goes in behind a child, so it becomes a
  // child itself.
  EXPECT_EQ(doc.Paste(copied, {0, 0}), (TOrvActionPath{0, 1})) << "pasted beside a child";
  EXPECT_EQ(Shape(), "files.copy(files.move,files.copy(files.move)),file.crc,files.copy(files.move)");
}

struct BadPaste {
  const char* name;
  QByteArray text;
  const char* message;
};

class DesignerPaste : public DesignerDocument, public testing::WithParamInterface<BadPaste> {};

TEST_P(DesignerPaste, RefusesWhatTheLoaderRefusesAndChangesNothing) {
  AddThree();
  const QByteArray before = doc.Text();
  QString error;
  EXPECT_TRUE(doc.Paste(GetParam().text, {0}, &error).isEmpty());
  EXPECT_TRUE(error.contains(QLatin1String(GetParam().message))) << error.toStdString();
  // Comparing the whole text, not the shape, also catches a changed setting.
  EXPECT_EQ(doc.Text(), before);
}

// The case name becomes part of the test's name, so it must be unique and a valid gtest name.
INSTANTIATE_TEST_SUITE_P(
    Clipboard, DesignerPaste,
    testing::Values(BadPaste{"PlainText", "copy these files", "(clipboard)"},
                    BadPaste{"UnknownType", "<project><actions><action type=\"action.nothing\"/></actions></project>",
                             "action.nothing"},
                    BadPaste{"NoActions", "<project><actions/></project>", "no action"}),
    [](const testing::TestParamInfo<BadPaste>& info) { return std::string(info.param.name); });

TEST_F(DesignerDocument, OpenThatFailsKeepsTheOpenProject) {
  TOrvTempTree tree;
  AddThree();
  // Saving gives the document a file name, which the failed Open must not replace.
  ASSERT_TRUE(doc.Save(tree.Path("good.orvproj"), nullptr));
  tree.Add("bad.orvproj", "<project><actions><action type=\"action.nothing\"/></actions></project>");
  QString error;
  EXPECT_FALSE(doc.Open(tree.Path("bad.orvproj"), &error));
  EXPECT_TRUE(error.contains("bad.orvproj")) << error.toStdString();
  EXPECT_EQ(doc.FileName(), tree.Path("good.orvproj"));
  EXPECT_EQ(Shape(), "files.copy,files.move,file.crc");
}

}  // namespace
