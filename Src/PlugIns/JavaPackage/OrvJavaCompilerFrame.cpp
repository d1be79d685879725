/*
 * Shows the options of a Java compiler action on a dialog page and stores the edited values back.
 * ReadActionData copies the action into the widgets and WriteActionData copies the widgets into
 * the action it is given; no handler here calls a setter of the action in between. The constructor
 * wires up handlers that keep dependent widgets in step: the JDK choice drives the compiler label
 * and the Custom Settings page, the target gates assertions, and the debug box gates its three
 * parts. ReadActionData has to run before those handlers can reach the custom page, because it
 * fills m_action, m_customPage and m_currentCompiler.
 */
#include "PlugIns/JavaPackage/OrvJavaCompilerFrame.h"

#include "Core/Designer/OrvUIServices.h"
#include "Forms/OrvPathEditor.h"
#include "PlugIns/JavaPackage/OrvJDKOptions.h"
#include "PlugIns/JavaPackage/OrvJavaCompiler.h"
#include "PlugIns/JavaPackage/OrvJavaCustomFrame.h"
#include "PlugIns/JavaPackage/OrvJavaPageParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// Rows appear in the order in which they are added to the form, so moving a block here moves it on
// screen. Signals are connected last, after the target list is filled: adding the first item to an
// empty combo box already changes its index, and no handler should run while the page is half
// built.
TOrvJavaCompFrame::TOrvJavaCompFrame(QWidget* parent) : QWidget(parent) {
  auto* form = new QFormLayout();
  // Both helpers capture the local form by reference, so they may only be called inside the
  // constructor and must not be handed to a connection.
  const auto buttonEdit = [&](const char* caption, const char* edit, const char* button, const char* hint) {
    TOrvButtonEdit b = OrvMakeButtonEdit(this, edit, button, QString::fromLatin1(hint));
    form->addRow(QString::fromLatin1(caption), b.row);
    return b;
  };
  const auto edit = [&](const char* caption, const char* name, const char* hint) {
    auto* e = Named(new QLineEdit(this), name);
    e->setToolTip(QString::fromLatin1(hint));
    form->addRow(QString::fromLatin1(caption), e);
    return e;
  };
  const TOrvButtonEdit base = buttonEdit("Base directory :", "edtBaseDirectory", "btnBaseDirectory", "");
  const TOrvButtonEdit source = buttonEdit("Source path :", "edtSourcePath", "btnSourcePath", "Source Path");
  const TOrvButtonEdit dest =
      buttonEdit("Destination  directory :", "edtDestDirectory", "btnDestDirectory", "Desitnation Directory");
  m_baseDirectory = base.edit;
  m_sourcePath = source.edit;
  m_destDirectory = dest.edit;
  m_jdk = Named(new QComboBox(this), "cbxJDK");
  form->addRow(QStringLiteral("JDK/Compiler :"), m_jdk);
  m_compiler = Named(new QLabel(QStringLiteral("Compiler : "), this), "lblCompiler");
  form->addRow(QString(), m_compiler);

  m_disableWarnings = Named(new QCheckBox(QStringLiteral("Disable warning messages"), this), "chkDisableWarnings");
  m_deprecation = Named(new QCheckBox(QStringLiteral("Deprecation"), this), "chkDeprecation");
  m_verbose = Named(new QCheckBox(QStringLiteral("Verbose"), this), "chkVerbose");
  m_assertions = Named(new QCheckBox(QStringLiteral("Assertions"), this), "chkAssertions");
  for (QCheckBox* box : {m_disableWarnings, m_deprecation, m_verbose, m_assertions}) form->addRow(QString(), box);
  m_target = Named(new QComboBox(this), "cbxTarget");
  // The position of each entry is the TJavaTarget ordinal: "Default" is 0, "1.1" is 1 and "1.4" is
  // 4, the value of jt14. ReadActionData and WriteActionData cast straight between index and enum,
  // so a new entry needs the same place in both lists.
  m_target->addItems({QStringLiteral("Default"), QStringLiteral("1.1"), QStringLiteral("1.2"), QStringLiteral("1.3"),
                      QStringLiteral("1.4"), QStringLiteral("1.5"), QStringLiteral("1.6"), QStringLiteral("1.7"),
                      QStringLiteral("1.8")});
  form->addRow(QStringLiteral("Target :"), m_target);
  m_encoding = edit("Encoding :", "edtEncoding", "Encoding");
  const TOrvButtonEdit cp = buttonEdit("Class path :", "edtClassPath", "btnClassPath", "Class Path");
  const TOrvButtonEdit boot =
      buttonEdit("Boot class path :", "edtBootClassPath", "btnBootClassPath", "Boot Class Path");
  const TOrvButtonEdit ext = buttonEdit("Extension directories :", "edtExtDirs", "btnExtDirs", "Extension Directories");
  m_classPath = cp.edit;
  m_bootClassPath = boot.edit;
  m_extDirs = ext.edit;
  m_jvmOptions = edit("JVM options :", "edtJVMOptions", "JVMOptions");
  m_additionalArgs = edit("Additional arguments :", "edtAdditionalArgs", "Additional Arguments");
  m_sourceFiles = edit("Source files :", "edtSourceFiles", "Source Files");

  auto* debugGroup = Named(new QGroupBox(this), "grpDebug");
  auto* debugLayout = new QHBoxLayout(debugGroup);
  m_debug = Named(new QCheckBox(QStringLiteral("Generate debug info"), debugGroup), "chkDebug");
  m_debugSource = Named(new QCheckBox(QStringLiteral("Source"), debugGroup), "chkDebugSource");
  m_debugLines = Named(new QCheckBox(QStringLiteral("Lines"), debugGroup), "chkDebugLines");
  m_debugVars = Named(new QCheckBox(QStringLiteral("Vars"), debugGroup), "chkDebugVars");
  for (QCheckBox* box : {m_debug, m_debugSource, m_debugLines, m_debugVars}) debugLayout->addWidget(box);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(debugGroup);
  layout->addStretch();

  connect(base.button, &QToolButton::clicked, this,
          [this] { BrowseFolder(m_baseDirectory, QStringLiteral("Select Base Project Directory")); });
  connect(dest.button, &QToolButton::clicked, this,
          [this] { BrowseFolder(m_destDirectory, QStringLiteral("Select Destination Directory")); });
  connect(source.button, &QToolButton::clicked, this,
          [this] { EditPathField(m_sourcePath, QStringLiteral("Source Path"), QStringLiteral("*.java;*.jar")); });
  connect(cp.button, &QToolButton::clicked, this,
          [this] { EditPathField(m_classPath, QStringLiteral("Class Path"), QStringLiteral("*.jar")); });
  connect(boot.button, &QToolButton::clicked, this,
          [this] { EditPathField(m_bootClassPath, QStringLiteral("Boot Class Path"), QStringLiteral("*.jar")); });
  // Refilling the list emits index changes for entries the user never chose, hence the m_reading
  // test. ReadActionData calls JdkChanged itself once the list is settled.
  connect(m_jdk, &QComboBox::currentIndexChanged, this, [this] {
    if (!m_reading) JdkChanged();
  });
  connect(m_target, &QComboBox::currentIndexChanged, this, [this] { TargetChanged(); });
  connect(m_debug, &QCheckBox::toggled, this, [this] { DebugChanged(); });
}

