/*
 * Builds an options page whose widgets are tied to named settings through the page's binder, so
 * values move by key and not through getters here. Plain fields get a direct binding, while the
 * preset and the watermark list need a pair of functions that convert their values. The watermark
 * list is the shared state: UpdateButtons derives the buttons' enabled state from its count and
 * selection, and the add and edit handlers refuse an empty or duplicate text.
 */
#include "PlugIns/DotNetFrameWork/Analysis/OrvXenoCodeOptFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Forms/OrvDialogRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace {
// The list's order against the preset values: Default, Aggressive, Conservative, Size, Metadata-only, Null.
const int kPresetOfItem[] = {0, 1, 2, 4, 5, 3};
}  // namespace

TXenoCodeOptFrame::TXenoCodeOptFrame(QWidget* parent)
    : TOrvAnalysisPage(QString(), parent),
      m_lstWatermarks(Named(new QListWidget(this), "lstWatermarks")),
      m_btnAdd(Named(new QPushButton(QStringLiteral("&Add..."), this), "btnAdd")),
      m_btnEdit(Named(new QPushButton(QStringLiteral("&Edit..."), this), "btnEdit")),
      m_btnDelete(Named(new QPushButton(QStringLiteral("&Delete"), this), "btnDelete")) {
  auto* grid = new QGridLayout(this);
  auto* presets = Named(new QComboBox(this), "cmbPreset");
  presets->addItems({QStringLiteral("Default"), QStringLiteral("Aggressive"), QStringLiteral("Conservative"),
                     QStringLiteral("Size (only for XenoCode 2005)"),
                     QStringLiteral("Metadata-only (only for XenoCode 2005)"), QStringLiteral("Null")});
  grid->addWidget(new QLabel(QStringLiteral("Presets:"), this), 0, 0);
  grid->addWidget(presets, 0, 1);
  auto* pass = Named(new QLineEdit(this), "edtPassPhrase");
  pass->setEchoMode(QLineEdit::Password);
  grid->addWidget(new QLabel(QStringLiteral("Passphrase:"), this), 1, 0);
  grid->addWidget(pass, 1, 1);
  auto* encrypt = Named(new QCheckBox(QStringLiteral("Encrypt all strings"), this), "chkEncryptStrings");
  auto* marker =
      Named(new QCheckBox(QStringLiteral("Suppress marker (XenoCode 2007 only)"), this), "chkSuppressMarker");
  grid->addWidget(encrypt, 2, 0, 1, 2);
  grid->addWidget(marker, 3, 0, 1, 2);
  auto* box = new QGroupBox(QStringLiteral("Watermarks"), this);
  auto* boxLayout = new QHBoxLayout(box);
  m_lstWatermarks->setParent(box);
  m_lstWatermarks->setSelectionMode(QAbstractItemView::ExtendedSelection);
  boxLayout->addWidget(m_lstWatermarks);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {m_btnAdd, m_btnEdit, m_btnDelete}) buttons->addWidget(b);
  buttons->addStretch();
  // The buttons were created as children of the page; joining the box's layout moves them under
  // the box.
  boxLayout->addLayout(buttons);
  grid->addWidget(box, 4, 0, 1, 2);

  // The combo's row is not the stored number, so both directions go through kPresetOfItem: a
  // stored 3 is found at index 5 and selects Null, while row 3, Size, is stored as 4.
  m_binder.BindCustom(
      "Preset",
      [presets](const QVariant& v) {
        const int value = v.toInt();
        // For an unknown value the search ends at index 6, one past the last row, which leaves the
        // combo without a selection.
        presets->setCurrentIndex(
            int(std::find(std::begin(kPresetOfItem), std::end(kPresetOfItem), value) - std::begin(kPresetOfItem)));
      },
      [presets] {
        const int item = presets->currentIndex();
        // Without a selection the row is -1 and must not index the table; an invalid QVariant is
        // returned instead.
        return item < 0 ? QVariant() : QVariant(kPresetOfItem[item]);
      });
  m_binder.Bind("PassPhrase", pass);
  m_binder.Bind("EncryptStrings", encrypt);
  m_binder.Bind("SuppressMarker", marker);
  m_binder.BindCustom(
      "Watermarks",
      [this](const QVariant& v) {
        // addItems appends, so without the clear a second load would list the old rows as well.
        m_lstWatermarks->clear();
        m_lstWatermarks->addItems(v.toStringList());
      },
      [this] {
        QStringList lines;
        for (int i = 0; i < m_lstWatermarks->count(); ++i) lines << m_lstWatermarks->item(i)->text();
        return QVariant(lines);
      });
  m_binder.SetRule([this] { UpdateButtons(); });
  connect(m_btnAdd, &QPushButton::clicked, this, &TXenoCodeOptFrame::AddWatermark);
  connect(m_btnEdit, &QPushButton::clicked, this, &TXenoCodeOptFrame::EditWatermark);
  connect(m_btnDelete, &QPushButton::clicked, this, &TXenoCodeOptFrame::DeleteWatermarks);
  connect(m_lstWatermarks, &QListWidget::itemDoubleClicked, this, &TXenoCodeOptFrame::EditWatermark);
  connect(m_lstWatermarks, &QListWidget::itemSelectionChanged, this, &TXenoCodeOptFrame::UpdateButtons);
  // Sets the starting state: with an empty list Add is enabled, Edit and Delete are not.
  UpdateButtons();
}

void TXenoCodeOptFrame::UpdateButtons() {
  const bool selected = !m_lstWatermarks->selectedItems().isEmpty();
  m_btnAdd->setEnabled(m_lstWatermarks->count() < 3);
  m_btnEdit->setEnabled(selected);
  m_btnDelete->setEnabled(selected);
}

void TXenoCodeOptFrame::AddWatermark() {
  // The disabled button is not enough as a guard, since this method is public and can be called
  // directly.
  if (m_lstWatermarks->count() >= 3) return;
  QString text;
  if (!OrvInputBox(this, QStringLiteral("Watermarks"), QStringLiteral("Name:"), text) || text.isEmpty() ||
      !m_lstWatermarks->findItems(text, Qt::MatchExactly).isEmpty())
    return;
  m_lstWatermarks->addItem(text);
  // Makes the new row current, so that Edit can work on it straight away.
  m_lstWatermarks->setCurrentRow(m_lstWatermarks->count() - 1);
  UpdateButtons();
}

void TXenoCodeOptFrame::EditWatermark() {
  // The current row is the one edited, even with several selected; it is null when the list has no
  // current row.
  QListWidgetItem* item = m_lstWatermarks->currentItem();
  if (!item) return;
  QString text = item->text();
  // Confirming the unchanged text finds the item itself as a duplicate, so that also ends here
  // with nothing changed.
  if (!OrvInputBox(this, QStringLiteral("Watermarks"), QStringLiteral("Name:"), text) || text.isEmpty() ||
      !m_lstWatermarks->findItems(text, Qt::MatchExactly).isEmpty())
    return;
  item->setText(text);
}

void TXenoCodeOptFrame::DeleteWatermarks() {
  // Deleting a QListWidgetItem also takes it out of its list, and the count drops, so
  // UpdateButtons can enable Add again.
  qDeleteAll(m_lstWatermarks->selectedItems());
  UpdateButtons();
}
