/*
 * Builds the options dialog from the service's options objects, with a tree of categories, options
 * and pages beside a stack of page widgets. m_pages ties the two together: a tree item that shows
 * a page carries that page's index in its UserRole. The constructor creates the pages, initialises
 * them, reads the options into them and then selects the first. Choosing an item brings its page
 * to the front and activates it. OK runs Apply, which writes the pages back and saves what was
 * modified, and the dialog closes only if every save succeeded.
 */
#include "Core/Designer/OrvOptionsDialog.h"

#include "Core/Designer/OrvUIServices.h"
#include "Core/Sdk/OrvOptions.h"
#include "Core/Sdk/OrvServices.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMap>
#include <QStackedWidget>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Null for a widget that does not implement the interface, which the constructor uses to sort out
// unsuitable classes.
IOrvOptionPage* PageOf(QWidget* widget) { return qobject_cast<IOrvOptionPage*>(widget); }
}  // namespace

TOrvOptionsDialog::TOrvOptionsDialog(TOrvOptionsService& service, QWidget* parent, TOrvServiceRegistry* services)
    : QDialog(parent), m_tree(new QTreeWidget(this)), m_stack(new QStackedWidget(this)) {
  if (services) OrvSetWidgetServices(this, services);
  setWindowTitle(QStringLiteral("Options"));
  m_tree->setObjectName(QStringLiteral("treOptions"));
  m_tree->setHeaderHidden(true);
  auto* body = new QHBoxLayout;
  body->addWidget(m_tree, 1);
  body->addWidget(m_stack, 3);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &TOrvOptionsDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TOrvOptionsDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  layout->addWidget(buttons);

  QMap<QString, QTreeWidgetItem*> categories;
  for (TOrvOptionsObject* options : service.Options()) {
    QList<QWidget*> widgets;
    for (TOrvClass pageClass : service.OptionPages(options->metaObject())) {
      QObject* object = pageClass->newInstance(Q_ARG(QWidget*, nullptr));
      // An object that is not both a widget and an option page is dropped. The cast and delete
      // both accept null, so a failed newInstance ends here as well.
      auto* widget = qobject_cast<QWidget*>(object);
      if (!widget || !PageOf(widget)) {
        delete object;
        continue;
      }
      widgets << widget;
    }
    // Options without a usable page get no tree item, and this comes before the category lookup so
    // that no empty category appears.
    if (widgets.isEmpty()) continue;
    // A reference into the map: a new category starts as null, and assigning through it stores the
    // item for later options of the same category.
    QTreeWidgetItem*& category = categories[options->GetCategory()];
    if (!category) {
      category = new QTreeWidgetItem(m_tree, {options->GetCategory()});
      category->setExpanded(true);
    }
    auto* optionsItem = new QTreeWidgetItem(category, {options->GetName()});
    for (QWidget* widget : widgets) {
      const QString name = PageOf(widget)->GetPageName();
      const QString caption = name.isEmpty() ? options->GetName() : name;
      // One page is the options item itself; several hang below it.
      QTreeWidgetItem* item = widgets.size() == 1 ? optionsItem : new QTreeWidgetItem(optionsItem, {caption});
      // The size before the append below is the index this page will have in m_pages.
      item->setData(0, Qt::UserRole, static_cast<int>(m_pages.size()));
      // The page was created without a parent; the stack now becomes its parent and deletes it
      // with the dialog.
      m_stack->addWidget(widget);
      m_pages.append({options, widget, caption, item});
    }
    if (widgets.size() > 1) {
      // The options item has no page of its own here, so it borrows its first child's: with pages
      // at 4, 5 and 6 it carries 4, and choosing it shows page 4.
      optionsItem->setData(0, Qt::UserRole, optionsItem->child(0)->data(0, Qt::UserRole));
      optionsItem->setExpanded(true);
    }
  }
  // The tree is as wide as its longest caption, so that none is cut.
  m_tree->resizeColumnToContents(0);
  m_tree->setMinimumWidth(m_tree->columnWidth(0) + 2 * m_tree->frameWidth() +
                          m_tree->verticalScrollBar()->sizeHint().width());
  // InitPage has run on all pages before the first ReadOptions.
  for (const TPage& page : m_pages) PageOf(page.widget)->InitPage(this);
  for (const TPage& page : m_pages) PageOf(page.widget)->ReadOptions(page.options);
  // Connected after reading, so the selection below activates the first page with its options
  // already in place.
  connect(m_tree, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* current) { OnCurrentItemChanged(current); });
  if (!m_pages.isEmpty()) m_tree->setCurrentItem(m_pages.first().item);
}

QList<QWidget*> TOrvOptionsDialog::OptionPages() const {
  QList<QWidget*> widgets;
  for (const TPage& page : m_pages) widgets << page.widget;
  return widgets;
}

QWidget* TOrvOptionsDialog::FindOptionPage(const QString& pageName) const {
  for (const TPage& page : m_pages)
    if (PageOf(page.widget)->GetPageName().compare(pageName, Qt::CaseInsensitive) == 0) return page.widget;
  return nullptr;
}

void TOrvOptionsDialog::ShowOptions(TOrvOptionsObject* options) {
  for (const TPage& page : m_pages)
    if (page.options == options) {
      // For options with several pages this is the first page's item, as m_pages keeps them in
      // creation order.
      m_tree->setCurrentItem(page.item);
      return;
    }
}

QWidget* TOrvOptionsDialog::CurrentPage() const { return m_pages.isEmpty() ? nullptr : m_stack->currentWidget(); }

QStringList TOrvOptionsDialog::PageCaptions(TOrvOptionsObject* options) const {
  QStringList captions;
  for (const TPage& page : m_pages)
    if (page.options == options) captions << page.caption;
  return captions;
}

void TOrvOptionsDialog::OnCurrentItemChanged(QTreeWidgetItem* current) {
  if (!current) return;
  const QVariant index = current->data(0, Qt::UserRole);
  // A category item carries no index, so choosing it leaves the current page showing.
  if (!index.isValid()) return;
  QWidget* widget = m_pages.at(index.toInt()).widget;
  m_stack->setCurrentWidget(widget);
  PageOf(widget)->OnPageActivate();
}

bool TOrvOptionsDialog::Apply() {
  // All pages write before anything is saved. Several pages can share one options object, and
  // saving in between would miss what the later ones write.
  for (const TPage& page : m_pages) PageOf(page.widget)->WriteOptions(page.options);
  QStringList messages;
  bool allSaved = true;
  QList<TOrvOptionsObject*> saved;
  for (const TPage& page : m_pages) {
    // An object with three pages turns up three times but is saved once. It is listed before the
    // attempt, so a failed save is not repeated either.
    if (saved.contains(page.options) || !page.options->Modified()) continue;
    saved << page.options;
    // A failure does not stop the loop: the remaining objects are still saved, and the messages
    // are shown together at the end.
    if (!page.options->Save()) {
      allSaved = false;
      messages << page.options->LastError();
    }
    // A kept backup is worth telling even when the save went through.
    if (IOrvOptionsStore* store = page.options->Store()) messages += store->TakeWarnings();
  }
  if (!messages.isEmpty()) OrvUIServices(this).ShowMessage(this, windowTitle(), messages.join(QLatin1Char('\n')));
  return allSaved;
}

void TOrvOptionsDialog::accept() {
  // After a failed save the dialog stays open with its entries, though objects saved before that
  // remain saved.
  if (Apply()) QDialog::accept();
}
