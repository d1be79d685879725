/*
 * Builds the property pages of the disc actions, together with the small helpers they share. Each
 * constructor creates its controls, lays them out in a form and registers them with m_binder under
 * the action's property names; the binder then moves the values between action and controls. Pages
 * that need a drive get their combo from TBurnerChoice, which refills the list from the disc
 * options at every read. The base page checks the action's class before Read or a write runs, so
 * the code here can rely on the type.
 */
#include "PlugIns/CDBurner2/OrvCDBurnerFrames.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "Forms/FileSelections.h"
#include "PlugIns/CDBurner2/OrvCDBurnerAction.h"
#include "PlugIns/CDBurner2/OrvCDBurnerBurnISOAction.h"
#include "PlugIns/CDBurner2/OrvCDBurnerCheckDiscAction.h"
#include "PlugIns/CDBurner2/OrvCDBurnerCreateISOAction.h"
#include "PlugIns/CDBurner2/OrvCDBurnerEraseCDRWAction.h"
#include "PlugIns/CDBurner2/OrvCDBurnerOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

namespace {

// Filters are pairs of caption and pattern separated by bars; the ISO filter below holds two such
// pairs.
const QString kAllFiles = QStringLiteral("All Files(*.*)|*.*");
const QString kIsoFilter = QStringLiteral("ISO Image Files (*.iso)|*.ISO|All Files (*.*)|*.*");

// The caption belongs to the box itself, so the row has no label. The box is returned for the
// caller to bind.
QCheckBox* Check(QWidget* page, const char* name, const QString& caption, QFormLayout* form) {
  auto* box = Named(new QCheckBox(caption, page), name);
  form->addRow(box);
  return box;
}

// A file field with its browse button.
QLineEdit* FileField(QWidget* page, const char* name, const QString& caption, QFormLayout* form,
                     std::function<void(QLineEdit*)> browse, const QString& hint = QStringLiteral("Browse for file")) {
  auto* row = new QWidget(page);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* edit = Named(new QLineEdit(row), name);
  // The button's object name is derived from the field's: "edtFilename" gives "edtFilenameBrowse".
  auto* button = Named(new QToolButton(row), (QByteArray(name) + "Browse").constData());
  button->setText(QStringLiteral("..."));
  button->setToolTip(hint);
  layout->addWidget(edit);
  layout->addWidget(button);
  // The page is the context object, so the connection ends with it. The lambda keeps a plain
  // pointer to the field, which the page owns through the row widget.
  QObject::connect(button, &QToolButton::clicked, page, [edit, browse] { browse(edit); });
  form->addRow(caption, row);
  return edit;
}

void BrowseBootImage(QWidget* page, QLineEdit* edit) {
  QString file = edit->text();
  // The variable goes in with the field's current text and comes back with the chosen file; the
  // field stays untouched when the call returns false.
  if (ActionBrowseForFile(page, QStringLiteral("Bootable Image File"), kAllFiles, QString(), file)) edit->setText(file);
}

// Places the check box in the label column, so box and limit share one row. The caller creates the
// box but must not add it to the form as well.
QSpinBox* SizeSpin(QWidget* page, QFormLayout* form, QCheckBox* failIfTooBig) {
  auto* spin = Named(new QSpinBox(page), "spinMaxImageSize");
  // QSpinBox clamps whatever is set on it to this range, so a value of 0 would show as 1 MB.
  spin->setRange(1, 10000);
  spin->setSuffix(QStringLiteral(" MB"));
  form->addRow(failIfTooBig, spin);
  return spin;
}

// Callers bind the index and not the text, which makes the order part of the stored data: None is
// 0, Quick is 1 and Full is 2.
QComboBox* VerificationCombo(QWidget* page, QFormLayout* form) {
  auto* combo = Named(new QComboBox(page), "cboBurnVerification");
  combo->addItems({QStringLiteral("None"), QStringLiteral("Quick"), QStringLiteral("Full")});
  form->addRow(QStringLiteral("Burn verification"), combo);
  return combo;
}

}  // namespace

void PopulateCmbWithBurnerAliases(const TOrvServiceRegistry* services, QComboBox* combo) {
  // Clearing first keeps repeated fills from adding the aliases twice, and leaves the combo empty
  // when the host has no disc options.
  combo->clear();
  if (IOrvCDOptions* options = CDOptions(services)) combo->addItems(options->GetBurnerAliases());
}

void DisplayFileSelections(QListWidget* list, const TFileSelectionList& selections) {
  list->clear();
  for (int i = 0; i < selections.SelectionCount(); ++i) {
    TFileSelection* s = selections.Selection(i);
    list->addItem(s->Selection() + QStringLiteral(" -> ") + s->Destination());
  }
}

