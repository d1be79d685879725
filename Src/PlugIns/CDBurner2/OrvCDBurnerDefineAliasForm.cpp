/*
 * Lets the user pick a recorder of this machine and give it an alias. The list is filled from the
 * disc engine, then SetChoice can preselect an entry, and after OK the caller reads Burner and
 * Alias. The order matters, because filling clears the list and with it the choice. Input is
 * checked when OK is pressed, and a refused entry leaves the dialog open.
 */
#include "PlugIns/CDBurner2/OrvCDBurnerDefineAliasForm.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "PlugIns/CDBurner2/OrvCDBurnerBaseAction.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

TDefineAliasForm::TDefineAliasForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Define Alias for CD Burner"));
  auto* form = new QFormLayout(this);
  m_cbCDBurners = Named(new QComboBox(this), "cbCDBurners");
  m_edtAlias = Named(new QLineEdit(this), "edtAlias");
  form->addRow(QStringLiteral("Available CD/DVD Burners"), m_cbCDBurners);
  form->addRow(QStringLiteral("Alias"), m_edtAlias);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
  form->addRow(buttons);
  // Leads to the override below, so the checks run before the dialog can close.
  connect(buttons, &QDialogButtonBox::accepted, this, &TDefineAliasForm::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TDefineAliasForm::FillRecorders() {
  QString error;
  IOrvDiscEngine* engine = OrvDiscEngine(&error);
  if (!engine) {
    // An old list would offer drives that cannot be reached now; with it empty, OK is refused too.
    m_cbCDBurners->clear();
    OrvUIServices(this).ShowMessage(this, windowTitle(),
                                    QStringLiteral("Error getting drive list : ") + error +
                                        QStringLiteral("\r\nCheck that IMAPI2 is installed!"));
    return;
  }
  FillRecorders(*engine);
}

void TDefineAliasForm::FillRecorders(IOrvDiscEngine& engine) {
  // The scan opens each listed drive and can take a while. The override cursor is stacked, so each
  // set needs its restore at the end, and an early return between them would leave the wait cursor
  // on.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  m_cbCDBurners->clear();
  QString error;
  // The drives the scan finds as well as the configured ones, each under its letter.
  for (const TOrvRecorderEntry& entry : OrvFindRecorders(engine, &error)) {
    // An entry without a volume path has no letter to be shown under.
    if (entry.volumePaths.isEmpty()) continue;
    // Opened just to build the display text and released at the end of the pass. A drive that
    // cannot be opened is left out and the scan goes on.
    std::unique_ptr<IOrvDiscDrive> drive = engine.OpenDrive(entry.address, &error);
    if (drive) m_cbCDBurners->addItem(OrvBurnerString(entry, *drive));
  }
  QApplication::restoreOverrideCursor();
}

void TDefineAliasForm::SetChoice(const QString& burner, const QString& alias) {
  // The text must match exactly; findText gives -1 for an absent recorder, which clears the
  // selection and makes OK ask for one.
  m_cbCDBurners->setCurrentIndex(m_cbCDBurners->findText(burner));
  m_edtAlias->setText(alias);
}

QString TDefineAliasForm::Burner() const { return m_cbCDBurners->currentText(); }

QString TDefineAliasForm::Alias() const { return m_edtAlias->text(); }

// The checks run in order and the first that fails shows its message and returns, so
// QDialog::accept is reached only when they have all passed.
void TDefineAliasForm::accept() {
  const auto refuse = [this](const QString& text) { OrvUIServices(this).ShowMessage(this, windowTitle(), text); };
  if (m_cbCDBurners->count() == 0) return refuse(QStringLiteral("No CD Burners were found on this computer."));
  // A row without a burner would end the alias list at the next load, so OK needs a recorder.
  if (m_cbCDBurners->currentIndex() < 0) return refuse(QStringLiteral("Please select a CD/DVD burner."));
  if (m_edtAlias->text().isEmpty()) return refuse(QStringLiteral("Please define an alias for the selected drive."));
  if (m_edtAlias->text().contains(u'[') || m_edtAlias->text().contains(u']'))
    return refuse(QStringLiteral("Please don't use the characters [ or ]"));
  QDialog::accept();
}
