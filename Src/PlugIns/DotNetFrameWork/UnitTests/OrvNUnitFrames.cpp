/*
 * Builds three designer pages: one for the runner paths in the NUnit options, and two that share
 * the settings of one NUnit action. The options page leaves loading and storing to a binder, while
 * the action pages copy each property by hand in ReadActionData and WriteActionData. On both
 * action pages UpdateControls works out from the current choices what is enabled or shown; it runs
 * on each relevant signal and once more at the end of a read. Controls that are disabled or hidden
 * are still written back, so most settings survive a change of mode.
 */
#include "PlugIns/DotNetFrameWork/UnitTests/OrvNUnitFrames.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "Core/Sdk/OrvDotNetFramework.h"
#include "PlugIns/DotNetFrameWork/OrvDotNetToolFrame.h"
#include "PlugIns/DotNetFrameWork/UnitTests/OrvNUnitAction.h"
#include "PlugIns/DotNetFrameWork/UnitTests/OrvNUnitOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// An edit with a "..." button beside it, laid out as one row.
QWidget* FileRow(QWidget* parent, QLineEdit*& edit, QToolButton*& button, const char* editName,
                 const char* buttonName) {
  // The edit and the button come back through the reference parameters, while the returned widget
  // is what goes into the layout. The row is their parent and deletes them with itself.
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  edit = Named(new QLineEdit(row), editName);
  button = Named(new QToolButton(row), buttonName);
  button->setText(QStringLiteral("..."));
  layout->addWidget(edit);
  layout->addWidget(button);
  return row;
}

QLabel* Heading(QWidget* parent, const QString& text, const char* name) {
  auto* label = Named(new QLabel(text, parent), name);
  // font() gives a read-only reference, so a copy is changed and set back.
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  return label;
}

}  // namespace

// --- options page ---------------------------------------------------------------------------

TNUnitOptionsFrame::TNUnitOptionsFrame(QWidget* parent) : QWidget(parent) {
  // Only the edits are members, since the binder and Browse need them later; the buttons are
  // needed just until their signals are connected.
  QToolButton* btn26 = nullptr;
  QToolButton* btn30 = nullptr;
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Heading(this, QStringLiteral("NUnit location"), "lblMain"));
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Version 2.6"), FileRow(this, m_edt26, btn26, "edtNUnit26", "btnNUnit26"));
  form->addRow(QStringLiteral("Version 3.0"), FileRow(this, m_edt30, btn30, "edtNUnit30", "btnNUnit30"));
  layout->addLayout(form);
  layout->addStretch();
  connect(btn26, &QToolButton::clicked, this,
          [this] { Browse(m_edt26, QStringLiteral("NUnit 2.6 (nunit-console.exe)|nunit-console.exe")); });
  connect(btn30, &QToolButton::clicked, this,
          [this] { Browse(m_edt30, QStringLiteral("NUnit 3.0 (nunit-console.exe)|nunit3-console.exe")); });
  m_binder.Bind("NUnitLocation", m_edt26);
  m_binder.Bind("NUnit30Location", m_edt30);
}

// The current text goes in as the starting file and is replaced only after a confirmed choice, so
// cancelling leaves the edit as it was.
void TNUnitOptionsFrame::Browse(QLineEdit* edit, const QString& filter) {
  QString file = edit->text();
  if (ActionBrowseForFile(this, QStringLiteral("Select File"), filter, QString(), file)) edit->setText(file);
}

// Options of another type, or null, are passed over without an error, here and in WriteOptions.
void TNUnitOptionsFrame::ReadOptions(TOrvOptionsObject* options) {
  if (qobject_cast<TOrvNUnitOptions*>(options)) m_binder.Read(options);
}

void TNUnitOptionsFrame::WriteOptions(TOrvOptionsObject* options) {
  if (qobject_cast<TOrvNUnitOptions*>(options)) m_binder.Write(options);
}

// --- "NUnit Files" --------------------------------------------------------------------------

