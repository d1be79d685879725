/*
 * Shows an image action's file list or file set for editing and stores the result back in the
 * action. Reading keeps the raw lines beside a parsed selection list; the editor replaces only the
 * parsed list, and writing picks one of the two by m_edited. The other controls travel through
 * m_binder, which the constructor ties to property names.
 */
#include "PlugIns/CDBurner2/OrvCDFilesFrame.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "Core/Sdk/OrvFileSets.h"
#include "Forms/FileSelections.h"
#include "Forms/FileSelectionsForm.h"
#include "PlugIns/CDBurner2/OrvCDBurnerAction.h"
#include "PlugIns/CDBurner2/OrvCDBurnerCreateISOAction.h"
#include "PlugIns/CDBurner2/OrvCDBurnerBaseActionFrame.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A null action gives false too, as qobject_cast passes null through, so reading and writing then
// do nothing.
bool IsImageAction(TOrvAction* action) {
  return qobject_cast<TOrvCDBurnCDAction*>(action) || qobject_cast<TOrvCDCreateISOAction*>(action);
}

}  // namespace

TCDFileSelectionFrame::TCDFileSelectionFrame(QWidget* parent)
    : QWidget(parent), m_selections(std::make_unique<TFileSelectionList>()) {
  auto* layout = new QVBoxLayout(this);
  auto* specify = Named(new QRadioButton(QStringLiteral("Specify Files"), this), "rbSpecify");
  auto* fileSet = Named(new QRadioButton(QStringLiteral("Use FileSet"), this), "rbFileset");
  m_lbFiles = Named(new QListWidget(this), "lbFiles");
  auto* edit = Named(new QPushButton(QStringLiteral("Edit List"), this), "btnEditFileList");
  m_cboFileSet = Named(new TFileSetCombo(this), "cboFileSet");
  auto* missing = Named(new QCheckBox(QStringLiteral("Fail if files or folders don't exist"), this), "chkFailIfMissing");
  auto* report = Named(new QCheckBox(QStringLiteral("Report each file or folder added"), this), "chkReportAllFiles");
  m_includeHidden =
      Named(new QCheckBox(QStringLiteral("Include Hidden Files and Directories"), this), "CheckBoxIncludeHidden");
  for (QWidget* w : std::initializer_list<QWidget*>{specify, m_lbFiles, edit, fileSet, m_cboFileSet, missing, report,
                                                    m_includeHidden})
    layout->addWidget(w);
  connect(edit, &QPushButton::clicked, this, &TCDFileSelectionFrame::EditFileList);
  connect(m_lbFiles, &QListWidget::itemDoubleClicked, this, [this] { EditFileList(); });
  m_binder.BindFlags({"UseFileSet"}, {{fileSet, {"UseFileSet"}}, {specify, {}}});
  m_binder.Bind("FileSetName", m_cboFileSet);
  m_binder.Bind("FailIfFilesMissing", missing);
  m_binder.Bind("ReportFilesAdded", report);
  m_binder.Bind("IncludeHiddenFiles", m_includeHidden);
}

// Defined here because the header only forward-declares TFileSelectionList, and unique_ptr needs
// the complete type to delete it.
TCDFileSelectionFrame::~TCDFileSelectionFrame() = default;

void TCDFileSelectionFrame::ReadActionData(TOrvAction* action) {
  if (!IsImageAction(action)) return;
  // The combo gets its file sets before m_binder.Read applies FileSetName to it.
  m_cboFileSet->Populate(OrvFileSetDesignServicesFor(action, OrvFindServices(this)));
  std::vector<TFileSelectionProblem> problems;
  // A line that does not read is kept out of the list rather than failing the page.
  m_lines = action->property("FileListStr").toStringList();
  m_edited = false;
  m_selections = TFileSelectionList::FromLines(m_lines, problems);
  DisplayFileSelections(m_lbFiles, *m_selections);
  m_binder.Read(action);
}

void TCDFileSelectionFrame::WriteActionData(TOrvAction* action) {
  if (!IsImageAction(action)) return;
  // The raw lines still include those that did not parse; after an edit, only what m_selections
  // holds is saved.
  QStringList lines = m_lines;
  if (m_edited) {
    lines.clear();
    m_selections->SaveSelections(lines);
  }
  action->setProperty("FileListStr", lines);
  m_binder.Write(action);
}

void TCDFileSelectionFrame::EditFileList() {
  TFrmFileSelections form(this);
  form.Initialise(m_selections.get());
  // Cancelling leaves the list, the edited flag and the hidden-files box as they were.
  if (form.ShowModal() != QDialog::Accepted) return;
  m_selections = form.GetFileSelections();
  m_edited = true;
  // The dialog's hidden-files choice carries over to this page's box and reaches the action as
  // IncludeHiddenFiles at the next WriteActionData.
  m_includeHidden->setChecked(form.RzCheckBoxShowHidden()->isChecked());
  DisplayFileSelections(m_lbFiles, *m_selections);
}
