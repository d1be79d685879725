/*
 * Builds the settings pages of the .NET tool actions. A constructor lays out its controls with the
 * helpers of TOrvToolFormFrame and ties them to action properties by name through the page's
 * binder, which carries the values both ways. Where a setting does not match one control, the page
 * supplies a read and a write lambda instead. Rules that enable or tick controls hang on toggled
 * signals and are run once during construction, since nothing has been toggled by then. Some
 * bindings depend on order, because a later read looks at controls that an earlier one has set.
 */
#include "PlugIns/DotNetFrameWork/Tools/OrvDotNetToolFrames.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "Core/Sdk/OrvPropertySets.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvToolSupport.h"
#include "PlugIns/DotNetFrameWork/OrvNameValueGrid.h"
#include "PlugIns/DotNetFrameWork/OrvNameValueLines.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvDotNetBuildTools.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <limits>
#include <memory>

namespace {

// Ordinals of the settings the pages map by hand.
constexpr int TRegAsmModeUnregister = 1, TRegAsmModeRegFile = 2, TRegAsmModeTlb = 3;
// These mirror TPathSpecifier of TASPNetCompilerAction. Its value 0, the plain virtual path, has
// no constant here and is what the page falls back to.
constexpr int TASPPathMetabase = 1, TASPPathVirtualPhysical = 2;

// Filters are caption and pattern pairs divided by bars, with semicolons between the patterns of
// one pair. This is not the ";;" form of Qt's own file dialogs.
const QString kAssemblyFilter = QStringLiteral("Assembly (*.dll, *.exe)|*.dll;*.exe");
const QString kKeyFilter = QStringLiteral("Key File (*.snk)|*.snk");
const QString kAllFiles = QStringLiteral("All Files|*.*");
const QString kManifestFilter = QStringLiteral("Manifest Files (*.manifest)|*.manifest|All Files|*.*");
const QString kAssemblyInfoFilter = QStringLiteral(
    "AssemblyInfo Files (AssemblyInfo.*)|AssemblyInfo.*|C# Files (*.cs)|*.cs|VB.Net Files (*.vb)|*.vb|J# Files "
    "(*.jsl)|*.jsl|C++ Files (*.cpp)|*.cpp|Delphi .Net Files (*.pas)|*.pas|All Files (*.*)|*.*");

// Ties controls to a check box or radio button: they are enabled while it is both enabled and
// checked. The rule runs now and on each toggle, but not when the box itself is enabled or
// disabled.
void EnableWith(QAbstractButton* box, QList<QWidget*> controls) {
  // Captures by value, because the lambda outlives this call; the list is a copy of pointers to
  // controls that must live as long as the box.
  const auto apply = [box, controls] {
    for (QWidget* w : controls) w->setEnabled(box->isEnabled() && box->isChecked());
  };
  // The box is also the context object, so the connection ends with it.
  QObject::connect(box, &QAbstractButton::toggled, box, apply);
  // Sets the starting state. A box that begins unchecked sends no signal, and its controls would
  // stay enabled without this call.
  apply();
}

// The line goes below the text, on a line of its own.
void AppendLine(QPlainTextEdit* memo, const QString& line) {
  // "a" and "a\n" both become "a\nb" when "b" is added, and an empty text becomes "b" with no
  // blank line before it.
  QString text = memo->toPlainText();
  if (!text.isEmpty() && !text.endsWith(u'\n')) text += u'\n';
  // Replacing the whole text also clears the undo history and moves the cursor to the start.
  memo->setPlainText(text + line);
}

// How a page's name/value grid reads and writes.
struct TGridRules {
  // Both grids in use here turn this off, since a NAnt property and an assembly attribute may each
  // occur more than once.
  bool uniqueNames = true;
  bool emptyRowAfterRead = false;  // a row ready for the next name
  bool dropBlankNames = false;     // names of blanks only go too, not only empty ones
};

// A name/value grid bound to a list setting, with its two buttons.
TOrvNameValueGrid* Grid(TOrvToolFormFrame& page, const char* property, const QString& nameTitle,
                        const QString& valueTitle, TGridRules rules) {
  TOrvPageBinder& binder = page.Binder();
  // The fixed object names of the grid and its buttons allow one such grid on a page if they are
  // to be found by name.
  auto* grid = Named(new TOrvNameValueGrid(nameTitle, valueTitle, &page), "grdValues");
  grid->SetUniqueNames(rules.uniqueNames);
  auto* add = Named(new QPushButton(QStringLiteral("&Add"), &page), "btnAdd");
  auto* remove = Named(new QPushButton(QStringLiteral("&Delete"), &page), "btnDelete");
  grid->SetButtons(add, remove);  // which connects them; a second connection would delete two rows a click
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(add);
  buttons->addWidget(remove);
  buttons->addStretch(1);
  page.AddRow(QString(), grid);
  page.AddRow(buttons);
  binder.BindCustom(
      property,
      [grid, rules](const QVariant& v) {
        const QStringList lines = v.toStringList();
        grid->SetLines(lines);
        // An empty list gets no extra row, so a grid without entries stays as SetLines left it.
        if (rules.emptyRowAfterRead && !lines.isEmpty()) grid->AppendEmptyRow();
      },
      [grid, rules] {
        QStringList lines = grid->Lines();
        // A line whose name is three blanks trims to nothing and is dropped, value included. The
        // other lines keep their order.
        if (rules.dropBlankNames)
          lines.removeIf([](const QString& line) { return OrvLineName(line).trimmed().isEmpty(); });
        return QVariant(lines);
      });
  return grid;
}

// A property-set list filled from the designer's service on every read.
TPropertySetCombo* SetCombo(QWidget* page, TOrvPageBinder& binder, const char* property, const QString& kinds) {
  auto* combo = new TPropertySetCombo(page);
  binder.BindCustom(
      property,
      [combo, page, kinds](const QVariant& v) {
        // The list is filled before the name is set, so the name meets the property sets that
        // exist at this moment and not those of an earlier read.
        combo->Populate(OrvPropertySetDesignServices(page), kinds);
        combo->SetPropertySetName(v.toString());
      },
      [combo] { return QVariant(combo->PropertySetName()); });
  return combo;
}

}  // namespace

// --- mage ----------------------------------------------------------------------------------

TOrvMageActionFrame::TOrvMageActionFrame(QWidget* parent) : TOrvToolFormFrame(parent) {
  Heading(QStringLiteral("General options"));
  Folder(QStringLiteral("Project path"), "ProjectPath", QStringLiteral("Select Directory"));
  Edit(QStringLiteral("Project name"), "ProjectName");
  Edit(QStringLiteral("Project version"), "Version");
  Heading(QStringLiteral("Manifest signing"));
  File(QStringLiteral("Certificate path"), "Certificate",
       QStringLiteral("Certificate Files (*.pfx)|*.pfx|All Files|*.*"));
  // The echo mode masks what is shown on the screen; the value bound to CertPassword is the text
  // as typed.
  Edit(QStringLiteral("Certificate password"), "CertPassword")->setEchoMode(QLineEdit::Password);
  Items(QStringLiteral("Target processor"), "TargetProcessor",
        {QStringLiteral("msil"), QStringLiteral("x86"), QStringLiteral("ia64"), QStringLiteral("amd64")}, true);
  Items(QStringLiteral("Trust level"), "TrustLevel",
        {QStringLiteral("Internet"), QStringLiteral("Intranet"), QStringLiteral("FullTrust")}, true);
}

