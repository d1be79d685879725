/*
 * Runs a small modal dialog that edits one pair, a version-information name and the variable to
 * save it in. The form only builds the controls; SelectVariable fills the variable list, selects
 * the starting values, runs the dialog and copies the result out. The caller's strings are written
 * only after OK.
 */
#include "PlugIns/FileAndMiscPackage/Files/OrvVariableSelectForm.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Sdk/TOrvAction.h"
#include "Forms/OrvDialogRunner.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

TVariableSelectForm::TVariableSelectForm(QWidget* parent)
    : QDialog(parent),
      m_cbxName(Named(new QComboBox(this), "cbxName")),
      m_cbxVariable(Named(new QComboBox(this), "cbxVariable")) {
  setWindowTitle(QStringLiteral("Edit"));
  // Removes the question mark button that Windows can show in a dialog's title bar.
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  m_cbxName->setEditable(true);
  // The name may be typed freely, but typed text is not added to the list.
  m_cbxName->setInsertPolicy(QComboBox::NoInsert);
  m_cbxName->addItems(StandardNames());
  // Adding items to an empty combo box selects the first one; -1 undoes that so the form starts
  // with no name chosen.
  m_cbxName->setCurrentIndex(-1);

  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("File version info"), m_cbxName);
  fields->addRow(QStringLiteral("Save to variable"), m_cbxVariable);
  auto* buttons = new QDialogButtonBox(this);
  // The default button, so Enter accepts the dialog.
  Named(buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole), "btnOK")->setDefault(true);
  Named(buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole), "btnCancel");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(buttons);
  // A fixed dialog border: the dialog keeps the size its contents need.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The list holds several spellings of some names, such as "FileVersion" and "File Version", and
// each is a separate entry. It is built once and shared by all forms.
const QStringList& TVariableSelectForm::StandardNames() {
  static const QStringList names = {
      "CompanyName",     "Company",          "Assembly Version", "FileVersion",        "File Version",
      "ProductVersion",  "Product Version",  "InternalName",     "Internal Name",      "LegalCopyright",
      "LegalTradeMarks", "Legal Trademarks", "OriginalFileName", "Original File name", "ProductName",
      "Product Name",    "Comments",         "Language",         "FileDescription",
  };
  return names;
}

bool SelectVariable(TOrvAction* action, QString& name, QString& variable, QWidget* parent) {
  TVariableSelectForm form(parent);
  QComboBox* names = form.NameCombo();
  QComboBox* variables = form.VariableCombo();
  // The blank entry at index 0 means that no variable is chosen. With a null action it is the only
  // entry.
  variables->addItem(QString());
  if (action) variables->addItems(action->GetVariablesList(true));
  // The match is case-sensitive: "FileVersion" is found at index 3, while "fileversion" gives -1.
  const int nameIndex = names->findText(name, Qt::MatchExactly);
  names->setCurrentIndex(nameIndex);
  if (nameIndex < 0) names->setEditText(QString());
  // Variable names compare without regard to case.
  const int variableIndex = variable.isEmpty() ? 0 : variables->findText(variable, Qt::MatchFixedString);
  // A variable that is no longer in the list gives -1, which is raised to 0, the blank entry.
  variables->setCurrentIndex(std::max(variableIndex, 0));
  if (OrvExecDialog(form) != QDialog::Accepted) return false;
  // Takes the text rather than the index, because a typed name has no index in the list.
  name = names->currentText();
  variable = variables->currentText();
  return true;
}
