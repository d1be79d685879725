// The extra actions in a real orvrun: File Dependency's last run kept across runs.
#include "Core/Platform/OrvFileTimes.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <QDateTime>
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

}  // namespace
