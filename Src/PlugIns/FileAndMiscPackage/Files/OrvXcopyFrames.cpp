/*
 * Provides four pages that edit the settings of one copy action: paths and modes, options,
 * attributes, and the exclude list. The first three bind their widgets to property names in the
 * constructor and leave reading and writing to a binder. The exclude page instead copies its whole
 * list to and from the action. Signal handlers keep related check boxes consistent while the user
 * edits, and the browse commands put picked paths into the form that the action's command line
 * expects. Each page ignores an action of another type.
 */
#include "PlugIns/FileAndMiscPackage/Files/OrvXcopyFrames.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "Forms/OrvDialogRunner.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvXcopyAction.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kSelectDirectory = QStringLiteral("Select Directory");

QCheckBox* Box(QWidget* parent, const char* name, const QString& caption) {
  return Named(new QCheckBox(caption, parent), name);
}

// "D:/out" becomes "D:/out/", and a path that already ends in a slash is returned unchanged.
QString WithTrailingSlash(const QString& path) { return path.endsWith(u'/') ? path : path + u'/'; }

}  // namespace

// Takes the text of each row in display order; an empty list gives an empty result.
QStringList OrvListPageItems(const TFilesAndDirListFrame& page) {
  QStringList items;
  for (int i = 0; i < page.lbFiles()->count(); ++i) items << page.lbFiles()->item(i)->text();
  return items;
}

// The old rows are cleared first because addItems appends, and reading an action twice would
// otherwise double the list.
void OrvSetListPageItems(TFilesAndDirListFrame& page, const QStringList& items) {
  page.lbFiles()->clear();
  page.lbFiles()->addItems(items);
}

// --- TXCopyMainFrame ---------------------------------------------------------------

TXCopyMainFrame::TXCopyMainFrame(QWidget* parent)
    : QWidget(parent),
      m_edtSource(Named(new QLineEdit(this), "edtSource")),
      m_btnSource(Named(new QToolButton(this), "btnSource")),
      m_menuSource(Named(new QMenu(this), "pmSource")),
      m_edtDestination(Named(new QLineEdit(this), "edtDestination")),
      m_btnDestination(Named(new QToolButton(this), "btnDestination")) {
  m_btnSource->setText(QStringLiteral("..."));
  m_btnDestination->setText(QStringLiteral("..."));
  QAction* file = Named(m_menuSource->addAction(QStringLiteral("File...")), "miFile");
  QAction* folder = Named(m_menuSource->addAction(QStringLiteral("Folder...")), "miFolder");
  m_btnSource->setMenu(m_menuSource);
  // A click opens the menu at once, which is why only the two menu entries are connected and not
  // the button.
  m_btnSource->setPopupMode(QToolButton::InstantPopup);
  // The button itself is not focusable, so the edit that last had the focus keeps it while the menu runs.
  m_btnSource->setFocusPolicy(Qt::NoFocus);
  connect(file, &QAction::triggered, this, &TXCopyMainFrame::FileMenuClicked);
  connect(folder, &QAction::triggered, this, &TXCopyMainFrame::FolderMenuClicked);
  connect(m_btnDestination, &QToolButton::clicked, this, &TXCopyMainFrame::DestinationButtonClicked);

  auto* grid = new QGridLayout;
  auto* sourceLabel = new QLabel(QStringLiteral("Source (file, directory, or directory with filespec)"), this);
  // The buddy lets a label pass the focus to its edit when the label has a shortcut key.
  sourceLabel->setBuddy(m_edtSource);
  grid->addWidget(sourceLabel, 0, 0, 1, 2);
  grid->addWidget(m_edtSource, 1, 0);
  grid->addWidget(m_btnSource, 1, 1);
  auto* destLabel = new QLabel(QStringLiteral("Destination directory"), this);
  destLabel->setBuddy(m_edtDestination);
  grid->addWidget(destLabel, 2, 0);
  grid->addWidget(new QLabel(QStringLiteral("(existing destination files will be overwritten)"), this), 2, 1);
  grid->addWidget(m_edtDestination, 3, 0);
  grid->addWidget(m_btnDestination, 3, 1);

  auto* logging = Named(new QGroupBox(QStringLiteral("Logging options"), this), "rgLogging");
  auto* logLayout = new QVBoxLayout(logging);
  auto* logButtons = new QButtonGroup(logging);
  QList<std::pair<QRadioButton*, int>> logChoices;
  // Names and captions are matched by position, and that position is also the stored log mode: 0
  // normal, 1 quiet, 2 verbose. All of them must keep the order of TOrvXCopyLogMode.
  const char* logNames[] = {"rbLogNormal", "rbLogQuiet", "rbLogVerbose"};
  const QStringList logCaptions = {QStringLiteral("Normal"), QStringLiteral("Quiet"), QStringLiteral("Verbose")};
  for (int i = 0; i < 3; ++i) {
    auto* rb = Named(new QRadioButton(logCaptions.at(i), logging), logNames[i]);
    // The button group makes its members exclusive; logging and modes each have their own, so a
    // choice in one leaves the other alone.
    logButtons->addButton(rb);
    logLayout->addWidget(rb);
    logChoices.append({rb, i});
  }
  auto* modes = Named(new QGroupBox(QStringLiteral("Modes"), this), "rgModes");
  auto* modeLayout = new QVBoxLayout(modes);
  auto* modeButtons = new QButtonGroup(modes);
  QList<std::pair<QRadioButton*, int>> modeChoices;
  // The same rule holds here for TOrvXCopyMode: the third button, index 2, stores mdTest. A mode
  // inserted in the middle would shift the meaning of the later buttons unless the enum changes
  // with it.
  const char* modeNames[] = {"rbModeNormal", "rbModeRecursive", "rbModeTest", "rbModeDirStructure"};
  const QStringList modeCaptions = {QStringLiteral("Normal file/directory copy mode"),
                                    QStringLiteral("Recursive file/directory copy mode"),
                                    QStringLiteral("Test mode (displays files that would be copied)"),
                                    QStringLiteral("Create directory structure (does not copy files)")};
  // The count is written out, so a further mode needs it raised along with both arrays.
  for (int i = 0; i < 4; ++i) {
    auto* rb = Named(new QRadioButton(modeCaptions.at(i), modes), modeNames[i]);
    modeButtons->addButton(rb);
    modeLayout->addWidget(rb);
    modeChoices.append({rb, i});
  }

  auto* groups = new QHBoxLayout;
  groups->addWidget(logging);
  groups->addWidget(modes);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(groups);
  layout->addStretch();

  m_binder.Bind("Source", m_edtSource);
  m_binder.Bind("Destination", m_edtDestination);
  // The pairs collected in the loops link each button to its enum value, so the binder needs no
  // knowledge of captions.
  m_binder.BindChoice("XCopyLogMode", logChoices);
  m_binder.BindChoice("XCopyMode", modeChoices);
}

