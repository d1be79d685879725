/*
 * Builds the option pages that edit the stored library path of each compiler version and platform.
 * A table of groups given to the base constructor yields one edit per pair, recorded in m_fields,
 * and that list then drives reading, writing and enabling. The first page also holds the registry
 * check box: a click disables its own paths and is passed on, through the owner given to InitPage,
 * to the pages that implement IOrvDelphiOptionsPage. Edited paths reach the options object only in
 * WriteOptions.
 */
#include "PlugIns/DelphiPackage/Pages/OrvDelphiLibPathOptionsFrames.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Forms/OrvPathEditor.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiOptions.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A platform outside the switch gets an empty caption, so one added to a group table needs a case
// here too.
const char* PlatformLabel(TPlatform platform) {
  switch (platform) {
    case Win32: return "Win32 :";
    case Win64: return "Win64 :";
    case Win64x: return "Win64x :";
    case OSX32: return "OSX32 :";
    case OSX64: return "OSX64 :";
    case OSXARM64: return "OSXArm64 :";
    case Linux64: return "Linux64 :";
  }
  return "";
}

// A pair missing from the stored paths gives a null string, and the constructor would then name
// its widgets just "edt" and "btn".
QString KeyOf(TCompilerVersion version, TPlatform platform) {
  for (const TOrvDelphiOptions::TStoredPath& path : TOrvDelphiOptions::StoredPaths())
    if (path.version == version && path.platform == platform) return path.key;
  return QString();
}

// Shared by several group tables below, so a change here adds or removes fields on each page that
// uses the list.
const QList<TPlatform> kDesktop = {Win32, Win64, OSX32};
const QList<TPlatform> kWin32 = {Win32};

}  // namespace

// Lays out a heading row per group, then a row per platform. With two groups of six platforms, as
// on the first page, the headings land in rows 0 and 7, the fields in rows 1 to 6 and 8 to 13, and
// m_fields gets 12 entries.
TOrvDelphiLibPathOptFrame::TOrvDelphiLibPathOptFrame(QWidget* parent, const QString& pageName,
                                                     const QString& heading, const QList<TGroup>& groups,
                                                     bool withUseReg)
    : QWidget(parent), m_pageName(pageName) {
  auto* layout = new QVBoxLayout(this);
  auto* title = Named(new QLabel(heading, this), "lblHeading");
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  layout->addWidget(title);
  // Without the switch m_chkUseReg stays null, so code shared by all pages must not dereference
  // it.
  if (withUseReg) {
    m_chkUseReg = Named(new QCheckBox(QStringLiteral("Use registry for library paths"), this), "chkUseReg");
    layout->addWidget(m_chkUseReg);
  }
  auto* panel = Named(new QGroupBox(this), "gbPaths");
  m_gbPaths = panel;
  auto* grid = new QGridLayout(panel);
  int row = 0;
  for (const TGroup& group : groups) {
    // The increment leaves row at the group's first platform. The heading starts in column 0 and
    // the platform captions in column 1, which indents them.
    grid->addWidget(new QLabel(QLatin1String(group.label), panel), row++, 0, 1, 3);
    for (TPlatform platform : group.platforms) {
      const QString key = KeyOf(group.version, platform);
      auto* edit = new QLineEdit(panel);
      // The object names are built from the stored key, so a renamed key renames the widgets as
      // well.
      edit->setObjectName(QStringLiteral("edt") + key);
      auto* button = new QToolButton(panel);
      button->setObjectName(QStringLiteral("btn") + key);
      button->setText(QStringLiteral("..."));
      button->setToolTip(QStringLiteral("Click to Edit Path"));
      grid->addWidget(new QLabel(QLatin1String(PlatformLabel(platform)), panel), row, 1);
      grid->addWidget(edit, row, 2);
      grid->addWidget(button, row, 3);
      // The edit pointer is captured by value, because the loop's variables are gone when the
      // button is clicked.
      connect(button, &QToolButton::clicked, this, [this, edit] { EditField(edit); });
      m_fields.append({group.version, platform, edit});
      ++row;
    }
  }
  // Column 2 holds the edits and takes the spare width.
  grid->setColumnStretch(2, 1);
  layout->addWidget(panel);
  auto* note = Named(new QLabel(QStringLiteral("These paths are the initial library path of new Build Delphi actions. "
                                               "With \"Use registry for library paths\" checked, new actions always "
                                               "follow the library path of the IDE."),
                                this),
                     "lblNote");
  note->setWordWrap(true);
  layout->addWidget(note);
  layout->addStretch();
}

