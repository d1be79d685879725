/*
 * Builds the designer's main window and ties three parts together: a palette of registered
 * actions, a tree of the open project and a log of the running build. Edit commands take the path
 * of the selected tree row, hand it to the document, and use the path that comes back to choose
 * the next selection. The document's Changed signal rebuilds the tree from the project, so rows
 * are throwaway views and row indexes are what links them to actions. A build gets the project's
 * text and reports back through signals that fill the log. UpdateState derives the title and the
 * enabled commands from the document, the selection and the running state, so it has to run after
 * a change in them.
 */
#include "Designer/OrvDesignerWindow.h"

#include "Core/Designer/OrvOptionsDialog.h"
#include "Core/Designer/OrvUIServices.h"
#include "Core/Designer/OrvWizardService.h"
#include "Core/Host/OrvHost.h"
#include "Core/Host/OrvObjectValueStore.h"
#include "Core/Host/OrvProject.h"
#include "Core/Sdk/OrvServices.h"
#include "Core/Sdk/TOrvAction.h"
#include "Designer/OrvActionDialog.h"
#include "Designer/OrvDesignerRun.h"
#include "Designer/OrvProjectTables.h"
#include "Forms/OrvDialogRunner.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <exception>
#include <memory>

namespace {

// Only action rows of the palette carry kClassRole, so a valid value there is the test that tells
// an action from a category heading. kSearchRole holds the text that the filter matches against.
constexpr int kClassRole = Qt::UserRole;
constexpr int kSearchRole = Qt::UserRole + 1;
const QString kProjectFilter = QStringLiteral("Project files|*.orvproj|All files|*");

// Tags without a case of their own, stInformation among them, come out as "info".
const char* TagText(int tag) {
  switch (tag) {
    case stSuccess: return "ok";
    case stWarning: return "warning";
    case stError: return "error";
    default: return "info";
  }
}

// Falls back to the plain action name both when the description is empty and when building it
// throws a std::exception, so one action that can't describe itself doesn't stop the whole tree
// from being built.
QString Describe(TOrvAction& action) {
  // A description may expand settings; outside a run that can raise.
  try {
    const QString text = action.GetFormattedDescription();
    if (!text.isEmpty()) return text;
  } catch (const std::exception&) {
  }
  return action.GetActionName();
}

}  // namespace