QString TXCopyMainFrame::PageName() const { return QStringLiteral("Main"); }

void TXCopyMainFrame::ReadActionData(TOrvAction* action) {
  // Leaves before anything is touched when the action is null or of another type.
  if (!qobject_cast<TOrvXCopyAction*>(action)) return;
  m_action = action;
  m_binder.Read(action);
}

void TXCopyMainFrame::WriteActionData(TOrvAction* action) {
  if (qobject_cast<TOrvXCopyAction*>(action)) m_binder.Write(action);
}

void TXCopyMainFrame::Fill(const QString& picked, bool isFolder) {
  // This works because the source button refuses the focus: if the user was in the destination
  // edit when opening the menu, that edit still has it here. In every other case the source is
  // filled.
  if (m_edtDestination->hasFocus()) {
    m_edtDestination->setText(isFolder ? WithTrailingSlash(picked) : picked);
    return;
  }
  m_edtSource->setText(isFolder ? WithTrailingSlash(picked) + QStringLiteral("*.*") : picked);
}

// Nothing is filled in when the browse call returns false, so the edits keep their text.
void TXCopyMainFrame::FileMenuClicked() {
  QString file;
  if (ActionBrowseForFile(this, QStringLiteral("Select File"), QStringLiteral("All Files|*.*"), QString(), file))
    Fill(file, false);
}

void TXCopyMainFrame::FolderMenuClicked() {
  QString folder;
  if (ActionBrowseForDirectory(this, kSelectDirectory, folder)) Fill(folder, true);
}

// Works on the destination whichever widget has the focus, unlike the two menu commands. The
// current text is passed in, and the edit is changed only when the browse call returns true.
void TXCopyMainFrame::DestinationButtonClicked() {
  QString folder = m_edtDestination->text();
  if (ActionBrowseForDirectory(this, kSelectDirectory, folder)) m_edtDestination->setText(WithTrailingSlash(folder));
}

// --- TXCopyOptionsFrame ------------------------------------------------------------

