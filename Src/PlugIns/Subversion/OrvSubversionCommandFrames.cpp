/*
 * Assembles the command page of each Subversion action from the helpers of
 * TSubversionBaseActionFrame. Most of the work is done in the constructors, which place rows and
 * bind controls to properties by name, after which the base class moves the values. Helper calls
 * run in tab order, while file rows added after AddSecurity still appear above it. A few pages add
 * rules of their own that enable controls according to a check box, and these are applied again
 * after a read.
 */
#include "PlugIns/Subversion/OrvSubversionCommandFrames.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "PlugIns/Subversion/OrvSubversionPageParts.h"
#include "PlugIns/Subversion/OrvSubversionUtils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {

const QString kDetails = QStringLiteral("Details");

QPlainTextEdit* MessageEdit(QWidget* parent, const char* name) {
  auto* edit = Named(new QPlainTextEdit(parent), name);
  edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  return edit;
}

}  // namespace

TSubversionAddFrame::TSubversionAddFrame(QWidget* parent) : TSubversionBaseActionFrame(parent, kDetails, true) {
  PlaceWorkFolder();
  PlacePath();
  AddTargets();
}

TSubversionCheckoutFrame::TSubversionCheckoutFrame(QWidget* parent)
    : TSubversionBaseActionFrame(parent, kDetails, true) {
  // Source and Destination take the place of the path here. The hidden edit remains bound to Path
  // by the base constructor.
  m_edtPath->setVisible(false);
  PlaceWorkFolder();
  AddRevision();
  AddSecurity();
  TSvnButtonEdit* destination = AddSourceAndDestination(brNone, brURLs, brFolder, brNone).second;
  connect(destination->Edit(), &QLineEdit::textChanged, this, [this, destination] { GenericPathChange(destination); });
}

TSubversionCleanupFrame::TSubversionCleanupFrame(QWidget* parent) : TSubversionBaseActionFrame(parent) {}

// The message box is a member because ValidatePage looks at it again.
TSubversionCommitFrame::TSubversionCommitFrame(QWidget* parent)
    : TSubversionBaseActionFrame(parent, kDetails, true), m_memMessage(MessageEdit(this, "memMessage")) {
  PlacePath(QStringLiteral("Items to commit :"));
  AddSecurity();
  AddHeading(QStringLiteral("Commit message"));
  AddWidget(m_memMessage);
  m_binder.Bind("Comment", m_memMessage);
  // Called last, so it comes last in the tab order, but its row goes above Security: the items are
  // in row 0, m_securityRow is 1, and the work folder takes row 1.
  PlaceWorkFolder();
}

// An empty message brings up a warning but does not block the page, as the result is true either
// way. A message of spaces alone counts as filled in.
bool TSubversionCommitFrame::ValidatePage(QString&) {
  if (m_memMessage->toPlainText().isEmpty())
    OrvUIServices(this).ShowMessage(this, QStringLiteral("Error"),
                                    QStringLiteral("Warning: the commit message is empty"));
  return true;
}

TSubversionCopyFrame::TSubversionCopyFrame(QWidget* parent) : TSubversionBaseActionFrame(parent, kDetails, true) {
  m_edtPath->setVisible(false);
  PlaceWorkFolder();
  TSvnButtonEdit* destination = AddSourceAndDestination(brFolder, brURL, brFolder, brURL).second;
  // Both destination buttons browse on this page, so both are switched off for text with a
  // variable; GenericPathChange would handle just the first.
  connect(destination->Edit(), &QLineEdit::textChanged, this, [destination](const QString& text) {
    const bool browsable = !OrvStringContainsVariable(text);
    destination->Button()->setEnabled(browsable);
    destination->AltButton()->setEnabled(browsable);
  });
  AddRevision();
  AddSecurity();
  AddMessage();
  auto* serverSide = Named(new QCheckBox(QStringLiteral("Server side copy"), this), "chkServerSideCopy");
  serverSide->setToolTip(
      QStringLiteral("Enable this option when both source and destination are server side "
                     "locations and a working folder is not required"));
  AddWidget(serverSide);
  m_binder.Bind("ServerSideCopy", serverSide);
  // A server side copy needs no working folder, so the rule greys the field out; its text is kept.
  m_binder.SetRule([this, serverSide] { m_edtWorkFolder->setEnabled(!serverSide->isChecked()); });
}