// Walks up from the parent and searches the whole subtree of each ancestor, so a page several
// levels away is still found. Null means that no ancestor holds one, and JdkChanged then only
// updates this page.
IOrvJavaCustomFrame* TOrvJavaCompFrame::FindCustomPage() const {
  // The pages of one dialog share an ancestor; the nearest one holding the Custom Settings page wins.
  for (const QObject* up = parent(); up; up = up->parent())
    for (QWidget* w : up->findChildren<QWidget*>())
      if (auto* custom = qobject_cast<IOrvJavaCustomFrame*>(w)) return custom;
  return nullptr;
}

void TOrvJavaCompFrame::ReadActionData(TOrvAction* action) {
  // For an action of another class the cast gives null, which stops the read before any widget
  // changes and also keeps JdkChanged from notifying the custom page.
  m_action = qobject_cast<TCustomJavaCompilerAction*>(action);
  if (!m_action) return;
  m_reading = true;
  // Looked up on each read instead of in the constructor, where the parent may still be null.
  m_customPage = FindCustomPage();
  TOrvJDKOptions* options = JDKOptions(OrvFindServices(this));
  QStringList names;
  if (options) options->GetJDKList(names);
  m_jdk->clear();
  m_jdk->addItems(names);
  m_baseDirectory->setText(m_action->GetBaseDirectory());
  m_sourcePath->setText(m_action->GetSourcePath());
  m_destDirectory->setText(m_action->GetDestDirectory());
  // The position in names doubles as the index passed to getJDKInfo, here and in JdkChanged, so
  // the combo box must keep the order of GetJDKList and must not be sorted or filtered.
  int index = names.indexOf(m_action->GetJDK());
  // A stored name that is no longer listed falls back to the default JDK. The fallback is only
  // shown at this point; it reaches the action when WriteActionData stores the current text.
  if (index < 0 && !names.isEmpty() && options) index = names.indexOf(options->getDefaultJDK()->getName());
  m_jdk->setCurrentIndex(index);
  const IJDKInfoRef selected = options ? options->getJDKInfo(index) : nullptr;
  // Set before JdkChanged runs, so that call sees an unchanged compiler type and merely refreshes
  // the label. Otherwise opening the dialog would look like a switch of compiler and disturb the
  // custom page.
  m_currentCompiler = selected ? selected->GetCompilerType() : QString();
  m_reading = false;
  JdkChanged();

  m_disableWarnings->setChecked(m_action->GetDisableWarnings());
  m_deprecation->setChecked(m_action->GetDeprecation());
  m_verbose->setChecked(m_action->GetVerbose());
  m_target->setCurrentIndex(static_cast<int>(m_action->GetTarget()));
  // Called explicitly because setCurrentIndex emits nothing when the index stays the same. An
  // action with the default target, read into a fresh page where index 0 is already current, would
  // otherwise leave the assertions box enabled.
  TargetChanged();
  m_assertions->setChecked(m_action->GetAssertions());
  m_encoding->setText(m_action->GetEncoding());
  m_classPath->setText(m_action->GetClassPath());
  m_bootClassPath->setText(m_action->GetBootClassPath());
  m_extDirs->setText(m_action->GetExtDirs());
  m_jvmOptions->setText(m_action->GetJVMOptions());
  m_additionalArgs->setText(m_action->GetAdditionalArgs());
  m_sourceFiles->setText(m_action->GetSourceFiles());
  const TJavaDebugOptions debug = m_action->GetDebugOptions();
  // The main box has no stored value of its own; it is ticked when at least one debug flag is set.
  m_debug->setChecked(debug != TJavaDebugOptions());
  m_debugSource->setChecked(debug.testFlag(OrvJava::doSource));
  m_debugLines->setChecked(debug.testFlag(OrvJava::doLines));
  m_debugVars->setChecked(debug.testFlag(OrvJava::doVars));
  // Needed for the same reason as TargetChanged above: toggled is not emitted when the box already
  // had the right state.
  DebugChanged();
}