// Shows the fields of all three manifest kinds at once and enables the set that belongs to the
// chosen kind. Switching kinds greys fields but does not clear them.
TOrvMageModeFrame::TOrvMageModeFrame(QWidget* parent) : TOrvToolFormFrame(parent, false) {
  const auto modes = Choice("ManifestType", {QStringLiteral("Application manifest"),
                                             QStringLiteral("Deployment manifest"), QStringLiteral("Update manifest")});
  QLineEdit* files =
      Folder(QStringLiteral("Application files"), "ApplicationFilesPath", QStringLiteral("Select Directory"));
  QLineEdit* appTo = File(QStringLiteral("Filename (leave blank for default)"), "AppToFile", kManifestFilter);
  QLineEdit* deployTo = File(QStringLiteral("Filename (leave blank for default)"), "DeployToFile",
                             QStringLiteral("Application Files (*.application)|*.application|All Files|*.*"));
  QLineEdit* manifest = File(QStringLiteral("Application manifest path"), "AppManifestPath", kManifestFilter);
  QLineEdit* url = Edit(QStringLiteral("Provider URL"), "ProviderUrl");
  QCheckBox* local = Check(QStringLiteral("Allow local install"), "InstallLocal");
  QLineEdit* target = File(QStringLiteral("Target manifest"), "UpdateTarget", kAllFiles);
  // The array follows the caption order given to Choice: 0 application, 1 deployment, 2 update.
  // Choosing another kind toggles two radios, so the old set is disabled and the new one enabled.
  EnableWith(modes[0], {files, appTo});
  EnableWith(modes[1], {deployTo, manifest, url, local});
  EnableWith(modes[2], {target});
}

// --- GAC -----------------------------------------------------------------------------------

namespace {

// The three reference fields are enabled together, as ReferenceProblem demands them together.
void ReferencePanel(TOrvToolFormFrame& page, QCheckBox* box, QLineEdit* scheme, QLineEdit* id, QLineEdit* description) {
  Q_UNUSED(page);
  EnableWith(box, {scheme, id, description});
}

// Returns an empty string when there is nothing to complain of, which the ValidatePage methods
// read as success. With the box unticked the fields may hold anything.
QString ReferenceProblem(QCheckBox* box, QLineEdit* scheme, QLineEdit* id, QLineEdit* description) {
  // One missing field is enough to fail: a scheme and a description without an ID give the
  // message. Text of blanks counts as filled, as nothing is trimmed.
  if (box->isChecked() && (scheme->text().isEmpty() || id->text().isEmpty() || description->text().isEmpty()))
    return QStringLiteral("Scheme, ID, and Description are all required for reference counting.");
  return {};
}

}  // namespace

// Takes the assembly from a path or from a list file. Both fields stay on the page, and the check
// asks only for the one whose radio is chosen.
TGACInstallFrame::TGACInstallFrame(QWidget* parent) : TOrvToolFormFrame(parent) {
  Heading(QStringLiteral("Assembly"));
  auto* byPath = Radio(QStringLiteral("Assembly path (name of a file which contains an assembly manifest)"));
  auto* byList = Radio(QStringLiteral("Assembly list file"));
  QLineEdit* path =
      File(QString(), "AssemblyPath", QStringLiteral("Assemblies (*.dll, *.exe)|*.dll;*.exe|All Files (*.*)|*.*"));
  QLineEdit* list = File(QString(), "AssemblyListFile", QStringLiteral("Text Files (*.txt)|*.txt|All Files (*.*)|*.*"));
  // Each radio is listed with the flags that are on when it is chosen. An empty list therefore
  // stands for UseListFile off, which is the assembly path.
  m_binder.BindFlags({"UseListFile"}, {{byPath, {}}, {byList, {"UseListFile"}}});
  Heading(QStringLiteral("Options"));
  Check(QStringLiteral("Force re-install (will overwrite an existing assembly with the same name)"), "Force");
  QCheckBox* count = Check(QStringLiteral("Add reference count"), "ReferenceCount");
  QLineEdit* scheme = Edit(QStringLiteral("Scheme :"), "RefScheme");
  QLineEdit* id = Edit(QStringLiteral("ID :"), "RefID");
  QLineEdit* description = Edit(QStringLiteral("Description :"), "RefDescription");
  ReferencePanel(*this, count, scheme, id, description);
  // Copies the control pointers, which are locals of this constructor, so that ValidatePage can
  // use them later. The first problem found is the one reported, the source before the reference
  // count.
  m_problem = [=] {
    if (byPath->isChecked() && path->text().isEmpty()) return QStringLiteral("Assembly Path is required.");
    if (byList->isChecked() && list->text().isEmpty()) return QStringLiteral("Assembly Listfile is required.");
    return ReferenceProblem(count, scheme, id, description);
  };
}

// The message is always overwritten, so a page that passes also clears a text left from an earlier
// try.
bool TGACInstallFrame::ValidatePage(QString& message) {
  message = m_problem();
  return message.isEmpty();
}

// Offers three sources for the assembly, and otherwise works like the install page, with the same
// rule for the reference fields.
TGACUninstallFrame::TGACUninstallFrame(QWidget* parent) : TOrvToolFormFrame(parent) {
  auto* byName = Radio(QStringLiteral("Assembly name"));
  auto* byList = Radio(QStringLiteral("Assembly list file"));
  auto* byPath = Radio(QStringLiteral("Assembly path"));
  QLineEdit* name = Edit(QString(), "AssemblyName");
  QLineEdit* list = File(QString(), "AssemblyListFile", QStringLiteral("Text Files (*.txt)|*.txt|All Files (*.*)|*.*"));
  QLineEdit* path = File(QString(), "AssemblyPath", QStringLiteral("Assembly Files (*.dll)|*.dll|All Files (*.*)|*.*"));
  // Two flags encode three choices: both off is the assembly name, and one of them on is the list
  // file or the path. No entry turns both on.
  m_binder.BindFlags({"UseListFile", "UseAssemblyPath"},
                     {{byName, {}}, {byList, {"UseListFile"}}, {byPath, {"UseAssemblyPath"}}});
  Check(QStringLiteral("Force uninstall (removes all references to the assembly)"), "Force");
  QCheckBox* count = Check(QStringLiteral("Uninstall reference to assembly"), "ReferenceCount");
  QLineEdit* scheme = Edit(QStringLiteral("Scheme :"), "RefScheme");
  QLineEdit* id = Edit(QStringLiteral("ID :"), "RefID");
  QLineEdit* description = Edit(QStringLiteral("Description :"), "RefDescription");
  ReferencePanel(*this, count, scheme, id, description);
  // As on the install page, the field of the chosen source is checked first, and the reference
  // fields after it.
  m_problem = [=] {
    if (byName->isChecked() && name->text().isEmpty()) return QStringLiteral("Assembly Name is required.");
    if (byList->isChecked() && list->text().isEmpty()) return QStringLiteral("Assembly Listfile is required.");
    if (byPath->isChecked() && path->text().isEmpty()) return QStringLiteral("Assembly Path is required.");
    return ReferenceProblem(count, scheme, id, description);
  };
}

bool TGACUninstallFrame::ValidatePage(QString& message) {
  message = m_problem();
  return message.isEmpty();
}

