/*
 * Builds a page of labelled browse editors from a table, one row per property, and binds each
 * editor to its property in the same pass. ReadOptions and WriteOptions then move the values
 * through m_binder, so a new table row needs no further code here.
 */
#include "PlugIns/Subversion/OrvSubversionUtilityOptionsFrame.h"

#include "Core/Sdk/TOrvAction.h"
#include "PlugIns/Subversion/OrvSubversionOptions.h"
#include "PlugIns/Subversion/OrvSubversionPageParts.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

struct TUtilityRow {
  const char* name;
  const char* heading;
  const char* property;
  const char* title;
  const char* filter;  // none browses for a folder
};

const TUtilityRow kUtilityRows[] = {
    {"txtArgsFile", "Global arguments file", "ArgsFile", "Select ArgsFile", "All Files (*.*)|*.*"},
    {"txtConfigDir", "Configuration directory", "ConfigDir", "Select SVN Configuration Directory", nullptr},
    {"txtDiff3Command", "Optional Diff3 tool for merging", "Diff3Command", "Select Diff3 Command",
     "Executable Files (*.exe)|*.exe"},
    {"txtEditorCommand", "Editor location if using interactive mode", "EditorCommand", "Select Diff3 Command",
     "Executable Files (*.exe)|*.exe"},
};

}  // namespace

TSubversionUtilityOptionsFrame::TSubversionUtilityOptionsFrame(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  for (const TUtilityRow& row : kUtilityRows) {
    // The heading goes above this row, so moving the row in the table moves the heading too. The
    // QByteArray makes this a comparison of text; two char pointers would compare addresses.
    if (row.property == QByteArrayLiteral("Diff3Command"))
      layout->addWidget(SvnHeading(QStringLiteral("Alternate commands"), this));
    layout->addWidget(new QLabel(QString::fromLatin1(row.heading), this));
    auto* edit = BrowseEdit(row.name, this, QString::fromLatin1(row.title),
                            row.filter ? QString::fromLatin1(row.filter) : QString());
    layout->addWidget(edit);
    m_binder.Bind(row.property, edit->Edit());
    m_edits << edit;
  }
  layout->addStretch();
}

// For null or options of another class qobject_cast gives null, and the editors keep their text.
void TSubversionUtilityOptionsFrame::ReadOptions(TOrvOptionsObject* options) {
  if (qobject_cast<TSubversionOptions*>(options)) m_binder.Read(options);
}

void TSubversionUtilityOptionsFrame::WriteOptions(TOrvOptionsObject* options) {
  if (qobject_cast<TSubversionOptions*>(options)) m_binder.Write(options);
}
