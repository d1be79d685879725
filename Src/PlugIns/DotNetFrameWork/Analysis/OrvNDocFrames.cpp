/*
 * Builds the pages that edit an NDoc action, the dialog for one assembly line and the option page
 * for the tool's location. The main page binds its widgets to properties by name and keeps the
 * assembly lines in m_lines, with the list widget as a mere view of them. A version click there
 * reaches the pages in the same window that implement IOrvNDocPropertyPage, and the documenter
 * page answers by refilling its combo box. That page holds a working copy of the settings per
 * documenter between ReadActionData and WriteActionData, and saves the grid into it before showing
 * another documenter.
 */
#include "PlugIns/DotNetFrameWork/Analysis/OrvNDocFrames.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "Core/Sdk/TOrvAction.h"
#include "Forms/OrvDialogRunner.h"
#include "PlugIns/DotNetFrameWork/OrvNameValueGrid.h"
#include "PlugIns/DotNetFrameWork/Options/OrvNDocOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The parent owns the button, but the caller still has to place it in a layout and connect its
// click.
QToolButton* Browse(QWidget* parent, const char* name) {
  auto* button = Named(new QToolButton(parent), name);
  button->setText(QStringLiteral("..."));
  return button;
}

using D = TOrvNDocAction;
// Translates between combo captions and documenters in both directions. Captions are compared
// exactly, so the lists in NDocVersionChanged must spell them as here; a caption not found here
// counts as docDefault and would show an empty, disabled grid.
const QList<std::pair<const char*, D::TDocumenter>> kCaptions = {
    {"HTML Help 2", D::docHtmlHelp2}, {"JavaDoc", D::docJavaDoc},     {"LaTeX", D::docLaTeX},
    {"LinearHtml", D::docLinearHtml}, {"MSDN", D::docMSDN},           {"MSDN 2003", D::docMSDN2003},
    {"XML", D::docXML},               {"VS.NET 2003", D::docVSDotNet2003}, {"<unspecified>", D::docDefault}};

QStringList Captions(std::initializer_list<const char*> names) {
  QStringList out;
  for (const char* n : names) out << QLatin1String(n);
  return out;
}

}  // namespace

// --- the assembly dialog -------------------------------------------------------------------

TNDocEditAssemblyForm::TNDocEditAssemblyForm(QWidget* owner, TOrvAction* action)
    : QDialog(owner),
      m_action(action),
      m_edtAssembly(Named(new QLineEdit(this), "edtAssembly")),
      m_edtXmlDoc(Named(new QLineEdit(this), "edtXmlDoc")),
      m_ok(Named(new QPushButton(QStringLiteral("OK"), this), "btnOK")) {
  setWindowTitle(QStringLiteral("Add Assembly Filename and  XML Documentaion Filename"));
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("Assembly filename:"), this), 0, 0, 1, 2);
  grid->addWidget(m_edtAssembly, 1, 0);
  QToolButton* assembly = Browse(this, "btnAssembly");
  grid->addWidget(assembly, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("XML doc filename:"), this), 2, 0, 1, 2);
  grid->addWidget(m_edtXmlDoc, 3, 0);
  QToolButton* xml = Browse(this, "btnXmlDoc");
  grid->addWidget(xml, 3, 1);
  auto* cancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "btnCancel");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(m_ok);
  buttons->addWidget(cancel);
  grid->addLayout(buttons, 4, 0, 1, 2);
  m_ok->setDefault(true);
  connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(assembly, &QToolButton::clicked, this, &TNDocEditAssemblyForm::BrowseAssembly);
  connect(xml, &QToolButton::clicked, this, &TNDocEditAssemblyForm::BrowseXmlDoc);
  // Keeps OK in step with typing, browsing and PopulateFields, so the dialog can't be accepted
  // through the button without an assembly.
  connect(m_edtAssembly, &QLineEdit::textChanged, this, [this] { m_ok->setEnabled(!m_edtAssembly->text().isEmpty()); });
  // The field starts empty and has sent no textChanged yet, so the first state is set by hand.
  m_ok->setEnabled(false);
}

void TNDocEditAssemblyForm::PopulateFields(const QString& assembly, const QString& xmlDoc) {
  m_edtAssembly->setText(assembly);
  m_edtXmlDoc->setText(xmlDoc);
  // setText sends textChanged only when the text differs, so the button is set here without
  // relying on the signal.
  m_ok->setEnabled(!assembly.isEmpty());
}

