/*
 * Covers the life of a project: loading from XML, saving, running its actions and keeping its
 * secrets out of files and logs. One sample action with a property of each stored kind carries
 * nearly all of it, and special values of its Spec and Count make it wait, fail or throw. A shared
 * fixture sets the encryption key, registers that action and loads text into one project; the
 * run-loop fixture adds a runner on the host's context. Tables hold the accepted and refused
 * inputs, with the file line and reason each error must give. The last tests check that a refused
 * or failed save leaves the old file as it was.
 */
#include "Core/Host/OrvCrypto.h"
#include "Core/Host/OrvMaskingLog.h"
#include "Core/Host/OrvProject.h"
#include "Core/Host/OrvProjectRunner.h"
#include "Core/Sdk/OrvScripting.h"
#include "OrvRowName.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <atomic>
#include <csignal>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A settings object owned by its action, stored as a child <object>.
class TSampleLimits : public QObject {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "test.limits")
  Q_PROPERTY(int Maximum MEMBER maximum)
  Q_PROPERTY(QString Unit MEMBER unit)
public:
  using QObject::QObject;
  // The round-trip test stores 99 and "ms" instead of these defaults, so a child object that was
  // skipped on load would show.
  int maximum = 10;
  QString unit = QStringLiteral("s");
};

// An action with one property of each stored kind and the setter rule of a
// file action: a wildcard in Spec makes IsDir True.
class TSampleAction : public TOrvAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.test.sample")
  Q_CLASSINFO("SerializeEncrypted", "Password")
  Q_PROPERTY(QString Spec READ Spec WRITE SetSpec)
  Q_PROPERTY(bool IsDir READ IsDir WRITE SetIsDir)
  Q_PROPERTY(int Count READ Count WRITE SetCount)
  Q_PROPERTY(TCompare Compare READ Compare WRITE SetCompare)
  Q_PROPERTY(QStringList Lines READ Lines WRITE SetLines)
  Q_PROPERTY(QString Password READ Password WRITE SetPassword)
  Q_PROPERTY(int Runs READ Runs)
  Q_PROPERTY(TSampleLimits* Limits READ Limits)
  Q_PROPERTY(uint Size READ Size WRITE SetSize)
  Q_PROPERTY(TOptions Options READ Options WRITE SetOptions)
  // An older form of Count: no longer written, still read.
  Q_PROPERTY(int OldCount READ Count WRITE SetOldCount STORED false)
public:
  // The numbers run from 0 without gaps, and a stored ordinal is read by them: "1" loads as
  // rcNotEqualTo and " 2 " as rcGreaterThan.
  enum TCompare : int { rcEqualTo, rcNotEqualTo, rcGreaterThan };
  Q_ENUM(TCompare)
  enum TOption : int { foNone = 0, foRecurse = 1, foHidden = 2 };
  // Flags combine as bits, so foRecurse|foHidden is 3 and foNone is the empty set.
  Q_DECLARE_FLAGS(TOptions, TOption)
  Q_FLAG(TOptions)

  Q_INVOKABLE explicit TSampleAction(QObject* parent = nullptr) : TOrvAction(parent) {}

  QString Spec() const { return m_spec; }
  void SetSpec(const QString& v) {
    if (v != m_spec && (v.contains('*') || v.contains('?'))) m_isDir = true;
    m_spec = v;
  }
  bool IsDir() const { return m_isDir; }
  void SetIsDir(bool v) { m_isDir = v; }
  int Count() const { return m_count; }
  void SetCount(int v) { m_count = v; }
  // The factor of ten shows which setter ran: a stored OldCount of 4 must arrive as a Count of 40,
  // where the plain setter would leave 4.
  void SetOldCount(int v) { m_count = v * 10; }
  TCompare Compare() const { return m_compare; }
  void SetCompare(TCompare v) { m_compare = v; }
  QStringList Lines() const { return m_lines; }
  void SetLines(const QStringList& v) { m_lines = v; }
  QString Password() const { return m_password; }
  void SetPassword(const QString& v) { m_password = v; }
  int Runs() const { return m_runs; }
  // Points at a member of the action, so it is valid as long as the action lives and must not be
  // deleted. The property has no setter; changes go into this object in place.
  TSampleLimits* Limits() { return &m_limits; }
  uint Size() const { return m_size; }
  void SetSize(uint v) { m_size = v; }
  TOptions Options() const { return m_options; }
  void SetOptions(TOptions v) { m_options = v; }

  QString GetActionName() override { return QStringLiteral("Sample"); }
  // For "%NOPE%" the strict expansion throws because the variable is undefined. That gives the
  // runner a description that cannot be built, while Execute still works.
  QString GetFormattedDescription() override {
    if (m_spec == QLatin1String("%NOPE%")) return ExpandExpression(m_spec, true);
    return TOrvAction::GetFormattedDescription();
  }
  // Picks its outcome from the settings: Spec "wait" sleeps for up to ten seconds, a negative
  // Count throws, a Count of 13 returns false, and anything else succeeds. The run is counted
  // first and the message is sent before the Count is looked at, so a failing action still leaves
  // its "ran ..." line in the log.
  bool Execute() override {
    ++m_runs;
    if (m_spec == QLatin1String("wait")) return Sleep(10000);
    SendMessage(QStringLiteral("ran %1").arg(m_spec));
    if (m_count < 0) throw EFailAction(QStringLiteral("negative count"));
    return m_count != 13;
  }
  // Reports through AddError and goes on, so one call can find several problems. The expansion
  // that throws comes after both checks, so a Count over 100 is already recorded when the
  // exception leaves this method.
  bool Validate() override {
    if (m_spec.isEmpty()) AddError(QStringLiteral("Spec"), QStringLiteral("Spec has not been set"));
    if (m_count > 100) AddError(QStringLiteral("Count"), QStringLiteral("Too many"));
    if (m_spec == QLatin1String("%NOPE%")) ExpandExpression(m_spec, true);
    return TOrvAction::Validate();
  }

  // The host's next-action codes as a gate: skip the children when asked to.
  bool skipChildren = false;
  // Makes the decision after the children throw, when the action itself and its children have
  // already run.
  bool failAfterChildren = false;
  // Atomic because the stop can be signalled from a thread other than the one running the action.
  std::atomic<bool> told{false};
  void StopSignalled() override { told = true; }
  // The base class decides first and this only overrides its answer, so with both switches off the
  // action behaves as a plain one. Skipping is decided in the state after Execute, before the
  // first child would start.
  void GetNextActionSource(TOrvNextActionSourceState state, TOrvNextAction& next) override {
    TOrvAction::GetNextActionSource(state, next);
    if (state == nssAfterChildren && failAfterChildren) throw EFailAction(QStringLiteral("list vanished"));
    if (state == nssAfterExecute && skipChildren) next = naSkipChildren;
  }

