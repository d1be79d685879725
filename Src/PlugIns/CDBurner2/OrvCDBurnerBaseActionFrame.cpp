/*
 * Builds the widgets the disc property pages have in common and ties the shared burner combo to a
 * page's binder. Most helpers create a widget under the page, give it an object name and add it as
 * a row to the caller's form, then return it so that the page can bind it to a property. The
 * burner combo is different: it is created without a row, and its list is refilled from the disc
 * options whenever the binder reads an action.
 */
#include "PlugIns/CDBurner2/OrvCDBurnerBaseActionFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "Forms/FileSelections.h"
#include "PlugIns/CDBurner2/OrvCDBurnerOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QToolButton>

QCheckBox* Check(QWidget* page, const char* name, const QString& caption, QFormLayout* form) {
  auto* box = Named(new QCheckBox(caption, page), name);
  form->addRow(box);
  return box;
}

// The caller's browse function gets the edit itself, so it can start from the present text and
// write the choice back. The button takes the edit's name plus a suffix: edtFilename gives
// edtFilenameBrowse.
QLineEdit* FileField(QWidget* page, const char* name, const QString& caption, QFormLayout* form,
                     std::function<void(QLineEdit*)> browse, const QString& hint) {
  auto* row = new QWidget(page);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* edit = Named(new QLineEdit(row), name);
  auto* button = Named(new QToolButton(row), (QByteArray(name) + "Browse").constData());
  button->setText(QStringLiteral("..."));
  button->setToolTip(hint);
  layout->addWidget(edit);
  layout->addWidget(button);
  // The page is the context object, so the connection ends with it and the captured edit is not
  // used afterwards.
  QObject::connect(button, &QToolButton::clicked, page, [edit, browse] { browse(edit); });
  form->addRow(caption, row);
  return edit;
}

void BrowseBootImage(QWidget* page, QLineEdit* edit) {
  QString file = edit->text();
  // The edit changes only when the call returns true; otherwise the old text stays.
  if (ActionBrowseForFile(page, QStringLiteral("Bootable Image File"), kAllFiles, QString(), file)) edit->setText(file);
}

QSpinBox* SizeSpin(QWidget* page, QFormLayout* form, QCheckBox* failIfTooBig) {
  auto* spin = Named(new QSpinBox(page), "spinMaxImageSize");
  // QSpinBox clamps to this range, so a bound value of 0 would show as 1.
  spin->setRange(1, 10000);
  spin->setSuffix(QStringLiteral(" MB"));
  // The check box takes the place of the row's label, so it must not have been added to the form
  // before.
  form->addRow(failIfTooBig, spin);
  return spin;
}

QComboBox* VerificationCombo(QWidget* page, QFormLayout* form) {
  auto* combo = Named(new QComboBox(page), "cboBurnVerification");
  // The Burn ISO page binds this combo by index, so the order of the entries carries meaning.
  combo->addItems({QStringLiteral("None"), QStringLiteral("Quick"), QStringLiteral("Full")});
  form->addRow(QStringLiteral("Burn verification"), combo);
  return combo;
}

void PopulateCmbWithBurnerAliases(const TOrvServiceRegistry* services, QComboBox* combo) {
  combo->clear();
  // Without the options service the combo stays empty.
  if (IOrvCDOptions* options = CDOptions(services)) combo->addItems(options->GetBurnerAliases());
}

void DisplayFileSelections(QListWidget* list, const TFileSelectionList& selections) {
  list->clear();
  for (int i = 0; i < selections.SelectionCount(); ++i) {
    TFileSelection* s = selections.Selection(i);
    list->addItem(s->Selection() + QStringLiteral(" -> ") + s->Destination());
  }
}

void TBurnerChoice::Create(QWidget* page, TOrvPageBinder& binder) {
  m_combo = Named(new QComboBox(page), "cbBurner");
  // The lambdas capture the combo pointer and not this, so they do not depend on where the
  // TBurnerChoice object lives.
  QComboBox* combo = m_combo;
  // Filled on every read, so the list follows the options; an alias not defined selects nothing.
  binder.BindCustom(
      "CDBurner",
      [page, combo](const QVariant& value) {
        PopulateCmbWithBurnerAliases(OrvFindServices(page), combo);
        // MatchFixedString ignores case: a stored "dvd" selects the alias "DVD", and the list's
        // spelling is what gets written back.
        combo->setCurrentIndex(combo->findText(value.toString(), Qt::MatchFixedString));
      },
      [combo] { return QVariant(combo->currentText()); });
}