// The '=' is written even when there is no XML file: "a.dll" with an empty second field gives
// "a.dll=", which DisplayText shows as "a.dll".
QString TNDocEditAssemblyForm::GetAssemblyAndXMLDoc() const {
  if (m_edtAssembly->text().isEmpty()) return QString();
  return m_edtAssembly->text() + u'=' + m_edtXmlDoc->text();
}

// Gives the browse dialogs a starting value. Without an action the text is used as it stands, and
// a failed expansion gives an empty string, so that no exception leaves the slot and browsing
// still works.
QString TNDocEditAssemblyForm::Expanded(const QString& text) const {
  try {
    return m_action ? m_action->ExpandExpression(text, false) : text;
  } catch (...) {
    return QString();
  }
}

void TNDocEditAssemblyForm::BrowseAssembly() {
  QString file = Expanded(m_edtAssembly->text());
  if (!ActionBrowseForFile(this, QStringLiteral("Select File"), QStringLiteral("Assemblies (*.dll, *.exe)|*.dll;*.exe"),
                           QString(), file))
    return;
  m_edtAssembly->setText(file);
  const QFileInfo info(file);
  // completeBaseName drops just the last suffix, so "C:/lib/My.Core.dll" leads to
  // "C:/lib/My.Core.xml" and not to "C:/lib/My.xml".
  const QString xml = info.path() + u'/' + info.completeBaseName() + QStringLiteral(".xml");
  // The guess is taken over when the file exists and the field is empty, so a path already entered
  // is not overwritten.
  if (m_edtXmlDoc->text().isEmpty() && QFileInfo(xml).isFile()) m_edtXmlDoc->setText(xml);
}

void TNDocEditAssemblyForm::BrowseXmlDoc() {
  // The expanded text goes to the dialog alone; on cancel the field keeps what was typed, with its
  // expressions unexpanded.
  QString file = Expanded(m_edtXmlDoc->text());
  if (ActionBrowseForFile(this, QStringLiteral("Select File"), QStringLiteral("/doc Output files (*.xml)|*.xml|All Files|*.*"),
                          QString(), file))
    m_edtXmlDoc->setText(file);
}

// --- the main page -------------------------------------------------------------------------

