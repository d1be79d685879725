#include "Core/Designer/OrvUIServices.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace {

// Filters are written "Caption|pattern|Caption|pattern"; Qt wants "Caption (pattern);;...".
QString QtFilter(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2)
    out << QStringLiteral("%1 (%2)").arg(parts[i], QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')));
  return out.join(QStringLiteral(";;"));
}

class TQtUIServices : public IOrvUIServices {
public:
  bool BrowseForFile(QWidget* parent, const QString& title, const QString& filter, const QString& defaultExt,
                     QString& fileName) override {
    QFileDialog dialog(parent, title, QFileInfo(fileName).path(), QtFilter(filter));
    QString suffix = defaultExt;
    dialog.setDefaultSuffix(suffix.remove(QStringLiteral("*.")).remove(QLatin1Char('*')));
    if (!fileName.isEmpty()) dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    fileName = dialog.selectedFiles().constFirst();
    return true;
  }

  bool BrowseForDirectory(QWidget* parent, const QString& title, QString& directory) override {
    const QString chosen = QFileDialog::getExistingDirectory(parent, title, directory);
    if (chosen.isEmpty()) return false;
    directory = chosen;
    return true;
  }

  void ShowMessage(QWidget* parent, const QString& title, const QString& text) override {
    QMessageBox::information(parent, title, text);
  }

  bool Confirm(QWidget* parent, const QString& title, const QString& text) override {
    return QMessageBox::question(parent, title, text) == QMessageBox::Yes;
  }
};

TQtUIServices g_qtServices;
IOrvUIServices* g_services = nullptr;

}  // namespace

IOrvUIServices& OrvUIServices() { return g_services ? *g_services : g_qtServices; }

void SetOrvUIServices(IOrvUIServices* services) { g_services = services; }

bool ActionBrowseForFile(QWidget* parent, const QString& title, const QString& filter, const QString& defaultExt,
                         QString& fileName) {
  return OrvUIServices().BrowseForFile(parent, title, filter, defaultExt, fileName);
}

bool ActionBrowseForDirectory(QWidget* parent, const QString& title, QString& directory) {
  return OrvUIServices().BrowseForDirectory(parent, title, directory);
}
