// Renders the designer window with a sample project and every property page of
// every registered action into PNG files, offscreen:
//   orv-designer-pictures PAGES_FOLDER WINDOW_PNG SAMPLE_PROJECT
// Pages are named <TypeId>-<n>-<PageName>.png, n counting from 1 in tab order.
#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvOptionsDialog.h"
#include "Core/Designer/OrvUIServices.h"
#include "Core/Host/OrvProject.h"
#include "Core/Sdk/OrvServices.h"
#include "Core/Sdk/TOrvAction.h"
#include "Designer/OrvActionDialog.h"
#include "Designer/OrvDesignerHost.h"
#include "Designer/Tools/OrvNoDialogs.h"
#include "Designer/OrvDesignerWindow.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <cstdio>
#include <memory>

namespace {

// "Attributes && Security" and "Lock/Mutex" make no good file names.
QString FilePart(QString name) {
  name.replace(QStringLiteral("&&"), QStringLiteral("&"));
  return name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]+")), QStringLiteral("_"))
      .remove(QRegularExpression(QStringLiteral("^_+|_+$")));
}

void Settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// A copy of a folder with its subfolders; False when a file could not be copied.
bool CopyTree(const QString& from, const QString& to) {
  if (!QDir().mkpath(to)) return false;
  QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(path);
    if (it.fileInfo().isDir() ? !QDir().mkpath(target) : !QFile::copy(path, target)) return false;
  }
  return true;
}

bool SaveGrab(QWidget& widget, const QString& fileName) {
  if (!widget.grab().save(fileName)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(fileName));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 4) {
    std::fputs("usage: orv-designer-pictures PAGES_FOLDER WINDOW_PNG SAMPLE_PROJECT\n", stderr);
    return 2;
  }
  const QString pagesFolder = args[1];
  QDir().mkpath(pagesFolder);
  QDir().mkpath(QFileInfo(args[2]).absolutePath());
  // The user's options stay as they are.
  QTemporaryDir scratch;
  TOrvDesignerHost host(scratch.filePath(QStringLiteral("options.ini")));
  for (const QString& p : host.Problems()) std::fprintf(stderr, "%s\n", qPrintable(p));
  TOrvNoDialogs noDialogs;
  TOrvServiceRegistry services;
  services.Register<IOrvUIServices>(&noDialogs);
  const TOrvActionService& actions = host.Host().ActionService();

  int written = 0;
  bool ok = true;
  for (const TOrvRegisteredAction& registered : actions.Actions()) {
    std::unique_ptr<TOrvAction> action(TOrvActionService::CreateAction(registered.actionClass));
    if (!action) continue;
    TOrvActionDialog dialog(actions, action.get(), nullptr, &services);
    dialog.resize(640, 520);
    dialog.show();
    for (int i = 0; i < dialog.Pages().size(); ++i) {
      dialog.Tabs()->setCurrentIndex(i);
      Settle();
      const QString name = qobject_cast<IPropertyPage*>(dialog.Pages()[i])->PageName();
      const QString file =
          QStringLiteral("%1/%2-%3-%4.png").arg(pagesFolder, action->TypeId()).arg(i + 1).arg(FilePart(name));
      ok = SaveGrab(dialog, file) && ok;
      ++written;
    }
    dialog.hide();
  }

  // Every option page as the options dialog shows it, named by its place in the dialog's tree.
  {
    TOrvOptionsDialog dialog(host.Host().OptionsService(), nullptr, &services);
    dialog.resize(860, 560);
    dialog.show();
    for (QTreeWidgetItemIterator it(dialog.Tree()); *it; ++it) {
      if (!(*it)->data(0, Qt::UserRole).isValid() || (*it)->childCount() > 0) continue;  // a parent shows its first page
      dialog.Tree()->setCurrentItem(*it);
      Settle();
      QStringList place;
      for (const QTreeWidgetItem* item = *it; item; item = item->parent()) place.prepend(item->text(0));
      ok = SaveGrab(dialog, QStringLiteral("%1/options-%2.png").arg(pagesFolder, FilePart(place.join(u'-')))) && ok;
      ++written;
    }
    dialog.hide();
  }

  // The window with the sample, set up as a user's own project folder and run from there: the log's paths
  // are then relative ("content/readme.txt"), never the checkout's or the scratch folder's, on any machine.
  const QString sampleDir = QFileInfo(args[3]).absolutePath();
  const QString projectDir = scratch.filePath(QStringLiteral("home/user/projects/website"));
  const QString projectFile = projectDir + QStringLiteral("/build.orvproj");
  if (!CopyTree(sampleDir + QStringLiteral("/sample-tree"), projectDir + QStringLiteral("/content")) ||
      !QFile::copy(args[3], projectFile) || !QDir::setCurrent(projectDir)) {
    std::fprintf(stderr, "cannot set up the sample project in %s\n", qPrintable(projectDir));
    return 1;
  }
  TOrvDesignerWindow window(host.Host(), &services);
  window.resize(1100, 720);
  if (!window.OpenFile(projectFile)) return 1;
  window.Document().Project().Variables().Set(QStringLiteral("SRC"), QStringLiteral("content"));
  window.Document().Project().Variables().Set(QStringLiteral("OUT"), QStringLiteral("build"));
  window.show();
  window.SelectPath({0});
  if (window.RunProject()) {
    QElapsedTimer timer;
    timer.start();
    while (window.IsRunning() && timer.elapsed() < 30000) {
      QApplication::processEvents();
      QThread::msleep(10);
    }
  }
  window.LogTree()->expandAll();
  Settle();
  ok = SaveGrab(window, args[2]) && ok;
  std::printf("%d page pictures in %s, the window in %s\n", written, qPrintable(pagesFolder), qPrintable(args[2]));
  return ok ? 0 : 1;
}
