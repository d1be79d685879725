/*
 * Runs the dialogs that edit repository URLs, lists of files and folders, a work folder and a
 * revision. The Get functions at the end fill a dialog, run it and write the result into the
 * caller's string. The URL builder sends edits into one URL object and shows the text that object
 * produces, with m_loading holding the handlers off while the controls are filled. The two list
 * dialogs share a base that keeps rows, entry field and buttons in step, and add their own
 * splitting, joining and browsing.
 */
#include "PlugIns/Subversion/OrvSubversionDialogs.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "Core/Sdk/OrvCommandLine.h"
#include "Forms/OrvDialogRunner.h"
#include "PlugIns/Subversion/OrvSubversionPageParts.h"
#include "PlugIns/Subversion/XPTokens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QChar kQuote = QLatin1Char('"');
const QChar kBlank = QLatin1Char(' ');

QPushButton* Button(const QString& text, const char* name, QWidget* parent) {
  return Named(new QPushButton(text, parent), name);
}

// OK (the default button) and Cancel in a row, wired to the dialog.
QHBoxLayout* OkCancelRow(QDialog* dialog, QPushButton*& ok) {
  // Handed back through the reference so that the caller can switch the button on and off later,
  // as the revision dialog does.
  ok = Button(QStringLiteral("OK"), "btnOK", dialog);
  ok->setDefault(true);
  auto* cancel = Button(QStringLiteral("Cancel"), "btnCancel", dialog);
  QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
  return row;
}

// The items of a blank-separated line, double quotes grouping; an unclosed
// quote leaves the line split at its blanks.
QStringList LineItems(const QString& text) {
  QStringList items;
  try {
    items = TXPDelimTokenList(text, kQuote, kBlank).Items();
  } catch (const EXPToken&) {
    // Quotes stay in the text on this path: "a b becomes "a and b, and SetURLs drops the stray
    // quote afterwards.
    items = text.split(kBlank);
  }
  // Runs of blanks yield empty items when the line is split, and these must not become list rows.
  items.removeAll(QString());
  return items;
}

// A work folder the resolver refuses (not rooted) keeps the previous base.
void SetResolverBase(IXPPath& resolver, const QString& folder) {
  try {
    resolver.SetBasePath(folder);
  } catch (const EXPPath&) {
  }
}

// The chosen folder or file made relative to the base, empty when it cannot be.
QString RelativeTo(const IXPPath& resolver, const QString& chosen) {
  QString relative;
  return resolver.RelativePath(chosen, relative) ? relative : QString();
}

}  // namespace

// --- URL builder --------------------------------------------------------------------------

