/*
 * Builds the page for installing into the global assembly cache from one assembly or from a list
 * file. The constructor adds the rows in display order and ties them to the action's properties by
 * name. It then stores a check in m_problem, which ValidatePage runs later against the current
 * contents.
 */
#include "PlugIns/DotNetFrameWork/Tools/OrvGACInstallFrame.h"

#include "PlugIns/DotNetFrameWork/Tools/OrvToolPageParts.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

TGACInstallFrame::TGACInstallFrame(QWidget* parent) : TOrvToolFormFrame(parent) {
  Heading(QStringLiteral("Assembly"));
  auto* byPath = Radio(QStringLiteral("Assembly path (name of a file which contains an assembly manifest)"));
  auto* byList = Radio(QStringLiteral("Assembly list file"));
  QLineEdit* path =
      File(QString(), "AssemblyPath", QStringLiteral("Assemblies (*.dll, *.exe)|*.dll;*.exe|All Files (*.*)|*.*"));
  QLineEdit* list = File(QString(), "AssemblyListFile", QStringLiteral("Text Files (*.txt)|*.txt|All Files (*.*)|*.*"));
  m_binder.BindFlags({"UseListFile"}, {{byPath, {}}, {byList, {"UseListFile"}}});
  Heading(QStringLiteral("Options"));
  Check(QStringLiteral("Force re-install (will overwrite an existing assembly with the same name)"), "Force");
  QCheckBox* count = Check(QStringLiteral("Add reference count"), "ReferenceCount");
  QLineEdit* scheme = Edit(QStringLiteral("Scheme :"), "RefScheme");
  QLineEdit* id = Edit(QStringLiteral("ID :"), "RefID");
  QLineEdit* description = Edit(QStringLiteral("Description :"), "RefDescription");
  ReferencePanel(*this, count, scheme, id, description);
  // Captures by value, because the local pointers end with the constructor while the check runs
  // afterwards; a capture by reference would dangle.
  m_problem = [=] {
    if (byPath->isChecked() && path->text().isEmpty()) return QStringLiteral("Assembly Path is required.");
    if (byList->isChecked() && list->text().isEmpty()) return QStringLiteral("Assembly Listfile is required.");
    return ReferenceProblem(count, scheme, id, description);
  };
}

bool TGACInstallFrame::ValidatePage(QString& message) {
  // An empty text means no problem, so the message doubles as the result.
  message = m_problem();
  return message.isEmpty();
}