TNDOCFrame::TNDOCFrame(QWidget* parent)
    : TOrvAnalysisPage(QStringLiteral("NDoc Options"), parent),
      m_lstAssemblies(Named(new QListWidget(this), "lstAssemblies")),
      m_btnEdit(Named(new QPushButton(QStringLiteral("Edit"), this), "btnEdit")),
      m_btnRemove(Named(new QPushButton(QStringLiteral("Remove"), this), "btnRemove")),
      m_chkVerbose(Named(new QCheckBox(QStringLiteral("Verbose output"), this), "chkVerbose")),
      m_edtSummaries(Named(new QLineEdit(this), "edtNamespaceSummFile")),
      m_rb12(Named(new QRadioButton(QStringLiteral("1.2"), this), "rbNDoc12")),
      m_rb13(Named(new QRadioButton(QStringLiteral("1.3"), this), "rbNDoc13")) {
  auto* grid = new QGridLayout(this);
  QList<std::pair<QRadioButton*, int>> modes;
  // Adds a mode button on a new row and numbers it by its place in m_modes. The three calls below
  // therefore give 0, 1 and 2, the values of TNDocMode; swapping two calls would bind the wrong
  // modes and break UpdateEnabling, which takes index 0 for the project file.
  auto mode = [&](const char* caption, const char* name) {
    auto* button = Named(new QRadioButton(QLatin1String(caption), this), name);
    modes.append({button, int(m_modes.size())});
    m_modes << button;
    grid->addWidget(button, grid->rowCount(), 0, 1, 3);
  };
  mode("Use NDoc project file", "rbProjectFile");
  FileEdit(grid, QString(), "ProjectFile", QStringLiteral("NDoc Project Files (*.ndoc)|*.ndoc"));
  mode("Specify assemblies", "rbAssemblies");
  // rowCount grows as widgets are added, so the row is read once and shared by the list and its
  // buttons.
  const int listRow = grid->rowCount();
  auto* add = Named(new QPushButton(QStringLiteral("Add"), this), "btnAdd");
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {add, m_btnEdit, m_btnRemove}) buttons->addWidget(b);
  buttons->addStretch();
  grid->addWidget(m_lstAssemblies, listRow, 0, 1, 2);
  grid->addLayout(buttons, listRow, 2);
  mode("Search for assembiles (specify a starting directory)", "rbFindAssemblies");
  const int findRow = grid->rowCount();
  auto* find = Named(new QLineEdit(this), "edtFindDirectory");
  QToolButton* findBrowse = Browse(this, "btnFindDirectory");
  grid->addWidget(find, findRow, 0, 1, 2);
  grid->addWidget(findBrowse, findRow, 2);
  auto* depth = Named(new QLineEdit(this), "edtMaximumDepth");
  grid->addWidget(new QLabel(QStringLiteral("Maximum depth"), this), findRow + 1, 0);
  grid->addWidget(depth, findRow + 1, 1, 1, 2);
  grid->addWidget(m_chkVerbose, findRow + 2, 0, 1, 3);
  // Read again after the search rows are in place, so that the summaries label lands below the
  // verbose box.
  const int summaryRow = grid->rowCount();
  QToolButton* summaryBrowse = Browse(this, "btnNamespaceSummFile");
  grid->addWidget(new QLabel(QStringLiteral("Namespace summaries file:"), this), summaryRow, 0, 1, 3);
  grid->addWidget(m_edtSummaries, summaryRow + 1, 0, 1, 2);
  grid->addWidget(summaryBrowse, summaryRow + 1, 2);
  auto* version = new QGroupBox(QStringLiteral("NDoc version"), this);
  auto* versionRow = new QHBoxLayout(version);
  // Radio buttons with the same parent exclude one another. The version pair needs a parent other
  // than the page, which holds the mode buttons, or picking a version would clear the mode.
  m_rb12->setParent(version);
  m_rb13->setParent(version);
  versionRow->addWidget(m_rb12);
  versionRow->addWidget(m_rb13);
  m_rb12->setChecked(true);
  grid->addWidget(version, grid->rowCount(), 0, 1, 3);

  m_binder.BindChoice("NDocMode", modes);
  // The property is served from m_lines and not from the list items, because the shown text leaves
  // out the XML file's directory and could not be turned back into the line.
  m_binder.BindCustom(
      "Assemblies",
      [this](const QVariant& v) {
        m_lines = v.toStringList();
        ShowAssemblies();
      },
      [this] { return QVariant(m_lines); });
  m_binder.Bind("FindDirectory", find);
  m_binder.Bind("MaximumDepth", depth);
  m_binder.Bind("Verbose", m_chkVerbose);
  m_binder.Bind("NamespaceSummFile", m_edtSummaries);
  m_binder.BindChoice("NDocVersion", {{m_rb12, 0}, {m_rb13, 1}});
  m_binder.SetRule([this] { UpdateEnabling(); });

  connect(add, &QPushButton::clicked, this, &TNDOCFrame::AddAssembly);
  connect(m_btnEdit, &QPushButton::clicked, this, &TNDOCFrame::EditAssembly);
  connect(m_btnRemove, &QPushButton::clicked, this, &TNDOCFrame::RemoveAssembly);
  connect(m_lstAssemblies, &QListWidget::currentRowChanged, this, &TNDOCFrame::UpdateEnabling);
  // If the expansion throws, folder stays empty and the directory dialog opens without a starting
  // folder. The line edit changes only after a confirmed choice.
  connect(findBrowse, &QToolButton::clicked, this, [this, find] {
    QString folder;
    try {
      folder = m_action ? m_action->ExpandExpression(find->text(), false) : find->text();
    } catch (...) {
    }
    if (ActionBrowseForDirectory(this, QStringLiteral("Select the base directory"), folder)) find->setText(folder);
  });
  connect(summaryBrowse, &QToolButton::clicked, this,
          [this] { BrowseFile(m_edtSummaries, QStringLiteral("Text Files (*.txt)|*.txt|All Files|*.*")); });
  // clicked follows a user's click and not setChecked, so setting the buttons from code does not
  // make the documenter page refill its combo box.
  connect(m_rb12, &QRadioButton::clicked, this, &TNDOCFrame::NotifyVersion);
  connect(m_rb13, &QRadioButton::clicked, this, &TNDOCFrame::NotifyVersion);
  UpdateEnabling();
}

