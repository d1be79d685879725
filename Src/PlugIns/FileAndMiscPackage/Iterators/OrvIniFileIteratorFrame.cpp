/*
 * Builds the settings page for TIniFileIterator and moves values between its controls and the
 * action. The constructor lays out the controls and binds the inputs to properties by name, after
 * which the binder does the copying for ReadActionData and WriteActionData; both ignore actions of
 * another type. UpdateControls, also registered as the binder's rule, enables the inputs of the
 * chosen mode and disables those of the other.
 */
#include "PlugIns/FileAndMiscPackage/Iterators/OrvIniFileIteratorFrame.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "PlugIns/FileAndMiscPackage/Iterators/OrvIniFileIteratorAction.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

TIniFileIteratorFrame::TIniFileIteratorFrame(QWidget* parent)
    : QWidget(parent),
      m_edtIni(Named(new QLineEdit(this), "edtIni")),
      m_btnIni(Named(new QToolButton(this), "btnIni")),
      m_rbSections(Named(new QRadioButton(QStringLiteral("Iterate sections"), this), "rbSections")),
      m_rbValues(Named(new QRadioButton(QStringLiteral("Iterate section values"), this), "rbValues")),
      m_cbSectVar(Named(new TVariableCombo(this), "cbSectVar")),
      m_edtSection(Named(new QLineEdit(this), "edtSection")),
      m_cbVarForName(Named(new TVariableCombo(this), "cbVarForName")),
      m_cbVarForValue(Named(new TVariableCombo(this), "cbVarForValue")) {
  // The empty entry lets a variable be left unset, which the iterator allows for one of name and
  // value. Read-only variables are of no use here, because its Assign throws on them.
  for (TVariableCombo* combo : {m_cbSectVar, m_cbVarForName, m_cbVarForValue}) {
    combo->SetEmptyFirstEntry(true);
    combo->SetWritableOnly(true);
  }
  m_btnIni->setText(QStringLiteral("..."));
  // Matches the action's default mode, iiSections.
  m_rbSections->setChecked(true);

  auto* ini = Named(new QGroupBox(QStringLiteral("Ini file"), this), "grpIniFile");
  auto* iniRow = new QHBoxLayout(ini);
  iniRow->addWidget(m_edtIni, 1);
  iniRow->addWidget(m_btnIni);

  auto* options = Named(new QGroupBox(QStringLiteral("Options"), this), "grpOptions");
  auto* optionsLayout = new QVBoxLayout(options);
  // Adding both radio buttons to the group's layout gives them the same parent, which is what
  // makes Qt treat them as mutually exclusive.
  optionsLayout->addWidget(m_rbSections);
  auto* sections = new QFormLayout;
  sections->setContentsMargins(16, 0, 0, 0);
  sections->addRow(QStringLiteral("Variable:"), m_cbSectVar);
  optionsLayout->addLayout(sections);
  optionsLayout->addWidget(m_rbValues);
  auto* values = new QFormLayout;
  values->setContentsMargins(16, 0, 0, 0);
  values->addRow(QStringLiteral("Section:"), m_edtSection);
  values->addRow(QStringLiteral("Variable for name:"), m_cbVarForName);
  values->addRow(QStringLiteral("Variable for value:"), m_cbVarForValue);
  optionsLayout->addLayout(values);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ini);
  layout->addWidget(options);
  layout->addStretch();

  m_binder.Bind("IniFilename", m_edtIni);
  m_binder.BindChoice("IteratorMode",
                      {{m_rbSections, TIniFileIterator::iiSections}, {m_rbValues, TIniFileIterator::iiValues}});
  m_binder.Bind("SectionsVar", m_cbSectVar);
  m_binder.Bind("SectionName", m_edtSection);
  m_binder.Bind("NameVariable", m_cbVarForName);
  m_binder.Bind("ValueVariable", m_cbVarForValue);
  m_binder.SetRule([this] { UpdateControls(); });
  connect(m_btnIni, &QToolButton::clicked, this, &TIniFileIteratorFrame::BrowseIni);
  // Sets the enabled state for the default mode before any action has been read.
  UpdateControls();
}

QString TIniFileIteratorFrame::PageName() const { return QStringLiteral("Details"); }

// Each mode uses its own controls only.
void TIniFileIteratorFrame::UpdateControls() {
  const bool sections = m_rbSections->isChecked();
  m_cbSectVar->setEnabled(sections);
  // The controls have different types, so the element type must be spelled out; a bare brace list
  // could not be deduced.
  for (QWidget* w : std::initializer_list<QWidget*>{m_edtSection, m_cbVarForName, m_cbVarForValue})
    w->setEnabled(!sections);
}

void TIniFileIteratorFrame::ReadActionData(TOrvAction* action) {
  if (!qobject_cast<TIniFileIterator*>(action)) return;
  for (TVariableCombo* combo : {m_cbSectVar, m_cbVarForName, m_cbVarForValue}) {
    // Refilling the combo would otherwise emit change signals as if the user had picked another
    // entry.
    const QSignalBlocker block(combo);
    combo->Populate(action);
  }
  // Runs after the combos are filled, so that the variable names being loaded meet the lists for
  // this action.
  m_binder.Read(action);
}

void TIniFileIteratorFrame::WriteActionData(TOrvAction* action) {
  if (qobject_cast<TIniFileIterator*>(action)) m_binder.Write(action);
}

void TIniFileIteratorFrame::BrowseIni() {
  // The current path goes in as the starting value, and a false return leaves the edit as it was.
  QString fileName = m_edtIni->text();
  if (ActionBrowseForFile(this, QStringLiteral("Select Ini File"),
                          QStringLiteral("Configuration Files(*.ini)|*.ini|All Files|*.*"), QStringLiteral("*.ini"),
                          fileName))
    m_edtIni->setText(fileName);
}
