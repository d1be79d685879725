/*
 * Builds the property page shared by the Subversion command actions and supplies the pieces from
 * which derived pages assemble theirs. The constructors lay out an empty form and create the path
 * and work folder edits; placing an edit puts it in the form and links it into the tab chain, and
 * binding it to a property name lets the binder carry its value to and from an action. Browse
 * buttons run through one dispatcher that opens the matching dialog and writes the result back
 * into the edit that fired. The form, the binder, the last control in the tab chain and the row of
 * the security heading are shared state, so the order of the calls shapes the page.
 */
#include "PlugIns/Subversion/OrvSubversionBaseActionFrame.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "PlugIns/Subversion/OrvSubversionBase.h"
#include "PlugIns/Subversion/OrvSubversionFolderDialog.h"
#include "PlugIns/Subversion/OrvSubversionPageParts.h"
#include "PlugIns/Subversion/OrvSubversionPathDialog.h"
#include "PlugIns/Subversion/OrvSubversionRepositoryBuilder.h"
#include "PlugIns/Subversion/OrvSubversionRepositoryDialog.h"
#include "PlugIns/Subversion/OrvSubversionRevisionDialog.h"
#include "PlugIns/Subversion/OrvSubversionUtils.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

// The delegated constructor creates the path edit first, yet the work folder is placed first, so
// it gets the upper row and comes earlier in the tab order.
TSubversionBaseActionFrame::TSubversionBaseActionFrame(QWidget* parent)
    : TSubversionBaseActionFrame(parent, QStringLiteral("Command Options"), true) {
  PlaceWorkFolder();
  PlacePath();
}

TSubversionBaseActionFrame::TSubversionBaseActionFrame(QWidget* parent, const QString& pageName, bool bindBase)
    : QWidget(parent), m_pageName(pageName) {
  InitLayout();
  m_edtPath = ButtonEdit("edtPath", brPaths, brURLs);
  // Hides the second button but leaves its URL handler connected, so a derived page only has to
  // make the button visible again to offer it.
  m_edtPath->AltButton()->setVisible(false);
  m_edtWorkFolder = ButtonEdit("edtWorkFolder", brNone, brNone);
  m_edtWorkFolder->Button()->setVisible(true);
  // Folder browsing is not one of the TBrowse kinds, so this button is wired by hand. A later
  // SetBrowse on this edit would drop the connection.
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
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(SvnHeading(QStringLiteral("File and folder options"), this));
  m_form = new QFormLayout;
  layout->addLayout(m_form);
  layout->addStretch();
}

void TSubversionBaseActionFrame::ReadActionData(TOrvAction* action) {
  // The cast gives null for an action of another class. The pointer is kept for the browse
  // dialogs, which receive it on a later click.
  m_action = qobject_cast<TOrvSubversionBaseAction*>(action);
  m_binder.Read(action);
}

void TSubversionBaseActionFrame::WriteActionData(TOrvAction* action) { m_binder.Write(action); }

TSvnButtonEdit* TSubversionBaseActionFrame::ButtonEdit(const char* name, TBrowse button, TBrowse alt) {
  auto* edit = new TSvnButtonEdit(name, this, true);
  SetBrowse(edit, button, alt);
  return edit;
}

void TSubversionBaseActionFrame::SetBrowse(TSvnButtonEdit* edit, TBrowse button, TBrowse alt) {
  for (auto [tool, kind] : {std::pair{edit->Button(), button}, std::pair{edit->AltButton(), alt}}) {
    // Drops the handlers this page connected earlier, so a second call replaces the choice.
    // Without it, changing brURL to brFolder would open both dialogs on one click.
    tool->disconnect(this);
    tool->setVisible(kind != brNone);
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
      // The dialog works on a copy of the text, and the edit changes only when the call returns
      // true. The work folder is read at click time, so an edit not yet written to the action
      // already counts.
      if (GetSubversionPaths(this, path, m_edtWorkFolder->text(), pdtBoth, m_action)) edit->setText(path);
      return;
    }
    case brNone: return;
  }
}