private:
  QString m_spec;
  bool m_isDir = false;
  int m_count = 1;
  TCompare m_compare = rcEqualTo;
  QStringList m_lines;
  QString m_password;
  int m_runs = 0;
  TSampleLimits m_limits;
  uint m_size = 0;
  // The default is not the empty set, so a load that ignored a stored foNone would leave foRecurse
  // behind and fail the tests.
  TOptions m_options = foRecurse;
};

// Registration ties the class to its stored type name, through which the loader finds it. A type
// that is not registered stops a load with "unknown action type".
void RegisterSample(IPackageLoadContext* context) {
  context->ActionService().RegisterAction("Test", &TSampleAction::staticMetaObject, "HSAMPLE");
}

QByteArray Project(const QByteArray& actions, const QByteArray& variables = {}) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<project>\n<variables>" + variables +
         "</variables>\n<actions>\n" + actions + "</actions>\n</project>\n";
}

// Actions nested `levels` deep, the action of level k on line k + 1.
QByteArray Nested(int levels) {
  QByteArray text = "<project><actions>\n";
  for (int i = 0; i < levels; ++i)
    text += "<action type=\"action.test.sample\"><property name=\"Spec\">x</property><actions>\n";
  for (int i = 0; i < levels; ++i) text += "</actions></action>";
  return text + "</actions></project>\n";
}

class ProjectTest : public testing::Test {
protected:
  // The key is set anew for each test, since one test replaces it with another and the variable
  // belongs to the whole process. It must be there before a test seals or loads an encrypted
  // value.
  void SetUp() override {
    qputenv("ORV_SECRET_KEY", QByteArray(64, 'a'));
    host.Host().RegisterPackage(&RegisterSample);
  }
  // Loads into the one project of the fixture and replaces the actions it held. Pointers to
  // earlier actions must not be used after a load, which is why the tests call First() again.
  bool Load(const QByteArray& text) {
    error.clear();
    return project.LoadFromText(text, "p.orvproj", host.Host().ActionService(), &error, &warnings);
  }
  // Returns null when the project has no action. The cast is unchecked and holds because the
  // sample class is the only one this fixture registers.
  TSampleAction* First() { return static_cast<TSampleAction*>(project.Actions().value(0)); }

  TOrvTestHost host;
  TOrvProject project;
  QString error;
  QStringList warnings;
};

TEST_F(ProjectTest, LoadsEveryKindOfValueThroughTheSetters) {
  ASSERT_TRUE(
      Load(Project("<action type=\"action.test.sample\" enabled=\"TRUE\">\n"
                   "  <property name=\"Spec\">%SRC%/*.txt</property>\n"
                   "  <property name=\"IsDir\">false</property>\n"
                   "  <property name=\"Count\">42</property>\n"
                   "  <property name=\"Compare\">rcGreaterThan</property>\n"
                   "  <property name=\"Lines\"><item>a</item><item> b </item></property>\n"
                   "  <property name=\"Password\">plain</property>\n"
                   "</action>\n",
                   "<variable name=\"SRC\">/data/in</variable><variable name=\"N\" type=\"integer\">7</variable>")))
      << error.toStdString();
  TSampleAction* a = First();
  EXPECT_EQ(a->Spec(), "%SRC%/*.txt");
  EXPECT_FALSE(a->IsDir()) << "the stored value comes after the setter rule, in declaration order";
  EXPECT_EQ(a->Count(), 42);
  EXPECT_EQ(a->Compare(), TSampleAction::rcGreaterThan);
  EXPECT_EQ(a->Lines(), (QStringList{"a", " b "}));
  EXPECT_EQ(a->Password(), "plain") << "a value stored in plain text still loads";
  EXPECT_EQ(project.Variables().Value("src").toString(), "/data/in");
  EXPECT_EQ(project.Variables().Value("N").toLongLong(), 7);
}

TEST_F(ProjectTest, EnumerationOrdinalIsReadToo) {
  ASSERT_TRUE(Load(Project("<action type=\"action.test.sample\"><property name=\"Compare\">1</property></action>")));
  EXPECT_EQ(First()->Compare(), TSampleAction::rcNotEqualTo);
}

TEST_F(ProjectTest, SaveThenLoadGivesTheSameActionsAndEncryptsSecrets) {
  auto* a = new TSampleAction;
  // An XML parser turns a raw CR LF into a single LF, so this text comes back whole only if the
  // carriage return is written in another form.
  a->SetSpec("multi\r\nline");
  a->SetIsDir(true);
  a->SetCompare(TSampleAction::rcNotEqualTo);
  // The empty second item must survive, giving a list of two and not of one.
  a->SetLines({"x", ""});
  a->SetPassword("s3cret");
  a->Scripts().SetScriptText("OnExecute", "Action.Count = 2;");
  a->Limits()->maximum = 99;
  a->Limits()->unit = "ms";
  auto* child = new TSampleAction;
  child->SetEnabled(false);
  a->AddChildAction(child);
  project.AddAction(a);
  project.Variables().Set("Flag", true);
  const QByteArray text = project.SaveToText();
  EXPECT_FALSE(text.contains("s3cret"));
  EXPECT_TRUE(text.contains("encrypted=\"true\""));
  // Count was never set here, so the 1 comes from the member's initial value.
  EXPECT_TRUE(text.contains("<property name=\"Count\">1</property>")) << "defaults are written too";
  EXPECT_FALSE(text.contains("Runs")) << "read-only properties are not stored";

  ASSERT_TRUE(Load(text)) << error.toStdString();
  TSampleAction* b = First();
  EXPECT_EQ(b->Spec(), "multi\r\nline");
  EXPECT_TRUE(b->IsDir());
  EXPECT_EQ(b->Compare(), TSampleAction::rcNotEqualTo);
  EXPECT_EQ(b->Lines(), (QStringList{"x", ""}));
  EXPECT_EQ(b->Password(), "s3cret");
  EXPECT_EQ(b->Scripts().ScriptText("OnExecute"), "Action.Count = 2;");
  EXPECT_TRUE(text.contains("<object type=\"test.limits\">")) << text.toStdString();
  EXPECT_EQ(b->Limits()->maximum, 99);
  EXPECT_EQ(b->Limits()->unit, "ms");
  ASSERT_EQ(b->ChildActions().size(), 1);
  EXPECT_FALSE(b->ChildActions()[0]->Enabled());
  EXPECT_EQ(project.Variables().Value("Flag").toBool(), true);
}

TEST_F(ProjectTest, EncryptedValueWithAnotherKeyStopsTheLoad) {
  project.AddAction(new TSampleAction);
  static_cast<TSampleAction*>(project.Actions()[0])->SetPassword("pw");
  const QByteArray text = project.SaveToText();
  // The value was sealed with the key of 'a' characters and is now read with another. The load has
  // to fail and name the property rather than hand out a wrong or empty password.
  qputenv("ORV_SECRET_KEY", QByteArray(64, 'b'));
  EXPECT_FALSE(Load(text));
  EXPECT_TRUE(error.contains("Password")) << error.toStdString();
}

struct BadProject {
  const char* name;
  QByteArray text;
  const char* expected;  // part of the message, after "p.orvproj:LINE: "
  int line;
};

using OrvTest::PrintTo;