TNUnitActionFrame::TNUnitActionFrame(QWidget* parent)
    : QWidget(parent),
      m_rbProject(Named(new QRadioButton(QStringLiteral("NUnit project file"), this), "rbProjectFile")),
      m_rbAssemblies(Named(new QRadioButton(QStringLiteral("Assemblies"), this), "rbAssemblies")),
      m_btnAdd(Named(new QPushButton(QStringLiteral("Add"), this), "btnAddAssembly")),
      m_memAssemblies(Named(new QPlainTextEdit(this), "memAssemblies")),
      m_chkRegister(Named(new QCheckBox(QStringLiteral("Register Test results with Quenwick CI"), this), "chkRegister")),
      m_chkFailIfFail(Named(new QCheckBox(QStringLiteral("Fail CI Action if tests fail"), this), "chkFailIfFail")),
      m_chkFailIfError(Named(new QCheckBox(QStringLiteral("Fail CI Action if tests error"), this), "chkFailIfError")),
      m_chkQuiet(Named(new QCheckBox(QStringLiteral("Quiet"), this), "chkQuiet")),
      m_chkVerbose(Named(new QCheckBox(QStringLiteral("Verbose"), this), "chkVerbose")) {
  QToolButton* btnXml = nullptr;
  QToolButton* btnTransform = nullptr;
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Heading(this, QStringLiteral("Input files"), "lblMain"));
  layout->addWidget(m_rbProject);
  layout->addWidget(FileRow(this, m_edtProject, m_btnProject, "edtProjectFile", "btnProjectFile"));
  layout->addWidget(m_rbAssemblies);
  auto* entry = FileRow(this, m_edtAssembly, m_btnAssembly, "edtAssembly", "btnAssembly");
  // FileRow gives its widget a horizontal layout, so the Add button can be put at the end of the
  // same row. The layout also makes the row the button's new parent.
  entry->layout()->addWidget(m_btnAdd);
  layout->addWidget(entry);
  layout->addWidget(m_memAssemblies);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("XML output file"), FileRow(this, m_edtXml, btnXml, "edtXMLOutputFile", "btnXMLOutputFile"));
  form->addRow(QStringLiteral("Transform file"),
               FileRow(this, m_edtTransform, btnTransform, "edtTransformFile", "btnTransformFile"));
  layout->addLayout(form);
  layout->addWidget(Named(
      new QLabel(QStringLiteral("The  options below only apply when Orvanto is being run from Quenwick CI"), this),
      "lblQuenwick"));
  for (QCheckBox* box : {m_chkRegister, m_chkFailIfFail, m_chkFailIfError, m_chkQuiet, m_chkVerbose})
    layout->addWidget(box);
  layout->addStretch();

  // Makes a click handler for one edit. The edit is captured by value, so this may be called only
  // after FileRow has created it. m_action is looked up through this at the time of the click, so
  // the handler uses the action read last and not the one known while the page is built.
  const auto browse = [this](QLineEdit* edit, const QString& filter) {
    return [this, edit, filter] { GetFile(m_action, edit, filter); };
  };
  connect(m_btnProject, &QToolButton::clicked, this,
          browse(m_edtProject, QStringLiteral("NUnit Project (*.nunit)|*.nunit|All Files|*.*")));
  connect(m_btnAssembly, &QToolButton::clicked, this,
          browse(m_edtAssembly, QStringLiteral("Assemblies (*.dll, *.exe)|*.dll;*.exe|All Files|*.*")));
  connect(btnXml, &QToolButton::clicked, this,
          browse(m_edtXml, QStringLiteral("XML Files (*.xml)|*.xml|All Files|*.*")));
  connect(btnTransform, &QToolButton::clicked, this,
          browse(m_edtTransform, QStringLiteral("Transform Files (*.xslt)|*.xslt|All Files|*.*")));
  connect(m_btnAdd, &QPushButton::clicked, this, &TNUnitActionFrame::AddAssembly);
  // Switching from one radio button to the other makes both send toggled, so UpdateControls runs
  // twice. That does no harm, as it works everything out afresh from the controls.
  for (QRadioButton* rb : {m_rbProject, m_rbAssemblies})
    connect(rb, &QRadioButton::toggled, this, &TNUnitActionFrame::UpdateControls);
  connect(m_chkRegister, &QCheckBox::toggled, this, &TNUnitActionFrame::UpdateControls);
  // Keeps the Add button in step with the text, so that it is enabled only when there is something
  // to add.
  connect(m_edtAssembly, &QLineEdit::textChanged, this, &TNUnitActionFrame::UpdateControls);
}

