/*
 * Shows a checkable list built from name=caption|1 or name=caption|0 lines and reports what the
 * user switched. The constructor first builds the rows from the defaults, then lays the caller's
 * changes over them. Row i belongs to default line i, and the reading methods rely on that shared
 * index instead of storing names in the items. The wrapper function at the end runs the dialog and
 * hands back the differences only when it was accepted.
 */
#include "Forms/OrvCheckListDialog.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Forms/OrvDialogRunner.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace {

// Splits at the first '=', so a caption may contain more of them; a line without one is all name
// and has an empty value.
QString NameOf(const QString& line) {
  const qsizetype eq = line.indexOf(QLatin1Char('='));
  return eq < 0 ? line : line.left(eq);
}

QString ValueOf(const QString& line) {
  const qsizetype eq = line.indexOf(QLatin1Char('='));
  return eq < 0 ? QString() : line.mid(eq + 1);
}

// Ignores case and gives the first match, or -1 when the name is absent.
int IndexOfName(const QStringList& lines, const QString& name) {
  for (qsizetype i = 0; i < lines.size(); ++i)
    if (NameOf(lines[i]).compare(name, Qt::CaseInsensitive) == 0) return int(i);
  return -1;
}

// A number is True when not zero; True and False in any case; anything else is no Boolean.
std::optional<bool> ReadBoolean(const QString& text) {
  bool isNumber = false;
  // Only this numeric test trims, so " 1 " reads as True while " true" is no Boolean.
  const double number = text.trimmed().toDouble(&isNumber);
  if (isNumber) return number != 0;
  if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
  if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
  return std::nullopt;
}

}  // namespace

TOrvCheckListDialog::TOrvCheckListDialog(QWidget* parent, const QString& caption, int helpContext,
                                         const QStringList& defaults, const QStringList& changed)
    : QDialog(parent), m_defaults(defaults) {
  setWindowTitle(caption);
  m_list = Named(new QListWidget(this), "chkList");
  auto* box = new QDialogButtonBox(this);
  auto* reset = Named(box->addButton(QStringLiteral("&Defaults"), QDialogButtonBox::ResetRole), "btnDefaults");
  Named(box->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole), "btnOK");
  Named(box->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole), "btnCancel");
  Named(box->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole), "btnHelp")
      ->setProperty("helpContext", helpContext);
  connect(reset, &QPushButton::clicked, this, &TOrvCheckListDialog::LoadDefaults);
  connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_list);
  layout->addWidget(box);
  resize(380, 420);
  // The rows must exist before changes are applied, since a change looks up its item and may flip
  // the state set here.
  LoadDefaults();
  ApplyChanges(changed);
}

void TOrvCheckListDialog::LoadDefaults() {
  m_list->clear();
  for (const QString& line : m_defaults) {
    // The value of the first line of that name, so a repeated name shows its first value again.
    const QString value = ValueOf(m_defaults[IndexOfName(m_defaults, NameOf(line))]);
    // Drops the two-character state suffix: "A=Print|1" has the value "Print|1" and shows as
    // "Print", checked.
    auto* item = new QListWidgetItem(value.left(value.size() - 2), m_list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(value.endsWith(QLatin1String("|1")) ? Qt::Checked : Qt::Unchecked);
  }
}

void TOrvCheckListDialog::ApplyChanges(const QStringList& changed) {
  for (const QString& line : changed) {
    const int index = IndexOfName(m_defaults, NameOf(line));
    // Changes for names that are not among the defaults are ignored.
    if (index < 0) continue;
    QListWidgetItem* item = m_list->item(index);
    const bool current = item->checkState() == Qt::Checked;
    // A value that is no Boolean flips the current state: with default "A=Print|1", the change
    // "A=0" unchecks the item, and so does a bare "A".
    const bool state = ReadBoolean(ValueOf(line)).value_or(!current);
    item->setCheckState(state ? Qt::Checked : Qt::Unchecked);
  }
}

QStringList TOrvCheckListDialog::ChangedList() const {
  QStringList result;
  for (qsizetype i = 0; i < m_defaults.size(); ++i) {
    const bool byDefault = m_defaults[i].endsWith(QLatin1Char('1'));
    const bool now = m_list->item(int(i))->checkState() == Qt::Checked;
    // Items back at their default are left out, so an untouched list gives an empty result.
    if (now != byDefault) result << NameOf(m_defaults[i]) + (now ? QStringLiteral("=1") : QStringLiteral("=0"));
  }
  return result;
}

QStringList TOrvCheckListDialog::List() const {
  QStringList result;
  for (qsizetype i = 0; i < m_defaults.size(); ++i) {
    const QListWidgetItem* item = m_list->item(int(i));
    result << NameOf(m_defaults[i]) + QLatin1Char('=') + item->text() +
                  (item->checkState() == Qt::Checked ? QStringLiteral("|1") : QStringLiteral("|0"));
  }
  return result;
}

bool DisplayCheckListForm(QWidget* parent, const QString& caption, int helpContext, const QStringList& list,
                          QStringList& changed) {
  TOrvCheckListDialog dialog(parent, caption, helpContext, list, changed);
  if (OrvExecDialog(dialog) != QDialog::Accepted) return false;
  changed = dialog.ChangedList();
  return true;
}
