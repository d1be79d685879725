/*
 * Lets the user pick two files, the ways to compare them and one of four behaviours, and exchanges
 * these with a file compare action. The constructor builds three groups of controls and binds them
 * to the action's properties by name, so reading and writing are a type check followed by one
 * binder call. The four radio buttons are not stored as such: they stand for the four combinations
 * of the Fail and Inverted flags.
 */
#include "PlugIns/FileAndMiscPackage/Files/OrvFileCompareFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvFileCompare.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

TFileCompareFrame::TFileCompareFrame(QWidget* parent)
    : QWidget(parent),
      m_edtFileA(Named(new QLineEdit(this), "edtFileA")),
      m_btnFileA(Named(new QToolButton(this), "btnFileA")),
      m_edtFileB(Named(new QLineEdit(this), "edtFileB")),
      m_btnFileB(Named(new QToolButton(this), "btnFileB")),
      m_chkCompareDate(Named(new QCheckBox(QStringLiteral("Compare file dates"), this), "chkCompareDate")),
      m_chkCompareSize(Named(new QCheckBox(QStringLiteral("Compare file sizes"), this), "chkCompareSize")),
      m_chkCompareMD5(Named(new QCheckBox(QStringLiteral("Compare file checksums (MD5)"), this), "chkCompareMD5")),
      m_rbFailIfSame(Named(new QRadioButton(QStringLiteral("Fail if files are the same")), "rbFailIfSame")),
      m_rbFailIfDifferent(Named(new QRadioButton(QStringLiteral("Fail if files are different")), "rbFailIfDifferent")),
      m_rbRunIfDifferent(Named(new QRadioButton(QStringLiteral("Execute child actions only if files are different")),
                               "rbRunIfDifferent")),
      m_rbRunIfSame(
          Named(new QRadioButton(QStringLiteral("Execute child actions only if files are the same")), "rbRunIfSame")) {
  // The buttons carry no path of their own; each opens a dialog for the edit beside it.
  m_btnFileA->setText(QStringLiteral("..."));
  m_btnFileB->setText(QStringLiteral("..."));

  auto* files = Named(new QGroupBox(QStringLiteral("Files to compare"), this), "grpFiles");
  auto* filesGrid = new QGridLayout(files);
  auto* labelA = new QLabel(QStringLiteral("File A:"), files);
  labelA->setBuddy(m_edtFileA);
  auto* labelB = new QLabel(QStringLiteral("File B:"), files);
  labelB->setBuddy(m_edtFileB);
  filesGrid->addWidget(labelA, 0, 0);
  filesGrid->addWidget(m_edtFileA, 0, 1);
  filesGrid->addWidget(m_btnFileA, 0, 2);
  filesGrid->addWidget(labelB, 1, 0);
  filesGrid->addWidget(m_edtFileB, 1, 1);
  filesGrid->addWidget(m_btnFileB, 1, 2);
  filesGrid->setColumnStretch(1, 1);

  auto* comparison = Named(new QGroupBox(QStringLiteral("Comparison"), this), "grpComparison");
  auto* comparisonLayout = new QVBoxLayout(comparison);
  // The boxes were created as children of the page and move into the group here, so that they
  // belong to the group they are shown in.
  for (QCheckBox* box : {m_chkCompareDate, m_chkCompareSize, m_chkCompareMD5}) {
    box->setParent(comparison);
    comparisonLayout->addWidget(box);
  }

  auto* behaviour = Named(new QGroupBox(QStringLiteral("Behaviour"), this), "grpBehaviour");
  auto* behaviourLayout = new QVBoxLayout(behaviour);
  auto* choices = new QButtonGroup(behaviour);
  // This is the order on the page; the order given to BindFlags differs and matters for reading.
  // With Fail and Inverted both true all four entries hold, and the last, m_rbFailIfDifferent, is
  // checked.
  for (QRadioButton* button : {m_rbFailIfSame, m_rbFailIfDifferent, m_rbRunIfDifferent, m_rbRunIfSame}) {
    button->setParent(behaviour);
    choices->addButton(button);
    behaviourLayout->addWidget(button);
  }
  // Matches the action's defaults, where Fail and Inverted are both false.
  m_rbRunIfDifferent->setChecked(true);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(files);
  layout->addWidget(comparison);
  layout->addWidget(behaviour);
  layout->addStretch();

  // The strings must equal the Q_PROPERTY names of TOrvFileCompareAction, so a property renamed
  // there has to be renamed here too.
  m_binder.Bind("FileA", m_edtFileA);
  m_binder.Bind("FileB", m_edtFileB);
  m_binder.Bind("CompareDate", m_chkCompareDate);
  m_binder.Bind("CompareSize", m_chkCompareSize);
  m_binder.Bind("CompareMD5", m_chkCompareMD5);
  // Reading checks the last button whose settings all hold, so the one with both comes last.
  m_binder.BindFlags({"Fail", "Inverted"}, {{m_rbRunIfDifferent, {}},
                                            {m_rbFailIfSame, {"Fail"}},
                                            {m_rbRunIfSame, {"Inverted"}},
                                            {m_rbFailIfDifferent, {"Fail", "Inverted"}}});
  connect(m_btnFileA, &QToolButton::clicked, this, [this] { Browse(m_edtFileA); });
  connect(m_btnFileB, &QToolButton::clicked, this, [this] { Browse(m_edtFileB); });
}

QString TFileCompareFrame::PageName() const { return QStringLiteral("File Compare"); }

// qobject_cast gives null for another type of action, and the controls then keep their values.
void TFileCompareFrame::ReadActionData(TOrvAction* action) {
  if (qobject_cast<TOrvFileCompareAction*>(action)) m_binder.Read(action);
}

// The same check guards writing, so these settings do not reach an action of another class.
void TFileCompareFrame::WriteActionData(TOrvAction* action) {
  if (qobject_cast<TOrvFileCompareAction*>(action)) m_binder.Write(action);
}

// Shared by both buttons. The edit's text is passed in as the starting name and replaced when the
// dialog call returns true; otherwise it stays.
void TFileCompareFrame::Browse(QLineEdit* edit) {
  QString fileName = edit->text();
  if (ActionBrowseForFile(this, QStringLiteral("Select File"), QStringLiteral("All Files (*.*)|*.*"), QString(),
                          fileName))
    edit->setText(fileName);
}