// Must run before Combo() is used, which returns null until then. The handlers capture page and
// combo as plain pointers, so the binder may not call them after the page is gone.
void TBurnerChoice::Create(QWidget* page, TOrvPageBinder& binder) {
  m_combo = Named(new QComboBox(page), "cbBurner");
  QComboBox* combo = m_combo;
  // Filled on every read, so the list follows the options; an alias not defined selects nothing.
  binder.BindCustom(
      "CDBurner",
      [page, combo](const QVariant& value) {
        // The services are looked up at each read, not when the page is built. The refill has to
        // come before the search below, because it discards the previous selection.
        PopulateCmbWithBurnerAliases(OrvFindServices(page), combo);
        // MatchFixedString ignores case, so a stored "main" selects an alias "Main", and the next
        // write stores the list's spelling. Without a match findText gives -1, which leaves no
        // entry current and the combo's text empty.
        combo->setCurrentIndex(combo->findText(value.toString(), Qt::MatchFixedString));
      },
      [combo] { return QVariant(combo->currentText()); });
}

TBurnCDFrame::TBurnCDFrame(QWidget* parent) : TDiscActionPage(QStringLiteral("Burn CD/DVD"), parent) {
  auto* form = new QFormLayout(this);
  m_burner.Create(this, m_binder);
  form->addRow(QStringLiteral("CD/DVD Burner"), m_burner.Combo());
  form->addRow(new QLabel(QStringLiteral("Set up burner aliases in Tools | Options menu"), this));
  auto* label = Named(new QLineEdit(this), "txtVolumeLabel");
  form->addRow(QStringLiteral("Volume label"), label);
  auto* joliet = Check(this, "chkJoliet", QStringLiteral("Joliet file system"), form);
  auto* udf = Check(this, "chkUDF", QStringLiteral("UDF file system"), form);
  auto* close = Check(this, "chkCloseDisc", QStringLiteral("Close disc (finalize)"), form);
  auto* test = Check(this, "chkTestWrite", QStringLiteral("Test write"), form);
  auto* eject = Check(this, "chkEjectAfterWrite", QStringLiteral("Eject after write"), form);
  // Both radio buttons have the page as parent, so Qt makes them exclude each other without a
  // button group.
  auto* import = Named(new QRadioButton(QStringLiteral("Import last session"), this), "rbImport");
  auto* noImport = Named(new QRadioButton(QStringLiteral("Do not import last session"), this), "rbNoImport");
  form->addRow(import);
  form->addRow(noImport);
  QLineEdit* boot = FileField(this, "txtBootImage", QStringLiteral("Bootable image file"), form,
                             [this](QLineEdit* e) { BrowseBootImage(this, e); });
  auto* tooBig = Named(new QCheckBox(QStringLiteral("Fail if image size greater than:"), this), "chkFailIfTooBig");
  auto* size = SizeSpin(this, form, tooBig);
  auto* verification = VerificationCombo(this, form);
  // The doubled ampersand shows as a single one; a lone one would mark a keyboard shortcut.
  auto* preserve = Check(this, "chkPreserveDateTime", QStringLiteral("Preserve file creation && modification DateTimes"), form);
  // The strings from here on are the action's property names and must follow any renaming there.
  m_binder.Bind("VolumeLabel", label);
  m_binder.Bind("JolietFS", joliet);
  m_binder.Bind("UDFFS", udf);
  m_binder.Bind("CloseDisc", close);
  m_binder.Bind("TestWrite", test);
  m_binder.Bind("EjectAfter", eject);
  // Two buttons stand for one property: the import button for 1 and the other for 0.
  m_binder.BindChoice("ImportSession", {{import, 1}, {noImport, 0}});
  m_binder.Bind("BootImage", boot);
  m_binder.Bind("FailIfBigImage", tooBig);
  m_binder.Bind("MaxImageSize", size);
  m_binder.BindIndex("BurnVerificationLevel", verification);
  m_binder.Bind("PreserveFileDateTime", preserve);
}

// Creating an image needs no drive, so m_burner.Create is not called here and m_burner.Combo()
// stays null on this page.
TCreateISOFrame::TCreateISOFrame(QWidget* parent) : TDiscActionPage(QStringLiteral("Create ISO Image"), parent) {
  auto* form = new QFormLayout(this);
  QLineEdit* isoFile = FileField(this, "edtFilename", QStringLiteral("ISO file"), form, [this](QLineEdit* e) {
    QString file = e->text();
    // Here the call also receives the ".iso" extension, and the field changes just when it returns
    // true.
    if (ActionBrowseForFile(this, QStringLiteral("ISO file"), kIsoFilter, QStringLiteral(".iso"), file)) e->setText(file);
  });
  auto* label = Named(new QLineEdit(this), "edtVolumeLabel");
  form->addRow(QStringLiteral("Volume label"), label);
  auto* joliet = Check(this, "chkJoliet", QStringLiteral("Joliet file system"), form);
  auto* udf = Check(this, "chkUDF", QStringLiteral("UDF file system"), form);
  auto* tooBig = Named(new QCheckBox(QStringLiteral("Fail if image size greater than:"), this), "chkFailIfTooBig");
  auto* size = SizeSpin(this, form, tooBig);
  QLineEdit* boot = FileField(this, "txtBootImage", QStringLiteral("Bootable image file"), form,
                             [this](QLineEdit* e) { BrowseBootImage(this, e); });
  auto* preserve = Check(this, "chkPreserveDateTime", QStringLiteral("Preserve file creation && modification DateTimes"), form);
  m_binder.Bind("ISOFile", isoFile);
  m_binder.Bind("VolumeLabel", label);
  m_binder.Bind("JolietFS", joliet);
  m_binder.Bind("UDFFS", udf);
  m_binder.Bind("FailIfBigImage", tooBig);
  m_binder.Bind("MaxImageSize", size);
  m_binder.Bind("BootImage", boot);
  m_binder.Bind("PreserveFileDateTime", preserve);
}

