/*
 * Builds one settings page for two checksum actions and moves values between its controls and the
 * action. The base constructor lays out the controls and ties each to an action property by name
 * through m_binder; the two small subclasses supply the checksum's caption, the names of its two
 * value properties and whether a number base is offered. Reading and writing first check that the
 * action is a checksum action and then leave the transfer to the binder. UpdateControls keeps the
 * comparison fields enabled in step with their check boxes.
 */
#include "PlugIns/FileAndMiscPackage/Files/OrvFileChecksumFrame.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvFileChecksumAction.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

// QString::arg replaces every %1 in a caption, so "MD5" gives "Fail if MD5 is different to MD5".
TFileChecksumFrame::TFileChecksumFrame(QWidget* parent, const QString& checksum, const char* failIfDiffToValue,
                                       const char* compareToValue, bool numberBase)
    : QWidget(parent),
      m_edtFileName(Named(new QLineEdit(this), "edtFileName")),
      m_btnFileName(Named(new QToolButton(this), "btnFileName")),
      m_cboVariable(Named(new TVariableCombo(this), "cboVariable")),
      m_chkFailIfDiffToFile(Named(new QCheckBox(QStringLiteral("Fail if %1 is different to file").arg(checksum), this),
                                  "chkFailIfDiffToFile")),
      m_edtCompareToFile(Named(new QLineEdit(this), "edtCompareToFile")),
      m_btnCompareToFile(Named(new QToolButton(this), "btnCompareToFile")),
      m_chkFailIfDiffToValue(Named(new QCheckBox(QStringLiteral("Fail if %1 is different to %1").arg(checksum), this),
                                   "chkFailIfDiffToValue")),
      m_edtCompareToValue(Named(new QLineEdit(this), "edtCompareToValue")) {
  m_cboVariable->SetEmptyFirstEntry(true);
  m_cboVariable->SetWritableOnly(true);
  m_btnFileName->setText(QStringLiteral("..."));
  m_btnCompareToFile->setText(QStringLiteral("..."));

  auto* main = Named(new QGroupBox(QStringLiteral("Main file"), this), "grpMainFile");
  auto* mainGrid = new QGridLayout(main);
  auto* fileLabel = new QLabel(QStringLiteral("Filename"), main);
  fileLabel->setBuddy(m_edtFileName);
  auto* variableLabel = new QLabel(QStringLiteral("Save %1 to variable").arg(checksum), main);
  variableLabel->setBuddy(m_cboVariable);
  mainGrid->addWidget(fileLabel, 0, 0);
  mainGrid->addWidget(m_edtFileName, 0, 1);
  mainGrid->addWidget(m_btnFileName, 0, 2);
  mainGrid->addWidget(variableLabel, 1, 0);
  mainGrid->addWidget(m_cboVariable, 1, 1, 1, 2);
  mainGrid->setColumnStretch(1, 1);

  auto* options = Named(new QGroupBox(QStringLiteral("Options"), this), "grpOptions");
  auto* optionsGrid = new QGridLayout(options);
  optionsGrid->addWidget(m_chkFailIfDiffToFile, 0, 0, 1, 3);
  optionsGrid->addWidget(m_edtCompareToFile, 1, 1);
  optionsGrid->addWidget(m_btnCompareToFile, 1, 2);
  optionsGrid->addWidget(m_chkFailIfDiffToValue, 2, 0, 1, 3);
  optionsGrid->addWidget(m_edtCompareToValue, 3, 1, 1, 2);
  // The check boxes span all three columns while the edits start in column 1, so this width
  // indents each edit under its check box.
  optionsGrid->setColumnMinimumWidth(0, 16);
  optionsGrid->setColumnStretch(1, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(main);
  layout->addWidget(options);

  // The strings must match the action's Q_PROPERTY names; the last two come from the subclass,
  // such as "FailIfDiffToMD5".
  m_binder.Bind("FileName", m_edtFileName);
  m_binder.Bind("OrvVariable", m_cboVariable);
  m_binder.Bind("FailIfDiffToFile", m_chkFailIfDiffToFile);
  m_binder.Bind("CompareToFile", m_edtCompareToFile);
  m_binder.Bind(failIfDiffToValue, m_chkFailIfDiffToValue);
  m_binder.Bind(compareToValue, m_edtCompareToValue);

  // Without a number base both radio button pointers stay null, so code that uses them has to test
  // them first.
  if (numberBase) {
    m_rbHexadecimal = Named(new QRadioButton(QStringLiteral("Hexidecimal")), "rbHexadecimal");
    m_rbDecimal = Named(new QRadioButton(QStringLiteral("Decimal")), "rbDecimal");
    auto* base = Named(new QGroupBox(QStringLiteral("Number base"), this), "grpNumberBase");
    auto* baseLayout = new QHBoxLayout(base);
    auto* choices = new QButtonGroup(base);
    for (QRadioButton* button : {m_rbHexadecimal, m_rbDecimal}) {
      button->setParent(base);
      choices->addButton(button);
      baseLayout->addWidget(button);
    }
    baseLayout->addStretch();
    m_rbHexadecimal->setChecked(true);
    layout->addWidget(base);
    // Hexadecimal stands for no flag set and Decimal for UseDecimal.
    m_binder.BindFlags({"UseDecimal"}, {{m_rbHexadecimal, {}}, {m_rbDecimal, {"UseDecimal"}}});
  }
  layout->addStretch();

  // The rule captures this, which is sound because the binder is a member of the page. The direct
  // call at the end of the constructor sets the enabled states before an action has been read.
  m_binder.SetRule([this] { UpdateControls(); });
  connect(m_btnFileName, &QToolButton::clicked, this, [this] { Browse(m_edtFileName); });
  connect(m_btnCompareToFile, &QToolButton::clicked, this, [this] { Browse(m_edtCompareToFile); });
  UpdateControls();
}

QString TFileChecksumFrame::PageName() const { return QStringLiteral("Details"); }

// Disabling a field keeps its text, so ticking the box again brings the old entry back.
void TFileChecksumFrame::UpdateControls() {
  const bool toFile = m_chkFailIfDiffToFile->isChecked();
  m_edtCompareToFile->setEnabled(toFile);
  m_btnCompareToFile->setEnabled(toFile);
  m_edtCompareToValue->setEnabled(m_chkFailIfDiffToValue->isChecked());
}

// An action of another type leaves the page as it was.
void TFileChecksumFrame::ReadActionData(TOrvAction* action) {
  auto* checksum = qobject_cast<TOrvCustomFileChecksumAction*>(action);
  if (!checksum) return;
  {
    // The list is filled before the binder picks the stored name in it.
    const QSignalBlocker blocker(m_cboVariable);
    m_cboVariable->Populate(checksum);
  }
  // The blocker's scope has ended here, so the combo box signals changes again while the binder
  // fills the controls.
  m_binder.Read(checksum);
}

void TFileChecksumFrame::WriteActionData(TOrvAction* action) {
  if (qobject_cast<TOrvCustomFileChecksumAction*>(action)) m_binder.Write(action);
}

// The current text goes in as the starting value, and the edit changes when the dialog call
// returns true.
void TFileChecksumFrame::Browse(QLineEdit* edit) {
  QString fileName = edit->text();
  if (ActionBrowseForFile(this, QStringLiteral("Select File"), QStringLiteral("All Files|*.*"), QString(), fileName))
    edit->setText(fileName);
}

TFileCRCFrame::TFileCRCFrame(QWidget* parent)
    : TFileChecksumFrame(parent, QStringLiteral("CRC32"), "FailIfDiffToCRC", "CompareToCRC", true) {}

// These are property names of TOrvFileMD5Action; false leaves out the number base group.
TFileMD5Frame::TFileMD5Frame(QWidget* parent)
    : TFileChecksumFrame(parent, QStringLiteral("MD5"), "FailIfDiffToMD5", "CompareToMD5", false) {}
