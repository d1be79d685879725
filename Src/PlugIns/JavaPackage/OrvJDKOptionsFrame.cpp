/*
 * Edits JDK definitions on copies, so nothing reaches the options object until the page is written
 * back. ReadOptions fills m_jdks with the copies, and the name, home, compiler and default editors
 * then change the selected copy at once through handlers connected in the constructor. The
 * definition list runs in step with m_jdks: row i shows m_jdks[i], and m_currentJDK is the row on
 * show. ShowSelected refills the editors with m_switching set, so that filling them is not taken
 * for user input. Class path rows live in a list of their own and are joined back into the
 * definition after each change.
 */
#include "PlugIns/JavaPackage/OrvJDKOptionsFrame.h"

#include "Core/Designer/OrvUIServices.h"
#include "PlugIns/JavaPackage/OrvJavaCompilerSupport.h"
#include "PlugIns/JavaPackage/OrvJavaPageParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TOrvJDKOptFrame::TOrvJDKOptFrame(QWidget* parent) : QWidget(parent) {
  auto* left = Named(new QGroupBox(QStringLiteral("JDK configurations"), this), "grpJDKs");
  auto* leftLayout = new QVBoxLayout(left);
  m_list = Named(new QListWidget(left), "lstJDKs");
  m_add = Named(new QPushButton(QStringLiteral("Add"), left), "btnAddJDK");
  m_add->setToolTip(QStringLiteral("Add JDK"));
  m_delete = Named(new QPushButton(QStringLiteral("Delete"), left), "btnDeleteJDK");
  leftLayout->addWidget(m_list);
  auto* listButtons = new QHBoxLayout();
  listButtons->addWidget(m_add);
  listButtons->addWidget(m_delete);
  leftLayout->addLayout(listButtons);

  auto* right = Named(new QGroupBox(QStringLiteral("Selected JDK config"), this), "grpSelected");
  auto* form = new QFormLayout(right);
  m_name = Named(new QLineEdit(right), "edtName");
  form->addRow(QStringLiteral("Name :"), m_name);
  m_default = Named(new QCheckBox(QStringLiteral("Default JDK"), right), "chkDefault");
  form->addRow(QString(), m_default);
  const TOrvButtonEdit home = OrvMakeButtonEdit(right, "edtHome", "btnHome");
  m_home = home.edit;
  form->addRow(QStringLiteral("JDK home path :"), home.row);
  m_compilerType = Named(new QComboBox(right), "cbxCompilerType");
  form->addRow(QStringLiteral("Compiler type :"), m_compilerType);

  auto* paths = Named(new QGroupBox(QStringLiteral("Selected JDK class paths"), this), "grpPaths");
  auto* pathsLayout = new QVBoxLayout(paths);
  m_paths = Named(new QListWidget(paths), "lstPaths");
  const TOrvButtonEdit entry = OrvMakeButtonEdit(paths, "edtPathEntry", "btnPathEntry");
  m_pathEntry = entry.edit;
  m_pathAdd = Named(new QPushButton(QStringLiteral("Add"), paths), "btnPathAdd");
  m_pathDelete = Named(new QPushButton(QStringLiteral("Delete"), paths), "btnPathDelete");
  m_pathReplace = Named(new QPushButton(QStringLiteral("Replace"), paths), "btnPathReplace");
  m_pathUp = Named(new QToolButton(paths), "btnPathUp");
  m_pathUp->setArrowType(Qt::UpArrow);
  m_pathDown = Named(new QToolButton(paths), "btnPathDown");
  m_pathDown->setArrowType(Qt::DownArrow);
  auto* pathButtons = new QHBoxLayout();
  for (QWidget* w : std::initializer_list<QWidget*>{m_pathAdd, m_pathDelete, m_pathReplace, m_pathUp, m_pathDown})
    pathButtons->addWidget(w);
  pathsLayout->addWidget(m_paths);
  pathsLayout->addWidget(entry.row);
  pathsLayout->addLayout(pathButtons);

  auto* top = new QHBoxLayout();
  top->addWidget(left);
  top->addWidget(right);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(paths);

  // The row is -1 when nothing is current, and Selected then gives null. Code that blocks this
  // list's signals has to set m_currentJDK and call ShowSelected itself.
  connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
    m_currentJDK = row;
    ShowSelected();
  });
  connect(m_add, &QPushButton::clicked, this, &TOrvJDKOptFrame::AddJdk);
  connect(m_delete, &QPushButton::clicked, this, &TOrvJDKOptFrame::DeleteJdk);
  // textEdited reports typing but not setText, so ShowSelected can fill the field without writing
  // back. The list row is renamed with the definition to keep the two alike.
  connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (const IJDKInfoRef jdk = Selected()) {
      jdk->setName(text);
      m_list->item(m_currentJDK)->setText(text);
    }
  });
  // textChanged is needed because the browse button sets the path through setText, which
  // textEdited would not report. It also fires when ShowSelected fills the field, hence the
  // m_switching test.
  connect(m_home, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (m_switching) return;
    if (const IJDKInfoRef jdk = Selected()) jdk->setJDKDir(text);
  });
  connect(home.button, &QToolButton::clicked, this, [this] {
    QString folder = m_home->text();
    if (ActionBrowseForDirectory(this, QStringLiteral("Select JDK Home Dir"), folder)) m_home->setText(folder);
  });
  // activated reports a choice by the user and not setCurrentIndex, so no m_switching test is
  // needed.
  connect(m_compilerType, &QComboBox::activated, this, [this] {
    if (const IJDKInfoRef jdk = Selected()) jdk->SetCompilerType(m_compilerType->currentText());
  });
  connect(m_default, &QCheckBox::toggled, this, &TOrvJDKOptFrame::DefaultToggled);
  // Picking a row copies its text into the entry, ready for Replace; row -1 leaves the entry as it
  // is.
  connect(m_paths, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) m_pathEntry->setText(m_paths->item(row)->text());
    UpdatePathButtons();
  });
  connect(m_pathEntry, &QLineEdit::textChanged, this, &TOrvJDKOptFrame::UpdatePathButtons);
  connect(entry.button, &QToolButton::clicked, this, [this] {
    // A class path entry is a folder or an archive.
    QString path = m_pathEntry->text();
    if (ActionBrowseForFileOrDirectory(this, QStringLiteral("Select Class Directory"),
                                       QStringLiteral("Java Archives (*.jar;*.zip)|*.jar;*.zip"), path))
      m_pathEntry->setText(path);
  });
  connect(m_pathAdd, &QPushButton::clicked, this, &TOrvJDKOptFrame::AddPath);
  connect(m_pathReplace, &QPushButton::clicked, this, &TOrvJDKOptFrame::ReplacePath);
  connect(m_pathDelete, &QPushButton::clicked, this, &TOrvJDKOptFrame::DeletePath);
  connect(m_pathUp, &QToolButton::clicked, this, [this] { MovePath(-1); });
  connect(m_pathDown, &QToolButton::clicked, this, [this] { MovePath(1); });
  UpdatePathButtons();
}