TSubversionRepositoryBuilder::TSubversionRepositoryBuilder(QWidget* owner)
    : QDialog(owner),
      m_url(CreateOrvSubversionURL()),
      m_lblConnection(Named(new QLabel(this), "lblConnectionString")),
      m_cboMethod(Named(new QComboBox(this), "cboMethod")),
      m_txtHost(Named(new QLineEdit(this), "txtHostName")),
      m_spPort(Named(new QSpinBox(this), "spPort")),
      m_txtPath(new TSvnButtonEdit("txtPath", this)),
      m_cxSSH(Named(new QCheckBox(QStringLiteral("Use SSH tunnel"), this), "cxSSHTunnel")),
      m_cxCustom(Named(new QCheckBox(QStringLiteral("Use custom tunnel"), this), "cxCustomTunnel")),
      m_txtCustom(Named(new QLineEdit(this), "txtCustomTunnel")) {
  setWindowTitle(QStringLiteral(" Subversion URL Builder"));
  // The order matters: FormShow selects svn by its position, index 3, when the URL uses a tunnel.
  m_cboMethod->addItems(
      {QStringLiteral("file"), QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("svn")});
  // Filling the box selects its first item, so the choice is taken back here, before the signals
  // are connected and MethodChanged could run.
  m_cboMethod->setCurrentIndex(-1);
  m_spPort->setRange(0, 1000000);
  m_spPort->setToolTip(QStringLiteral("0 = use default port"));
  m_spPort->setEnabled(false);
  m_cxSSH->setEnabled(false);
  m_cxCustom->setEnabled(false);
  m_txtCustom->setEnabled(false);

  auto* connectGroup = new QGroupBox(QStringLiteral(" Connect string "), this);
  (new QVBoxLayout(connectGroup))->addWidget(m_lblConnection);
  auto* builderGroup = new QGroupBox(QStringLiteral(" URL builder "), this);
  auto* form = new QFormLayout(builderGroup);
  form->addRow(QStringLiteral("Method :"), m_cboMethod);
  form->addRow(QStringLiteral("Host name :"), m_txtHost);
  form->addRow(QStringLiteral("Port :"), m_spPort);
  form->addRow(QStringLiteral("Path :"), m_txtPath);
  form->addRow(m_cxSSH);
  auto* custom = new QHBoxLayout;
  custom->addWidget(m_cxCustom);
  custom->addWidget(m_txtCustom);
  form->addRow(custom);
  QPushButton* ok = nullptr;
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(connectGroup);
  layout->addWidget(builderGroup);
  layout->addLayout(OkCancelRow(this, ok));

  connect(m_cboMethod, &QComboBox::currentIndexChanged, this, [this] { MethodChanged(); });
  // setChecked does not emit clicked, unlike toggled, so the handlers can uncheck each other's box
  // and FormShow can check one without starting these two slots.
  connect(m_cxSSH, &QCheckBox::clicked, this, [this] { SSHTunnelClicked(); });
  connect(m_cxCustom, &QCheckBox::clicked, this, [this] { CustomTunnelClicked(); });
  // Typing abc makes the protocol svn+abc. Clearing a filled field makes it svn+, so code that
  // clears the field has to set the protocol again afterwards.
  connect(m_txtCustom, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (m_loading) return;
    m_url->SetAccessProtocol(QStringLiteral("svn+") + text);
    Refresh();
  });
  connect(m_txtHost, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (m_loading) return;
    m_url->SetHost(text);
    Refresh();
  });
  connect(m_txtPath->Edit(), &QLineEdit::textChanged, this, [this](const QString& text) {
    if (m_loading) return;
    m_url->SetPath(text);
    Refresh();
  });
  connect(m_spPort, &QSpinBox::valueChanged, this, [this](int value) {
    if (m_loading) return;
    m_url->SetPort(value);
    Refresh();
  });
  connect(m_txtPath->Button(), &QToolButton::clicked, this, [this] { BrowsePath(); });
}

bool TSubversionRepositoryBuilder::UseTunnel() const {
  return m_url->IsValid() && m_url->GetAccessProtocol().startsWith(QLatin1String("svn+"));
}

bool TSubversionRepositoryBuilder::UseSSHTunnel() const {
  return m_url->GetAccessProtocol().startsWith(QLatin1String("svn+ssh"));
}

// Cuts off the four characters of svn+, so svn+abc gives abc. The result is empty for an invalid
// URL, a method without a tunnel, or ssh.
QString TSubversionRepositoryBuilder::CustomTunnel() const {
  return UseTunnel() && !UseSSHTunnel() ? m_url->GetAccessProtocol().mid(4) : QString();
}

// Loads the controls from m_url, so the URL has to be set before. While m_loading is true the edit
// handlers return at once; without it, filling one control would write back into m_url while the
// others still hold old values.
void TSubversionRepositoryBuilder::FormShow() {
  m_loading = true;
  const bool tunnel = UseTunnel();
  // Selecting here runs none of the method rules: the port stays disabled until the user picks one.
  m_cboMethod->setCurrentIndex(tunnel ? 3 : m_cboMethod->findText(m_url->GetAccessProtocol()));
  if (UseSSHTunnel()) {
    m_cxSSH->setChecked(true);
    m_url->SetAccessProtocol(QStringLiteral("svn+ssh"));
  } else {
    const QString custom = CustomTunnel();
    m_txtCustom->setText(custom);
    if (!custom.isEmpty()) {
      m_cxCustom->setChecked(true);
      m_url->SetAccessProtocol(QStringLiteral("svn+") + custom);
    }
  }
  if (tunnel || m_url->GetAccessProtocol() == QLatin1String("svn")) {
    m_cxSSH->setEnabled(true);
    m_cxCustom->setEnabled(true);
  }
  m_txtHost->setText(m_url->GetHost());
  m_spPort->setValue(m_url->GetPort());
  m_txtPath->setText(m_url->GetPath());
  // Has to be cleared before Refresh, which does nothing while loading.
  m_loading = false;
  Refresh();
}

