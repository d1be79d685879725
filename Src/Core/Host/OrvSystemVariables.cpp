#include "Core/Host/OrvSystemVariables.h"

#include "Core/Base/OrvVariables.h"

#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

namespace {

const QString kInterpreter = QStringLiteral("orvcmd");
const QString kInterpreterVariable = QStringLiteral("DOSCMD");

QString ExecutableIn(const QString& dir) {
  if (dir.isEmpty()) return QString();
  const QFileInfo info(QDir(dir), kInterpreter);
  return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
}

// Our command interpreter is built beside the runner and the libraries; a
// test program lives elsewhere, so the library's own folder is asked too.
QString FindInterpreter() {
  const QString configured = qEnvironmentVariable("ORV_DOSCMD");
  if (!configured.isEmpty()) return configured;
  const QFileInfo self(QStringLiteral("/proc/self/exe"));
  QString found = ExecutableIn(QFileInfo(self.symLinkTarget()).absolutePath());
  if (!found.isEmpty()) return found;
  Dl_info info{};
  if (dladdr(reinterpret_cast<const void*>(&OrvDefineSystemVariables), &info) != 0 && info.dli_fname)
    found = ExecutableIn(QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath());
  return found.isEmpty() ? kInterpreter : found;  // last resort: PATH
}

}  // namespace

void OrvDefineSystemVariables(TOrvVariableStore& variables) {
  static const QString interpreter = FindInterpreter();
  variables.Define(kInterpreterVariable, interpreter, true);
}

bool OrvIsHostSystemVariable(const QString& name) {
  return name.compare(kInterpreterVariable, Qt::CaseInsensitive) == 0;
}
