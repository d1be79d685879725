/*
 * Builds the options page of the AssemblyInfo updater: a text box with one file to a line, a
 * button that adds a file to it, and the switches of the action. The text box needs its own pair
 * of conversions because the action stores a string list. The property set choice follows the two
 * version check boxes and is usable only while one of them is ticked.
 */
#include "PlugIns/DotNetFrameWork/AssemblyInfo/OrvAssemblyInfoUpdaterFrame.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "Core/Sdk/OrvPropertySets.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvToolSupport.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvDotNetBuildTools.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvToolPageParts.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

TAssemblyInfoUpdaterFrame::TAssemblyInfoUpdaterFrame(QWidget* parent) : TOrvToolFormFrame(parent, false) {
  auto* files = Named(new QPlainTextEdit(this), "memSelection");
  files->setToolTip(QStringLiteral("(Place each AssemblyInfo file on a new line.)"));
  AddRow(QString(), new QLabel(QStringLiteral("File(s)"), this));
  AddRow(QString(), files);
  // The first function fills the box from the list, the second reads the list back from the box.
  m_binder.BindCustom(
      "Selection", [files](const QVariant& v) { files->setPlainText(v.toStringList().join(u'\n')); },
      [files] {
        QStringList lines = files->toPlainText().split(u'\n');
        // Blank lines are no files: "a.cs", an empty line and "b.cs" give two entries. The lines
        // kept are not trimmed.
        lines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
        return QVariant(lines);
      });
  auto* addFile = Named(new QPushButton(QStringLiteral("Add File..."), this), "btnAddFile");
  AddRow(QString(), addFile);
  connect(addFile, &QPushButton::clicked, this, [this, files] {
    QStringList lines = files->toPlainText().split(u'\n');
    // Text ending in a line break splits into a last empty string, which would hide the file
    // before it. An empty box still splits into one empty string, so constLast() has something to
    // return.
    if (lines.size() > 1 && lines.constLast().isEmpty()) lines.removeLast();  // a final line break ends a line
    // Starts the dialog in the folder of the last file listed; the same variable then receives the
    // chosen file.
    QString file = OrvFolderOf(lines.constLast());
    if (!ActionBrowseForFile(this, QStringLiteral("Select File"), kAssemblyInfoFilter, QString(), file)) return;
    AppendLine(files, file);
  });
  Check(QStringLiteral("Backup files before modifying"), "BackupFiles");
  Check(QStringLiteral("Recurse subdirectories"), "Recurse");
  Check(QStringLiteral("Update only (no new attributes)"), "UpdateOnly");
  QCheckBox* version =
      Check(QStringLiteral("Update AssemblyVersion attribute from property set:"), "UpdateAssemblyVersion");
  QCheckBox* fileVersion =
      Check(QStringLiteral("Update AssemblyFileVersion attribute from property set:"), "UpdateAssemblyFileVersion");
  TPropertySetCombo* sets = SetCombo(this, m_binder, "PropertySetForVersion", OrvDotNetPropertySetKinds());
  AddRow(QString(), sets);
  const auto rule = [=] { sets->setEnabled(version->isChecked() || fileVersion->isChecked()); };
  connect(version, &QCheckBox::toggled, this, rule);
  connect(fileVersion, &QCheckBox::toggled, this, rule);
  // The toggled signals fire only on a change, so the first state has to be set by hand.
  rule();
  Check(QStringLiteral("Fully Qualify propertyset attributes"), "FullyQualifyPropSet");
}
