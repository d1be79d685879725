/*
 * Edits the settings for registering or removing COM+ types with regsvcs. Most rows come from the
 * form helpers, but the type library row is assembled by hand because its browse button starts
 * from the assembly's folder and shortens the chosen path.
 */
#include "PlugIns/DotNetFrameWork/Tools/OrvRegSvcsFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvToolSupport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TRegSvcsFrame::TRegSvcsFrame(QWidget* parent) : TOrvToolFormFrame(parent, false) {
  Heading(QStringLiteral("Assembly"));
  QLineEdit* assembly = File(QString(), "AssemblyFile", QStringLiteral("DLL Files (*.dll)|*.dll|All Files (*.*)|*.*"),
                             QStringLiteral("Select Assembly to Register"));
  Heading(QStringLiteral("RegSvcs mode"));
  // The stored value is the caption's position, from 0 for find or create to 3 for uninstall, so
  // the order must not change.
  Choice("CreateMode", {QStringLiteral("Find or create COM+ application and register types (/fc)"),
                        QStringLiteral("Find existing COM+ application and register types (/fc /exapp)"),
                        QStringLiteral("Create new COM+ application and register types (/c)"),
                        QStringLiteral("Uninstall types (/u)")});
  Heading(QStringLiteral("COM+ application options"));
  Edit(QStringLiteral("Application name (/appname):"), "AppName");
  Edit(QStringLiteral("Application root dir (/appdir):"), "AppRootDir");
  Edit(QStringLiteral("Partition name (/parname):"), "PartitionName");
  Check(QStringLiteral("Do not reconfigure target application (/noreconfig)"), "NoReconfigure");
  Check(QStringLiteral("Configure components only (/componly)"), "ComponentsOnly");
  Check(QStringLiteral("Use existing type library (/extlb)"), "UseExistingTypeLibrary");
  Heading(QStringLiteral("Type library file"));
  // Named by the same edt/btn pattern that BrowseEdit uses, since this row does not go through it.
  auto* tlb = Named(new QLineEdit(this), "edtTlbFileName");
  auto* browse = Named(new QPushButton(QStringLiteral("..."), this), "btnTlbFileName");
  auto* row = new QHBoxLayout;
  row->addWidget(tlb, 1);
  row->addWidget(browse);
  AddRow(QString(), new QLabel(QStringLiteral("Install specific type library (/tlb):"), this));
  AddRow(row);
  m_binder.Bind("TlbFileName", tlb);
  // regsvcs finds a type library beside the assembly, so one chosen there is kept relative to it.
  connect(browse, &QPushButton::clicked, this, [this, assembly, tlb] {
    // The assembly is read at click time, so the folder follows the current text, with any
    // expansion applied for the current action.
    const QString folder = OrvFolderOf(OrvExpandForPage(Current(), assembly->text(), QString()));
    // This variable carries the dialog's starting point in and the user's choice out. An empty
    // field starts in the assembly's folder, and a cancelled dialog leaves the field untouched.
    QString file = tlb->text().isEmpty() ? folder : OrvExpandForPage(Current(), tlb->text(), QString());
    if (!ActionBrowseForFile(this, QStringLiteral("Select Type Library File"),
                             QStringLiteral("TLB files (*.tlb)|*.tlb|All Files (*.*)|*.*"), QString(), file))
      return;
    // Cuts the folder text off the front: with folder "C:\bin\", "C:\bin\a.tlb" becomes "a.tlb". A
    // file elsewhere keeps its full path.
    if (!folder.isEmpty() && file.startsWith(folder, Qt::CaseSensitive)) file = file.mid(folder.size());
    tlb->setText(file);
  });
}
