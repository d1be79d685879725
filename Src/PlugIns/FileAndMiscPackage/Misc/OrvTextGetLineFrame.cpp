/*
 * Builds the page that edits a get-line action and moves its values both ways through a binder.
 * The constructor creates the widgets, lays them out and ties each to a property name. Reading
 * fills the variable list first and then lets the binder load the properties, while writing hands
 * the action straight to the binder. Two fields show only when the choice beside them calls for
 * them. Both directions ignore an action of another class.
 */
#include "PlugIns/FileAndMiscPackage/Misc/OrvTextGetLineFrame.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Designer/OrvPageHelpers.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvTextGetLineAction.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

TOrvTextGetLineFrame::TOrvTextGetLineFrame(QWidget* parent)
    : QWidget(parent),
      m_rbFile(Named(new QRadioButton(QStringLiteral("File"), this), "rbFile")),
      m_rbTextList(Named(new QRadioButton(QStringLiteral("Text list"), this), "rbTextList")),
      m_edtFileOrDir(Named(new QLineEdit(this), "edtFileOrDir")),
      m_memText(Named(new QPlainTextEdit(this), "memText")),
      m_cmbLineToGet(Named(new QComboBox(this), "cmbLineToGet")),
      m_speIndexToGet(Named(new QSpinBox(this), "speIndexToGet")),
      m_chkExpandVars(Named(new QCheckBox(QStringLiteral("Expand variables"), this), "chkExpandVars")),
      m_cbxVariables(Named(new TVariableCombo(this), "cbxVariables")),
      m_cmbLineSepType(Named(new QComboBox(this), "cmbLineSepType")),
      m_edtCustomChar(Named(new QLineEdit(QStringLiteral(","), this), "edtCustomChar")) {
  m_rbTextList->setChecked(true);
  // The order must follow TOrvLine, and the next list must follow TOrvLineSep, because the
  // position in the list is what gets bound and compared: "Index" is 1 and "Custom" is 4.
  m_cmbLineToGet->addItems({QStringLiteral("First"), QStringLiteral("Index"), QStringLiteral("Last")});
  m_cmbLineSepType->addItems({QStringLiteral("CRLF"), QStringLiteral("CR"), QStringLiteral("LF"), QStringLiteral("Tab"),
                              QStringLiteral("Custom")});
  // A spin box stops at 99 by default, so without this an index of 250 would be cut to 99 when
  // shown.
  m_speIndexToGet->setRange(0, std::numeric_limits<int>::max());
  m_edtCustomChar->setMaxLength(1);
  m_cbxVariables->SetEmptyFirstEntry(true);
  m_cbxVariables->SetWritableOnly(true);
  // The button is there for the look of the row; it browses for nothing.
  auto* button = Named(new QToolButton(this), "btnFileOrDir");
  button->setText(QStringLiteral("..."));

  auto* source = new QGroupBox(QStringLiteral("Text to sort"), this);
  auto* sourceLayout = new QVBoxLayout(source);
  auto* sources = new QButtonGroup(source);
  sources->addButton(m_rbFile);
  sources->addButton(m_rbTextList);
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(m_rbFile);
  fileRow->addWidget(m_edtFileOrDir, 1);
  fileRow->addWidget(button);
  sourceLayout->addLayout(fileRow);
  sourceLayout->addWidget(m_rbTextList);
  sourceLayout->addWidget(m_memText, 1);
  auto* form = new QFormLayout;
  auto* itemRow = new QHBoxLayout;
  itemRow->addWidget(m_cmbLineToGet);
  itemRow->addWidget(m_speIndexToGet);
  itemRow->addStretch();
  form->addRow(QStringLiteral("Item to get :"), itemRow);
  auto* sepRow = new QHBoxLayout;
  sepRow->addWidget(m_cmbLineSepType);
  sepRow->addWidget(m_edtCustomChar);
  sepRow->addStretch();
  form->addRow(QStringLiteral("Seperator :"), sepRow);
  sourceLayout->addLayout(form);
  sourceLayout->addWidget(m_chkExpandVars);

  auto* output = new QGroupBox(QStringLiteral("Output variable"), this);
  (new QVBoxLayout(output))->addWidget(m_cbxVariables);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(source, 1);
  layout->addWidget(output);

  m_binder.SetRule([this] { UpdateEnabled(); });
  m_binder.Bind("FileName", m_edtFileOrDir);
  // One bool drives two buttons: "File" goes with UseFile set, "Text list" with no flag set.
  m_binder.BindFlags({"UseFile"}, {{m_rbTextList, {}}, {m_rbFile, {"UseFile"}}});
  m_binder.Bind("SourceText", m_memText);
  m_binder.BindIndex("LineToGet", m_cmbLineToGet);
  m_binder.Bind("LineIndex", m_speIndexToGet);
  m_binder.Bind("ExpandVars", m_chkExpandVars);
  m_binder.Bind("OutVariable", m_cbxVariables);
  m_binder.BindIndex("LineSepType", m_cmbLineSepType);
  // The first character is stored; an empty field keeps the stored one.
  m_binder.BindCustom(
      "CustomLineSepChar", [this](const QVariant& v) { m_edtCustomChar->setText(QString(v.toChar())); },
      [this] { return m_edtCustomChar->text().isEmpty() ? QVariant() : QVariant(m_edtCustomChar->text().at(0)); },
      {m_edtCustomChar});
  // Neither combo has been touched yet, so both stand at entry 0, First and CRLF, and this call
  // hides the index and custom character fields from the start.
  UpdateEnabled();
}

QString TOrvTextGetLineFrame::PageName() const { return QStringLiteral("Get Line Options"); }

void TOrvTextGetLineFrame::UpdateEnabled() {
  m_speIndexToGet->setVisible(m_cmbLineToGet->currentIndex() == TOrvTextGetLineAction::tlIndex);
  m_edtCustomChar->setVisible(m_cmbLineSepType->currentIndex() == TOrvTextGetLineAction::tlsCustom);
}

void TOrvTextGetLineFrame::ReadActionData(TOrvAction* action) {
  if (!qobject_cast<TOrvTextGetLineAction*>(action)) return;
  {
    // Refilling the list changes the combo's current entry. Its signals are held back for this
    // block only, so nothing connected to it takes that for a user's edit.
    const QSignalBlocker block(m_cbxVariables);
    m_cbxVariables->Populate(action);
  }
  // Comes after Populate, so the stored variable name meets a list that is already filled.
  m_binder.Read(action);
}

void TOrvTextGetLineFrame::WriteActionData(TOrvAction* action) {
  if (qobject_cast<TOrvTextGetLineAction*>(action)) m_binder.Write(action);
}