// The order inside matters: the commands are created first, because the toolbar and UpdateState
// look them up by name, and the signals are connected before the palette and the tree are filled.
// `services` may be null, in which case nothing is registered.
TOrvDesignerWindow::TOrvDesignerWindow(TOrvHost& host, TOrvServiceRegistry* services, QWidget* parent)
    : QMainWindow(parent),
      m_host(host),
      m_services(services),
      m_document(host.ActionService()),
      m_run(new TOrvDesignerRun(host, this)),
      m_palette(new QTreeWidget),
      m_filter(new QLineEdit),
      m_tree(new QTreeWidget),
      m_log(new QTreeWidget),
      m_progress(new QProgressBar),
      m_progressText(new QLabel),
      m_wizards(host.Services().Find<TCoreWizardService>()) {
  OrvSetWidgetServices(this, services);
  // The same document object serves two interfaces, so it is registered once under each, and the
  // destructor has to undo both.
  if (services) services->Register<IOrvFileSetDesignServices>(&m_document);
  if (services) services->Register<IOrvPropertySetDesignServices>(&m_document);

  auto* file = menuBar()->addMenu(QStringLiteral("&File"));
  file->addAction(MakeCommand("actNew", QStringLiteral("&New"), QKeySequence::New, &TOrvDesignerWindow::OnNew));
  file->addAction(MakeCommand("actOpen", QStringLiteral("&Open..."), QKeySequence::Open, &TOrvDesignerWindow::OnOpen));
  file->addAction(MakeCommand("actSave", QStringLiteral("&Save"), QKeySequence::Save, &TOrvDesignerWindow::OnSave));
  file->addAction(
      MakeCommand("actSaveAs", QStringLiteral("Save &As..."), QKeySequence::SaveAs, &TOrvDesignerWindow::OnSaveAs));
  auto* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  edit->addAction(MakeCommand("actUndo", QStringLiteral("&Undo"), QKeySequence::Undo, &TOrvDesignerWindow::OnUndo));
  edit->addSeparator();
  edit->addAction(MakeCommand("actCopy", QStringLiteral("&Copy"), QKeySequence::Copy, &TOrvDesignerWindow::OnCopy));
  edit->addAction(MakeCommand("actPaste", QStringLiteral("&Paste"), QKeySequence::Paste, &TOrvDesignerWindow::OnPaste));
  edit->addAction(
      MakeCommand("actDelete", QStringLiteral("&Delete"), QKeySequence::Delete, &TOrvDesignerWindow::OnDelete));
  auto* actions = menuBar()->addMenu(QStringLiteral("&Action"));
  QAction* add = MakeCommand("actAdd", QStringLiteral("&Add"), QKeySequence(Qt::Key_Insert),
                             &TOrvDesignerWindow::AddSelectedPaletteAction);
  actions->addAction(add);
  actions->addAction(MakeCommand("actProperties", QStringLiteral("&Properties..."), QKeySequence(Qt::Key_F4),
                                 &TOrvDesignerWindow::OnProperties));
  actions->addAction(MakeCommand("actToggleEnabled", QStringLiteral("&Enable/Disable"),
                                 QKeySequence(Qt::CTRL | Qt::Key_E), &TOrvDesignerWindow::OnToggleEnabled));
  actions->addAction(MakeCommand("actMoveUp", QStringLiteral("Move &Up"), QKeySequence(Qt::CTRL | Qt::Key_Up),
                                 &TOrvDesignerWindow::OnMoveUp));
  actions->addAction(MakeCommand("actMoveDown", QStringLiteral("Move &Down"), QKeySequence(Qt::CTRL | Qt::Key_Down),
                                 &TOrvDesignerWindow::OnMoveDown));
  actions->addAction(MakeCommand("actIndent", QStringLiteral("&Indent"), QKeySequence(Qt::CTRL | Qt::Key_Right),
                                 &TOrvDesignerWindow::OnIndent));
  actions->addAction(MakeCommand("actOutdent", QStringLiteral("&Outdent"), QKeySequence(Qt::CTRL | Qt::Key_Left),
                                 &TOrvDesignerWindow::OnOutdent));
  auto* project = menuBar()->addMenu(QStringLiteral("&Project"));
  project->addAction(
      MakeCommand("actVariables", QStringLiteral("&Variables..."), {}, &TOrvDesignerWindow::OnVariables));
  project->addAction(MakeCommand("actFileSets", QStringLiteral("&File Sets..."), {}, &TOrvDesignerWindow::OnFileSets));
  project->addAction(MakeCommand("actOptions", QStringLiteral("&Options..."), {}, &TOrvDesignerWindow::OnOptions));
  project->addSeparator();
  project->addAction(
      MakeCommand("actRun", QStringLiteral("&Run"), QKeySequence(Qt::Key_F9), &TOrvDesignerWindow::OnRun));
  project->addAction(MakeCommand("actStop", QStringLiteral("S&top"), QKeySequence(Qt::CTRL | Qt::Key_F2),
                                 &TOrvDesignerWindow::OnStop));
  // The menu is left out altogether when the host has no wizard service or the service lists no
  // wizards.
  if (m_wizards && !m_wizards->Wizards().empty()) BuildWizardMenu(menuBar()->addMenu(QStringLiteral("&Wizards")));

  QToolBar* bar = addToolBar(QStringLiteral("Main"));
  bar->setObjectName(QStringLiteral("barMain"));
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // The toolbar shows the same QAction objects as the menus, so enabling or disabling a command in
  // UpdateState reaches its button and its menu entry together. Each name here must match a
  // MakeCommand call above.
  for (const char* name :
       {"actNew", "actOpen", "actSave", "actUndo", "actAdd", "actProperties", "actMoveUp", "actMoveDown", "actIndent",
        "actOutdent", "actToggleEnabled", "actDelete", "actRun", "actStop"})
    bar->addAction(Command(name));

  m_filter->setObjectName(QStringLiteral("edtPaletteFilter"));
  m_filter->setPlaceholderText(QStringLiteral("Search actions"));
  m_filter->setClearButtonEnabled(true);
  m_palette->setObjectName(QStringLiteral("trePalette"));
  m_palette->setHeaderHidden(true);
  auto* paletteBox = new QWidget;
  auto* paletteLayout = new QVBoxLayout(paletteBox);
  paletteLayout->setContentsMargins(0, 0, 0, 0);
  paletteLayout->addWidget(m_filter);
  paletteLayout->addWidget(m_palette);

  m_tree->setObjectName(QStringLiteral("treProject"));
  m_tree->setHeaderLabels({QStringLiteral("Action")});
  m_log->setObjectName(QStringLiteral("treLog"));
  m_log->setHeaderLabels({QStringLiteral("Message"), QStringLiteral("Tag")});
  m_log->header()->setStretchLastSection(false);
  m_log->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  m_progress->setObjectName(QStringLiteral("barProgress"));
  // A fixed range of 0 to 100 lets the log handlers set percentages directly; OnLogProgress clamps
  // to the same limits.
  m_progress->setRange(0, 100);
  m_progressText->setObjectName(QStringLiteral("lblProgress"));
  auto* logBox = new QWidget;
  auto* logLayout = new QVBoxLayout(logBox);
  logLayout->setContentsMargins(0, 0, 0, 0);
  logLayout->addWidget(m_log);
  auto* progressRow = new QHBoxLayout;
  progressRow->addWidget(m_progressText, 1);
  progressRow->addWidget(m_progress, 1);
  logLayout->addLayout(progressRow);

  auto* right = new QSplitter(Qt::Vertical);
  right->addWidget(m_tree);
  right->addWidget(logBox);
  right->setStretchFactor(0, 3);
  right->setStretchFactor(1, 2);
  auto* main = new QSplitter(Qt::Horizontal);
  main->addWidget(paletteBox);
  main->addWidget(right);
  // Only the right-hand side gets a stretch factor, so extra width goes to the tree and the log
  // rather than to the palette.
  main->setStretchFactor(1, 3);
  setCentralWidget(main);
  resize(1000, 700);

  connect(m_filter, &QLineEdit::textChanged, this, &TOrvDesignerWindow::FilterPalette);
  connect(m_palette, &QTreeWidget::itemDoubleClicked, this, [this] { AddSelectedPaletteAction(); });
  connect(m_palette, &QTreeWidget::currentItemChanged, this, [this] { UpdateState(); });
  connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this] { OnProperties(); });
  connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] { UpdateState(); });
  // Window and document live on the same thread, so this is a direct call: the tree is already
  // rebuilt when the emit returns. Commands that select a row after an edit depend on that.
  connect(&m_document, &TOrvDesignerDocument::Changed, this, &TOrvDesignerWindow::RebuildTree);
  connect(m_run, &TOrvDesignerRun::Message, this, &TOrvDesignerWindow::OnLogMessage);
  connect(m_run, &TOrvDesignerRun::RawLine, this, &TOrvDesignerWindow::OnLogRawLine);
  connect(m_run, &TOrvDesignerRun::GroupStarted, this, &TOrvDesignerWindow::OnLogGroupStarted);
  connect(m_run, &TOrvDesignerRun::GroupEnded, this, &TOrvDesignerWindow::OnLogGroupEnded);
  connect(m_run, &TOrvDesignerRun::Progress, this, &TOrvDesignerWindow::OnLogProgress);
  connect(m_run, &TOrvDesignerRun::Finished, this, &TOrvDesignerWindow::OnRunFinished);

  // RebuildTree comes last because it ends in UpdateState, which sets the first title and the
  // first enabled state of the commands, and that reads the palette's current item too.
  BuildPalette();
  RebuildTree();
}