// Applies the rules of the method the user picked. Changing the fields from here still fires their
// edit handlers, and that is how the file method also gets host localhost and port 0 into m_url.
void TSubversionRepositoryBuilder::MethodChanged() {
  if (m_loading) return;
  const QString method = m_cboMethod->currentText();
  m_url->SetAccessProtocol(method);
  const bool file = method == QLatin1String("file");
  if (!file) {
    m_txtHost->setEnabled(true);
    // The file method fills in localhost, which would otherwise stay behind as the host of a
    // network URL.
    if (m_txtHost->text() == QLatin1String("localhost")) m_txtHost->clear();
    m_spPort->setEnabled(true);
    m_txtPath->Button()->setEnabled(false);
  } else {
    m_txtHost->setText(QStringLiteral("localhost"));
    m_txtHost->setEnabled(false);
    m_spPort->setValue(0);
    m_spPort->setEnabled(false);
    m_txtPath->Button()->setEnabled(true);
  }
  const bool svn = method.startsWith(QLatin1String("svn"));
  m_cxSSH->setEnabled(svn);
  m_cxCustom->setEnabled(svn);
  if (!svn) {
    m_cxSSH->setChecked(false);
    m_cxCustom->setChecked(false);
    m_txtCustom->setEnabled(false);
    m_txtCustom->clear();
  }
  // Clearing the tunnel field rewrote the method.
  m_url->SetAccessProtocol(method);
  Refresh();
}

void TSubversionRepositoryBuilder::SSHTunnelClicked() {
  if (m_cxSSH->isChecked()) {
    m_cxCustom->setChecked(false);
    // Comes before the protocol is set, because clearing the field makes its handler write svn+
    // into m_url. In the other order that would replace svn+ssh.
    m_txtCustom->clear();
    m_txtCustom->setEnabled(false);
    m_url->SetAccessProtocol(QStringLiteral("svn+ssh"));
  } else {
    m_url->SetAccessProtocol(QStringLiteral("svn"));
  }
  Refresh();
}

// Checking the box gives plain svn at first, and the tunnel joins once the user types its name.
// Unchecking clears the field, whose handler writes svn+ into m_url, so the protocol is set last,
// after both branches.
void TSubversionRepositoryBuilder::CustomTunnelClicked() {
  if (m_cxCustom->isChecked()) {
    m_cxSSH->setChecked(false);
    m_txtCustom->setEnabled(true);
  } else {
    m_txtCustom->clear();
    m_txtCustom->setEnabled(false);
  }
  m_url->SetAccessProtocol(QStringLiteral("svn"));
  Refresh();
}

// Only the edit field is written here; its change handler carries the folder into m_url and
// updates the displayed URL. When the browse call returns false the path stays as it is.
void TSubversionRepositoryBuilder::BrowsePath() {
  QString folder = m_txtPath->text();
  if (ActionBrowseForDirectory(this, QStringLiteral("Select Repository Path"), folder)) m_txtPath->setText(folder);
}

void TSubversionRepositoryBuilder::Refresh() {
  if (!m_loading) m_lblConnection->setText(m_url->GetURL());
}

// --- list dialogs -------------------------------------------------------------------------

