/*
 * Checks the Subversion command pages on two points: whether a path holding a variable reference
 * costs an edit its browse button, and how the Details pages are laid out. The layout part is
 * table driven. A row gives a page factory, the edits that must stand above the "Security" label
 * and the expected tab order, and one parameterised test builds the page, shows it and walks both
 * lists. Covering another page takes a new row and no change to the test body.
 */
#include "OrvSvnPageFixture.h"
#include "PlugIns/Subversion/OrvSubversionAddFrame.h"
#include "PlugIns/Subversion/OrvSubversionCheckoutFrame.h"
#include "PlugIns/Subversion/OrvSubversionCommands.h"
#include "PlugIns/Subversion/OrvSubversionCommitFrame.h"
#include "PlugIns/Subversion/OrvSubversionCopyFrame.h"
#include "PlugIns/Subversion/OrvSubversionExportFrame.h"
#include "PlugIns/Subversion/OrvSubversionImportFrame.h"
#include "PlugIns/Subversion/OrvSubversionMkDirFrame.h"
#include "PlugIns/Subversion/OrvSubversionSwitchFrame.h"
#include "PlugIns/Subversion/OrvSubversionUpdateFrame.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include <QLabel>
#include <QToolButton>

namespace {

using namespace OrvSvnPages;

// %SRC%/a.c holds a variable reference, yet the browse button stays enabled, because this page's
// edit is not bound to the rule that disables it.
TEST(OrvSvnCommandPages, OnlyEditsBoundToThePathRuleLoseTheirButton) {
  TOrvSubversionAdd action;
  action.SetPath(QStringLiteral("%SRC%/a.c"));
  TSubversionAddFrame page;
  page.ReadActionData(&action);
  EXPECT_TRUE(BrowseOf(page, "edtPath")->isEnabled());
  EXPECT_TRUE(AltOf(page, "edtPath")->isHidden());
  EXPECT_EQ(page.PageName(), QStringLiteral("Details"));
}

struct LayoutRow {
  const char* name;
  // A factory rather than a widget: the table is built during static initialisation, and Qt cannot
  // create a QWidget before the application object exists.
  std::function<QWidget*()> page;
  std::vector<const char*> files;     // file, folder and URL edits, all above "Security"
  std::vector<const char*> tabChain;  // the tab order
};

const LayoutRow kLayoutRows[] = {
    {"Checkout",
     [] { return new TSubversionCheckoutFrame; },
     {"edtWorkFolder", "edtSource", "edtDestination"},
     {"edtWorkFolder", "txtRevision", "txtUser", "txtPassword", "edtSource", "edtDestination"}},
    {"Export",
     [] { return new TSubversionExportFrame; },
     {"edtWorkFolder", "edtSource", "edtDestination"},
     {"edtWorkFolder", "txtRevision", "txtUser", "txtPassword", "edtSource", "edtDestination"}},
    {"Import",
     [] { return new TSubversionImportFrame; },
     {"edtWorkFolder", "edtSource", "edtDestination"},
     {"edtWorkFolder", "txtUser", "txtPassword", "memMessage", "edtSource", "edtDestination"}},
    {"Switch",
     [] { return new TSubversionSwitchFrame; },
     {"edtWorkFolder", "edtDestination", "edtPath", "edtSource"},
     {"edtWorkFolder", "edtDestination", "txtRevision", "txtUser", "txtPassword", "edtPath", "edtSource",
      "cxRelocate"}},
    {"Copy",
     [] { return new TSubversionCopyFrame; },
     {"edtWorkFolder", "edtSource", "edtDestination"},
     {"edtWorkFolder", "edtSource", "edtDestination", "txtRevision", "txtUser", "txtPassword", "memMessage"}},
    {"Commit",
     [] { return new TSubversionCommitFrame; },
     {"edtPath", "edtWorkFolder"},
     {"edtPath", "txtUser", "txtPassword", "memMessage", "edtWorkFolder"}},
    {"Update",
     [] { return new TSubversionUpdateFrame; },
     {"edtWorkFolder", "edtPath"},
     {"edtWorkFolder", "edtPath", "txtRevision", "txtUser", "txtPassword", "cxFailOnConflicts"}},
    {"Add",  // no "Security" here
     [] { return new TSubversionAddFrame; },
     {},
     {"edtWorkFolder", "edtPath", "txtTargets"}},
    {"MkDir",
     [] { return new TSubversionMkDirFrame; },
     {"edtWorkFolder", "edtPath"},
     {"edtWorkFolder", "edtPath", "txtUser", "txtPassword", "memMessage", "chkServerSideDir"}},
};

class OrvSvnDetailsLayout : public ::testing::TestWithParam<LayoutRow> {};

TEST_P(OrvSvnDetailsLayout, PathsStandAboveSecurityAndTabsFollowTheFields) {
  std::unique_ptr<QWidget> page(GetParam().page());
  // Positions are read further down, so the page needs a size and must be shown first; until then
  // its layout has not placed the controls.
  page->resize(600, 1200);
  page->show();
  QLabel* security = nullptr;
  for (QLabel* label : page->findChildren<QLabel*>())
    if (label->text() == QStringLiteral("Security")) security = label;
  // A page without the label passes only if its row lists no edits, as "Add" does. This also keeps
  // a null label out of the position comparison below.
  ASSERT_TRUE(security || GetParam().files.empty());
  // Edits and label may have different parents, so their tops are compared in the page's
  // coordinates.
  const auto top = [&](QWidget* w) { return w->mapTo(page.get(), QPoint()).y(); };
  for (const char* name : GetParam().files) {
    SCOPED_TRACE(name);
    QWidget* edit = Find<QWidget>(*page, name);
    ASSERT_TRUE(edit);
    EXPECT_LT(top(edit), top(security));
  }
  // Each control's next in the focus chain is the next one of the list.
  const std::vector<const char*>& chain = GetParam().tabChain;
  // Written as i + 1 < size() because size() - 1 would wrap round to a huge value for an empty
  // list.
  for (size_t i = 0; i + 1 < chain.size(); ++i) {
    SCOPED_TRACE(chain[i]);
    QWidget* from = Find<QWidget>(*page, chain[i]);
    QWidget* to = Find<QWidget>(*page, chain[i + 1]);
    ASSERT_TRUE(from && to);
    QWidget* next = from->nextInFocusChain();
    // Steps over widgets that take no tab focus, are hidden within the page, or are tool buttons
    // beside the edits. The walk ends at the expected control or at the first other real tab stop,
    // which then fails the comparison and is named in the message.
    while (next && next != to &&
           !(next->focusPolicy() & Qt::TabFocus && next->isVisibleTo(page.get()) && !qobject_cast<QToolButton*>(next)))
      next = next->nextInFocusChain();
    EXPECT_EQ(next, to) << (next ? next->objectName().toStdString() : std::string("none"));
  }
}

// The row name becomes the suffix of the test name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, OrvSvnDetailsLayout, ::testing::ValuesIn(kLayoutRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
