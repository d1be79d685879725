/*
 * Builds the two kinds of property page that Subversion actions share. The command page gives
 * subclasses helpers that lay out rows, extend the tab chain and bind controls to action
 * properties by name; m_binder then moves the values on read and write. The switch page instead
 * creates its controls from kSwitchRows and copies them to and from the action's switch store
 * itself. On the command page the order of the helper calls matters, since it sets the tab order
 * and, together with m_securityRow, the place of the rows. The macro at the end defines the
 * per-command switch pages, which differ in the set of switches they show.
 */
#include "PlugIns/Subversion/OrvSubversionBaseFrames.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "PlugIns/Subversion/OrvSubversionBase.h"
#include "PlugIns/Subversion/OrvSubversionDialogs.h"
#include "PlugIns/Subversion/OrvSubversionPageParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

// --- command page base --------------------------------------------------------------------

TSubversionBaseActionFrame::TSubversionBaseActionFrame(QWidget* parent)
    : TSubversionBaseActionFrame(parent, QStringLiteral("Command Options"), true) {
  // The delegated constructor creates these edits but puts neither in the form, so a page has to
  // place them itself, in the order it wants.
  PlaceWorkFolder();
  PlacePath();
}

// Creates the path and work folder edits without adding them to the form. A subclass must place
// m_edtPath or hide it, because a child outside the layout would be drawn over the page's top left
// corner. Passing false for bindBase leaves both edits unbound, for a page that needs its own
// binding order.
TSubversionBaseActionFrame::TSubversionBaseActionFrame(QWidget* parent, const QString& pageName, bool bindBase)
    : QWidget(parent), m_pageName(pageName) {
  InitLayout();
  m_edtPath = ButtonEdit("edtPath", brPaths, brURLs);
  // ButtonEdit has already wired this button to the URL dialog; it is merely hidden until a page
  // calls SetBrowse with a second kind.
  m_edtPath->AltButton()->setVisible(false);
  m_edtWorkFolder = ButtonEdit("edtWorkFolder", brNone, brNone);
  // brNone hid the button and left it without a handler, so it is shown again and given its own. A
  // later SetBrowse on this edit would drop that handler.
  m_edtWorkFolder->Button()->setVisible(true);
  connect(m_edtWorkFolder->Button(), &QToolButton::clicked, this, [this] {
    QString folder = m_edtWorkFolder->text();
    if (ActionBrowseForDirectory(this, QStringLiteral("Select Work Folder"), folder)) m_edtWorkFolder->setText(folder);
  });
  if (bindBase) {
    m_binder.Bind("Path", m_edtPath->Edit());
    m_binder.Bind("WorkFolder", m_edtWorkFolder->Edit());
  }
}

void TSubversionBaseActionFrame::InitLayout() {
  // The stretch after the form takes up spare height, which keeps the rows together at the top.
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(SvnHeading(QStringLiteral("File and folder options"), this));
  m_form = new QFormLayout;
  layout->addLayout(m_form);
  layout->addStretch();
}

void TSubversionBaseActionFrame::ReadActionData(TOrvAction* action) {
  // Kept for the browse dialogs, which take the action as context. The cast gives null for an
  // action of another type, yet the binder still reads from the action passed in.
  m_action = qobject_cast<TOrvSubversionBaseAction*>(action);
  m_binder.Read(action);
}

void TSubversionBaseActionFrame::WriteActionData(TOrvAction* action) { m_binder.Write(action); }

TSvnButtonEdit* TSubversionBaseActionFrame::ButtonEdit(const char* name, TBrowse button, TBrowse alt) {
  auto* edit = new TSvnButtonEdit(name, this, true);
  SetBrowse(edit, button, alt);
  return edit;
}

