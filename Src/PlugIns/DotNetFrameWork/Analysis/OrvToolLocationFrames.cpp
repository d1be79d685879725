/*
 * Builds option pages from a table of tool rows, each row giving a label, a property name and a
 * file filter. The base constructor turns each row into an edit with a browse button and binds the
 * edit; ReadOptions and WriteOptions then move all values through the one binder. Most subclasses
 * here just supply a table. The XenoCode page also fills the area above the locations and adds its
 * version choice to the same binder.
 */
#include "PlugIns/DotNetFrameWork/Analysis/OrvToolLocationFrames.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "Core/Sdk/OrvOptions.h"
#include "PlugIns/DotNetFrameWork/Options/OrvXenoCodeOptions.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

// m_edits grows by one per row, so an index means the same tool in m_rows and m_edits; Browse
// relies on that. A TRow keeps bare pointers, so its strings must outlive the page, as literals
// do.
TOrvToolLocationFrame::TOrvToolLocationFrame(const QString& pageName, const QString& heading,
                                             const QString& dialogTitle, const QList<TRow>& rows, QWidget* parent)
    : QWidget(parent), m_pageName(pageName), m_dialogTitle(dialogTitle), m_rows(rows), m_top(new QWidget(this)) {
  auto* group = Named(new QGroupBox(heading, this), "grpLocation");
  auto* grid = new QGridLayout(group);
  for (int i = 0; i < m_rows.size(); ++i) {
    // The property name also forms the object names: FxCopExe gives edtFxCopExe and btnFxCopExe.
    // It must therefore be unique within a page.
    const QByteArray name = m_rows[i].property;
    auto* edit = Named(new QLineEdit(group), ("edt" + name).constData());
    auto* browse = Named(new QToolButton(group), ("btn" + name).constData());
    browse->setText(QStringLiteral("..."));
    // Each tool takes two grid rows, label above edit: tool 1 has its label in row 2 and its edit
    // in row 3. Without a label the upper row stays empty.
    if (*m_rows[i].label) grid->addWidget(new QLabel(QLatin1String(m_rows[i].label), group), 2 * i, 0, 1, 2);
    grid->addWidget(edit, 2 * i + 1, 0);
    grid->addWidget(browse, 2 * i + 1, 1);
    // i is captured by value, because the click comes long after the loop has ended.
    connect(browse, &QToolButton::clicked, this, [this, i] { Browse(i); });
    m_binder.Bind(m_rows[i].property, edit);
    m_edits << edit;
  }
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_top);
  layout->addWidget(group);
  layout->addStretch();
}

// Without an options object the edits keep their text.
void TOrvToolLocationFrame::ReadOptions(TOrvOptionsObject* options) {
  if (options) m_binder.Read(options);
}

// Without an options object nothing is stored.
void TOrvToolLocationFrame::WriteOptions(TOrvOptionsObject* options) {
  if (options) m_binder.Write(options);
}

// The dialog starts at the current text, so in its folder when it has one.
void TOrvToolLocationFrame::Browse(int row) {
  QString file = m_edits[row]->text();
  // file goes in as the starting point and comes back as the choice. The edit changes just when
  // the call returns true.
  if (ActionBrowseForFile(this, m_dialogTitle, QLatin1String(m_rows[row].filter), QString(), file))
    m_edits[row]->setText(file);
}

// The empty label leaves the edit and button on their own, since the heading already names the one
// tool.
TFxCopOptionsFrame::TFxCopOptionsFrame(QWidget* parent)
    : TOrvToolLocationFrame(QStringLiteral("FxCop"), QStringLiteral("FxCop location"), QStringLiteral("Select File"),
                            {{"", "FxCopExe", "FxCopCmd.Exe|FxCopCmd.exe"}}, parent) {}

TDotfuscatorOptionsFrame::TDotfuscatorOptionsFrame(QWidget* parent)
    : TOrvToolLocationFrame(QStringLiteral("Dotfuscator"), QStringLiteral("Dotfuscator location"),
                            QStringLiteral("Select File"), {{"", "DotfuscatorExe", "Dotfuscator.Exe|Dotfuscator.Exe"}},
                            parent) {}

TDemeanorOptionsFrame::TDemeanorOptionsFrame(QWidget* parent)
    : TOrvToolLocationFrame(QStringLiteral("Demeanor"), QStringLiteral("Demeanor location"),
                            QStringLiteral("Select File"), {{"", "DemeanorExe", "Demeanor.Exe|Demeanor.Exe"}}, parent) {}

// Three rows, so the labels are needed to tell the edits apart.
TSandCastleOptionsFrame::TSandCastleOptionsFrame(QWidget* parent)
    : TOrvToolLocationFrame(
          QStringLiteral("SandCastle Options"), QStringLiteral("SandCastle location"), QStringLiteral("Select File"),
          {{"MRefBuilder location", "MRefBuilderPath", "MRefBuilder.exe|MRefBuilder.exe|All Files|*.*"},
           {"BuildAssembler location", "BuildAssemblerPath", "BuildAssembler.exe|BuildAssembler.exe|All Files|*.*"},
           {"XslTransform location", "XslTransformPath", "XslTransform.exe|XslTransform.exe|All Files|*.*"}},
          parent) {}

namespace {
const char* const kXc2004 = "XenoCode Executable(xc.exe)|xc.exe|All files|*.*";
const char* const kXc2005 = "XenoCode Command Line Exe(xcc.exe)|xcc.exe|All files|*.*";
// Shared by the 2006, 2007 and 2008 rows.
const char* const kXbuild = "XenoCode Command Line Exe(xbuild.exe)|xbuild.exe|All files|*.*";
}  // namespace

TXenoCodeOptionsFrame::TXenoCodeOptionsFrame(QWidget* parent)
    : TOrvToolLocationFrame(QStringLiteral("XenoCode"), QStringLiteral("XenoCode location"),
                            QStringLiteral("Select the XenoCode executable"),
                            {{"XenoCode 2004 location", "XenoCode2004Exe", kXc2004},
                             {"XenoCode 2005 location", "XenoCode2005Exe", kXc2005},
                             {"XenoCode 2006 location", "XenoCode2006Exe", kXbuild},
                             {"XenoCode 2007 location", "XenoCode2007Exe", kXbuild},
                             {"XenoCode 2008 location", "XenoCode2008Exe", kXbuild}},
                            parent) {
  // Top() was made by the base constructor, so it can already serve as parent here.
  auto* group = Named(new QGroupBox(QStringLiteral("Default XenoCode version"), Top()), "grpDefaultVersion");
  auto* row = new QHBoxLayout(group);
  for (int year = 2004; year <= 2008; ++year) {
    auto* button = Named(new QRadioButton(QStringLiteral("XenoCode %1").arg(year), group),
                         QStringLiteral("rbXenoCode%1").arg(year).toLatin1().constData());
    row->addWidget(button);
    m_versions << button;
  }
  QList<std::pair<QRadioButton*, int>> choices;
  // The bound value is the position in the list, not the year: 2004 gives 0 and 2007 gives 3.
  // Buttons must therefore be added in the order of the version values.
  for (int i = 0; i < m_versions.size(); ++i) choices.append({m_versions[i], i});
  Binder().BindChoice("XenoCodeVersion", choices);
  auto* top = new QVBoxLayout(Top());
  // Without margins of its own, the group lines up with the locations group below.
  top->setContentsMargins(0, 0, 0, 0);
  top->addWidget(group);
}
