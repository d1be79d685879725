/*
 * Builds the compiler switches page and moves its state between widgets, option model and action.
 * Most check boxes are registered in a table with a getter and a setter, and reading and writing
 * simply walk that table; alignment, inlining, warning overrides and a few action properties are
 * handled by hand. The compiler version decides which alignment control shows, how alignment is
 * stored and which warnings dialog opens. The warnings catalogue is loaded during construction, so
 * any other folder must be set before a page is created.
 */
#include "PlugIns/DelphiPackage/Pages/OrvDelphiCompilerFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Forms/OrvCheckListDialog.h"
#include "PlugIns/DelphiPackage/Pages/OrvCompilerWarningsForm.h"
#include "PlugIns/DelphiPackage/BuildDelphi/OrvDelphiCompiler.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextStream>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// A function-local static is created on first use, so it doesn't depend on initialisation order
// between source files. It is returned by reference so that SetCatalogueFolder can assign to it.
QString& CatalogueFolderOverride() {
  static QString folder;
  return folder;
}

using O = IDelphiCompilerOptions;

// The option model keeps a warning as prefix + Name=N ("-w^GARBAGE=2"); the editors speak Name=N.
QStringList OverridesFromModel(const QStringList& entries) {
  // Three characters are cut: "-w" and the state character after it, so "-w^GARBAGE=2" becomes
  // "GARBAGE=2". An entry without "-w", or with nothing after the prefix, passes through
  // unchanged.
  QStringList overrides;
  for (const QString& entry : entries)
    overrides << (entry.startsWith(QLatin1String("-w")) && entry.size() > 3 ? entry.mid(3) : entry);
  return overrides;
}

QStringList OverridesToModel(const QStringList& overrides) {
  QStringList entries;
  for (const QString& line : overrides) {
    bool ok = false;
    // Takes everything after the first "=", so "GARBAGE=2" gives 2. A line without "=", with text
    // that is no number, or with a number outside wsFalse to wsError is kept as it stands, without
    // a prefix.
    const int state = line.section(QLatin1Char('='), 1).trimmed().toInt(&ok);
    entries << (ok && state >= wsFalse && state <= wsError ? PrefixFromTriState(TCodeGearTriState(state)) + line : line);
  }
  return entries;
}

}  // namespace

QStringList LoadCompilerWarningsCatalogue(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    throw std::runtime_error(
        QStringLiteral("Cannot open file \"%1\". %2").arg(QDir::toNativeSeparators(fileName), file.errorString())
            .toStdString());
  QStringList lines;
  QTextStream in(&file);
  while (!in.atEnd()) {
    const QString line = in.readLine();
    // Drops empty lines only; a line of spaces is kept.
    if (!line.isEmpty()) lines << line;
  }
  return lines;
}

// Affects pages created afterwards, as an existing page holds the catalogue it loaded in its
// constructor.
void TDelphiCompilerFrame::SetCatalogueFolder(const QString& folder) { CatalogueFolderOverride() = folder; }

QString TDelphiCompilerFrame::CatalogueFile() {
  const QString folder =
      CatalogueFolderOverride().isEmpty() ? QCoreApplication::applicationDirPath() : CatalogueFolderOverride();
  return QDir(folder).filePath(QLatin1String(kCatalogueName));
}

