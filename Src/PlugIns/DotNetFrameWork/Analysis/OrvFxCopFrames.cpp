/*
 * Builds the property pages for the FxCop action's settings. Each page's constructor lays out its
 * widgets and ties them to the action's properties by name through the binder, so loading and
 * saving need no further code here. List settings travel as comma text, split into items on load
 * and joined again on save. Entries picked from a dialog or a menu go through the list's AddItem,
 * which refuses empty and repeated text. The "Add" button starts without a handler, and each page
 * gives it either a menu or a single routine.
 */
#include "PlugIns/DotNetFrameWork/Analysis/OrvFxCopFrames.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "Core/Sdk/OrvCommaText.h"
#include "Core/Sdk/TOrvAction.h"
#include "Forms/OrvDialogRunner.h"
#include "PlugIns/DotNetFrameWork/Options/OrvFxCopOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Captions and patterns alternate between the bars; the target and rule lists share this filter.
const QString kAssemblies = QStringLiteral("Assemblies (*.exe;*.dll)|*.exe;*.dll|All files (*.*)|*.*");

// A long path is cut off in a list; its hint shows it whole.
QListWidgetItem* NewItem(const QString& text) {
  // The item has no owner until the caller puts it into a list widget, which then deletes it.
  auto* item = new QListWidgetItem(text);
  item->setToolTip(text);
  return item;
}
}  // namespace

// Edit, Delete and double-click are wired here, but "Add" does nothing until the page calls
// AddMenu or OnAdd. An empty caption adds no label, and the list still starts in grid row 1.
TFxCopList::TFxCopList(const QString& caption, bool sorted, QWidget* parent)
    : QWidget(parent),
      m_list(Named(new QListWidget(this), "lstItems")),
      m_add(Named(new QPushButton(QStringLiteral("&Add"), this), "btnAdd")) {
  m_list->setSortingEnabled(sorted);
  m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  auto* edit = Named(new QPushButton(QStringLiteral("Edit..."), this), "btnEdit");
  auto* remove = Named(new QPushButton(QStringLiteral("Delete"), this), "btnDelete");
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  if (!caption.isEmpty()) grid->addWidget(new QLabel(caption, this), 0, 0, 1, 2);
  grid->addWidget(m_list, 1, 0, 4, 1);
  grid->addWidget(m_add, 1, 1);
  grid->addWidget(edit, 2, 1);
  grid->addWidget(remove, 3, 1);
  connect(edit, &QPushButton::clicked, this, &TFxCopList::EditSelected);
  connect(remove, &QPushButton::clicked, this, &TFxCopList::DeleteSelected);
  connect(m_list, &QListWidget::itemDoubleClicked, this, &TFxCopList::EditSelected);
}

bool TFxCopList::AddItem(const QString& item) {
  // The match is on the whole text and respects case, so "Bin" and "bin" can both be listed.
  if (item.isEmpty() || !m_list->findItems(item, Qt::MatchExactly).isEmpty()) return false;
  QListWidgetItem* entry = NewItem(item);
  m_list->addItem(entry);
  // Becoming current makes the new entry the one that "Edit..." works on next.
  m_list->setCurrentItem(entry);
  return true;
}

// Works on the current item only, even when several are selected. Cancelling the input box leaves
// the list untouched.
void TFxCopList::EditSelected() {
  QListWidgetItem* item = m_list->currentItem();
  if (!item) return;
  QString text = item->text();
  if (!OrvInputBox(this, QStringLiteral("Edit value"), QStringLiteral("New value:"), text)) return;
  // The old entry must go before AddItem runs, or confirming unchanged text would be refused as a
  // duplicate. Deleting an item also takes it out of its list. An emptied text thus removes the
  // entry, text equal to another entry leaves just that one, and in an unsorted list the edited
  // entry moves to the end.
  delete item;
  AddItem(text);
}

// The selection is returned as a separate list of pointers, so items leaving the widget as they
// are deleted do not disturb the loop.
void TFxCopList::DeleteSelected() { qDeleteAll(m_list->selectedItems()); }

