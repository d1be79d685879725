/*
 * Builds the uninstall page, where the assembly is given by name, list file or path. The
 * constructor creates the rows, binds them to properties by name and stores the page's check in
 * m_problem. ValidatePage runs that check and passes on its text.
 */
#include "PlugIns/DotNetFrameWork/Tools/OrvGACUninstallFrame.h"

#include "PlugIns/DotNetFrameWork/Tools/OrvToolPageParts.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

TGACUninstallFrame::TGACUninstallFrame(QWidget* parent) : TOrvToolFormFrame(parent) {
  auto* byName = Radio(QStringLiteral("Assembly name"));
  auto* byList = Radio(QStringLiteral("Assembly list file"));
  auto* byPath = Radio(QStringLiteral("Assembly path"));
  QLineEdit* name = Edit(QString(), "AssemblyName");
  QLineEdit* list = File(QString(), "AssemblyListFile", QStringLiteral("Text Files (*.txt)|*.txt|All Files (*.*)|*.*"));
  QLineEdit* path = File(QString(), "AssemblyPath", QStringLiteral("Assembly Files (*.dll)|*.dll|All Files (*.*)|*.*"));
  // Two booleans carry three choices: name leaves both false, the list file sets the first and the
  // path sets the second. The action starts with both false, which matches the name button.
  m_binder.BindFlags({"UseListFile", "UseAssemblyPath"},
                     {{byName, {}}, {byList, {"UseListFile"}}, {byPath, {"UseAssemblyPath"}}});
  Check(QStringLiteral("Force uninstall (removes all references to the assembly)"), "Force");
  QCheckBox* count = Check(QStringLiteral("Uninstall reference to assembly"), "ReferenceCount");
  QLineEdit* scheme = Edit(QStringLiteral("Scheme :"), "RefScheme");
  QLineEdit* id = Edit(QStringLiteral("ID :"), "RefID");
  QLineEdit* description = Edit(QStringLiteral("Description :"), "RefDescription");
  ReferencePanel(*this, count, scheme, id, description);
  m_problem = [=] {
    if (byName->isChecked() && name->text().isEmpty()) return QStringLiteral("Assembly Name is required.");
    if (byList->isChecked() && list->text().isEmpty()) return QStringLiteral("Assembly Listfile is required.");
    if (byPath->isChecked() && path->text().isEmpty()) return QStringLiteral("Assembly Path is required.");
    // Reached once the chosen source has text; the other two may stay empty. The first problem
    // found is the one reported.
    return ReferenceProblem(count, scheme, id, description);
  };
}

bool TGACUninstallFrame::ValidatePage(QString& message) {
  message = m_problem();
  return message.isEmpty();
}
