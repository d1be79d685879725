// The extra actions in a real orvrun: File Dependency's last run kept across runs.
#include "Core/Platform/OrvFileTimes.h"
#include "Core/Sdk/OrvKeyEncryption.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFileInfo>
#include <QProcess>

namespace {

struct RunResult {
  int exitCode = -1;
  QString out;
};

RunResult RunOrv(const QStringList& args, const QString& configHome) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(ORVRUN_PATH), args);
  p.waitForFinished(60000);
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
          QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
}

// A last-run dependency on one file, with a child that says when it runs.
QByteArray DependencyProject(const QString& file, const QByteArray& idAttribute) {
  return "<project><actions><action type=\"action.file.dependency\"" + idAttribute +
         "><property name=\"FileNames\">" + file.toUtf8() +
         "</property><property name=\"MatchMode\">dmLastRun</property><actions>"
         "<action type=\"action.file.dependency\"><property name=\"FileNames\">" +
         file.toUtf8() +
         "</property><property name=\"MatchMode\">dmStatic</property>"
         "<property name=\"StaticDate\">2000-01-01T00:00:00</property></action>"
         "</actions></action></actions></project>\n";
}

TEST(OrvRunExtraActions, FileDependencyRunsItsChildrenOnlyAfterAChangeSinceTheLastRun) {
  for (const QByteArray id : {QByteArray(), QByteArray(" id=\"6f1c2a52-3f0e-4d8e-9a57-1c0ddc5b7a10\"")}) {
    SCOPED_TRACE(id.toStdString());
    TOrvTempTree tree;
    tree.Add(QStringLiteral("src/a.txt"), "x");
    const QString file = tree.Path(QStringLiteral("src/a.txt"));
    const QByteArray project = DependencyProject(file, id);
    tree.Add(QStringLiteral("p.orvproj"), project);
    const QStringList args{tree.Path(QStringLiteral("p.orvproj"))};
    const QString child = QStringLiteral("Using static comparison timestamp");

    RunResult r = RunOrv(args, tree.Path(QStringLiteral("config")));
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(child)) << r.out.toStdString();
    EXPECT_TRUE(tree.Exists(QStringLiteral("p.orvstate")));

    r = RunOrv(args, tree.Path(QStringLiteral("config")));
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("No files are newer than dependency"))) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains(child)) << r.out.toStdString();

    ASSERT_TRUE(TOrvFileTimes::SetLastWrite(file, TOrvFileTime::FromDateTime(QDateTime::currentDateTime().addSecs(60)),
                                            false));
    r = RunOrv(args, tree.Path(QStringLiteral("config")));
    EXPECT_TRUE(r.out.contains(child)) << r.out.toStdString();
    // A build never rewrites the project file.
    EXPECT_EQ(tree.Read(QStringLiteral("p.orvproj")), project);
  }
}

TEST(OrvRunExtraActions, SpellingCheckAndEncryptActionPackageRunInOrvrun) {
  ASSERT_TRUE(QFileInfo::exists(QStringLiteral("/usr/share/hunspell/en_US.dic")))
      << "hunspell-en-us is not installed (run scripts/setup.sh)";
  TOrvTempTree tree;
  tree.Add(QStringLiteral("doc.html"), "<p class=\"wrongclass\">The quikc brown fox</p>\n");
  tree.Add(QStringLiteral("pkg.orvap"), "<actionpackage formatversion=\"80\"><action name=\"A\"/></actionpackage>\n");
  const QByteArray dir = tree.Path().toUtf8();
  tree.Add(QStringLiteral("p.orvproj"),
           "<project><actions>"
           "<action type=\"action.spellcheck\"><property name=\"SourceFile\">" + dir +
               "/doc.html</property><property name=\"FailIfUnknownWordsFound\">False</property>"
               "<property name=\"WriteUnknownWordsToFile\">True</property>"
               "<property name=\"UnknownWordFile\">" + dir + "/unknown.txt</property>"
               "<property name=\"Dictionaries\"><item>/usr/share/hunspell/en_US.dic</item></property></action>"
               "<action type=\"action.verrin.package.encrypt\"><property name=\"ActionPackageFile\">" + dir +
               "/pkg.orvap</property><property name=\"OutputEncryptedFile\">" + dir +
               "/pkg.orvapx</property><property name=\"PWDCookie\">pa55word</property></action>"
               "</actions></project>\n");
  const RunResult r = RunOrv({tree.Path(QStringLiteral("p.orvproj"))}, tree.Path(QStringLiteral("config")));
  EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("1 unknown words found"))) << r.out.toStdString();
  EXPECT_EQ(tree.Read(QStringLiteral("unknown.txt")), QByteArray("quikc\n"));
  const QByteArray out = tree.Read(QStringLiteral("pkg.orvapx"));
  ASSERT_TRUE(out.startsWith("ORVAPX1 orvanto\r\n")) << out.toStdString();
  EXPECT_EQ(DecryptStringWithKey(QString::fromLatin1(out.mid(17)), QStringLiteral("pa55word")).toUtf8(),
            tree.Read(QStringLiteral("pkg.orvap")));
}

}  // namespace