// The order is the one shown, so a sorted list is also saved sorted.
QStringList TFxCopList::Items() const {
  QStringList items;
  for (int i = 0; i < m_list->count(); ++i) items << m_list->item(i)->text();
  return items;
}

// Replaces the whole content and bypasses AddItem, so stored duplicates stay as they were and no
// entry is made current.
void TFxCopList::SetItems(const QStringList& items) {
  m_list->clear();
  for (const QString& item : items) m_list->addItem(NewItem(item));
}

// The menu is a child of this list: it is deleted with it and can be found again by findChild.
// Each call connects one more menu to the button, so call it once per list.
QMenu* TFxCopList::AddMenu() {
  auto* menu = new QMenu(this);
  // Maps the button's lower left corner to the screen, so the menu opens directly below it.
  connect(m_add, &QPushButton::clicked, this, [this, menu] { menu->popup(m_add->mapToGlobal(QPoint(0, m_add->height()))); });
  return menu;
}

// Adds a handler without replacing earlier ones; after AddMenu, one click would do both.
void TFxCopList::OnAdd(std::function<void()> add) { connect(m_add, &QPushButton::clicked, this, std::move(add)); }

// The property name serves twice, as the binder's key and in the object name: "Targets" gives
// "lstTargets". The list is owned by the page.
TFxCopList* TFxCopPage::List(QLayout* layout, const QString& caption, const char* property, bool sorted) {
  auto* list = new TFxCopList(caption, sorted, this);
  list->setObjectName(QLatin1String("lst") + QLatin1String(property));
  layout->addWidget(list);
  // The first routine fills the list from the setting, the second turns the list back into comma
  // text.
  m_binder.BindCustom(
      property, [list](const QVariant& v) { list->SetItems(OrvFromCommaText(v.toString())); },
      [list] { return QVariant(OrvToCommaText(list->Items())); });
  return list;
}

// The entries capture the list pointer and copies of the texts, because they run long after this
// call has returned.
void TFxCopPage::AddFileEntries(TFxCopList* list, const QString& filter, const QString& folderTitle,
                                const QString& otherTitle, const QString& otherPrompt) {
  QMenu* menu = list->AddMenu();
  menu->addAction(QStringLiteral("Files..."), this, [this, list, filter] {
    QStringList files;
    if (OrvBrowseForFiles(this, QStringLiteral("Select File"), filter, true, files))
      for (const QString& file : files) list->AddItem(file);
  });
  menu->addAction(QStringLiteral("Folder..."), this, [this, list, folderTitle] {
    // The variable carries the current directory in and the chosen folder out.
    QString folder = QDir::currentPath();
    if (ActionBrowseForDirectory(this, folderTitle, folder)) list->AddItem(folder);
  });
  menu->addAction(QStringLiteral("Other..."), this, [this, list, otherTitle, otherPrompt] {
    QString text = QStringLiteral("*.*");
    if (OrvInputBox(this, otherTitle, otherPrompt, text)) list->AddItem(text);
  });
}

void TFxCopListPage::OnShowHint(QString& hintText) {
  // The options the dialog's host holds, else those of the action's run.
  IOrvFxCopOptions* options = FxCopOptions(OrvFindServices(this));
  // A page may have no action yet, hence the check. With neither source of options the hint keeps
  // its placeholder text.
  if (!options && m_action) options = FxCopOptions(m_action->Services());
  if (options) hintText = options->ReplaceFxCopDir(hintText);
}

TFrameFxCopTargets::TFrameFxCopTargets(QWidget* parent) : TFxCopListPage(QStringLiteral("Targets"), parent) {
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  FileEdit(grid, QStringLiteral("Project file"), "ProjectFile",
           QStringLiteral("FxCop Projects (*.FxCop)|*.FxCop|All files (*.*)|*.*"), QStringLiteral("FxCop"));
  // The one list on these pages that is created sorted.
  m_targets = List(layout, QStringLiteral("Targets"), "Targets", true);
  AddFileEntries(m_targets, kAssemblies, QStringLiteral("Select a folder containing target assemblies"),
                 QStringLiteral("Other target"), QStringLiteral("Filename:"));
}