// m_run is also a child of the window, but Qt deletes children only in the base class destructors,
// after m_document and the other members are gone. Deleting it by hand here moves its stop and
// wait ahead of that, and a deleted child takes itself off its parent's list, so it isn't deleted
// twice.
TOrvDesignerWindow::~TOrvDesignerWindow() {
  // The run's thread reports into this window: end it while the window is whole.
  delete m_run;
  // IsRunning and StopRun test this pointer, so from here on they see no build instead of a
  // deleted object.
  m_run = nullptr;
  // m_document is destroyed right after this body, while the registry belongs to someone else and
  // lives on; it must drop both pointers first.
  if (m_services) m_services->Unregister<IOrvFileSetDesignServices>(&m_document);
  if (m_services) m_services->Unregister<IOrvPropertySetDesignServices>(&m_document);
}

// The object name is the key by which Command finds the action later, and the window as parent
// both owns the action and makes that search possible. An empty key sequence, as passed for
// Variables, File Sets and Options, leaves the action without a shortcut.
QAction* TOrvDesignerWindow::MakeCommand(const char* name, const QString& text, const QKeySequence& key,
                                         void (TOrvDesignerWindow::*slot)()) {
  auto* action = new QAction(text, this);
  action->setObjectName(QLatin1String(name));
  if (!key.isEmpty()) action->setShortcut(key);
  connect(action, &QAction::triggered, this, slot);
  return action;
}

// Gives null for a name that no action bears. UpdateState uses the result without a test, so
// renaming a command means changing its name there and in the toolbar list as well.
QAction* TOrvDesignerWindow::Command(const char* name) const { return findChild<QAction*>(QLatin1String(name)); }

// Looks the action up by its runtime class; a class that isn't registered gets an empty icon,
// which Qt draws as none.
QIcon TOrvDesignerWindow::IconFor(const TOrvAction& action) {
  const TOrvRegisteredAction* registered = m_host.ActionService().Find(action.metaObject());
  if (!registered) return {};
  return IconNamed(registered->image);
}

// Looks in the cache first and stores the outcome even when no file was found, so a missing image
// costs one search of the resource folders and not one for each row that wants it.
QIcon TOrvDesignerWindow::IconNamed(const QString& image) {
  if (image.isEmpty()) return {};
  auto it = m_icons.find(image);
  if (it != m_icons.end()) return *it;
  // Each package keeps its icons under a resource folder of its own name.
  QIcon icon;
  // The first folder that has the file wins. For the image "copy", a folder "files" is tried as
  // ":/files/copy.png".
  for (const QString& folder : QDir(QStringLiteral(":/")).entryList(QDir::Dirs)) {
    const QString file = QStringLiteral(":/%1/%2.png").arg(folder, image);
    if (QFileInfo::exists(file)) {
      icon = QIcon(file);
      break;
    }
  }
  m_icons.insert(image, icon);
  return icon;
}

