/*
 * Edits two string list properties in one list widget. Each item carries a flag that tells a
 * regular expression from a plain name; reading sets the flag and writing filters on it, so each
 * text returns to the property it came from. The Add button opens a menu that picks the kind, and
 * both adding and editing pass through Acceptable before the list changes.
 */
#include "PlugIns/DotNetFrameWork/Analysis/OrvDemeanorExcludeFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "Forms/OrvDialogRunner.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

namespace {
// Item data slot for the kind: true for a regular expression, false for a plain name.
constexpr int kPatternRole = Qt::UserRole + 1;
}  // namespace

TDemeanorExcludeFrame::TDemeanorExcludeFrame(QWidget* parent)
    : TOrvAnalysisPage(QStringLiteral("Excluded Types and Members"), parent),
      m_lstEntries(Named(new QListWidget(this), "lstEntries")) {
  // Lets DeleteEntries remove several entries at once; EditEntry works on the current one alone.
  m_lstEntries->setSelectionMode(QAbstractItemView::ExtendedSelection);
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Excluded types or members"), this), 0, 0, 1, 2);
  layout->addWidget(m_lstEntries, 1, 0, 4, 1);
  auto* add = Named(new QPushButton(QStringLiteral("Add"), this), "btnAdd");
  auto* edit = Named(new QPushButton(QStringLiteral("Edit..."), this), "btnEdit");
  auto* remove = Named(new QPushButton(QStringLiteral("Delete"), this), "btnDelete");
  layout->addWidget(add, 1, 1);
  layout->addWidget(edit, 2, 1);
  layout->addWidget(remove, 3, 1);
  auto* menu = new QMenu(this);
  menu->addAction(QStringLiteral("Standard..."), this, [this] { AddEntry(false); });
  menu->addAction(QStringLiteral("Regular Expression..."), this, [this] { AddEntry(true); });
  // The menu opens at the button's lower left corner, converted to screen coordinates.
  connect(add, &QPushButton::clicked, this, [add, menu] { menu->popup(add->mapToGlobal(QPoint(0, add->height()))); });
  connect(edit, &QPushButton::clicked, this, &TDemeanorExcludeFrame::EditEntry);
  connect(remove, &QPushButton::clicked, this, &TDemeanorExcludeFrame::DeleteEntries);
  // Collects the texts of one kind in list order. The relative order of plain names and patterns
  // is not stored, so after a reload the names come first.
  auto lines = [this](bool pattern) {
    QStringList out;
    for (int i = 0; i < m_lstEntries->count(); ++i)
      if (m_lstEntries->item(i)->data(kPatternRole).toBool() == pattern) out << m_lstEntries->item(i)->text();
    return QVariant(out);
  };
  auto fill = [this](const QStringList& texts, bool pattern) {
    for (const QString& text : texts) {
      // Passing the list as parent appends the item and hands over its ownership.
      auto* item = new QListWidgetItem(text, m_lstEntries);
      item->setData(kPatternRole, pattern);
    }
  };
  // Exclude is read first and clears the view; the patterns follow it.
  m_binder.BindCustom(
      "Exclude",
      [this, fill](const QVariant& v) {
        m_lstEntries->clear();
        fill(v.toStringList(), false);
      },
      [lines] { return lines(false); });
  m_binder.BindCustom(
      "RegularExpressions", [fill](const QVariant& v) { fill(v.toStringList(), true); },
      [lines] { return lines(true); });
}

// The comparison runs one way and ignores case: with "Foo.Bar" listed, "foo" is refused but
// "Foo.Bar.Baz" is accepted. Empty text is refused without a message.
bool TDemeanorExcludeFrame::Acceptable(const QString& text) {
  if (text.isEmpty()) return false;
  for (int i = 0; i < m_lstEntries->count(); ++i) {
    if (m_lstEntries->item(i)->text().startsWith(text, Qt::CaseInsensitive)) {
      OrvUIServices(this).ShowMessage(this, QStringLiteral("Demeanor"),
                                      u'"' + text + QStringLiteral("\" is already in list"));
      return false;
    }
  }
  return true;
}

void TDemeanorExcludeFrame::AddEntry(bool pattern) {
  QString text =
      pattern ? QStringLiteral("[Regular expression for type or member]") : QStringLiteral("[Name of type or member]");
  // The input box edits the text in place, and Acceptable runs only if the box returns true.
  if (!OrvInputBox(this, QStringLiteral("Exclude"), QStringLiteral("Type or member:"), text) || !Acceptable(text))
    return;
  auto* item = new QListWidgetItem(text, m_lstEntries);
  item->setData(kPatternRole, pattern);
  m_lstEntries->setCurrentItem(item);
}

void TDemeanorExcludeFrame::EditEntry() {
  QListWidgetItem* item = m_lstEntries->currentItem();
  if (!item) return;
  QString text = item->text();
  if (!OrvInputBox(this, QStringLiteral("Exclude"), QStringLiteral("Type or member:"), text) || !Acceptable(text))
    return;
  // Only the text is replaced, so the entry keeps its kind.
  item->setText(text);
}

// Deleting a QListWidgetItem also takes it out of its widget. selectedItems returns a separate
// list, so the deletions do not disturb the loop.
void TDemeanorExcludeFrame::DeleteEntries() { qDeleteAll(m_lstEntries->selectedItems()); }