TFrameFxCopRules::TFrameFxCopRules(QWidget* parent) : TFxCopListPage(QStringLiteral("Rules"), parent) {
  auto* layout = new QVBoxLayout(this);
  m_rules = List(layout, QStringLiteral("Rules"), "Rules");
  AddFileEntries(m_rules, kAssemblies, QStringLiteral("Select a folder containing rules assemblies"),
                 QStringLiteral("Other rule"), QStringLiteral("Filename:"));
  // Fetches the menu AddFileEntries has just made as a child of the list. Before that call there
  // is none, and the pointer would be null.
  QMenu* menu = m_rules->findChild<QMenu*>();
  menu->addSeparator();
  // Stores the placeholder rather than a real folder, so the entry follows the FxCop location; the
  // item's hint shows the folder itself.
  menu->addAction(QStringLiteral("Default Rules Folder"), this,
                  [this] { m_rules->AddItem(QStringLiteral("$(FxCopDir)\\Rules")); });
  layout->addWidget(new QLabel(QStringLiteral("Exclude specific rules"), this));
  auto* exclude = Named(new QPlainTextEdit(this), "memExludeRules");
  exclude->setPlaceholderText(QStringLiteral("one rule per line"));
  layout->addWidget(exclude);
  // The key has to match the property name exactly as the action declares it.
  m_binder.BindCustom(
      "ExludeRules", [exclude](const QVariant& v) { exclude->setPlainText(OrvFromCommaText(v.toString()).join(u'\n')); },
      [exclude] {
        QStringList lines = exclude->toPlainText().split(u'\n');
        // Blank lines are not rules: "A", an empty line and "B" save as two items.
        lines.removeAll(QString());
        return QVariant(OrvToCommaText(lines));
      });
}

QStringList TFrameFxCopOptions::Cultures() {
  return {"",   "af", "ar", "az", "be",  "bg", "ca", "cs", "da", "de", "dv", "el", "en", "es", "et", "eu", "fa",
          "fi", "fo", "fr", "gl", "gu",  "he", "hi", "hr", "hu", "hy", "id", "is", "it", "ja", "ka", "kk", "kn",
          "ko", "kok", "ky", "lt", "lv", "mk", "mn", "mr", "ms", "nl", "no", "pa", "pl", "pt", "ro", "ru", "sa",
          "sk", "sl", "sq", "sr", "sv", "sw", "syr", "ta", "te", "th", "tr", "tt", "uk", "ur", "uz", "vi",
          "zh-CHS", "zh-CHT"};
}