TSvnListDialog::TSvnListDialog(QWidget* owner, const QString& caption, const QString& group, const QString& label,
                               bool secondButton)
    : QDialog(owner),
      m_entry(new TSvnButtonEdit("ListItemEdit", this, secondButton)),
      m_list(Named(new QListWidget(this), "ListBox")),
      m_btnUp(Button(QStringLiteral("Up"), "btnUp", this)),
      m_btnDown(Button(QStringLiteral("Down"), "btnDown", this)),
      m_btnReplace(Button(QStringLiteral("&Replace"), "btnReplace", this)),
      m_btnAdd(Button(QStringLiteral("&Add"), "btnAdd", this)),
      m_btnDelete(Button(QStringLiteral("&Delete"), "btnDelete", this)),
      m_btnOK(Button(QStringLiteral("OK"), "btnOK", this)) {
  setWindowTitle(caption);
  setSizeGripEnabled(true);
  m_btnUp->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up));
  m_btnDown->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down));
  m_btnOK->setDefault(true);
  auto* cancel = Button(QStringLiteral("Cancel"), "btnCancel", this);

  auto* box = new QGroupBox(group, this);
  auto* grid = new QGridLayout(box);
  grid->addWidget(new QLabel(label, box), 0, 0);
  grid->addWidget(m_list, 1, 0);
  auto* moves = new QVBoxLayout;
  moves->addWidget(m_btnUp);
  moves->addWidget(m_btnDown);
  moves->addStretch();
  grid->addLayout(moves, 1, 1);
  grid->addWidget(m_entry, 2, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_btnReplace);
  buttons->addWidget(m_btnAdd);
  buttons->addWidget(m_btnDelete);
  buttons->addStretch();
  buttons->addWidget(m_btnOK);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(box);
  layout->addLayout(buttons);

  // Selecting a row copies its text into the entry for editing. The row is -1 when nothing is
  // selected, and the entry then keeps its text.
  connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) m_entry->setText(m_list->item(row)->text());
    UpdateActions();
  });
  // EntryChanged goes first because it updates what the entry is judged by, such as m_validURL in
  // the URL list, before the buttons are set.
  connect(m_entry->Edit(), &QLineEdit::textChanged, this, [this] {
    EntryChanged();
    UpdateActions();
  });
  connect(m_btnAdd, &QPushButton::clicked, this, [this] {
    if (!m_btnAdd->isEnabled()) return;
    m_list->addItem(m_entry->text().trimmed());
    // Selecting the new row runs the row handler, so the entry shows the trimmed text and Add is
    // disabled until the text changes.
    m_list->setCurrentRow(m_list->count() - 1);
    UpdateActions();
  });
  connect(m_btnDelete, &QPushButton::clicked, this, [this] {
    // takeItem hands the item over to the caller, so it has to be deleted here. Without a
    // selection it returns null, and deleting null does nothing.
    delete m_list->takeItem(m_list->currentRow());
    UpdateActions();
  });
  connect(m_btnReplace, &QPushButton::clicked, this, [this] {
    // Also protects the next line: Replace is enabled only with a row selected, so currentItem is
    // not null there.
    if (!m_btnReplace->isEnabled()) return;
    m_list->currentItem()->setText(m_entry->text().trimmed());
    UpdateActions();
  });
  connect(m_btnUp, &QPushButton::clicked, this, [this] { Move(-1); });
  connect(m_btnDown, &QPushButton::clicked, this, [this] { Move(1); });
  connect(m_btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  UpdateActions();
}

QStringList TSvnListDialog::Entries() const {
  QStringList entries;
  for (int i = 0; i < m_list->count(); ++i) entries << m_list->item(i)->text();
  return entries;
}

void TSvnListDialog::SetEntries(const QStringList& entries) {
  m_list->clear();
  m_list->addItems(entries);
  UpdateActions();
}

// Call it after the entries are set: it selects the first row, and the row handler then puts that
// row's text into the entry.
void TSvnListDialog::FormShow() {
  if (m_list->count() > 0) m_list->setCurrentRow(0);
  m_list->setFocus();
  UpdateActions();
}

