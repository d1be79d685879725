/*
 * Defines the property pages of the C#, VB.NET and J# compiler actions, with two dialogs opened
 * from their browse buttons: a code-page picker and a resource-list editor. Small factory
 * functions turn a control name, a property name and a label into a TOrvCompilerField, and a page
 * constructor is little more than a list of such fields handed to its base frame. Build makes
 * widgets from the list, Read fills them from an action and Write stores them back, so a page's
 * behaviour is changed mostly by changing its list. The dialogs edit their own copy of a value,
 * which reaches the page's edit when the user accepts.
 */
#include "PlugIns/DotNetFrameWork/Compilers/OrvCompilerFrames.h"

#include "Core/Base/OrvTextCodec.h"
#include "Core/Sdk/TOrvAction.h"
#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "Forms/OrvDialogRunner.h"
#include "Forms/OrvPathEditor.h"
#include "PlugIns/DotNetFrameWork/OrvNameValueGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using F = TOrvCompilerField;

// File filters are pairs of description and pattern, with a bar between all parts; a new entry
// must add both halves or the later pairs shift.
const QString kXmlFilter = QStringLiteral("XML Files (*.xml)|*.xml|All Files (*.*)|*.*");
const QString kTextFilter = QStringLiteral("Text Files (*.txt)|*.txt|All Files (*.*)|*.*");
const QString kIconFilter = QStringLiteral("Icon Files (*.ico)|*.ico|All Files (*.*)|*.*");
const QString kResFilter = QStringLiteral("Resource Files (*.res)|*.res|All Files (*.*)|*.*");
const QString kResourceListFilter = QStringLiteral(
    "Resource Files (*.resource)|*.resource|Resources Files (*.resources)|*.resources|All Files (*.*)|*.*");

// The host's name of a code page: its encoding name; empty for an empty edit.
QString CodePageName(const QString& text) {
  if (text.isEmpty()) return {};
  bool ok = false;
  // Blanks around the number are tolerated. Text that is not a number, including blanks alone, is
  // looked up as code page 0 instead of being rejected, so the label can be refreshed on each
  // keystroke without an error path.
  const int number = text.trimmed().toInt(&ok);
  return QString::fromLatin1(OrvCodePageEncoding(ok ? number : 0));
}

// The factories use designated initializers, which must follow the declaration order of
// TOrvCompilerField. Members left out keep their defaults: separator ';', both flags false and
// empty strings.
F Check(const char* control, const char* property, const char* text) {
  return {.kind = F::Check, .control = control, .property = property, .text = QString::fromUtf8(text)};
}
F Edit(const char* control, const char* property, const char* label) {
  return {.kind = F::Edit, .control = control, .property = property, .text = QString::fromUtf8(label)};
}
// Leaving out the filter passes an empty string on to GetFile when the button is clicked.
F File(const char* control, const char* property, const char* label, const QString& filter = {}) {
  return {.kind = F::File, .control = control, .property = property, .text = QString::fromUtf8(label), .filter = filter};
}
// The label is shown on the page, while caption, title and spec go to EditPath. The separator is
// the character between the entries of the edited text, and selectFile chooses between
// poSelectFile and poSelectDir.
F Path(const char* control, const char* property, const char* label, const char* caption, const char* title,
       const char* spec, QChar separator, bool selectFile = false, bool hideBrowse = false) {
  return {.kind = F::Path, .control = control, .property = property, .text = QString::fromUtf8(label),
          .caption = QString::fromUtf8(caption), .title = QString::fromUtf8(title), .fileSpec = QString::fromUtf8(spec),
          .separator = separator, .selectFile = selectFile, .hideBrowse = hideBrowse};
}
// The property bound to such a field holds the index of the chosen item, not its text, so
// inserting or reordering items changes the meaning of values already stored.
F Combo(const char* control, const char* property, const char* label, QStringList items) {
  return {.kind = F::IndexCombo, .control = control, .property = property, .text = QString::fromUtf8(label),
          .items = std::move(items)};
}
// Serves the kinds that need nothing beyond names and a label: code page, resource list and
// name-value grid.
F Kind(F::TKind kind, const char* control, const char* property, const char* label) {
  return {.kind = kind, .control = control, .property = property, .text = QString::fromUtf8(label)};
}