TDelphiCompilerFrame::TDelphiCompilerFrame(QWidget* parent)
    : TOrvDelphiEditFrame(parent), m_catalogue(LoadCompilerWarningsCatalogue(CatalogueFile())) {
  // Creates a check box and, when a getter is given, registers it in m_options, which is all a
  // plain Boolean option needs to be read and written. Boxes created with null accessors need
  // their own lines in the read and write methods.
  auto box = [this](QWidget* group, const char* name, const QString& caption, bool (O::*get)() const,
                    void (O::*set)(const bool&)) {
    auto* check = Named(new QCheckBox(caption, group), name);
    if (get) m_options.push_back({check, get, set});
    return check;
  };
  // Gives each group box a vertical layout at once; "add" and the casts to QVBoxLayout below rely
  // on it.
  auto group = [this](const char* name, const QString& caption) {
    auto* g = Named(new QGroupBox(caption, this), name);
    new QVBoxLayout(g);
    return g;
  };
  auto add = [](QGroupBox* g, QWidget* w) { g->layout()->addWidget(w); };

  auto* code = group("grpCodeGeneration", QStringLiteral(" Code generation "));
  add(code, m_chkOptimisation = box(code, "chkOptimisation", QStringLiteral("&Optimization"), &O::GetOptimisation,
                                    &O::SetOptimisation));
  add(code, box(code, "chkSafeDivide", QStringLiteral("Pentiu&m-safe FDIV"), &O::GetSafeDivide, &O::SetSafeDivide));
  // Has no accessors because it shares one model value, the record field alignment, with the combo
  // box below.
  m_chkAlignFields = box(code, "chkAlignFields", QStringLiteral("&Aligned record fields"), nullptr, nullptr);
  add(code, m_chkAlignFields);
  m_lblAlignment = Named(new QLabel(QStringLiteral("Record field &alignment"), code), "lblAlignment");
  m_cbAlignment = Named(new QComboBox(code), "cbAlignment");
  // The item index is cast to and from TFieldAlign, so the items must keep the order of that
  // enumeration.
  m_cbAlignment->addItems({"1", "2", "4", "8", "16"});
  m_lblAlignment->setBuddy(m_cbAlignment);
  auto* align = new QHBoxLayout;
  align->addWidget(m_lblAlignment);
  align->addWidget(m_cbAlignment);
  static_cast<QVBoxLayout*>(code->layout())->addLayout(align);
  add(code, box(code, "chkStackFrames", QStringLiteral("Stac&k frames"), &O::GetStackFrames, &O::SetStackFrames));
  add(code, box(code, "chkStringChecks", QStringLiteral("String checks"), &O::GetStringChecks, &O::SetStringChecks));
  m_cbInlining = Named(new QComboBox(code), "cbInlining");
  // Item order is bound to TOrvInlining in the same way.
  m_cbInlining->addItems({"On", "Off", "Auto"});
  auto* inlining = new QHBoxLayout;
  inlining->addWidget(new QLabel(QStringLiteral("Code inlining :"), code));
  inlining->addWidget(m_cbInlining);
  static_cast<QVBoxLayout*>(code->layout())->addLayout(inlining);

  auto* syntax = group("grpSyntax", QStringLiteral(" Syntax options "));
  add(syntax, box(syntax, "chkVarStringChecks", QStringLiteral("Strict &var-strings"), &O::GetVarStringChecks,
                  &O::SetVarStringChecks));
  add(syntax, box(syntax, "chkBoolEval", QStringLiteral("Complete &boolean eval"), &O::GetBoolEval, &O::SetBoolEval));
  add(syntax, box(syntax, "chkExtendedSyntax", QStringLiteral("E&xtended syntax"), &O::GetExtendedSyntax,
                  &O::SetExtendedSyntax));
  add(syntax, box(syntax, "chkTypedPointers", QStringLiteral("&Typed @ operator"), &O::GetTypedPointers,
                  &O::SetTypedPointers));
  add(syntax, box(syntax, "chkOpenStrings", QStringLiteral("Open &parameters"), &O::GetOpenStrings, &O::SetOpenStrings));
  add(syntax, box(syntax, "chkHugeStrings", QStringLiteral("Huge &strings"), &O::GetHugeStrings, &O::SetHugeStrings));
  add(syntax, box(syntax, "chkAssignableConst", QStringLiteral("Assignabl&e typed constants"), &O::GetAssignableConst,
                  &O::SetAssignableConst));

  auto* messages = group("grpMessages", QStringLiteral(" Messages "));
  add(messages, box(messages, "chkShowHints", QStringLiteral("Show hi&nts"), &O::GetShowHints, &O::SetShowHints));
  add(messages, box(messages, "chkShowWarnings", QStringLiteral("Show &warnings"), &O::GetShowWarnings,
                    &O::SetShowWarnings));
  m_btnWarnings = Named(new QPushButton(QStringLiteral("Warnings"), messages), "btnWarnings");
  add(messages, m_btnWarnings);
  // This box and the next two, like chkKeepCFG further down, edit properties of the action itself
  // and not of the option model. Loading settings from a project therefore leaves them as they
  // are.
  add(messages, m_chkHintsAsError = box(messages, "chkHintsAsError", QStringLiteral("Treat hints as errors"), nullptr,
                                        nullptr));
  add(messages, m_chkWarningsAsError = box(messages, "chkWarningsAsError", QStringLiteral("Treat warnings as errors"),
                                           nullptr, nullptr));
  add(messages, m_chkAllowImplicitImport = box(messages, "chkAllowImplicitImport",
                                               QStringLiteral("Allow implicit unit import"), nullptr, nullptr));

  auto* debugging = group("grpDebugging", QStringLiteral(" Debugging "));
  add(debugging, box(debugging, "chkDebugInfo", QStringLiteral("&Debug information"), &O::GetDebugInfo,
                     &O::SetDebugInfo));
  add(debugging, box(debugging, "chkLocalSymbols", QStringLiteral("&Local symbols"), &O::GetLocalSymbols,
                     &O::SetLocalSymbols));
  add(debugging, m_chkReferenceInfo = box(debugging, "chkReferenceInfo", QStringLiteral("Reference info (&Y)"),
                                          &O::GetReferenceInfo, &O::SetReferenceInfo));
  add(debugging, box(debugging, "chkAssertions", QStringLiteral("Assertions (&C)"), &O::GetAssertions,
                     &O::SetAssertions));
  add(debugging, m_chkDefinitionsOnly = box(debugging, "chkDefinitionsOnly", QStringLiteral("De&finitions only"),
                                            &O::GetDefinitionsOnly, &O::SetDefinitionsOnly));
  add(debugging, box(debugging, "chkUseDebugDCU", QStringLiteral("&Use debug DCUs"), &O::GetUseDebugDCU,
                     &O::SetUseDebugDCU));

  auto* runtime = group("grpRuntimeErrors", QStringLiteral(" Runtime errors "));
  add(runtime, box(runtime, "chkRangeChecking", QStringLiteral("&Range checking"), &O::GetRangeChecking,
                   &O::SetRangeChecking));
  add(runtime, box(runtime, "chkIOChecking", QStringLiteral("&I/O checking"), &O::GetIOChecking, &O::SetIOChecking));
  add(runtime, box(runtime, "chkOverflowChecking", QStringLiteral("Overflow checking (&Q)"), &O::GetOverflowChecking,
                   &O::SetOverflowChecking));

  m_chkKeepCFG = box(this, "chkKeepCFG", QStringLiteral("&Keep generated .cfg File"), nullptr, nullptr);
  auto* documentation = box(this, "chkGenerateDocumentation", QStringLiteral("Generate documentation"),
                            &O::GetGenerateDocumentation, &O::SetGenerateDocumentation);

  auto* heading = Named(new QLabel(QStringLiteral("Compiler options"), this), "lblHeading");
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  auto* grid = new QGridLayout;
  grid->addWidget(code, 0, 0);
  grid->addWidget(syntax, 0, 1);
  grid->addWidget(messages, 0, 2);
  grid->addWidget(debugging, 1, 0);
  grid->addWidget(runtime, 1, 1);
  auto* extra = new QVBoxLayout;
  extra->addWidget(m_chkKeepCFG);
  extra->addWidget(documentation);
  extra->addStretch();
  grid->addLayout(extra, 1, 2);
  auto* layout = new QVBoxLayout(this);
  // The notice belongs to the base class but is laid out here, at the top of the page.
  layout->addWidget(DisabledLabel());
  layout->addWidget(heading);
  layout->addLayout(grid);
  layout->addStretch();

  // The clicked signal comes from the user and not from setChecked, so code that sets the box must
  // refresh the dependent "Definitions only" box itself.
  connect(m_chkReferenceInfo, &QCheckBox::clicked, this, &TDelphiCompilerFrame::DoUpdateState);
  connect(m_btnWarnings, &QPushButton::clicked, this, &TDelphiCompilerFrame::EditWarnings);
}