// Has to run before ReadOptions, because ShowSelected can only pick a compiler type the combo box
// already holds. Clearing first keeps a second call from doubling the names.
void TOrvJDKOptFrame::InitPage(IOrvOptionPageOwner*) {
  QStringList names;
  OrvJavaCompilerFactory().GetCompilerNames(names);
  m_compilerType->clear();
  m_compilerType->addItems(names);
  // Nothing is chosen until a definition or the user chooses.
  m_compilerType->setCurrentIndex(-1);
}

void TOrvJDKOptFrame::OnPageActivate() { m_list->setFocus(); }

// Null when no row is current or the index lies outside the list; the editing methods use this as
// their test for having something to change.
IJDKInfoRef TOrvJDKOptFrame::Selected() const {
  return m_currentJDK >= 0 && m_currentJDK < m_jdks.size() ? m_jdks[m_currentJDK] : nullptr;
}

void TOrvJDKOptFrame::ReadOptions(TOrvOptionsObject* options) {
  auto* jdkOptions = qobject_cast<TOrvJDKOptions*>(options);
  if (!jdkOptions) return;
  // Otherwise a change of the current row during the refill could run ShowSelected while m_jdks is
  // only partly filled.
  const QSignalBlocker block(m_list);
  m_jdks.clear();
  m_list->clear();
  for (int i = 0; i < jdkOptions->getJDKCount(); ++i) {
    const IJDKInfoRef copy = TJDKInfo::CreateEx(jdkOptions->getJDKInfo(i).get());
    m_jdks << copy;
    m_list->addItem(copy->getName());
  }
  // An empty list gives -1, for which ShowSelected clears the editors.
  m_currentJDK = m_jdks.isEmpty() ? -1 : 0;
  m_list->setCurrentRow(m_currentJDK);
  ShowSelected();
}