// Sets what the two buttons of an edit browse for, and may be called again at any time to change
// it. A kind of brNone hides the button and leaves it unconnected.
void TSubversionBaseActionFrame::SetBrowse(TSvnButtonEdit* edit, TBrowse button, TBrowse alt) {
  for (auto [tool, kind] : {std::pair{edit->Button(), button}, std::pair{edit->AltButton(), alt}}) {
    // Drops the handlers this page connected earlier, lambdas included, since they use the page as
    // context. Without it, a second SetBrowse would leave the old dialog connected and one click
    // would open both.
    tool->disconnect(this);
    tool->setVisible(kind != brNone);
    // The init capture is needed because a structured binding can't be captured by plain name
    // before C++20.
    if (kind != brNone) connect(tool, &QToolButton::clicked, this, [this, edit, kind = kind] { Browse(edit, kind); });
  }
}

void TSubversionBaseActionFrame::Browse(TSvnButtonEdit* edit, TBrowse kind) {
  switch (kind) {
    case brFolder: return GenericSinglePathClick(edit);
    case brURL: return GenericSingleURLClick(edit);
    case brURLs: return GenericMultiURLClick(edit);
    case brPaths: {
      QString path = edit->text();
      // The work folder comes from the field as it stands now, so an edit not yet written to the
      // action already counts.
      if (GetSubversionPaths(this, path, m_edtWorkFolder->text(), pdtBoth, m_action)) edit->setText(path);
      return;
    }
    case brNone: return;
  }
}

void TSubversionBaseActionFrame::GenericSinglePathClick(TSvnButtonEdit* edit) {
  // The dialog works on a copy of the text, so a Cancel leaves the field alone. The other click
  // handlers follow the same pattern.
  QString folder = edit->text();
  if (GetSubversionFolder(this, folder, m_action, m_edtWorkFolder->text())) edit->setText(folder);
}

void TSubversionBaseActionFrame::GenericMultiPathClick(TSvnButtonEdit*) {}

void TSubversionBaseActionFrame::GenericSingleURLClick(TSvnButtonEdit* edit) {
  QString url = edit->text();
  if (GetSubversionURL(this, m_action, url)) edit->setText(url);
}

void TSubversionBaseActionFrame::GenericMultiURLClick(TSvnButtonEdit* edit) {
  QString urls = edit->text();
  if (GetSubversionURLs(this, m_action, urls)) edit->setText(urls);
}

// Disables the main button while the text contains a variable; the second button is left as it is.
// Pages call this from textChanged, so it follows loaded text as well as typing.
void TSubversionBaseActionFrame::GenericPathChange(TSvnButtonEdit* edit) {
  edit->Button()->setEnabled(!OrvStringContainsVariable(edit->text()));
}

// Appends at the bottom of the form, even below Security. Rows that belong with the files go
// through AddFileRow instead.
void TSubversionBaseActionFrame::AddRow(const QString& label, QWidget* control) {
  m_form->addRow(label, control);
  FollowInTabs(control);
}

void TSubversionBaseActionFrame::AddHeading(const QString& text) { m_form->addRow(SvnHeading(text, this)); }

void TSubversionBaseActionFrame::AddWidget(QWidget* control) {
  m_form->addRow(control);
  FollowInTabs(control);
}

// Adds a row to the file section. A negative m_securityRow means there is no Security section yet,
// so the row is simply appended; otherwise it goes in just above the Security heading, and the
// index moves down with that heading.
void TSubversionBaseActionFrame::AddFileRow(const QString& label, QWidget* control) {
  if (m_securityRow < 0) return AddRow(label, control);
  m_form->insertRow(m_securityRow++, label, control);
  FollowInTabs(control);
}

// Does the same as AddFileRow for a control that spans both columns, and shares its insertion
// index, so the two can be mixed.
void TSubversionBaseActionFrame::AddFileWidget(QWidget* control) {
  if (m_securityRow < 0) return AddWidget(control);
  m_form->insertRow(m_securityRow++, control);
  FollowInTabs(control);
}