// The download cache is the same for every version and bitness, so the page offers
// every installed version as it is and no 64-bit choice.
TGACListFrame::TGACListFrame(QWidget* parent) : TOrvToolFormFrame(parent, false) {
  auto* list = Radio(QStringLiteral("Lists the contents of the downloaded files cache"));
  auto* clear = Radio(QStringLiteral("Deletes the contents of the download cache"));
  m_binder.BindFlags({"DeleteDownloadCache"}, {{list, {}}, {clear, {"DeleteDownloadCache"}}});
  // Version and cache action are separate questions. Without a new group, choosing a version would
  // uncheck the radio for list or delete.
  NewGroup();
  auto* byDefault = Named(Radio(QStringLiteral("Use default SDK version")), "rbDefaultVersion");
  // Made by hand and not with Radio, because it shares a row with the version list.
  auto* use = Named(new QRadioButton(QStringLiteral("Use"), this), "rbUseVersion");
  auto* versions = Named(new QComboBox(this), "cmbVersions");
  // Radio has put the default button in a group; this one has to join it by hand. Outside the
  // group, both could be checked at once.
  byDefault->group()->addButton(use);
  auto* row = new QHBoxLayout;
  row->addWidget(use);
  row->addWidget(versions, 1);
  AddRow(row);
  // Before the version: the action keeps a version only while the override is on.
  m_binder.BindFlags({"OverrideSDKDefault"}, {{byDefault, {}}, {use, {"OverrideSDKDefault"}}});
  m_binder.BindCustom(
      "SDKVersion",
      [versions](const QVariant& v) {
        // The read can happen more than once, so the list is emptied first; otherwise the versions
        // would appear twice.
        versions->clear();
        const auto service = DotNetFrameWorkInfoService();
        for (int i = 0; i < service->GetVersionCount(); ++i) versions->addItem(service->GetVersionItem(i)->GetVersionName());
        const int at = versions->findText(v.toString());
        // A version that is not installed falls back to the first entry: a stored v2.0 against a
        // list of v1.1 and v4.0 shows v1.1. With no versions at all the index is -1, and the write
        // then returns an invalid QVariant, not an empty name.
        versions->setCurrentIndex(at >= 0 ? at : (versions->count() ? 0 : -1));
      },
      [versions] { return versions->currentIndex() < 0 ? QVariant() : QVariant(versions->currentText()); });
}

// --- sn.exe --------------------------------------------------------------------------------

TSNGenerateKeyPairFrame::TSNGenerateKeyPairFrame(QWidget* parent) : TOrvToolFormFrame(parent) {
  QLineEdit* file = File(QStringLiteral("Output file"), "OutputFile", kKeyFilter);
  // Tests for an empty text only; whether the path can be written is not looked at.
  m_problem = [file] { return file->text().isEmpty() ? QStringLiteral("Output file cannot be blank") : QString(); };
}

bool TSNGenerateKeyPairFrame::ValidatePage(QString& message) {
  message = m_problem();
  return message.isEmpty();
}

TSNVerifySNFrame::TSNVerifySNFrame(QWidget* parent) : TOrvToolFormFrame(parent) {
  Heading(QStringLiteral("Options"));
  File(QStringLiteral("Assembly"), "Assembly", kAssemblyFilter);
  Check(QStringLiteral("Force"), "Force");
  Check(QStringLiteral("Fail if valid strong name"), "FailIfValid");
}

TSNInstallKeyPairFrame::TSNInstallKeyPairFrame(QWidget* parent) : TOrvToolFormFrame(parent) {
  File(QStringLiteral("Key file:"), "KeyFile", kKeyFilter);
  Edit(QStringLiteral("Container:"), "ContainerFile");
}

// Pairs a choice of source with a choice of output. All the fields are shown together, and this
// constructor adds no rule that greys those not in use.
TSNExtractKeyFrame::TSNExtractKeyFrame(QWidget* parent) : TOrvToolFormFrame(parent) {
  Heading(QStringLiteral("Input file"));
  Choice("ExtractFromType", {QStringLiteral("Extract the public key from a key file"),
                             QStringLiteral("Extract the public key from an assembly"),
                             QStringLiteral("Extract the public key from a container")});
  // The fields stand in another order than the radios above, with the assembly before the key
  // file. That does not affect what is stored, since each field is tied to its property by name.
  File(QString(), "FromAssembly", kAssemblyFilter);
  File(QString(), "FromKeyFile", kKeyFilter);
  Edit(QString(), "FromContainer");
  Heading(QStringLiteral("Output"));
  Choice("ExtractToType", {QStringLiteral("Output to key file"), QStringLiteral("Output to CSV"),
                           QStringLiteral("Output to clipboard as CSV")});
  File(QString(), "ToKeyFile", kKeyFilter);
  File(QString(), "ToCSV", QStringLiteral("CSV Files (*.csv)|*.csv"));
}

TSNResignFrame::TSNResignFrame(QWidget* parent) : TOrvToolFormFrame(parent) {
  Heading(QStringLiteral("Assembly"));
  File(QString(), "Assembly", kAssemblyFilter);
  Heading(QStringLiteral("Key"));
  auto* key = Radio(QStringLiteral("Key file"));
  auto* container = Radio(QStringLiteral("Container"));
  // The flag is on for the key file and off for the container. The table's order differs from that
  // on the page, which is harmless because each entry names its own radio.
  m_binder.BindFlags({"UseKeyFile"}, {{container, {}}, {key, {"UseKeyFile"}}});
  File(QString(), "KeyFile", kKeyFilter);
  Edit(QString(), "Container");
}

// --- free-option runners ------------------------------------------------------------------

namespace {

// Puts the heading on the text box as a tooltip too, since the box itself has no label.
void FreeOptions(TOrvToolFormFrame& page, const QString& heading, QPlainTextEdit* memo) {
  Q_UNUSED(page);
  memo->setToolTip(heading);
}

}  // namespace

// Writes a whole constructor for pages that differ only in their class and heading: a text box for
// Options and a folder for StartDir. The heading must be a string literal, because QStringLiteral
// works at compile time.
#define ORV_FREE_OPTIONS_PAGE(cls, heading)                                                            \
  cls::cls(QWidget* parent) : TOrvToolFormFrame(parent) {                                              \
    Heading(QStringLiteral(heading));                                                                  \
    FreeOptions(*this, QStringLiteral(heading), Memo(QString(), "Options"));                           \
    Folder(QStringLiteral("Working folder"), "StartDir", QStringLiteral("Select the working folder")); \
  }
// All three pages use the property names Options and StartDir, so an action shown on one of them
// has to publish both.
ORV_FREE_OPTIONS_PAGE(TSNGenericFrame, "SN.EXE command line options")
ORV_FREE_OPTIONS_PAGE(TALGenericFrame, "AL.EXE command line options")
ORV_FREE_OPTIONS_PAGE(TASPdotNetIISInstallFrame, "ASPNET_REGIISS.EXE command line options")
#undef ORV_FREE_OPTIONS_PAGE

// --- COM interop ---------------------------------------------------------------------------

