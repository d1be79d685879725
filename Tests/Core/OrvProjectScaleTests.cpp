// Project files far larger than anyone writes by hand: every definition is found by hash, so these load at once.
// A lookup that searched a list would take minutes here and run into the test's time-out.
#include "Core/Host/OrvProject.h"
#include "Core/Sdk/OrvScripting.h"
#include "OrvRowName.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using OrvTest::PrintTo;

class TPlainAction : public TOrvAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.test.plain")
  Q_PROPERTY(QString Spec MEMBER m_spec)
public:
  Q_INVOKABLE explicit TPlainAction(QObject* parent = nullptr) : TOrvAction(parent) {}
  bool Execute() override { return true; }

private:
  QString m_spec;
};

void RegisterPlain(IPackageLoadContext* context) {
  context->ActionService().RegisterAction("Test", &TPlainAction::staticMetaObject, "HPLAIN");
}

constexpr int kMany = 200000;

// Line 1 the declaration, line 2 <project>, the entries from line 3 on, one a line.
QByteArray ProjectOf(const QByteArray& before, const std::function<QByteArray(int)>& entry, int count,
                     const QByteArray& last, const QByteArray& after) {
  QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<project>" + before + "\n";
  text.reserve(count * 48);
  for (int i = 0; i < count; ++i) text += entry(i) + '\n';
  return text + last + after + "</project>\n";
}

struct ManyRow {
  const char* name;
  QByteArray before;  // up to the first entry
  std::function<QByteArray(int)> entry;
  QByteArray after;  // after the last entry
  // How many the project holds when it loaded.
  std::function<qsizetype(TOrvProject&, const QStringList& warnings)> count;
  const char* twice;  // the error when the first entry comes again, in other letter case, at the end
};

class LargeProject : public testing::Test {
protected:
  void SetUp() override { host.Host().RegisterPackage(&RegisterPlain); }
  bool Load(const QByteArray& text) {
    error.clear();
    return project.LoadFromText(text, "p.orvproj", host.Host().ActionService(), &error, &warnings);
  }

  TOrvTestHost host;
  TOrvProject project;
  QString error;
  QStringList warnings;
};

class ManyDefinitions : public LargeProject, public testing::WithParamInterface<ManyRow> {};

TEST_P(ManyDefinitions, LoadAndTheLastRepeatingTheFirstIsCaught) {
  const ManyRow& row = GetParam();
  ASSERT_TRUE(Load(ProjectOf(row.before, row.entry, kMany, {}, row.after))) << error.toStdString();
  EXPECT_EQ(row.count(project, warnings), kMany);

  QByteArray again = row.entry(0);
  again.replace("N0\"", "n0\"");
  ASSERT_FALSE(Load(ProjectOf(row.before, row.entry, kMany, again, row.after)));
  EXPECT_TRUE(error.startsWith(QStringLiteral("p.orvproj:%1: ").arg(kMany + 3))) << error.toStdString();
  EXPECT_TRUE(error.contains(QLatin1String(row.twice))) << error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Table, ManyDefinitions,
    testing::Values(
        ManyRow{"Variables", "<variables>",
                [](int i) { return "<variable name=\"N" + QByteArray::number(i) + "\">v</variable>"; }, "</variables>",
                [](TOrvProject& p, const QStringList&) { return qsizetype(p.Variables().Entries().size()); },
                "the variable \"n0\" is defined twice"},
        ManyRow{"FileSets", "<filesets>",
                [](int i) {
                  return "<fileset name=\"N" + QByteArray::number(i) +
                         "\" basedir=\"/d\"><include>*</include></fileset>";
                },
                "</filesets>", [](TOrvProject& p, const QStringList&) { return qsizetype(p.FileSets().Count()); },
                "the file set \"n0\" is defined twice"},
        ManyRow{"EventScripts", "<actions><action type=\"action.test.plain\">",
                [](int i) { return "<script event=\"N" + QByteArray::number(i) + "\">x = 1;</script>"; },
                "</action></actions>",
                [](TOrvProject& p, const QStringList&) {
                  return p.Actions().isEmpty() ? 0 : p.Actions()[0]->Scripts().ScriptNames().size();
                },
                "the script of the event \"n0\" is given twice"},
        // Properties the class does not have: each is a warning, and still read once only.
        ManyRow{"Properties", "<actions><action type=\"action.test.plain\">",
                [](int i) { return "<property name=\"N" + QByteArray::number(i) + "\">x</property>"; },
                "</action></actions>", [](TOrvProject&, const QStringList& warnings) { return warnings.size(); },
                "the property \"n0\" is set twice"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LargeProject, ManyAttributesOnOneElementAreCheckedForRepeats) {
  constexpr int attributes = 600000;
  QByteArray tag = "<action type=\"action.test.plain\"";
  tag.reserve(attributes * 12);
  for (int i = 0; i < attributes; ++i) tag += " a" + QByteArray::number(i) + "=\"\"";
  const QByteArray head = "<?xml version=\"1.0\"?>\n<project><actions>\n";
  ASSERT_FALSE(Load(head + tag + " a0=\"\"/></actions></project>\n"));
  EXPECT_EQ(error, "p.orvproj:3: the attribute \"a0\" is given twice");
  // Without the repeat the scan passes them and the format refuses the first it does not know.
  ASSERT_FALSE(Load(head + tag + "/></actions></project>\n"));
  EXPECT_EQ(error, "p.orvproj:3: unknown attribute \"a0\" of <action>");
}

// Many actions, each with its own few definitions: nothing grows with the count of siblings.
TEST_F(LargeProject, ManyActionsLoadAndSaveAgain) {
  const QByteArray text = ProjectOf(
      "<actions>",
      [](int i) {
        return "<action type=\"action.test.plain\"><property name=\"Spec\">" + QByteArray::number(i) +
               "</property><script event=\"OnExecute\">x = 1;</script></action>";
      },
      kMany / 2, {}, "</actions>");
  ASSERT_TRUE(Load(text)) << error.toStdString();
  ASSERT_EQ(project.Actions().size(), kMany / 2);
  EXPECT_EQ(project.Actions().last()->property("Spec").toString(), QString::number(kMany / 2 - 1));
  const QByteArray saved = project.SaveToText();
  ASSERT_TRUE(Load(saved)) << error.toStdString();
  EXPECT_EQ(project.Actions().size(), kMany / 2);
}

}  // namespace

#include "OrvProjectScaleTests.moc"