// Appends a control to the page's tab chain, which follows the order of the calls and not the
// position on screen. A file row inserted above Security after AddSecurity is therefore reached
// after the password. A composite must already hold its children when it is passed in, or they are
// not found.
void TSubversionBaseActionFrame::FollowInTabs(QWidget* control) {
  // A button edit or a group takes its focusable parts along, in their own order.
  QList<QWidget*> parts;
  // The bit test also accepts StrongFocus and WheelFocus, which include TabFocus. A control that
  // takes focus itself is added alone, so the inner parts of an editable combo box are not chained
  // separately.
  if (control->focusPolicy() & Qt::TabFocus)
    parts << control;
  else
    for (QWidget* child : control->findChildren<QWidget*>())
      if (child->focusPolicy() & Qt::TabFocus) parts << child;
  for (QWidget* part : parts) {
    // The first part has no predecessor and only becomes the start of the chain.
    if (m_lastInTabs) setTabOrder(m_lastInTabs, part);
    m_lastInTabs = part;
  }
}

// Adds a revision row with a browse button and returns the inner line edit. With emptyStart the
// dialog opens blank instead of on the current text.
QLineEdit* TSubversionBaseActionFrame::AddRevision(const char* property, bool emptyStart) {
  auto* edit = new TSvnButtonEdit("txtRevision", this);
  AddRow(QStringLiteral("Revision :"), edit);
  m_binder.Bind(property, edit->Edit());
  connect(edit->Button(), &QToolButton::clicked, this, [this, edit, emptyStart] {
    // A Cancel keeps the revision the user had.
    QString revision = edit->text();
    if (GetRevision(this, emptyStart ? QString() : edit->text(), revision)) edit->setText(revision);
  });
  return edit->Edit();
}

QLineEdit* TSubversionBaseActionFrame::AddUser(const char* property, const QString& label) {
  auto* edit = Named(new QLineEdit(this), "txtUser");
  AddRow(label, edit);
  m_binder.Bind(property, edit);
  return edit;
}

QLineEdit* TSubversionBaseActionFrame::AddPassword(const char* property) {
  auto* edit = Named(new TPasswordEdit(this), "txtPassword");
  AddRow(QStringLiteral("Password :"), edit);
  m_binder.Bind(property, edit);
  return edit;
}

// Adds the user and password rows under a heading and marks where later file rows go.
void TSubversionBaseActionFrame::AddSecurity() {
  // Must be taken before the heading is added, so that it is the heading's own index. With work
  // folder and revision in rows 0 and 1 it is 2; Source then goes to row 2, Destination to row 3,
  // and the heading ends up in row 4, as does m_securityRow.
  m_securityRow = m_form->rowCount();
  AddHeading(QStringLiteral("Security"));
  AddUser();
  AddPassword();
}

// Adds a multi-line box bound to the Comment property. It is appended, so it lands below Security
// if that was added first.
void TSubversionBaseActionFrame::AddMessage() {
  AddHeading(QStringLiteral("Commit message"));
  auto* message = Named(new QPlainTextEdit(this), "memMessage");
  message->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  AddWidget(message);
  m_binder.Bind("Comment", message);
}

// Adds and binds both edits as file rows, so they appear above Security even when called last. The
// pair is returned so that a page can attach its own change handlers.
std::pair<TSvnButtonEdit*, TSvnButtonEdit*> TSubversionBaseActionFrame::AddSourceAndDestination(
    TBrowse sourceButton, TBrowse sourceAlt, TBrowse destinationButton, TBrowse destinationAlt) {
  auto* source = ButtonEdit("edtSource", sourceButton, sourceAlt);
  AddFileRow(QStringLiteral("Source :"), source);
  auto* destination = ButtonEdit("edtDestination", destinationButton, destinationAlt);
  AddFileRow(QStringLiteral("Destination :"), destination);
  m_binder.Bind("Source", source->Edit());
  m_binder.Bind("Destination", destination->Edit());
  return {source, destination};
}

