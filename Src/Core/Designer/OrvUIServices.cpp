/*
 * Provides Qt dialogs for when the host registers none, and the lookup that decides between the
 * two. The ActionBrowse functions hand their parent to OrvUIServices, which has OrvFindServices
 * search up the parent chain for a registry and falls back on one static Qt instance.
 * OrvSetWidgetServices attaches a registry to a window as a dynamic property, which that search
 * reads. The browse methods change their in-out argument only when the user accepts.
 */
#include "Core/Designer/OrvUIServices.h"

#include "Core/Sdk/OrvServiceRegistry.h"
#include "Core/Sdk/TOrvAction.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariant>

namespace {

// Filters are written "Caption|pattern|Caption|pattern"; Qt wants "Caption (pattern);;...".
QString QtFilter(const QString& filter) {
  // "Text|*.txt;*.log|All|*" becomes "Text (*.txt *.log);;All (*)". A last caption without a
  // pattern is dropped, and an empty filter stays empty.
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2)
    out << QStringLiteral("%1 (%2)").arg(parts[i], QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')));
  return out.join(QStringLiteral(";;"));
}

// Qt's dialog in folder mode lists files too but accepts only a folder; this one
// takes a selected file as the answer as well.
class TFileOrFolderDialog : public QFileDialog {
public:
  using QFileDialog::QFileDialog;
  // Calling QDialog::accept directly passes over QFileDialog's folder check. Only the first
  // selected entry is tested; a folder or a path that does not exist takes the normal route.
  void accept() override {
    const QStringList chosen = selectedFiles();
    if (!chosen.isEmpty() && QFileInfo(chosen.constFirst()).isFile()) {
      QDialog::accept();
      return;
    }
    QFileDialog::accept();
  }
};

class TQtUIServices : public IOrvUIServices {
public:
  bool BrowseForFile(QWidget* parent, const QString& title, const QString& filter, const QString& defaultExt,
                     QString& fileName) override {
    // Types count from 1, so index 0 preselects none, and the empty function turns off the reports
    // of type changes.
    return BrowseForFileWithType(parent, title, filter, defaultExt, fileName, 0, {});
  }

  bool BrowseForFileWithType(QWidget* parent, const QString& title, const QString& filter, const QString& defaultExt,
                             QString& fileName, int filterIndex,
                             const std::function<void(int)>& typeChanged) override {
    const QString qtFilter = QtFilter(filter);
    QFileDialog dialog(parent, title, QFileInfo(fileName).path(), qtFilter);
    // remove edits the string in place, hence the copy. "*.txt" becomes "txt", and "*.*" ends up
    // empty, which means no default suffix.
    QString suffix = defaultExt;
    dialog.setDefaultSuffix(suffix.remove(QStringLiteral("*.")).remove(QLatin1Char('*')));
    const QStringList types = qtFilter.split(QStringLiteral(";;"));
    // An index of 2 selects types[1]; one outside the list leaves the dialog's own first choice.
    if (filterIndex >= 1 && filterIndex <= types.size()) dialog.selectNameFilter(types[filterIndex - 1]);
    // The lambda may hold references to locals because exec below returns before they go out of
    // scope. The position found is raised by one to match the 1-based filterIndex.
    if (typeChanged)
      QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&types, &typeChanged](const QString& type) {
        if (const qsizetype i = types.indexOf(type); i >= 0) typeChanged(int(i) + 1);
      });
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

  bool BrowseForFileOrDirectory(QWidget* parent, const QString& title, const QString& filter, QString& path) override {
    const QFileInfo start(path);
    // A path to an existing file opens the dialog in that file's folder, and the file is selected
    // further down.
    TFileOrFolderDialog dialog(parent, title, start.isFile() ? start.path() : path, QtFilter(filter));
    dialog.setObjectName(QStringLiteral("OrvFileOrFolderDialog"));
    // The platform's own dialog could not be told to take both.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    // With ShowDirsOnly on, files would not be listed and accept above would have none to take.
    dialog.setOption(QFileDialog::ShowDirsOnly, false);
    if (start.isFile()) dialog.selectFile(path);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    path = dialog.selectedFiles().constFirst();
    return true;
  }

