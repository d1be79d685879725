/*
 * Lays out one settings page in a single grid and binds each control to its action property. The
 * shared builders place their controls at the grid's current end, so the order of the calls is the
 * order on screen.
 */
#include "PlugIns/DotNetFrameWork/Analysis/OrvDotfuscatorFrame.h"

#include "Core/Designer/OrvPageHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

TDotfuscatorFrame::TDotfuscatorFrame(QWidget* parent) : TOrvAnalysisPage(QStringLiteral("Settings"), parent) {
  auto* grid = new QGridLayout(this);
  FileEdit(grid, QStringLiteral("Configuration file"), "ConfigurationFile",
           QStringLiteral("Configuration files (*.xml)|*.xml|All files (*.*)|*.*)"));
  // FileEdit has used rows 1 and 2, so this is 3: verbosity goes there, the label in row 4 and the
  // value grid in row 5.
  const int row = grid->rowCount();
  auto* verbosity = Named(new QComboBox(this), "cmbVerbosity");
  verbosity->addItems({QStringLiteral("Quiet"), QStringLiteral("Normal"), QStringLiteral("Verbose")});
  grid->addWidget(new QLabel(QStringLiteral("Verbosity:"), this), row, 0);
  grid->addWidget(verbosity, row, 1, 1, 2);
  // The item order matters: Quiet has index 0, Normal 1 and Verbose 2.
  m_binder.BindIndex("Verbosity", verbosity);
  grid->addWidget(new QLabel(QStringLiteral("Properties:"), this), row + 1, 0, 1, 3);
  // A configuration may set one property more than once.
  Grid(grid, "Properties", QStringLiteral("Name"), QStringLiteral("Value"), false);
  auto* investigate = Named(new QCheckBox(QStringLiteral("Investigate only"), this), "chkInvestigateOnly");
  auto* show = Named(new QCheckBox(QStringLiteral("Show window (for community edition as it pops up a dialog)"), this),
                     "chkShowDotfuscatorWindow");
  // The row count is asked for again each time, which gives rows 6 and 7.
  grid->addWidget(investigate, grid->rowCount(), 0, 1, 3);
  grid->addWidget(show, grid->rowCount(), 0, 1, 3);
  m_binder.Bind("InvestigateOnly", investigate);
  m_binder.Bind("ShowDotfuscatorWindow", show);
}