// Main pages.
std::vector<F> MainFields(bool csharp, bool vb) {
  std::vector<F> f = {
      {.kind = F::Folder, .control = "txtProjectDirectory", .property = "ProjectDir", .text = "Project directory",
       .title = "Select the working folder"},
      Path("txtFilesToCompile", "Files", "Files to compile", "Files to compile", "Files", "*.*", u';', !csharp),
      Edit("txtSearchSubDir", "RecurseDir", "Search sub directory"),
      Edit("txtSearchFile", "RecurseFiles", "Search files"),
  };
  // The documentation file is added for C# alone, between the search fields and the output file,
  // which is why the rest of the list is pushed one by one instead of standing in the initializer.
  if (csharp) f.push_back(File("txtDoco", "DocFile", "XML documentation file", kXmlFilter));
  f.push_back(File("txtOutputfile", "OutputFile", "Output file", csharp ? kTextFilter : QString()));
  // Stored by position: Executable is 0, Library 1, Module 2 and Windows Executable 3.
  f.push_back(Combo("cbTarget", "Target", "Target", {"Executable", "Library", "Module", "Windows Executable"}));
  if (vb) f.push_back(Check("chkTargetCF", "TargetCF", "Target the .NET Compact Framework"));
  return f;
}

// Symbols are not files, so the spec is empty and hideBrowse is set. The list is separated by
// semicolons, unlike references, locations and modules, which use commas.
F Defines(bool vb) {
  return Path("txtDefine", "Defines", "Define", "Define Preprocessor Symbols", "Preprocessor Symbols", "", u';', vb, true);
}
// Shared by the assemblies pages of the three languages, so a change to the property name or the
// separator here affects them together.
F References() {
  return Path("txtReferences", "References", "References", "Import metadata from files that contain assemblies",
              "Add References", "*.*", u',');
}
F Locations() {
  return Path("txtAssemblyLocation", "LibLocations", "Assembly locations", "Location of Assemblies",
              "Add Assembly Locations", "*.*", u',');
}
F Modules() {
  return Path("txtAddModules", "Modules", "Add modules", "Modules to be part of the assembly", "Add Modules", "*.*", u',');
}
// The position is the stored value: 0 is Debug Off, 1 Full Debug and 2 Debug PDB Only.
const QStringList kDebugItems = {"Debug Off", "Full Debug", "Debug PDB Only"};
// Here the position equals the level written at the start of the text, so index 3 is level 3. An
// item put in the middle would break that match.
const QStringList kWarningItems = {"0 - Turn off all warnings", "1 - Severe warnings", "2 - Level 1 and less severe",
                                   "3 - Level 2 and less severe", "4 - All warnings"};

// "OK" and "Cancel" of a dialog; OK goes through the dialog's own accept.
QDialogButtonBox* OkCancel(QDialog* dialog) {
  auto* buttons = new QDialogButtonBox(dialog);
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  // QDialog::accept is virtual, so connecting through the base class still runs an override.
  // TCodePageForm depends on this to refuse OK while nothing is selected.
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

}  // namespace

// --- fields -------------------------------------------------------------------------------