TFrameFxCopOptions::TFrameFxCopOptions(QWidget* parent) : TFxCopPage(QStringLiteral("Options"), parent) {
  auto* grid = new QGridLayout(this);
  FileEdit(grid, QStringLiteral("Output filename:"), "OutputFilename",
           QStringLiteral("Report files (*.xml)|*.xml|All files (*.*)|*.*"));
  // The row count is the next free row, so these controls land below whatever FileEdit has added.
  const int row = grid->rowCount();
  auto* platform = Named(new QLineEdit(this), "edtPlatformFolder");
  auto* browse = Named(new QPushButton(QStringLiteral("..."), this), "btnPlatformFolder");
  grid->addWidget(new QLabel(QStringLiteral("Platform folder:"), this), row, 0, 1, 3);
  grid->addWidget(platform, row + 1, 0, 1, 2);
  grid->addWidget(browse, row + 1, 2);
  connect(browse, &QPushButton::clicked, this, [this, platform] {
    // Browsing starts from the folder already entered; a cancelled dialog or an empty result
    // leaves the field alone.
    QString folder = platform->text();
    if (ActionBrowseForDirectory(this,
                                 QStringLiteral("Select the folder containing the mscorlib.dll used when compiling the "
                                                "target assemblies:"),
                                 folder) &&
        !folder.isEmpty())
      platform->setText(folder);
  });
  m_binder.Bind("PlatformFolder", platform);
  const QString xsl = QStringLiteral("XSL files (*,xsl;*.xslt)|*.xsl;*.xslt|All files (*.*)|*.*");
  FileEdit(grid, QStringLiteral("Transformation XSL:"), "TransformationXSL", xsl);
  FileEdit(grid,
           QStringLiteral("Out XSL file (referenced by the xml-stylesheet processing instruction in the analysys "
                          "report):"),
           "OutXSL", xsl);
  // Caption and property name pairs. The property name is also the end of the object name, as in
  // "chkCaptureOutput", so a new box needs only a new pair.
  const std::pair<const char*, const char*> boxes[] = {
      {"Capture output", "CaptureOutput"},
      {"Include summary report in output", "SummaryReport"},
      {"Update project file", "UpdateProjectFile"},
      {"Verbose", "VerboseReport"},
      {"Apply XSL tranformation to the analysis report", "ApplyXSLToReport"},
      {"Ignore generated code", "IgnoreGenerated"}};
  for (const auto& [caption, property] : boxes) {
    auto* box = new QCheckBox(QLatin1String(caption), this);
    box->setObjectName(QLatin1String("chk") + QLatin1String(property));
    // Read anew for each box, as the row count grows with every widget added.
    grid->addWidget(box, grid->rowCount(), 0, 1, 3);
    m_binder.Bind(property, box);
  }
  auto* culture = Named(new QComboBox(this), "cmbCulture");
  culture->addItems(Cultures());
  const int last = grid->rowCount();
  grid->addWidget(new QLabel(QStringLiteral("Spelling culture:"), this), last, 0);
  grid->addWidget(culture, last, 1, 1, 2);
  // The property holds the culture code as text, not its position in the list.
  m_binder.BindText("Culture", culture);
}

TFrameFxCopTypesAndMembers::TFrameFxCopTypesAndMembers(QWidget* parent)
    : TFxCopListPage(QStringLiteral("Types and Members"), parent) {
  auto* layout = new QVBoxLayout(this);
  // The page title already says what the list holds, so it gets no caption.
  m_types = List(layout, QString(), "AnalyzeTypes");
  m_types->AddButton()->setText(QStringLiteral("&Add..."));
  // One prompt instead of a menu, starting from the wildcard "*".
  m_types->OnAdd([this] {
    QString text = QStringLiteral("*");
    if (OrvInputBox(this, QStringLiteral("Add type or member to check"), QStringLiteral("Name:"), text))
      m_types->AddItem(text);
  });
}

TFrameFxCopAdditional::TFrameFxCopAdditional(QWidget* parent)
    : TFxCopListPage(QStringLiteral("Directories and Imports"), parent) {
  auto* layout = new QVBoxLayout(this);
  m_directories = List(layout, QStringLiteral("Target assemblies dependency folders"), "Directories");
  m_directories->AddButton()->setText(QStringLiteral("&Add..."));
  m_directories->OnAdd([this] {
    // Starts at the current entry, which makes adding a neighbouring folder quick, or at the
    // working directory when there is none.
    QListWidgetItem* selected = m_directories->List()->currentItem();
    QString folder = selected ? selected->text() : QDir::currentPath();
    if (ActionBrowseForDirectory(this, QStringLiteral("Select Directory"), folder)) m_directories->AddItem(folder);
  });
  auto* gac = Named(new QCheckBox(QStringLiteral("Search global assembly cache for missing references"), this),
                    "chkSearchGac");
  layout->addWidget(gac);
  m_binder.Bind("SearchGac", gac);
  m_imports = List(layout, QStringLiteral("Import reports and projects"), "ImportReports");
  AddFileEntries(m_imports, QStringLiteral("FxCop Projects and Reports (*.FxCop;*.xml)|*.FxCop;*.xml|All files (*.*)|*.*"),
                 QStringLiteral("Select a folder containing reports and/or project sto import:"),
                 QStringLiteral("Other imports"), QStringLiteral("File/Folder:"));
}
