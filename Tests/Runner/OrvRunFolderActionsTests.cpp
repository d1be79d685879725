// A project of file and folder actions run by the real orvrun, checked on disk and in its log.
#include "Core/Platform/OrvFileAttributes.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>

namespace {

// Builds project files of folder and file actions, runs them in orvrun and compares the log and
// the resulting tree with what the steps should give. Action turns a type id and its settings into
// one XML element, escaping the values but not the names. The long test joins twelve such elements
// into a single project whose steps build on each other, so their order is part of the test.
QByteArray Action(const char* type, const QList<std::pair<const char*, QString>>& properties) {
  QByteArray xml = QByteArray("<action type=\"") + type + "\">";
  for (const auto& [name, value] : properties)
    xml += QByteArray("<property name=\"") + name + "\">" + value.toHtmlEscaped().toUtf8() + "</property>";
  return xml + "</action>\n";
}

TEST(OrvRunFolderActions, ListsTheThirteenActionsWithTheirTypeIds) {
  QProcess p;
  p.start(QStringLiteral(ORVRUN_PATH), {QStringLiteral("--list-actions")});
  ASSERT_TRUE(p.waitForFinished(60000));
  const QString out = QString::fromUtf8(p.readAllStandardOutput());
  // The tab after the id makes the match end there, so a longer id that starts the same way can't
  // stand in for a missing one.
  for (const char* id :
       {"action.file.exists", "action.directory.create", "action.directory.delete", "action.directory.move",
        "action.directory.clean", "action.files.delete", "action.file.setattributes", "action.files.touch",
        "action.files.concat", "action.disk.getfreespace", "action.directory.rename", "action.file.getsize",
        "action.fileset.copymove"})
    EXPECT_TRUE(out.contains(QLatin1String(id) + QLatin1Char('\t'))) << id;
}

TEST(OrvRunFolderActions, AProjectWorksOnTheTreeStepByStep) {
  TOrvTempTree tree;
  tree.Add("src/a.txt", "A");
  tree.Add("src/sub/b.txt", "B");
  tree.Add("src/old.tmp", "x");
  const QString root = tree.Path();
  QByteArray actions;
  // This has to come first: with old.tmp gone, src holds only a.txt and b.txt, one byte each, and
  // the size step further down reports 2 instead of 3.
  actions += Action("action.files.delete", {{"FileSpec", root + "/src/*.tmp"}});
  // Neither made nor deep exists yet, so the step has to create both levels. The same folder is
  // then moved to moved, renamed to renamed and finally deleted.
  actions += Action("action.directory.create", {{"FileOrDirectory", root + "/made/deep"}, {"Force", "True"}});
  actions +=
      Action("action.directory.move", {{"Directory", root + "/made"}, {"DestinationDirectory", root + "/moved"}});
  actions += Action("action.directory.rename", {{"SourceDirectory", root + "/moved"}, {"NewDirName", "renamed"}});
  // From here on a.txt is read-only, and the later steps that join and copy it must still be able
  // to read it.
  actions += Action("action.file.setattributes", {{"FileSpec", root + "/src/a.txt"}, {"ReadOnly", "asSet"}});
  actions += Action("action.files.touch", {{"FileSpec", root + "/src/sub/b.txt"}, {"UseNow", "True"}});
  actions += Action("action.file.exists", {{"FileOrDirectory", root + "/src/a.txt"}, {"Variable", "FOUND"}});
  actions += Action("action.files.concat", {{"SourceFile1", root + "/src/a.txt"},
                                            {"SourceFile2", root + "/src/sub/b.txt"},
                                            {"DestinationFile", root + "/ab.txt"}});
  // The trailing slash names a folder, so the sizes of the files below it are added up.
  actions += Action("action.file.getsize", {{"FileName", root + "/src/"}, {"ValueInBytesVariable", "SIZE"}});
  actions += Action("action.fileset.copymove", {{"FileSetName", "Texts"}, {"DestinationFolder", root + "/copy"}});
  // Cleaning empties the folder but keeps it, so copy/sub must still be there afterwards without
  // the b.txt that the step before copied into it.
  actions += Action("action.directory.clean", {{"Directory", root + "/copy/sub"}});
  // The folder still holds deep, so it can only go together with its tree.
  actions += Action("action.directory.delete", {{"FileOrDirectory", root + "/renamed"}, {"DeleteTree", "True"}});
  // FOUND and SIZE are declared up front because two of the actions store their results in them.
  // The file set takes the text files at every depth below src, which gives copy/a.txt and
  // copy/sub/b.txt.
  tree.Add("p.orvproj",
           "<project><variables><variable name=\"FOUND\">False</variable>"
           "<variable name=\"SIZE\">0</variable></variables>"
           "<filesets><fileset name=\"Texts\" basedir=\"" +
               root.toUtf8() + "/src\"><include>**/*.txt</include></fileset></filesets><actions>\n" + actions +
               "</actions></project>");
  QProcess p;
  p.start(QStringLiteral(ORVRUN_PATH), {tree.Path("p.orvproj")});
  ASSERT_TRUE(p.waitForFinished(60000));
  const QString out = QString::fromUtf8(p.readAllStandardOutput());
  ASSERT_EQ(p.exitCode(), 0) << out.toStdString() << p.readAllStandardError().toStdString();
  EXPECT_FALSE(tree.Exists("src/old.tmp"));
  EXPECT_FALSE(QFileInfo::exists(tree.Path("renamed")));
  EXPECT_FALSE(QFileInfo::exists(tree.Path("made")));
  EXPECT_TRUE(TOrvFileAttributes::IsReadOnly(tree.Path("src/a.txt")));
  EXPECT_EQ(tree.Read("ab.txt"), QByteArray("AB"));
  EXPECT_EQ(tree.Read("copy/a.txt"), QByteArray("A"));
  EXPECT_TRUE(QFileInfo(tree.Path("copy/sub")).isDir());
  EXPECT_FALSE(tree.Exists("copy/sub/b.txt"));
  // Each step leaves a piece of text in the log. These are searched for one by one, so their order
  // is not checked.
  for (const char* line :
       {"ok: 1 file deleted.", "Created directory: ", "moved to : ", "renamed to \"renamed\"",
        "ok: Attributes for files successfully changed", "ok: Processed 1 file(s)", "Found file ",
        "Concatenation completed", "Total Size in Bytes : 2", "Finished Copying files in FileSet Texts",
        "ok: Directory Cleaned", "ok: Directory deleted: "})
    EXPECT_TRUE(out.contains(QLatin1String(line))) << line << "\n" << out.toStdString();
}

}  // namespace
