/*
 * Builds the editing page for the text replace action and moves its settings between widgets and
 * action. The constructor creates and lays out the controls, then ties each setting to its control
 * by property name in the binder. ReadActionData and WriteActionData pass the action to that
 * binder after checking its type. UpdateEnabled keeps the controls in line with the chosen mode
 * and is also handed to the binder as its rule.
 */
#include "PlugIns/FileAndMiscPackage/Files/OrvTextReplaceFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvTextReplaceAction.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

// The option controls take m_pnlReplaceText as their parent, so it must be initialised before
// them. C++ follows the order in which members are declared, not the order of this list, so the
// declarations have to keep the panel first.
TfrmTextReplace::TfrmTextReplace(QWidget* parent)
    : QWidget(parent),
      m_txtFilename(Named(new QLineEdit(this), "txtFilename")),
      m_txtNewFileName(Named(new QLineEdit(this), "txtNewFileName")),
      m_chkReplaceVariables(Named(new QCheckBox(QStringLiteral("Replace variables"), this), "chkReplaceVariables")),
      m_chkReplaceText(Named(new QCheckBox(QStringLiteral("Replace text"), this), "chkReplaceText")),
      m_pnlReplaceText(Named(new QGroupBox(QStringLiteral("Replace text options"), this), "pnlReplaceText")),
      m_txtSearch(Named(new QLineEdit(m_pnlReplaceText), "txtSearch")),
      m_txtReplace(Named(new QLineEdit(m_pnlReplaceText), "txtReplace")),
      m_spnMaxReplacements(Named(new QSpinBox(m_pnlReplaceText), "spnMaxReplacements")),
      m_chkCaseSensitive(Named(new QCheckBox(QStringLiteral("Case sensitive"), m_pnlReplaceText), "chkCaseSensitive")),
      m_chkWholeWords(
          Named(new QCheckBox(QStringLiteral("Replace whole words only"), m_pnlReplaceText), "chkWholeWords")),
      m_chkRegExp(Named(new QCheckBox(QStringLiteral("Match search string as regular expression"), m_pnlReplaceText),
                        "chkRegExp")),
      m_chkFailOnFew(Named(new QCheckBox(QStringLiteral("Fail if less than"), m_pnlReplaceText), "chkFailOnFew")),
      m_spnFailMinimum(Named(new QSpinBox(m_pnlReplaceText), "spnFailMinimum")) {
  // A spin box stops at 99 by default, which would clip larger limits. Zero must stay allowed
  // because it stands for unlimited replacements.
  for (QSpinBox* spin : {m_spnMaxReplacements, m_spnFailMinimum}) spin->setRange(0, std::numeric_limits<int>::max());

  const auto buttonRow = [this](QLineEdit* edit, const char* name) {
    auto* browse = Named(new QToolButton(this), name);
    browse->setText(QStringLiteral("..."));
    // The edit pointer is captured by value, so each button keeps filling its own field after this
    // helper has returned.
    connect(browse, &QToolButton::clicked, this, [this, edit] { Browse(edit); });
    auto* row = new QHBoxLayout;
    row->addWidget(edit);
    row->addWidget(browse);
    return row;
  };
  auto* files = new QGroupBox(QStringLiteral("Files"), this);
  auto* filesForm = new QFormLayout(files);
  filesForm->addRow(QStringLiteral("Filename:"), buttonRow(m_txtFilename, "btnFilename"));
  filesForm->addRow(QStringLiteral("New filename:"), buttonRow(m_txtNewFileName, "btnNewFileName"));

  // These two boxes stay outside m_pnlReplaceText. Inside it, clearing "Replace text" would
  // disable the very box needed to turn it on again.
  auto* options = new QGroupBox(QStringLiteral("Replace options"), this);
  auto* optionsLayout = new QVBoxLayout(options);
  optionsLayout->addWidget(m_chkReplaceVariables);
  optionsLayout->addWidget(m_chkReplaceText);

  auto* textForm = new QFormLayout(m_pnlReplaceText);
  textForm->addRow(QStringLiteral("Search text:"), m_txtSearch);
  textForm->addRow(QStringLiteral("Replace text:"), m_txtReplace);
  auto* maxRow = new QHBoxLayout;
  maxRow->addWidget(m_spnMaxReplacements);
  maxRow->addWidget(new QLabel(QStringLiteral("(0 = Unlimited)"), m_pnlReplaceText));
  maxRow->addStretch();
  textForm->addRow(QStringLiteral("Max replacements:"), maxRow);
  textForm->addRow(m_chkCaseSensitive);
  textForm->addRow(m_chkWholeWords);
  textForm->addRow(m_chkRegExp);
  auto* failRow = new QHBoxLayout;
  failRow->addWidget(m_chkFailOnFew);
  failRow->addWidget(m_spnFailMinimum);
  failRow->addWidget(new QLabel(QStringLiteral("replacements made"), m_pnlReplaceText));
  failRow->addStretch();
  textForm->addRow(failRow);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(files);
  layout->addWidget(options);
  layout->addWidget(m_pnlReplaceText);
  layout->addStretch();

  m_binder.SetRule([this] { UpdateEnabled(); });
  // The strings must equal the property names declared on TCustomTextReplaceAction, including
  // their case. The compiler does not check them, so renaming a property means changing its line
  // here too.
  m_binder.Bind("Filename", m_txtFilename);
  m_binder.Bind("NewFileName", m_txtNewFileName);
  m_binder.Bind("DoReplaceVariables", m_chkReplaceVariables);
  m_binder.Bind("DoReplaceText", m_chkReplaceText);
  m_binder.Bind("SearchText", m_txtSearch);
  m_binder.Bind("ReplaceText", m_txtReplace);
  m_binder.Bind("DoRepeat", m_spnMaxReplacements);
  m_binder.Bind("CaseSensitive", m_chkCaseSensitive);
  m_binder.Bind("WholeWordsOnly", m_chkWholeWords);
  m_binder.Bind("MatchRegularExpression", m_chkRegExp);
  m_binder.Bind("FailOnFewReplacements", m_chkFailOnFew);
  m_binder.Bind("FailMinimumCount", m_spnFailMinimum);
  // Sets the starting state before any action is read: "Replace text" begins unticked, so the
  // options panel begins disabled.
  UpdateEnabled();
}