void TDelphiCompilerFrame::ReadOptions(IDelphiCompilerOptions& options) {
  // Calls each registered getter through its member pointer on the options passed in, which may be
  // the action's own or those loaded from a project.
  for (const TOptionBox& o : m_options) o.box->setChecked((options.*o.get)());
  // Any alignment other than fa1 counts as aligned. Both alignment controls are filled, whichever
  // of them is visible.
  m_chkAlignFields->setChecked(options.GetRecordFieldAlign() != fa1);
  m_cbAlignment->setCurrentIndex(int(options.GetRecordFieldAlign()));
  m_cbInlining->setCurrentIndex(int(options.GetInlining()));
  // Needed here because setting the reference box above sends no clicked signal, and
  // LoadSettingsFromProject doesn't call DoUpdateState.
  m_chkDefinitionsOnly->setEnabled(m_chkReferenceInfo->isChecked());
  // Kept without the prefix for the dialogs; WriteActionData puts it back.
  m_overrides = OverridesFromModel(options.GetCompilerWarnings());
}

void TDelphiCompilerFrame::ReadActionData(TOrvAction* action) {
  auto* delphi = qobject_cast<TCustomDelphiCompilerAction*>(action);
  if (!delphi) return;
  // Once the version is set, here or by DelphiVersionChange, the action's stored version no longer
  // replaces it.
  if (m_version < 0) m_version = delphi->GetDelphiVersion();  // no Project page announced one
  m_helpContext = delphi->GetHelpTopicID();
  ReadOptions(*delphi->GetOptions());
  // These are reached by property name, so the strings must match the ones in WriteActionData. A
  // name the action doesn't have would read as false.
  m_chkWarningsAsError->setChecked(delphi->property("WarningsAsError").toBool());
  m_chkHintsAsError->setChecked(delphi->property("HintsAsError").toBool());
  m_chkKeepCFG->setChecked(delphi->property("KeepCFG").toBool());
  m_chkAllowImplicitImport->setChecked(delphi->property("AllowImplicitImport").toBool());
  // Comes last because it depends on the version and the reference box set above.
  DoUpdateState();
}