TBurnISOFrame::TBurnISOFrame(QWidget* parent) : TDiscActionPage(QStringLiteral("Burn ISO Image"), parent) {
  auto* form = new QFormLayout(this);
  m_burner.Create(this, m_binder);
  m_burner.Combo()->setToolTip(QStringLiteral("CD Burner Alias"));
  form->addRow(QStringLiteral("CD/DVD Burner"), m_burner.Combo());
  form->addRow(new QLabel(QStringLiteral("Set up burner aliases in Tools->Options menu"), this));
  QLineEdit* isoFile = FileField(this, "edtFilename", QStringLiteral("ISO file"), form, [this](QLineEdit* e) {
    QString file = e->text();
    if (ActionBrowseForFile(this, QStringLiteral("Select File"), kIsoFilter, QStringLiteral(".iso"), file))
      e->setText(file);
  });
  isoFile->setToolTip(QStringLiteral("Select an ISO file to be burnt to CDR/RW"));
  auto* close = Check(this, "chkCloseDisc", QStringLiteral("Close disc (finalize)"), form);
  auto* test = Check(this, "chkTestWrite", QStringLiteral("Test write"), form);
  auto* eject = Check(this, "chkEjectAfterWrite", QStringLiteral("Eject after write"), form);
  // The combo comes from the same helper as on the burn page, so the stored levels mean the same
  // for both actions.
  auto* verification = VerificationCombo(this, form);
  m_binder.Bind("ISOFile", isoFile);
  m_binder.Bind("CloseDisc", close);
  m_binder.Bind("TestWrite", test);
  m_binder.Bind("EjectAfter", eject);
  m_binder.BindIndex("BurnVerificationLevel", verification);
}

void TBurnISOFrame::Read(TOrvAction* action) {
  m_action = action;
  m_binder.Read(action);
}

TCheckDiscFrame::TCheckDiscFrame(QWidget* parent) : TDiscActionPage(QStringLiteral("Check Disc"), parent) {
  auto* form = new QFormLayout(this);
  m_burner.Create(this, m_binder);
  form->addRow(QStringLiteral("CD/DVD Burner"), m_burner.Combo());
  form->addRow(new QLabel(QStringLiteral("Set up burner aliases in Tools->Options menu"), this));
  // The entry's index is what the binder works with: 0 is Nothing, 1 ejects and 8 checks for a
  // ready disc but continues without one. New entries belong at the end, or existing indexes
  // shift.
  static const char* const kEntries[] = {"Nothing",
                                         "Eject disc",
                                         "Load disc",
                                         "Pause 5 seconds",
                                         "Pause 10 seconds",
                                         "Pause 30 seconds",
                                         "Pause 60 seconds",
                                         "Check disc ready (10 sec timeout) - fail if not ready",
                                         "Check disc ready (10 sec timeout) - continue if not ready"};
  for (int i = 1; i <= 8; ++i) {
    // The counter starts at 1, so object names, captions and property names agree: cbAction1 is
    // labelled "Action 1" and bound to Action1.
    auto* combo = Named(new QComboBox(this), QByteArray("cbAction" + QByteArray::number(i)).constData());
    for (const char* entry : kEntries) combo->addItem(QString::fromLatin1(entry));
    form->addRow(QStringLiteral("Action %1").arg(i), combo);
    // An entry outside 1 to 8 is stored as Nothing.
    m_binder.BindIndex(QByteArray("Action" + QByteArray::number(i)).constData(), combo, 0);
  }
}

void TCheckDiscFrame::Read(TOrvAction* action) {
  m_binder.Read(action);
  // This page picks the first alias when the stored one is not defined.
  QComboBox* combo = m_burner.Combo();
  // Runs after the binder has filled the list. An index below 0 means that no alias matched; an
  // empty list is left alone. The next write then stores the alias picked here.
  if (combo->currentIndex() < 0 && combo->count() > 0) combo->setCurrentIndex(0);
}

TEraseCDRWFrame::TEraseCDRWFrame(QWidget* parent) : TDiscActionPage(QStringLiteral("Erase CD-RW"), parent) {
  auto* form = new QFormLayout(this);
  m_burner.Create(this, m_binder);
  form->addRow(QStringLiteral("CD/DVD Burner"), m_burner.Combo());
  form->addRow(new QLabel(QStringLiteral("Set up burner aliases in Tools->Options menu"), this));
  auto* quick = Check(this, "chkQuickErase", QStringLiteral("Quick erase"), form);
  m_binder.Bind("QuickErase", quick);
}

