/*
 * Runs dialogs through one replaceable modal driver and builds the input, file and message boxes
 * on top of it. With no driver set, a dialog runs its normal event loop; otherwise the driver
 * decides the result. The input and file helpers write to the caller's variable only after
 * acceptance.
 */
#include "Forms/OrvDialogRunner.h"

#include "Core/Designer/OrvUIServices.h"

#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>

namespace {

TOrvModalDriver& Driver() {
  // Created on first use and shared by the whole process; it stays empty until a driver is set.
  static TOrvModalDriver driver;
  return driver;
}

// Filters are written "Caption|pattern|Caption|pattern"; Qt wants "Caption (pattern);;...".
QString QtFilter(const QString& filter) {
  const QStringList parts = OrvFileFilter(filter).split(QLatin1Char('|'));
  QStringList out;
  // Steps through caption and pattern pairs, dropping an unpaired last part: "Text|*.txt;*.log"
  // becomes "Text (*.txt *.log)".
  for (int i = 0; i + 1 < parts.size(); i += 2)
    out << QStringLiteral("%1 (%2)").arg(parts[i], QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')));
  return out.join(QStringLiteral(";;"));
}

}  // namespace

int OrvExecDialog(QDialog& dialog) {
  if (!Driver()) return dialog.exec();
  const int result = Driver()(dialog);
  // The driver may return without closing the dialog, so its result is stored to keep result() in
  // step with the returned value.
  dialog.setResult(result);
  return result;
}

void OrvSetModalDriver(TOrvModalDriver driver) { Driver() = std::move(driver); }

bool OrvInputBox(QWidget* parent, const QString& title, const QString& prompt, QString& value) {
  QInputDialog box(parent);
  box.setWindowTitle(title);
  box.setLabelText(prompt);
  box.setTextValue(value);
  if (OrvExecDialog(box) != QDialog::Accepted) return false;
  value = box.textValue();
  return true;
}

bool OrvBrowseForFiles(QWidget* parent, const QString& title, const QString& filter, bool multiSelect,
                       QStringList& files) {
  QFileDialog dialog(parent, title, {}, QtFilter(filter));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  if (OrvExecDialog(dialog) != QDialog::Accepted) return false;
  files = dialog.selectedFiles();
  // Acceptance without a selection counts as False, though files has then been replaced by the
  // empty list.
  return !files.isEmpty();
}

bool OrvBrowseForSaveFile(QWidget* parent, const QString& title, const QString& filter, QString& fileName) {
  QFileDialog dialog(parent, title, {}, QtFilter(filter));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  if (OrvExecDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  fileName = dialog.selectedFiles().constFirst();
  return true;
}

void OrvErrorBox(QWidget* parent, const QString& text) {
  OrvUIServices(parent).ShowMessage(parent, QStringLiteral("Error"), text);
}

void OrvInformationBox(QWidget* parent, const QString& text) {
  OrvUIServices(parent).ShowMessage(parent, QStringLiteral("Information"), text);
}

QString OrvFileFilter(const QString& filterOrMask) {
  if (filterOrMask.isEmpty()) return QStringLiteral("All files (*.*)|*.*");
  if (filterOrMask.contains(QLatin1Char('|'))) return filterOrMask;
  // A bare mask serves as its own caption: "*.txt" becomes "*.txt|*.txt".
  return filterOrMask + QLatin1Char('|') + filterOrMask;
}
