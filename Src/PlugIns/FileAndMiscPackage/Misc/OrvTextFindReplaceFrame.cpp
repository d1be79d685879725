/*
 * Builds the page that chooses whether matches are replaced, where the result goes and how the
 * replacement text is treated. The constructor creates the widgets and links them to action
 * properties through m_binder, which runs UpdateEnabled as its rule. UpdateEnabled combines this
 * page's own choices with the live answers of the find page, which is looked up on each call and
 * not stored, since the page may not be in a dialog yet. Reading fills the variable list before
 * the binder loads values; writing hands the widget values back to the action.
 */
#include "PlugIns/FileAndMiscPackage/Misc/OrvTextFindReplaceFrame.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvTextFindFrame.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

TTextFindReplaceFrame::TTextFindReplaceFrame(QWidget* parent)
    : QWidget(parent),
      m_rbNone(Named(new QRadioButton(QStringLiteral("Do not replace text"), this), "rbNone")),
      m_rbOriginal(
          Named(new QRadioButton(QStringLiteral("Replace text and write back to source file"), this), "rbOriginal")),
      m_rbDestFile(
          Named(new QRadioButton(QStringLiteral("Replace text and write to other file:"), this), "rbDestFile")),
      m_rbDestVariable(
          Named(new QRadioButton(QStringLiteral("Replace text and write to variable:"), this), "rbDestVariable")),
      m_edtDestinationFile(Named(new QLineEdit(this), "edtDestinationFile")),
      m_btnDestinationFile(Named(new QToolButton(this), "btnDestinationFile")),
      m_cmbDestVariable(Named(new TVariableCombo(this), "cmbDestVariable")),
      m_txtReplaceString(Named(new QPlainTextEdit(this), "txtReplaceString")),
      m_chkExpandVars(
          Named(new QCheckBox(QStringLiteral("Expand variable names in replacement string"), this), "chkExpandVars")),
      m_chkSubstituteRegExp(Named(new QCheckBox(this), "chkSubstituteRegExp")),
      m_chkWriteBOM(Named(
          new QCheckBox(QStringLiteral("Always write Byte Order Mark. (Turn off to keep input file setting)"), this),
          "chkWriteBOM")) {
  m_rbNone->setChecked(true);
  // A blank entry stands for no variable chosen, and only writable variables are offered because
  // the replaced text is stored in the one picked.
  m_cmbDestVariable->SetEmptyFirstEntry(true);
  m_cmbDestVariable->SetWritableOnly(true);
  // Starting caption for the time before a find page can be reached; UpdateEnabled then picks the
  // wording by search mode.
  m_chkSubstituteRegExp->setText(QStringLiteral("Substitute wildcard matches (syntax is $1, $2, etc.)"));
  // The header declares this field as QWidget, so the button type has to be restored before its
  // text and clicked signal can be used.
  auto* browse = static_cast<QToolButton*>(m_btnDestinationFile);
  browse->setText(QStringLiteral("..."));
  connect(browse, &QToolButton::clicked, this, [this] {
    // The dialog starts from the name already entered, and the edit changes only when the call
    // reports a choice.
    QString name = m_edtDestinationFile->text();
    if (ActionBrowseForFile(this, QStringLiteral("Select Destination File"), QStringLiteral("All Files (*.*)|*.*"),
                            QString(), name))
      m_edtDestinationFile->setText(name);
  });

  auto* mode = new QGroupBox(QStringLiteral("Replace"), this);
  auto* grid = new QGridLayout(mode);
  auto* modes = new QButtonGroup(mode);
  int row = 0;
  // List order fixes the rows: m_rbDestFile gets row 2 and m_rbDestVariable row 3, which is where
  // their inputs are placed below.
  for (QRadioButton* button : {m_rbNone, m_rbOriginal, m_rbDestFile, m_rbDestVariable}) {
    modes->addButton(button);
    grid->addWidget(button, row++, 0);
  }
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(m_edtDestinationFile);
  fileRow->addWidget(m_btnDestinationFile);
  grid->addLayout(fileRow, 2, 1);
  grid->addWidget(m_cmbDestVariable, 3, 1);

  auto* replacement = new QGroupBox(QStringLiteral("Replacement string"), this);
  auto* replacementLayout = new QVBoxLayout(replacement);
  replacementLayout->addWidget(m_txtReplaceString, 1);
  replacementLayout->addWidget(m_chkExpandVars);
  replacementLayout->addWidget(m_chkSubstituteRegExp);
  replacementLayout->addWidget(m_chkWriteBOM);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(mode);
  layout->addWidget(replacement, 1);

  m_binder.SetRule([this] { UpdateEnabled(); });
  // Each button carries its own enum value, so the mode does not depend on button order.
  m_binder.BindChoice("ReplacementMode", {{m_rbNone, TOrvTextFindAction::trNone},
                                          {m_rbOriginal, TOrvTextFindAction::trOriginalFile},
                                          {m_rbDestFile, TOrvTextFindAction::trDestinationFile},
                                          {m_rbDestVariable, TOrvTextFindAction::trDestinationVariable}});
  m_binder.Bind("DestinationFile", m_edtDestinationFile);
  m_binder.Bind("DestinationVariable", m_cmbDestVariable);
  m_binder.Bind("ReplacementText", m_txtReplaceString);
  m_binder.Bind("ExpandVarsWhenReplacing", m_chkExpandVars);
  m_binder.Bind("Substitute", m_chkSubstituteRegExp);
  m_binder.Bind("WriteBOM", m_chkWriteBOM);
  // With "Do not replace text" checked, this disables the replacement text and the expand option
  // from the start. The parts that need the find page are settled once the page is activated
  // inside its dialog.
  UpdateEnabled();
}