// Shows the assembly in full but the XML file by name: "C:/a/Foo.dll=C:/a/Foo.xml" becomes
// "C:/a/Foo.dll (Foo.xml)".
QString TNDOCFrame::DisplayText(const QString& line) {
  const qsizetype eq = line.indexOf(u'=');
  const QString assembly = eq < 0 ? line : line.left(eq);
  const QString doc = eq < 0 ? QString() : line.mid(eq + 1);
  if (doc.isEmpty()) return assembly;
  // Taking the later of the two separators handles both slash styles. With neither present cut is
  // -1, and mid(0) returns the whole name.
  const qsizetype cut = std::max(doc.lastIndexOf(u'/'), doc.lastIndexOf(u'\\'));
  return assembly + QStringLiteral(" (") + doc.mid(cut + 1) + u')';
}

// Rebuilds the view with one item per line in the same order, so that a list row can serve as an
// index into m_lines. Any change to m_lines has to be followed by this call.
void TNDOCFrame::ShowAssemblies() {
  // clear() loses the current row, so it is noted first. After removing row 0 of three, row 0 is
  // selected again and is now the next line; after removing row 2, nothing is restored because
  // just two rows remain.
  const int row = m_lstAssemblies->currentRow();
  m_lstAssemblies->clear();
  for (const QString& line : m_lines) m_lstAssemblies->addItem(DisplayText(line));
  if (row >= 0 && row < m_lstAssemblies->count()) m_lstAssemblies->setCurrentRow(row);
  // Called directly because currentRowChanged is silent when the row number stays the same.
  UpdateEnabling();
}

// Edit and Remove need a selected row; the verbose switch and the summaries file are offered in
// the two modes that don't use a project file.
void TNDOCFrame::UpdateEnabling() {
  const bool selected = m_lstAssemblies->currentRow() >= 0;
  m_btnEdit->setEnabled(selected);
  m_btnRemove->setEnabled(selected);
  const bool project = m_modes.at(0)->isChecked();
  m_chkVerbose->setEnabled(!project);
  m_edtSummaries->setEnabled(!project);
}

// Runs the dialog on line, which is both input and result. An empty line means a new entry, so the
// fields stay blank and OK starts disabled. Cancelling returns false and leaves line as it was;
// callers store the line only on true.
bool TNDOCFrame::RunAssemblyDialog(QString& line) {
  TNDocEditAssemblyForm form(this, m_action);
  const qsizetype eq = line.indexOf(u'=');
  if (!line.isEmpty()) form.PopulateFields(eq < 0 ? line : line.left(eq), eq < 0 ? QString() : line.mid(eq + 1));
  if (OrvExecDialog(form) != QDialog::Accepted) return false;
  line = form.GetAssemblyAndXMLDoc();
  return !line.isEmpty();
}

void TNDOCFrame::AddAssembly() {
  QString line;
  if (!RunAssemblyDialog(line)) return;
  m_lines << line;
  ShowAssemblies();
}

void TNDOCFrame::EditAssembly() {
  const int row = m_lstAssemblies->currentRow();
  // The button is disabled without a selection, but the method is public and can be called
  // directly, so the row is checked here too.
  if (row < 0 || row >= m_lines.size()) return;
  // A copy is edited, so a cancelled dialog leaves the stored line untouched.
  QString line = m_lines[row];
  if (!RunAssemblyDialog(line)) return;
  m_lines[row] = line;
  ShowAssemblies();
}

void TNDOCFrame::RemoveAssembly() {
  const int row = m_lstAssemblies->currentRow();
  if (row < 0 || row >= m_lines.size()) return;
  if (!OrvUIServices(this).Confirm(this, QStringLiteral("NDoc"),
                                   QStringLiteral("Are you sure you want to delete the selected assembly reference?")))
    return;
  m_lines.removeAt(row);
  ShowAssemblies();
}

// Every page of the open dialog that offers documenters hears of the version.
void TNDOCFrame::NotifyVersion() {
  const TNDocVersion version = m_rb13->isChecked() ? TOrvDotNetEnums::NDoc13 : TOrvDotNetEnums::NDoc12;
  // The search covers the whole top-level window, as the documenter page is not a child of this
  // one. The cast gives null for widgets that don't implement the interface, and those are
  // skipped.
  for (QWidget* page : window()->findChildren<QWidget*>())
    if (auto* listener = qobject_cast<IOrvNDocPropertyPage*>(page)) listener->NDocVersionChanged(version);
}