// Texts and enabled state come from the same object, so a page is right after loading without a
// message from the first page. Null or another kind of options object leaves it unchanged.
void TOrvDelphiLibPathOptFrame::ReadOptions(TOrvOptionsObject* object) {
  auto* options = qobject_cast<TOrvDelphiOptions*>(object);
  if (!options) return;
  for (const TField& field : m_fields) field.edit->setText(options->GetLibraryPath(field.version, field.platform));
  SetPathsEnabled(!options->GetUseReg());
}

// Disabled fields are written too, so the stored paths survive while the registry is in use.
void TOrvDelphiLibPathOptFrame::WriteOptions(TOrvOptionsObject* object) {
  auto* options = qobject_cast<TOrvDelphiOptions*>(object);
  if (!options) return;
  // The setters mark the options modified only on a change.
  for (const TField& field : m_fields) options->SetLibraryPath(field.version, field.platform, field.edit->text());
}

void TOrvDelphiLibPathOptFrame::SetPathsEnabled(bool enabled) {
  // The panel takes the captions and browse buttons with it, which have no enabled state set of
  // their own.
  m_gbPaths->setEnabled(enabled);
  // An edit disabled by itself stays disabled when its parent is enabled again, so the loop has to
  // run in both directions.
  for (const TField& field : m_fields) field.edit->setEnabled(enabled);
}

// There is no action behind an options page, so the editor gets a null one and help topic 0. The
// field changes only when the editor returns true.
void TOrvDelphiLibPathOptFrame::EditField(QLineEdit* edit) {
  QString path = edit->text();
  if (EditPath(nullptr, path, QStringLiteral("Library Path"), QStringLiteral("Library Paths"), QString(), 0,
               QLatin1Char(';'), poSelectDir, false))
    edit->setText(path);
}

// Passing true for withUseReg creates the check box, which the methods of this class use without a
// null test.
TOrvDelphiLibPathOptFrame1::TOrvDelphiLibPathOptFrame1(QWidget* parent)
    : TOrvDelphiLibPathOptFrame(parent, QStringLiteral("Lib Paths"), QStringLiteral("Delphi library paths"),
                                {{Delphi12, "Delphi 12 :", {Win32, Win64, Win64x, OSX64, OSXARM64, Linux64}},
                                 {Delphi13, "Delphi 13 :", {Win32, Win64, Win64x, OSX64, OSXARM64, Linux64}}},
                                true) {
  // Unlike toggled, clicked is not emitted by setChecked, so loading the options sends nothing to
  // the other pages; they read the flag themselves.
  connect(m_chkUseReg, &QCheckBox::clicked, this, &TOrvDelphiLibPathOptFrame1::UseRegClicked);
}

void TOrvDelphiLibPathOptFrame1::ReadOptions(TOrvOptionsObject* object) {
  auto* options = qobject_cast<TOrvDelphiOptions*>(object);
  if (!options) return;
  // The box and the enabled state set by the base both come from GetUseReg, so they agree after a
  // load.
  m_chkUseReg->setChecked(options->GetUseReg());
  TOrvDelphiLibPathOptFrame::ReadOptions(object);
}

void TOrvDelphiLibPathOptFrame1::WriteOptions(TOrvOptionsObject* object) {
  auto* options = qobject_cast<TOrvDelphiOptions*>(object);
  if (!options) return;
  TOrvDelphiLibPathOptFrame::WriteOptions(object);
  // The base knows nothing of the box, so the flag is stored here, after the paths.
  options->SetUseReg(m_chkUseReg->isChecked());
}

// Passes on the state of the box, not the stored flag, which does not change before WriteOptions.
void TOrvDelphiLibPathOptFrame1::UseRegClicked() {
  const bool useRegistry = m_chkUseReg->isChecked();
  SetPathsEnabled(!useRegistry);
  // Until InitPage has supplied an owner, a click affects this page alone.
  if (!m_owner) return;
  // The cast skips pages without the interface. This page lacks it too, which is why its own paths
  // were set above.
  for (QWidget* page : m_owner->OptionPages())
    if (auto* follower = qobject_cast<IOrvDelphiOptionsPage*>(page)) follower->UseRegForLibraryPathChanged(useRegistry);
}