// The actions are named actWizard0, actWizard1 and so on, by their place in the service's list.
// UpdateState doesn't manage them, so they stay enabled during a build, and RunWizard itself turns
// the call down.
void TOrvDesignerWindow::BuildWizardMenu(QMenu* menu) {
  menu->setObjectName(QStringLiteral("mnuWizards"));
  const auto& wizards = m_wizards->Wizards();
  for (int i = 0; i < int(wizards.size()); ++i) {
    auto* action = new QAction(IconNamed(wizards[i].image), wizards[i].caption, this);
    action->setObjectName(QStringLiteral("actWizard%1").arg(i));
    action->setStatusTip(wizards[i].description);
    // The index is captured by value because the loop variable is gone by the time the action is
    // triggered; RunWizard checks it against the list again.
    connect(action, &QAction::triggered, this, [this, i] { RunWizard(i); });
    menu->addAction(action);
  }
}

namespace {

// The open project as a wizard sees it; a wizard edits the actions in place.
class TWizardProject : public IOrvWizardProject {
public:
  explicit TWizardProject(TOrvProject& project) : m_project(project) {}
  QList<TOrvAction*> ProjectActions() const override { return m_project.Actions(); }
  // Only raises a flag. RunWizard reads it once the wizard has returned and passes it on to the
  // document as the answer to whether anything changed.
  void MarkModified() override { modified = true; }
  bool modified = false;

private:
  TOrvProject& m_project;
};

}  // namespace

// Returns false without touching the document when there is no wizard service, the index is out of
// range, a build is running or the wizard can't be created.
bool TOrvDesignerWindow::RunWizard(int index) {
  if (!m_wizards || index < 0 || index >= int(m_wizards->Wizards().size()) || IsRunning()) return false;
  std::unique_ptr<IWizard> wizard = TCoreWizardService::CreateWizard(m_wizards->Wizards()[index].wizardClass);
  if (!wizard) return false;
  // One undo step, taken only when the wizard says it changed the project.
  return m_document.ModifyIf([&](TOrvProject& project) {
    // This adapter lives on the lambda's stack while the service holds a pointer to it. That is
    // why the selected project is set back to null on both ways out, after a normal return and
    // before an exception is passed on.
    TWizardProject selected(project);
    m_wizards->SetSelectedProject(&selected);
    try {
      wizard->Execute(*m_wizards, this);
    } catch (...) {
      m_wizards->SetSelectedProject(nullptr);
      throw;
    }
    m_wizards->SetSelectedProject(nullptr);
    return selected.modified;
  });
}

// Makes a short-lived instance of each registered action just to read its name and keywords. A
// class that yields no instance is skipped before its category is looked up, so a category without
// usable actions gets no heading.
void TOrvDesignerWindow::BuildPalette() {
  QHash<QString, QTreeWidgetItem*> categories;
  for (const TOrvRegisteredAction& registered : m_host.ActionService().Actions()) {
    std::unique_ptr<TOrvAction> action(TOrvActionService::CreateAction(registered.actionClass));
    if (!action) continue;
    // A reference into the hash: a category seen for the first time yields a null pointer, and
    // assigning through the reference stores the new heading for the actions that follow.
    QTreeWidgetItem*& category = categories[registered.category];
    if (!category) {
      category = new QTreeWidgetItem(m_palette, {registered.category});
      // Leaving out the selectable flag makes the row a heading that can't be selected like an
      // action.
      category->setFlags(Qt::ItemIsEnabled);
    }
    auto* item = new QTreeWidgetItem(category, {action->GetActionName()});
    item->setIcon(0, IconFor(*action));
    // The class pointer travels as an integer, and AddSelectedPaletteAction casts it back. Both
    // places must agree on quintptr.
    item->setData(0, kClassRole, QVariant::fromValue(reinterpret_cast<quintptr>(registered.actionClass)));
    item->setData(0, kSearchRole, action->GetActionName() + QLatin1Char(' ') + action->GetActionKeywords());
    item->setToolTip(0, action->GetActionKeywords());
  }
  // Categories and actions keep the packages' registration order: the palette order they chose.
  m_palette->expandAll();
}