void TSubversionBaseActionFrame::AddTargets() {
  AddHeading(QStringLiteral("Options"));
  auto* targets = new TSvnButtonEdit("txtTargets", this);
  AddRow(QStringLiteral("Targets :"), targets);
  m_binder.Bind("Targets", targets->Edit());
  connect(targets->Button(), &QToolButton::clicked, this, [this, targets] {
    QString file = targets->text();
    if (ActionBrowseForFile(this, QStringLiteral("Select Targets File"), QStringLiteral("All Files (*.*)|*.*"),
                            QString(), file))
      targets->setText(file);
  });
}

// Meant to be called once per page, as the page has a single path edit; likewise for the work
// folder below.
void TSubversionBaseActionFrame::PlacePath(const QString& label) { AddFileRow(label, m_edtPath); }

void TSubversionBaseActionFrame::PlaceWorkFolder(const QString& label) { AddFileRow(label, m_edtWorkFolder); }

// --- switch page --------------------------------------------------------------------------

namespace {

// One row of the switch page. Whether it becomes a check box or a text row is not stored here but
// comes from SVNOptionTable.
struct TSwitchRow {
  TSVNOption option;
  const char* name;
  const char* text;    // label of a text row, caption of a flag
  const char* title;   // browse title; none for the encoding and the flags
  const char* filter;  // file filter; none browses for a folder
};

// The order here is the order on the page. The auto-props, no-auto-props and non-interactive rows
// must stay, and stay flags, because the constructor wires up the check boxes made from them.
const TSwitchRow kSwitchRows[] = {
    {svoConfigDir, "edtConfigDir", "Config directory :", "Select SVN Configuration Directory", nullptr},
    {svoEditorCmd, "txtEditorCommand", "External editor :", "Select Diff3 Command", "Executable Files (*.exe)|*.exe"},
    {svoDiff3Cmd, "txtDiff3Command", "Path to diff3.exe :", "Select Diff3 Command File", "All Files (*.*)|*.*"},
    {svoFile, "txtArgsFile", "Commit message file :", "Select ArgsFile", "All Files (*.*)|*.*"},
    {svoEncoding, "cboEncoding", "Encoding :", nullptr, nullptr},
    {svoQuiet, "cxQuiet", "Output minimum text (--quiet)", nullptr, nullptr},
    {svoNonRecursive, "cxNoRecurse", "Don't recurse into subdirectories (--non-recursive)", nullptr, nullptr},
    {svoAutoprops, "cxAutoProps", "Set properties automatically (--auto-props)", nullptr, nullptr},
    {svoNoAutoprops, "cxNoAutoProps", "Don't set properties automatically (--no-auto-props)", nullptr, nullptr},
    {svoForce, "cxForce", "Override any warnings (--force)", nullptr, nullptr},
    {svoNoAuthCache, "cxNoAuthCache", "Don't cache authentication information locally (--no-auth-cache)", nullptr,
     nullptr},
    {svoNonInteractive, "cxNonInteractive", "Non interactive (--non-interactive)", nullptr, nullptr},
    {svoRecursive, "cxRecursive", "Recursive (--recursive)", nullptr, nullptr},
};

const QString kUsageWarning = QStringLiteral(
    "Turning Non-Interactive off may affect Orvanto's ability to process this action, and could result in Orvanto "
    "APPEARING to hang when the action in run. It is strongly recommended that you do NOT turn off this option.\n\n"
    "Click OK to take your chances, or CANCEL to leave the Non-Interactive switch turned on.");

}  // namespace

// The empty set makes all the switches visible.
TSubversionBaseOptionFrame::TSubversionBaseOptionFrame(QWidget* parent) : TSubversionBaseOptionFrame(parent, {}) {}