// Tells the custom page only when the compiler type differs, so moving between two JDKs of the
// same type keeps the settings being edited there.
void TOrvJavaCompFrame::JdkChanged() {
  TOrvJDKOptions* options = JDKOptions(OrvFindServices(this));
  const IJDKInfoRef jdk = options ? options->getJDKInfo(m_jdk->currentIndex()) : nullptr;
  if (!jdk) return;
  const QString type = jdk->GetCompilerType();
  if (type != m_currentCompiler) {
    if (m_customPage && m_action) {
      // The action still holds the JDK of its saved settings. Suppose it names "A" and the user
      // picks "B" with another compiler type: the page gets CompilerChanged with the new type.
      // Going back to "A" makes it reread the saved settings instead.
      if (jdk->getName() != m_action->GetJDK())
        m_customPage->CompilerChanged(type);
      else
        m_customPage->ReReadSettings(m_action);
    }
    m_currentCompiler = type;
  }
  m_compiler->setText(QStringLiteral("Compiler : ") + type);
}

void TOrvJavaCompFrame::TargetChanged() {
  // Assertions need a source level of 1.4 or later.
  const bool allowed = m_target->currentIndex() >= static_cast<int>(OrvJava::jt14);
  // The tick is cleared, not just greyed out, so WriteActionData cannot store assertions for such
  // a target. Going from 1.5 to 1.3 and back therefore leaves the box enabled but unticked.
  if (!allowed) m_assertions->setChecked(false);
  m_assertions->setEnabled(allowed);
}