// Moves the entry to the end of the list as a line of its own. Clearing the edit sends
// textChanged, which disables the Add button again through UpdateControls.
void TNUnitActionFrame::AddAssembly() {
  if (m_edtAssembly->text().isEmpty()) return;
  m_memAssemblies->appendPlainText(m_edtAssembly->text());
  m_edtAssembly->clear();
}

// Depends only on what the controls show now, so it may be called at any time and in any order.
// The XML and transform edits are left alone because they apply to both kinds of input.
void TNUnitActionFrame::UpdateControls() {
  const bool project = m_rbProject->isChecked();
  m_edtProject->setEnabled(project);
  m_btnProject->setEnabled(project);
  for (QWidget* w : std::initializer_list<QWidget*>{m_edtAssembly, m_btnAssembly, m_memAssemblies})
    w->setEnabled(!project);
  m_btnAdd->setEnabled(!project && !m_edtAssembly->text().isEmpty());
  for (QCheckBox* box : {m_chkFailIfFail, m_chkFailIfError, m_chkQuiet, m_chkVerbose})
    box->setEnabled(m_chkRegister->isChecked());
}

void TNUnitActionFrame::ReadActionData(TOrvAction* action) {
  // Kept for the browse buttons, which pass it to GetFile. The page does not own the action.
  m_action = action;
  (action->property("UseProjectFile").toBool() ? m_rbProject : m_rbAssemblies)->setChecked(true);
  m_edtProject->setText(action->property("ProjectFile").toString());
  // One assembly a line; WriteActionData splits the text at the same character.
  m_memAssemblies->setPlainText(action->property("Assemblies").toStringList().join(u'\n'));
  m_edtXml->setText(action->property("XMLOutputFile").toString());
  m_edtTransform->setText(action->property("TransformFile").toString());
  m_chkRegister->setChecked(action->property("QuenwickRegisterResults").toBool());
  m_chkFailIfFail->setChecked(action->property("QuenwickFailIfTestsFail").toBool());
  m_chkFailIfError->setChecked(action->property("QuenwickFailIfTestsError").toBool());
  m_chkQuiet->setChecked(action->property("QuenwickQuiet").toBool());
  m_chkVerbose->setChecked(action->property("QuenwickVerbose").toBool());
  // Needed although the signals call it too: setChecked sends nothing when the state does not
  // change, for example when a second action has the same choices as the first.
  UpdateControls();
}

// Both the project file and the assemblies are stored, whichever is chosen, so switching over and
// back loses neither.
void TNUnitActionFrame::WriteActionData(TOrvAction* action) {
  action->setProperty("UseProjectFile", m_rbProject->isChecked());
  action->setProperty("ProjectFile", m_edtProject->text());
  QStringList assemblies;
  for (const QString& line : m_memAssemblies->toPlainText().split(u'\n'))
    if (!line.trimmed().isEmpty()) assemblies << line;
  action->setProperty("Assemblies", assemblies);
  action->setProperty("XMLOutputFile", m_edtXml->text());
  action->setProperty("TransformFile", m_edtTransform->text());
  action->setProperty("QuenwickRegisterResults", m_chkRegister->isChecked());
  action->setProperty("QuenwickFailIfTestsFail", m_chkFailIfFail->isChecked());
  action->setProperty("QuenwickFailIfTestsError", m_chkFailIfError->isChecked());
  action->setProperty("QuenwickQuiet", m_chkQuiet->isChecked());
  action->setProperty("QuenwickVerbose", m_chkVerbose->isChecked());
}

// --- "NUnit Options" ------------------------------------------------------------------------