// An action stays visible when its name and keywords contain every typed word, in any order and
// regardless of case. With the search text "Copy File backup", typing "fi copy" keeps the row and
// "copy zip" hides it. Empty input gives no words, so every row shows again.
void TOrvDesignerWindow::FilterPalette(const QString& text) {
  const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  for (int c = 0; c < m_palette->topLevelItemCount(); ++c) {
    QTreeWidgetItem* category = m_palette->topLevelItem(c);
    bool any = false;
    for (int i = 0; i < category->childCount(); ++i) {
      QTreeWidgetItem* item = category->child(i);
      const QString search = item->data(0, kSearchRole).toString();
      bool shown = true;
      for (const QString& word : words) shown = shown && search.contains(word, Qt::CaseInsensitive);
      item->setHidden(!shown);
      any = any || shown;
    }
    // A category whose actions are all filtered out would be an empty heading, so it goes too; it
    // comes back as soon as one of its actions matches.
    category->setHidden(!any);
  }
  // The first match is what Add takes, so that typing and pressing Insert adds it.
  for (int c = 0; c < m_palette->topLevelItemCount(); ++c) {
    QTreeWidgetItem* category = m_palette->topLevelItem(c);
    if (category->isHidden()) continue;
    for (int i = 0; i < category->childCount(); ++i)
      if (!category->child(i)->isHidden()) {
        m_palette->setCurrentItem(category->child(i));
        return;
      }
  }
}

QStringList TOrvDesignerWindow::VisiblePaletteNames() const {
  QStringList names;
  for (int c = 0; c < m_palette->topLevelItemCount(); ++c) {
    const QTreeWidgetItem* category = m_palette->topLevelItem(c);
    if (category->isHidden()) continue;
    for (int i = 0; i < category->childCount(); ++i)
      if (!category->child(i)->isHidden()) names << category->child(i)->text(0);
  }
  return names;
}

// Turns a list of actions into rows, recursing into child actions. Rows keep the order of the
// actions at each level, which is what lets ItemAt and SelectedPath use row indexes as action
// paths. The returned rows have no owner until the caller adds them to a parent row or to the
// tree.
QList<QTreeWidgetItem*> TOrvDesignerWindow::MakeItems(const QList<TOrvAction*>& actions) {
  QList<QTreeWidgetItem*> items;
  items.reserve(actions.size());
  for (TOrvAction* action : actions) {
    auto* item = new QTreeWidgetItem;
    item->setText(0, Describe(*action));
    item->setIcon(0, IconFor(*action));
    item->setToolTip(0, action->GetActionName());
    // Greys out a row by the action's own flag only; children of a disabled action keep the normal
    // colour unless they are disabled themselves.
    if (!action->Enabled()) item->setForeground(0, m_tree->palette().brush(QPalette::Disabled, QPalette::Text));
    item->addChildren(MakeItems(action->ChildActions()));
    items << item;
  }
  return items;
}

// Clearing the tree deletes its rows, so the selection is carried across as a path of indexes and
// not as a row pointer. After an edit that moves actions, the old path may lead to a different
// action or to none, which is why the move, add, paste and delete commands select again
// afterwards.
void TOrvDesignerWindow::RebuildTree() {
  const TOrvActionPath selected = SelectedPath();
  m_tree->clear();
  // Built apart and handed over at once: the tree then lays itself out once, not once per action.
  const QList<QTreeWidgetItem*> items = MakeItems(m_document.Project().Actions());
  m_tree->addTopLevelItems(items);
  m_tree->expandAll();
  SelectPath(selected);
  UpdateState();
}

// Follows the indexes down from the top level: {1, 0} is the first child of the second top-level
// row. An empty path or an index beyond the rows gives null.
QTreeWidgetItem* TOrvDesignerWindow::ItemAt(const TOrvActionPath& path) const {
  QTreeWidgetItem* item = nullptr;
  for (int index : path) {
    item = item ? item->child(index) : m_tree->topLevelItem(index);
    if (!item) return nullptr;
  }
  return item;
}

// Climbs from the current row to the top and puts each index in front. For the third child of the
// first top-level row it prepends 2, then 0, giving {0, 2}. With no current row the path is empty,
// which callers take as no selection.
TOrvActionPath TOrvDesignerWindow::SelectedPath() const {
  TOrvActionPath path;
  for (QTreeWidgetItem* item = m_tree->currentItem(); item; item = item->parent())
    path.prepend(item->parent() ? item->parent()->indexOfChild(item) : m_tree->indexOfTopLevelItem(item));
  return path;
}

// A path that leads to no row, the empty one included, clears the current row.
void TOrvDesignerWindow::SelectPath(const TOrvActionPath& path) { m_tree->setCurrentItem(ItemAt(path)); }

// An empty path leaves the selection where it is, whereas SelectPath would clear it.
void TOrvDesignerWindow::SelectAfterEdit(const TOrvActionPath& path) {
  if (!path.isEmpty()) SelectPath(path);
}