// Ticks of the disabled boxes are kept, so switching debug info off and on again restores the
// earlier choice. WriteActionData ignores them while the main box is off.
void TOrvJavaCompFrame::DebugChanged() {
  const bool on = m_debug->isChecked();
  for (QCheckBox* box : {m_debugSource, m_debugLines, m_debugVars}) box->setEnabled(on);
}

// Writes to the action passed in, which need not be the one last read. An action of another class
// is left alone.
void TOrvJavaCompFrame::WriteActionData(TOrvAction* action) {
  auto* java = qobject_cast<TCustomJavaCompilerAction*>(action);
  if (!java) return;
  java->SetBaseDirectory(m_baseDirectory->text());
  java->SetSourcePath(m_sourcePath->text());
  java->SetDestDirectory(m_destDirectory->text());
  // With nothing selected an empty name is stored.
  java->SetJDK(m_jdk->currentIndex() >= 0 ? m_jdk->currentText() : QString());
  java->SetDisableWarnings(m_disableWarnings->isChecked());
  java->SetDeprecation(m_deprecation->isChecked());
  java->SetVerbose(m_verbose->isChecked());
  // An index of -1, meaning no selection, is raised to 0 and so becomes jtDefault.
  java->SetTarget(static_cast<TJavaTarget>(std::max(0, m_target->currentIndex())));
  // After the target: the action drops assertions for targets before 1.4.
  java->SetAssertions(m_assertions->isChecked());
  java->SetEncoding(m_encoding->text());
  java->SetClassPath(m_classPath->text());
  java->SetBootClassPath(m_bootClassPath->text());
  java->SetExtDirs(m_extDirs->text());
  java->SetJVMOptions(m_jvmOptions->text());
  java->SetAdditionalArgs(m_additionalArgs->text());
  java->SetSourceFiles(m_sourceFiles->text());
  TJavaDebugOptions debug;
  if (m_debug->isChecked()) {
    if (m_debugSource->isChecked()) debug |= OrvJava::doSource;
    if (m_debugLines->isChecked()) debug |= OrvJava::doLines;
    if (m_debugVars->isChecked()) debug |= OrvJava::doVars;
  }
  java->SetDebugOptions(debug);
}

// Works on a copy of the text, so the field changes only when EditPath reports success. Entries
// are separated by ";", the separator GetCommandLine later splits at.
void TOrvJavaCompFrame::EditPathField(QLineEdit* field, const QString& caption, const QString& fileSpec) {
  QString path = field->text();
  if (EditPath(m_action, path, caption, QStringLiteral("Selected directories"), fileSpec, 0, u';', poSelectDir, false))
    field->setText(path);
}

void TOrvJavaCompFrame::BrowseFolder(QLineEdit* field, const QString& caption) {
  QString folder = field->text();
  if (ActionBrowseForDirectory(this, caption, folder)) field->setText(folder);
}