TNUnitActionOptionFrame::TNUnitActionOptionFrame(QWidget* parent)
    : QWidget(parent),
      m_cbVersion(Named(new QComboBox(this), "cbVersion")),
      m_edtFixture(Named(new QLineEdit(this), "edtFixture")),
      m_edtConfig(Named(new QLineEdit(this), "edtProjectConfig")),
      m_chkNoLogo(Named(new QCheckBox(QStringLiteral("Don't display logo"), this), "chkNoLogo")),
      m_chkXmlConsole(Named(new QCheckBox(QStringLiteral("Display XML in output"), this), "chkXMLToConsole")),
      m_chkFailIfNoTests(Named(new QCheckBox(QStringLiteral("Fail if no tests run"), this), "chkFailIfNoTests")),
      m_chkNoThread(Named(new QCheckBox(QStringLiteral("No threads"), this), "chkNoThread")),
      m_chkSetFramework(Named(new QCheckBox(QStringLiteral("Set framework version"), this), "chkSetFrameworkVer")),
      m_cbFramework(Named(new QComboBox(this), "cbFrameworkVer")),
      m_chkNoShadow(Named(new QCheckBox(QStringLiteral("Disable shadow copy"), this), "chkNoShadow")),
      m_pnlCategories(Named(new QWidget(this), "pnlCategories")),
      m_rbAll(Named(new QRadioButton(QStringLiteral("All"), m_pnlCategories), "rbAll")),
      m_rbInclude(Named(new QRadioButton(QStringLiteral("Include"), m_pnlCategories), "rbInclude")),
      m_rbExclude(Named(new QRadioButton(QStringLiteral("Exclude"), m_pnlCategories), "rbExclude")),
      m_edtMask(Named(new QLineEdit(m_pnlCategories), "edtCategoryMask")),
      m_lblWhere(Named(new QLabel(QStringLiteral("Where clause"), this), "lblWhere")),
      m_edtWhere(Named(new QLineEdit(this), "edtWhereExpression")) {
  // The position in the list is what the page reads and stores: 0 for 2.6 and 1 for 3.0. A new
  // version must go at the end, and ReadActionData, WriteActionData and UpdateControls must learn
  // about it.
  m_cbVersion->addItems({TNUnitVersionDesc(TOrvNUnitEnums::Version26), TNUnitVersionDesc(TOrvNUnitEnums::Version30)});
  auto* form = new QFormLayout(this);
  form->addRow(QStringLiteral("Version"), m_cbVersion);
  form->addRow(QStringLiteral("Fixture"), m_edtFixture);
  form->addRow(QStringLiteral("Project configuration"), m_edtConfig);
  for (QCheckBox* box : {m_chkNoLogo, m_chkXmlConsole, m_chkFailIfNoTests, m_chkNoThread}) form->addRow(box);
  // The check box stands where the row's label would be, with the list it enables beside it.
  form->addRow(m_chkSetFramework, m_cbFramework);
  form->addRow(m_chkNoShadow);
  // The category controls sit in a panel of their own, so that one call hides them all. The radio
  // buttons have the panel as their parent, which also makes them exclusive among themselves.
  auto* categories = new QHBoxLayout(m_pnlCategories);
  categories->setContentsMargins(0, 0, 0, 0);
  categories->addWidget(Named(new QLabel(QStringLiteral("Categories"), m_pnlCategories), "lblCategories"));
  for (QWidget* w : std::initializer_list<QWidget*>{m_rbAll, m_rbInclude, m_rbExclude, m_edtMask})
    categories->addWidget(w);
  form->addRow(m_pnlCategories);
  form->addRow(m_lblWhere, m_edtWhere);

  // Connected after the version list is filled, so filling it does not call UpdateControls; the
  // first call comes with a radio button, a check box or the end of a read.
  connect(m_cbVersion, &QComboBox::currentIndexChanged, this, &TNUnitActionOptionFrame::UpdateControls);
  connect(m_chkSetFramework, &QCheckBox::toggled, this, &TNUnitActionOptionFrame::UpdateControls);
  for (QRadioButton* rb : {m_rbAll, m_rbInclude, m_rbExclude})
    connect(rb, &QRadioButton::toggled, this, &TNUnitActionOptionFrame::UpdateControls);
}

// Shows the categories, the thread setting and the XML setting for 2.6, and the where clause for
// 3.0, matching the switches that the action writes for each version. Hiding a control does not
// clear it, so its value is still stored.
void TNUnitActionOptionFrame::UpdateControls() {
  const bool v26 = m_cbVersion->currentIndex() != TOrvNUnitEnums::Version30;
  m_pnlCategories->setVisible(v26);
  m_chkNoThread->setVisible(v26);
  m_chkXmlConsole->setVisible(v26);
  m_lblWhere->setVisible(!v26);
  m_edtWhere->setVisible(!v26);
  m_edtMask->setEnabled(!m_rbAll->isChecked());
  m_cbFramework->setEnabled(m_chkSetFramework->isChecked());
}