TOrvRegasmActionFrame::TOrvRegasmActionFrame(QWidget* parent) : TOrvToolFormFrame(parent) {
  Heading(QStringLiteral("RegAsm mode"));
  auto* reg = Radio(QStringLiteral("Register assembly"));
  auto* unreg = Radio(QStringLiteral("Unregister assembly"));
  // Gives the pair a defined state before the first read, so that the rule at the end starts from
  // register mode.
  reg->setChecked(true);
  Heading(QStringLiteral("Assembly"));
  File(QString(), "AssemblyPath", kAssemblyFilter);
  Heading(QStringLiteral("Options"));
  // Box gives a check box with no property of its own; its state goes into RegAsmMode below, while
  // the file name beside it has its own property.
  auto* regBox = Box(QStringLiteral("Generate reg file (/reg):"));
  QLineEdit* regFile = File(QString(), "GenRegFile", QStringLiteral("Reg File (*.reg)|*.reg"));
  auto* tlbBox = Box(QStringLiteral("Generate and register type library (/tlb):"));
  File(QString(), "ExportToTLB", QStringLiteral("TypeLibrary File (*.tlb)|*.tlb"));
  Check(QStringLiteral("Create a codebase entry in the registry"), "Codebase");
  Check(QStringLiteral("Only refer to already registered type libraries"), "Registered");
  Check(QStringLiteral("Suppres the Microsoft startup banner"), "NoLogo");
  Check(QStringLiteral("Suppress success messages"), "Silent");
  Check(QStringLiteral("Verbose output"), "Verbose");
  // Each box unticks the other, yet both may be off, which radios would not allow. There is no
  // endless loop, because unticking arrives with on false and does nothing.
  connect(regBox, &QCheckBox::toggled, this, [tlbBox](bool on) {
    if (on) tlbBox->setChecked(false);
  });
  connect(tlbBox, &QCheckBox::toggled, this, [regBox](bool on) {
    if (on) regBox->setChecked(false);
  });
  // Unregistering writes no reg file, so that box and its field are greyed. The type library box
  // stays usable in both modes and only changes its caption.
  const auto rule = [=] {
    const bool unregister = unreg->isChecked();
    regBox->setEnabled(!unregister);
    regFile->setEnabled(!unregister);
    tlbBox->setText(unregister ? QStringLiteral("Unregister type library (/tlb):")
                               : QStringLiteral("Generate and register type library (/tlb):"));
  };
  // Listening to one radio is enough: whichever of the two is clicked, this one changes state.
  connect(unreg, &QRadioButton::toggled, this, rule);
  m_binder.BindCustom(
      "RegAsmMode",
      [=](const QVariant& v) {
        const int mode = v.toInt();
        // Qt ignores setChecked(false) on the checked button of an exclusive group, so this line
        // alone cannot leave unregister mode. Checking the other radio on the next line does.
        unreg->setChecked(mode == TRegAsmModeUnregister);
        reg->setChecked(mode != TRegAsmModeUnregister);
        // Mode 2 ticks the reg box and mode 3 the type library box; 0 and 1 clear both. Each box
        // is set explicitly, so nothing is left over from the action read before.
        regBox->setChecked(mode == TRegAsmModeRegFile);
        tlbBox->setChecked(mode == TRegAsmModeTlb);
      },
      [=] {
        // Unregister is tested first, because the reg box may still be ticked while it is greyed
        // and must not count then.
        if (unreg->isChecked()) return QVariant(TRegAsmModeUnregister);
        if (regBox->isChecked()) return QVariant(TRegAsmModeRegFile);
        return QVariant(tlbBox->isChecked() ? TRegAsmModeTlb : 0);
      });
  m_binder.BindCustom(
      "UnregisterTlb",
      [=](const QVariant& v) {
        // Depends on RegAsmMode having been read, as it looks at the radio. It only adds a tick:
        // in register mode the box already shows whether the mode was 3, and the stored flag is
        // left out of account.
        if (unreg->isChecked() && v.toBool()) tlbBox->setChecked(true);
      },
      [=] { return QVariant(tlbBox->isChecked()); });
  // Sets the caption and the enabled state for register mode, which no signal has announced.
  rule();
}

TTLBExportFrame::TTLBExportFrame(QWidget* parent) : TOrvToolFormFrame(parent) {
  File(QStringLiteral("Assembly"), "AssemblyName", kAssemblyFilter);
  File(QStringLiteral("Type library output file"), "OutputFile", QStringLiteral("TypeLibrary Files (*.tlb)|*.tlb"));
  File(QStringLiteral("Capitalization file"), "NamesCaseFile",
       QStringLiteral("Capitalization File (*.txt)|*.txt|All Files|*.*"));
  Check(QStringLiteral("Don't display Logo"), "NoLogo");
  Check(QStringLiteral("Don't display success messages"), "Silent");
}

TTLBImportFrame::TTLBImportFrame(QWidget* parent) : TOrvToolFormFrame(parent) {
  File(QStringLiteral("Type library name"), "TypeLibraryName",
       QStringLiteral("TLB & DLL Files (*.tlb;*.dll)|*.tlb;*.dll|TLB Files (*.tlb)|*.tlb|DLL Files (*.dll)|*.dll|All "
                      "Files|*.*"));
  File(QStringLiteral("Assembly output file"), "AssemblyOutFile",
       QStringLiteral("Assemblies (*.dll, *.exe)|*.dll;*.exe|All Files|*.*"));
  Edit(QStringLiteral("Resource ID"), "ResourceID");
  Edit(QStringLiteral("Namespace"), "Namespace");
  Edit(QStringLiteral("Version number of assembly"), "AsmVersion");
  Check(QStringLiteral("Produce interfaces without runtime security checks (/unsafe)"), "AllowUnsafe");
  Check(QStringLiteral("Produce a primary interop assembly (/primary)"), "Primary");
  Check(QStringLiteral("Import SAFEARRAY as System.Array (/sysarray)"), "SysArray");
  Check(QStringLiteral("Apply the [out, retval] parameter transformation to methods of disp only interfaces"),
        "Transform");
}

// Collects reference assemblies in a text box, one on each line. The entry field and its buttons
// only help to fill it.
TTLBImportReferencesFrame::TTLBImportReferencesFrame(QWidget* parent) : TOrvToolFormFrame(parent, false) {
  Check(QStringLiteral("Only use assemblies specified here"), "StrictRef");
  QPlainTextEdit* memo = Memo(QString(), "References");
  // Not bound to a property: a name becomes part of References once Add has moved it to the text
  // box.
  auto* entry = new QLineEdit(this);
  auto* browse = new QPushButton(QStringLiteral("..."), this);
  auto* add = new QPushButton(QStringLiteral("Add"), this);
  auto* row = new QHBoxLayout;
  row->addWidget(entry, 1);
  row->addWidget(browse);
  row->addWidget(add);
  AddRow(row);
  connect(browse, &QPushButton::clicked, this, [this, entry] { GetFile(Current(), entry, kAssemblyFilter); });
  connect(add, &QPushButton::clicked, this, [memo, entry] {
    // appendPlainText starts a new paragraph, so each added name gets its own line without
    // handling line breaks here.
    memo->appendPlainText(entry->text());
    entry->clear();
  });
}

TTLBImportSNFrame::TTLBImportSNFrame(QWidget* parent) : TOrvToolFormFrame(parent, false) {
  File(QStringLiteral("Public key file"), "PublicKeyFile", QStringLiteral("Key File (*.snk)|*.snk|All Files|*.*"));
  File(QStringLiteral("Key file"), "KeyFile", QStringLiteral("Key File (*.snk)|*.snk|All Files|*.*"));
  File(QStringLiteral("Key container"), "KeyContainer", kAllFiles);
  Check(QStringLiteral("Delay sign"), "DelaySign");
}