// Looks for the text in the rows other than the selected one, so Replace is not blocked by the row
// it overwrites. With rows a and b and a selected, b is found but a is not, which is why Add
// compares with the selected row separately.
bool TSvnListDialog::Contains(const QString& text) const {
  for (int i = 0; i < m_list->count(); ++i)
    if (i != m_list->currentRow() && m_list->item(i)->text() == text) return true;
  return false;
}

// Shifts the selected row by one place, doing nothing at either end or without a selection. For a,
// b, c with a selected, a step of 1 takes a out, leaving b, c, and inserts it at index 1, which
// gives b, a, c. The item belongs to this method between takeItem and insertItem, which gives it
// back to the list.
void TSvnListDialog::Move(int step) {
  const int row = m_list->currentRow();
  const int other = row + step;
  if (row < 0 || other < 0 || other >= m_list->count()) return;
  QListWidgetItem* item = m_list->takeItem(row);
  m_list->insertItem(other, item);
  m_list->setCurrentRow(other);
  UpdateActions();
}

// Works out the state of the buttons afresh from the rows and the entry, so code that changes
// either has to end up here. Blank text is rejected before EntryAcceptable is asked. Up is off on
// the first row and Down on the last, and OK needs at least one row, so an emptied list cannot be
// confirmed with it.
void TSvnListDialog::UpdateActions() {
  const int row = m_list->currentRow();
  const int count = m_list->count();
  const QString text = m_entry->text();
  const QString trimmed = text.trimmed();
  const bool usable = !trimmed.isEmpty() && EntryAcceptable();
  const bool selectedEquals = row >= 0 && m_list->item(row)->text() == trimmed;
  m_btnUp->setEnabled(row > 0);
  m_btnDown->setEnabled(row >= 0 && row < count - 1);
  m_btnReplace->setEnabled(row >= 0 && m_list->item(row)->text() != text && usable && !Contains(trimmed));
  m_btnAdd->setEnabled(usable && !Contains(trimmed) && !selectedEquals);
  m_btnDelete->setEnabled(row >= 0);
  m_btnOK->setEnabled(count > 0);
}

TSubversionRepositoryDialog::TSubversionRepositoryDialog(QWidget* owner)
    : TSvnListDialog(owner, QStringLiteral("Subversion URL Dialog"), QStringLiteral(" URL list builder "),
                     QStringLiteral("Ordered list of URLs"), false),
      m_url(CreateOrvSubversionURL()) {
  connect(m_entry->Button(), &QToolButton::clicked, this, [this] {
    QString url = m_entry->text();
    // False means either a cancelled builder, which has cleared url, or a result that is not
    // valid. The entry is therefore written only on true and otherwise keeps the user's text.
    if (GetSubversionURL(this, m_action, url)) m_entry->setText(url);
  });
}

void TSubversionRepositoryDialog::SetURLs(const QString& text) {
  QStringList entries;
  TXPDelimTokenList tokens(QString(), kQuote, kBlank);
  for (const QString& item : LineItems(text)) {
    QString entry = tokens.IsDelimited(item) ? tokens.UnDelimit(item) : item;
    // Removes a quote left over when LineItems had to split at blanks: "a b arrives as "a and b
    // and is stored as the rows a and b.
    if (entry.startsWith(kQuote)) entry.remove(0, 1);
    if (entry.endsWith(kQuote)) entry.chop(1);
    entries << entry;
  }
  SetEntries(entries);
}

QString TSubversionRepositoryDialog::GetURLs() const {
  TXPDelimTokenList tokens(QString(), kQuote, kBlank);
  QStringList items;
  // Quotes only the entries that contain a blank, as a blank also separates the items: the rows a
  // b and c are joined as "a b" c.
  for (const QString& entry : Entries()) items << (entry.contains(kBlank) ? tokens.Delimit(entry) : entry);
  return items.join(kBlank);
}