// --- the documenter page -------------------------------------------------------------------

TNDocDocumenterFrame::TNDocDocumenterFrame(QWidget* parent)
    : QWidget(parent),
      m_cmbDocumenter(Named(new QComboBox(this), "cmbDocumenter")),
      m_lblGrid(new QLabel(QStringLiteral("Documenter properties (these have no effect if using an NDoc project file)"), this)),
      m_grid(Named(new TOrvNameValueGrid(QStringLiteral("Property"), QStringLiteral("Value"), this), "grdProperties")) {
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Documenter"), this), 0, 0, 1, 2);
  layout->addWidget(m_cmbDocumenter, 1, 0, 1, 2);
  layout->addWidget(m_lblGrid, 2, 0, 1, 2);
  auto* add = Named(new QPushButton(QStringLiteral("&Add"), this), "btnAdd");
  auto* remove = Named(new QPushButton(QStringLiteral("&Delete"), this), "btnDelete");
  m_grid->SetButtons(add, remove);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(add);
  buttons->addWidget(remove);
  buttons->addStretch();
  layout->addWidget(m_grid, 3, 0);
  layout->addLayout(buttons, 3, 1);
  // All nine captions are offered at first; a version change then narrows the list.
  QStringList all;
  for (const auto& [caption, documenter] : kCaptions) all << QLatin1String(caption);
  m_cmbDocumenter->addItems(all);
  // Connected after the first addItems, so that filling triggers nothing. Later refills from code
  // set m_filling, which leaves just the user's own choice to swap the grid.
  connect(m_cmbDocumenter, &QComboBox::currentTextChanged, this, [this] {
    if (!m_filling) FillGrid();
  });
}

// "<unspecified>", an empty text and an unknown caption all give docDefault; WriteActionData has
// to tell them apart by itself.
TOrvNDocAction::TDocumenter TNDocDocumenterFrame::DocumenterOf(const QString& caption) {
  for (const auto& [text, documenter] : kCaptions)
    if (caption == QLatin1String(text)) return documenter;
  return TOrvNDocAction::docDefault;
}

// Any named line is kept: a grid cut down to one setting still holds what was typed.
void TNDocDocumenterFrame::SaveGrid() {
  // docDefault has no copy to save into, and an empty grid leaves the stored copy as it was.
  if (m_current != TOrvNDocAction::docDefault && !m_grid->Lines().isEmpty()) m_copies[m_current] = m_grid->Lines();
}

void TNDocDocumenterFrame::FillGrid() {
  // Must run before m_current changes, since m_current names the documenter whose lines are still
  // in the grid. Going from JavaDoc to MSDN, the grid is stored under JavaDoc and then loaded with
  // the MSDN copy.
  SaveGrid();
  m_current = DocumenterOf(m_cmbDocumenter->currentText());
  const bool some = m_current != TOrvNDocAction::docDefault;
  m_grid->SetLines(some ? m_copies.value(m_current) : QStringList());
  m_grid->setEnabled(some);
  m_lblGrid->setEnabled(some);
}

void TNDocDocumenterFrame::ReadActionData(TOrvAction* action) {
  auto* ndoc = qobject_cast<TOrvNDocAction*>(action);
  if (!ndoc) return;
  m_copies.clear();
  for (int d = TOrvNDocAction::docHtmlHelp2; d < TOrvNDocAction::kDocumenterCount; ++d)
    m_copies[d] = ndoc->Props(TOrvNDocAction::TDocumenter(d));
  // The grid may still hold lines from an earlier read. With docDefault as the current documenter,
  // the SaveGrid inside FillGrid does nothing and can't overwrite the copies just loaded.
  m_current = TOrvNDocAction::docDefault;
  const int documenter = ndoc->property("Documenter").toInt();
  QString caption;
  for (const auto& [text, d] : kCaptions)
    if (d == documenter) caption = QLatin1String(text);
  m_filling = true;
  // A caption the combo box doesn't offer gives index -1 and so an empty selection, for instance
  // "HTML Help 2" after a switch to version 1.3.
  m_cmbDocumenter->setCurrentIndex(m_cmbDocumenter->findText(caption));
  m_filling = false;
  // Called explicitly, because the signal is held back by m_filling and would not come at all if
  // the index stayed the same.
  FillGrid();
}

