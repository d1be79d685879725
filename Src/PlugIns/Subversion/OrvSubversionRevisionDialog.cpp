/*
 * Lets the user pick a Subversion revision as a keyword, typed text or a date, and converts that
 * choice from and to text. GetRevision drives it: SetRevision checks the button that suits the
 * current text, the modal dialog runs, and Revision builds the new text from the checked button.
 * The button states are the only record of the choice. Changes in the buttons and fields lead to
 * UpdateOK, which keeps OK disabled while the choice is incomplete.
 */
#include "PlugIns/Subversion/OrvSubversionRevisionDialog.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Forms/OrvDialogRunner.h"
#include "PlugIns/Subversion/OrvSubversionPageParts.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

TSubversionRevisionDialog::TSubversionRevisionDialog(QWidget* owner)
    : QDialog(owner),
      m_rbHead(Named(new QRadioButton(QStringLiteral("HEAD revision in repository"), this), "rbHead")),
      m_rbRevision(Named(new QRadioButton(QStringLiteral("Revision"), this), "rbRevision")),
      m_txtRevision(Named(new QLineEdit(this), "txtRevision")),
      m_rbBase(Named(new QRadioButton(QStringLiteral("BASE revision of working copy"), this), "rbBase")),
      m_rbCommitted(Named(new QRadioButton(QStringLiteral("COMMITTED: Last changed revision at or before base"), this),
                          "rbCommitted")),
      m_rbPrev(Named(new QRadioButton(QStringLiteral("PREV revision just before committed"), this), "rbPrev")),
      m_rbDate(Named(new QRadioButton(QStringLiteral("Date"), this), "rbDateRevision")),
      m_dtRevision(Named(new QDateEdit(this), "dtRevision")) {
  setWindowTitle(QStringLiteral("Select Revision"));
  // No button is checked yet, so both value fields start disabled; RadioClicked enables the one
  // whose button is chosen.
  m_txtRevision->setEnabled(false);
  m_dtRevision->setEnabled(false);
  m_dtRevision->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  m_dtRevision->setDate(QDate::currentDate());
  auto* group = new QGroupBox(QStringLiteral(" Revision "), this);
  auto* grid = new QGridLayout(group);
  // Adding the radio buttons to the grid moves them all under the group box. Sharing one parent is
  // what makes them exclude one another.
  grid->addWidget(m_rbHead, 0, 0, 1, 2);
  grid->addWidget(m_rbRevision, 1, 0);
  grid->addWidget(m_txtRevision, 1, 1);
  grid->addWidget(m_rbBase, 2, 0, 1, 2);
  grid->addWidget(m_rbCommitted, 3, 0, 1, 2);
  grid->addWidget(m_rbPrev, 4, 0, 1, 2);
  grid->addWidget(m_rbDate, 5, 0);
  grid->addWidget(m_dtRevision, 5, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  // OkCancelRow sets m_btnOK, which has no value before this. UpdateOK uses the pointer, so
  // nothing that triggers it may run earlier.
  layout->addLayout(OkCancelRow(this, m_btnOK));
  for (QRadioButton* radio : {m_rbHead, m_rbRevision, m_rbBase, m_rbCommitted, m_rbPrev, m_rbDate})
    connect(radio, &QRadioButton::toggled, this, [this] { RadioClicked(); });
  // Typed letters turn to upper case. setText moves the cursor to the end, hence the saved
  // position, and it emits textChanged but not textEdited, so this handler does not call itself.
  connect(m_txtRevision, &QLineEdit::textEdited, this, [this](const QString& text) {
    const int cursor = m_txtRevision->cursorPosition();
    m_txtRevision->setText(text.toUpper());
    m_txtRevision->setCursorPosition(cursor);
  });
  connect(m_txtRevision, &QLineEdit::textChanged, this, [this] { UpdateOK(); });
  connect(m_dtRevision, &QDateEdit::dateChanged, this, [this] { UpdateOK(); });
  UpdateOK();
}

// Keywords match whatever their case and outer spaces: " head " checks HEAD. Checking a button
// fires toggled, so RadioClicked brings the fields and OK up to date.
void TSubversionRevisionDialog::SetRevision(const QString& text) {
  const QString word = text.trimmed().toUpper();
  if (word == QLatin1String("HEAD")) return m_rbHead->setChecked(true);
  if (word == QLatin1String("BASE")) return m_rbBase->setChecked(true);
  if (word == QLatin1String("COMMITTED")) return m_rbCommitted->setChecked(true);
  if (word == QLatin1String("PREV")) return m_rbPrev->setChecked(true);
  // Not anchored, so a braced date is found anywhere in the text. {2024-03-05} selects that day;
  // {2024-02-30} matches too but gives an invalid QDate and ends up as plain revision text.
  static const QRegularExpression braced(QStringLiteral("\\{(\\d\\d\\d\\d)-(\\d\\d)-(\\d\\d)\\}"));
  const QRegularExpressionMatch m = braced.match(text);
  const QDate date =
      m.hasMatch() ? QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()) : QDate();
  if (date.isValid()) {
    m_dtRevision->setDate(date);
    m_rbDate->setChecked(true);
    return;
  }
  // Any other text goes in as it stands. Empty text also lands here and leaves OK disabled until
  // something is typed.
  m_rbRevision->setChecked(true);
  m_txtRevision->setText(text);
}

QString TSubversionRevisionDialog::Revision() const {
  if (m_rbRevision->isChecked()) return m_txtRevision->text();
  if (m_rbDate->isChecked())
    return QStringLiteral("{%1}").arg(m_dtRevision->date().toString(QStringLiteral("yyyy-MM-dd")));
  if (m_rbHead->isChecked()) return QStringLiteral("HEAD");
  if (m_rbBase->isChecked()) return QStringLiteral("BASE");
  if (m_rbCommitted->isChecked()) return QStringLiteral("COMMITTED");
  if (m_rbPrev->isChecked()) return QStringLiteral("PREV");
  return QString();
}

// A change of choice fires toggled for the button going off and for the one going on, so this
// reads the states afresh instead of relying on which button sent the signal.
void TSubversionRevisionDialog::RadioClicked() {
  m_dtRevision->setEnabled(m_rbDate->isChecked());
  m_txtRevision->setEnabled(m_rbRevision->isChecked());
  UpdateOK();
}

void TSubversionRevisionDialog::UpdateOK() {
  const bool keyword =
      m_rbHead->isChecked() || m_rbBase->isChecked() || m_rbCommitted->isChecked() || m_rbPrev->isChecked();
  // A keyword is complete by itself; the other two choices also need a field that holds more than
  // spaces.
  m_btnOK->setEnabled(keyword || (m_rbRevision->isChecked() && !m_txtRevision->text().trimmed().isEmpty()) ||
                      (m_rbDate->isChecked() && !m_dtRevision->text().trimmed().isEmpty()));
}

bool GetRevision(QWidget* owner, const QString& current, QString& revision) {
  TSubversionRevisionDialog dialog(owner);
  dialog.SetRevision(current);
  if (OrvExecDialog(dialog) != QDialog::Accepted) return false;
  revision = dialog.Revision();
  return true;
}