void TOrvCompilerFields::Build(QWidget* page, QGridLayout* grid, const std::vector<TOrvCompilerField>& fields) {
  // Starting from rowCount appends the fields below whatever the grid already reports, so existing
  // rows are not overlaid.
  int row = grid->rowCount();
  for (const TOrvCompilerField& field : fields) {
    QWidget* widget = nullptr;
    QToolButton* browse = nullptr;
    if (field.kind == F::Check) {
      widget = new QCheckBox(field.text, page);
      // The grid has three columns: label, control and browse button. A check box carries its own
      // caption and therefore spans the three.
      grid->addWidget(widget, row, 0, 1, 3);
    } else if (field.kind == F::NameValues) {
      auto* grid2 = new TOrvNameValueGrid(QStringLiteral("Package"), QStringLiteral("Association"), page);
      auto* add = new QPushButton(QStringLiteral("&Add"), page);
      auto* del = new QPushButton(QStringLiteral("&Delete"), page);
      grid2->SetButtons(add, del);  // which connects them; a second connection would delete two rows a click
      Named(add, "btnAdd");
      Named(del, "btnDelete");
      widget = grid2;
      // The name-value grid takes the label and control columns, leaving the third for its
      // buttons. The field's text is not shown for this kind.
      grid->addWidget(widget, row, 0, 1, 2);
      auto* buttons = new QVBoxLayout;
      buttons->addWidget(add);
      buttons->addWidget(del);
      // The stretch below the buttons keeps them at the top when the grid beside them grows
      // taller.
      buttons->addStretch(1);
      grid->addLayout(buttons, row, 2);
    } else {
      grid->addWidget(new QLabel(field.text, page), row, 0);
      if (field.kind == F::IndexCombo) {
        auto* combo = new QComboBox(page);
        combo->addItems(field.items);
        widget = combo;
      } else {
        widget = new QLineEdit(page);
      }
      grid->addWidget(widget, row, 1);
      // These kinds get a button here, and each has a click handler further down. A new kind with
      // a dialog must be added in both places, because the handlers use browse without testing it
      // for null.
      const bool hasBrowse = field.kind == F::Path || field.kind == F::File || field.kind == F::Folder ||
                             field.kind == F::CodePage || field.kind == F::Resources;
      if (hasBrowse) {
        browse = new QToolButton(page);
        browse->setText(QStringLiteral("..."));
        browse->setObjectName(QStringLiteral("btn") + QLatin1String(field.control).mid(3));
        grid->addWidget(browse, row, 2);
      }
    }
    widget->setObjectName(QLatin1String(field.control));
    ++row;
    // Null for check boxes, combos and the name-value grid. The branches below use it for kinds
    // that received a QLineEdit above.
    auto* edit = qobject_cast<QLineEdit*>(widget);
    if (field.kind == F::CodePage) {
      auto* label = Named(new QLabel(page), "lblCodePage");
      grid->addWidget(label, row++, 1);
      // Typing and picking in the dialog both end in a text change, so one connection keeps the
      // name current. With the label as context object, the connection ends when the label is
      // destroyed.
      QObject::connect(edit, &QLineEdit::textChanged, label, [label](const QString& t) { label->setText(CodePageName(t)); });
      QObject::connect(browse, &QToolButton::clicked, page, [page, edit] {
        TCodePageForm form(page);
        // The chosen number goes into the edit as plain decimal text, and setText then updates the
        // name label through textChanged.
        if (OrvExecDialog(form) == QDialog::Accepted) edit->setText(QString::number(form.CodePage()));
      });
    } else if (field.kind == F::Path) {
      QObject::connect(browse, &QToolButton::clicked, page, [this, field, edit] {
        // EditPath works on a local copy, so a cancelled dialog cannot leave a half-edited list in
        // the page.
        QString text = edit->text();
        if (EditPath(m_action, text, field.caption, field.title, field.fileSpec, 0, field.separator,
                     field.selectFile ? poSelectFile : poSelectDir, field.hideBrowse))
          edit->setText(text);
      });
    } else if (field.kind == F::File) {
      // The field is captured by value because the loop variable refers to the caller's list,
      // which is gone by the time of a click.
      QObject::connect(browse, &QToolButton::clicked, page, [this, field, edit] { GetFile(m_action, edit, field.filter); });
    } else if (field.kind == F::Folder) {
      QObject::connect(browse, &QToolButton::clicked, page, [this, field, edit, page] {
        QString folder = OrvExpandForPage(m_action, edit->text(), QString());
        if (ActionBrowseForDirectory(page, field.title, folder)) edit->setText(folder);
      });
    } else if (field.kind == F::Resources) {
      QObject::connect(browse, &QToolButton::clicked, page, [edit, page] {
        // The property's text is one comma-separated string; the dialog splits it into rows and
        // joins it again on OK.
        QString list = edit->text();
        if (EditResourceList(page, QStringLiteral("Resource Files"), kResourceListFilter, list)) edit->setText(list);
      });
    }
    // Recorded for every kind, since Read and Write reach a control solely through this list. The
    // widget is not owned here; the page is its parent.
    m_bound.push_back({field, widget});
  }
}

void TOrvCompilerFields::Read(TOrvAction* action) {
  // The pointer is kept without ownership for later clicks, so the action has to outlive its use
  // by the page. It is set before the loop and is null until the first Read or SetAction.
  m_action = action;
  for (const TBound& b : m_bound) {
    const QVariant value = action->property(b.field.property);
    if (auto* check = qobject_cast<QCheckBox*>(b.widget)) check->setChecked(value.toBool());
    else if (auto* combo = qobject_cast<QComboBox*>(b.widget)) combo->setCurrentIndex(value.toInt());
    else if (auto* edit = qobject_cast<QLineEdit*>(b.widget)) {
      edit->setText(value.toString());
      // The code page's name follows the edit, also when the text did not change.
      if (b.field.kind == F::CodePage)
        if (auto* label = b.widget->parentWidget()->findChild<QLabel*>(QStringLiteral("lblCodePage")))
          label->setText(CodePageName(edit->text()));
    } else if (auto* grid = qobject_cast<TOrvNameValueGrid*>(b.widget)) grid->SetLines(value.toStringList());
  }
}

