/*
 * Builds the settings pages on which robocopy actions are edited, plus the program option page for
 * the location of robocopy.exe. The constructors create the controls, lay them out and bind them
 * to properties by name; afterwards the read and write methods move the values between object and
 * page. Both directions first check the type of the object and do nothing if it does not fit. The
 * list pages skip the binder and transfer one string list property directly. Attribute and copy
 * flag boxes are kept in bit order, whatever order they appear in on screen.
 */
#include "PlugIns/FileAndMiscPackage/Files/OrvRobocopyFrames.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvRobocopyAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvRobocopyOptions.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvXcopyFrames.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Shared upper limit for retries, seconds, milliseconds, bytes and days alike. QSpinBox works with
// int and clamps values outside its range.
constexpr int kSpinMax = 10000000;

QCheckBox* Box(QWidget* parent, const char* name, const QString& caption) {
  return Named(new QCheckBox(caption, parent), name);
}

// A new QSpinBox is limited to 0..99, so the range has to be set before a value is loaded, or 500
// would turn into 99. Callers pass 0 where zero is a useful setting, such as no retries, and 1 for
// sizes and ages.
QSpinBox* Spin(QWidget* parent, const char* name, int minimum) {
  auto* spin = Named(new QSpinBox(parent), name);
  spin->setRange(minimum, kSpinMax);
  return spin;
}

// The button does nothing until the caller connects its clicked signal.
QToolButton* BrowseButton(QWidget* parent, const char* name) {
  auto* button = Named(new QToolButton(parent), name);
  button->setText(QStringLiteral("..."));
  return button;
}

// Captions of the attribute boxes, in flag order.
const QStringList& AttribCaptions() {
  // Entry i must describe flag 1 << i and letter i of AttribLetters(). AttribBoxes reads this list
  // by index, so it needs kAttribCount entries.
  static const QStringList captions = {
      QStringLiteral("Read only"),  QStringLiteral("System"),  QStringLiteral("Not content indexed"),
      QStringLiteral("Archive"),    QStringLiteral("Hidden"),  QStringLiteral("Temporary"),
      QStringLiteral("Compressed"), QStringLiteral("Offline"), QStringLiteral("Encrypted")};
  return captions;
}

// Boxes for the first count attributes, named prefix + letter, laid out in
// the order the pages show them (encrypted before offline and compressed).
QList<QCheckBox*> AttribBoxes(QWidget* parent, QGridLayout* grid, const QString& prefix, int count) {
  // This list stays in flag order even though the grid below does not, because BoxesToSet and
  // SetToBoxes take the index of a box as its bit number.
  QList<QCheckBox*> boxes;
  const QString letters = TOrvRobocopyAction::AttribLetters();
  for (int i = 0; i < count; ++i) {
    auto* box = new QCheckBox(AttribCaptions().at(i), parent);
    // The prefix "chkInclude" and letter 3 give "chkIncludeA" for the archive box.
    box->setObjectName(prefix + letters.at(i));
    boxes << box;
  }
  // Positions 6 and 8 are swapped for display only; the numbers remain flag indexes.
  const int shown[] = {0, 1, 2, 3, 4, 5, 8, 7, 6};
  int cell = 0;
  for (int i : shown)
    if (i < count) {
      // Cells fill downwards in columns of three: cell 4 lands in row 1, column 1. Since cell
      // advances only for a box that exists, a count of 6 skips indexes 8, 7 and 6 without leaving
      // gaps. With a count of 9, encrypted takes cell 6, the top of the third column.
      grid->addWidget(boxes.at(i), cell % 3, cell / 3);
      ++cell;
    }
  return boxes;
}

// Box i contributes bit i, so boxes 0 and 3 checked give 1 | 8 = 9. Not suited to tristate boxes,
// because isChecked() is also true for a grayed box.
int BoxesToSet(const QList<QCheckBox*>& boxes) {
  int set = 0;
  for (int i = 0; i < boxes.size(); ++i)
    if (boxes.at(i)->isChecked()) set |= 1 << i;
  return set;
}

// The reverse of BoxesToSet. It also clears boxes whose bit is missing, so nothing remains from a
// previously shown action. Bits beyond the end of the list have no box and are ignored.
void SetToBoxes(const QList<QCheckBox*>& boxes, int set) {
  for (int i = 0; i < boxes.size(); ++i) boxes.at(i)->setChecked(set & (1 << i));
}

// Callers must put the returned row into their layout, not the control, which becomes a child of
// the row. The pointer to the control stays valid for binding. The stretch at the end keeps label
// and control together at the left.
QWidget* WithLabel(QWidget* parent, QWidget* control, const QString& before, const QString& after = {}) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  if (!before.isEmpty()) layout->addWidget(new QLabel(before, row));
  control->setParent(row);
  layout->addWidget(control);
  if (!after.isEmpty()) layout->addWidget(new QLabel(after, row));
  layout->addStretch();
  return row;
}

