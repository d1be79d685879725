#include "PlugIns/FileAndMiscPackage/OrvCommonActionsLibraries.h"

#include "Core/Sdk/OrvServices.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QThread>

#include <dlfcn.h>

#include <atomic>
#include <stdexcept>

namespace {

// The host's context as a run-time host sees it: the package's own walk never
// registers pages, whatever the host is.
class TRunTimeContext : public IPackageLoadContext {
public:
  explicit TRunTimeContext(IPackageLoadContext& host) : m_host(host) {}
  bool IsDesignTime() override { return false; }
  TOrvActionService& ActionService() override { return m_host.ActionService(); }
  TOrvOptionsService& OptionsService() override { return m_host.OptionsService(); }
  TOrvScriptingService& CoreScriptingService() override { return m_host.CoreScriptingService(); }
  TOrvServiceRegistry& Services() override { return m_host.Services(); }
  void AddSystemVariable(const QString& name, const QVariant& value, const QString& description) override {
    m_host.AddSystemVariable(name, value, description);
  }

private:
  IPackageLoadContext& m_host;
};

// The package's references to designer classes are weak, so a class moved out of
// the package by mistake would come out null here and quietly drop its action.
void CheckResolved(const std::vector<TOrvCatalogueRow>& rows) {
  for (const TOrvCatalogueRow& row : rows) {
    if (!row.category.isEmpty() && !row.actionClass)
      throw std::runtime_error("an action of category \"" + row.category.toStdString() + "\" is not in the package");
    if (!row.optionsImage.isEmpty() && !row.optionsClass)
      throw std::runtime_error("the options class with image \"" + row.optionsImage.toStdString() +
                               "\" is not in the package");
    for (const TOrvScriptItem& item : row.scriptItems)
      if (!item.actionClass && !item.value.isValid())
        throw std::runtime_error("the script method \"" + item.name.toStdString() + "\" has no class in the package");
  }
}

std::atomic<TOrvDesignMessageProc> g_messageProc{nullptr};

}  // namespace

QString OrvPackageFolder() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&OrvPackageFolder), &info) || !info.dli_fname) return QString();
  return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalPath();
}

void* OrvResolveBesidePackage(const QString& relativePath, const char* symbol, QString* error) {
  const QString folder = OrvPackageFolder();
  const QString file = folder + QLatin1Char('/') + relativePath;
  if (folder.isEmpty() || !QFileInfo(file).isFile()) {
    if (error) *error = QStringLiteral("%1 was not found").arg(file);
    return nullptr;
  }
  // Never unloaded: its code stays in use for the life of the process.
  QLibrary library(file);
  if (!library.load()) {
    if (error) *error = library.errorString();
    return nullptr;
  }
  void* entry = reinterpret_cast<void*>(library.resolve(symbol));
  if (!entry && error) *error = QStringLiteral("%1 does not export %2").arg(file, QString::fromLatin1(symbol));
  return entry;
}

void OrvRegisterRunTimePart(IPackageLoadContext& context, const std::vector<TOrvCatalogueRow>& rows) {
  CheckResolved(rows);
  TRunTimeContext runTime(context);
  OrvRegisterCatalogue(runTime, rows, {});
  if (!context.IsDesignTime()) return;
  QString error;
  auto entry = reinterpret_cast<TOrvDesignRegisterProc>(
      OrvResolveBesidePackage(QString::fromLatin1(kOrvDesignCompanion), kOrvDesignRegisterSymbol, &error));
  if (!entry) throw std::runtime_error("the package's pages could not be loaded: " + error.toStdString());
  entry(&context);
}

void OrvRegisterDesignPart(IPackageLoadContext& context, const std::vector<TOrvCatalogueRow>& rows,
                           const std::vector<TOrvEditorRow>& editors) {
  TOrvActionService& actions = context.ActionService();
  for (const TOrvEditorRow& editor : editors)
    for (TOrvClass cls : editor.actionClasses)
      for (const QString& property : editor.properties)
        actions.RegisterPropertyEditor(editor.typeName, cls, property, editor.editorClass);
  for (const TOrvCatalogueRow& row : rows)
    if (row.actionClass && !row.pages.isEmpty()) actions.RegisterPropertyPages(row.actionClass, row.pages);
  for (const TOrvCatalogueRow& row : rows)
    if (row.optionsClass && !row.optionPages.isEmpty())
      context.OptionsService().RegisterOptionPages(row.optionsClass, row.optionPages);
}

void OrvSetDesignMessageProc(TOrvDesignMessageProc proc) { g_messageProc = proc; }

bool OrvShowDesignMessage(const QObject* from, const QString& title, const QString& text) {
  const TOrvDesignMessageProc proc = g_messageProc;
  // Only an interactive host can show a box, and only on its own thread.
  QCoreApplication* app = QCoreApplication::instance();
  if (!proc || !app || !app->inherits("QApplication") || QThread::currentThread() != app->thread()) return false;
  proc(from, title, text);
  return true;
}