// Writes to the action it is given, which need not be the one remembered by Read; m_action is left
// unchanged.
void TOrvCompilerFields::Write(TOrvAction* action) {
  for (const TBound& b : m_bound) {
    QVariant value;
    if (auto* check = qobject_cast<QCheckBox*>(b.widget)) value = check->isChecked();
    else if (auto* combo = qobject_cast<QComboBox*>(b.widget)) {
      // Leaves the property alone when nothing is selected. OptionCompare has two items, so a
      // stored 7 shows as no selection and is still 7 after Write, where storing the index would
      // have turned it into -1.
      if (combo->currentIndex() < 0) continue;
      value = combo->currentIndex();
    } else if (auto* edit = qobject_cast<QLineEdit*>(b.widget)) value = edit->text();
    else if (auto* grid = qobject_cast<TOrvNameValueGrid*>(b.widget)) value = grid->Lines();
    action->setProperty(b.field.property, value);
  }
}

TOrvCompilerFieldsFrame::TOrvCompilerFieldsFrame(const QString& caption, const std::vector<TOrvCompilerField>& fields,
                                                 QWidget* parent)
    : QWidget(parent), m_caption(caption) {
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  // The stretch takes the spare height, so the rows stay together at the top of a tall page.
  layout->addStretch(1);
  m_fields.Build(this, grid, fields);
}

void TOrvCompilerFieldsFrame::ReadActionData(TOrvAction* action) { m_fields.Read(action); }
void TOrvCompilerFieldsFrame::WriteActionData(TOrvAction* action) { m_fields.Write(action); }

TOrvCompilerMainFrame::TOrvCompilerMainFrame(const std::vector<TOrvCompilerField>& fields, QWidget* parent)
    : TDotNetToolBaseFrame(parent) {
  auto* grid = new QGridLayout;
  // The base constructor has already run and must have set a vertical box layout; static_cast
  // would not notice another kind.
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  // The fields go just before the last item of the base layout. The grid has no parent until this
  // call gives it one, and Build needs it in place only as a container for rows.
  layout->insertLayout(layout->count() - 1, grid);
  m_fields.Build(this, grid, fields);
}

void TOrvCompilerMainFrame::ReadActionData(TOrvAction* action) {
  // The base class reads its part first, then the fields load from the same action;
  // WriteActionData keeps the same order.
  TDotNetToolBaseFrame::ReadActionData(action);
  m_fields.Read(action);
}

void TOrvCompilerMainFrame::WriteActionData(TOrvAction* action) {
  TDotNetToolBaseFrame::WriteActionData(action);
  m_fields.Write(action);
}

// --- the fifteen pages --------------------------------------------------------------------

TCSharpCompilerMainFrame::TCSharpCompilerMainFrame(QWidget* parent) : TOrvCompilerMainFrame(MainFields(true, false), parent) {}
// The second flag adds the .NET Compact Framework check box at the end of the page.
TVBDOTNETCompilerMainFrame::TVBDOTNETCompilerMainFrame(QWidget* parent)
    : TOrvCompilerMainFrame(MainFields(false, true), parent) {}
// With both flags false the page has neither the XML documentation file nor the Compact Framework
// check box.
TJSharpCompilerMainFrame::TJSharpCompilerMainFrame(QWidget* parent) : TOrvCompilerMainFrame(MainFields(false, false), parent) {}

// File alignment is stored as a position, not as a byte count: Default is 0, 512 is 1 and 4096 is
// 4. Code that uses the property has to map the index back to a size.
TCSharpCompilerOptionsFrame::TCSharpCompilerOptionsFrame(QWidget* parent)
    : TOrvCompilerFieldsFrame(QStringLiteral("Options"),
                              {Combo("cbFileAlign", "FileAlign", "File alignment", {"Default", "512", "1024", "2048", "4096", "8192"}),
                               Check("chkOptimize", "Optimize", "Optimize"), Defines(false),
                               Edit("txtBaseAddress", "BaseAddress", "Base address"),
                               Kind(F::CodePage, "txtCodePage", "CodePage", "Code page"),
                               Edit("txtMainMethod", "MainClass", "Main method"),
                               Check("chkIncremental", "Incremental", "Enable incremental compilation"),
                               Check("chkNoConfig", "NoConfig", "Do not compile with the csc.rsp file (/noconfig)"),
                               Check("chkNoLogo", "NoLogo", "Suppress compiler banner information"),
                               Check("chkUnsafe", "CompileUnsafe", "Enable unsafe mode"),
                               Check("chkUTF8", "OutputInUTF8", "Display compiler output using UTF-8 encoding")},
                              parent) {}