class BadProjectTest : public ProjectTest, public testing::WithParamInterface<BadProject> {};

TEST_P(BadProjectTest, StopsWithFileLineAndReason) {
  const BadProject& c = GetParam();
  EXPECT_FALSE(Load(c.text));
  // A load that stops part-way must not leave the actions read so far in the project.
  EXPECT_TRUE(project.Actions().isEmpty());
  const QString prefix = QStringLiteral("p.orvproj:%1: ").arg(c.line);
  EXPECT_TRUE(error.startsWith(prefix)) << error.toStdString();
  EXPECT_TRUE(error.contains(QLatin1String(c.expected))) << error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadProjectTest,
    testing::Values(
        BadProject{"malformed_xml", "<project>\n<actions>\n<action>\n</project>", "", 4},
        BadProject{"not_a_project", "<other/>", "not a project", 1},
        BadProject{"unknown_type", Project("<action type=\"action.nope\"/>"), "unknown action type \"action.nope\"", 5},
        BadProject{"bad_boolean",
                   Project("<action type=\"action.test.sample\">\n<property name=\"IsDir\">yes</property></action>"),
                   "\"yes\" is not a valid bool", 6},
        BadProject{"bad_integer",
                   Project("<action type=\"action.test.sample\"><property name=\"Count\">12x</property></action>"),
                   "\"12x\" is not a valid int", 5},
        BadProject{
            "bad_enum",
            Project("<action type=\"action.test.sample\"><property name=\"Compare\">rcBogus</property></action>"),
            "\"rcBogus\" is not a value of TCompare", 5},
        BadProject{"bad_enabled", Project("<action type=\"action.test.sample\" enabled=\"maybe\"/>"), "enabled", 5},
        // Not well-formed, though pugixml alone reads each of these.
        BadProject{"element_after_root", "<project/>\n<project><actions/></project>", "content after the root element",
                   2},
        BadProject{"text_after_root", "<project/>\n\njunk", "content after the root element", 3},
        BadProject{"text_before_root", "junk\n<project/>", "text before the root element", 1},
        BadProject{"attribute_twice", Project("<action type=\"action.test.sample\" type=\"action.nope\"/>"),
                   "the attribute \"type\" is given twice", 5},
        BadProject{"nul_reference",
                   Project("<action type=\"action.test.sample\"><property name=\"Spec\">a&#0;b</property></action>"),
                   "&#0;", 5},
        BadProject{"surrogate_reference",
                   Project("<action type=\"action.test.sample\"><property name=\"Spec\">&#xD800;"
                           "</property></action>"),
                   "&#xD800;", 5},
        BadProject{"undefined_entity",
                   Project("<action type=\"action.test.sample\"><property name=\"Spec\">&nbsp;</property></action>"),
                   "undefined entity &nbsp;", 5},
        BadProject{"bare_ampersand",
                   Project("<action type=\"action.test.sample\"><property name=\"Spec\">a & b</property></action>"),
                   "does not start an entity reference", 5},
        BadProject{"entity_in_attribute", Project("<action type=\"&x;\"/>"), "undefined entity &x;", 5},
        BadProject{"document_type", "<?xml version=\"1.0\"?>\n<!DOCTYPE project [<!ENTITY e \"x\">]>\n<project/>",
                   "document type declaration", 2},
        BadProject{"invalid_utf8", "<project>\n\xFF</project>", "invalid UTF-8 at byte offset 10", 2},
        BadProject{"overlong_utf8", "<project>\xC0\xAF</project>", "invalid UTF-8 at byte offset 9", 1},
        BadProject{"truncated_utf8", "<project>\n\n\xE2\x82", "invalid UTF-8 at byte offset 11", 3},
        BadProject{"control_character", "<project>\n\x01</project>", "U+0001", 2},
        BadProject{"foreign_encoding", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><project/>", "ISO-8859-1", 1},
        // Well-formed, but not of the project format.
        BadProject{"second_actions", "<project>\n<actions/>\n<actions/>\n</project>", "a second <actions> in <project>",
                   3},
        BadProject{"second_variables", Project("", "</variables><variables>"), "a second <variables>", 3},
        BadProject{"unknown_element", "<project>\n<action type=\"action.test.sample\"/></project>",
                   "unknown element <action> in <project>", 2},
        BadProject{"unknown_attribute", Project("<action type=\"action.test.sample\" enable=\"false\"/>"),
                   "unknown attribute \"enable\" of <action>", 5},
        BadProject{"text_among_actions", Project("stray\n<action type=\"action.test.sample\"/>"),
                   "text is not allowed in <actions>", 4},
        BadProject{"value_split_by_cdata",
                   Project("<action type=\"action.test.sample\"><property name=\"Spec\">a"
                           "<![CDATA[b]]>c</property></action>"),
                   "split", 5},
        BadProject{"property_twice",
                   Project("<action type=\"action.test.sample\">\n<property name=\"Count\">1</property>"
                           "\n<property name=\"count\">2</property></action>"),
                   "the property \"count\" is set twice", 7},
        BadProject{"variable_twice", Project("", "<variable name=\"A\">1</variable><variable name=\"a\">2</variable>"),
                   "the variable \"a\" is defined twice", 3},
        BadProject{"script_twice",
                   Project("<action type=\"action.test.sample\"><script event=\"OnExecute\">a</script>\n"
                           "<script event=\"OnExecute\">b</script></action>"),
                   "given twice", 6},
        // Bounded before anything recurses over the tree.
        BadProject{"actions_too_deep", Nested(TOrvProject::MaxActionDepth + 1), "actions nested deeper than 256 levels",
                   TOrvProject::MaxActionDepth + 2},
        BadProject{"elements_too_deep", "<project>\n" + QByteArray("<a>\n").repeated(100000),
                   "elements nested deeper than 1024 levels", TOrvProject::MaxElementDepth + 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Strict, not stricter than XML: what well-formed files may hold still loads.
struct GoodProject {
  const char* name;
  QByteArray text;
  const char* spec;  // the first action's Spec afterwards
};

// These inputs sit close to refused ones: comments and instructions may follow the root where text
// may not, and a value may be one whole CDATA section but not text split by one.
class GoodProjectTest : public ProjectTest, public testing::WithParamInterface<GoodProject> {};

TEST_P(GoodProjectTest, Loads) {
  const GoodProject& c = GetParam();
  ASSERT_TRUE(Load(c.text)) << error.toStdString();
  ASSERT_EQ(project.Actions().size(), 1);
  EXPECT_EQ(First()->Spec(), QString::fromUtf8(c.spec));
}

// In the first row &#65; is A and &#x42; is B. U+1F600 lies beyond 16 bits and takes two units in
// a QString, so it must not be cut to one. The second row starts with a UTF-8 byte order mark,
// which may stand before the XML declaration.
INSTANTIATE_TEST_SUITE_P(
    Table, GoodProjectTest,
    testing::Values(
        GoodProject{"references",
                    Project("<action type='action.test.sample'><property name=\"Spec\">&lt;&amp;&gt;&quot;"
                            "&apos;&#65;&#x42;&#x1F600;</property></action>"),
                    "<&>\"'AB\U0001F600"},
        GoodProject{"bom_comments_and_pi",
                    "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- a > b & c -->\n<project><actions><!-- none yet -->"
                    "<action type=\"action.test.sample\"><property name=\"Spec\">\xC3\xA9</property></action>"
                    "</actions></project>\n<!-- after -->\n<?editor state?>\n",
                    "\xC3\xA9"},
        GoodProject{"cdata_value",
                    Project("<action type=\"action.test.sample\"><property name=\"Spec\">"
                            "<![CDATA[<a & b>]]></property></action>"),
                    "<a & b>"},
        GoodProject{"empty_containers",
                    "<project><variables/><filesets/><actions><action type=\"action.test.sample\"><actions/>"
                    "</action></actions></project>",
                    ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The XML declaration is optional; when there, it is XML 1.0's: version first, then encoding and standalone.
struct Declaration {
  const char* name;
  QByteArray head;       // what comes before "\n<project/>"
  const char* expected;  // nullptr: loads; else part of the error, on line 1 unless the head has line breaks
};

class DeclarationTest : public ProjectTest, public testing::WithParamInterface<Declaration> {};

TEST_P(DeclarationTest, IsCheckedAsXmlHasIt) {
  const Declaration& c = GetParam();
  // An empty project is enough, because only the declaration is under test. The line break is
  // added after the head, so the head itself starts at the first byte of the file.
  const bool loaded = Load(c.head + "\n<project/>\n");
  if (!c.expected) {
    EXPECT_TRUE(loaded) << error.toStdString();
    return;
  }
  EXPECT_FALSE(loaded);
  const QString prefix = QStringLiteral("p.orvproj:%1: ").arg(c.head.count('\n') + 1);
  EXPECT_TRUE(error.startsWith(prefix)) << error.toStdString();
  EXPECT_TRUE(error.contains(QLatin1String(c.expected))) << error.toStdString();
}

// Version 1.1 loads and 2.0 does not, so a later minor number is accepted, but "1." without any
// minor digit is refused. An instruction whose name merely begins with xml, such as
// xml-stylesheet, is allowed, while XML in capitals is a reserved name.
INSTANTIATE_TEST_SUITE_P(
    Table, DeclarationTest,
    testing::Values(
        Declaration{"none", "", nullptr}, Declaration{"version_only", "<?xml version=\"1.0\"?>", nullptr},
        Declaration{"all_three_single_quoted", "<?xml version='1.0' encoding='utf-8' standalone='no'?>", nullptr},
        Declaration{"blanks_around_equals", "<?xml version = \"1.0\"\tencoding =\"UTF-8\"  standalone= \"yes\" ?>",
                    nullptr},
        Declaration{"later_minor_version", "<?xml version=\"1.1\"?>", nullptr},
        Declaration{"other_instruction_after", "<?xml version=\"1.0\"?><?xml-stylesheet href=\"a.xsl\"?>", nullptr},
        Declaration{"empty", "<?xml?>", "the XML declaration has no version"},
        Declaration{"blank_only", "<?xml  ?>", "the XML declaration has no version"},
        Declaration{"encoding_without_version", "<?xml encoding=\"UTF-8\"?>", "the XML declaration has no version"},
        Declaration{"version_two", "<?xml version=\"2.0\"?>", "the XML version \"2.0\" is not supported"},
        Declaration{"version_without_minor", "<?xml version=\"1.\"?>", "the XML version \"1.\" is not supported"},
        Declaration{"version_twice", "<?xml version=\"1.0\" version=\"1.0\"?>", "\"version\" in the XML declaration"},
        Declaration{"encoding_twice", "<?xml version=\"1.0\" encoding=\"UTF-8\" encoding=\"UTF-8\"?>",
                    "\"encoding\" in the XML declaration is given twice or out of order"},
        Declaration{"out_of_order", "<?xml version=\"1.0\" standalone=\"yes\" encoding=\"UTF-8\"?>",
                    "\"encoding\" in the XML declaration is given twice or out of order"},
        Declaration{"unknown_pseudo_attribute", "<?xml version=\"1.0\" mode=\"fast\"?>",
                    "unknown pseudo-attribute \"mode\""},
        Declaration{"names_are_case_sensitive", "<?xml Version=\"1.0\"?>", "unknown pseudo-attribute \"Version\""},
        Declaration{"unbalanced_quote", "<?xml version=\"1.0?>", "unbalanced quote in the XML declaration"},
        Declaration{"mixed_quotes", "<?xml version=\"1.0'?>", "unbalanced quote in the XML declaration"},
        Declaration{"unquoted_value", "<?xml version=1.0?>", "is not quoted"},
        Declaration{"no_value", "<?xml version?>", "\"version\" in the XML declaration has no value"},
        Declaration{"no_blank_between", "<?xml version=\"1.0\"encoding=\"UTF-8\"?>", "malformed"},
        Declaration{"standalone_maybe", "<?xml version=\"1.0\" standalone=\"maybe\"?>", "not yes or no"},
        Declaration{"bad_encoding_name", "<?xml version=\"1.0\" encoding=\"8bit\"?>", "not an encoding name"},
        Declaration{"reserved_name_in_capitals", "<?XML version=\"1.0\"?>", "\"XML\" is reserved"},
        Declaration{"not_at_the_start", "\n<?xml version=\"1.0\"?>", "not at the start of the file"}),
    [](const auto& info) { return std::string(info.param.name); });

// Both directions are tried at exactly the limit: the saved text must again be something the
// loader accepts.
TEST_F(ProjectTest, ActionsAtTheDepthLimitLoadAndSaveAgain) {
  ASSERT_TRUE(Load(Nested(TOrvProject::MaxActionDepth))) << error.toStdString();
  ASSERT_TRUE(Load(project.SaveToText())) << error.toStdString();
  int depth = 0;
  // Follows the first child down until value(0) returns null at an action without children,
  // counting one for each level.
  for (TOrvAction* a = First(); a; a = a->ChildActions().value(0)) ++depth;
  EXPECT_EQ(depth, TOrvProject::MaxActionDepth);
}

// Value texts as hand-edited or older files hold them.
struct ValueText {
  const char* name;
  QByteArray property;  // the <property> element(s)
  // Looks at the loaded action through its getters and returns whether the value arrived.
  std::function<bool(TSampleAction&)> check;
};

// GoogleTest finds this overload by the argument's type and shows the row by its name in place of
// its raw bytes.
void PrintTo(const ValueText& row, std::ostream* os) { *os << row.name; }

class ValueTextTest : public ProjectTest, public testing::WithParamInterface<ValueText> {};

TEST_P(ValueTextTest, LoadsAsWritten) {
  const ValueText& c = GetParam();
  ASSERT_TRUE(Load(Project("<action type=\"action.test.sample\">" + c.property + "</action>"))) << error.toStdString();
  EXPECT_TRUE(c.check(*First())) << project.SaveToText().toStdString();
}

// Blanks and line breaks around an enumeration name, an ordinal or a boolean are dropped, but in a
// string they belong to the value, even when there is nothing else. In a list the white space
// between the items is layout, while an empty item counts as an entry. 4000000000 exceeds the
// largest int, 2147483647, so the unsigned property cannot be read as a signed one.
INSTANTIATE_TEST_SUITE_P(
    Table, ValueTextTest,
    testing::Values(ValueText{"ordinal_with_blanks", "<property name=\"Compare\"> 2 </property>",
                              [](TSampleAction& a) { return a.Compare() == TSampleAction::rcGreaterThan; }},
                    ValueText{"name_with_crlf", "<property name=\"Compare\">rcNotEqualTo\r\n</property>",
                              [](TSampleAction& a) { return a.Compare() == TSampleAction::rcNotEqualTo; }},
                    ValueText{"flags_by_names", "<property name=\"Options\">foRecurse|foHidden</property>",
                              [](TSampleAction& a) {
                                return a.Options() == (TSampleAction::foRecurse | TSampleAction::foHidden);
                              }},
                    ValueText{"flags_none", "<property name=\"Options\">foNone</property>",
                              [](TSampleAction& a) { return a.Options() == TSampleAction::TOptions(); }},
                    ValueText{"unsigned_above_int", "<property name=\"Size\">4000000000</property>",
                              [](TSampleAction& a) { return a.Size() == 4000000000u; }},
                    ValueText{"bool_any_case_crlf", "<property name=\"IsDir\">\r\n  tRUE\r\n</property>",
                              [](TSampleAction& a) { return a.IsDir(); }},
                    ValueText{"string_keeps_blanks", "<property name=\"Spec\">  a b  </property>",
                              [](TSampleAction& a) { return a.Spec() == "  a b  "; }},
                    ValueText{"blank_only_string", "<property name=\"Spec\">   </property>",
                              [](TSampleAction& a) { return a.Spec() == "   "; }},
                    ValueText{"string_list_crlf_layout",
                              "<property name=\"Lines\">\r\n  <item>a</item>\r\n  <item></item>\r\n</property>",
                              [](TSampleAction& a) {
                                return a.Lines() == QStringList{"a", ""};
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectTest, FlagsAndUnsignedValuesRoundTrip) {
  // The empty set is one of the rounds because it differs from the property's default and could be
  // lost unnoticed otherwise.
  for (TSampleAction::TOptions options :
       {TSampleAction::TOptions(), TSampleAction::TOptions(TSampleAction::foHidden),
        TSampleAction::TOptions(TSampleAction::foRecurse | TSampleAction::foHidden)}) {
    // Empties the project so that the action added in this round is the first one saved and
    // loaded.
    project.Clear();
    auto* a = new TSampleAction;
    a->SetOptions(options);
    // This is 2^32 - 1, the largest value a 32-bit unsigned property can hold.
    a->SetSize(4294967295u);
    project.AddAction(a);
    const QByteArray text = project.SaveToText();
    ASSERT_TRUE(Load(text)) << error.toStdString() << "\n" << text.toStdString();
    EXPECT_EQ(First()->Options(), options) << text.toStdString();
    EXPECT_EQ(First()->Size(), 4294967295u);
  }
}

TEST_F(ProjectTest, PropertyNoLongerWrittenIsStillRead) {
  ASSERT_TRUE(Load(Project("<action type=\"action.test.sample\"><property name=\"OldCount\">4</property></action>")));
  EXPECT_TRUE(warnings.isEmpty());
  EXPECT_EQ(First()->Count(), 40);
  // The old name is accepted without a warning on load, but the next save no longer carries it.
  EXPECT_FALSE(project.SaveToText().contains("OldCount"));
}

TEST_F(ProjectTest, UnknownPropertyIsAWarningOnly) {
  ASSERT_TRUE(Load(Project("<action type=\"action.test.sample\"><property name=\"Bogus\">1</property></action>")));
  // The load succeeds all the same, so a misspelt property shows up nowhere but in this list.
  ASSERT_EQ(warnings.size(), 1);
  EXPECT_TRUE(warnings[0].contains("Bogus"));
}

// Builds the action tree in code and not from XML, so the tests can set switches that are not
// stored, such as skipChildren.
class RunLoopTest : public ProjectTest {
protected:
  // Makes a new runner for each call on the same host context, so the log and a signalled stop
  // carry over from one call to the next, but nothing inside the runner does.
  bool Run() {
    TOrvProjectRunner runner(host.Context());
    return runner.Run(project.Actions());
  }
  // Appends to the parent's children, or to the project when there is no parent, so the order of
  // the calls is the order in which siblings run.
  TSampleAction* Add(const QString& spec, TOrvAction* parent = nullptr) {
    auto* a = new TSampleAction;
    a->SetSpec(spec);
    if (parent)
      parent->AddChildAction(a);
    else
      project.AddAction(a);
    return a;
  }
};

TEST_F(RunLoopTest, TreeDeeperThanTheLimitIsRefusedBeforeAnythingRuns) {
  TSampleAction* top = Add("top");
  TSampleAction* last = top;
  // The top action is level 1 and the loop adds levels 2 to 256, which leaves last exactly at the
  // limit.
  for (int level = 2; level <= TOrvProject::MaxActionDepth; ++level) last = Add("x", last);
  ASSERT_TRUE(Run()) << host.Log().Dump().toStdString();
  EXPECT_EQ(last->Runs(), 1);

  Add("one too many", last);
  host.Log().Clear();
  EXPECT_FALSE(Run());
  // The count from the first run is still 1, so the depth was checked before the first action
  // started.
  EXPECT_EQ(top->Runs(), 1) << "nothing ran the second time";
  EXPECT_TRUE(host.Log().Has("Actions are nested deeper than 256 levels", stError)) << host.Log().Dump().toStdString();
  TOrvProjectRunner runner(host.Context());
  EXPECT_EQ(runner.Validate(project.Actions()), QStringList{"Actions are nested deeper than 256 levels"});
}

TEST_F(RunLoopTest, RunsEnabledActionsAndTheirChildrenInOrder) {
  TSampleAction* a = Add("a");
  Add("a1", a);
  // A disabled action is passed over and does not count as a failure: the run goes on and
  // succeeds.
  Add("a2", a)->SetEnabled(false);
  Add("b");
  EXPECT_TRUE(Run()) << host.Log().Dump().toStdString();
  EXPECT_EQ(host.Log().Messages(), (QStringList{"ran a", "ran a1", "ran b"}));
}

TEST_F(RunLoopTest, SkipChildrenCodeLeavesTheBlock) {
  TSampleAction* a = Add("a");
  a->skipChildren = true;
  Add("a1", a);
  Add("b");
  EXPECT_TRUE(Run());
  EXPECT_EQ(host.Log().Messages(), (QStringList{"ran a", "ran b"}));
}

TEST_F(RunLoopTest, FailedActionStopsTheRun) {
  // With 13 the action reports failure by returning false, without an exception. Its own message
  // is logged, but the next action must not start.
  Add("a")->SetCount(13);
  Add("b");
  EXPECT_FALSE(Run());
  EXPECT_FALSE(host.Log().Messages().contains("ran b"));
}

TEST_F(RunLoopTest, EscapingExceptionFailsTheActionWithItsMessage) {
  Add("a")->SetCount(-1);
  EXPECT_FALSE(Run());
  EXPECT_TRUE(host.Log().Has("negative count", stError)) << host.Log().Dump().toStdString();
  // The exception passes through log groups that are still open. The runner has to close them on
  // that path too, or everything logged later would be nested wrongly.
  EXPECT_EQ(host.Log().Depth(), 0) << "every group is closed";
}

TEST_F(RunLoopTest, RaisingNextActionDecisionFailsTheAction) {
  TSampleAction* a = Add("a");
  // The action and its child have both run when the decision throws. The action still counts as
  // failed, and b never starts.
  a->failAfterChildren = true;
  Add("a1", a);
  Add("b");
  EXPECT_FALSE(Run());
  EXPECT_TRUE(host.Log().Has("list vanished", stError)) << host.Log().Dump().toStdString();
  EXPECT_FALSE(host.Log().Messages().contains("ran b"));
}

TEST_F(RunLoopTest, ValidationListsEveryProblemOfEveryEnabledAction) {
  // Two problems at once: the Spec is empty and 101 is over the limit of 100. Both must be listed,
  // with the name from GetActionName in front.
  Add("")->SetCount(101);
  Add("")->SetEnabled(false);
  TOrvProjectRunner runner(host.Context());
  const QStringList problems = runner.Validate(project.Actions());
  EXPECT_EQ(problems, (QStringList{"Sample: Spec: Spec has not been set", "Sample: Count: Too many"}));
}

TEST_F(RunLoopTest, RaisingValidationIsOneMoreProblem) {
  // Count is recorded before the expansion throws, so its problem comes first and the text of the
  // exception follows. The second action is validated as well, so one that throws does not end the
  // validation.
  Add("%NOPE%")->SetCount(101);
  Add("");
  TOrvProjectRunner runner(host.Context());
  const QStringList problems = runner.Validate(project.Actions());
  EXPECT_EQ(problems, (QStringList{"Sample: Count: Too many", "Sample: Variable \"NOPE\" is not defined",
                                   "Sample: Spec: Spec has not been set"}));
}

TEST_F(RunLoopTest, RaisingDescriptionStillRunsUnderTheActionName) {
  // The exception comes from the description alone. Execute logs the Spec unexpanded, which is why
  // the expected message still contains "%NOPE%".
  Add("%NOPE%");
  Add("b");
  EXPECT_TRUE(Run()) << host.Log().Dump().toStdString();
  EXPECT_EQ(host.Log().Messages(), (QStringList{"ran %NOPE%", "ran b"}));
}

TEST_F(RunLoopTest, StopFromAnotherThreadWakesAndTellsTheRunningAction) {
  TSampleAction* a = Add("wait");
  Add("b");
  // The thread must exist before Run, because Run blocks until the action ends. The 100 ms give
  // the action time to enter its sleep.
  std::thread stopper([this] {
    QThread::msleep(100);
    host.Context().SignalStop();
  });
  QElapsedTimer timer;
  timer.start();
  EXPECT_FALSE(Run());
  stopper.join();
  // The action alone would sleep for 10000 ms, so finishing in half of that shows that the stop
  // cut it short.
  EXPECT_LT(timer.elapsed(), 5000) << "the abortable sleep ended at the stop";
  EXPECT_TRUE(a->told);
  EXPECT_FALSE(host.Log().Messages().contains("ran b"));
}

TEST_F(RunLoopTest, StopSignalEndsTheRunBeforeTheNextAction) {
  Add("a");
  // The stop is already signalled when the run begins, so not even the first action may start.
  host.Context().Stop().Signal();
  EXPECT_FALSE(Run());
  EXPECT_TRUE(host.Log().Messages(stInformation).isEmpty());
}

// A value in the stored encrypted form, under the tests' key.
QByteArray Sealed(const QString& plain) {
  // Encrypts with the key in the environment, so it has to be called from within a test, after the
  // fixture has set that key. An empty result would mean that nothing was sealed.
  const QString sealed = OrvEncryptString(plain);
  EXPECT_FALSE(sealed.isEmpty());
  return sealed.toUtf8();
}

QByteArray SealedProperty(const char* name, const QString& plain) {
  return QByteArray("<property name=\"") + name + "\" encrypted=\"true\">" + Sealed(plain) + "</property>";
}

// Every value the file stored encrypted, whether or not its class asks for it.
QByteArray ProjectFullOfSecrets() {
  // Five values are marked as encrypted here: the Spec, the Count, the list of lines, the Unit of
  // the child object and the Spec of the child action. The Password is left in plain text on
  // purpose, since its class asks for encryption by itself.
  return Project("<action type=\"action.test.sample\">" + SealedProperty("Spec", "Secret-Spec-1") +
                 SealedProperty("Count", "48213") + "<property name=\"Lines\" encrypted=\"true\"><item>" +
                 Sealed("Secret-Line-1") + "</item><item>" + Sealed("Secret-Line-2") +
                 "</item></property>"
                 "<property name=\"Password\">Secret-Plain-Password</property>"
                 "<property name=\"Limits\"><object type=\"test.limits\">" +
                 SealedProperty("Unit", "Secret-Unit") +
                 "</object></property>"
                 "<actions><action type=\"action.test.sample\">" +
                 SealedProperty("Spec", "Secret-Child-Spec") + "</action></actions></action>");
}

// The plain form of every secret in that project, including the number as text. Each one must be
// missing from saved files and from the log.
const QStringList kPlainSecrets{"Secret-Spec-1",         "48213",       "Secret-Line-1",    "Secret-Line-2",
                                "Secret-Plain-Password", "Secret-Unit", "Secret-Child-Spec"};

TEST_F(ProjectTest, ValuesStoredEncryptedStayEncryptedOnEverySave) {
  ASSERT_TRUE(Load(ProjectFullOfSecrets())) << error.toStdString();
  EXPECT_EQ(First()->Spec(), "Secret-Spec-1");
  EXPECT_EQ(First()->Count(), 48213);
  EXPECT_EQ(First()->Lines(), (QStringList{"Secret-Line-1", "Secret-Line-2"}));
  EXPECT_EQ(First()->Limits()->unit, "Secret-Unit");
  QStringList secrets = project.SecretTexts();
  // Both lists are sorted because the order in which secrets are collected does not matter.
  // Comparing whole lists also catches an extra or a doubled entry.
  secrets.sort();
  QStringList expected = kPlainSecrets;
  expected.sort();
  EXPECT_EQ(secrets, expected) << "the class's encrypted Password is a secret too, though stored plain";

  // The second round saves what was loaded from the first save, so the encrypted mark has to
  // survive a full load and save, not just come from the original text.
  for (int round = 0; round < 2; ++round) {
    const QByteArray text = project.SaveToText();
    for (const QString& plain : kPlainSecrets)
      EXPECT_FALSE(text.contains(plain.toUtf8())) << "round " << round << ": " << plain.toStdString();
    // Five marks were in the loaded text, and the Password adds the sixth on saving. The list
    // counts once, because the mark is on the property and not on its items.
    EXPECT_EQ(text.count("encrypted=\"true\""), 6) << text.toStdString();
    ASSERT_TRUE(Load(text)) << error.toStdString();
    EXPECT_EQ(First()->Count(), 48213);
    EXPECT_EQ(First()->Lines(), (QStringList{"Secret-Line-1", "Secret-Line-2"}));
    EXPECT_EQ(static_cast<TSampleAction*>(First()->ChildActions().value(0))->Spec(), "Secret-Child-Spec");
  }
}

TEST_F(ProjectTest, SavedFileOnDiskHoldsNoSecret) {
  ASSERT_TRUE(Load(ProjectFullOfSecrets())) << error.toStdString();
  TOrvTempTree tree;
  ASSERT_TRUE(project.Save(tree.Path("p.orvproj"), &error)) << error.toStdString();
  const QByteArray saved = tree.Read("p.orvproj");
  ASSERT_FALSE(saved.isEmpty());
  for (const QString& plain : kPlainSecrets) EXPECT_FALSE(saved.contains(plain.toUtf8())) << plain.toStdString();
}

// Rows keep the value in plain text and the test seals it, because the table is built before the
// fixture has set the key.
struct SealedMisfit {
  const char* name;
  const char* property;
  const char* plain;
};

void PrintTo(const SealedMisfit& c, std::ostream* os) { *os << c.name; }

class SealedMisfitTest : public ProjectTest, public testing::WithParamInterface<SealedMisfit> {};

// For a plain value the message quotes the text, as in "12x" is not a valid int. For a sealed one
// the same message would reveal the secret, so just the file, the line and the property may
// appear.
TEST_P(SealedMisfitTest, LoadErrorNamesThePropertyButNeverQuotesTheValue) {
  const SealedMisfit& c = GetParam();
  EXPECT_FALSE(
      Load(Project("<action type=\"action.test.sample\">" + SealedProperty(c.property, c.plain) + "</action>")));
  EXPECT_TRUE(error.startsWith(QStringLiteral("p.orvproj:5: property \"%1\": ").arg(c.property)))
      << error.toStdString();
  // Ignoring case also catches a message that quotes the value after changing its letters.
  EXPECT_FALSE(error.contains(QLatin1String(c.plain), Qt::CaseInsensitive)) << error.toStdString();
}

// Every row decrypts without trouble and fails afterwards, when the text is converted to the
// property's type. The overflow row has digits only, but is far beyond the range of an int.
INSTANTIATE_TEST_SUITE_P(Table, SealedMisfitTest,
                         testing::Values(SealedMisfit{"int", "Count", "Secret-not-a-number"},
                                         SealedMisfit{"int_overflow", "Count", "99999999999999999999"},
                                         SealedMisfit{"bool", "IsDir", "Secret-maybe"},
                                         SealedMisfit{"enum", "Compare", "rcSecretCompare"},
                                         SealedMisfit{"flags", "Options", "foSecret"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunLoopTest, RunOfALoadedProjectMasksItsSecretsInEveryLine) {
  ASSERT_TRUE(Load(ProjectFullOfSecrets())) << error.toStdString();
  // The masking log has to know the secrets before the run starts, as it can only mask what is
  // written after that.
  host.Masking().AddSecrets(project.SecretTexts());
  EXPECT_TRUE(Run());
  const QString dump = host.Log().Dump();
  for (const QString& plain : kPlainSecrets) EXPECT_FALSE(dump.contains(plain)) << dump.toStdString();
  // The outer action and its child each log their Spec, which makes two lines. The Count of 48213
  // is neither negative nor 13, so Execute succeeds.
  EXPECT_EQ(host.Log().Messages(), (QStringList{"ran [suppressed]", "ran [suppressed]"})) << dump.toStdString();
}

TEST_F(ProjectTest, TestHostMasksTheClassesEncryptedValues) {
  auto a = host.Create<TSampleAction>();
  a->SetPassword("pw-Secret");
  // The letter case differs from the password, and it is masked nevertheless. Nothing here
  // registers the secret by hand, so the host must take it from the action's encrypted property.
  a->SetSpec("x pw-secret y");
  EXPECT_TRUE(host.Run(*a));
  EXPECT_EQ(host.Log().Messages(), QStringList{"ran x [suppressed] y"}) << host.Log().Dump().toStdString();
}

struct MaskCase {
  const char* name;
  const char* text;
  QStringList secrets;
  const char* expected;
};

void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.name; }

class MaskTest : public testing::TestWithParam<MaskCase> {};

// Matches that overlap or lie within one another are replaced together by a single mask, so no
// remainder of a secret is left beside it.
TEST_P(MaskTest, EveryOccurrenceGivesWayAsOneStretch) {
  const MaskCase& c = GetParam();
  EXPECT_EQ(OrvMaskSecrets(QString::fromUtf8(c.text), c.secrets).toStdString(), c.expected);
}

// In "xabcdex" abcd covers positions 1 to 4 and cde covers 3 to 5; together they form one stretch
// from 1 to 5, and the two x remain. In "aaaa" the secret aaa matches at 0 and at 1, which covers
// the whole text. The last row has secrets that also occur in the mask itself, so replacing them
// one after another would damage the masks already put in.
INSTANTIATE_TEST_SUITE_P(
    Table, MaskTest,
    testing::Values(MaskCase{"none", "plain text", {}, "plain text"},
                    MaskCase{"every_occurrence", "pw=abc; again abc", {"abc"}, "pw=[suppressed]; again [suppressed]"},
                    MaskCase{"any_case", "ABC aBc", {"abc"}, "[suppressed] [suppressed]"},
                    MaskCase{"overlapping_secrets", "xabcdex", {"abcd", "cde"}, "x[suppressed]x"},
                    MaskCase{"secret_within_secret", "key=long-secret", {"secret", "long-secret"}, "key=[suppressed]"},
                    MaskCase{"self_overlap", "aaaa", {"aaa"}, "[suppressed]"},
                    MaskCase{"empty_secret_ignored", "text", {""}, "text"},
                    MaskCase{"mask_text_not_remasked", "p s", {"p", "s"}, "[suppressed] [suppressed]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MaskingLog, SecretOfSeveralLinesIsMaskedLineByLine) {
  TOrvRecordingLog recorded;
  TOrvMaskingLog log(recorded);
  // A log line never shows the two parts together, so each line of the secret has to count by
  // itself. The secret of a single blank must be ignored, or every space in the log would be
  // masked.
  log.AddSecrets({"line-one\r\nline-two", " "});
  log.StartGroup("run line-one", 0, stInformation);
  log.Message("line-two", stInformation);
  log.Progress("at line-two", 5);
  // The value goes through the masking as well, again without regard to letter case, while the
  // category and the name are not secrets and stay.
  log.MetricString("c", "n", "LINE-ONE");
  log.EndGroup(stSuccess);
  EXPECT_EQ(recorded.Dump().toStdString(),
            "+ run [suppressed]\n  I: [suppressed]\n  %% 5 at [suppressed]\n  # c.n=[suppressed]\n-\n");
}

// Files the loader must refuse at once rather than read without end or wait on.
TEST_F(ProjectTest, ProjectFileThatIsNoRegularFileOrTooLargeIsRefusedAtOnce) {
  TOrvTempTree tree;
  const QString fifo = tree.Path("fifo.orvproj");
  // Opening a FIFO for reading normally blocks until some process opens it for writing. A loader
  // that opened it that way would hang here.
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  tree.Add("huge.orvproj");
  ASSERT_TRUE(QFile::resize(tree.Path("huge.orvproj"), TOrvProject::MaxFileSize + 1));  // sparse
  // /dev/zero never ends, the FIFO could block on opening, the large file is one byte over the
  // limit, and the last path is the folder itself. Each must be refused with its own reason.
  const struct {
    QString file;
    const char* reason;
  } cases[] = {
      {"/dev/zero", "a character device, not a regular file"},
      {fifo, "a FIFO, not a regular file"},
      {tree.Path("huge.orvproj"), "larger than 256 MiB"},
      {tree.Path(), "a folder, not a regular file"},
  };
  std::atomic<bool> done{false};
  std::atomic<bool> rescued{false};
  // Should an open block on the FIFO, a writer comes so the test fails instead of hanging.
  std::thread guard([&] {
    // Waits at most 100 * 50 ms = 5 seconds and leaves early once the loads are finished.
    for (int i = 0; i < 100 && !done; ++i) QThread::msleep(50);
    if (done) return;
    rescued = true;
    // With O_NONBLOCK this open fails at once if nobody is reading, so the guard cannot get stuck
    // itself. If a reader is waiting, the open and close release it with an end of file.
    const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  });
  for (const auto& c : cases) {
    EXPECT_FALSE(project.Load(c.file, host.Host().ActionService(), &error));
    EXPECT_EQ(error, c.file + ": cannot be read: " + c.reason);
  }
  // Set before the join, so the guard ends at its next check and the test does not wait out the
  // five seconds.
  done = true;
  guard.join();
  EXPECT_FALSE(rescued) << "an open waited for a writer";
  EXPECT_TRUE(project.Actions().isEmpty());
}

}  // namespace

#include "OrvProjectTests.moc"

// XML 1.0 cannot hold most control characters nor U+FFFE/U+FFFF, even as character references: a project
// holding one would save into a file no loader reads back, so the save is refused and the old file kept.
struct UnholdableCase {
  const char* name;
  // Puts the character that cannot be stored into one place of the project or its action.
  std::function<void(TOrvProject&, TSampleAction&)> put;
  const char* where;
};

class UnholdableTextTest : public ProjectTest, public testing::WithParamInterface<UnholdableCase> {};

TEST_P(UnholdableTextTest, RefusesTheSaveNamingThePlaceAndKeepsTheFile) {
  const UnholdableCase& c = GetParam();
  auto* a = new TSampleAction;
  project.AddAction(a);
  c.put(project, *a);
  TOrvTempTree tree;
  // The file already has content, so the test can tell a refused save from one that emptied or
  // replaced the file first.
  tree.Add("p.orvproj", "old");
  EXPECT_FALSE(project.Save(tree.Path("p.orvproj"), &error));
  EXPECT_TRUE(error.contains(QLatin1String(c.where))) << error.toStdString();
  EXPECT_TRUE(error.contains("p.orvproj")) << error.toStdString();
  EXPECT_EQ(tree.Read("p.orvproj"), "old");
}

// Each row uses another place where text is stored, and the error must name that place so the user
// can find it. In the first row the literal is split after \x01, because the b that follows is a
// hex digit and would be read as part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Places, UnholdableTextTest,
    testing::Values(
        UnholdableCase{"ControlInProperty", [](TOrvProject&, TSampleAction& a) { a.SetSpec("a\x01" "b"); },
                       "action \"action.test.sample\", property \"Spec\""},
        UnholdableCase{"ControlInListItem", [](TOrvProject&, TSampleAction& a) { a.SetLines({"ok", "v\x0b"}); },
                       "property \"Lines\""},
        UnholdableCase{"NonCharacterInScript",
                       [](TOrvProject&, TSampleAction& a) {
                         a.Scripts().SetScriptText("OnExecute", QStringLiteral("x = '\uFFFE';"));
                       },
                       "script \"OnExecute\""},
        UnholdableCase{"ControlInVariable",
                       [](TOrvProject& p, TSampleAction&) { p.Variables().Set("Name", QStringLiteral("a\x1f")); },
                       "variable \"Name\""},
        UnholdableCase{"ControlInChildObject", [](TOrvProject&, TSampleAction& a) { a.Limits()->unit = "m\x02s"; },
                       "property \"Limits\""}));

TEST_F(ProjectTest, TabsAndLineBreaksStillSaveAndLoad) {
  auto* a = new TSampleAction;
  // Tab, line feed and carriage return are the control characters XML 1.0 does allow, so the
  // refusal above must not touch them. The lone LF and the CR LF have to come back as different
  // line ends.
  a->SetSpec("a\tb\r\nc\nd");
  project.AddAction(a);
  TOrvTempTree tree;
  ASSERT_TRUE(project.Save(tree.Path("p.orvproj"), &error)) << error.toStdString();
  ASSERT_TRUE(Load(tree.Read("p.orvproj"))) << error.toStdString();
  EXPECT_EQ(First()->Spec(), "a\tb\r\nc\nd");
}

// A write that fails part-way (a full disc, here a file-size limit even root is held to)
// fails the save and keeps the old file whole.
TEST_F(ProjectTest, ACutShortWriteFailsTheSaveAndKeepsTheOldFile) {
  auto* a = new TSampleAction;
  // 4096 characters are far more than the 64 bytes allowed below, so the write is sure to hit the
  // limit.
  a->SetSpec(QString(4096, 'x'));
  project.AddAction(a);
  TOrvTempTree tree;
  tree.Add("p.orvproj", "old");
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  // Crossing the limit raises SIGXFSZ, which by default ends the process. When it is ignored, the
  // write fails with an error that Save can report.
  const auto handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit = old;
  // Only the soft limit is lowered. The hard limit stays as it was, so the old value can be set
  // again without special rights.
  limit.rlim_cur = 64;
  setrlimit(RLIMIT_FSIZE, &limit);
  const bool saved = project.Save(tree.Path("p.orvproj"), &error);
  // The limit and the signal handler belong to the whole process. Both are put back before the
  // first check, so that test output written to a file is not cut short as well.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, handler);
  EXPECT_FALSE(saved);
  EXPECT_TRUE(error.contains("cannot be written")) << error.toStdString();
  EXPECT_EQ(tree.Read("p.orvproj"), "old");
}
