// The Java package in a real orvrun: the JDK list is detected into the options
// file at start-up, javac compiles the project's sources and Ant runs the result.
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// Both tests drive a real child process from start to end. Each looks up the installed tools,
// fills its own temporary tree with a build file, an options file and a project file, starts
// orvrun with an environment pointing into that tree, then checks the exit code, the log and the
// options file as orvrun left it. JdkHome and ReleaseVersion work out independently which JDK the
// run should report, and both return an empty string when they find nothing, which the tests turn
// into a setup message.
QString JdkHome() {
  const QString javac = QStandardPaths::findExecutable(QStringLiteral("javac"));
  if (javac.isEmpty()) return QString();
  // The javac found on PATH is often a symbolic link such as /usr/bin/javac. Resolving it first
  // makes the parent of its folder the real JDK home and not /usr.
  QDir bin = QFileInfo(QFileInfo(javac).canonicalFilePath()).dir();
  bin.cdUp();
  return bin.absolutePath();
}

QString ReleaseVersion(const QString& home) {
  QFile f(home + QStringLiteral("/release"));
  if (!f.open(QIODevice::ReadOnly)) return QString();
  // A release file holding JAVA_VERSION="17.0.9" gives 17.0.9. With no such entry the capture is
  // empty, so the caller sees the same result as for a file that cannot be opened.
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("JAVA_VERSION=\"([^\"]*)\"")).match(QString::fromUtf8(f.readAll()));
  return m.captured(1);
}

TEST(OrvRunJava, DetectsTheJdkCompilesWithJavacAndRunsTheClassesUnderAnt) {
  const QString home = JdkHome();
  ASSERT_FALSE(home.isEmpty()) << "javac is not installed: run scripts/setup.sh (openjdk-17-jdk-headless)";
  const QString ant = QStandardPaths::findExecutable(QStringLiteral("ant"));
  ASSERT_FALSE(ant.isEmpty()) << "ant is not installed: run scripts/setup.sh (Debian package ant)";
  const QString version = ReleaseVersion(home);
  ASSERT_FALSE(version.isEmpty()) << "no JAVA_VERSION in " << home.toStdString() << "/release";

  TOrvTempTree tree;
  tree.Add(QStringLiteral("src/hello/Hello.java"),
           "package hello;\npublic class Hello {\n  public static void main(String[] a) {\n"
           "    System.out.println(\"Hello from \" + a[0]);\n  }\n}\n");
  tree.Add(
      QStringLiteral("build.xml"),
      "<project name=\"run\" default=\"run\">\n"
      "  <target name=\"run\"><java classname=\"hello.Hello\" classpath=\"out\" fork=\"true\" failonerror=\"true\">"
      "<arg value=\"${who}\"/></java></target>\n</project>\n");
  tree.Add(QStringLiteral("out/"));
  tree.Add(QStringLiteral("registry/"));
  tree.Add(QStringLiteral("jvm/"));
  // Only Ant's location is given. The JDK entries checked at the end of the test are therefore
  // ones that orvrun itself put into this file.
  tree.Add(QStringLiteral("options.ini"), "[ant]\nAntLocation=" + ant.toUtf8() + "\n");
  // DestDirectory and SourceFiles are relative to BaseDirectory, the root of the tree, so the
  // class of package hello lands in out/hello. The JDK property has to equal the name that
  // detection gives the JDK, "JDK " plus the version from its release file. The Ant action comes
  // second because it runs the class that the first action compiles.
  tree.Add(QStringLiteral("p.orvproj"),
           "<project><actions>"
           "<action type=\"action.java.compile\">"
           "<property name=\"BaseDirectory\">" +
               tree.Path().toUtf8() +
               "</property>"
               "<property name=\"DestDirectory\">out</property>"
               "<property name=\"SourceFiles\">src/hello/Hello.java</property>"
               "<property name=\"Target\">jt18</property>"
               "<property name=\"JDK\">JDK " +
               version.toUtf8() +
               "</property>"
               "</action>"
               "<action type=\"action.ant.execute\">"
               "<property name=\"BuildFile\">" +
               tree.Path(QStringLiteral("build.xml")).toUtf8() +
               "</property>"
               "<property name=\"Properties\"><item>who=orvrun and Ant</item></property>"
               "</action>"
               "</actions></project>\n");

  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("JAVA_HOME"), home);
  env.insert(QStringLiteral("ANT_HOME"), QStringLiteral("/usr/share/ant"));
  env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
  // The registry and JVM folders are empty ones in the tree, which leaves JAVA_HOME as the JDK
  // this environment hands over.
  env.insert(QStringLiteral("ORV_MACHINE_REGISTRY"), tree.Path(QStringLiteral("registry")));
  env.insert(QStringLiteral("ORV_JVM_FOLDER"), tree.Path(QStringLiteral("jvm")));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), tree.Path());
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(ORVRUN_PATH), {QStringLiteral("--options"), tree.Path(QStringLiteral("options.ini")),
                                        tree.Path(QStringLiteral("p.orvproj"))});
  // The two minutes cover a javac run, Ant and the JVM that Ant forks. A timeout ends the test
  // here, before an exit code or output that is not final could be judged.
  ASSERT_TRUE(p.waitForFinished(120000));
  const QString out = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_EQ(p.exitCode(), 0) << out.toStdString() << p.readAllStandardError().toStdString();
  EXPECT_TRUE(tree.Exists(QStringLiteral("out/hello/Hello.class")));
  // The text proves the whole chain: the item who=orvrun and Ant becomes Ant's property who, the
  // build file passes it as one argument despite its spaces, and Hello prints it from a[0].
  EXPECT_TRUE(out.contains(QStringLiteral("Hello from orvrun and Ant"))) << out.toStdString();
  const QString options = QString::fromUtf8(tree.Read(QStringLiteral("options.ini")));
  // With version 17.0.9 this looks for Name0=JDK 17.0.9, the same name the compile action used to
  // pick its JDK.
  EXPECT_TRUE(options.contains(QStringLiteral("Name0=JDK ") + version)) << options.toStdString();
  EXPECT_TRUE(options.contains(QStringLiteral("CompilerType0=Oracle Javac 1.8")));
}

