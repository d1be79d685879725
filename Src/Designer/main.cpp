// orvdesign: builds and edits a project on the actions' pages and runs it.
//   orvdesign [PROJECT] [--options FILE]
#include "Designer/OrvDesignerHost.h"
#include "Designer/OrvDesignerWindow.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QString project;
  QString optionsFile;
  const QStringList args = app.arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--options") && i + 1 < args.size())
      optionsFile = args[++i];
    else
      project = args[i];
  }
  TOrvDesignerHost host(optionsFile);
  TOrvDesignerWindow window(host.Host(), &host.Host().Services());
  host.ReportProblems(&window);
  if (!project.isEmpty()) window.OpenFile(project);
  window.show();
  return app.exec();
}