// Creates a control for each table row, whatever the visible set says, then hides those not
// wanted. Reading and writing can thus treat all pages alike.
TSubversionBaseOptionFrame::TSubversionBaseOptionFrame(QWidget* parent, const QSet<TSVNOption>& visible)
    : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(SvnHeading(QStringLiteral("General options"), this));
  auto* form = new QFormLayout;
  layout->addLayout(form);
  layout->addStretch();
  for (const TSwitchRow& row : kSwitchRows) {
    // Exactly one of edit, combo and box is filled in below, and the label stays null for a flag.
    // ReadActionData and WriteActionData pick the transfer by testing which one is set.
    TControl control{row.option, nullptr, nullptr, nullptr, nullptr, nullptr};
    if (SVNOptionTable(row.option).Kind == svkFlag) {
      control.box = Named(new QCheckBox(QString::fromLatin1(row.text), this), row.name);
      control.row = control.box;
      form->addRow(control.box);
    } else {
      if (row.option == svoEncoding) {
        control.combo = Named(new QComboBox(this), row.name);
        // Editable, so an encoding missing from the list can still be typed or loaded.
        control.combo->setEditable(true);
        control.combo->setMaxVisibleItems(14);
        control.combo->addItems(SvnEncodingNames());
        control.row = control.combo;
      } else {
        auto* edit = new TSvnButtonEdit(row.name, this);
        control.edit = edit->Edit();
        control.row = edit;
        // These point to string literals in the static table, so the click handler can keep the
        // bare pointers.
        const char* title = row.title;
        const char* filter = row.filter;
        connect(edit->Button(), &QToolButton::clicked, this,
                [this, e = control.edit, title, filter] { Browse(e, title, filter); });
      }
      control.label = new QLabel(QString::fromLatin1(row.text), this);
      form->addRow(control.label, control.row);
    }
    // For the cleanup page, {svoConfigDir, svoDiff3Cmd}, the config directory row shows while
    // svoQuiet is not in the set and its check box is hidden.
    const bool shown = visible.isEmpty() || visible.contains(row.option);
    control.row->setVisible(shown);
    // QFormLayout does not hide a label along with its field, so it is done here.
    if (control.label) control.label->setVisible(shown);
    m_controls << control;
    if (row.option == svoAutoprops) m_cxAutoProps = control.box;
    if (row.option == svoNoAutoprops) m_cxNoAutoProps = control.box;
    if (row.option == svoNonInteractive) m_cxNonInteractive = control.box;
  }
  // Ticking one auto-props box clears the other, though both may be off. The clicked signal does
  // not fire on setChecked, so neither loading an action nor the change made here sets off the
  // opposite handler.
  connect(m_cxAutoProps, &QCheckBox::clicked, this, [this](bool checked) {
    if (checked) m_cxNoAutoProps->setChecked(false);
  });
  connect(m_cxNoAutoProps, &QCheckBox::clicked, this, [this](bool checked) {
    if (checked) m_cxAutoProps->setChecked(false);
  });
  connect(m_cxNonInteractive, &QCheckBox::clicked, this, [this](bool checked) { NonInteractiveClicked(checked); });
}

// Copies the switch store into the controls; an action of another type leaves them as they were.
void TSubversionBaseOptionFrame::ReadActionData(TOrvAction* action) {
  m_action = qobject_cast<TOrvSubversionBaseAction*>(action);
  if (!m_action) return;
  for (const TControl& c : m_controls) {
    if (c.box) c.box->setChecked(m_action->GetFlagOption(c.option));
    if (c.edit) c.edit->setText(m_action->GetArgumentOption(c.option));
    if (c.combo) c.combo->setCurrentText(m_action->GetArgumentOption(c.option));
  }
}

// Stores all the controls, hidden ones included, so a read must come first; otherwise flags would
// be stored as off and paths as empty. The target is the action passed in, not the one remembered
// from the read.
void TSubversionBaseOptionFrame::WriteActionData(TOrvAction* action) {
  auto* svn = qobject_cast<TOrvSubversionBaseAction*>(action);
  if (!svn) return;
  for (const TControl& c : m_controls) {
    if (c.box) svn->SetFlagOption(c.option, c.box->isChecked());
    if (c.edit) svn->SetArgumentOption(c.option, c.edit->text());
    if (c.combo) svn->SetArgumentOption(c.option, c.combo->currentText());
  }
}