void TOrvDesignerWindow::UpdateState() {
  const QString name =
      m_document.FileName().isEmpty() ? QStringLiteral("Untitled") : QFileInfo(m_document.FileName()).fileName();
  setWindowTitle(QStringLiteral("%1%2 - Orvanto Designer").arg(name, m_document.Modified() ? "*" : ""));
  const bool running = IsRunning();
  const TOrvActionPath path = SelectedPath();
  const bool selected = !path.isEmpty();
  QTreeWidgetItem* paletteItem = m_palette->currentItem();
  // Every command set through this helper is switched off during a build, whatever its own
  // condition says. Stop is set apart at the end because it follows the opposite rule.
  const auto enable = [this, running](const char* name, bool on) { Command(name)->setEnabled(on && !running); };
  enable("actNew", true);
  enable("actOpen", true);
  enable("actSave", true);
  enable("actSaveAs", true);
  enable("actUndo", m_document.CanUndo());
  enable("actAdd", paletteItem && paletteItem->data(0, kClassRole).isValid());
  enable("actProperties", selected);
  enable("actToggleEnabled", selected);
  enable("actDelete", selected);
  enable("actCopy", selected);
  enable("actPaste", true);
  enable("actMoveUp", selected && path.last() > 0);
  // The number of siblings comes from the parent row, or from the tree for a top-level row. With
  // path {0, 2} under a parent of three children, 2 + 1 < 3 is false, so the last child can't move
  // down.
  enable("actMoveDown", selected && ItemAt(path) && ItemAt(path)->parent()
                            ? path.last() + 1 < ItemAt(path)->parent()->childCount()
                            : selected && path.last() + 1 < m_tree->topLevelItemCount());
  // Needs an earlier sibling at the same level, so the first row of a level can't be indented.
  enable("actIndent", selected && path.last() > 0);
  // A path longer than one index means the row has a parent to leave; an empty path fails this
  // test too.
  enable("actOutdent", path.size() > 1);
  enable("actVariables", true);
  enable("actFileSets", true);
  enable("actOptions", true);
  enable("actRun", true);
  Command("actStop")->setEnabled(running);
}

void TOrvDesignerWindow::Report(const QString& text) {
  OrvUIServices(this).ShowMessage(this, QStringLiteral("Orvanto Designer"), text);
}

bool TOrvDesignerWindow::ConfirmDiscard() {
  if (!m_document.Modified()) return true;
  const QString name = m_document.FileName().isEmpty() ? QStringLiteral("Untitled") : m_document.FileName();
  return OrvUIServices(this).Confirm(this, QStringLiteral("Unsaved changes"),
                                     QStringLiteral("The project \"%1\" has unsaved changes. Discard them?").arg(name));
}

// Both questions come before anything is stopped, so refusing either one leaves the window open
// and the build running.
void TOrvDesignerWindow::closeEvent(QCloseEvent* event) {
  if (IsRunning() && !OrvUIServices(this).Confirm(this, QStringLiteral("Build running"),
                                                  QStringLiteral("A build is running. Stop it and close?"))) {
    event->ignore();
    return;
  }
  if (!ConfirmDiscard()) {
    event->ignore();
    return;
  }
  StopRun();
  event->accept();
}

void TOrvDesignerWindow::OnNew() {
  if (ConfirmDiscard()) m_document.New();
}

// Doesn't ask about unsaved changes; Open does that first, and other callers have to see to it
// themselves. Warnings are shown, but the file still counts as opened.
bool TOrvDesignerWindow::OpenFile(const QString& fileName) {
  QString error;
  QStringList warnings;
  if (!m_document.Open(fileName, &error, &warnings)) {
    Report(error);
    return false;
  }
  if (!warnings.isEmpty()) Report(warnings.join(QLatin1Char('\n')));
  return true;
}

bool TOrvDesignerWindow::SaveFile(const QString& fileName) {
  QString error;
  if (!m_document.Save(fileName, &error)) {
    Report(error);
    return false;
  }
  return true;
}

bool TOrvDesignerWindow::Open() {
  if (!ConfirmDiscard()) return false;
  QString fileName = m_document.FileName();
  if (!OrvUIServices(this).BrowseForFile(this, QStringLiteral("Open Project"), kProjectFilter,
                                         QStringLiteral("*.orvproj"), fileName))
    return false;
  return OpenFile(fileName);
}

// A project that has never had a file name goes through SaveAs to get one.
bool TOrvDesignerWindow::Save() {
  if (m_document.FileName().isEmpty()) return SaveAs();
  return SaveFile(m_document.FileName());
}

bool TOrvDesignerWindow::SaveAs() {
  QString fileName = m_document.FileName();
  if (!OrvUIServices(this).BrowseForFile(this, QStringLiteral("Save Project As"), kProjectFilter,
                                         QStringLiteral("*.orvproj"), fileName))
    return false;
  return SaveFile(fileName);
}

void TOrvDesignerWindow::OnUndo() { m_document.Undo(); }

// Does nothing when no palette row is current or the current one is a category heading. The
// document decides where the new action goes relative to the selected one; an empty path back
// means that it was not added.
void TOrvDesignerWindow::AddSelectedPaletteAction() {
  QTreeWidgetItem* item = m_palette->currentItem();
  if (!item || !item->data(0, kClassRole).isValid()) return;
  const auto* actionClass = reinterpret_cast<const QMetaObject*>(item->data(0, kClassRole).value<quintptr>());
  QString error;
  const TOrvActionPath added = m_document.AddAction(actionClass, SelectedPath(), &error);
  if (added.isEmpty())
    Report(error);
  else
    SelectPath(added);
}