TTLBImpLoggingFrame::TTLBImpLoggingFrame(QWidget* parent) : TOrvToolFormFrame(parent, false) {
  Check(QStringLiteral("Supress logo (/nologo)"), "NoLogo");
  Check(QStringLiteral("Suppress all output except errors (/silent)"), "Silent");
  Check(QStringLiteral("Display extra information (/verbose)"), "Verbose");
}

// --- resgen --------------------------------------------------------------------------------

namespace {
const QString kResourceFilter =
    QStringLiteral("Compatible Files (*.txt *.resources *.resx)|*.txt;*.resources;*.resx|All Files|*.*");
}

TResGenFrame::TResGenFrame(QWidget* parent) : TOrvToolFormFrame(parent) {
  File(QStringLiteral("Output file"), "OutputFile",
       QStringLiteral("Resources (*.resources)|*.resources|ResX Files (*.resx)|*.resx|Text Files (*.txt)|*.txt|All "
                      "Files (*.*)|*.*"))
      ->setToolTip(QStringLiteral("Ignored if using multiple input files"));
  File(QStringLiteral("Type assembly"), "TypeAssemblyFileName", QStringLiteral("Assemblies|*.dll;*.exe|All Files|*.*"));
  QCheckBox* create = Check(QStringLiteral("Create a strongly-typed resource class file"), "CreateClassFile");
  // Built by hand, as the read needs a match that disregards letter case and a fallback for
  // unknown names.
  QComboBox* language = new QComboBox(this);
  language->addItems({QStringLiteral("C#"), QStringLiteral("VisualBasic")});
  AddRow(QStringLiteral("Language"), language);
  m_binder.BindCustom(
      "ClassLanguage",
      [language](const QVariant& v) {
        // MatchFixedString ignores case, so a stored "c#" finds "C#". A name that is not listed,
        // or an empty one, gives -1 and ends on the first entry, which the next write then stores.
        const int at = language->findText(v.toString(), Qt::MatchFixedString);
        language->setCurrentIndex(at < 0 ? 0 : at);
      },
      [language] { return QVariant(language->currentText()); });
  // The calls inside the braces also create the rows. C++ evaluates a braced list from left to
  // right, so the page shows namespace, class, file and public flag in this order.
  EnableWith(create, {language, Edit(QStringLiteral("Namespace"), "Namespace"),
                      Edit(QStringLiteral("Class"), "StrongClassName"),
                      File(QStringLiteral("File"), "ClassFileName", kResourceFilter),
                      Check(QStringLiteral("Public Class"), "IsPublicClass")});
  Folder(QStringLiteral("Working directory"), "WorkingDirectory", QStringLiteral("Select Directory"));
}

// Keeps the input files in a list with an entry field above it. The list is what is stored, and
// the entry field feeds it through Add or when the page is written.
TResGenInputFrame::TResGenInputFrame(QWidget* parent) : TOrvToolFormFrame(parent, false) {
  auto* entry = Named(new QLineEdit(this), "edtInputFile");
  auto* browse = Named(new QPushButton(QStringLiteral("..."), this), "btnInputFile");
  auto* entryRow = new QHBoxLayout;
  entryRow->addWidget(entry, 1);
  entryRow->addWidget(browse);
  AddRow(entryRow);
  auto* files = Named(new QListWidget(this), "lstInputFiles");
  auto* add = Named(new QPushButton(QStringLiteral("Add"), this), "btnAdd");
  auto* remove = Named(new QPushButton(QStringLiteral("Remove"), this), "btnRemove");
  auto* clear = Named(new QPushButton(QStringLiteral("Clear"), this), "btnClear");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(add);
  buttons->addWidget(remove);
  buttons->addWidget(clear);
  buttons->addStretch(1);
  AddRow(QString(), files);
  AddRow(buttons);
  AddRow(QString(),
         new QLabel(QStringLiteral("Multiple input file support only available when using SDK versions above 2.0."), this));
  connect(browse, &QPushButton::clicked, this, [this, entry] { GetFile(Current(), entry, kResourceFilter); });
  // Does two jobs: a name in the entry field is moved to the list, and with an empty field the
  // button opens the file dialog and adds the chosen file directly.
  connect(add, &QPushButton::clicked, this, [this, entry, files] {
    if (!entry->text().isEmpty()) {
      files->addItem(entry->text());
      entry->clear();
      return;
    }
    QString chosen;
    if (ActionBrowseForFile(this, QStringLiteral("Select File"), kResourceFilter, QString(), chosen))
      files->addItem(chosen);
  });
  // Deleting a QListWidgetItem also takes it out of its list. With no current item the pointer is
  // null, and deleting null does nothing.
  connect(remove, &QPushButton::clicked, this, [files] { delete files->currentItem(); });
  connect(clear, &QPushButton::clicked, files, &QListWidget::clear);
  m_binder.BindCustom(
      "InputFiles",
      [files](const QVariant& v) {
        // addItems appends, so without clearing first a second read would show the files of both
        // reads.
        files->clear();
        files->addItems(v.toStringList());
      },
      [entry, files] {
        // A file typed but not added is what the user meant too; taken once, so a second write adds nothing.
        if (!entry->text().isEmpty()) {
          // Moving the text into the list before the loop puts it last in the result and shows the
          // user that it was taken.
          files->addItem(entry->text());
          entry->clear();
        }
        QStringList list;
        // Reads the rows from top to bottom, so the stored order is the one on the screen.
        for (int i = 0; i < files->count(); ++i) list << files->item(i)->text();
        return QVariant(list);
      });
}

// --- aspnet_compiler -----------------------------------------------------------------------

TASPNetCompilerFrame::TASPNetCompilerFrame(QWidget* parent) : TOrvToolFormFrame(parent) {
  Heading(QStringLiteral("Application"));
  auto* metabase = Radio(QStringLiteral("Full IIS metabase path: (-m)"));
  Edit(QString(), "FullMetabasePath");
  auto* isVirtual = Radio(QStringLiteral("IIS virtual path: (-v)"));
  QLineEdit* virtualPath = Edit(QString(), "VirtualDirPath");
  // The physical directory is a second question with its own pair of radios. In one group,
  // choosing a directory would uncheck the virtual path it belongs to.
  NewGroup();
  auto* byIIS = Radio(QStringLiteral("Physical directory determined by IIS (default site)"));
  auto* physical = Radio(QStringLiteral("Use physical directory: (-p)"));
  QLineEdit* physicalPath = Folder(QString(), "PhysicalDirPath", QStringLiteral("Select Physical Directory"));
  // The browse button is made inside Folder, so it is fetched by name: "btn" and the property. If
  // the property is renamed, this string has to follow, since the rule below uses the pointer
  // without a test.
  auto* physicalBrowse = findChild<QPushButton*>(QStringLiteral("btnPhysicalDirPath"));
  // Both pairs get a checked button before the rule first runs: virtual path, with the directory
  // determined by IIS.
  isVirtual->setChecked(true);
  byIIS->setChecked(true);
  // A chain: the virtual path follows its radio, the two physical radios follow the
  // virtual path, and the physical folder follows its radio.
  const auto rule = [=] {
    virtualPath->setEnabled(isVirtual->isChecked());
    // Must come after the line above, because it takes its answer from the field just set. In
    // metabase mode this greys the whole physical part.
    byIIS->setEnabled(virtualPath->isEnabled());
    physical->setEnabled(virtualPath->isEnabled());
    const bool folder = physical->isEnabled() && physical->isChecked();
    physicalPath->setEnabled(folder);
    physicalBrowse->setEnabled(folder);
  };
  // The metabase radio needs no connection of its own; choosing it unchecks this one, which sends
  // the signal.
  connect(isVirtual, &QRadioButton::toggled, this, rule);
  connect(physical, &QRadioButton::toggled, this, rule);
  rule();
  m_binder.BindCustom(
      "UsePathSpecifier",
      [=](const QVariant& v) {
        // One value sets both pairs: 0 gives virtual path and IIS, 1 metabase and IIS, 2 virtual
        // path and physical directory. Any other value is shown like 0.
        const int mode = v.toInt();
        (mode == TASPPathMetabase ? metabase : isVirtual)->setChecked(true);
        (mode == TASPPathVirtualPhysical ? physical : byIIS)->setChecked(true);
      },
      [=] {
        // Tested first, because the physical radio may still be checked while it is greyed. In
        // metabase mode the result is 1 whatever that radio says.
        if (!isVirtual->isChecked()) return QVariant(TASPPathMetabase);
        return QVariant(physical->isChecked() ? TASPPathVirtualPhysical : 0);
      });
  Folder(QStringLiteral("Starting directory:"), "StartingDirectory", QStringLiteral("Select Starting Directory"));
}

