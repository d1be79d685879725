// The XML document service: load failures that say where, XPath with bound
// prefixes, edits that change only their own bytes, and hostile input (external
// entities, entity amplification, nesting, files that are not files) refused.
#include "OrvRowName.h"
#include "OrvTestHost.h"

#include "Core/Sdk/OrvXmlDocument.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using OrvTest::PrintTo;

// Must equal the default namespace declared in kProject, because queries and new elements are
// matched by this address and not by a prefix.
const QString kMsBuild = QStringLiteral("http://schemas.microsoft.com/developer/msbuild/2003");

// CR LF breaks, a comment before the root, single quotes, a blank before "/>",
// an undeclared default namespace, an entity, CDATA and a character reference:
// everything a rewrite from the tree would change.
const QByteArray kProject =
    "\xEF\xBB\xBF<?xml version='1.0' encoding=\"utf-8\"?>\r\n"
    "<!DOCTYPE Project [\r\n  <!ENTITY co \"Pelmark &amp; Co\">\r\n]>\r\n"
    "<!-- kept -->\r\n"
    "<Project  ToolsVersion='12.0' xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">\r\n"
    "    <PropertyGroup Condition=\"'$(Base)'!=''\" >\r\n"
    "        <DCC_Define>DEBUG;$(DCC_Define)</DCC_Define>\r\n"
    "        <Empty />\r\n"
    "    </PropertyGroup>\r\n"
    "    <ItemGroup>\r\n"
    "        <BuildConfiguration Include=\"Base\"><Key>Base</Key></BuildConfiguration>\r\n"
    "        <BuildConfiguration Include=\"Debug\"><Key>Cfg_1</Key><CfgParent>Base</CfgParent></BuildConfiguration>\r\n"
    "    </ItemGroup>\r\n"
    "    <Plain xmlns=\"\"><Owner>&co;</Owner><Code><![CDATA[a<b]]>&#65;</Code></Plain>\r\n"
    "</Project>\r\n"
    "<!-- after -->\r\n";

// Gives a test its own loaded copy of kProject with the prefix "def" bound for queries. The
// binding belongs to the document object: a document made elsewhere has to bind the prefix itself
// before it can use such paths.
std::unique_ptr<TOrvXmlDocument> LoadProject() {
  auto doc = NewXMLDocument();
  TOrvXmlError error;
  // An expectation and not an assertion, because gtest's ASSERT macros cannot be used in a
  // function that returns a value.
  EXPECT_TRUE(doc->LoadFromBytes(kProject, &error)) << error.Text().toStdString();
  doc->SetSelectionNamespaces({{QStringLiteral("def"), kMsBuild}});
  return doc;
}

// Builds the expected bytes of an edit. The replace call changes all occurrences, so the fragment
// must occur exactly once; otherwise the expected text would differ in places the edit does not
// touch. The text is taken by value, which leaves the shared sample as it is.
QByteArray Replaced(QByteArray text, const QByteArray& from, const QByteArray& to) {
  EXPECT_EQ(text.count(from), 1) << from.constData();
  return text.replace(from, to);
}

// A malformed input with the place and reason the error must give. Lines and columns count from 1,
// and sourceLine is the text of that line without its line break.
struct ErrorRow {
  const char* name;
  QByteArray input;
  int line;
  int column;
  // Only a fragment, since the full wording comes from the parser.
  const char* reasonPart;
  const char* sourceLine;
};

class XmlLoadError : public testing::TestWithParam<ErrorRow> {};

// The reason is matched in part, but line, column and source line must be exact. A failed load
// also has to leave the document in the state of not being loaded.
TEST_P(XmlLoadError, SaysWhatAndWhere) {
  const ErrorRow& row = GetParam();
  auto doc = NewXMLDocument();
  TOrvXmlError error;
  ASSERT_FALSE(doc->LoadFromBytes(row.input, &error));
  EXPECT_FALSE(doc->IsLoaded());
  EXPECT_EQ(error.line, row.line) << error.Text().toStdString();
  EXPECT_EQ(error.column, row.column) << error.Text().toStdString();
  EXPECT_TRUE(error.reason.contains(QLatin1String(row.reasonPart))) << error.Text().toStdString();
  EXPECT_EQ(error.sourceLine.toStdString(), row.sourceLine);
  EXPECT_TRUE(error.Text().startsWith(QStringLiteral("line %1, column %2: ").arg(row.line).arg(row.column)));
}

