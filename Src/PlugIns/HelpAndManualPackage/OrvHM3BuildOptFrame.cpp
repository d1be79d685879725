/*
 * Shows include options as a check list and converts it to and from two stored forms. The version
 * 3 form is an int mask read by position through kMaskBits; the later form is a comma-separated
 * string of keywords and custom names. SetAllowAddRemove switches the list from the first layout
 * to the second and has to run before the string options are set. In the second layout the nine
 * fixed items come first, and several methods rely on those positions.
 */
#include "PlugIns/HelpAndManualPackage/OrvHM3BuildOptFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "Forms/OrvDialogRunner.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The list as designed, for the version 3 masks: item i stands for the bit kMaskBits[i].
const char* const kDesignItems[] = {"Microsoft Help 2.0", "HTML Help",      "WinHelp",        "Browser Help",
                                    "Print Manual",       "PDF Export",     "EBook",          "Demo Build",
                                    "Docx",               "User Defined 1", "User Defined 2", "User Defined 3",
                                    "User Defined 4"};
// These are bit numbers, not masks, and run parallel to kDesignItems. They are not continuous:
// Docx has bit 9 and User Defined 1 has bit 13, so the bit cannot be computed from the row.
const int kMaskBits[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 14, 15, 16};

// The fixed items of the later versions and the keywords they are stored as.
const char* const kFixedItems[][2] = {
    {"Microsoft Help 2.0", "HXS"}, {"HTML Help", "CHM"},     {"WinHelp", "HLP"},
    {"Browser Help", "HTML"},      {"Print Manual", "RTF"},  {"PDF Export", "PDF"},
    {"eWriter Exe", "EBOOK"},      {"eWriter eBook", "EPUB"}, {"Docx Help", "DOCX"},
};
// Must equal the number of rows in kFixedItems. It bounds the keyword loops and is also the first
// row that can be removed.
constexpr int kFixedCount = 9;

// These have no keyword; they are stored by their text, like custom builds.
const char* const kSkinItems[] = {"3-frame layout",   "Breadcrumb trail", "Feedback button",
                                  "Print button",     "Toggle toggles button", "WebHelp subtitle",
                                  "URL link display", "Auto-TOC",         "Sortable tables",
                                  "Show/Hide Navigation Pane button"};

bool Checked(const QListWidget* list, int i) { return list->item(i)->checkState() == Qt::Checked; }

int FindText(const QListWidget* list, const QString& text) {
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->text().compare(text, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

}  // namespace

namespace TCheckListBoxHelper {

int AddEx(QListWidget* list, const QString& value, bool checked) {
  // Passing the list as parent appends the item and hands over its ownership.
  auto* item = new QListWidgetItem(value, list);
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  return list->row(item);
}

void CheckAll(QListWidget* list) {
  for (int i = 0; i < list->count(); ++i) list->item(i)->setCheckState(Qt::Checked);
}

void UnCheckAll(QListWidget* list) {
  for (int i = 0; i < list->count(); ++i) list->item(i)->setCheckState(Qt::Unchecked);
}

}  // namespace TCheckListBoxHelper

THMOptionsFrame::THMOptionsFrame(QWidget* parent)
    : QWidget(parent),
      m_list(Named(new QListWidget(this), "lstOptions")),
      m_btnAdd(Named(new QPushButton(QStringLiteral("&Add"), this), "btnAdd")),
      m_btnRemove(Named(new QPushButton(QStringLiteral("&Remove"), this), "btnRemove")) {
  setObjectName(QStringLiteral("HMOptions"));
  m_list->setWhatsThis(QStringLiteral("1010"));
  for (const char* item : kDesignItems) TCheckListBoxHelper::AddEx(m_list, QString::fromLatin1(item), false);
  m_btnAdd->hide();
  m_btnRemove->hide();
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(m_btnAdd);
  buttons->addWidget(m_btnRemove);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_list, 1);
  layout->addLayout(buttons);
  connect(m_btnAdd, &QPushButton::clicked, this, &THMOptionsFrame::AddCustomBuild);
  connect(m_btnRemove, &QPushButton::clicked, this, &THMOptionsFrame::RemoveSelected);
  connect(m_list, &QListWidget::currentRowChanged, this, &THMOptionsFrame::UpdateButtons);
  UpdateButtons();
}

