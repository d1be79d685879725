/*
 * Builds a settings page from four group boxes and binds every control to an action property.
 * Paths, switches and the naming choice use the binder's ready bindings, while the element list is
 * converted to and from a bit set. When the user changes the assembly, AssemblyChanged fills in
 * the output folder and then the report file, each only if it is still empty; the report path is
 * built from the output folder, so that order matters.
 */
#include "PlugIns/DotNetFrameWork/Analysis/OrvDemeanorPEFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace OrvAnalysisPages;

TDemeanorPEFrame::TDemeanorPEFrame(QWidget* parent)
    : TOrvAnalysisPage(QStringLiteral("Settings"), parent), m_lstElements(Named(new QListWidget(this), "lstElements")) {
  auto* layout = new QVBoxLayout(this);
  auto* files = new QGroupBox(QStringLiteral("Files && directories"), this);
  auto* grid = new QGridLayout(files);
  m_edtAssembly = FileEdit(grid, QStringLiteral("Assembly:"), "AssemblyName",
                           QStringLiteral("Assembly files (*.exe;*.dll)|*.exe;*.dll|All files (*.*)|*.*"));
  // Taken after FileEdit has added its rows, so the folder controls go below them.
  const int row = grid->rowCount();
  m_edtOutput = Named(new QLineEdit(this), "edtOutputFolder");
  QToolButton* browse = Button(this, QStringLiteral("..."), QStringLiteral("btnOutputFolder"));
  grid->addWidget(new QLabel(QStringLiteral("Output folder:"), this), row, 0, 1, 3);
  grid->addWidget(m_edtOutput, row + 1, 0, 1, 2);
  grid->addWidget(browse, row + 1, 2);
  connect(browse, &QToolButton::clicked, this, [this] {
    // The folder dialog starts from the raw text; unlike BrowseFile, nothing is expanded here.
    QString folder = m_edtOutput->text();
    if (ActionBrowseForDirectory(this, QStringLiteral("Select Directory"), folder)) m_edtOutput->setText(folder);
  });
  m_binder.Bind("OutputFolder", m_edtOutput);
  m_edtReport = FileEdit(grid, QStringLiteral("Report file:"), "ReportFile",
                         QStringLiteral("Report files (*.xml)|*.xml|All files (*.*)|*.*"));
  layout->addWidget(files);

  auto* options = new QGroupBox(QStringLiteral("Options"), this);
  auto* optionsLayout = new QVBoxLayout(options);
  const std::pair<const char*, const char*> boxes[] = {{"Obfuscate all", "ObfuscateAll"},
                                                       {"Compiler controlled", "CompilerControlled"},
                                                       {"Obfuscate metadata insitu", "InSitu"},
                                                       {"Force parameters", "ForceParameters"},
                                                       {"Verbose", "Verbose"}};
  // The property name does double duty: it is bound to the box and, after "chk", forms the object
  // name.
  for (const auto& [caption, property] : boxes) {
    auto* box = new QCheckBox(QLatin1String(caption), options);
    box->setObjectName(QLatin1String("chk") + QLatin1String(property));
    optionsLayout->addWidget(box);
    m_binder.Bind(property, box);
  }
  layout->addWidget(options);

  auto* naming = new QGroupBox(QStringLiteral("Naming method"), this);
  auto* namingLayout = new QHBoxLayout(naming);
  QList<std::pair<QRadioButton*, int>> choices;
  // The caption order fixes the values: Names is 0, Numbers 1 and Unicode 2. Reordering the
  // captions would change what a stored value selects.
  int value = 0;
  for (const char* caption : {"Names", "Numbers", "Unicode"}) {
    auto* button = new QRadioButton(QLatin1String(caption), naming);
    button->setObjectName(QLatin1String("rb") + QLatin1String(caption));
    namingLayout->addWidget(button);
    choices.append({button, value++});
  }
  m_binder.BindChoice("Naming", choices);
  layout->addWidget(naming);

  auto* elements = new QGroupBox(QStringLiteral("Elements"), this);
  auto* elementsLayout = new QVBoxLayout(elements);
  m_lstElements->setParent(elements);
  // The position of a caption decides its bit, so a new one belongs at the end if stored values
  // are to keep their meaning.
  for (const char* caption :
       {"Enumerations", "Events", "Fields", "Method", "Parameters", "Properties", "Types", "Resources"}) {
    auto* item = new QListWidgetItem(QLatin1String(caption), m_lstElements);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  elementsLayout->addWidget(m_lstElements);
  layout->addWidget(elements);
  // Item n stands for bit n of the set.
  m_binder.BindCustom(
      "ObfuscateCategories",
      [this](const QVariant& v) {
        // For 66, which is 2 + 64, items 1 and 6 are checked: Events and Types. All other items
        // are unchecked.
        const int bits = v.toInt();
        for (int n = 0; n < m_lstElements->count(); ++n)
          m_lstElements->item(n)->setCheckState(bits & (1 << n) ? Qt::Checked : Qt::Unchecked);
      },
      [this] {
        // Built from the items alone, so a bit above 7 in the value read is dropped on writing.
        int bits = 0;
        for (int n = 0; n < m_lstElements->count(); ++n)
          if (m_lstElements->item(n)->checkState() == Qt::Checked) bits |= 1 << n;
        return QVariant(bits);
      });
  // Connected last because the handler uses the output and report edits as well.
  connect(m_edtAssembly, &QLineEdit::textChanged, this, &TDemeanorPEFrame::AssemblyChanged);
}

// Empty output and report settings follow the assembly, as the tool's own defaults do.
void TDemeanorPEFrame::AssemblyChanged() {
  // While the binder loads stored values, empty settings must stay empty instead of being filled
  // in.
  if (m_binder.Reading()) return;
  const QString assembly = m_edtAssembly->text();
  // The last separator of either kind counts. Without one the result is -1, so the folder part is
  // empty and the whole text is the file name.
  const qsizetype slash = std::max(assembly.lastIndexOf(u'/'), assembly.lastIndexOf(u'\\'));
  // A backslash is used only when the path has backslashes and no forward slash.
  const QChar delimiter = assembly.contains(u'/') || !assembly.contains(u'\\') ? u'/' : u'\\';
  // With both edits empty, entering C:\bin\App.dll in one change gives the output C:\bin\Demeanor
  // and the report C:\bin\Demeanor\AppReport.xml.
  if (m_edtOutput->text().isEmpty()) m_edtOutput->setText(assembly.left(slash + 1) + QStringLiteral("Demeanor"));
  // Read again because the line above may just have filled it.
  const QString output = m_edtOutput->text();
  if (m_edtReport->text().isEmpty() && !output.isEmpty()) {
    QString base = assembly.mid(slash + 1);
    // Only the last extension goes, so My.App.dll becomes My.App.
    const qsizetype dot = base.lastIndexOf(u'.');
    if (dot >= 0) base.truncate(dot);
    // Avoids a doubled separator when the folder already ends in one.
    const bool ends = output.endsWith(u'/') || output.endsWith(u'\\');
    m_edtReport->setText(output + (ends ? QString() : QString(delimiter)) + base + QStringLiteral("Report.xml"));
  }
}