// Parses the whole text again on each change, so m_validURL follows the entry field while the user
// types.
void TSubversionRepositoryDialog::EntryChanged() {
  const QString text = m_entry->text();
  m_url->SetURL(text);
  m_validURL = m_url->IsValid();
  m_entry->Button()->setEnabled(!OrvStringContainsVariable(text));
}

TSubversionPathDialog::TSubversionPathDialog(QWidget* owner)
    : TSvnListDialog(owner, QStringLiteral("Subversion File/Folder Dialog"),
                     QStringLiteral(" File/Folder list builder "), QStringLiteral("Ordered list of files/folders"),
                     true),
      m_resolver(CreateXPPath()) {
  m_resolver->SetMetaCharacter(QStringLiteral("%"));
  m_entry->AltButton()->setText(QStringLiteral("File"));
  connect(m_entry->Button(), &QToolButton::clicked, this, [this] { Browse(true); });
  connect(m_entry->AltButton(), &QToolButton::clicked, this, [this] { Browse(false); });
}

void TSubversionPathDialog::SetPath(const QString& text) {
  QStringList entries;
  for (const QString& item : LineItems(text)) entries << StripQuotes(item);
  SetEntries(entries);
}

QString TSubversionPathDialog::GetPath() const {
  QStringList items;
  for (const QString& entry : Entries()) items << DoubleQuoteString(entry, true);
  return items.join(kBlank);
}

void TSubversionPathDialog::SetWorkingFolder(const QString& folder) {
  if (folder != m_workingFolder) {
    // Recorded even if the resolver then refuses the folder. Passing the same folder again is
    // therefore not tried a second time, and the previous base stays in force.
    m_workingFolder = folder;
    SetResolverBase(*m_resolver, folder);
    if (OrvStringContainsVariable(folder)) {
      m_entry->Button()->setEnabled(false);
      m_entry->AltButton()->setEnabled(false);
    }
  }
  UpdateActions();
}

void TSubversionPathDialog::SetDialogType(TPathDialogType type) {
  if (type == pdtFiles) m_entry->Button()->setEnabled(false);
  if (type == pdtFolders) m_entry->AltButton()->setEnabled(false);
}

void TSubversionPathDialog::EntryChanged() {
  const bool browsable = !OrvStringContainsVariable(m_entry->text());
  m_entry->Button()->setEnabled(browsable);
  m_entry->AltButton()->setEnabled(browsable);
}

// Resolves the entry against the work folder to get a starting point, and stores the choice
// relative to that folder again. No browse dialog opens when the entry cannot be resolved. A
// choice without a relative form empties the entry, because RelativeTo then returns an empty
// string.
void TSubversionPathDialog::Browse(bool folder) {
  QString absolute;
  if (m_resolver->AbsolutePath(m_entry->text(), absolute)) {
    const bool accepted = folder ? ActionBrowseForDirectory(this, QStringLiteral("Select Path"), absolute)
                                 : ActionBrowseForFile(this, QStringLiteral("Select File"),
                                                       QStringLiteral("All Files (*.*)|*.*"), QString(), absolute);
    if (accepted) m_entry->setText(RelativeTo(*m_resolver, absolute));
  }
  UpdateActions();
}

// --- folder and revision dialogs ----------------------------------------------------------

TSubversionFolderDialog::TSubversionFolderDialog(QWidget* owner)
    : QDialog(owner), m_resolver(CreateXPPath()), m_edtFolder(new TSvnButtonEdit("edtFolder", this)) {
  setWindowTitle(QStringLiteral("Subversion Folder Dialog"));
  m_resolver->SetMetaCharacter(QStringLiteral("%"));
  QPushButton* ok = nullptr;
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_edtFolder);
  layout->addLayout(OkCancelRow(this, ok));
  connect(m_edtFolder->Button(), &QToolButton::clicked, this, [this] { Browse(); });
}

void TSubversionFolderDialog::SetFolder(const QString& folder) { m_edtFolder->setText(folder); }

QString TSubversionFolderDialog::Folder() const { return m_edtFolder->text(); }