void TNDocDocumenterFrame::WriteActionData(TOrvAction* action) {
  auto* ndoc = qobject_cast<TOrvNDocAction*>(action);
  if (!ndoc) return;
  // The visible grid may hold edits not yet in m_copies, so it is saved before the copies are
  // written. The loop then writes the settings of all documenters held there, not just the one
  // selected.
  SaveGrid();
  for (auto it = m_copies.begin(); it != m_copies.end(); ++it) ndoc->SetProps(TOrvNDocAction::TDocumenter(it.key()), *it);
  const QString shown = m_cmbDocumenter->currentText();
  bool known = false;
  for (const auto& [text, d] : kCaptions) known = known || shown == QLatin1String(text);
  // With an empty selection the action keeps its documenter; without this test DocumenterOf would
  // turn it into docDefault.
  if (known) ndoc->setProperty("Documenter", QVariant::fromValue(DocumenterOf(shown)));
}

void TNDocDocumenterFrame::Fill(const QStringList& captions, const QString& select) {
  // clear, addItems and setCurrentIndex can each change the current text. Without the flag
  // FillGrid would run on a half-filled combo box.
  m_filling = true;
  m_cmbDocumenter->clear();
  m_cmbDocumenter->addItems(captions);
  const int index = m_cmbDocumenter->findText(select);
  // Falls back to the last entry, so both caption lists must end with "<unspecified>". With "HTML
  // Help 2" selected, a switch to version 1.3 finds no match among its 8 captions and selects
  // index 7.
  m_cmbDocumenter->setCurrentIndex(index >= 0 ? index : m_cmbDocumenter->count() - 1);
  m_filling = false;
}

void TNDocDocumenterFrame::NDocVersionChanged(TNDocVersion version) {
  // Read before Fill clears the combo box, so the same documenter can be selected again if the new
  // version offers it.
  const QString shown = m_cmbDocumenter->currentText();
  SaveGrid();
  // The grid was saved; refilling must not save it again under the old documenter's name.
  m_current = TOrvNDocAction::docDefault;
  // Only the captions change here. Settings of a documenter that the new version doesn't list stay
  // in m_copies, so they reappear when it is chosen after switching back.
  if (version == TOrvDotNetEnums::NDoc13)
    Fill(Captions({"JavaDoc", "LaTeX", "LinearHtml", "MSDN", "MSDN 2003", "XML", "VS.NET 2003", "<unspecified>"}), shown);
  else
    Fill(Captions({"HTML Help 2", "JavaDoc", "LaTeX", "LinearHtml", "MSDN", "XML", "<unspecified>"}), shown);
  FillGrid();
}

// --- the option page -----------------------------------------------------------------------

TNDocOptionsFrame::TNDocOptionsFrame(QWidget* parent)
    : TOrvToolLocationFrame(QStringLiteral("NDoc"), QStringLiteral("NDoc location"), QStringLiteral("Select File"),
                            {{"NDoc 1.2", "NDocLocation", "NDoc Console (NDocConsole.exe)|ndocconsole.exe"},
                             {"NDoc 1.3", "NDoc13Location", "NDoc Console (NDocConsole.exe)|ndocconsole.exe"}},
                            parent) {
  auto* group = Named(new QGroupBox(QStringLiteral("Default NDoc version"), Top()), "grpDefaultVersion");
  auto* row = new QHBoxLayout(group);
  // Created in the body because their parent, the group box, is made here. Sharing that parent
  // also makes the two exclude each other.
  m_rb12 = Named(new QRadioButton(QStringLiteral("NDoc 1.2"), group), "rbNDoc12");
  m_rb13 = Named(new QRadioButton(QStringLiteral("NDoc 1.3"), group), "rbNDoc13");
  row->addWidget(m_rb12);
  row->addWidget(m_rb13);
  auto* top = new QVBoxLayout(Top());
  top->setContentsMargins(0, 0, 0, 0);
  top->addWidget(group);
  // Each button is tied to its enumerator and not to a position, so the order of the buttons on
  // the page has no bearing on the setting.
  Binder().BindChoice("DefaultVersion", {{m_rb12, TOrvDotNetEnums::NDoc12}, {m_rb13, TOrvDotNetEnums::NDoc13}});
}