// qobject_cast returns null for a null pointer as well as for a foreign type, so a missing action
// is turned down by the same test.
bool IsRobocopy(TOrvAction* action) { return qobject_cast<TOrvRobocopyAction*>(action) != nullptr; }

}  // namespace

// --- TRobocopyPageBase -------------------------------------------------------------

TRobocopyPageBase::TRobocopyPageBase(QWidget* parent) : QWidget(parent) {}

// An action of another kind leaves both the remembered action and the shown values as they were.
void TRobocopyPageBase::ReadActionData(TOrvAction* action) {
  if (!IsRobocopy(action)) return;
  m_action = action;
  m_binder.Read(action);
}

// Stores into the action passed in, which need not be the one that was read, and leaves m_action
// unchanged.
void TRobocopyPageBase::WriteActionData(TOrvAction* action) {
  if (IsRobocopy(action)) m_binder.Write(action);
}

// --- TRobocopyMainFrame ------------------------------------------------------------

TRobocopyMainFrame::TRobocopyMainFrame(QWidget* parent)
    : TRobocopyPageBase(parent),
      m_edtSource(Named(new QLineEdit(this), "edtSourceDir")),
      m_edtDestination(Named(new QLineEdit(this), "edtDestDir")) {
  // A single ampersand in a group box title would mark a shortcut key; the doubled one shows as a
  // plain "&".
  auto* folders = Named(new QGroupBox(QStringLiteral("Robocopy source && destination"), this), "grpFolders");
  auto* grid = new QGridLayout(folders);
  QToolButton* btnSource = BrowseButton(folders, "btnSourceDir");
  QToolButton* btnDest = BrowseButton(folders, "btnDestDir");
  grid->addWidget(new QLabel(QStringLiteral("Source directory"), folders), 0, 0, 1, 2);
  grid->addWidget(m_edtSource, 1, 0);
  grid->addWidget(btnSource, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("Destination directory"), folders), 2, 0, 1, 2);
  grid->addWidget(m_edtDestination, 3, 0);
  grid->addWidget(btnDest, 3, 1);
  // The edits are created by the initializer list, before the group box exists, so they start as
  // children of the page and have to move into the group.
  m_edtSource->setParent(folders);
  m_edtDestination->setParent(folders);
  connect(btnSource, &QToolButton::clicked, this, &TRobocopyMainFrame::BrowseSource);
  connect(btnDest, &QToolButton::clicked, this, &TRobocopyMainFrame::BrowseDestination);

  auto* retries = Named(new QGroupBox(QStringLiteral("Retries"), this), "grpRetries");
  auto* retryLayout = new QHBoxLayout(retries);
  // Zero is allowed in both boxes: no second attempt, and no pause between attempts.
  QSpinBox* spnRetries = Spin(retries, "spnRetries", 0);
  QSpinBox* spnWait = Spin(retries, "spnRetryWait", 0);
  retryLayout->addWidget(WithLabel(retries, spnRetries, QStringLiteral("Num of retries: ")));
  retryLayout->addWidget(WithLabel(retries, spnWait, QStringLiteral("Wait time (sec): ")));

  auto* extra = Named(new QPlainTextEdit(this), "memExtraCmdLine");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(folders);
  layout->addWidget(retries);
  layout->addWidget(new QLabel(QStringLiteral("Extra command line options"), this));
  layout->addWidget(extra);

  // The strings must match the Q_PROPERTY names of TOrvRobocopyAction. Everything on this page
  // belongs to the core class, so the page suits the job action as well as the copy, move and
  // mirror actions.
  m_binder.Bind("SourceDir", m_edtSource);
  m_binder.Bind("DestDir", m_edtDestination);
  m_binder.Bind("Retries", spnRetries);
  m_binder.Bind("RetryWaitSec", spnWait);
  m_binder.Bind("ExtraCmdLine", extra);
}

QString TRobocopyMainFrame::PageName() const { return QStringLiteral("Settings"); }

// The variable carries the current text into the dialog call and the choice back out. The edit is
// touched only when the call returns true, so a cancelled dialog keeps what was typed.
void TRobocopyMainFrame::BrowseSource() {
  QString folder = m_edtSource->text();
  if (ActionBrowseForDirectory(this, QStringLiteral("Select Directory"), folder)) m_edtSource->setText(folder);
}

void TRobocopyMainFrame::BrowseDestination() {
  QString folder = m_edtDestination->text();
  if (ActionBrowseForDirectory(this, QStringLiteral("Select Directory"), folder)) m_edtDestination->setText(folder);
}

// --- TRobocopyCopyOptionsFrame -----------------------------------------------------