// The list is replaced as a whole, so definitions deleted on the page disappear and the page's
// order is what gets added.
void TOrvJDKOptFrame::WriteOptions(TOrvOptionsObject* options) {
  auto* jdkOptions = qobject_cast<TOrvJDKOptions*>(options);
  if (!jdkOptions) return;
  jdkOptions->Clear();
  for (const IJDKInfoRef& jdk : m_jdks) jdkOptions->AddJDK(jdk);
}

void TOrvJDKOptFrame::ShowSelected() {
  // Guards the default flag above all. Say A is plain, B is the default, and the user goes from B
  // to A: unchecking the box would call DefaultToggled(false), which would flag the first
  // definition, A, while B still holds its flag.
  m_switching = true;
  const IJDKInfoRef jdk = Selected();
  m_paths->clear();
  if (jdk) {
    m_name->setText(jdk->getName());
    m_home->setText(jdk->getJDKDir());
    m_default->setChecked(jdk->GetIsDefault());
    // "a.jar;b.jar;" splits into "a.jar", "b.jar" and an empty piece, which makes two rows. An
    // empty class path splits into a single empty piece and makes none. An empty piece in the
    // middle stays as a row.
    QStringList pieces = jdk->getClassPath().split(u';');
    // An empty last piece adds no row.
    if (!pieces.isEmpty() && pieces.last().isEmpty()) pieces.removeLast();
    m_paths->addItems(pieces);
    const int type = m_compilerType->findText(jdk->GetCompilerType());
    if (type >= 0) m_compilerType->setCurrentIndex(type);
  } else {
    m_name->clear();
    m_home->clear();
    m_default->setChecked(false);
  }
  m_switching = false;
  UpdatePathButtons();
}

void TOrvJDKOptFrame::DefaultToggled(bool on) {
  if (m_switching) return;
  const IJDKInfoRef jdk = Selected();
  if (!jdk) return;
  if (on) {
    // Every flag is cleared before one is set, so two definitions can't both be the default.
    for (const IJDKInfoRef& each : m_jdks) each->SetIsDefault(false);
    jdk->SetIsDefault(true);
  } else {
    // Some definition stays the default: the first takes the flag.
    jdk->SetIsDefault(false);
    m_jdks.first()->SetIsDefault(true);
  }
}

void TOrvJDKOptFrame::AddJdk() {
  auto jdk = std::make_shared<TJDKInfo>();
  // The new definition takes the compiler type on show, usually that of the definition selected
  // before, so the combo box already fits it.
  jdk->SetCompilerType(m_compilerType->currentIndex() >= 0 ? m_compilerType->currentText() : QString());
  jdk->setName(QStringLiteral("New JDK Definition"));
  m_jdks << jdk;
  {
    // The row and m_currentJDK are set by hand here, so that ShowSelected runs once, after both
    // lists have the new definition.
    const QSignalBlocker block(m_list);
    m_list->addItem(jdk->getName());
    m_currentJDK = static_cast<int>(m_jdks.size()) - 1;
    m_list->setCurrentRow(m_currentJDK);
  }
  ShowSelected();
  m_name->selectAll();
  m_name->setFocus();
}