void TSubversionFolderDialog::SetWorkingFolder(const QString& folder) {
  if (folder == m_workingFolder) return;
  m_workingFolder = folder;
  SetResolverBase(*m_resolver, folder);
  // The variable is not expanded here, so there is no actual directory to start browsing from.
  if (OrvStringContainsVariable(folder)) m_edtFolder->Button()->setEnabled(false);
}

// Follows the same path as Browse in TSubversionPathDialog: no browse dialog when the text cannot
// be resolved, and an empty field when the chosen folder has no relative form.
void TSubversionFolderDialog::Browse() {
  QString absolute;
  if (!m_resolver->AbsolutePath(m_edtFolder->text(), absolute)) return;
  if (ActionBrowseForDirectory(this, QStringLiteral("Select Work Folder"), absolute))
    m_edtFolder->setText(RelativeTo(*m_resolver, absolute));
}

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
  m_txtRevision->setEnabled(false);
  m_dtRevision->setEnabled(false);
  m_dtRevision->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  // Set before dateChanged is connected, because UpdateOK uses m_btnOK, which OkCancelRow fills in
  // only further down.
  m_dtRevision->setDate(QDate::currentDate());
  auto* group = new QGroupBox(QStringLiteral(" Revision "), this);
  auto* grid = new QGridLayout(group);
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
  layout->addLayout(OkCancelRow(this, m_btnOK));
  // A new choice toggles two buttons, the old one off and the new one on, so RadioClicked can run
  // twice. It reads the buttons instead of the signal's value, so the last run leaves the fields
  // right.
  for (QRadioButton* radio : {m_rbHead, m_rbRevision, m_rbBase, m_rbCommitted, m_rbPrev, m_rbDate})
    connect(radio, &QRadioButton::toggled, this, [this] { RadioClicked(); });
  // textEdited reports the user's typing but not setText, so the call below does not start this
  // handler again, and text loaded by SetRevision keeps its case. setText moves the cursor to the
  // end, so the position is saved and put back; otherwise typing in the middle would jump.
  connect(m_txtRevision, &QLineEdit::textEdited, this, [this](const QString& text) {
    const int cursor = m_txtRevision->cursorPosition();
    m_txtRevision->setText(text.toUpper());
    m_txtRevision->setCursorPosition(cursor);
  });
  connect(m_txtRevision, &QLineEdit::textChanged, this, [this] { UpdateOK(); });
  connect(m_dtRevision, &QDateEdit::dateChanged, this, [this] { UpdateOK(); });
  // No radio button is checked at this point, so OK starts disabled.
  UpdateOK();
}

// Tries the four keywords first, ignoring case and outer blanks, then a date in braces, and puts
// anything else into the revision field unchanged. Checking a button runs RadioClicked, which
// enables the field that goes with it. Empty text ends up as an empty revision, which leaves OK
// disabled.
void TSubversionRevisionDialog::SetRevision(const QString& text) {
  const QString word = text.trimmed().toUpper();
  if (word == QLatin1String("HEAD")) return m_rbHead->setChecked(true);
  if (word == QLatin1String("BASE")) return m_rbBase->setChecked(true);
  if (word == QLatin1String("COMMITTED")) return m_rbCommitted->setChecked(true);
  if (word == QLatin1String("PREV")) return m_rbPrev->setChecked(true);
  static const QRegularExpression braced(QStringLiteral("\\{(\\d\\d\\d\\d)-(\\d\\d)-(\\d\\d)\\}"));
  const QRegularExpressionMatch m = braced.match(text);
  const QDate date =
      m.hasMatch() ? QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()) : QDate();
  // Matching the pattern is not enough: {2024-02-30} has the right shape but is no calendar date,
  // so it falls through to the revision field as plain text.
  if (date.isValid()) {
    m_dtRevision->setDate(date);
    m_rbDate->setChecked(true);
    return;
  }
  m_rbRevision->setChecked(true);
  m_txtRevision->setText(text);
}