// The action goes through text twice: it is copied out of the document into a project of its own,
// edited there, and written back as text only if it differs. Returns false on Cancel, on an
// unchanged action and on failure, so false alone doesn't mean an error.
bool TOrvDesignerWindow::EditProperties(const TOrvActionPath& path) {
  // The dialog edits a copy, so Cancel leaves the project as it was whatever the pages and the inspector did.
  const QByteArray before = m_document.CopyText(path);
  TOrvProject copy;
  QString error;
  // A path without an action gives empty text and leaves the error empty, so that case ends
  // quietly; only a failure that set an error is reported.
  if (before.isEmpty() || !copy.LoadFromText(before, m_document.FileName(), m_host.ActionService(), &error) ||
      copy.Actions().isEmpty()) {
    if (!error.isEmpty()) Report(error);
    return false;
  }
  // Pages that show a value the project keeps per action (File Dependency's last run) reach the state file here.
  TOrvObjectValueStore objectValues(m_document.FileName(), copy.Actions());
  // Unregisters in its destructor, which covers each of the returns below. It is declared after
  // objectValues and so destroyed before it, which means the registry never keeps a pointer to a
  // dead object. The dialog comes later still and is gone before the registration ends.
  struct TRegistration {
    TOrvServiceRegistry* services;
    IOrvObjectValues* values;
    ~TRegistration() {
      if (services) services->Unregister<IOrvObjectValues>(values);
    }
  } registration{m_services, &objectValues};
  if (m_services) m_services->Register<IOrvObjectValues>(&objectValues);
  TOrvActionDialog dialog(m_host.ActionService(), copy.Actions().constFirst(), this, m_services);
  if (OrvExecDialog(dialog) != QDialog::Accepted) return false;
  const QByteArray after = copy.SaveToText();
  // Accepting the dialog without a change leaves the document alone, so the project isn't marked
  // as modified for nothing.
  if (after == before) return false;
  if (!m_document.ReplaceAction(path, after, &error)) {
    Report(error);
    return false;
  }
  SelectPath(path);
  return true;
}

// A double-click on the tree calls this directly, past the disabled Properties command, so the
// running build has to be tested here as well.
void TOrvDesignerWindow::OnProperties() {
  if (!SelectedPath().isEmpty() && !IsRunning()) EditProperties(SelectedPath());
}

void TOrvDesignerWindow::OnMoveUp() { SelectAfterEdit(m_document.MoveUp(SelectedPath())); }
void TOrvDesignerWindow::OnMoveDown() { SelectAfterEdit(m_document.MoveDown(SelectedPath())); }
void TOrvDesignerWindow::OnIndent() { SelectAfterEdit(m_document.Indent(SelectedPath())); }
void TOrvDesignerWindow::OnOutdent() { SelectAfterEdit(m_document.Outdent(SelectedPath())); }

// With nothing selected ActionAt gives null and the command does nothing.
void TOrvDesignerWindow::OnToggleEnabled() {
  const TOrvActionPath path = SelectedPath();
  if (TOrvAction* action = m_document.ActionAt(path)) m_document.SetEnabled(path, !action->Enabled());
}

void TOrvDesignerWindow::OnDelete() {
  const TOrvActionPath path = SelectedPath();
  if (path.isEmpty() || !m_document.Remove(path)) return;
  // The tree has been rebuilt by now, so the old path names whatever moved into the gap, if
  // anything did. Deleting {0, 2}, the last of three children, finds no row there and falls back
  // to {0, 1}. Deleting an only child {0, 0} has no sibling to take and ends on its parent {0}.
  // Deleting the only top-level row ends with no selection.
  TOrvActionPath next = path;
  if (!ItemAt(next) && next.last() > 0) --next.last();
  if (!ItemAt(next)) next.removeLast();
  SelectPath(next);
}

// Puts the action on the clipboard as plain text, which OnPaste turns back into UTF-8. When there
// is nothing to copy, the clipboard keeps what it held.
void TOrvDesignerWindow::OnCopy() {
  const QByteArray text = m_document.CopyText(SelectedPath());
  if (!text.isEmpty()) QApplication::clipboard()->setText(QString::fromUtf8(text));
}

void TOrvDesignerWindow::OnPaste() {
  QString error;
  const TOrvActionPath pasted = m_document.Paste(QApplication::clipboard()->text().toUtf8(), SelectedPath(), &error);
  // An empty path without an error text is taken to mean that the clipboard held something other
  // than actions.
  if (pasted.isEmpty())
    Report(error.isEmpty() ? QStringLiteral("The clipboard holds no actions") : error);
  else
    SelectPath(pasted);
}