// Chooses between compiling in place and compiling to a folder. Most options follow the target
// radio, while the full rebuild box follows it the other way round.
TASPNetTargetFrame::TASPNetTargetFrame(QWidget* parent) : TOrvToolFormFrame(parent, false) {
  Heading(QStringLiteral("Target output directory"));
  auto* inPlace = Radio(QStringLiteral("Compile the application in-place"));
  auto* toTarget = Radio(QStringLiteral("Compile the application to target directory:"));
  m_binder.BindFlags({"UseTargetDir"}, {{inPlace, {}}, {toTarget, {"UseTargetDir"}}});
  QLineEdit* target = Folder(QString(), "TargetDirPath", QStringLiteral("Select Target Directory"));
  QCheckBox* updatable = Check(QStringLiteral("Create updatable application (-u)"), "MakeUpdatable");
  QCheckBox* overwrite = Check(QStringLiteral("Overwrite the target directory (-f)"), "Overwrite");
  QCheckBox* debug = Check(QStringLiteral("Emit debug information (-d)"), "Debug");
  // Created without a property, because its value is bound by hand at the end, where the target
  // radio has a say in it.
  auto* rebuild = Named(Box(QStringLiteral("Fully rebuild target application (-c)")), "chkFullRebuild");
  QCheckBox* fixed = Check(QStringLiteral("Use fixed names for compiled assemblies (-fixednames)"), "FixedNames");
  Check(QStringLiteral("Show error stack if fails to compile (-errorstack)"), "ErrorStack");
  inPlace->setChecked(true);
  // The browse button is fetched by the name made from the property. The rebuild box is left out
  // of this list on purpose, since it is enabled exactly when these are not.
  EnableWith(toTarget, {target, findChild<QPushButton*>(QStringLiteral("btnTargetDirPath")), updatable, overwrite,
                        debug, fixed});
  // A compile to a new folder is always a full one: -c is only a choice in place.
  const auto rule = [toTarget, rebuild] {
    // Choosing the target folder greys the box and ticks it. Going back to a compile in place
    // enables it again but leaves the tick for the user to remove.
    rebuild->setEnabled(!toTarget->isChecked());
    if (toTarget->isChecked()) rebuild->setChecked(true);
  };
  connect(toTarget, &QRadioButton::toggled, this, rule);
  // Runs once for the in-place start, where it leaves the box enabled and unticked.
  rule();
  // Read after UseTargetDir, so the box shows ticked for a target folder whatever is stored.
  m_binder.BindCustom(
      "FullRebuild", [rebuild, toTarget](const QVariant& v) { rebuild->setChecked(v.toBool() || toTarget->isChecked()); },
      [rebuild] { return QVariant(rebuild->isChecked()); });
}

TASPNetStrongNameFrame::TASPNetStrongNameFrame(QWidget* parent) : TOrvToolFormFrame(parent, false) {
  Heading(QStringLiteral("Create strong name assembly"));
  // The captions stand in the order of TStrongName, so index 1 is the key file and 2 the key
  // container.
  const auto radios = Choice("UseStrongName", {QStringLiteral("Do not sign assembly with strong name key"),
                                               QStringLiteral("Use strong name key file: (-keyfile)"),
                                               QStringLiteral("Use strong name key container: (-keycontainer)")});
  File(QString(), "KeyFilePath", QStringLiteral("Key File (*.snk)|*.snk|All Files|*.*"));
  Edit(QString(), "KeyContainerName");
  EnableWith(radios[2], {Check(QStringLiteral("Allow partially trusted callers (-aptca)"), "AllowPartiallyTrusted"),
                         Check(QStringLiteral("Do not fully sign assembly at creation (-delaysign)"), "DelaySigning")});
}

// --- ngen ----------------------------------------------------------------------------------

TNGen20AssemblyFrame::TNGen20AssemblyFrame(QWidget* parent) : TOrvToolFormFrame(parent) {
  auto* byFile = Radio(QStringLiteral("Specify assembly by file:"));
  File(QString(), "AssemblyPath", QStringLiteral("Executables, Libraries (*.exe,*.dll)|*.exe;*.dll|All Files|*.*"),
       QStringLiteral("Select Assembly"));
  auto* byName = Radio(QStringLiteral("Specify an assembly in the global assembly cache:"));
  Memo(QStringLiteral("(To select specific assembly properties, separate them with commas, ie: MyAssemblyName,\n"
                      " Version=2.1.0, processorArchitecture=MSIL)"),
       "AssemblyName");
  // The file path is the choice with the flag off, which is also the default of the ngen assembly
  // actions.
  m_binder.BindFlags({"UseAssemblyName"}, {{byFile, {}}, {byName, {"UseAssemblyName"}}});
}