// SDK path is written out as an initializer because it needs a title for its folder dialog, which
// Kind does not set. There is no code-page field here, unlike the C# and J# option pages.
TVBDotNetCompilerOptionsFrame::TVBDotNetCompilerOptionsFrame(QWidget* parent)
    : TOrvCompilerFieldsFrame(QStringLiteral("Options"),
                              {Check("chkOptimize", "Optimize", "Optimize"), Defines(true),
                               Edit("txtBaseAddress", "BaseAddress", "Base address"),
                               Edit("txtMainMethod", "MainClass", "Main method"),
                               Check("chkNoLogo", "NoLogo", "Suppress compiler banner information"),
                               Check("chkUTF8", "OutputInUTF8", "Display compiler output using UTF-8 encoding"),
                               Check("chkVerbose", "Verbose", "Output extra information during compilation"),
                               {.kind = F::Folder, .control = "txtSDKPath", .property = "SDKPath", .text = "SDK path",
                                .title = "Select the SDK directory"},
                               Edit("txtRootNamespace", "RootNameSpace", "Root namespace")},
                              parent) {}
// JCPA is edited in the name-value grid and travels as a string list, where the other fields carry
// a flag or text. Its label is empty because Build draws none for that kind.
TJSharpCompilerOptionsFrame::TJSharpCompilerOptionsFrame(QWidget* parent)
    : TOrvCompilerFieldsFrame(QStringLiteral("Options"),
                              {Check("chkOptimize", "Optimize", "Optimize"), Defines(false),
                               Edit("txtBaseAddress", "BaseAddress", "Base address"),
                               Kind(F::CodePage, "txtCodePage", "CodePage", "Code page"),
                               Edit("txtMainMethod", "MainClass", "Main method"),
                               Check("chkNoLogo", "NoLogo", "Suppress compiler banner information"),
                               Check("chkUTF8", "OutputInUTF8", "Display compiler output using UTF-8 encoding"),
                               Check("chkDisableLang", "DisableLangExt", "Disable language extensions"),
                               Kind(F::NameValues, "ValueListEditor1", "JCPA", "")},
                              parent) {}

// The debug and warning lists are shared with the other debugging pages, so their stored indexes
// mean the same wherever they appear.
TCSharpCompilerDebuggingFrame::TCSharpCompilerDebuggingFrame(QWidget* parent)
    : TOrvCompilerFieldsFrame(QStringLiteral("Debugging"),
                              {Check("chkWarnAsError", "WarnAsError", "Promote warnings to errors"),
                               Check("chkChecked", "Checked", "Check integer arithmetic at run time"),
                               Check("chkFullPath", "FullPaths", "Specify the absolute path to the file in compiler output"),
                               Combo("cbDebug", "Debug", "Debug", kDebugItems),
                               Combo("cbWarningLevel", "WarningLevel", "Warning level", kWarningItems),
                               Edit("txtSupressWarnings", "SupressWarnings", "Suppress warnings")},
                              parent) {}
// The control named chkNoCode edits the property Quiet; the binding follows the second argument,
// not the control name. This page has no warning level.
TVBDotNetDebuggingFrame::TVBDotNetDebuggingFrame(QWidget* parent)
    : TOrvCompilerFieldsFrame(
          QStringLiteral("Debugging"),
          {Check("chkWarnAsError", "WarnAsError", "Promote warnings to errors"),
           Check("chkNoCode", "Quiet", "Prevent compiler from displaying code for syntax-related errors and warnings"),
           Check("chkRemoveIntChecks", "RemoveIntChecks", "Disable interger overflow checking"),
           Combo("cbDebug", "Debug", "Debug", kDebugItems),
           Edit("txtSupressWarnings", "SupressWarnings", "Suppress warnings")},
          parent) {}
// Has the same warning and debug fields as the C# page, without its arithmetic and full-path check
// boxes.
TJSharpCompilerDebuggingFrame::TJSharpCompilerDebuggingFrame(QWidget* parent)
    : TOrvCompilerFieldsFrame(QStringLiteral("Debugging"),
                              {Check("chkWarnAsError", "WarnAsError", "Promote warnings to errors"),
                               Combo("cbDebug", "Debug", "Debug", kDebugItems),
                               Combo("cbWarningLevel", "WarningLevel", "Warning level", kWarningItems),
                               Edit("txtSupressWarnings", "SupressWarnings", "Suppress warnings")},
                              parent) {}

