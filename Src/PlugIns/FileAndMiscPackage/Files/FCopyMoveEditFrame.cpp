/*
 * Builds and runs the page that edits a copy or move action. ReadActionData loads the action's
 * properties into the controls, and WriteActionData stores them back by name, passing over those
 * the action does not publish. In between, UpdateControls keeps dependent check boxes in line with
 * the source text, Recurse and the overwrite choice. The two browse methods change just the edit
 * boxes, so nothing reaches the action before WriteActionData.
 */
#include "PlugIns/FileAndMiscPackage/Files/FCopyMoveEditFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "Core/Platform/OrvFileSearch.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvCopyMove.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {

const QString kFileTitle = QStringLiteral("Select File");
const QString kFileFilter = QStringLiteral("All Files (*.*)|*.*");

QString CapitalisedFirst(QString text) {
  if (!text.isEmpty()) text[0] = text[0].toUpper();
  return text;
}

}  // namespace

TCopyFrame::TCopyFrame(QWidget* parent)
    : QWidget(parent),
      m_edtSource(Named(new QLineEdit(this), "edtSource")),
      m_btnSource(Named(new QToolButton(this), "btnSource")),
      m_edtTarget(Named(new QLineEdit(this), "edtTarget")),
      m_btnTarget(Named(new QToolButton(this), "btnTarget")),
      m_rbFail(Named(new QRadioButton(QStringLiteral("Fail if any destination files exist")), "rbFail")),
      m_rbSkip(Named(new QRadioButton(QStringLiteral("Skip existing files")), "rbSkip")),
      m_rbOverwrite(Named(new QRadioButton(QStringLiteral("Overwrite existing files")), "rbOverwrite")),
      m_chkOverwriteReadOnly(
          Named(new QCheckBox(QStringLiteral("Overwrite read-only files"), this), "chkOverwriteReadOnly")),
      m_chkTargetIsDir(Named(new QCheckBox(QStringLiteral("Destination is a directory"), this), "chkTargetIsDir")),
      m_chkForce(
          Named(new QCheckBox(QStringLiteral("Force directories (create directory structure)"), this), "chkForce")),
      m_chkClearAttributes(Named(new QCheckBox(QStringLiteral("Clear attributes"), this), "chkClearAttributes")),
      m_chkRecurse(Named(new QCheckBox(QStringLiteral("Recurse"), this), "chkRecurse")),
      m_chkFailIfZeroFiles(Named(new QCheckBox(QStringLiteral("Fail if zero files "), this), "chkFailIfZeroFiles")),
      m_chkLogFiles(Named(new QCheckBox(QStringLiteral("Log files "), this), "chkLogFilesAffected")) {
  m_edtSource->setToolTip(QStringLiteral("Source Files"));
  m_btnSource->setToolTip(QStringLiteral("Source Files"));
  m_btnSource->setText(QStringLiteral("..."));
  m_edtTarget->setToolTip(QStringLiteral("Destination"));
  m_btnTarget->setToolTip(QStringLiteral("Destination"));
  m_btnTarget->setText(QStringLiteral("..."));

  auto* files = new QGridLayout;
  auto* sourceLabel = new QLabel(QStringLiteral("Source"), this);
  sourceLabel->setBuddy(m_edtSource);
  auto* targetLabel = new QLabel(QStringLiteral("Destination"), this);
  targetLabel->setBuddy(m_edtTarget);
  files->addWidget(sourceLabel, 0, 0);
  files->addWidget(m_edtSource, 0, 1);
  files->addWidget(m_btnSource, 0, 2);
  files->addWidget(targetLabel, 1, 0);
  files->addWidget(m_edtTarget, 1, 1);
  files->addWidget(m_btnTarget, 1, 2);

  auto* existing = Named(new QGroupBox(QStringLiteral("Existing files"), this), "grpExisting");
  auto* existingLayout = new QVBoxLayout(existing);
  auto* choices = new QButtonGroup(existing);
  // The radio buttons are created without a parent and get the group box here, which then owns
  // them; the button group makes the three choices exclusive.
  for (QRadioButton* button : {m_rbFail, m_rbSkip, m_rbOverwrite}) {
    button->setParent(existing);
    choices->addButton(button);
    existingLayout->addWidget(button);
  }
  existingLayout->addWidget(m_chkOverwriteReadOnly);
  // Skip is the starting choice; it stands for neither FailIfExists nor Overwrite being set.
  m_rbSkip->setChecked(true);

  // Hiding "Recurse" lets the check boxes below it move up.
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(files);
  layout->addWidget(existing);
  for (QCheckBox* box :
       {m_chkTargetIsDir, m_chkForce, m_chkClearAttributes, m_chkRecurse, m_chkFailIfZeroFiles, m_chkLogFiles})
    layout->addWidget(box);
  layout->addStretch();

  // Changes made while ReadActionData fills the page are ignored here; it calls UpdateControls
  // once itself at the end.
  const auto changed = [this] {
    if (!m_filling) UpdateControls();
  };
  connect(m_edtSource, &QLineEdit::textChanged, this, changed);
  connect(m_edtTarget, &QLineEdit::textChanged, this, changed);
  connect(m_chkRecurse, &QCheckBox::toggled, this, changed);
  connect(m_chkTargetIsDir, &QCheckBox::toggled, this, changed);
  // Watching this one button is enough: a move to or from Overwrite toggles it, and a switch
  // between Fail and Skip changes no dependent control.
  connect(m_rbOverwrite, &QRadioButton::toggled, this, changed);
  connect(m_btnSource, &QToolButton::clicked, this, &TCopyFrame::BrowseSource);
  connect(m_btnTarget, &QToolButton::clicked, this, &TCopyFrame::BrowseTarget);
  UpdateControls();
}