// Serves both the install and the uninstall action. They share these options apart from the queue
// priority, which ReadActionData shows or hides to suit the action.
TNGen20OptionsFrame::TNGen20OptionsFrame(QWidget* parent) : TOrvToolFormFrame(parent, false) {
  Heading(QStringLiteral("Scenarios"));
  Check(QStringLiteral("Generate images for use with a debugger (/Debug)"), "Debug");
  Check(QStringLiteral("Generate images for use with a profiler (/Profile)"), "Profile");
  Check(QStringLiteral("Minimise the native image dependencies that are generated (/NoDependencies)"), "NoDep");
  Heading(QStringLiteral("Configuration"));
  QCheckBox* exe = Check(QStringLiteral("Configure using executable assembly (/ExeConfig:)"), "UseExecConfig");
  // The callback ticks the box that belongs to this field, found by "chk" and the property name.
  // The tick in turn clears the appbase box through the connections below.
  File(QString(), "ExeConfigPath", QStringLiteral("Executables|*.exe|All Files|*.*"), QStringLiteral("Select Executable"),
       [this] { findChild<QCheckBox*>(QStringLiteral("chkUseExecConfig"))->setChecked(true); });
  QCheckBox* base = Check(QStringLiteral("Configure using appbase directory (/AppBase:)"), "UseAppBase");
  Folder(QString(), "AppBasePath", QStringLiteral("Select App Base Directory"),
         [this] { findChild<QCheckBox*>(QStringLiteral("chkUseAppBase"))->setChecked(true); });
  // The page keeps the two exclusive; the action passes whatever is stored.
  connect(exe, &QCheckBox::toggled, this, [base](bool on) {
    if (on) base->setChecked(false);
  });
  // The mirror of the connection above. As neither does anything on unticking, both boxes may be
  // off and no configuration is used.
  connect(base, &QCheckBox::toggled, this, [exe](bool on) {
    if (on) exe->setChecked(false);
  });
  Heading(QStringLiteral("Options"));
  Check(QStringLiteral("Queue for execution by the native image service (/queue)"), "Queued");
  // Shown for the install command only (ReadActionData); the list's index is the priority less one.
  m_priority = Named(new QComboBox(this), "cmbQueuePriority");
  // The order is the meaning: the number in front is the index plus one, and a stored 3 selects
  // the last entry. A stored 0 would give index -1, which is no selection.
  m_priority->addItems({QStringLiteral("1 (highest)"), QStringLiteral("2"), QStringLiteral("3 (lowest)")});
  AddRow(QStringLiteral("... with priority"), m_priority);
  m_binder.BindCustom(
      "QueuePriority", [this](const QVariant& v) { m_priority->setCurrentIndex(v.toInt() - 1); },
      [this] {
        // Returns an invalid QVariant while the row is hidden, as with uninstall, whose action has
        // no QueuePriority property to take a number.
        if (!m_priorityShown || m_priority->currentIndex() < 0) return QVariant();
        return QVariant(m_priority->currentIndex() + 1);
      });
  Check(QStringLiteral("Verbose execution (/verbose)"), "Verbose");
}

void TNGen20OptionsFrame::ReadActionData(TOrvAction* action) {
  // An action of another type gives null here, and the priority is then treated as not shown.
  auto* ngen = qobject_cast<TOrvNGen20BaseAction*>(action);
  // Hiding the row moves "Verbose" up to its place.
  m_priorityShown = ngen && ngen->GetNGenCommand() == QLatin1String("install");
  SetRowVisible(m_priority, m_priorityShown);
  // The flag and the row are settled first, so the values are read into a page that already has
  // the right shape for this action.
  TOrvToolFormFrame::ReadActionData(action);
}

TNGen20UpdateFrame::TNGen20UpdateFrame(QWidget* parent) : TOrvToolFormFrame(parent) {
  Check(QStringLiteral("Queue for execution by the native image service (/queue)"), "Queued");
  Check(QStringLiteral("Verbose execution (/verbose)"), "Verbose");
}

// --- regsvcs and ilasm --------------------------------------------------------------------

TRegSvcsFrame::TRegSvcsFrame(QWidget* parent) : TOrvToolFormFrame(parent, false) {
  Heading(QStringLiteral("Assembly"));
  QLineEdit* assembly = File(QString(), "AssemblyFile", QStringLiteral("DLL Files (*.dll)|*.dll|All Files (*.*)|*.*"),
                             QStringLiteral("Select Assembly to Register"));
  Heading(QStringLiteral("RegSvcs mode"));
  // The captions stand in the order of TSvcCreateMode, from find or create at 0 to uninstall at 3.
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
    // Read at each click, so it follows an assembly changed since the page was opened. The text is
    // expanded first, as it may contain variables.
    const QString folder = OrvFolderOf(OrvExpandForPage(Current(), assembly->text(), QString()));
    // Where the dialog starts: at the present type library if there is one, otherwise in the
    // assembly's folder.
    QString file = tlb->text().isEmpty() ? folder : OrvExpandForPage(Current(), tlb->text(), QString());
    if (!ActionBrowseForFile(this, QStringLiteral("Select Type Library File"),
                             QStringLiteral("TLB files (*.tlb)|*.tlb|All Files (*.*)|*.*"), QString(), file))
      return;
    // Only a file inside that folder is shortened; one chosen elsewhere keeps its full path. If no
    // folder is known, the path is left whole.
    if (!folder.isEmpty() && file.startsWith(folder, Qt::CaseSensitive)) file = file.mid(folder.size());
    tlb->setText(file);
  });
}

namespace {

// A number field shown with thousands grouped, as image bases and flags are read.
QSpinBox* Number(TOrvToolFormFrame& page, TOrvPageBinder& binder, const char* property) {
  // Creates the field, gives it a row and binds it in one step, for the four numeric overrides of
  // the assembler page.
  auto* spin = new QSpinBox(&page);
  spin->setObjectName(QLatin1String("spn") + QLatin1String(property));
  // Must be set before a value arrives. QSpinBox starts with a range of 0 to 99 and clamps to it,
  // so an image base of 4194304 would become 99.
  spin->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  // Affects the display only: 4194304 appears with the separators of the user's locale, and the
  // bound value stays a plain integer.
  spin->setGroupSeparatorShown(true);
  page.AddRow(QString(), spin);
  binder.Bind(property, spin);
  return spin;
}

}  // namespace

TMSILAssemblerFrame::TMSILAssemblerFrame(QWidget* parent) : TOrvToolFormFrame(parent, false) {
  Heading(QStringLiteral("Source file(s)"));
  auto* sources = Named(new QPlainTextEdit(this), "memSourceFile");
  AddRow(QString(), new QLabel(QStringLiteral("(Put each source file on a new line)"), this));
  AddRow(QString(), sources);
  m_binder.BindCustom(
      "SourceFile", [sources](const QVariant& v) { sources->setPlainText(v.toString()); },
      [sources] { return QVariant(sources->toPlainText().trimmed()); });
  auto* addFile = Named(new QPushButton(QStringLiteral("Add file..."), this), "btnAddFile");
  AddRow(QString(), addFile);
  // The dialog starts where the last file added while the page is open was.
  auto lastAdded = std::make_shared<QString>();
  // The shared pointer is copied into the lambda, so the string it points to lives as long as the
  // connection and keeps its value from click to click.
  connect(addFile, &QPushButton::clicked, this, [this, sources, lastAdded] {
    // A copy goes to the dialog, which both starts from it and returns the choice in it. On cancel
    // the remembered file stays unchanged.
    QString file = *lastAdded;
    if (!ActionBrowseForFile(this, QStringLiteral("Select Source File"),
                             QStringLiteral("MSIL Source Files (*.il)|*.il|All Files (*.*)|*.*"), QString(), file))
      return;
    *lastAdded = file;
    AppendLine(sources, file);
  });
  File(QStringLiteral("Resource file (optional):"), "ResourceFile",
       QStringLiteral("Resource Files (*.res)|*.res|All Files (*.*)|*.*"), QStringLiteral("Select Resource File"));
  File(QStringLiteral("Output file (optional):"), "OutputFile",
       QStringLiteral("Executables, DLL files (*.exe,*.dll)|*.exe;*.dll|All Files (*.*)|*.*"),
       QStringLiteral("Select Output File"));
  Heading(QStringLiteral("Compiler options"));
  auto* exe = Radio(QStringLiteral("Create executable file (/exe)"));
  auto* dll = Radio(QStringLiteral("Create DLL library file (/dll)"));
  // Executable is the choice with the flag off, so a new action builds an .exe.
  m_binder.BindFlags({"BuildDLL"}, {{exe, {}}, {dll, {"BuildDLL"}}});
  Check(QStringLiteral("Generate debug info (/debug)"), "Debug");
  Check(QStringLiteral("Suppress assembler progress output (/quiet)"), "Quiet");
  Heading(QStringLiteral("Directive overrides"));
  // Each override is a box and a number bound separately. A number can therefore stay stored while
  // its box is off, ready for when it is ticked again.
  Check(QStringLiteral("Override image base (/base)"), "OverrideImageBase");
  Number(*this, m_binder, "ImageBase");
  Check(QStringLiteral("Override alignment (/alignment)"), "OverrideFileAlignment");
  Number(*this, m_binder, "FileAlignment");
  Check(QStringLiteral("Override image flags (/flags)"), "OverrideImageFlags");
  Number(*this, m_binder, "ImageFlags");
  Check(QStringLiteral("Override image subsytem (/subsystem)"), "OverrideImageSubsystem");
  Number(*this, m_binder, "ImageSubsystem");
  Check(QStringLiteral("Sign with key (/key):"), "UseKey");
  Edit(QString(), "Key")
      ->setPlaceholderText(QStringLiteral(
          "(Specify a Key File name or a Key Source. If specifying a Key Source use the format @SourceName.)"));
}