// OSXARM64 joins with Delphi 11, so the page has 5 + 5 + 6 = 16 fields.
TOrvDelphiLibPathOptFrame2::TOrvDelphiLibPathOptFrame2(QWidget* parent)
    : TOrvDelphiLibPathFollowerFrame(parent, QStringLiteral("Lib Paths 2"), QStringLiteral("Delphi library paths"),
                                     {{Delphi10_3, "Delphi 10.3 :", {Win32, Win64, OSX32, OSX64, Linux64}},
                                      {Delphi10_4, "Delphi 10.4 :", {Win32, Win64, OSX32, OSX64, Linux64}},
                                      {Delphi11, "Delphi 11 :", {Win32, Win64, OSX32, OSX64, OSXARM64, Linux64}}},
                                     false) {}

// Delphi 10.2 spells out its own list because it adds Linux64 to the desktop three: 3 x 3 + 4 = 13
// fields.
TOrvDelphiLibPathOptFrame3::TOrvDelphiLibPathOptFrame3(QWidget* parent)
    : TOrvDelphiLibPathFollowerFrame(parent, QStringLiteral("Lib Paths 3"), QStringLiteral("Delphi library paths"),
                                     {{DelphiXE8, "Delphi XE8 :", kDesktop},
                                      {Delphi10Seattle, "Delphi 10 :", kDesktop},
                                      {Delphi10Berlin, "Delphi 10.1 :", kDesktop},
                                      {Delphi10Tokyo, "Delphi 10.2 :", {Win32, Win64, OSX32, Linux64}}},
                                     false) {}

// Four generations with the same three platforms give 12 fields under four headings.
TOrvDelphiLibPathOptFrame4::TOrvDelphiLibPathOptFrame4(QWidget* parent)
    : TOrvDelphiLibPathFollowerFrame(parent, QStringLiteral("Lib Paths 4"), QStringLiteral("Delphi library paths"),
                                     {{DelphiXE4, "Delphi XE4 :", kDesktop},
                                      {DelphiXE5, "Delphi XE5 :", kDesktop},
                                      {DelphiXE6, "Delphi XE6 :", kDesktop},
                                      {DelphiXE7, "Delphi XE7 :", kDesktop}},
                                     false) {}

// Delphi XE has Win32 alone and the other two have three platforms each, so there are 1 + 3 + 3 =
// 7 fields.
TOrvDelphiLibPathOptFrame5::TOrvDelphiLibPathOptFrame5(QWidget* parent)
    : TOrvDelphiLibPathFollowerFrame(parent, QStringLiteral("Lib Paths 5"), QStringLiteral("Delphi Library Paths"),
                                     {{DelphiXE, "Delphi XE :", kWin32},
                                      {DelphiXE2, "Delphi XE2 :", kDesktop},
                                      {DelphiXE3, "Delphi XE3 :", kDesktop}},
                                     false) {}

// The button of these fields opens the same editor as on the other pages.
TOrvDelphiLibPathOptFrame6::TOrvDelphiLibPathOptFrame6(QWidget* parent)
    : TOrvDelphiLibPathFollowerFrame(parent, QStringLiteral("Lib Paths 6"), QStringLiteral("Delphi Library Paths"),
                                     {{Delphi3, "Delphi 3 :", kWin32},
                                      {Delphi4, "Delphi 4 :", kWin32},
                                      {Delphi5, "Delphi 5 :", kWin32},
                                      {Delphi6, "Delphi 6 :", kWin32},
                                      {Delphi7, "Delphi 7 :", kWin32},
                                      {BCB3, "BCB 3 :", kWin32},
                                      {BCB4, "BCB 4 :", kWin32},
                                      {BCB5, "BCB 5 :", kWin32},
                                      {BCB6, "BCB 6 :", kWin32},
                                      {Delphi2005, "Delphi 2005 :", kWin32},
                                      {Delphi2006, "Delphi 2006 :", kWin32},
                                      {Delphi2007, "Delphi 2007 :", kWin32},
                                      {Delphi2009, "Delphi 2009 :", kWin32},
                                      {Delphi2010, "Delphi 2010 :", kWin32}},
                                     false) {}