void TDelphiCompilerFrame::WriteActionData(TOrvAction* action) {
  auto* delphi = qobject_cast<TCustomDelphiCompilerAction*>(action);
  if (!delphi) return;
  IDelphiCompilerOptions& options = *delphi->GetOptions();
  // Mirrors the loop in ReadOptions, so a registered box is stored even while it is disabled.
  for (const TOptionBox& o : m_options) (options.*o.set)(o.box->isChecked());
  // Delphi 6 and later choose the alignment; the others only pack or align.
  const bool listed = (m_version >= Delphi6 && m_version <= Delphi7) || (m_version >= BCB6 && m_version <= Delphi13);
  if (listed) {
    // With nothing selected the index is -1, and the alignment already in the options stays.
    if (m_cbAlignment->currentIndex() >= 0) options.SetRecordFieldAlign(TFieldAlign(m_cbAlignment->currentIndex()));
  } else {
    // Only two values can result: a model value of fa4 ticks the box when read and is stored as
    // fa8.
    options.SetRecordFieldAlign(m_chkAlignFields->isChecked() ? fa8 : fa1);
  }
  // With no selection, index -1 is raised to 0, which stores the first item, "On".
  options.SetInlining(TOrvInlining(qMax(0, m_cbInlining->currentIndex())));
  // Rebuilds each prefix from the number in the line, so a state changed in a dialog gets the
  // matching prefix.
  options.SetCompilerWarnings(OverridesToModel(m_overrides));
  delphi->setProperty("WarningsAsError", m_chkWarningsAsError->isChecked());
  delphi->setProperty("HintsAsError", m_chkHintsAsError->isChecked());
  delphi->setProperty("KeepCFG", m_chkKeepCFG->isChecked());
  delphi->setProperty("AllowImplicitImport", m_chkAllowImplicitImport->isChecked());
}

void TDelphiCompilerFrame::LoadSettingsFromProject(const QString&, IDelphiCompilerOptions& Settings) {
  ReadOptions(Settings);
}

void TDelphiCompilerFrame::DelphiVersionChange(TCompilerVersion Version, TPlatform, const QString&, bool) {
  // Stored first, as DoUpdateState works from the member. WriteActionData and EditWarnings use it
  // later too.
  m_version = Version;
  DoUpdateState();
}

// Safe to repeat, since it derives everything from the version and the reference box. The base
// class also calls it after switching controls back on, so that these rules apply again.
void TDelphiCompilerFrame::DoUpdateState() {
  const int v = m_version;
  // The two ranges cover the versions that show a single check box; for others the label and list
  // take its place, so one of the two forms is visible at a time.
  const bool oldAlignment = (v >= Delphi3 && v <= Delphi5) || (v >= BCB3 && v <= BCB5);
  m_chkAlignFields->setVisible(oldAlignment);
  m_lblAlignment->setVisible(!oldAlignment);
  m_cbAlignment->setVisible(!oldAlignment);
  // Delphi 7 is tested on its own, so versions between it and Delphi 2005 get no warnings button.
  m_btnWarnings->setEnabled(v == Delphi7 || (v >= Delphi2005 && v <= Delphi13));
  m_chkDefinitionsOnly->setEnabled(m_chkReferenceInfo->isChecked());
}

void TDelphiCompilerFrame::PageActivated() {
  // While the project file supplies the settings this box is disabled, and the focus is left where
  // it is.
  if (m_chkOptimisation->isEnabled()) m_chkOptimisation->setFocus();
}

void TDelphiCompilerFrame::EditWarnings() {
  const QString caption = QStringLiteral("Compiler Warnings");
  // Versions up to Delphi 2007 get the check list and later ones the warnings form. Both receive
  // the same catalogue and Name=N overrides, and the action sees the result only when
  // WriteActionData runs.
  if (m_version <= Delphi2007)
    DisplayCheckListForm(this, caption, m_helpContext, m_catalogue, m_overrides);
  else
    DisplayWarningsForm(this, caption, m_helpContext, m_catalogue, m_overrides);
}