TSubversionDeleteFrame::TSubversionDeleteFrame(QWidget* parent)
    : TSubversionBaseActionFrame(parent, QStringLiteral("Delete Options"), true) {
  PlacePath();
  PlaceWorkFolder();
  auto* comment = Named(new QLineEdit(this), "RzEditComment");
  AddRow(QStringLiteral("Commit message :"), comment);
  m_binder.Bind("Comment", comment);
}

TSubversionExportFrame::TSubversionExportFrame(QWidget* parent) : TSubversionBaseActionFrame(parent, kDetails, true) {
  m_edtPath->setVisible(false);
  PlaceWorkFolder();
  AddRevision();
  AddSecurity();
  AddSourceAndDestination(brFolder, brURL, brFolder, brNone);
}

TSubversionGenericFrame::TSubversionGenericFrame(QWidget* parent) : TSubversionBaseActionFrame(parent, kDetails, true) {
  PlacePath();
  PlaceWorkFolder();
  AddHeading(QStringLiteral("Command line"));
  auto* commandLine = MessageEdit(this, "memCommandLine");
  AddWidget(commandLine);
  m_binder.Bind("CommandLine", commandLine);
  AddHeading(QStringLiteral("Subversion command"));
  auto* command = Named(new QComboBox(this), "cbCommand");
  // Editable, so that setCurrentText can show a stored command missing from the list; a fixed list
  // would keep its old selection.
  command->setEditable(true);
  command->addItems({"checkout", "update",   "commit",  "add",      "rm",      "import",  "status",  "info",
                     "revert",   "resolved", "cleanup", "proplist", "propget", "propset", "propdel", "propedit",
                     "diff",     "log",      "cp",      "mv",       "switch",  "merge",   "mkdir"});
  AddWidget(command);
  // Any typed word is stored as typed.
  m_binder.BindCustom(
      "SubVersionCommand", [command](const QVariant& v) { command->setCurrentText(v.toString()); },
      [command] { return QVariant(command->currentText()); }, {command});
  AddSecurity();
}

TSubversionImportFrame::TSubversionImportFrame(QWidget* parent) : TSubversionBaseActionFrame(parent, kDetails, true) {
  m_edtPath->setVisible(false);
  PlaceWorkFolder();
  AddSecurity();
  AddMessage();
  // Added after the message but still placed above Security: with the work folder in row 0, Source
  // takes row 1 and Destination row 2. The destination has just its second button, for a URL.
  AddSourceAndDestination(brFolder, brNone, brNone, brURL);
}

TSubversionMkDirFrame::TSubversionMkDirFrame(QWidget* parent)
    : TSubversionBaseActionFrame(parent, kDetails, true),
      m_chkServerSideDir(Named(new QCheckBox(QStringLiteral("Server side directory"), this), "chkServerSideDir")) {
  PlaceWorkFolder();
  // The base constructor hid the second button of the path; this call shows it again and
  // reconnects both.
  SetBrowse(m_edtPath, brPaths, brURLs);
  PlacePath();
  AddSecurity();
  AddMessage();
  m_chkServerSideDir->setToolTip(
      QStringLiteral("Use this option when creating a server side directory and no working folder is required"));
  AddWidget(m_chkServerSideDir);
  m_binder.Bind("ServerSideDir", m_chkServerSideDir);
  m_binder.SetRule([this] { ApplyServerSideDir(); });
}

// Applies the rule once more after the base read, so the work folder matches the check box just
// loaded.
void TSubversionMkDirFrame::ReadActionData(TOrvAction* action) {
  TSubversionBaseActionFrame::ReadActionData(action);
  ApplyServerSideDir();
}

void TSubversionMkDirFrame::WriteActionData(TOrvAction* action) {
  TSubversionBaseActionFrame::WriteActionData(action);
  ApplyServerSideDir();
}