bool TOrvDesignerWindow::EditVariables() {
  TOrvVariablesDialog dialog(m_document.Project(), this);
  if (OrvExecDialog(dialog) != QDialog::Accepted) return false;
  QString error;
  m_document.Modify([&dialog, &error](TOrvProject& project) { dialog.Store(project, &error); });
  return true;
}

bool TOrvDesignerWindow::EditFileSets() {
  TOrvFileSetsDialog dialog(m_document.Project(), this);
  if (OrvExecDialog(dialog) != QDialog::Accepted) return false;
  QString error;
  m_document.Modify([&dialog, &error](TOrvProject& project) { dialog.Store(project, &error); });
  return true;
}

// The options belong to the host and not to the project, so accepting them neither changes nor
// marks the document.
bool TOrvDesignerWindow::EditOptions() {
  TOrvOptionsDialog dialog(m_host.OptionsService(), this, m_services);
  return OrvExecDialog(dialog) == QDialog::Accepted;
}

// The pointer is null once the destructor has deleted the run, hence the test.
bool TOrvDesignerWindow::IsRunning() const { return m_run && m_run->IsRunning(); }

// The build works from the document's text instead of the saved file, so the project needn't be
// saved first.
bool TOrvDesignerWindow::RunProject() {
  if (IsRunning()) return false;
  m_log->clear();
  // Clearing the log deleted the rows, so a group pointer left from the last build would dangle;
  // it must be reset before new messages arrive.
  m_logGroup = nullptr;
  m_progress->setValue(0);
  m_progressText->clear();
  QString error;
  if (!m_run->Start(m_document.Text(), m_document.FileName(), &error)) {
    Report(error);
    return false;
  }
  // IsRunning is true from here, so this switches the edit commands off and Stop on; OnRunFinished
  // calls it again to switch them back.
  UpdateState();
  return true;
}

// Only asks the build to stop. The log and the commands settle later, when OnRunFinished hears
// that it has ended.
void TOrvDesignerWindow::StopRun() {
  if (m_run) m_run->Stop();
}

void TOrvDesignerWindow::OnLogMessage(const QString& text, int tag) {
  // Lines go under the innermost open group, or to the top level when no group is open.
  auto* item = m_logGroup ? new QTreeWidgetItem(m_logGroup) : new QTreeWidgetItem(m_log);
  item->setText(0, text);
  item->setText(1, QLatin1String(TagText(tag)));
  m_log->scrollToItem(item);
}

// Plain text, with no tag of its own. A warning or an error sent raw keeps its
// tag, so that its severity still shows.
void TOrvDesignerWindow::OnLogRawLine(const QString& text, int tag) {
  if (tag != stInformation) {
    OnLogMessage(text, tag);
    return;
  }
  auto* item = m_logGroup ? new QTreeWidgetItem(m_logGroup) : new QTreeWidgetItem(m_log);
  item->setText(0, text);
  m_log->scrollToItem(item);
}

// Groups nest through m_logGroup, the innermost open one. If A starts and then B, B becomes a
// child of A and messages go under B; when B ends, the pointer climbs back to A, and when A ends
// it becomes null, the top level.
void TOrvDesignerWindow::OnLogGroupStarted(const QString& title, int tag) {
  auto* item = m_logGroup ? new QTreeWidgetItem(m_logGroup) : new QTreeWidgetItem(m_log);
  item->setText(0, title);
  item->setText(1, QLatin1String(TagText(tag)));
  // Expanding works only on a row that is already in the tree, which the constructor call above
  // has seen to.
  item->setExpanded(true);
  m_logGroup = item;
  m_progressText->setText(title);
  m_progress->setValue(0);
}

void TOrvDesignerWindow::OnLogGroupEnded(int tag) {
  // An end without an open group is ignored.
  if (!m_logGroup) return;
  // The group's tag ends as the action ended.
  m_logGroup->setText(1, QLatin1String(TagText(tag)));
  m_logGroup = m_logGroup->parent();
}

void TOrvDesignerWindow::OnLogProgress(const QString& text, int percent) {
  m_progressText->setText(text);
  // Keeps a reported value within the bar's range: 120 shows as 100 and -5 as 0.
  m_progress->setValue(qBound(0, percent, 100));
}

void TOrvDesignerWindow::OnRunFinished(bool succeeded, bool stopped) {
  // Drops whatever group is still open, since a build may end before all its groups have been
  // closed.
  m_logGroup = nullptr;
  // Success fills the bar; a failed or stopped build leaves it at the point it had reached.
  m_progress->setValue(succeeded ? 100 : m_progress->value());
  // A stop outranks the result, so a stopped build is reported as stopped whatever `succeeded`
  // says.
  statusBar()->showMessage(stopped ? QStringLiteral("Build stopped")
                                   : (succeeded ? QStringLiteral("Build succeeded") : QStringLiteral("Build failed")));
  UpdateState();
  // Emitted last, so that listeners find the commands and the status bar already in their final
  // state.
  emit RunFinished(succeeded, stopped);
}