// A null filter selects the folder dialog, as for the config directory; otherwise a file dialog
// opens with that filter.
void TSubversionBaseOptionFrame::Browse(QLineEdit* edit, const char* title, const char* filter) {
  QString chosen = edit->text();
  const bool accepted =
      filter ? ActionBrowseForFile(this, QString::fromLatin1(title), QString::fromLatin1(filter), QString(), chosen)
             : ActionBrowseForDirectory(this, QString::fromLatin1(title), chosen);
  if (accepted) edit->setText(chosen);
}

// Runs after the user has already changed the box. Turning the switch off needs confirmation, and
// a refusal ticks it again; setChecked does not emit clicked, so this does not call itself.
void TSubversionBaseOptionFrame::NonInteractiveClicked(bool checked) {
  if (checked) return;
  if (!OrvUIServices(this).Confirm(this, QStringLiteral(" Usage Warning"), kUsageWarning))
    m_cxNonInteractive->setChecked(true);
}

// Defines the constructor of one per-command page from the switches it shows. Their order is
// irrelevant, as they become a set and the page keeps the order of kSwitchRows. An empty list
// would show all the switches.
#define ORV_SVN_OPTION_FRAME(Name, ...) \
  Name::Name(QWidget* parent) : TSubversionBaseOptionFrame(parent, {__VA_ARGS__}) {}

ORV_SVN_OPTION_FRAME(TSubversionAddOptionFrame, svoConfigDir, svoQuiet, svoNonRecursive, svoAutoprops, svoNoAutoprops,
                     svoForce)
ORV_SVN_OPTION_FRAME(TSubversionCheckoutOptionFrame, svoConfigDir, svoDiff3Cmd, svoQuiet, svoNonRecursive, svoForce,
                     svoNoAuthCache, svoNonInteractive)
ORV_SVN_OPTION_FRAME(TSubversionCleanupOptionFrame, svoConfigDir, svoDiff3Cmd)
ORV_SVN_OPTION_FRAME(TSubversionCommitOptionFrame, svoConfigDir, svoFile, svoEncoding, svoQuiet, svoNonRecursive,
                     svoNoAuthCache, svoNonInteractive)
ORV_SVN_OPTION_FRAME(TSubversionCopyOptionFrame, svoConfigDir, svoFile, svoEncoding, svoQuiet, svoNoAuthCache,
                     svoNonInteractive)
ORV_SVN_OPTION_FRAME(TSubversionDeleteOptionsFrame, svoConfigDir, svoQuiet)
ORV_SVN_OPTION_FRAME(TSubversionExportOptionFrame, svoConfigDir, svoQuiet, svoNonRecursive, svoForce, svoNoAuthCache)
ORV_SVN_OPTION_FRAME(TSubversionImportOptionFrame, svoConfigDir, svoEditorCmd, svoFile, svoEncoding, svoQuiet,
                     svoNonRecursive, svoAutoprops, svoNoAutoprops, svoNoAuthCache, svoNonInteractive)
ORV_SVN_OPTION_FRAME(TSubversionInfoOptionFrame, svoConfigDir, svoFile, svoNoAuthCache, svoNonInteractive)
ORV_SVN_OPTION_FRAME(TSubversionMkDirOptionFrame, svoConfigDir, svoEditorCmd, svoFile, svoEncoding, svoQuiet,
                     svoNoAuthCache, svoNonInteractive)
ORV_SVN_OPTION_FRAME(TSubversionRevertOptionFrame, svoConfigDir, svoQuiet, svoRecursive)
ORV_SVN_OPTION_FRAME(TSubversionStatusOptionFrame, svoConfigDir, svoQuiet, svoNonRecursive, svoNoAuthCache,
                     svoNonInteractive)
ORV_SVN_OPTION_FRAME(TSubversionSwitchOptionFrame, svoConfigDir, svoDiff3Cmd, svoFile, svoQuiet, svoNonRecursive,
                     svoNoAuthCache, svoNonInteractive)
ORV_SVN_OPTION_FRAME(TSubversionUpdateOptionFrame, svoConfigDir, svoDiff3Cmd, svoQuiet, svoNonRecursive, svoNoAuthCache,
                     svoNonInteractive)
