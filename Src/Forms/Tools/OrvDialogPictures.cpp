// Renders each dialog of the library with sample content into PNG files, for
// docs/images: orv-dialog-pictures OUTPUT_FOLDER (run under QT_QPA_PLATFORM=offscreen).
#include "Forms/FileListEditor.h"
#include "Forms/FileSelectionsForm.h"
#include "Forms/OrvCheckListDialog.h"
#include "Forms/OrvFileAndDirListFrame.h"
#include "Forms/OrvPathEditor.h"
#include "Forms/OrvSelectFileOrDirectory.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>

#include <cstdio>

namespace {

// Lets the file-system models fill their views before the picture is taken.
void Settle(QWidget& widget) {
  widget.show();
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < 400) QApplication::processEvents(QEventLoop::AllEvents, 50);
}

bool Save(QWidget& widget, const QString& folder, const char* name) {
  Settle(widget);
  const QString file = QDir(folder).filePath(QString::fromUtf8(name) + QStringLiteral(".png"));
  if (!widget.grab().save(file)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    return false;
  }
  std::printf("%s\n", qPrintable(file));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fputs("usage: orv-dialog-pictures OUTPUT_FOLDER\n", stderr);
    return 2;
  }
  // Absolute, as the sample project below becomes the current folder.
  const QString out = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
  QDir().mkpath(out);
  bool ok = true;

  TOrvPathEdit path(nullptr, QStringLiteral("/usr/include;/usr/local/include;$(SDK)/include"), QLatin1Char(';'));
  path.setWindowTitle(QStringLiteral("Include Paths"));
  path.findChild<QLineEdit*>(QStringLiteral("txtEditPath"))->setText(QStringLiteral("/opt/lib/include"));
  ok &= Save(path, out, "path-editor");

  TFileSelectionList selections(QStringList{QStringLiteral(R"("FOLDER","","/usr/share/doc","*.*","YES","\doc","NO")"),
                                            QStringLiteral(R"("FOLDER","","/etc","^host.*$","NO","\etc","YES")"),
                                            QStringLiteral(R"("FILE","2 KB","/etc/hostname","","NO","\","NO")")});
  // A user's project in a scratch folder, shown from the user's home by relative paths: the pictures then
  // show "projects/website", never the scratch folder or anything else of the machine they were made on.
  QTemporaryDir scratch;
  const QString home = scratch.filePath(QStringLiteral("home/user"));
  bool made = scratch.isValid();
  for (const char* folder : {"projects/website/docs", "projects/website/src", "projects/website/tests",
                             "projects/website/assets"})
    made = made && QDir(home).mkpath(QString::fromUtf8(folder));
  for (const char* file : {"projects/website/src/index.html", "projects/website/src/style.css",
                           "projects/website/src/site.js"}) {
    QFile sampleFile(QDir(home).filePath(QString::fromUtf8(file)));
    made = made && sampleFile.open(QIODevice::WriteOnly);
  }
  if (!made || !QDir::setCurrent(home)) {
    std::fprintf(stderr, "cannot set up the sample project in %s\n", qPrintable(home));
    return 1;
  }
  const QString projects = QDir(home).filePath(QStringLiteral("projects"));
  const QString project = QStringLiteral("projects/website");
  TFrmFileSelections form;
  form.Initialise(&selections);
  auto* tree = form.findChild<QTreeView*>(QStringLiteral("PTShellTree1"));
  tree->setRootIndex(static_cast<QFileSystemModel*>(tree->model())->index(projects));
  form.FolderTreeClicked(project);
  form.RowsSelected();
  ok &= Save(form, out, "file-selections");

  TFilesAndDirListFrame frame;
  frame.SetupDialog(QStringLiteral("Exclude Files"), QStringLiteral("*.*"), QStringLiteral("*.*"));
  frame.lbFiles()->addItems({QStringLiteral("/src/build/"), QStringLiteral("*.obj"), QStringLiteral("/src/tmp/*.*")});
  ok &= Save(frame, out, "file-and-dir-list-page");

  TOrvCheckListDialog checks(nullptr, QStringLiteral("Compiler Warnings"), 0,
                             {QStringLiteral("W1=Unsafe cast|1"), QStringLiteral("W2=Hint|0"),
                              QStringLiteral("W3=Unused variable|1"), QStringLiteral("W4=Deprecated symbol|1")},
                             {QStringLiteral("W2=1")});
  ok &= Save(checks, out, "check-list");

  TOrvSelectFileOrDirectory picker(nullptr, QStringLiteral("Select Directory"), project + QStringLiteral("/src"), {});
  auto* pickerTree = picker.findChild<QTreeView*>(QStringLiteral("ShellTree"));
  pickerTree->setRootIndex(static_cast<QFileSystemModel*>(pickerTree->model())->index(projects));
  // The tree, once focused, shows its own absolute path for the selection; the OK button keeps the relative one.
  picker.findChild<QPushButton*>(QStringLiteral("btnOK"))->setFocus();
  ok &= Save(picker, out, "select-file-or-directory");

  TFileListEditor files;
  files.SetTitle(QStringLiteral("File List"));
  files.txtFiles()->setPlainText(QStringLiteral("/src/main.cpp\n/src/util.cpp\n/src/util.h"));
  ok &= Save(files, out, "file-list-editor");
  return ok ? 0 : 1;
}