INSTANTIATE_TEST_SUITE_P(
    Table, XmlLoadError,
    testing::Values(ErrorRow{"mismatched_end_tag", "<a>\n  <b></c>\n</a>", 2, 10, "mismatch", "  <b></c>"},
                    ErrorRow{"unquoted_attribute", "<a>\r\n<b x=1/></a>", 2, 6, "AttValue", "<b x=1/></a>"},
                    ErrorRow{"text_after_root", "<a/>\nrest", 2, 1, "Extra content", "rest"},
                    ErrorRow{"undefined_entity", "<a>&nope;</a>", 1, 10, "nope", "<a>&nope;</a>"},
                    ErrorRow{"not_xml", "Subversion said no", 1, 1, "Start tag expected", "Subversion said no"},
                    ErrorRow{"unclosed_root", "<a>\n<b/>\n", 3, 1, "end of data", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(XmlLoad, EmptyFolderAndMissingFileAreRefusedWithTheirName) {
  TOrvTempTree tree;
  tree.Add("dir/");
  // One document and one error object serve all the failures here, so each load must overwrite the
  // reason left by the one before.
  auto doc = NewXMLDocument();
  TOrvXmlError error;
  EXPECT_FALSE(doc->LoadFromBytes({}, &error));
  EXPECT_EQ(error.reason, QStringLiteral("the document is empty"));
  EXPECT_FALSE(doc->LoadFromFile(tree.Path("missing.xml"), &error));
  EXPECT_TRUE(error.reason.startsWith(tree.Path("missing.xml") + QStringLiteral(": "))) << error.reason.toStdString();
  EXPECT_EQ(error.line, 0);
  EXPECT_FALSE(doc->LoadFromFile(tree.Path("dir"), &error));
  EXPECT_EQ(error.reason, tree.Path("dir") + QStringLiteral(": not a regular file"));
}

// A FIFO nobody writes to would block a plain open; a device never ends.
TEST(XmlLoad, FifoAndDeviceAreRefusedAtOnce) {
  TOrvTempTree tree;
  const QString fifo = tree.Path("fifo.xml");
  // If the FIFO could not be made, the load would fail for a missing file instead, and the test
  // would check the wrong refusal.
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  auto doc = NewXMLDocument();
  TOrvXmlError error;
  // Nothing is timed: a load that waited for a writer would hang the test here.
  EXPECT_FALSE(doc->LoadFromFile(fifo, &error));
  EXPECT_EQ(error.reason, fifo + QStringLiteral(": not a regular file"));
  EXPECT_FALSE(doc->LoadFromFile(QStringLiteral("/dev/zero"), &error));
  EXPECT_EQ(error.reason, QStringLiteral("/dev/zero: not a regular file"));
}

TEST(XmlQuery, PrefixesTheCallerBindsSelectInTheDefaultNamespace) {
  auto doc = LoadProject();
  QString error;
  // The attribute value contains single quotes, so the XPath literal is in double quotes; XPath
  // 1.0 has no escape inside a literal.
  EXPECT_EQ(doc->SelectSingleNode(QStringLiteral("/def:Project/def:PropertyGroup[@Condition=\"'$(Base)'!=''\"]"
                                                 "/def:DCC_Define"),
                                  &error)
                .Text(),
            QStringLiteral("DEBUG;$(DCC_Define)"));
  EXPECT_TRUE(error.isEmpty()) << error.toStdString();

  // The inner paths have no leading slash and therefore start at the current configuration. Base
  // has no CfgParent: the query gives a null node, whose text is empty, and the entry ends in ">"
  // with nothing after it.
  QStringList keys;
  for (const TOrvXmlNode& config :
       doc->SelectNodes(QStringLiteral("/def:Project/def:ItemGroup/def:BuildConfiguration")))
    keys << config.Attribute(QStringLiteral("Include")) + QLatin1Char('=') +
                config.SelectSingleNode(QStringLiteral("def:Key")).Text() + QLatin1Char('>') +
                config.SelectSingleNode(QStringLiteral("def:CfgParent")).Text();
  EXPECT_EQ(keys, QStringList({"Base=Base>", "Debug=Cfg_1>Base"}));

  // Without the prefix the names are in no namespace and match nothing.
  EXPECT_TRUE(doc->SelectNodes(QStringLiteral("/Project/PropertyGroup")).isEmpty());
  // xmlns="" takes Plain out of the default namespace; the entity and CDATA read as their text.
  const TOrvXmlNode plain = doc->SelectSingleNode(QStringLiteral("/def:Project/Plain"));
  ASSERT_FALSE(plain.IsNull());
  EXPECT_EQ(plain.NamespaceUri(), QString());
  // The entity's own text contains &amp;, so two steps of expansion lead to the plain ampersand.
  EXPECT_EQ(plain.SelectSingleNode(QStringLiteral("Owner")).Text(), QStringLiteral("Pelmark & Co"));
  // The CDATA section gives "a<b" and the character reference 65 gives "A"; the text of the
  // element joins them.
  EXPECT_EQ(plain.SelectSingleNode(QStringLiteral("Code")).Text(), QStringLiteral("a<bA"));

  const TOrvXmlNode root = doc->DocumentElement();
  EXPECT_EQ(root.Name(), QStringLiteral("Project"));
  EXPECT_EQ(root.NamespaceUri(), kMsBuild);
  EXPECT_EQ(root.Attribute(QStringLiteral("ToolsVersion")), QStringLiteral("12.0"));
  // The second argument is the answer for an attribute that does not exist.
  EXPECT_EQ(root.Attribute(QStringLiteral("Missing"), QStringLiteral("-")), QStringLiteral("-"));
  // An attribute selected by XPath is a node of its own kind, and its parent is the element that
  // carries it. The edit tests rely on this to set a value through such a node.
  const TOrvXmlNode attribute = doc->SelectSingleNode(QStringLiteral("/def:Project/@ToolsVersion"));
  EXPECT_EQ(attribute.Kind(), TOrvXmlNode::TKind::Attribute);
  EXPECT_EQ(attribute.Parent(), root);
}

// A query that cannot give nodes, with its complete message. Unlike the load errors, the message
// is compared whole, so it must quote the expression as it was passed.
struct XPathErrorRow {
  const char* name;
  const char* xpath;
  const char* message;
};

class XmlQueryError : public testing::TestWithParam<XPathErrorRow> {};

// A failing query gives an empty list, the same as a query without matches; only the error text
// tells the two apart.
TEST_P(XmlQueryError, AnswersNothingAndSaysWhy) {
  auto doc = LoadProject();
  QString error;
  EXPECT_TRUE(doc->SelectNodes(QLatin1String(GetParam().xpath), &error).isEmpty());
  EXPECT_EQ(error.toStdString(), GetParam().message);
}

// The third expression is valid XPath but gives a number, so it fails on its result type and not
// on its syntax.
INSTANTIATE_TEST_SUITE_P(
    Table, XmlQueryError,
    testing::Values(XPathErrorRow{"unbound_prefix", "/x:Project", "XPath \"/x:Project\": Undefined namespace prefix"},
                    XPathErrorRow{"syntax", "/def:Project[", "XPath \"/def:Project[\": Invalid expression"},
                    XPathErrorRow{"not_nodes", "count(//def:Key)", "XPath \"count(//def:Key)\" does not select nodes"}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers the byte order mark, the CR LF breaks, the mixed quotes and the comments outside the
// root, since the comparison is with the whole input.
TEST(XmlSave, AnUntouchedDocumentSavesByteForByte) {
  auto doc = LoadProject();
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(doc->SaveToBytes(), kProject);
}

// An edit with the one fragment of kProject it may change. The fragment must occur once in the
// sample, which Replaced checks.
struct EditRow {
  const char* name;
  std::function<void(TOrvXmlDocument&)> edit;
  QByteArray from;  // the only bytes the edit changes
  QByteArray to;
};

class XmlEdit : public testing::TestWithParam<EditRow> {};

// Compares the whole file and not just the edited spot, so a byte changed elsewhere fails too.
// Loading the result again shows that it is still well formed.
TEST_P(XmlEdit, ChangesOnlyItsOwnBytesAndLoadsBack) {
  auto doc = LoadProject();
  GetParam().edit(*doc);
  EXPECT_TRUE(doc->IsModified());
  const QByteArray saved = doc->SaveToBytes();
  // Both sides are turned into std::string so that gtest prints them as text when they differ.
  EXPECT_EQ(saved.toStdString(), Replaced(kProject, GetParam().from, GetParam().to).toStdString());
  auto again = NewXMLDocument();
  TOrvXmlError error;
  EXPECT_TRUE(again->LoadFromBytes(saved, &error)) << error.Text().toStdString();
}

// Finds the node an edit starts from and records a failure with the path if there is none. Paths
// with "def:" need the binding made by LoadProject.
TOrvXmlNode Select(TOrvXmlDocument& doc, const char* xpath) {
  const TOrvXmlNode node = doc.SelectSingleNode(QLatin1String(xpath));
  EXPECT_FALSE(node.IsNull()) << xpath;
  return node;
}

// In element text a carriage return is written as &#13;, because a bare one would be read back as
// a line feed. A tab in an attribute becomes &#9; for the same reason: a parser would turn it into
// a blank. New attribute values stand in double quotes, whatever the old ones were, so a double
// quote inside becomes &quot;. Removing ToolsVersion takes both blanks before it along and leaves
// the one before xmlns.
INSTANTIATE_TEST_SUITE_P(
    Table, XmlEdit,
    testing::Values(
        EditRow{"element_text",
                [](TOrvXmlDocument& d) { EXPECT_TRUE(Select(d, "//def:DCC_Define").SetText("R&D <x>\r\n")); },
                "DEBUG;$(DCC_Define)", "R&amp;D &lt;x&gt;&#13;\n"},
        EditRow{"attribute_value_in_place_of_the_old",
                [](TOrvXmlDocument& d) { EXPECT_TRUE(d.DocumentElement().SetAttribute("ToolsVersion", "14.0\"")); },
                "ToolsVersion='12.0'", "ToolsVersion=\"14.0&quot;\""},
        EditRow{
            "attribute_through_xpath",
            [](TOrvXmlDocument& d) { EXPECT_TRUE(Select(d, "//def:BuildConfiguration[2]/@Include").SetText("Rel")); },
            "Include=\"Debug\"", "Include=\"Rel\""},
        EditRow{"new_attribute_at_the_end",
                [](TOrvXmlDocument& d) { EXPECT_TRUE(Select(d, "//def:Empty").SetAttribute("Tab", "a\tb")); },
                "<Empty />", "<Empty Tab=\"a&#9;b\" />"},
        EditRow{"removed_attribute_with_its_blank",
                [](TOrvXmlDocument& d) { EXPECT_TRUE(d.DocumentElement().RemoveAttribute("ToolsVersion")); },
                "<Project  ToolsVersion='12.0' xmlns", "<Project xmlns"},
        EditRow{"element_in_the_parents_namespace_needs_no_declaration",
                [](TOrvXmlDocument& d) {
                  // Both elements are built outside the tree, and the child goes in before the
                  // group does. They share the namespace of the root, so no xmlns is written, and
                  // the query below finds them before anything is saved. A plain append adds no
                  // line break, so the group ends up directly before the closing tag.
                  TOrvXmlNode group = d.CreateElement(kMsBuild, "PropertyGroup");
                  EXPECT_TRUE(group.SetAttribute("Condition", "'$(Cfg_1)'!=''"));
                  TOrvXmlNode key = d.CreateElement(kMsBuild, "DCC_Map");
                  EXPECT_TRUE(key.SetText("3"));
                  EXPECT_FALSE(group.AppendChild(key).IsNull());
                  EXPECT_FALSE(d.DocumentElement().AppendChild(group).IsNull());
                  EXPECT_EQ(d.SelectNodes("/def:Project/def:PropertyGroup/def:DCC_Map").size(), 1);
                },
                "</Plain>\r\n</Project>",
                "</Plain>\r\n<PropertyGroup Condition=\"'$(Cfg_1)'!=''\"><DCC_Map>3</DCC_Map></PropertyGroup>"
                "</Project>"},
        EditRow{"element_in_no_namespace_under_a_default_one",
                [](TOrvXmlDocument& d) {
                  // The first child is the blank text after the start tag, as the expected bytes
                  // show: the new element stands before the line break. It needs xmlns="" or it
                  // would fall into the default namespace when read back.
                  TOrvXmlNode group = Select(d, "//def:ItemGroup");
                  EXPECT_FALSE(group.InsertBefore(d.CreateElement({}, "Loose"), group.Children().first()).IsNull());
                },
                "<ItemGroup>", "<ItemGroup><Loose xmlns=\"\"/>"},
        EditRow{"element_in_another_namespace_with_a_prefix",
                [](TOrvXmlDocument& d) {
                  // Opening the empty element replaces its "/>" but keeps the blank before it,
                  // hence "<Empty >". The prefix is not known at this place, so the new element
                  // declares it itself.
                  EXPECT_FALSE(Select(d, "//def:Empty").AppendChild(d.CreateElement("urn:x", "x:Item")).IsNull());
                },
                "<Empty />", "<Empty ><x:Item xmlns:x=\"urn:x\"/></Empty>"},
        EditRow{"removed_element_leaves_the_blanks_around_it",
                [](TOrvXmlDocument& d) { EXPECT_TRUE(Select(d, "//def:BuildConfiguration[1]").Remove()); },
                "<BuildConfiguration Include=\"Base\"><Key>Base</Key></BuildConfiguration>", ""},
        EditRow{"indented_element_goes_on_a_line_of_its_own_as_its_siblings",
                [](TOrvXmlDocument& d) {
                  // The new line takes the eight blanks of its siblings and the CR LF of the file.
                  TOrvXmlNode key = d.CreateElement(kMsBuild, "DCC_Map");
                  EXPECT_TRUE(key.SetText("3"));
                  EXPECT_FALSE(Select(d, "//def:PropertyGroup").AppendChildIndented(key).IsNull());
                },
                "        <Empty />\r\n    </PropertyGroup>",
                "        <Empty />\r\n        <DCC_Map>3</DCC_Map>\r\n    </PropertyGroup>"},
        EditRow{"indented_group_is_a_block_of_its_own",
                [](TOrvXmlDocument& d) {
                  // DCC_Map is appended plainly while the group is still outside the tree, yet it
                  // ends up on a line of its own in the saved block. DCC_Hints is added once the
                  // group is in the tree and lines up with it, one step of four blanks below the
                  // group.
                  TOrvXmlNode group = d.CreateElement(kMsBuild, "PropertyGroup");
                  EXPECT_TRUE(group.SetAttribute("Condition", "'$(Cfg_1)'!=''"));
                  TOrvXmlNode key = d.CreateElement(kMsBuild, "DCC_Map");
                  EXPECT_TRUE(key.SetText("3"));
                  EXPECT_FALSE(group.AppendChild(key).IsNull());
                  EXPECT_FALSE(d.DocumentElement().AppendChildIndented(group).IsNull());
                  EXPECT_FALSE(group.AppendChildIndented(d.CreateElement(kMsBuild, "DCC_Hints")).IsNull());
                },
                "</Plain>\r\n</Project>",
                "</Plain>\r\n    <PropertyGroup Condition=\"'$(Cfg_1)'!=''\">\r\n        <DCC_Map>3</DCC_Map>\r\n"
                "        <DCC_Hints/>\r\n    </PropertyGroup>\r\n</Project>"},
        EditRow{"indented_into_an_empty_element_one_step_deeper",
                [](TOrvXmlDocument& d) {
                  // There are no children to copy the indent from, so it comes from the element's
                  // own line: eight blanks plus one step of four makes twelve. The closing tag
                  // goes back to eight.
                  EXPECT_FALSE(Select(d, "//def:Empty").AppendChildIndented(d.CreateElement(kMsBuild, "X")).IsNull());
                },
                "        <Empty />\r\n", "        <Empty >\r\n            <X/>\r\n        </Empty>\r\n"},
        EditRow{"indented_among_children_on_one_line_stays_on_it",
                [](TOrvXmlDocument& d) {
                  // The existing child shares the line of its parent, so the new one is placed
                  // beside it without a break.
                  TOrvXmlNode config = Select(d, "//def:BuildConfiguration[1]");
                  EXPECT_FALSE(config.AppendChildIndented(d.CreateElement(kMsBuild, "CfgParent")).IsNull());
                },
                "<Key>Base</Key></BuildConfiguration>", "<Key>Base</Key><CfgParent/></BuildConfiguration>"},
        EditRow{"entity_reference_survives_an_edit_beside_it",
                [](TOrvXmlDocument& d) { EXPECT_TRUE(Select(d, "//Code").SetAttribute("lang", "é")); }, "<Code>",
                "<Code lang=\"\xC3\xA9\">"}),
    [](const auto& info) { return std::string(info.param.name); });

// Nothing in this file uses blanks or CR LF, so an indent or line break with a fixed form would
// show. The step is one tab, which puts "d" two tabs deep beside "c".
TEST(XmlEdit, IndentedAppendKeepsLineFeedsAndTabsOfTheFile) {
  auto doc = NewXMLDocument();
  ASSERT_TRUE(doc->LoadFromBytes("<a>\n\t<b>\n\t\t<c/>\n\t</b>\n\t<e/></a>"));
  TOrvXmlNode b = doc->SelectSingleNode(QStringLiteral("/a/b"));
  EXPECT_FALSE(b.AppendChildIndented(doc->CreateElement({}, QStringLiteral("d"))).IsNull());
  // The last child shares the closing tag's line: the new one goes after it, the closing tag on a line of its own.
  EXPECT_FALSE(doc->DocumentElement().AppendChildIndented(doc->CreateElement({}, QStringLiteral("f"))).IsNull());
  EXPECT_EQ(doc->SaveToBytes().toStdString(), "<a>\n\t<b>\n\t\t<c/>\n\t\t<d/>\n\t</b>\n\t<e/>\n\t<f/>\n</a>");
  // The star matches elements only, so the line breaks and tabs added around "d" do not count.
  EXPECT_EQ(doc->SelectNodes(QStringLiteral("/a/b/*")).size(), 2);
}

// A revision identifies one state of one document. Queries and saves leave it alone, while a load
// or an edit gives a new value.
TEST(XmlEdit, RevisionChangesWithEveryLoadAndEditAndNeverRepeats) {
  auto doc = LoadProject();
  auto other = LoadProject();
  const quint64 loaded = doc->Revision();
  // Both documents hold the same bytes and still differ, so the number cannot be a count kept per
  // document or a value taken from the content.
  EXPECT_NE(loaded, other->Revision());
  doc->SelectNodes(QStringLiteral("//def:Key"));
  doc->SaveToBytes();
  EXPECT_EQ(doc->Revision(), loaded);
  ASSERT_TRUE(Select(*doc, "//def:Key").SetText(QStringLiteral("K")));
  const quint64 edited = doc->Revision();
  EXPECT_NE(edited, loaded);
  EXPECT_TRUE(Select(*doc, "//def:Empty").SetAttribute(QStringLiteral("a"), QStringLiteral("1")));
  EXPECT_NE(doc->Revision(), edited);
  // Loading the original bytes again must not bring back the first revision, although the content
  // is the same as then.
  ASSERT_TRUE(doc->LoadFromBytes(kProject));
  EXPECT_NE(doc->Revision(), edited);
  EXPECT_NE(doc->Revision(), loaded);
}

// A removed element stays usable through its handle and can be appended elsewhere. Removal has to
// come first, as a node that is still in the tree is refused.
TEST(XmlEdit, MovedElementIsWrittenAnewAtItsNewPlace) {
  auto doc = LoadProject();
  TOrvXmlNode owner = Select(*doc, "//Owner");
  ASSERT_TRUE(owner.Remove());
  EXPECT_TRUE(doc->SelectNodes(QStringLiteral("//Owner")).isEmpty());
  // Owner has no namespace and lands under an element that has one, so the saved form gains
  // xmlns="" at the new place.
  EXPECT_FALSE(Select(*doc, "//def:Empty").AppendChild(owner).IsNull());
  // Refused: into its own subtree, a node that is in the tree, the document element.
  EXPECT_TRUE(owner.AppendChild(owner).IsNull());
  EXPECT_TRUE(doc->DocumentElement().AppendChild(Select(*doc, "//def:Key")).IsNull());
  // The refused calls stand before the save on purpose: the expected bytes contain only the move,
  // so a refusal that left a trace would show.
  EXPECT_FALSE(doc->DocumentElement().Remove());
  const QByteArray saved = doc->SaveToBytes();
  // Two changes to the sample: the element is gone from Plain and appears inside Empty. Its
  // content is still written as the reference &co;, not as the expanded text.
  EXPECT_EQ(saved.toStdString(), Replaced(Replaced(kProject, "<Owner>&co;</Owner>", ""), "<Empty />",
                                          "<Empty ><Owner xmlns=\"\">&co;</Owner></Empty>")
                                     .toStdString());
  auto again = NewXMLDocument();
  ASSERT_TRUE(again->LoadFromBytes(saved));
  again->SetSelectionNamespaces({{QStringLiteral("def"), kMsBuild}});
  // The entity is declared in the document type, which the edit kept, so the moved reference still
  // resolves.
  EXPECT_EQ(again->SelectSingleNode(QStringLiteral("//def:Empty/Owner")).Text(), QStringLiteral("Pelmark & Co"));
}

// The refusals cover characters outside XML 1.0 (U+0007 and U+0000), names that start with a digit
// or contain a blank, and an attempt to set a namespace declaration as if it were an attribute.
TEST(XmlEdit, TextThatXmlCannotHoldAndBadNamesAreRefused) {
  auto doc = LoadProject();
  TOrvXmlNode root = doc->DocumentElement();
  EXPECT_FALSE(root.SetAttribute(QStringLiteral("a"), QStringLiteral("bell\a")));
  EXPECT_FALSE(root.SetAttribute(QStringLiteral("1a"), QStringLiteral("x")));
  EXPECT_FALSE(root.SetAttribute(QStringLiteral("xmlns"), QStringLiteral("urn:y")));
  // This string has a length of one and holds the null character; it is not an empty text, which
  // would be a different case.
  EXPECT_FALSE(Select(*doc, "//def:Key").SetText(QString(QChar(0))));
  EXPECT_TRUE(doc->CreateElement({}, QStringLiteral("a b")).IsNull());
  EXPECT_TRUE(doc->CreateElement({}, QStringLiteral("p:a")).IsNull());  // a prefix needs a namespace
  // A refused edit must not mark the document as changed; the save then still gives the original
  // bytes.
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(doc->SaveToBytes(), kProject);
}

TEST(XmlSave, NewDocumentAndFileRoundTrip) {
  TOrvTempTree tree;
  auto doc = NewXMLDocument();
  // Starts a document from nothing. Further elements are created separately and belong to the tree
  // once they are appended.
  TOrvXmlNode root = doc->CreateDocumentElement({}, QStringLiteral("VisualStudioProject"));
  ASSERT_FALSE(root.IsNull());
  TOrvXmlNode cs = doc->CreateElement({}, QStringLiteral("CSHARP"));
  cs.SetAttribute(QStringLiteral("SchemaVersion"), QStringLiteral("2.0"));
  root.AppendChild(cs);
  QString error;
  ASSERT_TRUE(doc->SaveToFile(tree.Path("p.csproj"), &error)) << error.toStdString();
  // A document without a source gets a declaration in UTF-8 and a line break at the end. Elements
  // added by a plain append are written without indentation.
  EXPECT_EQ(tree.Read("p.csproj"),
            QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<VisualStudioProject><CSHARP SchemaVersion=\"2.0\"/></VisualStudioProject>\n"));
  auto again = NewXMLDocument();
  ASSERT_TRUE(again->LoadFromFile(tree.Path("p.csproj")));
  EXPECT_EQ(again->SelectSingleNode(QStringLiteral("/VisualStudioProject/CSHARP/@SchemaVersion")).Text(),
            QStringLiteral("2.0"));
  // Saving does not create folders that are missing; it fails with a message that starts with the
  // path.
  EXPECT_FALSE(doc->SaveToFile(tree.Path("no/such/folder/p.csproj"), &error));
  EXPECT_TRUE(error.startsWith(tree.Path("no/such/folder/p.csproj") + QStringLiteral(": ")));
}

// Text a program printed is already decoded: its declaration names the encoding it was printed in.
TEST(XmlLoad, TextIgnoresTheDeclaredEncoding) {
  auto doc = NewXMLDocument();
  TOrvXmlError error;
  // The string is already decoded, so taking the declaration at its word would decode the accented
  // letters a second time.
  const QString text =
      QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><info><entry path=\"d\u00e9j\u00e0\"/></info>");
  ASSERT_TRUE(doc->LoadFromText(text, &error)) << error.Text().toStdString();
  TOrvXmlNode entry = doc->SelectSingleNode(QStringLiteral("/info/entry"));
  EXPECT_EQ(entry.Attribute(QStringLiteral("path")), QStringLiteral("d\u00e9j\u00e0"));
  entry.SetAttribute(QStringLiteral("kind"), QStringLiteral("dir"));
  // The fragment occurs once in the text, at the end of the entry, so the replacement adds the new
  // attribute in exactly one place.
  EXPECT_EQ(QString::fromUtf8(doc->SaveToBytes()),
            QString(text).replace(QStringLiteral("\"/>"), QStringLiteral("\" kind=\"dir\"/>")));
}

// Bytes in another encoding cannot be copied piecewise: an edited document is
// written whole, still in its encoding.
TEST(XmlSave, ADocumentInAnotherEncodingKeepsIt) {
  // E9 and E0 are é and à in Latin-1. Followed by a quote or a tag, they are not valid UTF-8, so
  // the document loads only if the declaration is followed.
  const QByteArray latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a b=\"\xE9\">\xE0</a>";
  auto doc = NewXMLDocument();
  ASSERT_TRUE(doc->LoadFromBytes(latin1));
  // The whole rewrite applies to edited documents; an untouched one is given back byte for byte in
  // this encoding too.
  EXPECT_EQ(doc->SaveToBytes(), latin1);
  EXPECT_EQ(doc->DocumentElement().Attribute(QStringLiteral("b")), QStringLiteral("\u00e9"));
  doc->DocumentElement().SetAttribute(QStringLiteral("c"), QStringLiteral("\u00e8"));
  const QByteArray saved = doc->SaveToBytes();
  EXPECT_TRUE(saved.contains("encoding=\"ISO-8859-1\"")) << saved.constData();
  // The saved document is checked by its values after a second load, because a document written
  // whole need not keep the layout of the input. The old text is checked beside the new attribute.
  auto again = NewXMLDocument();
  ASSERT_TRUE(again->LoadFromBytes(saved));
  EXPECT_EQ(again->DocumentElement().Attribute(QStringLiteral("c")), QStringLiteral("\u00e8"));
  EXPECT_EQ(again->DocumentElement().Text(), QStringLiteral("\u00e0"));
}

// An external entity or DTD naming a local file: the file is never read, so
// its text appears nowhere, whether the document loads or not.
TEST(XmlHostile, ExternalEntitiesAndDtdsAreNeverRead) {
  TOrvTempTree tree;
  tree.Add("secret.txt", "TOP-SECRET");
  // The DTD declares an entity that points to the text file, so reading the DTD would be the first
  // step and resolving "leak" the second.
  tree.Add("evil.dtd", "<!ENTITY leak SYSTEM \"file://" + QFile::encodeName(tree.Path("secret.txt")) + "\">");
  const QByteArray secretUrl = "file://" + QFile::encodeName(tree.Path("secret.txt"));
  const QByteArray dtdUrl = "file://" + QFile::encodeName(tree.Path("evil.dtd"));
  // Five ways to name a local file: an entity with a URL, an entity with a bare path used in an
  // attribute, a parameter entity that pulls in the DTD, the DTD as external subset, and an
  // XInclude element.
  const QList<QByteArray> inputs = {
      "<!DOCTYPE r [<!ENTITY x SYSTEM \"" + secretUrl + "\">]><r>&x;</r>",
      "<!DOCTYPE r [<!ENTITY x SYSTEM \"" + QFile::encodeName(tree.Path("secret.txt")) + "\">]><r a=\"&x;\"/>",
      "<!DOCTYPE r [<!ENTITY % p SYSTEM \"" + dtdUrl + "\"> %p;]><r>&leak;</r>",
      "<!DOCTYPE r SYSTEM \"" + dtdUrl + "\"><r>&leak;</r>",
      "<r xmlns:xi=\"http://www.w3.org/2001/XInclude\"><xi:include href=\"" + secretUrl + "\" parse=\"text\"/></r>",
  };
  for (const QByteArray& input : inputs) {
    auto doc = NewXMLDocument();
    TOrvXmlError error;
    // Whether an input loads is left open. What must hold in both cases is that the marker text
    // appears neither in the document nor in the error.
    if (doc->LoadFromBytes(input, &error)) {
      EXPECT_FALSE(doc->DocumentElement().Text().contains(QLatin1String("TOP-SECRET"))) << input.constData();
      // In XPath node() on the child axis does not reach attributes, so they are added with a
      // union.
      for (const TOrvXmlNode& node : doc->SelectNodes(QStringLiteral("//node() | //@*")))
        EXPECT_FALSE(node.Text().contains(QLatin1String("TOP-SECRET"))) << input.constData();
      // An untouched document would just give back its input bytes. The edit makes the save write
      // a changed document, which is the case worth checking.
      doc->DocumentElement().SetAttribute(QStringLiteral("edited"), QStringLiteral("1"));
      EXPECT_FALSE(doc->SaveToBytes().contains("TOP-SECRET")) << input.constData();
    } else {
      EXPECT_FALSE(error.Text().contains(QLatin1String("TOP-SECRET"))) << error.Text().toStdString();
    }
  }
}

// Builds nested entities in which a level refers ten times to the one below. Level n expands to
// 10^n copies of "lol", or 3 × 10^n characters: Laughs(9, 1) would reach three billion, Laughs(3,
// 10) 30000 and Laughs(1, 3) only 90.
QByteArray Laughs(int levels, int references) {
  QByteArray dtd = "<!DOCTYPE r [\n<!ENTITY l0 \"lol\">\n";
  for (int i = 1; i <= levels; ++i) {
    dtd += "<!ENTITY l" + QByteArray::number(i) + " \"";
    for (int k = 0; k < 10; ++k) dtd += "&l" + QByteArray::number(i - 1) + ";";
    dtd += "\">\n";
  }
  QByteArray body;
  for (int k = 0; k < references; ++k) body += "&l" + QByteArray::number(levels) + ";";
  return dtd + "]>\n<r>" + body + "</r>";
}

// One entity of plain text referenced many times, after enough other text
// that libxml2's own ratio check lets it through.
QByteArray LargeEntity(int size, int references, int filler) {
  // XML forbids two hyphens in a row inside a comment, so each pair becomes a hyphen and a blank.
  // The filler length has to be even: an odd one would leave a hyphen directly before the closing
  // marker, which is malformed.
  return "<!DOCTYPE r [<!ENTITY big \"" + QByteArray(size, 'x') + "\">]>\n<r><!--" +
         QByteArray(filler, '-').replace("--", "- ") + "-->" + QByteArray("&big;").repeated(references) + "</r>";
}

// An input at or beyond one of the bounds of the loader, with a part of the reason if it must be
// refused.
struct HostileRow {
  const char* name;
  QByteArray input;
  const char* reasonPart;  // empty: loads
};

class XmlHostile : public testing::TestWithParam<HostileRow> {};

TEST_P(XmlHostile, BoundsHold) {
  auto doc = NewXMLDocument();
  TOrvXmlError error;
  const bool loaded = doc->LoadFromBytes(GetParam().input, &error);
  if (!*GetParam().reasonPart) {
    EXPECT_TRUE(loaded) << error.Text().toStdString();
    // The bound counts what the references expand to, but the saved bytes still contain the
    // references as they were written.
    EXPECT_EQ(doc->SaveToBytes(), GetParam().input);
    return;
  }
  ASSERT_FALSE(loaded);
  EXPECT_TRUE(error.reason.contains(QLatin1String(GetParam().reasonPart))) << error.Text().toStdString();
  // These refusals happen while the text is being read, so they carry a line, unlike a file that
  // could not be opened.
  EXPECT_GT(error.line, 0);
}

// 30 references to 40000 characters make 1200000, above the bound of 1024 KiB or 1048576; 20 make
// 800000 and load. The filler of 200000 keeps both under libxml2's ratio of ten, so the loader's
// own bound decides. For nesting, 1024 levels load and 1025 do not. The row with 100000 start tags
// has no end tags, yet the reason is the depth: the check acts before the end of the input is
// reached.
INSTANTIATE_TEST_SUITE_P(
    Table, XmlHostile,
    testing::Values(
        HostileRow{"billion_laughs", Laughs(9, 1), "entity reference loop"},
        // libxml2 refuses what expands to ten times the text read so far.
        HostileRow{"amplification_of_a_small_text", Laughs(3, 10), "entity reference loop"},
        HostileRow{"more_than_the_bound_in_a_large_text", LargeEntity(40000, 30, 200000),
                   "entity references expand to more than 1024 KiB"},
        HostileRow{"within_the_bound", LargeEntity(40000, 20, 200000), ""},
        HostileRow{"a_few_small_entities", Laughs(1, 3), ""},
        HostileRow{"nesting_at_the_limit", QByteArray("<a>").repeated(1024) + QByteArray("</a>").repeated(1024), ""},
        HostileRow{"nesting_one_beyond", QByteArray("<a>").repeated(1025) + QByteArray("</a>").repeated(1025),
                   "elements nested deeper than 1024 levels"},
        HostileRow{"nesting_far_beyond", QByteArray("<a>").repeated(100000),
                   "elements nested deeper than 1024 levels"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