void TOrvJDKOptFrame::DeleteJdk() {
  if (!Selected()) return;
  const int deleted = m_currentJDK;
  // m_jdks is one shorter than the list until takeItem below, so the list's signals stay blocked
  // in between.
  m_jdks.removeAt(deleted);
  {
    const QSignalBlocker block(m_list);
    delete m_list->takeItem(deleted);
    // The row above is selected next: deleting row 2 selects row 1, deleting row 0 selects the new
    // row 0, and deleting the only one gives -1.
    m_currentJDK = m_jdks.isEmpty() ? -1 : std::max(0, deleted - 1);
    m_list->setCurrentRow(m_currentJDK);
  }
  ShowSelected();
}

// Rebuilds the whole class path from the rows. The buttons are updated here too, since a new row
// can enable Down without the current row changing: with row 1 of two current, adding a third
// gives it a row below.
void TOrvJDKOptFrame::StorePaths() {
  QStringList rows;
  for (int i = 0; i < m_paths->count(); ++i) rows << m_paths->item(i)->text();
  if (const IJDKInfoRef jdk = Selected()) jdk->setClassPath(rows.join(u';'));
  UpdatePathButtons();
}

void TOrvJDKOptFrame::AddPath() {
  if (!Selected() || m_pathEntry->text().isEmpty()) return;
  m_paths->addItem(m_pathEntry->text());
  m_pathEntry->clear();
  StorePaths();
}

void TOrvJDKOptFrame::ReplacePath() {
  const int row = m_paths->currentRow();
  if (!Selected() || row < 0 || m_pathEntry->text().isEmpty()) return;
  m_paths->item(row)->setText(m_pathEntry->text());
  StorePaths();
}

void TOrvJDKOptFrame::DeletePath() {
  const int row = m_paths->currentRow();
  if (!Selected() || row < 0) return;
  // takeItem hands the item over to the caller, so it has to be deleted here.
  delete m_paths->takeItem(row);
  // The row that moves up into the gap becomes current, or the new last row if the last was
  // deleted. With no rows left this is -1.
  m_paths->setCurrentRow(std::min(row, m_paths->count() - 1));
  StorePaths();
}

void TOrvJDKOptFrame::MovePath(int delta) {
  const int row = m_paths->currentRow();
  const int target = row + delta;
  if (!Selected() || row < 0 || target < 0 || target >= m_paths->count()) return;
  QListWidgetItem* item = m_paths->takeItem(row);
  // The target counts rows with the item already out. Moving B down in A, B, C takes it from row
  // 1, leaves A, C and inserts at row 2, giving A, C, B.
  m_paths->insertItem(target, item);
  // Taking the item out moved the current row elsewhere; selecting the target lets repeated clicks
  // carry on moving the same entry.
  m_paths->setCurrentRow(target);
  StorePaths();
}

// Depends on the entry text and the current row only; the methods behind the buttons test for a
// selected definition themselves. With three rows, row 0 allows only Down and row 2 only Up.
void TOrvJDKOptFrame::UpdatePathButtons() {
  const int row = m_paths->currentRow();
  const bool entry = !m_pathEntry->text().isEmpty();
  m_pathAdd->setEnabled(entry);
  m_pathReplace->setEnabled(entry && row >= 0);
  m_pathDelete->setEnabled(row >= 0);
  m_pathUp->setEnabled(row > 0);
  m_pathDown->setEnabled(row >= 0 && row < m_paths->count() - 1);
}