TRobocopyCopyOptionsFrame::TRobocopyCopyOptionsFrame(QWidget* parent)
    : TRobocopyPageBase(parent),
      m_chkSubDirs(Box(this, "chkIncludeSubDirs", QStringLiteral("Include subdirectories"))),
      m_chkEmptyDirs(Box(this, "chkIncludeEmptyDirs", QStringLiteral("Include empty subdirectories"))) {
  auto* flags = Named(new QGroupBox(QStringLiteral("Copy flags"), this), "grpCopyFlags");
  auto* flagGrid = new QGridLayout(flags);
  const QStringList flagCaptions = {QStringLiteral("Data"),
                                    QStringLiteral("Attributes"),
                                    QStringLiteral("Timestamps"),
                                    QStringLiteral("Security (NTFS ACLs)"),
                                    QStringLiteral("Ownership information"),
                                    QStringLiteral("Auditing information")};
  // Letter i names the box for bit i of TRobocopyCopyFlags, so captions, letters and enum have to
  // keep one order. Auditing uses U because A already stands for attributes.
  const QString flagLetters = QStringLiteral("DATSOU");
  for (int i = 0; i < 6; ++i) {
    auto* box = new QCheckBox(flagCaptions.at(i), flags);
    box->setObjectName(QStringLiteral("chkCopy") + flagLetters.at(i));
    // Two columns of three: the ownership box, i = 4, goes to row 1, column 1.
    flagGrid->addWidget(box, i % 3, i / 3);
    m_copyFlags << box;
  }
  auto* attribs = Named(new QGroupBox(QStringLiteral("Set specified attributes in copied files"), this), "grpAttribs");
  // Six boxes match kAttribSetMask, 0x3F. Compressed, offline and encrypted cannot be changed on a
  // copy and so get no box.
  m_attribs = AttribBoxes(attribs, new QGridLayout(attribs), QStringLiteral("chkAttrib"), 6);
  // Two states would not be enough, since an attribute can be set, turned off or left as it is.
  for (QCheckBox* box : m_attribs) box->setTristate(true);

  auto* list = Box(this, "chkOnlyListFiles",
                   QStringLiteral("List files without copying, deleting or applying a time stamp to any files"));
  auto* shares = Box(this, "chkWaitForShares",
                     QStringLiteral("Wait for share names to be defined on a \"Network name not found\" error"));
  QSpinBox* delay = Spin(this, "spnDelay", 0);
  auto* restart = Box(this, "chkRestartable", QStringLiteral("Copy files in restart mode"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_chkSubDirs);
  layout->addWidget(m_chkEmptyDirs);
  layout->addWidget(flags);
  layout->addWidget(attribs);
  layout->addWidget(list);
  layout->addWidget(shares);
  layout->addWidget(
      new QLabel(QStringLiteral("Insert delay after each 64k chunk of file data is copied (free up bandwith)"), this));
  layout->addWidget(WithLabel(this, delay, QString(), QStringLiteral("milliseconds")));
  layout->addWidget(restart);
  layout->addStretch();

  // Empty folders only come with subfolders.
  connect(m_chkSubDirs, &QCheckBox::toggled, this, [this](bool on) {
    // This and the next handler do not chase each other. Clearing the subfolder box clears this
    // one, whose own handler then runs with false and does nothing.
    if (!on) m_chkEmptyDirs->setChecked(false);
  });
  // The opposite direction: asking for empty folders switches subfolders on, while clearing the
  // empty folder box leaves subfolders as they are.
  connect(m_chkEmptyDirs, &QCheckBox::toggled, this, [this](bool on) {
    if (on) m_chkSubDirs->setChecked(true);
  });

  m_binder.Bind("IncludeSubDirs", m_chkSubDirs);
  m_binder.Bind("IncludeEmptyDirs", m_chkEmptyDirs);
  m_binder.BindCustom(
      "CopyFlags", [this](const QVariant& v) { SetToBoxes(m_copyFlags, v.toInt()); },
      [this] { return QVariant(BoxesToSet(m_copyFlags)); });
  // Checked: set; cleared: turned off; grayed: neither (also when stored in both).
  m_binder.BindCustom(
      "SetAttribInCopiedFiles", [this](const QVariant& v) { m_readSet = v.toInt(); },
      [this] {
        // Uses checkState() because isChecked() would count a grayed box as set.
        int set = 0;
        for (int i = 0; i < m_attribs.size(); ++i)
          if (m_attribs.at(i)->checkState() == Qt::Checked) set |= 1 << i;
        return QVariant(set);
      });
  // This loader needs m_readSet, which the loader of SetAttribInCopiedFiles fills without touching
  // the boxes. That property therefore has to be loaded first; keep the two bindings in this
  // order.
  m_binder.BindCustom(
      "TurnOffAttribInCopiedFiles",
      [this](const QVariant& v) {
        const int off = v.toInt();
        for (int i = 0; i < m_attribs.size(); ++i) {
          const bool on = m_readSet & (1 << i);
          const bool cleared = off & (1 << i);
          // The box gets a definite state only if exactly one set holds the attribute. With set =
          // 0x01 and off = 0x09, read only is in both and turns gray, archive is in the second
          // alone and is cleared, and system is in neither and turns gray.
          m_attribs.at(i)->setCheckState(on == cleared ? Qt::PartiallyChecked : (on ? Qt::Checked : Qt::Unchecked));
        }
      },
      [this] {
        // Each box has one state, so the two writers cannot put an attribute in both sets. The
        // example above is written back as set = 0 and off = 0x08, with read only dropped from
        // both.
        int set = 0;
        for (int i = 0; i < m_attribs.size(); ++i)
          if (m_attribs.at(i)->checkState() == Qt::Unchecked) set |= 1 << i;
        return QVariant(set);
      });
  m_binder.Bind("OnlyListFiles", list);
  m_binder.Bind("WaitForSharesToBeDefined", shares);
  m_binder.Bind("DelayToFreeUpBandwidth", delay);
  m_binder.Bind("RestartableMode", restart);
}

QString TRobocopyCopyOptionsFrame::PageName() const { return QStringLiteral("Options"); }

// --- TRobocopyMoveOptionsFrame -----------------------------------------------------

TRobocopyMoveOptionsFrame::TRobocopyMoveOptionsFrame(QWidget* parent) : TRobocopyPageBase(parent) {
  auto* group = Named(new QGroupBox(QStringLiteral("Move options"), this), "grpMoveOptions");
  auto* groupLayout = new QVBoxLayout(group);
  auto* preserve = Box(group, "chkPreserveSourceDirTree", QStringLiteral("Preserve source directory tree"));
  groupLayout->addWidget(preserve);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addStretch();
  // Declared by TOrvRobocopyMoveAction alone, whereas the check in the page base accepts any
  // robocopy action. The page is therefore meant to be shown for the move action.
  m_binder.Bind("PreserveSourceDirTree", preserve);
}

QString TRobocopyMoveOptionsFrame::PageName() const { return QStringLiteral("Move Options"); }

// --- TRobocopyMirrorOptionsFrame ---------------------------------------------------

TRobocopyMirrorOptionsFrame::TRobocopyMirrorOptionsFrame(QWidget* parent) : TRobocopyPageBase(parent) {
  auto* empty = Box(this, "chkIncludeEmptyDirs", QStringLiteral("Include empty subdirectories"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(empty);
  layout->addStretch();
  // A mirror takes empty folders with their subfolders or neither.
  m_binder.BindCustom(
      "IncludeSubDirs", [](const QVariant&) {}, [empty] { return QVariant(empty->isChecked()); });
  // The single box is loaded from this property, which is why the IncludeSubDirs binding has an
  // empty loader. On writing, both properties receive the state of the box: checked stores true
  // twice, cleared stores false twice.
  m_binder.Bind("IncludeEmptyDirs", empty);
}

QString TRobocopyMirrorOptionsFrame::PageName() const { return QStringLiteral("Options"); }

// --- TRobocopyIncludeFrame ---------------------------------------------------------

TRobocopyIncludeFrame::TRobocopyIncludeFrame(QWidget* parent)
    : TRobocopyPageBase(parent),
      m_chkUseAttrib(
          Box(this, "chkDoIncludeUsingAttrib", QStringLiteral("Only include files with the following attributes"))) {
  auto* attribs = Named(new QGroupBox(QStringLiteral("Include files with attributes"), this), "grpIncludeAttribs");
  auto* attribLayout = new QVBoxLayout(attribs);
  // Created on the page by the initializer list, so it has to be moved into the group like the
  // folder edits on the main page.
  m_chkUseAttrib->setParent(attribs);
  attribLayout->addWidget(m_chkUseAttrib);
  // Created without a parent and then handed to the group's layout, which takes ownership. The
  // boxes get the group as their parent through AttribBoxes.
  auto* grid = new QGridLayout;
  attribLayout->addLayout(grid);
  m_attribs = AttribBoxes(attribs, grid, QStringLiteral("chkInclude"), TOrvRobocopyAction::kAttribCount);

  auto* other = Named(new QGroupBox(QStringLiteral("Other inclusions"), this), "grpOtherInclusions");
  auto* otherLayout = new QVBoxLayout(other);
  auto* archive = Box(other, "chkOnlyArchive",
                      QStringLiteral("Only include files with archive bit set and reset archive bit on copied files"));
  auto* same = Box(other, "chkIncludeSame", QStringLiteral("Include files tagged as \"Same\""));
  auto* tweaked = Box(other, "chkIncludeTweaked", QStringLiteral("Include files tagged as \"Tweaked\""));
  for (QCheckBox* box : {archive, same, tweaked}) otherLayout->addWidget(box);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(attribs);
  layout->addWidget(other);
  layout->addStretch();

  // The rule changes the enabled state and not the check marks, so a selection is still there when
  // the filter is switched on again. It looks at m_attribs when it runs, after the boxes have been
  // made.
  m_binder.SetRule([this] {
    for (QCheckBox* box : m_attribs) box->setEnabled(m_chkUseAttrib->isChecked());
  });
  m_binder.Bind("DoIncludeUsingAttrib", m_chkUseAttrib);
  m_binder.BindCustom(
      "IncludeFilesAttrib", [this](const QVariant& v) { SetToBoxes(m_attribs, v.toInt()); },
      [this] { return QVariant(BoxesToSet(m_attribs)); });
  m_binder.Bind("OnlyArchiveFilesAndClearArchiveBit", archive);
  m_binder.Bind("IncludeTaggedSame", same);
  m_binder.Bind("IncludeTaggedTweaked", tweaked);
}

QString TRobocopyIncludeFrame::PageName() const { return QStringLiteral("Include"); }

// --- TRobocopyExcludeFrame ---------------------------------------------------------

TRobocopyExcludeFrame::TRobocopyExcludeFrame(QWidget* parent) : TRobocopyPageBase(parent) {
  auto* attribs = Named(new QGroupBox(QStringLiteral("Exclude files with attributes"), this), "grpExcludeAttribs");
  // The same nine boxes as on the include page, but with no master switch: an empty selection is
  // how this filter is left unused.
  m_attribs =
      AttribBoxes(attribs, new QGridLayout(attribs), QStringLiteral("chkExclude"), TOrvRobocopyAction::kAttribCount);

  auto* other = Named(new QGroupBox(QStringLiteral("Other Exclusions"), this), "grpOtherExclusions");
  auto* grid = new QGridLayout(other);
  // One entry ties a control name to the property it edits, so adding another plain exclusion
  // takes one line in the table below.
  struct TTag {
    const char* name;
    const char* property;
    QString caption;
  };
  const TTag tags[] = {
      {"chkExcludeJunctions", "ExcludeJunctionPoints", QStringLiteral("Exclude junction points")},
      {"chkExcludeChanged", "ExcludeTaggedChanged", QStringLiteral("Exclude files tagged as \"Changed\"")},
      {"chkExcludeLonely", "ExcludeTaggedLonely", QStringLiteral("Exclude files and directories tagged as \"Lonely\"")},
      {"chkExcludeExtra", "ExcludeTaggedExtra", QStringLiteral("Exclude files and directories tagged as \"Extra\"")},
      {"chkExcludeNewer", "ExcludeTaggedNewer", QStringLiteral("Exclude files tagged as \"Newer\"")},
      {"chkExcludeOlder", "ExcludeTaggedOlder", QStringLiteral("Exclude files tagged as \"Older\"")},
  };
  // Counts through the whole grid: the six tags take rows 0 to 5, the size limits rows 6 and 7,
  // and the age limits rows 8 to 11.
  int row = 0;
  for (const TTag& tag : tags) {
    QCheckBox* box = Box(other, tag.name, tag.caption);
    // Spans both columns, because the rows further down use the second one for their values.
    grid->addWidget(box, row++, 0, 1, 2);
    m_binder.Bind(tag.property, box);
  }
  m_binder.BindCustom(
      "ExcludeFilesAttrib", [this](const QVariant& v) { SetToBoxes(m_attribs, v.toInt()); },
      [this] { return QVariant(BoxesToSet(m_attribs)); });

  QCheckBox* small = Box(other, "chkExcludeSmall", QStringLiteral("Exclude files smaller than: "));
  // Starts at 1, since no file is smaller than 0 bytes and such a limit would exclude nothing.
  QSpinBox* minSize = Spin(other, "spnMinFileSize", 1);
  grid->addWidget(small, row, 0);
  // The increment belongs to this second call, so that check box and value share a row.
  grid->addWidget(WithLabel(other, minSize, QString(), QStringLiteral("bytes")), row++, 1);
  QCheckBox* large = Box(other, "chkExcludeLarge", QStringLiteral("Exclude files larger than:"));
  QSpinBox* maxSize = Spin(other, "spnMaxFileSize", 1);
  grid->addWidget(large, row, 0);
  grid->addWidget(WithLabel(other, maxSize, QString(), QStringLiteral("bytes")), row++, 1);
  m_binder.Bind("ExcludeSmallFiles", small);
  m_binder.Bind("MinFileSizeBytes", minSize);
  m_binder.Bind("ExcludeLargeFiles", large);
  m_binder.Bind("MaxFileSizeBytes", maxSize);

  // A maximum age excludes old files and a minimum age excludes new ones: with a maximum of 30
  // days, a file last modified 40 days ago is left out. This is why MaxAge goes with
  // ExcludeOldFiles and MinAge with ExcludeNewFiles.
  AddAgeRow(grid, row++, "MaxAge", QStringLiteral("Exclude with last modified date older than:"), "ExcludeOldFiles",
            "UseMaxAgeDays", "MaxAgeDays", "MaxAgeDate");
  AddAgeRow(grid, row++, "MinAge", QStringLiteral("Exclude with last modified date newer than:"), "ExcludeNewFiles",
            "UseMinAgeDays", "MinAgeDays", "MinAgeDate");
  AddAgeRow(grid, row++, "MaxLAD", QStringLiteral("Exclude with last access date older than:"), "ExcludeLADOldFiles",
            "UseMaxLADDays", "MaxLADDays", "MaxLADDate");
  AddAgeRow(grid, row++, "MinLAD", QStringLiteral("Exclude with last access date newer than:"), "ExcludeLADNewFiles",
            "UseMinLADDays", "MinLADDays", "MinLADDate");

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(attribs);
  layout->addWidget(other);
  layout->addStretch();

  // AddAgeRow has filled m_panels by now, and the rule reads the list through this, so a further
  // row is covered without a change here.
  m_binder.SetRule([this] {
    for (const TAgePanel& p : m_panels) {
      p.panel->setEnabled(p.check->isChecked());
      // Every control inside follows, so a test of any of them sees the rule.
      for (QWidget* child : p.panel->findChildren<QWidget*>()) child->setEnabled(p.check->isChecked());
    }
  });
}

// Builds one age limit: a check box, and beside it a panel offering a number of days or a fixed
// date. The key forms the object names, so "MaxAge" yields chkMaxAge, pnlMaxAge, rbMaxAgeDays,
// spnMaxAgeDays, rbMaxAgeDate and dtMaxAgeDate. The last four arguments are property names and are
// bound at the end.
void TRobocopyExcludeFrame::AddAgeRow(QGridLayout* grid, int row, const char* key, const QString& caption,
                                      const char* exclude, const char* useDays, const char* days, const char* date) {
  // The group box on which the grid was created. This only works for a grid that is already
  // installed on a widget.
  QWidget* owner = grid->parentWidget();
  const QByteArray k(key);
  auto* check = new QCheckBox(caption, owner);
  check->setObjectName(QString::fromLatin1("chk" + k));
  auto* panel = new QWidget(owner);
  panel->setObjectName(QString::fromLatin1("pnl" + k));
  auto* rbDays = new QRadioButton(panel);
  rbDays->setObjectName(QString::fromLatin1("rb" + k + "Days"));
  // The name given here is a placeholder; the real one is composed from the key on the next line.
  auto* spin = Spin(panel, "spn", 1);
  spin->setObjectName(QString::fromLatin1("spn" + k + "Days"));
  auto* rbDate = new QRadioButton(panel);
  rbDate->setObjectName(QString::fromLatin1("rb" + k + "Date"));
  auto* dateEdit = new QDateEdit(panel);
  dateEdit->setObjectName(QString::fromLatin1("dt" + k + "Date"));
  dateEdit->setCalendarPopup(true);
  // Every row has its own group and panel, so a choice between days and date in one row does not
  // clear the choice in another.
  auto* choice = new QButtonGroup(panel);
  choice->addButton(rbDays);
  choice->addButton(rbDate);
  auto* panelLayout = new QHBoxLayout(panel);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  panelLayout->addWidget(rbDays);
  panelLayout->addWidget(spin);
  panelLayout->addWidget(new QLabel(QStringLiteral("days"), panel));
  panelLayout->addWidget(rbDate);
  panelLayout->addWidget(dateEdit);
  grid->addWidget(check, row, 0);
  grid->addWidget(panel, row, 1);
  // Registers the pair for the enabling rule; a row missing from this list would stay editable
  // with its check box off.
  m_panels.append({check, panel});

  m_binder.Bind(exclude, check);
  // One boolean drives two radio buttons: the days button lists the flag and stands for true, the
  // date button lists none and stands for false.
  m_binder.BindFlags({useDays}, {{rbDays, {useDays}}, {rbDate, {}}});
  m_binder.Bind(days, spin);
  // QDateEdit ignores an invalid date, which would leave the date of the previous action on
  // screen. The NoDate() default is a valid date and is shown as such, 30 December 1899.
  m_binder.BindCustom(
      date, [dateEdit](const QVariant& v) { dateEdit->setDate(v.toDate()); },
      [dateEdit] { return QVariant(dateEdit->date()); }, {dateEdit});
}

QString TRobocopyExcludeFrame::PageName() const { return QStringLiteral("Exclude"); }

// --- TRobocopyLogOptionsFrame ------------------------------------------------------

TRobocopyLogOptionsFrame::TRobocopyLogOptionsFrame(QWidget* parent)
    : TRobocopyPageBase(parent), m_edtLogFile(Named(new QLineEdit(this), "edtLogFile")) {
  auto* options = Named(new QGroupBox(QStringLiteral("Logging options"), this), "grpLoggingOptions");
  auto* optionsLayout = new QVBoxLayout(options);
  struct TFlag {
    const char* name;
    const char* property;
    QString caption;
  };
  // Some entries add output and others take it away. The boxes are bound without inversion, so a
  // checked "Disable" or "Suppress" box stores true in a property of the same sense.
  const TFlag flags[] = {
      {"chkReportExtra", "ReportExtraFiles", QStringLiteral("Report all files tagged as \"Extra\"")},
      {"chkVerbose", "VerboseOutput", QStringLiteral("Verbose output (including skipped files)")},
      {"chkTimestamps", "DisplayFileTimestamps", QStringLiteral("Display source file timestamps")},
      {"chkFullPaths", "DisplayFullPathnames", QStringLiteral("Display full pathnames of files")},
      {"chkNoClasses", "SuppressFileClasses", QStringLiteral("Suppress output of Robocopy file classes")},
      {"chkNoSizes", "SuppressFileDirSizes", QStringLiteral("Suppress output of file and directory sizes")},
      {"chkNoDirNames", "DisableLoggingDirNames", QStringLiteral("Disable logging of directory names")},
      {"chkNoFileNames", "DisableLoggingFileNames", QStringLiteral("Disable logging of file names")},
      {"chkNoJobHeader", "DisableLoggingJobHeader", QStringLiteral("Disable logging of job header")},
      {"chkNoJobSummary", "DisableLoggingJobSummary", QStringLiteral("Disable logging of job summary")},
  };
  for (const TFlag& flag : flags) {
    QCheckBox* box = Box(options, flag.name, flag.caption);
    optionsLayout->addWidget(box);
    m_binder.Bind(flag.property, box);
  }
  auto* file = Named(new QGroupBox(QStringLiteral("Log to file"), this), "grpLogFile");
  auto* fileLayout = new QGridLayout(file);
  // The edit was created on the page, before this group existed, and moves into it here.
  m_edtLogFile->setParent(file);
  QToolButton* browse = BrowseButton(file, "btnLogFile");
  auto* append = Box(file, "chkAppend", QStringLiteral("Append to log file"));
  fileLayout->addWidget(m_edtLogFile, 0, 0);
  fileLayout->addWidget(browse, 0, 1);
  fileLayout->addWidget(append, 1, 0, 1, 2);
  connect(browse, &QToolButton::clicked, this, &TRobocopyLogOptionsFrame::BrowseLogFile);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(options);
  layout->addWidget(file);
  layout->addStretch();
  m_binder.Bind("LogFile", m_edtLogFile);
  m_binder.Bind("AppendToLogFile", append);
}

QString TRobocopyLogOptionsFrame::PageName() const { return QStringLiteral("Logging"); }

// Works like the folder dialogs: the current path goes in, and the edit changes only if the call
// reports a choice. The filter string holds a caption and a pattern separated by a bar.
void TRobocopyLogOptionsFrame::BrowseLogFile() {
  QString file = m_edtLogFile->text();
  if (ActionBrowseForFile(this, QStringLiteral("Select File"), QStringLiteral("All Files|*.*"), QString(), file))
    m_edtLogFile->setText(file);
}

// --- list pages ----------------------------------------------------------------------

TRobocopyListFrame::TRobocopyListFrame(QWidget* parent, const char* property, const QString& pageName)
    : TFilesAndDirListFrame(parent), m_property(property), m_pageName(pageName) {}

QString TRobocopyListFrame::PageName() const { return m_pageName; }

// indexOfProperty also finds inherited properties, so IncludeFiles declared in the main action is
// found on a copy, move or mirror action. For a robocopy action without the property, such as a
// job action here, the list stays as it is.
void TRobocopyListFrame::ReadActionData(TOrvAction* action) {
  if (IsRobocopy(action) && action->metaObject()->indexOfProperty(m_property.constData()) >= 0)
    OrvSetListPageItems(*this, action->property(m_property.constData()).toStringList());
}

// The lookup matters more when writing: setProperty with an undeclared name would quietly attach a
// dynamic property to the action instead of failing.
void TRobocopyListFrame::WriteActionData(TOrvAction* action) {
  if (IsRobocopy(action) && action->metaObject()->indexOfProperty(m_property.constData()) >= 0)
    action->setProperty(m_property.constData(), OrvListPageItems(*this));
}

// Binds the list to IncludeFiles, which the copy, move and mirror actions have and the job action
// lacks. Files can be picked, several at once, but folders cannot.
TOrvRobocopyIncludeFilesFrame::TOrvRobocopyIncludeFilesFrame(QWidget* parent)
    : TRobocopyListFrame(parent, "IncludeFiles", QStringLiteral("Include Files")) {
  setObjectName(QStringLiteral("IncludeFiles"));
  SetupDialog(QStringLiteral("Include Files"), QStringLiteral("*.*"), QString());
  SetAllowFiles(true);
  SetAllowFolders(false);
  SetAllowOther(true);
  SetFileMultiSel(true);
  SetFileSpec(QStringLiteral("*.*"));
}

// Set up like the include list; only the property and the titles differ, so the two pages should
// be changed together.
TOrvRobocopyExcludeFilesFrame::TOrvRobocopyExcludeFilesFrame(QWidget* parent)
    : TRobocopyListFrame(parent, "ExcludeFiles", QStringLiteral("Exclude Files")) {
  setObjectName(QStringLiteral("ExcludeFiles"));
  SetupDialog(QStringLiteral("Exclude Files"), QStringLiteral("*.*"), QString());
  SetAllowFiles(true);
  SetAllowFolders(false);
  SetAllowOther(true);
  SetFileMultiSel(true);
  SetFileSpec(QStringLiteral("*.*"));
}

// The file and folder permissions are the reverse of the two file lists. The file spec is empty
// because no files are picked here.
TOrvRobocopyExcludeDirFrame::TOrvRobocopyExcludeDirFrame(QWidget* parent)
    : TRobocopyListFrame(parent, "ExcludeDirs", QStringLiteral("Exclude Dirs")) {
  setObjectName(QStringLiteral("ExcludeDirs"));
  SetupDialog(QStringLiteral("Exclude Directories"), QStringLiteral("*.*"), QString());
  SetAllowFiles(false);
  SetAllowFolders(true);
  SetAllowOther(true);
  SetFileMultiSel(true);
  SetFileSpec(QString());
}

// JobFiles exists only on the job action, so the property check in the base class makes this page
// do nothing for the others. Unlike the other three lists, it does not allow other entries.
TRobocopyJobsFrame::TRobocopyJobsFrame(QWidget* parent)
    : TRobocopyListFrame(parent, "JobFiles", QStringLiteral("Job Files")) {
  setObjectName(QStringLiteral("RobocopyJobFilesFrame"));
  SetupDialog(QStringLiteral("Job Files"), QStringLiteral("*.*"), QStringLiteral("*.*"));
  SetAllowFiles(true);
  SetAllowFolders(false);
  SetAllowOther(false);
  SetFileMultiSel(true);
  // Robocopy saves its job files with the extension .rcj.
  SetFileSpec(QStringLiteral("Job Files (*.rcj)|*.rcj"));
}

// --- TRobocopyOptionsFrame ---------------------------------------------------------

TRobocopyOptionsFrame::TRobocopyOptionsFrame(QWidget* parent)
    : QWidget(parent), m_edtLocation(Named(new QLineEdit(this), "edtRobocopyLocation")) {
  auto* group = Named(new QGroupBox(QStringLiteral("Robocopy location"), this), "grpRobocopyLocation");
  auto* grid = new QGridLayout(group);
  grid->addWidget(
      new QLabel(QStringLiteral("Robocopy is included in the Microsoft\u00AE Windows\u00AE Resource Kit."), group), 0,
      0, 1, 2);
  // Moves the edit from the page, where the initializer list created it, into the group box.
  m_edtLocation->setParent(group);
  QToolButton* browse = BrowseButton(group, "btnRobocopyLocation");
  grid->addWidget(m_edtLocation, 1, 0);
  grid->addWidget(browse, 1, 1);
  connect(browse, &QToolButton::clicked, this, &TRobocopyOptionsFrame::BrowseLocation);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addStretch();
  // The path belongs to the program options, not to an action, so this page has a binder of its
  // own and does not derive from TRobocopyPageBase.
  m_binder.Bind("RobocopyPath", m_edtLocation);
}

QString TRobocopyOptionsFrame::GetPageName() const { return QStringLiteral("Robocopy"); }

// Nothing is left to do here, since the constructor has already created and bound the controls.
void TRobocopyOptionsFrame::InitPage(IOrvOptionPageOwner*) {}

// The cast is purely a type test: a null or foreign options object leaves the page unchanged, and
// loading goes through the property name.
void TRobocopyOptionsFrame::ReadOptions(TOrvOptionsObject* options) {
  if (qobject_cast<TOrvRobocopyOptions*>(options)) m_binder.Read(options);
}

// The same test as for reading, so the path is not written into the options of another page.
void TRobocopyOptionsFrame::WriteOptions(TOrvOptionsObject* options) {
  if (qobject_cast<TOrvRobocopyOptions*>(options)) m_binder.Write(options);
}

void TRobocopyOptionsFrame::OnPageActivate() {}

// The filter offers just Robocopy.exe, but the edit has no validator, so a path typed by hand can
// name something else. A cancelled dialog keeps the present text.
void TRobocopyOptionsFrame::BrowseLocation() {
  QString file = m_edtLocation->text();
  if (ActionBrowseForFile(this, QStringLiteral("Select File"), QStringLiteral("Robocopy.exe|Robocopy.exe"), QString(),
                          file))
    m_edtLocation->setText(file);
}