// Greys out the work folder while the box is ticked, without clearing its text.
void TSubversionMkDirFrame::ApplyServerSideDir() { m_edtWorkFolder->setEnabled(!m_chkServerSideDir->isChecked()); }

TSubversionRevertFrame::TSubversionRevertFrame(QWidget* parent) : TSubversionBaseActionFrame(parent, kDetails, true) {
  PlaceWorkFolder();
  PlacePath();
  AddTargets();
}

// Relocate is read and written first; Source only while it is set.
TSubversionSwitchFrame::TSubversionSwitchFrame(QWidget* parent)
    : TSubversionBaseActionFrame(parent, kDetails, false),
      m_cxRelocate(Named(new QCheckBox(QStringLiteral("Relocate"), this), "cxRelocate")) {
  PlaceWorkFolder();
  // The base was told not to bind its edits, so that Relocate can be bound ahead of Source, whose
  // binding depends on it. Path is bound last, below.
  m_binder.Bind("WorkFolder", m_edtWorkFolder->Edit());
  m_binder.Bind("Relocate", m_cxRelocate);
  auto* destination = ButtonEdit("edtDestination", brURL, brNone);
  AddRow(QStringLiteral("Destination :"), destination);
  AddRevision("Revision", true);
  AddSecurity();
  SetBrowse(m_edtPath, brFolder, brNone);
  PlacePath();
  auto* group = new QGroupBox(this);
  auto* groupForm = new QFormLayout(group);
  m_edtSource = ButtonEdit("edtSource", brURL, brNone);
  m_edtSource->setEnabled(false);
  // Adding the edit to the group's layout makes it a child of the group, which is how FollowInTabs
  // finds it. The group is therefore filled before AddFileWidget is called.
  groupForm->addRow(QStringLiteral("Source :"), m_edtSource);
  groupForm->addRow(m_cxRelocate);
  AddFileWidget(group);
  // Both directions check Relocate: while it is off, loading leaves the edit alone and the getter
  // gives an invalid QVariant instead of the text.
  m_binder.BindCustom(
      "Source",
      [this](const QVariant& v) {
        if (m_cxRelocate->isChecked()) m_edtSource->setText(v.toString());
      },
      [this] { return m_cxRelocate->isChecked() ? QVariant(m_edtSource->text()) : QVariant(); });
  m_binder.Bind("Destination", destination->Edit());
  m_binder.Bind("Path", m_edtPath->Edit());
  connect(m_cxRelocate, &QCheckBox::clicked, this, [this] { RelocateClicked(); });
}

// Loading sets the check box without a clicked signal, so the dependent controls are updated by
// hand.
void TSubversionSwitchFrame::ReadActionData(TOrvAction* action) {
  TSubversionBaseActionFrame::ReadActionData(action);
  RelocateClicked();
}

// Brings the source edit and the path button in line with the check box. Both branches disconnect
// the old handler first, so it can run any number of times without handlers piling up.
void TSubversionSwitchFrame::RelocateClicked() {
  const bool relocate = m_cxRelocate->isChecked();
  m_edtSource->setEnabled(relocate);
  // Relocating, the path names the working copy only; its button browses nothing then.
  if (relocate) {
    // Removes the folder dialog that SetBrowse connected; the button itself stays visible.
    m_edtPath->Button()->disconnect(this);
    connect(m_edtPath->Button(), &QToolButton::clicked, this, [this] { GenericMultiPathClick(m_edtPath); });
  } else {
    SetBrowse(m_edtPath, brFolder, brNone);
  }
}

TSubversionUpdateFrame::TSubversionUpdateFrame(QWidget* parent) : TSubversionBaseActionFrame(parent, kDetails, true) {
  PlaceWorkFolder();
  PlacePath();
  AddRevision();
  AddSecurity();
  AddHeading(QStringLiteral("Action"));
  // Bound to its property like the other fields; nothing else on the page depends on it.
  auto* fail = Named(new QCheckBox(QStringLiteral("Fail on conflicts"), this), "cxFailOnConflicts");
  AddWidget(fail);
  m_binder.Bind("FailOnConflicts", fail);
}