// Produces the forms that SetRevision reads: 5 March 2024 becomes {2024-03-05}, which selects the
// same date when loaded again. The empty string at the end is reached only when no button is
// checked.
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

void TSubversionRevisionDialog::RadioClicked() {
  m_dtRevision->setEnabled(m_rbDate->isChecked());
  m_txtRevision->setEnabled(m_rbRevision->isChecked());
  UpdateOK();
}

// A keyword is complete by itself, while a typed revision must hold more than blanks. Runs on each
// change of button, text or date, so OK follows the input.
void TSubversionRevisionDialog::UpdateOK() {
  const bool keyword =
      m_rbHead->isChecked() || m_rbBase->isChecked() || m_rbCommitted->isChecked() || m_rbPrev->isChecked();
  m_btnOK->setEnabled(keyword || (m_rbRevision->isChecked() && !m_txtRevision->text().trimmed().isEmpty()) ||
                      (m_rbDate->isChecked() && !m_dtRevision->text().trimmed().isEmpty()));
}

// --- entry points -------------------------------------------------------------------------

bool GetSubversionURL(QWidget* owner, TOrvAction* action, QString& url) {
  TSubversionRepositoryBuilder dialog(owner);
  dialog.SetRepository(url);
  dialog.SetAction(action);
  // Has to follow SetRepository, since it fills the controls from the URL.
  dialog.FormShow();
  if (OrvExecDialog(dialog) != QDialog::Accepted) {
    // Cancelling empties the caller's string, so a caller that wants to keep its text has to pass
    // a copy, as the URL list dialog does.
    url.clear();
    return false;
  }
  url = dialog.Repository();
  // An accepted but invalid URL also returns false, with url already replaced by the builder's
  // text, so false alone does not mean that the user cancelled.
  return dialog.Valid();
}

// The rows go in before FormShow, which selects the first one. An accepted dialog returns true
// without a further validity test, unlike GetSubversionURL, and cancelling clears urls.
bool GetSubversionURLs(QWidget* owner, TOrvAction* action, QString& urls) {
  TSubversionRepositoryDialog dialog(owner);
  dialog.SetURLs(urls);
  dialog.SetAction(action);
  dialog.FormShow();
  if (OrvExecDialog(dialog) != QDialog::Accepted) {
    urls.clear();
    return false;
  }
  urls = dialog.GetURLs();
  return true;
}

bool GetSubversionPaths(QWidget* owner, QString& path, const QString& workingFolder, TPathDialogType type,
                        TOrvAction* action) {
  TSubversionPathDialog dialog(owner);
  dialog.SetPath(path);
  dialog.SetAction(action);
  // Gives the resolver its base: browsing starts from the entry resolved against this folder, and
  // the choice is stored relative to it.
  dialog.SetWorkingFolder(workingFolder);
  dialog.SetDialogType(type);
  dialog.FormShow();
  if (OrvExecDialog(dialog) != QDialog::Accepted) {
    path.clear();
    return false;
  }
  path = dialog.GetPath();
  return true;
}

// Returns the field's text as it stands when accepted, without testing that the folder exists.
// Cancelling clears folder, as in the functions above.
bool GetSubversionFolder(QWidget* owner, QString& folder, TOrvAction* action, const QString& workingFolder) {
  TSubversionFolderDialog dialog(owner);
  dialog.SetFolder(folder);
  dialog.SetAction(action);
  dialog.SetWorkingFolder(workingFolder);
  if (OrvExecDialog(dialog) != QDialog::Accepted) {
    folder.clear();
    return false;
  }
  folder = dialog.Folder();
  return true;
}

// Cancelling leaves revision untouched, whereas the functions above clear their string. The
// starting value comes in separately through current, which is only read.
bool GetRevision(QWidget* owner, const QString& current, QString& revision) {
  TSubversionRevisionDialog dialog(owner);
  dialog.SetRevision(current);
  if (OrvExecDialog(dialog) != QDialog::Accepted) return false;
  revision = dialog.Revision();
  return true;
}