TXCopyOptionsFrame::TXCopyOptionsFrame(QWidget* parent)
    : QWidget(parent),
      m_chkNewer(Box(this, "chkNewer", QStringLiteral("Only copy newer files"))),
      m_chkChangedAfter(Box(this, "chkChangedAfter", QStringLiteral("Copy files changed after:"))),
      m_dtChangedAfter(Named(new QDateEdit(this), "dtChangedAfter")) {
  m_dtChangedAfter->setCalendarPopup(true);
  // These boxes are local variables because only the layout and the binder use them. The date
  // boxes are members because the handlers below need them.
  auto* exist = Box(this, "chkExist", QStringLiteral("Only copy files which already exist in destination"));
  auto* shortNames = Box(this, "chkShortNames", QStringLiteral("Copy using short names"));
  auto* network = Box(this, "chkNetwork", QStringLiteral("Copy networked files in restartable mode"));
  auto* verify = Box(this, "chkVerify", QStringLiteral("Verify files after copying"));
  auto* ignore = Box(this, "chkIgnoreErrors", QStringLiteral("Continue copying if error occurs"));
  auto* empty = Box(this, "chkEmptyDirs", QStringLiteral("Copy empty directories (recursive copies only)"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(exist);
  layout->addWidget(shortNames);
  layout->addWidget(network);
  layout->addWidget(m_chkNewer);
  auto* after = new QHBoxLayout;
  after->addWidget(m_chkChangedAfter);
  after->addWidget(m_dtChangedAfter);
  after->addStretch();
  layout->addLayout(after);
  layout->addWidget(verify);
  layout->addWidget(ignore);
  layout->addWidget(empty);
  layout->addStretch();

  // The two date rules exclude each other.
  connect(m_chkNewer, &QCheckBox::toggled, this, [this](bool on) {
    // Clearing the other box fires its toggled signal with false, which its handler ignores, so
    // the two handlers cannot call each other in a loop. Both boxes may be off at once.
    if (on) m_chkChangedAfter->setChecked(false);
  });
  connect(m_chkChangedAfter, &QCheckBox::toggled, this, [this](bool on) {
    // If both properties are true in an action being read, the box that is checked last clears the
    // other.
    if (on) m_chkNewer->setChecked(false);
  });

  m_binder.Bind("OnlyFilesThatAlreadyExist", exist);
  m_binder.Bind("CopyUsingShortNames", shortNames);
  m_binder.Bind("CopyNetworkedFiles", network);
  m_binder.Bind("CopyNewerFiles", m_chkNewer);
  // The misspelled name is the real property name on the action, so correcting it only here would
  // break the binding.
  m_binder.Bind("CopyFilesChnagedAfter", m_chkChangedAfter);
  // The date goes through a pair of conversions between QVariant and QDate. The list at the end
  // names the widget that belongs to this property.
  m_binder.BindCustom(
      "ChangedAfterDate", [this](const QVariant& v) { m_dtChangedAfter->setDate(v.toDate()); },
      [this] { return QVariant(m_dtChangedAfter->date()); }, {m_dtChangedAfter});
  m_binder.Bind("Verify", verify);
  m_binder.Bind("IgnoreErrors", ignore);
  // The box can be checked in any mode, but the action adds /E only for recursive and directory
  // structure runs.
  m_binder.Bind("CopyEmptyDirectories", empty);
}

QString TXCopyOptionsFrame::PageName() const { return QStringLiteral("Options"); }

void TXCopyOptionsFrame::ReadActionData(TOrvAction* action) {
  if (qobject_cast<TOrvXCopyAction*>(action)) m_binder.Read(action);
}

void TXCopyOptionsFrame::WriteActionData(TOrvAction* action) {
  if (qobject_cast<TOrvXCopyAction*>(action)) m_binder.Write(action);
}

// --- TXCopyAttribFrame -------------------------------------------------------------

TXCopyAttribFrame::TXCopyAttribFrame(QWidget* parent)
    : QWidget(parent),
      m_chkArchive(Box(this, "chkArchive", QStringLiteral("Only copy files with the archive bit set"))),
      m_chkTurnOff(Box(this, "chkTurnOffArchive", QStringLiteral("and turn off archive bit of files copied"))),
      m_chkOwnership(Box(this, "chkOwnership", QStringLiteral("Copy file ownership and ACL information"))),
      m_chkAudit(Box(this, "chkAudit", QStringLiteral("Copy file audit settings"))) {
  auto* hidden = Box(this, "chkHidden", QStringLiteral("Copy hidden and system files also"));
  auto* readOnly = Box(this, "chkReadOnly", QStringLiteral("Overwrite readOnly files"));
  auto* attributes =
      Box(this, "chkAttributes", QStringLiteral("Copy attributes (normally read-only attributes will be reset)"));
  auto* encrypted = Box(this, "chkEncrypted",
                        QStringLiteral("Allow copying of encrypted files to destination that does not support "
                                       "encryption"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_chkArchive);
  auto* indent = new QHBoxLayout;
  indent->addSpacing(20);
  indent->addWidget(m_chkTurnOff);
  layout->addLayout(indent);
  // Adds the remaining boxes in the order in which they appear on the page, which is separate from
  // the binding order below.
  for (QCheckBox* box : {hidden, readOnly, attributes, m_chkOwnership, m_chkAudit, encrypted}) layout->addWidget(box);
  layout->addStretch();

  // Audit settings come with the ownership information.
  connect(m_chkAudit, &QCheckBox::toggled, this, [this](bool on) {
    // Only a change made by the user pulls the ownership box along. While an action is being read
    // the boxes must show what is stored, even audit without ownership. The link runs one way:
    // clearing ownership leaves audit checked.
    if (on && !m_binder.Reading()) m_chkOwnership->setChecked(true);
  });

  // The rule only enables or disables the second box and does not clear it, so its state survives
  // switching the first box off and on. The action ignores the setting while the first one is off.
  m_binder.SetRule([this] { m_chkTurnOff->setEnabled(m_chkArchive->isChecked()); });
  m_binder.Bind("OnlyArchiveFiles", m_chkArchive);
  m_binder.Bind("TurnOffArchiveBit", m_chkTurnOff);
  m_binder.Bind("CopyHiddenAndSys", hidden);
  m_binder.Bind("OverwriteReadOnly", readOnly);
  m_binder.Bind("CopyAttributes", attributes);
  m_binder.Bind("CopyOwnershipAndACL", m_chkOwnership);
  m_binder.Bind("CopyFileAuditSettings", m_chkAudit);
  m_binder.Bind("CopyEncryptedIfNotSupportedInDest", encrypted);
}

// The one ampersand shows; the doubled one is the caption as registered.
QString TXCopyAttribFrame::PageName() const { return QStringLiteral("Attributes && Security"); }

void TXCopyAttribFrame::ReadActionData(TOrvAction* action) {
  if (qobject_cast<TOrvXCopyAction*>(action)) m_binder.Read(action);
}

void TXCopyAttribFrame::WriteActionData(TOrvAction* action) {
  if (qobject_cast<TOrvXCopyAction*>(action)) m_binder.Write(action);
}

// --- TOrvXcopyExcludeFilesFrame ----------------------------------------------------

TOrvXcopyExcludeFilesFrame::TOrvXcopyExcludeFilesFrame(QWidget* parent) : TFilesAndDirListFrame(parent) {
  // Sets a name of its own for this page object, as the list page class is shared.
  setObjectName(QStringLiteral("ExcludeFiles"));
  SetupDialog(QStringLiteral("Exclude Files"), QString(), QString());
}

// Returns true to accept the entry and false to refuse it; fileName may be changed on the way.
// Only "*" leads to the question here, whereas the action warns about both "*" and "?" when it
// runs, after expansion.
bool TOrvXcopyExcludeFilesFrame::CheckFileName(QString& fileName) {
  if (!fileName.contains(u'*')) return true;
  // Takes the last separator of either kind, so that the message and the proposal show only the
  // name. Without a separator slash is -1 and mid(0) gives the whole entry.
  const qsizetype slash = qMax(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(u'\\'));
  const QString name = fileName.mid(slash + 1);
  QString stripped = name;
  stripped.remove(u'*');
  const QString text = QStringLiteral("Filename %1 contains wildcard character *. ").arg(name) +
                       QStringLiteral("\r\n\r\n") +
                       QStringLiteral("XCopy does not support wildcards, only substring matching. ") +
                       QStringLiteral("\r\n\r\n") + QStringLiteral("Change %1 to %2?").arg(name, stripped);
  QMessageBox box(QMessageBox::Information, QStringLiteral("Invalid Wildcard"), text,
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
  box.setObjectName(QStringLiteral("dlgInvalidWildcard"));
  // Yes accepts the changed entry, No accepts it with its wildcards, and Cancel or any other
  // result refuses it.
  switch (OrvExecDialog(box)) {
    case QMessageBox::Yes: {
      const qsizetype at = fileName.indexOf(name);
      if (at >= 0) fileName.replace(at, name.size(), stripped);
      return true;
    }
    case QMessageBox::No: return true;
    default: return false;
  }
}

QString TOrvXcopyExcludeFilesFrame::PageName() const { return QStringLiteral("Exclude Files"); }

// Goes through the property because the member is private in the action. The rows shown before are
// replaced.
void TOrvXcopyExcludeFilesFrame::ReadActionData(TOrvAction* action) {
  if (auto* xcopy = qobject_cast<TOrvXCopyAction*>(action))
    OrvSetListPageItems(*this, xcopy->property("ExcludeFiles").toStringList());
}

// The whole list is written back in row order, so removed rows disappear from the action as well,
// and an empty page stores an empty list.
void TOrvXcopyExcludeFilesFrame::WriteActionData(TOrvAction* action) {
  if (auto* xcopy = qobject_cast<TOrvXCopyAction*>(action)) xcopy->setProperty("ExcludeFiles", OrvListPageItems(*this));
}