// Modules, references and locations come from the shared factories, so their captions and comma
// separators match those of the VB.NET page.
TCSharpCompilerAssembliesFrame::TCSharpCompilerAssembliesFrame(QWidget* parent)
    : TOrvCompilerFieldsFrame(QStringLiteral("Assemblies"),
                              {Check("chkDoNotImport", "NoSTDLib", "Do not import standard library (mscorlib.dll)"),
                               Modules(), References(), Locations()},
                              parent) {}
// Imports holds namespaces, not files, so its path editor is opened with hideBrowse set. The key
// container and key file use the single-file kind without a filter.
TVBDotNetCompilerAssembliesFrame::TVBDotNetCompilerAssembliesFrame(QWidget* parent)
    : TOrvCompilerFieldsFrame(QStringLiteral("Assemblies"),
                              {Check("chkdelaysign", "DelaySign", "Partially sign the assembly (/delaysign)"), Modules(),
                               References(), Locations(),
                               Path("txtImports", "Imports", "Imports", "Edit Namespaces Import", "Namespaces", "*.*", u',',
                                    false, true),
                               File("txtKeyContainer", "KeyContainer", "Key container"),
                               File("txtKeyfile", "KeyFile", "Key file")},
                              parent) {}
// The J# page leaves out the modules field that the C# and VB.NET pages have.
TJSharpCompilerAssembliesFrame::TJSharpCompilerAssembliesFrame(QWidget* parent)
    : TOrvCompilerFieldsFrame(
          QStringLiteral("Assemblies"),
          {Check("chkSecureScoping", "SecureScoping", "Make package-scoped members internal to the assembly"),
           References(), Locations()},
          parent) {}

// Icon and Win32 resources use the path-list editor with a comma here, while the VB.NET page picks
// a single file for the same property names.
TCSharpCompilerResourcesFrame::TCSharpCompilerResourcesFrame(QWidget* parent)
    : TOrvCompilerFieldsFrame(QStringLiteral("Resources"),
                              {Kind(F::Resources, "txtResource", "LinkResources", "Link resources"),
                               Kind(F::Resources, "txtEmbedResrouce", "Resources", "Embedded resources"),
                               Path("txtICOFile", "Icon", "Icon", "Insert ico file into output file", "Add Icons", "*.ico", u','),
                               Path("txtWin32Res", "Win32Resources", "Win32 resources",
                                    "Insert Resource Files into output file", "Resource Files", "*.res", u',')},
                              parent) {}
// String compare stores 0 for binary and 1 for locale-specific text. The doubled ampersand in the
// caption yields one visible ampersand where a single one would mark a shortcut key.
TVBDotNetCompilerResourcesFrame::TVBDotNetCompilerResourcesFrame(QWidget* parent)
    : TOrvCompilerFieldsFrame(QStringLiteral("Resources && Language"),
                              {Kind(F::Resources, "txtResource", "LinkResources", "Link resources"),
                               Kind(F::Resources, "txtEmbedResrouce", "Resources", "Embedded resources"),
                               File("txtICOFile", "Icon", "Icon", kIconFilter),
                               File("txtWin32Res", "Win32Resources", "Win32 resources", kResFilter),
                               Check("chkExplicit", "OptionExplicit", "Require explicit declaration of variables"),
                               Check("chkStrict", "OptionStrict", "Enforce strict type sematics"),
                               Combo("cbStringCompare", "OptionCompare", "String compare",
                                     {"Binary (default)", "Use Locale-specific text semantics"})},
                              parent) {}
// Offers no icon field; the Win32 resource file is picked as a single file.
TJSharpCompilerResourcesFrame::TJSharpCompilerResourcesFrame(QWidget* parent)
    : TOrvCompilerFieldsFrame(QStringLiteral("Resources"),
                              {Kind(F::Resources, "txtResource", "LinkResources", "Link resources"),
                               Kind(F::Resources, "txtEmbedResrouce", "Resources", "Embedded resources"),
                               File("txtWin32Res", "Win32Resources", "Win32 resources", kResFilter)},
                              parent) {}

// --- code-page picker ---------------------------------------------------------------------