void TNUnitActionOptionFrame::ReadActionData(TOrvAction* action) {
  // Any version other than 3.0 is shown as 2.6.
  m_cbVersion->setCurrentIndex(action->property("NUnitVersion").toInt() == TOrvNUnitEnums::Version30 ? 1 : 0);
  m_edtFixture->setText(action->property("Fixture").toString());
  m_edtConfig->setText(action->property("ProjectConfig").toString());
  m_chkNoLogo->setChecked(action->property("NoLogo").toBool());
  m_chkXmlConsole->setChecked(action->property("XMLToConsole").toBool());
  m_chkFailIfNoTests->setChecked(action->property("FailIfNoTests").toBool());
  m_chkNoThread->setChecked(action->property("NoThread").toBool());
  m_chkNoShadow->setChecked(action->property("NoShadow").toBool());
  const bool setFramework = action->property("SetFrameworkVer").toBool();
  const QString framework = action->property("FrameworkVer").toString();
  m_chkSetFramework->setChecked(setFramework);
  // The page can be read more than once, so the old entries have to go before the list is filled
  // again.
  m_cbFramework->clear();
  const auto service = DotNetFrameWorkInfoService();
  for (int i = 0; i < service->GetVersionCount(); ++i) {
    const QString name = service->GetVersionItem(i)->GetVersionName();
    // The service may list the same version name more than once; it is shown only the first time.
    if (m_cbFramework->findText(name) < 0) m_cbFramework->addItem(name);
  }
  // -1 stands for nothing to look up as well as for a name that is not in the list.
  const int stored = setFramework && !framework.isEmpty() ? m_cbFramework->findText(framework) : -1;
  // Falls back to the last entry: with three names and no match, index 2 is chosen. An empty list
  // gives -1, which selects nothing.
  m_cbFramework->setCurrentIndex(stored >= 0 ? stored : m_cbFramework->count() - 1);
  switch (action->property("CategoryMaskType").toInt()) {
    case TOrvNUnitAction::Include: m_rbInclude->setChecked(true); break;
    case TOrvNUnitAction::Exclude: m_rbExclude->setChecked(true); break;
    // An unknown value is treated as no category filter.
    default: m_rbAll->setChecked(true); break;
  }
  m_edtMask->setText(action->property("CategoryMask").toString());
  m_edtWhere->setText(action->property("WhereExpression").toString());
  UpdateControls();
}

void TNUnitActionOptionFrame::WriteActionData(TOrvAction* action) {
  // Wrapped as the enum type and not as a number, so that the value has the type the property
  // declares.
  action->setProperty("NUnitVersion", QVariant::fromValue(m_cbVersion->currentIndex() == 1 ? TOrvNUnitEnums::Version30
                                                                                          : TOrvNUnitEnums::Version26));
  action->setProperty("Fixture", m_edtFixture->text());
  action->setProperty("ProjectConfig", m_edtConfig->text());
  action->setProperty("NoLogo", m_chkNoLogo->isChecked());
  action->setProperty("XMLToConsole", m_chkXmlConsole->isChecked());
  action->setProperty("FailIfNoTests", m_chkFailIfNoTests->isChecked());
  action->setProperty("NoThread", m_chkNoThread->isChecked());
  action->setProperty("NoShadow", m_chkNoShadow->isChecked());
  action->setProperty("SetFrameworkVer", m_chkSetFramework->isChecked());
  // The version is kept only while the box is ticked. Otherwise an empty string is stored, and the
  // next read falls back to the last entry in the list.
  action->setProperty("FrameworkVer", m_chkSetFramework->isChecked() ? m_cbFramework->currentText() : QString());
  // All has no test of its own: whatever is neither Include nor Exclude is stored as None.
  const TOrvNUnitAction::TNUnitCategoryMaskType mask = m_rbInclude->isChecked()   ? TOrvNUnitAction::Include
                                                       : m_rbExclude->isChecked() ? TOrvNUnitAction::Exclude
                                                                                  : TOrvNUnitAction::None;
  action->setProperty("CategoryMaskType", QVariant::fromValue(mask));
  // Stored even when All is chosen, so the mask is still there when the user goes back to Include
  // or Exclude.
  action->setProperty("CategoryMask", m_edtMask->text());
  action->setProperty("WhereExpression", m_edtWhere->text());
}