// Rebuilds the list from scratch, which drops check marks and custom entries, so options must be
// set afterwards. Setting the value it already has changes nothing.
void THMOptionsFrame::SetAllowAddRemove(bool value) {
  if (value == m_allowAddRemove) return;
  m_allowAddRemove = value;
  m_btnAdd->setVisible(value);
  m_btnRemove->setVisible(value);
  m_list->clear();
  // The fixed items go in first so that row k matches kFixedItems[k].
  for (const auto& fixed : kFixedItems) TCheckListBoxHelper::AddEx(m_list, QString::fromLatin1(fixed[0]), false);
  if (!value) {
    for (const char* item : {"Demo Build", "User Defined 1", "User Defined 2", "User Defined 3"})
      TCheckListBoxHelper::AddEx(m_list, QString::fromLatin1(item), false);
  } else if (m_supportsSkins) {
    for (const char* item : kSkinItems) TCheckListBoxHelper::AddEx(m_list, QString::fromLatin1(item), false);
  }
  UpdateButtons();
}

// Replaces the whole selection. Mask 20 is 16 + 4, bits 4 and 2, so it checks Browser Help and
// HTML Help.
void THMOptionsFrame::SetOptions(int mask) {
  TCheckListBoxHelper::UnCheckAll(m_list);
  for (int i = 0; i < m_list->count() && i < int(std::size(kMaskBits)); ++i)
    if (mask & (1 << kMaskBits[i])) m_list->item(i)->setCheckState(Qt::Checked);
}

// Builds the mask from the check marks alone, so a bit that has no item, such as bit 10, is lost
// when a mask is read and written back.
int THMOptionsFrame::GetOptions() const {
  int mask = 0;
  for (int i = 0; i < m_list->count() && i < int(std::size(kMaskBits)); ++i)
    if (Checked(m_list, i)) mask |= 1 << kMaskBits[i];
  return mask;
}

// Keywords are tried first, then item texts in any case, and an entry that matches neither is
// appended as a checked custom item. "pdf,Nightly" checks row 5 and, if no such item exists, adds
// NIGHTLY in upper case. Existing check marks stay.
void THMOptionsFrame::SetStringOptions(const QString& text) {
  for (const QString& entry : text.split(u',', Qt::SkipEmptyParts)) {
    const QString upper = entry.toUpper();
    int index = -1;
    for (int k = 0; k < kFixedCount; ++k)
      if (upper == QLatin1String(kFixedItems[k][1])) index = k;
    if (index < 0) index = FindText(m_list, upper);
    if (index >= 0 && index < m_list->count())
      m_list->item(index)->setCheckState(Qt::Checked);
    else
      TCheckListBoxHelper::AddEx(m_list, upper, true);
  }
}

// Writes keywords for the fixed rows and plain text for the rest, in list order: with HTML Help,
// PDF Export and a custom NIGHTLY checked, the result is "CHM,PDF,NIGHTLY".
QString THMOptionsFrame::GetStringOptions() const {
  QStringList out;
  for (int k = 0; k < kFixedCount && k < m_list->count(); ++k)
    if (Checked(m_list, k)) out << QString::fromLatin1(kFixedItems[k][1]);
  for (int i = kFixedCount; i < m_list->count(); ++i)
    if (Checked(m_list, i)) out << m_list->item(i)->text();
  return out.join(u',');
}

void THMOptionsFrame::AddCustomBuild() {
  QString name;
  if (!OrvInputBox(this, QStringLiteral("Add Custom Build"), QStringLiteral("Custom Build Name"), name)) return;
  // Asks again until the name is new, since two items with the same text could not be told apart
  // when the string is read back. Cancelling or entering an empty name adds nothing.
  while (!name.isEmpty() && FindText(m_list, name) >= 0) {
    OrvUIServices(this).ShowMessage(this, QStringLiteral("Add Custom Build"),
                                    QStringLiteral("A Custom Build Named : ") + name +
                                        QStringLiteral(" - already exists!"));
    if (!OrvInputBox(this, QStringLiteral("Add Custom Build"), QStringLiteral("Custom Build Name"), name)) return;
  }
  if (name.isEmpty()) return;
  TCheckListBoxHelper::AddEx(m_list, name, true);
}

void THMOptionsFrame::RemoveSelected() {
  const int row = m_list->currentRow();
  // Covers both the fixed items and an empty selection, where the current row is -1.
  if (row < kFixedCount) return;
  // takeItem gives up the list's ownership, so the item has to be deleted here.
  delete m_list->takeItem(row);
  UpdateButtons();
}

void THMOptionsFrame::UpdateButtons() {
  // The fixed items keep their places, so their keywords never shift.
  m_btnRemove->setEnabled(m_list->currentRow() >= kFixedCount);
}
