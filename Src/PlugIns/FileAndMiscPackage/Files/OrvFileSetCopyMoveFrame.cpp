/*
 * Builds the form for a file set copy or move and ties its widgets to the action's properties. The
 * constructor lays the widgets out and then binds them; after that the base class drives reading
 * and writing through the binder. Two radio buttons stand for a single flag, and three radio
 * buttons with a check box stand for the single overwrite mode, which therefore needs its own pair
 * of conversions.
 */
#include "PlugIns/FileAndMiscPackage/Files/OrvFileSetCopyMoveFrame.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "Core/Sdk/OrvFileSets.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvFileSetCopyMove.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

using TMode = TOrvFileSetCopyMoveAction::TCopyOverwriteMode;

TFileSetCopyMoveFrame::TFileSetCopyMoveFrame(QWidget* parent)
    : TOrvFilePageBase(QStringLiteral("FileSet Copy"), TOrvFileSetCopyMoveAction::staticMetaObject, parent),
      m_cboFileSet(Named(new TFileSetCombo(this), "cboFileSet")),
      m_rbOverwrite(Named(new QRadioButton(QStringLiteral("Overwrite existing files"), this), "rbOverwrite")),
      m_chkReadOnly(Named(new QCheckBox(QStringLiteral("Overwrite read-only files"), this), "chkOverwriteReadOnly")) {
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("FileSet"), this), 0, 0);
  grid->addWidget(m_cboFileSet, 0, 1, 1, 2);
  QLineEdit* destination = AddPathRow(grid, 1, QStringLiteral("Destination directory"), "edtDestinationFolder",
                                      QStringLiteral("Destination directory"));
  grid->addWidget(AddBrowse(destination, "btnDestinationFolder", QStringLiteral("Select Destination Directory")), 1, 2);

  auto* kind = Named(new QGroupBox(QStringLiteral("Copy/Move files"), this), "grpCopyMove");
  auto* kindLayout = new QVBoxLayout(kind);
  auto* rbCopy = Named(new QRadioButton(QStringLiteral("Copy files"), kind), "rbCopy");
  auto* rbMove = Named(new QRadioButton(QStringLiteral("Move files"), kind), "rbMove");
  auto* kinds = new QButtonGroup(kind);
  for (QRadioButton* b : {rbCopy, rbMove}) {
    kinds->addButton(b);
    kindLayout->addWidget(b);
  }
  // Matches the action's default, where m_move is false.
  rbCopy->setChecked(true);

  auto* options = Named(new QGroupBox(QStringLiteral("Options"), this), "grpOptions");
  auto* optionsLayout = new QVBoxLayout(options);
  auto* refresh = Named(new QCheckBox(QStringLiteral("Refresh file set before starting"), options), "chkRefreshBefore");
  auto* hierarchy =
      Named(new QCheckBox(QStringLiteral("Recreate source hierarchy (relative to FileSet base directory)"), options),
            "chkRecreateHierarchy");
  auto* notFound =
      Named(new QCheckBox(QStringLiteral("Fail if any files not found"), options), "chkFailIfFileNotFound");
  auto* clear =
      Named(new QCheckBox(QStringLiteral("Clear attributes of created files"), options), "chkClearAttributes");
  for (QCheckBox* box : {refresh, hierarchy, notFound, clear}) optionsLayout->addWidget(box);

  auto* existing = Named(new QGroupBox(QStringLiteral("Existing files"), this), "grpExisting");
  auto* existingLayout = new QVBoxLayout(existing);
  auto* rbFail = Named(new QRadioButton(QStringLiteral("Fail if any destination files exist"), existing), "rbFail");
  auto* rbSkip = Named(new QRadioButton(QStringLiteral("Skip existing files"), existing), "rbSkip");
  // These two were created as children of the page, before this group box existed, and now move
  // under it to sit with the other choices.
  m_rbOverwrite->setParent(existing);
  m_chkReadOnly->setParent(existing);
  auto* modes = new QButtonGroup(existing);
  for (QRadioButton* b : {rbFail, rbSkip, m_rbOverwrite}) {
    modes->addButton(b);
    existingLayout->addWidget(b);
  }
  existingLayout->addWidget(m_chkReadOnly);
  // Matches the action's default, owFail, and gives the exclusive group a choice from the start.
  rbFail->setChecked(true);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(kind);
  layout->addWidget(options);
  layout->addWidget(existing);
  layout->addStretch();

  m_binder.Bind("FileSetName", m_cboFileSet);
  m_binder.Bind("DestinationFolder", destination);
  // One bool lies behind both buttons: rbMove stands for Move being set, rbCopy for it being
  // clear.
  m_binder.BindFlags({"Move"}, {{rbMove, {"Move"}}, {rbCopy, {}}});
  m_binder.Bind("RefreshBefore", refresh);
  m_binder.Bind("RecreateHierarchy", hierarchy);
  m_binder.Bind("FailIfFileNotFound", notFound);
  m_binder.Bind("ClearAttributes", clear);
  // The first function shows a mode and the second works it out again from the widgets. Mode 2,
  // owReadOnly, checks both m_rbOverwrite and m_chkReadOnly and comes back as 2; mode 1 leaves the
  // check box clear. The closing list must name the widgets that make up the value.
  m_binder.BindCustom(
      "OverwriteMode",
      [=, this](const QVariant& value) {
        const int mode = value.toInt();
        // Qt does not let the checked button of an exclusive group be unchecked directly; it is
        // cleared when another one is checked. Going from mode 0 to 3, rbFail goes off when rbSkip
        // goes on.
        rbFail->setChecked(mode == TMode::owFail);
        rbSkip->setChecked(mode == TMode::owIgnore);
        m_rbOverwrite->setChecked(mode == TMode::owOverwrite || mode == TMode::owReadOnly);
        m_chkReadOnly->setChecked(mode == TMode::owReadOnly);
      },
      [=, this] {
        if (rbSkip->isChecked()) return QVariant(int(TMode::owIgnore));
        // The check box counts just while overwriting is chosen, so a tick left in it does not
        // affect the other modes.
        if (m_rbOverwrite->isChecked())
          return QVariant(int(m_chkReadOnly->isChecked() ? TMode::owReadOnly : TMode::owOverwrite));
        return QVariant(int(TMode::owFail));
      },
      {rbFail, rbSkip, m_rbOverwrite, m_chkReadOnly});
  m_binder.SetRule([this] { UpdateControls(); });
  // Sets the starting state: rbFail is checked, so the read-only box begins disabled.
  UpdateControls();
}

void TFileSetCopyMoveFrame::BeforeRead(TOrvAction* action) {
  // The base class calls this before the binder reads, so the file sets are listed by the time the
  // saved name is put into the combo.
  m_cboFileSet->Populate(OrvFileSetDesignServicesFor(action, OrvFindServices(this)));
}

// Disabling the box keeps its tick, which applies again once overwriting is chosen.
void TFileSetCopyMoveFrame::UpdateControls() { m_chkReadOnly->setEnabled(m_rbOverwrite->isChecked()); }