QString TfrmTextReplace::PageName() const { return QStringLiteral("Details"); }

void TfrmTextReplace::Browse(QLineEdit* edit) {
  QString name = edit->text();
  // The current text goes in as the starting name and the chosen one comes back in the same
  // variable. The field changes only when the call returns true, so a cancelled choice keeps the
  // old path.
  if (ActionBrowseForFile(this, QStringLiteral("Select File"),
                          QStringLiteral("Text Files (*.txt)|*.txt|INI Files (*.ini)|*.ini|All Files (*.*)|*.*"),
                          QStringLiteral("*.*"), name))
    edit->setText(name);
}

void TfrmTextReplace::UpdateEnabled() {
  const bool replacing = m_chkReplaceText->isChecked();
  // Disabling the panel also disables the controls inside it, so the remaining options need no
  // handling of their own. Their values are kept and return to use when the box is ticked again.
  m_pnlReplaceText->setEnabled(replacing);
  // Line-mode options only: the expression mode ignores both.
  m_chkCaseSensitive->setEnabled(replacing && !m_chkRegExp->isChecked());
  m_chkWholeWords->setEnabled(replacing && !m_chkRegExp->isChecked());
}

void TfrmTextReplace::ReadActionData(TOrvAction* action) {
  // The cast gives null for a null pointer or another kind of action, and the page then keeps what
  // it shows.
  if (qobject_cast<TCustomTextReplaceAction*>(action)) m_binder.Read(action);
}

void TfrmTextReplace::WriteActionData(TOrvAction* action) {
  // The same test guards writing, so an action of another type is left unchanged.
  if (qobject_cast<TCustomTextReplaceAction*>(action)) m_binder.Write(action);
}