QString TTextFindReplaceFrame::PageName() const { return QStringLiteral("Replace"); }

// Works in two stages: first what depends on this page alone, then what needs the find page.
void TTextFindReplaceFrame::UpdateEnabled() {
  const bool replacing = !m_rbNone->isChecked();
  m_txtReplaceString->setEnabled(replacing);
  m_chkExpandVars->setEnabled(replacing);
  const IOrvTextFindFrame* find = OrvFindTextFindFrame(this);
  // On its own, or before it joins a dialog, the page has no source or search mode to follow, so
  // the remaining controls keep their present state and captions.
  if (!find) return;
  const bool regExp = find->RegExpEnabled();
  // Substitution needs captured parts, which come from a regular expression or from wildcards.
  // With wildcards on and a replace mode chosen the box is enabled; with plain text, or with no
  // replacing, it is disabled.
  m_chkSubstituteRegExp->setEnabled((regExp || find->WildCardsEnabled()) && replacing);
  // In a caption Qt takes a single & as the mark for a shortcut key, so the doubled one is what
  // shows as "$&" on screen.
  m_chkSubstituteRegExp->setText(regExp
                                     ? QStringLiteral("Substitute regular expression matches (syntax is $&&, $0, $1, "
                                                      "$2, etc.)")
                                     : QStringLiteral("Substitute wildcard matches (syntax is $1, $2, etc.)"));
  // A file set can hold many files, so a single destination file or variable is not offered for
  // it.
  const bool fileSet = find->UsingFileSet();
  m_rbDestFile->setEnabled(!fileSet);
  m_rbDestVariable->setEnabled(!fileSet);
  // Disabling a radio button does not uncheck it. Testing both states keeps the file edit and
  // browse button disabled when a file set is chosen while this mode is still checked.
  const bool toFile = m_rbDestFile->isEnabled() && m_rbDestFile->isChecked();
  m_edtDestinationFile->setEnabled(toFile);
  m_btnDestinationFile->setEnabled(toFile);
  m_cmbDestVariable->setEnabled(m_rbDestVariable->isEnabled() && m_rbDestVariable->isChecked());
  m_chkWriteBOM->setEnabled(m_rbOriginal->isChecked() || m_rbDestFile->isChecked());
  // The same modes are worded by source: with a variable as source, "original" is that variable,
  // and a destination variable becomes the "other" one. Only captions change, not the stored mode.
  if (find->UsingVariable()) {
    m_rbOriginal->setText(QStringLiteral("Replace text and write back to variable"));
    m_rbDestFile->setText(QStringLiteral("Replace text and write to file:"));
    m_rbDestVariable->setText(QStringLiteral("Replace text and write to other variable:"));
  } else {
    m_rbOriginal->setText(QStringLiteral("Replace text and write back to source file"));
    m_rbDestFile->setText(QStringLiteral("Replace text and write to other file:"));
    m_rbDestVariable->setText(QStringLiteral("Replace text and write to variable:"));
  }
}

// Actions of another type, and null, are ignored, leaving the widgets untouched.
void TTextFindReplaceFrame::ReadActionData(TOrvAction* action) {
  if (!qobject_cast<TOrvTextFindAction*>(action)) return;
  {
    // Signals stay blocked while the list is rebuilt, so its temporary entries do not count as
    // edits. The block is lifted before the binder reads.
    const QSignalBlocker block(m_cmbDestVariable);
    m_cmbDestVariable->Populate(action);
  }
  m_binder.Read(action);
}

void TTextFindReplaceFrame::WriteActionData(TOrvAction* action) {
  if (qobject_cast<TOrvTextFindAction*>(action)) m_binder.Write(action);
}
