/*
 * Builds the page on which a sort action is edited and moves values between its controls and the
 * action. The constructor creates the controls, lays them out in three group boxes and binds them
 * to action properties by name. After that ReadActionData and WriteActionData check the action's
 * type and leave the copying to the binder. UpdateEnabled keeps the direction buttons in step with
 * the chosen sort.
 */
#include "PlugIns/FileAndMiscPackage/Misc/OrvSortFrame.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvSortAction.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

TSortFrame::TSortFrame(QWidget* parent)
    : QWidget(parent),
      m_rbFile(Named(new QRadioButton(QStringLiteral("File"), this), "rbFile")),
      m_rbTextList(Named(new QRadioButton(QStringLiteral("Text list"), this), "rbTextList")),
      m_edtFileOrDir(Named(new QLineEdit(this), "edtFileOrDir")),
      m_memText(Named(new QPlainTextEdit(this), "memText")),
      m_chkExpandVars(Named(new QCheckBox(QStringLiteral("Expand variables"), this), "chkExpandVars")),
      m_cbSort(Named(new QComboBox(this), "cbSort")),
      m_rbAscending(Named(new QRadioButton(QStringLiteral("Ascending"), this), "rbAscending")),
      m_rbDescending(Named(new QRadioButton(QStringLiteral("Descending"), this), "rbDescending")),
      m_cbxVariables(Named(new TVariableCombo(this), "cbxVariables")) {
  m_rbTextList->setChecked(true);
  m_rbAscending->setChecked(true);
  // The entries follow the order of TOrvSortType, because the index is bound to SortType and
  // compared with stRandom in UpdateEnabled: Random is index 3, and so is stRandom.
  m_cbSort->addItems({QStringLiteral("Natural sort"), QStringLiteral("ASCII sort"),
                      QStringLiteral("ASCII case sensitive sort"), QStringLiteral("Random")});
  m_cbxVariables->SetEmptyFirstEntry(true);
  m_cbxVariables->SetWritableOnly(true);
  auto* browse = Named(new QToolButton(this), "btnFileOrDir");
  browse->setText(QStringLiteral("..."));
  browse->setToolTip(QStringLiteral("Browse for File"));
  // The field changes only when the call returns true; otherwise the path already typed stays.
  connect(browse, &QToolButton::clicked, this, [this] {
    QString name = m_edtFileOrDir->text();
    if (ActionBrowseForFile(this, QStringLiteral("Select File"),
                            QStringLiteral("Text Files (*.txt)|*.txt|All Files (*.*)|*.*"), QString(), name))
      m_edtFileOrDir->setText(name);
  });

  auto* source = new QGroupBox(QStringLiteral("Text to sort"), this);
  auto* sourceLayout = new QVBoxLayout(source);
  // A group for each pair keeps the choice of source independent of the choice of direction.
  auto* sources = new QButtonGroup(source);
  sources->addButton(m_rbFile);
  sources->addButton(m_rbTextList);
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(m_rbFile);
  fileRow->addWidget(m_edtFileOrDir, 1);
  fileRow->addWidget(browse);
  sourceLayout->addLayout(fileRow);
  sourceLayout->addWidget(m_rbTextList);
  sourceLayout->addWidget(m_memText, 1);
  sourceLayout->addWidget(m_chkExpandVars);

  auto* algorithm = new QGroupBox(QStringLiteral("Sort algorithm"), this);
  auto* algorithmRow = new QHBoxLayout(algorithm);
  auto* orders = new QButtonGroup(algorithm);
  orders->addButton(m_rbAscending);
  orders->addButton(m_rbDescending);
  algorithmRow->addWidget(m_cbSort);
  algorithmRow->addWidget(m_rbAscending);
  algorithmRow->addWidget(m_rbDescending);
  algorithmRow->addStretch();

  auto* output = new QGroupBox(QStringLiteral("Output variable"), this);
  (new QVBoxLayout(output))->addWidget(m_cbxVariables);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(source, 1);
  layout->addWidget(algorithm);
  layout->addWidget(output);

  // The binder gets UpdateEnabled as its rule; the direct call at the end sets the first state
  // before an action is read.
  m_binder.SetRule([this] { UpdateEnabled(); });
  m_binder.Bind("FileName", m_edtFileOrDir);
  // One flag drives two buttons: Text list stands for UseFile being off, File for it being on.
  m_binder.BindFlags({"UseFile"}, {{m_rbTextList, {}}, {m_rbFile, {"UseFile"}}});
  m_binder.Bind("SourceText", m_memText);
  m_binder.Bind("ExpandVars", m_chkExpandVars);
  m_binder.BindIndex("SortType", m_cbSort);
  m_binder.BindFlags({"Ascending"}, {{m_rbDescending, {}}, {m_rbAscending, {"Ascending"}}});
  m_binder.Bind("OutVariable", m_cbxVariables);
  UpdateEnabled();
}

QString TSortFrame::PageName() const { return QStringLiteral("Sort options"); }

void TSortFrame::UpdateEnabled() {
  // A random order has no direction.
  const bool ordered = m_cbSort->currentIndex() != TOrvSortAction::stRandom;
  // Disabling leaves the checked button as it is, so the earlier direction is still there when
  // another sort is chosen.
  m_rbAscending->setEnabled(ordered);
  m_rbDescending->setEnabled(ordered);
}

void TSortFrame::ReadActionData(TOrvAction* action) {
  // The cast also gives null for a null action, so both cases leave the page untouched.
  if (!qobject_cast<TOrvSortAction*>(action)) return;
  {
    // Refilling the list can change the current entry, which must not look like an edit. The block
    // ends before Read, and the list has to be filled first so that the stored variable can be
    // selected in it.
    const QSignalBlocker block(m_cbxVariables);
    m_cbxVariables->Populate(action);
  }
  m_binder.Read(action);
}

void TSortFrame::WriteActionData(TOrvAction* action) {
  if (qobject_cast<TOrvSortAction*>(action)) m_binder.Write(action);
}