// --- NAnt ----------------------------------------------------------------------------------

TNAntFrame::TNAntFrame(QWidget* parent) : TOrvToolFormFrame(parent, false) {
  File(QStringLiteral("Build file:"), "BuildFile",
       QStringLiteral("Build Files (*.build)|*.build|XML Files (*.xml)|*.xml|Text Files (*.txt)|*.txt|All files|*.*"));
  Edit(QStringLiteral("Targets"), "Targets")->setToolTip(QStringLiteral("separate multiple targets with spaces"));
  Edit(QStringLiteral("Target framework:"), "Framework");
  // NAnt takes a property more than once; the read leaves a row ready for the next one.
  Grid(*this, "Properties", QStringLiteral("Property"), QStringLiteral("Value"),
       {.uniqueNames = false, .emptyRowAfterRead = true});
  Items(QStringLiteral("Logging level:"), "LogLevel",
        {QStringLiteral("Quiet"), QStringLiteral("Normal"), QStringLiteral("Verbose"), QStringLiteral("Debug")}, false);
  Items(QStringLiteral("Indentation level:"), "IndentLevel",
        {QStringLiteral("<default>"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
         QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")},
        false);
  Check(QStringLiteral("Suppress display of logo banner"), "NoLogo");
  Check(QStringLiteral("Output to log file"), "OutputToLog");
  File(QStringLiteral("Log file:"), "LogFile", kAllFiles);
}

// --- AssemblyInfo --------------------------------------------------------------------------

TAssemblyInfoUpdaterFrame::TAssemblyInfoUpdaterFrame(QWidget* parent) : TOrvToolFormFrame(parent, false) {
  // Holds a list setting as text: the entries a and b are shown as two lines and split into two
  // entries again on writing.
  auto* files = Named(new QPlainTextEdit(this), "memSelection");
  files->setToolTip(QStringLiteral("(Place each AssemblyInfo file on a new line.)"));
  AddRow(QString(), new QLabel(QStringLiteral("File(s)"), this));
  AddRow(QString(), files);
  m_binder.BindCustom(
      "Selection", [files](const QVariant& v) { files->setPlainText(v.toStringList().join(u'\n')); },
      [files] {
        QStringList lines = files->toPlainText().split(u'\n');
        // Drops lines that are empty or only blanks, such as the one after a final line break. The
        // lines that stay are stored as typed, outer blanks included.
        lines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
        return QVariant(lines);
      });
  auto* addFile = Named(new QPushButton(QStringLiteral("Add File..."), this), "btnAddFile");
  AddRow(QString(), addFile);
  connect(addFile, &QPushButton::clicked, this, [this, files] {
    QStringList lines = files->toPlainText().split(u'\n');
    // "a.cs" with a final line break splits into two parts, the second empty; removing that makes
    // a.cs the last line. The size test keeps at least one entry, since an empty text splits into
    // one empty string and constLast needs an element.
    if (lines.size() > 1 && lines.constLast().isEmpty()) lines.removeLast();  // a final line break ends a line
    // Starts the dialog in the folder of the last file listed, the place where another one is most
    // likely to be.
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
  // One property set serves both version attributes, so there is a single list for the two boxes
  // above.
  TPropertySetCombo* sets = SetCombo(this, m_binder, "PropertySetForVersion", OrvDotNetPropertySetKinds());
  AddRow(QString(), sets);
  // Not done with EnableWith, which follows one box: here the list has to stay enabled until both
  // boxes are off.
  const auto rule = [=] { sets->setEnabled(version->isChecked() || fileVersion->isChecked()); };
  connect(version, &QCheckBox::toggled, this, rule);
  connect(fileVersion, &QCheckBox::toggled, this, rule);
  rule();
  Check(QStringLiteral("Fully Qualify propertyset attributes"), "FullyQualifyPropSet");
}

TAssemblyInfoUpdaterEntriesFrame::TAssemblyInfoUpdaterEntriesFrame(QWidget* parent) : TOrvToolFormFrame(parent, false) {
  // A file may carry an attribute more than once (InternalsVisibleTo, say).
  TOrvNameValueGrid* grid = Grid(*this, "Attributes", QStringLiteral("Attribute"), QStringLiteral("Value"),
                                 {.uniqueNames = false, .dropBlankNames = true});
  // Hands the grid an editor for its values. The text goes in and comes back through the
  // reference, and the returned result of EditText tells the grid how the dialog ended.
  grid->SetValueEditor([this](QString& text) {
    // The page may have no current action, and then the editor opens with no variables to offer.
    const QStringList variables = Current() ? Current()->GetVariablesList(false) : QStringList();
    return OrvUIServices(this).EditText(this, QStringLiteral("Value"), text, variables);
  });
}

TAssemblyInfoToPropSetFrame::TAssemblyInfoToPropSetFrame(QWidget* parent) : TOrvToolFormFrame(parent, false) {
  // SetCombo binds the list as it creates it, so placing it in a row is all that is left to do.
  AddRow(QStringLiteral("Property set"), SetCombo(this, m_binder, "PropertySetName", OrvDotNetPropertySetKinds()));
  File(QStringLiteral("AssemblyInfo file"), "AssemblyInfoPath", kAssemblyInfoFilter);
  Check(QStringLiteral("Fail if a complete AssemblyVersion attribute is not present"), "FailIncompleteVersion");
  Check(QStringLiteral("Fail if no properties are assigned"), "FailNoProperties");
}

TDotNetComRefFrame::TDotNetComRefFrame(QWidget* parent) : TOrvToolFormFrame(parent, false) {
  File(QStringLiteral("Project file"), "ProjectFile",
       QStringLiteral("C# Project Files (*.csproj)|*.csproj|VB.NET Project Files (*.vbproj)|*.vbproj|J# Project Files "
                      "(*.vjsproj)|*.vjsproj"));
  Edit(QStringLiteral("Reference name"), "ReferenceName")
      ->setToolTip(QStringLiteral("should be as it appears in the references section in Visual Studio"));
  Edit(QStringLiteral("ProgID"), "ProgID")
      ->setToolTip(QStringLiteral("should be in the format Typlib.ClassName - e.g. Word.Document"));
}