// Options that name no Ant: the runner finds it ($ANT_HOME first) and keeps it in the options file.
TEST(OrvRunJava, FindsAntWhenTheOptionsNameNone) {
  const QString home = JdkHome();
  ASSERT_FALSE(home.isEmpty()) << "javac is not installed: run scripts/setup.sh (openjdk-17-jdk-headless)";
  // The path is fixed, not looked up on PATH, because the checks on the log and the options file
  // below compare with exactly this path.
  ASSERT_TRUE(QFileInfo(QStringLiteral("/usr/share/ant/bin/ant")).isExecutable())
      << "ant is not installed: run scripts/setup.sh (Debian package ant)";
  TOrvTempTree tree;
  tree.Add(QStringLiteral("build.xml"),
           "<project name=\"p\" default=\"hi\"><target name=\"hi\"><echo message=\"Ant was found\"/></target>"
           "</project>\n");
  tree.Add(QStringLiteral("registry/"));
  tree.Add(QStringLiteral("jvm/"));
  tree.Add(QStringLiteral("bin/"));
  // There is no [ant] section, so the location has to be found. The JDK entry is there to show
  // that storing the location leaves other settings in place.
  tree.Add(QStringLiteral("options.ini"), "[JDK]\nName0=Mine\n");
  tree.Add(QStringLiteral("p.orvproj"),
           "<project><actions><action type=\"action.ant.execute\">"
           "<property name=\"BuildFile\">" +
               tree.Path(QStringLiteral("build.xml")).toUtf8() + "</property></action></actions></project>\n");
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("JAVA_HOME"), home);
  env.insert(QStringLiteral("ANT_HOME"), QStringLiteral("/usr/share/ant"));
  // Neither Debian's folder nor PATH may be what found it.
  env.insert(QStringLiteral("ORV_ANT_FOLDER"), tree.Path(QStringLiteral("jvm")));
  // This replaces the inherited PATH: an empty folder of the tree comes first, followed by the two
  // system folders.
  env.insert(QStringLiteral("PATH"), tree.Path(QStringLiteral("bin")) + QStringLiteral(":/usr/bin:/bin"));
  env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
  env.insert(QStringLiteral("ORV_MACHINE_REGISTRY"), tree.Path(QStringLiteral("registry")));
  env.insert(QStringLiteral("ORV_JVM_FOLDER"), tree.Path(QStringLiteral("jvm")));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), tree.Path());
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(ORVRUN_PATH), {QStringLiteral("--options"), tree.Path(QStringLiteral("options.ini")),
                                        tree.Path(QStringLiteral("p.orvproj"))});
  ASSERT_TRUE(p.waitForFinished(120000));
  const QString out = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_EQ(p.exitCode(), 0) << out.toStdString() << p.readAllStandardError().toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("Ant was found"))) << out.toStdString();
  // This is ANT_HOME with /bin/ant added, so the log tells an Ant found through that variable from
  // one found as /usr/bin/ant.
  EXPECT_TRUE(out.contains(QStringLiteral("Ant Command : \"/usr/share/ant/bin/ant\""))) << out.toStdString();
  const QString options = QString::fromUtf8(tree.Read(QStringLiteral("options.ini")));
  // The location found for this run must also be stored, with the Name0 entry from before still
  // beside it.
  EXPECT_TRUE(options.contains(QStringLiteral("AntLocation=/usr/share/ant/bin/ant"))) << options.toStdString();
  EXPECT_TRUE(options.contains(QStringLiteral("Name0=Mine"))) << options.toStdString();
}

}  // namespace
