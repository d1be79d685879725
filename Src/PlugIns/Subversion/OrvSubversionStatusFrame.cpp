/*
 * Builds the Status page and ties its controls to action properties through m_binder. All the work
 * is in the constructor: the switches, four condition rows, the AND/OR choice and the version box.
 * A condition row joins a counter, a comparison and a number, bound to three properties that end
 * in the row's digit. Combo positions stand for the enum values of the action, so the order of the
 * texts matters.
 */
#include "PlugIns/Subversion/OrvSubversionStatusFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "PlugIns/Subversion/OrvSubversionPageParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSpinBox>

namespace {

// Follows TFailCond from 1 on, because a blank entry takes position 0 in the combo. "Total Items
// Added" is the third text, sits at position 3 and means fcTotalItemsAdded.
const char* const kConditions[] = {"Total Items Modified",
                                   "Total Items Unmodified",
                                   "Total Items Added",
                                   "Total Items Deleted",
                                   "Total Items in Conflict",
                                   "Total Items related to Externals Definition",
                                   "Total Items Ignored",
                                   "Total Items Not Under Version Control",
                                   "Total Items Missing",
                                   "Total Items with Type Mismatch",
                                   "Total Properties Modified",
                                   "Total Properties UnModified",
                                   "Total Properties in Conflict",
                                   "Total Items Unlocked",
                                   "Total Items Locked",
                                   "Total Items with History with Commit",
                                   "Total Items Switched",
                                   "Total Items with Newer Revisions"};
// Must equal the number of texts above; a higher position counts as no condition.
constexpr int kLastCondition = 18;

}  // namespace

TSubversionStatusFrame::TSubversionStatusFrame(QWidget* parent) : TSubversionBaseActionFrame(parent, kDetails, true) {
  PlacePath();
  PlaceWorkFolder();
  AddHeading(QStringLiteral("Options"));
  const std::pair<const char*, const char*> flags[] = {{"cxShowUpdates", "Show updates (--show-updates)"},
                                                       {"cxVerbose", "Verbose (--verbose)"},
                                                       {"cxNoIgnore", "No ignore (--no-ignore)"}};
  // Runs parallel to flags: the same index means the same switch.
  const char* const flagProperties[] = {"ShowUpdates", "Verbose", "NoIgnore"};
  for (int i = 0; i < 3; ++i) {
    auto* box = Named(new QCheckBox(QString::fromLatin1(flags[i].second), this), flags[i].first);
    AddWidget(box);
    m_binder.Bind(flagProperties[i], box);
  }
  AddHeading(QStringLiteral("Fail action if"));
  auto* rows = new QWidget(this);
  auto* grid = new QGridLayout(rows);
  grid->setContentsMargins(0, 0, 0, 0);
  // Counts from 1 to match the property names, hence the n - 1 for the grid row.
  for (int n = 1; n <= 4; ++n) {
    const QByteArray suffix = QByteArray::number(n);
    auto* condition = Named(new QComboBox(rows), "cbxFailCond" + suffix);
    // This blank takes position 0, the value of fcNone.
    condition->addItem(QString());
    for (const char* text : kConditions) condition->addItem(QString::fromLatin1(text));
    if (n > 1) condition->addItem(QString());
    auto* logic = Named(new QComboBox(rows), "cbxFailLogic" + suffix);
    // Kept in TFailLogic order, since BindIndex ties the position to the property.
    logic->addItems({"Less than", "Less than or Equal", "Equal", "Greater than", "Greater than or Equal"});
    auto* count = Named(new QSpinBox(rows), "spiFailCond" + suffix);
    // The box cannot hold a count below 0 or above 10000.
    count->setRange(0, 10000);
    grid->addWidget(condition, n - 1, 0);
    grid->addWidget(logic, n - 1, 1);
    grid->addWidget(count, n - 1, 2);
    // The trailing empty entry stores no condition, as the first does: a value
    // outside the conditions would count as -1 and fail every "Less than".
    m_binder.BindCustom(
        "FailCond" + suffix,
        [condition](const QVariant& v) {
          // A value outside 0 to 18 selects nothing. A stored 25 therefore shows an empty combo,
          // and the write side below turns it into 0.
          const int index = v.toInt();
          condition->setCurrentIndex(index >= 0 && index <= kLastCondition ? index : -1);
        },
        [condition] {
          // Positions 1 to 18 are written as they are; -1, 0 and the trailing 19 of rows 2 to 4
          // become 0.
          const int index = condition->currentIndex();
          return QVariant(index >= 1 && index <= kLastCondition ? index : 0);
        },
        {condition});
    m_binder.BindIndex("FailLogic" + suffix, logic);
    m_binder.Bind("FailCondCount" + suffix, count);
  }
  AddWidget(rows);
  auto* logicGroup = new QGroupBox(QStringLiteral("Comparison logic"), this);
  // Both buttons have the group box as parent, which makes them exclude each other.
  auto* rbAND = Named(new QRadioButton(QStringLiteral("AND terms"), logicGroup), "rbAND");
  auto* rbOR = Named(new QRadioButton(QStringLiteral("OR terms"), logicGroup), "rbOR");
  auto* logicLayout = new QHBoxLayout(logicGroup);
  logicLayout->addWidget(rbAND);
  logicLayout->addWidget(rbOR);
  AddWidget(logicGroup);
  // Only rbAND is read back, so OR gives false, and so would a state with neither button checked.
  m_binder.BindCustom(
      "FailComparisonLogicAND", [rbAND, rbOR](const QVariant& v) { (v.toBool() ? rbAND : rbOR)->setChecked(true); },
      [rbAND] { return QVariant(rbAND->isChecked()); }, {rbAND, rbOR});
  auto* sixteen = Named(new QCheckBox(QStringLiteral("Subversion 1.6 or higher"), this), "chkSubversion16");
  AddWidget(sixteen);
  m_binder.Bind("SubVersion16OrHigher", sixteen);
}