  void ShowMessage(QWidget* parent, const QString& title, const QString& text) override {
    QMessageBox::information(parent, title, text);
  }

  bool Confirm(QWidget* parent, const QString& title, const QString& text) override {
    return QMessageBox::question(parent, title, text) == QMessageBox::Yes;
  }
};

// Stateless, so one instance serves every window that carries no registry.
TQtUIServices g_qtServices;

// OrvSetWidgetServices writes and OrvFindServices reads under this one name, so any widget can
// carry a registry without a class of its own.
constexpr const char* kServicesProperty = "_orv_services";

}  // namespace

bool IOrvUIServices::EditText(QWidget* parent, const QString& title, QString& text, const QStringList& variables) {
  QDialog dialog(parent);
  dialog.setWindowTitle(title);
  auto* edit = new QPlainTextEdit(text, &dialog);
  auto* names = new QComboBox(&dialog);
  names->addItems(variables);
  auto* insert = new QPushButton(QStringLiteral("Insert Variable"), &dialog);
  // With no variables the button would insert a bare "%%".
  insert->setEnabled(!variables.isEmpty());
  QObject::connect(insert, &QPushButton::clicked, &dialog, [edit, names] {
    // Choosing Path inserts "%Path%" at the cursor, replacing any selected text.
    edit->insertPlainText(u'%' + names->currentText() + u'%');
    edit->setFocus();
  });
  auto* row = new QHBoxLayout;
  row->addWidget(names, 1);
  row->addWidget(insert);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(edit, 1);
  layout->addLayout(row);
  layout->addWidget(buttons);
  dialog.resize(480, 320);
  // Cancelling leaves the caller's text untouched.
  if (dialog.exec() != QDialog::Accepted) return false;
  text = edit->toPlainText();
  return true;
}

void OrvSetWidgetServices(QWidget* window, TOrvServiceRegistry* services) {
  if (!window) return;
  // Setting an invalid QVariant removes a dynamic property, so a later search goes on past this
  // window. Only the pointer is stored; ownership stays with the caller.
  window->setProperty(kServicesProperty, services ? QVariant::fromValue(static_cast<void*>(services)) : QVariant());
}

TOrvServiceRegistry* OrvFindServices(const QObject* from) {
  for (const QObject* o = from; o; o = o->parent()) {
    const QVariant carried = o->property(kServicesProperty);
    // The nearest carrier ends the search. The cast must name the same type that was turned into
    // void* when the property was set.
    if (carried.isValid()) return static_cast<TOrvServiceRegistry*>(carried.value<void*>());
    // An action without a registry does not end the search; its parents are tried next.
    if (auto* action = qobject_cast<const TOrvAction*>(o))
      if (TOrvServiceRegistry* services = action->Services()) return services;
  }
  return nullptr;
}

// With a null start, no registry on the way, or a registry without dialogs, the Qt instance
// answers, so callers get a usable reference in each case.
IOrvUIServices& OrvUIServices(const QObject* from) {
  if (TOrvServiceRegistry* services = OrvFindServices(from))
    if (IOrvUIServices* ui = services->Find<IOrvUIServices>()) return *ui;
  return g_qtServices;
}

bool ActionBrowseForFile(QWidget* parent, const QString& title, const QString& filter, const QString& defaultExt,
                         QString& fileName) {
  // The parent has two roles: it owns the dialog window and is where the search for the host's
  // dialogs starts.
  return OrvUIServices(parent).BrowseForFile(parent, title, filter, defaultExt, fileName);
}

bool ActionBrowseForDirectory(QWidget* parent, const QString& title, QString& directory) {
  return OrvUIServices(parent).BrowseForDirectory(parent, title, directory);
}

bool ActionBrowseForFileOrDirectory(QWidget* parent, const QString& title, const QString& filter, QString& path) {
  return OrvUIServices(parent).BrowseForFileOrDirectory(parent, title, filter, path);
}