void TSubversionBaseActionFrame::GenericSinglePathClick(TSvnButtonEdit* edit) {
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

void TSubversionBaseActionFrame::GenericPathChange(TSvnButtonEdit* edit) {
  edit->Button()->setEnabled(!OrvStringContainsVariable(edit->text()));
}

void TSubversionBaseActionFrame::AddRow(const QString& label, QWidget* control) {
  m_form->addRow(label, control);
  FollowInTabs(control);
}

void TSubversionBaseActionFrame::AddHeading(const QString& text) { m_form->addRow(SvnHeading(text, this)); }

void TSubversionBaseActionFrame::AddWidget(QWidget* control) {
  m_form->addRow(control);
  FollowInTabs(control);
}

void TSubversionBaseActionFrame::AddFileRow(const QString& label, QWidget* control) {
  if (m_securityRow < 0) return AddRow(label, control);
  // Inserting at the heading's row pushes the heading down by one, and the increment follows it.
  // With the heading at row 2, the new control takes row 2, the heading moves to 3 and
  // m_securityRow becomes 3, so the next file row lands below this one and still above the
  // heading.
  m_form->insertRow(m_securityRow++, label, control);
  FollowInTabs(control);
}

void TSubversionBaseActionFrame::AddFileWidget(QWidget* control) {
  if (m_securityRow < 0) return AddWidget(control);
  // Same bookkeeping as in AddFileRow, for a control that spans both columns.
  m_form->insertRow(m_securityRow++, control);
  FollowInTabs(control);
}

void TSubversionBaseActionFrame::FollowInTabs(QWidget* control) {
  // A button edit or a group takes its focusable parts along, in their own order.
  QList<QWidget*> parts;
  // A control that takes tab focus itself joins the chain as one stop; otherwise its descendants
  // that accept tab focus are linked one after another. Controls that accept neither are left out.
  if (control->focusPolicy() & Qt::TabFocus)
    parts << control;
  else
    for (QWidget* child : control->findChildren<QWidget*>())
      if (child->focusPolicy() & Qt::TabFocus) parts << child;
  for (QWidget* part : parts) {
    // The first control placed has no predecessor, so it only becomes the start of the chain.
    if (m_lastInTabs) setTabOrder(m_lastInTabs, part);
    m_lastInTabs = part;
  }
}

QLineEdit* TSubversionBaseActionFrame::AddRevision(const char* property, bool emptyStart) {
  auto* edit = new TSvnButtonEdit("txtRevision", this);
  AddRow(QStringLiteral("Revision :"), edit);
  m_binder.Bind(property, edit->Edit());
  connect(edit->Button(), &QToolButton::clicked, this, [this, edit, emptyStart] {
    // A Cancel keeps the revision the user had.
    QString revision = edit->text();
    // With emptyStart the dialog begins without a revision, while the result variable still starts
    // from the edit's text.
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

void TSubversionBaseActionFrame::AddSecurity() {
  // Must be read before the heading is added: the row count is the index the next row will get.
  // With two rows present it is 2, the heading's own row; read afterwards it would be 3, and file
  // rows would end up under the heading.
  m_securityRow = m_form->rowCount();
  AddHeading(QStringLiteral("Security"));
  AddUser();
  AddPassword();
}

void TSubversionBaseActionFrame::AddMessage() {
  AddHeading(QStringLiteral("Commit message"));
  auto* message = Named(new QPlainTextEdit(this), "memMessage");
  message->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  AddWidget(message);
  // The action keeps its Comment property as the argument of the svoMessage switch.
  m_binder.Bind("Comment", message);
}

std::pair<TSvnButtonEdit*, TSvnButtonEdit*> TSubversionBaseActionFrame::AddSourceAndDestination(
    TBrowse sourceButton, TBrowse sourceAlt, TBrowse destinationButton, TBrowse destinationAlt) {
  auto* source = ButtonEdit("edtSource", sourceButton, sourceAlt);
  // Going through AddFileRow keeps both rows above the security heading even when AddSecurity ran
  // first.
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

// Only places the edit. A page constructed with bindBase false must also bind Path itself, or its
// text is neither loaded nor stored; the same holds for WorkFolder below.
void TSubversionBaseActionFrame::PlacePath(const QString& label) { AddFileRow(label, m_edtPath); }

void TSubversionBaseActionFrame::PlaceWorkFolder(const QString& label) { AddFileRow(label, m_edtWorkFolder); }