QStringList TCodePageForm::CodePageLines() {
  // The code pages a Windows system lists, as far as the host's codec decodes them.
  static const int candidates[] = {37,    437,   500,   708,   720,   737,   775,   850,   852,   855,   857,
                                   858,   860,   861,   862,   863,   864,   865,   866,   869,   870,   874,
                                   875,   932,   936,   949,   950,   1026,  1047,  1200,  1201,  1250,  1251,
                                   1252,  1253,  1254,  1255,  1256,  1257,  1258,  10000, 20127, 20866, 21866,
                                   28591, 28592, 28593, 28594, 28595, 28596, 28597, 28598, 28599, 28603, 28605,
                                   51932, 51949, 65001};
  QStringList lines;
  for (int cp : candidates) {
    const QByteArray name = OrvCodePageEncoding(cp);
    // Code pages for which the codec gives no name are left out. The number must come first and be
    // followed by a space, because CodePage() reads it back from the text.
    if (!name.isEmpty()) lines << QString::number(cp) + QStringLiteral(" - ") + QString::fromLatin1(name);
  }
  return lines;
}

// No row is made current here, so accept has to deal with an OK that comes before a choice.
TCodePageForm::TCodePageForm(QWidget* parent) : QDialog(parent), m_list(Named(new QListWidget(this), "lstCodePages")) {
  setWindowTitle(QStringLiteral("Choose a Code page"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Available code pages"), this));
  layout->addWidget(m_list);
  m_list->addItems(CodePageLines());
  layout->addWidget(OkCancel(this));
}

int TCodePageForm::CodePage() const {
  const QListWidgetItem* item = m_list->currentItem();
  // Takes the text before the first space, so a line beginning "437 - " gives 437. Without a
  // current item the result is 0, which a caller that checks for Accepted does not meet.
  return item ? item->text().section(u' ', 0, 0).toInt() : 0;
}

void TCodePageForm::accept() {
  if (!m_list->currentItem()) {
    OrvUIServices(this).ShowMessage(this, windowTitle(), QStringLiteral("Please select a code page."));
    // Returning without calling the base class keeps the dialog open for another try.
    return;
  }
  QDialog::accept();
}

// --- resource list editor -----------------------------------------------------------------

TDotNetResourceListEditForm::TDotNetResourceListEditForm(const QString& filter, QWidget* parent)
    : QDialog(parent),
      m_filter(filter),
      m_grid(Named(new QTableWidget(0, 2, this), "grdResources")),
      m_add(Named(new QPushButton(QStringLiteral("&Add"), this), "btnAdd")),
      m_delete(Named(new QPushButton(QStringLiteral("&Delete"), this), "btnDelete")) {
  m_grid->setHorizontalHeaderLabels({QStringLiteral("File"), QStringLiteral("Identifier")});
  m_grid->horizontalHeader()->setStretchLastSection(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_grid);
  auto* row = new QHBoxLayout;
  row->addWidget(m_add);
  row->addWidget(m_delete);
  row->addStretch(1);
  row->addWidget(OkCancel(this));
  layout->addLayout(row);
  connect(m_add, &QAbstractButton::clicked, this, &TDotNetResourceListEditForm::Add);
  connect(m_delete, &QAbstractButton::clicked, this, &TDotNetResourceListEditForm::Delete);
  // Both signals matter: typing a file name can make Add possible, and moving to another row can
  // change whether Delete is allowed.
  connect(m_grid, &QTableWidget::itemChanged, this, &TDotNetResourceListEditForm::UpdateButtons);
  connect(m_grid, &QTableWidget::currentCellChanged, this, &TDotNetResourceListEditForm::UpdateButtons);
}

void TDotNetResourceListEditForm::AddRow(const QString& file, const QString& identifier) {
  const int row = m_grid->rowCount();
  m_grid->insertRow(row);
  // The file cell is filled first because setting an item can raise itemChanged, and UpdateButtons
  // then reads the file cell of the last row. Both cells get an item even when empty, as the other
  // methods use item() without a null test.
  m_grid->setItem(row, 0, new QTableWidgetItem(file));
  m_grid->setItem(row, 1, new QTableWidgetItem(identifier));
  // The ellipsis of the file cell.
  auto* browse = new QToolButton(m_grid);
  browse->setText(QStringLiteral("..."));
  // The row is searched for at click time because deletions shift the rows. After row 0 is
  // deleted, the button made for row 2 sits in row 1, and a captured index would change the wrong
  // row.
  connect(browse, &QToolButton::clicked, this, [this, browse] {
    for (int r = 0; r < m_grid->rowCount(); ++r) {
      if (m_grid->cellWidget(r, 0) != browse->parentWidget() && m_grid->cellWidget(r, 0) != browse) continue;
      QString name = m_grid->item(r, 0)->text();
      // Setting the new name raises itemChanged, which refreshes the buttons; a cancelled dialog
      // leaves the cell as it was.
      if (ActionBrowseForFile(this, QStringLiteral("Select File"), m_filter, QString(), name))
        m_grid->item(r, 0)->setText(name);
    }
  });
  // The wrapper fills the cell, and its stretch pushes the button to the right edge. The table
  // takes ownership through setCellWidget, so removing the row also disposes of the button.
  auto* cell = new QWidget(m_grid);
  auto* cellLayout = new QHBoxLayout(cell);
  cellLayout->setContentsMargins(0, 0, 0, 0);
  cellLayout->addStretch(1);
  cellLayout->addWidget(browse);
  browse->setParent(cell);
  m_grid->setCellWidget(row, 0, cell);
}

// Replaces the rows with those of the list and leaves at least one. "a.res=Logo,b.res" gives the
// rows (a.res, Logo) and (b.res, empty).
void TDotNetResourceListEditForm::SetList(const QString& list) {
  m_grid->setRowCount(0);
  const QStringList items = list.split(u',');
  if (list.isEmpty()) {
    AddRow({}, {});
  } else {
    for (const QString& item : items) {
      // The first equals sign divides the item, so "a=b=c" becomes file a with identifier b=c.
      // Without one, the whole item is the file.
      const qsizetype eq = item.indexOf(u'=');
      AddRow(eq < 0 ? item : item.left(eq), eq < 0 ? QString() : item.mid(eq + 1));
    }
  }
  // A current row is needed for Delete to be available, since CanDelete refuses a row below 0.
  m_grid->setCurrentCell(0, 0);
  UpdateButtons();
}

// Reverses SetList. A row without an identifier is written as the file alone, and a row with just
// an identifier as "=id".
QString TDotNetResourceListEditForm::List() const {
  QStringList items;
  bool started = false;
  for (int r = 0; r < m_grid->rowCount(); ++r) {
    const QString file = m_grid->item(r, 0)->text();
    const QString id = m_grid->item(r, 1)->text();
    // Empty rows before the first filled one write nothing.
    if (!started && file.isEmpty() && id.isEmpty()) continue;
    // From here on empty rows count: the rows (empty), a, (empty), b give "a,,b", so gaps after
    // the first entry survive a round trip.
    started = true;
    items << (id.isEmpty() ? file : file + u'=' + id);
  }
  return items.join(u',');
}

// One unfilled row at the end is enough, so Add waits until that row has a file. An identifier by
// itself does not count.
bool TDotNetResourceListEditForm::CanAdd() const {
  const int last = m_grid->rowCount() - 1;
  return last >= 0 && !m_grid->item(last, 0)->text().isEmpty();
}

bool TDotNetResourceListEditForm::CanDelete() const {
  const int row = m_grid->currentRow();
  if (row < 0) return false;
  // Later rows can go even when empty. Row 0 needs a file name, whether or not other rows follow
  // it.
  return row > 0 || !m_grid->item(0, 0)->text().isEmpty();
}

void TDotNetResourceListEditForm::Add() {
  // Checked again here so that the rule holds even if the slot runs while the button state is out
  // of date.
  if (!CanAdd()) return;
  AddRow({}, {});
  // The new row becomes current, ready for input. Its empty file cell then disables Add until it
  // is filled.
  m_grid->setCurrentCell(m_grid->rowCount() - 1, 0);
  UpdateButtons();
}

void TDotNetResourceListEditForm::Delete() {
  if (!CanDelete()) return;
  // The last remaining row is cleared instead of removed, because CanAdd needs an existing row and
  // the user could otherwise not start again.
  if (m_grid->rowCount() == 1) {
    m_grid->item(0, 0)->setText({});
    m_grid->item(0, 1)->setText({});
  } else {
    m_grid->removeRow(m_grid->currentRow());
  }
  // Called once the row is gone, because both rules depend on the final row count and current row.
  UpdateButtons();
}

// Both states are recomputed from the table, so the method can follow any change without knowing
// which signal caused it.
void TDotNetResourceListEditForm::UpdateButtons() {
  m_add->setEnabled(CanAdd());
  m_delete->setEnabled(CanDelete());
}

bool EditResourceList(QWidget* parent, const QString& caption, const QString& filter, QString& list) {
  TDotNetResourceListEditForm form(filter, parent);
  form.setWindowTitle(caption);
  form.SetList(list);
  // The caller's list is assigned after acceptance, so false means it is unchanged. True means OK
  // was pressed, even if the resulting text equals the old one.
  if (OrvExecDialog(form) != QDialog::Accepted) return false;
  list = form.List();
  return true;
}