QString TCopyFrame::PageName() const { return QStringLiteral("Details"); }

// Forced boxes are ticked and disabled. With "*.txt" as source, "Destination is a directory" is
// ticked and locked; when the text becomes "a.txt" without recursion, it is unlocked but stays
// ticked. Ticking it here can call this method again through its toggled signal, which ends at
// once because the box is then already ticked.
void TCopyFrame::UpdateControls() {
  const bool recurse = m_hasRecurse && m_chkRecurse->isChecked();
  const bool wild = TOrvFileSearch::HasWildcards(m_edtSource->text());
  // A wildcard source or recursion always goes into a folder; recursion always forces the folders.
  if (wild || recurse) m_chkTargetIsDir->setChecked(true);
  m_chkTargetIsDir->setEnabled(!wild && !recurse);
  if (recurse) m_chkForce->setChecked(true);
  m_chkForce->setEnabled(!recurse);
  // Disabling leaves the tick in place, and WriteActionData still stores it.
  m_chkOverwriteReadOnly->setEnabled(m_rbOverwrite->isChecked());
}

void TCopyFrame::ReadActionData(TOrvAction* action) {
  auto* copy = qobject_cast<TCustomCopyFilesAction*>(action);
  if (!copy) return;
  // Keeps UpdateControls from acting on a mix of old and new values. Otherwise a Recurse tick left
  // from the previous action would tick "Destination is a directory" again as soon as the new
  // action's false was set, and nothing later would clear it.
  m_filling = true;
  // Asks the action's meta-object, so a class that does not publish Recurse gets no such box.
  m_hasRecurse = copy->metaObject()->indexOfProperty("Recurse") >= 0;
  m_chkRecurse->setVisible(m_hasRecurse);

  m_edtSource->setText(copy->FileSpec());
  m_edtTarget->setText(copy->property("Target").toString());
  // The order decides when both flags are set: Skip is the fallback, FailIfExists replaces it, and
  // Overwrite comes last and wins.
  m_rbSkip->setChecked(true);
  if (copy->property("FailIfExists").toBool()) m_rbFail->setChecked(true);
  if (copy->property("Overwrite").toBool()) m_rbOverwrite->setChecked(true);
  m_chkOverwriteReadOnly->setChecked(copy->property("OverwriteReadOnly").toBool());
  m_chkTargetIsDir->setChecked(copy->TargetIsDir());
  m_chkForce->setChecked(copy->property("Force").toBool());
  m_chkClearAttributes->setChecked(copy->property("ClearAttributes").toBool());
  // A hidden box is always left unticked, so no stale tick remains behind it.
  m_chkRecurse->setChecked(m_hasRecurse && copy->Recurse());
  m_chkFailIfZeroFiles->setChecked(copy->property("FailIfZeroFiles").toBool());
  m_chkLogFiles->setChecked(copy->property("LogFilesAffected").toBool());

  // The two captions end in the action's own verb, so the same page suits copying and moving.
  const QString past = CapitalisedFirst(copy->VerbPast());
  m_chkFailIfZeroFiles->setText(QStringLiteral("Fail if zero files ") + past);
  m_chkLogFiles->setText(QStringLiteral("Log files ") + past);
  m_filling = false;
  UpdateControls();
}

void TCopyFrame::WriteActionData(TOrvAction* action) {
  if (!qobject_cast<TCustomCopyFilesAction*>(action)) return;
  // Written through the published properties in this order, as the setters
  // depend on one another; Move File(s) does not publish Recurse.
  const std::pair<const char*, QVariant> values[] = {
      {"FailIfExists", m_rbFail->isChecked()},
      {"Overwrite", m_rbOverwrite->isChecked()},
      {"OverwriteReadOnly", m_chkOverwriteReadOnly->isChecked()},
      {"TargetIsDir", m_chkTargetIsDir->isChecked()},
      {"FileSpec", m_edtSource->text()},
      {"Target", m_edtTarget->text()},
      {"Force", m_chkForce->isChecked()},
      {"Recurse", m_chkRecurse->isChecked()},
      {"ClearAttributes", m_chkClearAttributes->isChecked()},
      {"FailIfZeroFiles", m_chkFailIfZeroFiles->isChecked()},
      {"LogFilesAffected", m_chkLogFiles->isChecked()},
  };
  // setProperty with an unpublished name would quietly create a dynamic property on the object, so
  // the name is looked up first.
  for (const auto& [name, value] : values)
    if (action->metaObject()->indexOfProperty(name) >= 0) action->setProperty(name, value);
}

void TCopyFrame::BrowseSource() {
  QString fileName = m_edtSource->text();
  // The edit box changes just when the dialog reports a choice; a cancelled browse keeps the text.
  if (ActionBrowseForFile(this, kFileTitle, kFileFilter, QString(), fileName)) m_edtSource->setText(fileName);
}

void TCopyFrame::BrowseTarget() {
  const QString text = m_edtTarget->text();
  if (m_chkTargetIsDir->isChecked()) {
    // Starts at the folder the current text lies in.
    QString directory = text.left(qMax(0, text.lastIndexOf(QLatin1Char('/'))));
    // "/data/out" starts at "/data". For "/data" the cut leaves nothing, so the root is used
    // instead. A text without a slash gives an empty start folder: lastIndexOf returns -1 and qMax
    // turns it into 0.
    if (text.startsWith(QLatin1Char('/')) && directory.isEmpty()) directory = QStringLiteral("/");
    if (ActionBrowseForDirectory(this, QStringLiteral("Select Destination Directory"), directory))
      m_edtTarget->setText(directory);
    return;
  }
  QString fileName = text;
  if (ActionBrowseForFile(this, kFileTitle, kFileFilter, QString(), fileName)) m_edtTarget->setText(fileName);
}
