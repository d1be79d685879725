/*
 * Edits the main settings of a Delphi compile action and keeps its sibling pages in step.
 * ReadActionData fills the widgets under m_loading, then announces the version and, by timer, the
 * settings source; WriteActionData stores the widgets back. User changes of version, platform,
 * configuration or source go out through OrvNotifyDelphiEditFrames. An edited project path
 * restarts a timer that ends in LoadProject, which finds the settings file, refills the
 * configuration names and looks for an icon. Expressions are expanded and configuration names
 * reloaded inside Attempt, which turns exceptions into text.
 */
#include "PlugIns/DelphiPackage/Pages/OrvProjectFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "Core/Platform/OrvRegistryStore.h"
#include "PlugIns/DelphiPackage/BuildDelphi/OrvDelphiCompiler.h"
#include "PlugIns/DelphiPackage/Resources/OrvDelphiProjectResources.h"
#include "PlugIns/DelphiPackage/ProjectFiles/OrvDelphiSettingsLoader.h"
#include "PlugIns/DelphiPackage/ProjectFiles/OrvDelphiXMLUtils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// Captions and patterns alternate between the bars. BrowseProject stores the chosen filter in the
// registry as a number, so reordering the entries would change what a stored number selects.
const QString kProjectFilter = QStringLiteral(
    "Delphi Project Files (*.dpr)|*.dpr|Delphi Package Files (*.dpk)|*.dpk|Delphi Unit Files (*.pas)|*.pas|"
    "Delphi Packages and Projects (*.dpk, *.dpr)|*.dpk;*.dpr|All Delphi Files|*.dpk;*.dpr;*.pas");

// What went wrong, from either of the failures the host and the XML layer raise.
template <class F>
bool Attempt(F&& f, QString& error) {
  // Returns false and fills error when f throws one of the two caught kinds; on success error
  // keeps its old content. Whatever f changed before it threw stays changed.
  try {
    f();
    return true;
  } catch (const EFailAction& e) {
    error = e.Message();
  } catch (const std::exception& e) {
    error = QString::fromUtf8(e.what());
  }
  return false;
}

// Returns the last suffix with its dot, so "App.dpr" gives ".dpr", and an empty string when there
// is none. Case is kept, and callers fold it before comparing.
QString Extension(const QString& fileName) {
  const QString suffix = QFileInfo(fileName).suffix();
  return suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
}

QString Folder(const QString& fileName) { return QFileInfo(fileName).absolutePath(); }

}  // namespace

QStringList DelphiProjectConfigNames(TCompilerVersion version, const QString& settingsFile) {
  // Loading comes before the version check, so a failure can surface for any version. The callers
  // reach this through ReloadConfigNames, inside Attempt. A version outside both branches gives an
  // empty list.
  const std::unique_ptr<TOrvXmlDocument> doc =
      LoadXmlDocument(settingsFile, QStringLiteral("Error loading project settings file : "), true);
  QStringList names;
  // In this format the names sit only inside the conditions of the property groups; the later
  // format lists them as elements of their own.
  if (version == Delphi2007) {
    for (const TOrvXmlNode& group : SelectElements(*doc, QStringLiteral("/def:Project/def:PropertyGroup[@Condition]"))) {
      const QString condition = group.Attribute(QStringLiteral("Condition"));
      const qsizetype bar = condition.lastIndexOf(QLatin1Char('|'));
      if (bar < 0) continue;  // "'$(Configuration)' == ''" names no configuration
      // Takes the text between the last bar and the quote before it. In
      // '$(Configuration)|$(Platform)'=='Debug|AnyCPU' the last bar is at 38 and the quote before
      // it at 32, so mid(33, 5) gives Debug.
      const qsizetype quote = condition.lastIndexOf(QLatin1Char('\''), bar);
      names << condition.mid(quote + 1, bar - quote - 1);
    }
  } else if (version >= Delphi2009 && version <= Delphi13) {
    for (const TOrvXmlNode& config :
         SelectElements(*doc, QStringLiteral("/def:Project/def:ItemGroup/def:BuildConfiguration"))) {
      const QString name = config.Attribute(QStringLiteral("Include"));
      // Base is the shared parent of the other configurations and not one to build, so it is left
      // out.
      if (name != QLatin1String("Base")) names << name;
    }
  }
  return names;
}

TDelphiProjectPage::TDelphiProjectPage(QWidget* parent)
    : TOrvDelphiEditFrame(parent),
      m_edtProject(Named(new QLineEdit(this), "edtProject")),
      m_btnProject(Named(new QToolButton(this), "btnProject")),
      m_cbVersion(Named(new QComboBox(this), "cbVersion")),
      m_cbPlatform(Named(new QComboBox(this), "cbPlatform")),
      m_lblConfig(Named(new QLabel(QStringLiteral("Project config :"), this), "lblConfig")),
      m_cbConfig(Named(new QComboBox(this), "cbConfig")),
      m_chkBuildAll(Named(new QCheckBox(QStringLiteral("Build all"), this), "chkBuildAll")),
      m_chkRegenerate(Named(new QCheckBox(QStringLiteral("Regenerate resource"), this), "chkRegenerateResource")),
      m_chkUpdatePackage(Named(new QCheckBox(QStringLiteral("Update package source"), this), "chkUpdatePackageSource")),
      m_edtExtra(Named(new QLineEdit(this), "edtExtra")),
      m_edtIcon(Named(new QLineEdit(this), "edtIcon")),
      m_btnIcon(Named(new QToolButton(this), "btnIcon")),
      m_imgIcon(Named(new QLabel(this), "imgIcon")),
      m_edtStartingDir(Named(new QLineEdit(this), "edtStartingDir")),
      m_btnStartingDir(Named(new QToolButton(this), "btnStartingDir")),
      m_chkEurekaLog(Named(new QCheckBox(QStringLiteral("Use EurekaLog compiler (ecc32.exe)"), this), "chkEurekaLog")),
      m_chkFastDCC(Named(new QCheckBox(QStringLiteral("Use Fixpack/FastDCC compiler"), this), "chkFastDCC")),
      m_chk64bit(Named(new QCheckBox(QStringLiteral("Use 64 bit command line compiler"), this), "chk64bit")),
      m_chkD5Bug(Named(new QCheckBox(QStringLiteral("Work around Delphi 5 compiler bug"), this), "chkD5Bug")),
      m_chkUsePackages(Named(new QCheckBox(QStringLiteral("Build with runtime packages"), this), "chkUsePackages")),
      m_edtPackages(Named(new QLineEdit(this), "edtPackages")),
      m_btnPackages(Named(new QToolButton(this), "btnPackages")),
      m_chkLoadSettings(
          Named(new QCheckBox(QStringLiteral("Load settings from project File :"), this), "chkLoadSettings")),
      m_chkPackages(Named(new QCheckBox(QStringLiteral("Packages"), this), "chkPackages")),
      m_chkCompiler(Named(new QCheckBox(QStringLiteral("Compiler"), this), "chkCompiler")),
      m_chkLinker(Named(new QCheckBox(QStringLiteral("Linker"), this), "chkLinker")),
      m_chkDirectories(Named(new QCheckBox(QStringLiteral("Directories"), this), "chkDirectories")),
      m_chkVersionInfo(Named(new QCheckBox(QStringLiteral("Version Info"), this), "chkVersionInfo")),
      m_chkUpdateDof(
          Named(new QCheckBox(QStringLiteral("Update project settings file with VersionInfo"), this), "chkUpdateDof")),
      m_btnFromProject(Named(new QToolButton(this), "btnFromProject")) {
  m_btnProject->setText(QStringLiteral("..."));
  m_btnProject->setToolTip(QStringLiteral("Select Project"));
  m_btnIcon->setText(QStringLiteral("..."));
  m_btnStartingDir->setText(QStringLiteral("..."));
  m_btnPackages->setText(QStringLiteral("..."));
  // Editable so that a name or an expression outside the list can be typed; NoInsert keeps such
  // text from becoming an item.
  m_cbConfig->setEditable(true);
  m_cbConfig->setInsertPolicy(QComboBox::NoInsert);
  m_chkRegenerate->setToolTip(QStringLiteral("Regenerate the resource file before each Build."));
  m_imgIcon->setToolTip(QStringLiteral("Double Click to clear"));
  m_imgIcon->setFixedSize(36, 36);
  // QLabel has no double-click signal, so the page watches the label's events in eventFilter.
  m_imgIcon->installEventFilter(this);
  m_imgIcon->hide();

  m_btnFromProject->setText(QStringLiteral("From Project File ..."));
  m_btnFromProject->setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(m_btnFromProject);
  Named(menu->addAction(QStringLiteral("Load Project Settings")), "actLoadSettings");
  Named(menu->addAction(QStringLiteral("Regenerate Manifest File")), "actRegenerateManifest");
  m_btnFromProject->setMenu(menu);
  // Picks the actions by position, so these two lines depend on the order in which the menu was
  // filled.
  connect(menu->actions()[0], &QAction::triggered, this, &TDelphiProjectPage::LoadProjectSettings);
  connect(menu->actions()[1], &QAction::triggered, this, &TDelphiProjectPage::RegenerateManifest);

  auto* grid = new QGridLayout;
  // Lays out one row: caption in column 0, widget in column 1 and an optional button in column 2.
  auto row = [grid](int r, const QString& caption, QWidget* w, QWidget* button = nullptr) {
    if (!caption.isEmpty()) grid->addWidget(new QLabel(caption), r, 0);
    grid->addWidget(w, r, 1);
    if (button) grid->addWidget(button, r, 2);
  };
  row(0, QStringLiteral("Project file :"), m_edtProject, m_btnProject);
  row(1, QStringLiteral("Compiler version"), m_cbVersion);
  row(2, QStringLiteral("Platform :"), m_cbPlatform);
  grid->addWidget(m_lblConfig, 3, 0);
  grid->addWidget(m_cbConfig, 3, 1);
  row(4, QStringLiteral("Extra command line options :"), m_edtExtra);
  auto* iconRow = new QHBoxLayout;
  iconRow->addWidget(m_edtIcon, 1);
  iconRow->addWidget(m_imgIcon);
  grid->addWidget(new QLabel(QStringLiteral("Icon file :")), 5, 0);
  grid->addLayout(iconRow, 5, 1);
  grid->addWidget(m_btnIcon, 5, 2);
  row(6, QStringLiteral("Starting dir :"), m_edtStartingDir, m_btnStartingDir);

  auto* options = new QGridLayout;
  QWidget* boxes[] = {m_chkBuildAll, m_chkRegenerate, m_chkUpdatePackage, m_chkEurekaLog,
                      m_chkFastDCC,  m_chk64bit,      m_chkD5Bug};
  // Two boxes per row: index 5, the 64 bit box, lands in row 2, column 1, and the seventh box
  // stands alone in row 3.
  for (int i = 0; i < int(std::size(boxes)); ++i) options->addWidget(boxes[i], i / 2, i % 2);
  auto* packages = new QHBoxLayout;
  packages->addWidget(m_chkUsePackages);
  packages->addWidget(m_edtPackages, 1);
  packages->addWidget(m_btnPackages);

  auto* source = Named(new QGroupBox(this), "grpProjectSettings");
  auto* sourceLayout = new QGridLayout(source);
  sourceLayout->addWidget(m_chkLoadSettings, 0, 0, 1, 5);
  QCheckBox* groups[] = {m_chkPackages, m_chkCompiler, m_chkLinker, m_chkDirectories, m_chkVersionInfo};
  for (int i = 0; i < 5; ++i) sourceLayout->addWidget(groups[i], 1, i);
  sourceLayout->addWidget(m_chkUpdateDof, 2, 0, 1, 5);
  sourceLayout->addWidget(m_btnFromProject, 3, 0, 1, 2, Qt::AlignLeft);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(DisabledLabel());
  layout->addLayout(grid);
  layout->addLayout(options);
  layout->addLayout(packages);
  layout->addWidget(source);
  layout->addStretch();

  // Both timers fire once per start. The short one lets ReadActionData return before the settings
  // source is applied. The longer one restarts at each edit of the project path, so typing with
  // pauses under 500 ms leads to a single LoadProject.
  m_sourceTimer.setSingleShot(true);
  m_sourceTimer.setInterval(10);
  m_reloadTimer.setSingleShot(true);
  m_reloadTimer.setInterval(500);
  connect(&m_sourceTimer, &QTimer::timeout, this, &TDelphiProjectPage::SettingsSourceClicked);
  connect(&m_reloadTimer, &QTimer::timeout, this, &TDelphiProjectPage::LoadProject);

  // activated comes only from the user, so setting version or platform in code does not run these
  // handlers. The configuration box uses currentIndexChanged, which code triggers too; that is why
  // ConfigChanged checks m_loading.
  connect(m_cbVersion, &QComboBox::activated, this, &TDelphiProjectPage::VersionChanged);
  connect(m_cbPlatform, &QComboBox::activated, this, &TDelphiProjectPage::PlatformChanged);
  connect(m_cbConfig, &QComboBox::currentIndexChanged, this, &TDelphiProjectPage::ConfigChanged);
  connect(m_cbConfig->lineEdit(), &QLineEdit::textEdited, this, &TDelphiProjectPage::ConfigChanged);
  for (QCheckBox* box : {m_chkLoadSettings, m_chkPackages, m_chkCompiler, m_chkLinker, m_chkDirectories,
                         m_chkVersionInfo})
    connect(box, &QCheckBox::clicked, this, &TDelphiProjectPage::SettingsSourceClicked);
  connect(m_edtProject, &QLineEdit::textChanged, this, &TDelphiProjectPage::ProjectTextChanged);
  // The two compilers exclude each other. setChecked does not emit clicked, so unticking one box
  // does not call the other handler.
  connect(m_chkEurekaLog, &QCheckBox::clicked, this, [this](bool on) {
    if (on) m_chkFastDCC->setChecked(false);
  });
  connect(m_chkFastDCC, &QCheckBox::clicked, this, [this](bool on) {
    if (on) m_chkEurekaLog->setChecked(false);
  });
  connect(m_chkUsePackages, &QCheckBox::toggled, m_edtPackages, &QWidget::setEnabled);
  connect(m_btnProject, &QToolButton::clicked, this, &TDelphiProjectPage::BrowseProject);
  connect(m_btnIcon, &QToolButton::clicked, this, &TDelphiProjectPage::BrowseIcon);
  connect(m_btnStartingDir, &QToolButton::clicked, this, &TDelphiProjectPage::BrowseStartingDir);
  connect(m_btnPackages, &QToolButton::clicked, this, &TDelphiProjectPage::BrowsePackage);
}

void TDelphiProjectPage::Show(const QString& text) { OrvUIServices(this).ShowMessage(this, PageName(), text); }

QString TDelphiProjectPage::Expand(const QString& text) const {
  // Without an action there is nothing to resolve variables against, so the text is returned as it
  // is.
  return m_action ? m_action->ExpandExpression(text, false) : text;
}

QString TDelphiProjectPage::GetConfigName() const {
  QString expanded;
  QString error;
  // Falls back to the raw text if expansion fails, so a bad expression does not stop the version
  // change that asks for the name.
  return Attempt([&] { expanded = Expand(m_cbConfig->currentText()); }, error) ? expanded : m_cbConfig->currentText();
}

void TDelphiProjectPage::FillVersionList() {
  m_cbVersion->clear();
  // Leaves out the values from BCB3 up to the one before Delphi2005. The item data holds the enum
  // value, since rows and values no longer match after the gap.
  for (int v = Delphi3; v <= Delphi13; ++v)
    if (v < BCB3 || v >= Delphi2005) m_cbVersion->addItem(CompilerVersionDisplayName(TCompilerVersion(v)), v);
}

void TDelphiProjectPage::FillPlatforms(int version) {
  QList<TPlatformEntry> entries;
  // A negative version lists all seven known platforms; otherwise PopulatePlatforms decides what
  // the version offers.
  if (version < 0) {
    for (TPlatform p : {Win32, Win64, Win64x, OSX32, OSX64, OSXARM64, Linux64}) entries.append({PlatformToString(p), p});
  } else {
    PopulatePlatforms(version, entries);
  }
  m_cbPlatform->clear();
  for (const TPlatformEntry& e : entries) m_cbPlatform->addItem(e.name, int(e.platform));
}

int TDelphiProjectPage::SelectedVersion() const {
  // With nothing selected, as for a generation missing from the list, the last known version
  // stands in.
  return m_cbVersion->currentIndex() >= 0 ? m_cbVersion->currentData().toInt() : m_version;
}

TPlatform TDelphiProjectPage::SelectedPlatform() const {
  return m_cbPlatform->currentIndex() >= 0 ? TPlatform(m_cbPlatform->currentData().toInt()) : m_platform;
}

bool TDelphiProjectPage::SelectPlatform(TPlatform platform) {
  // Falls back to the first row when the version does not offer the platform; the return value
  // tells the caller whether it was found.
  const int i = m_cbPlatform->findData(int(platform));
  m_cbPlatform->setCurrentIndex(i >= 0 ? i : 0);
  return i >= 0;
}

std::array<std::pair<QCheckBox*, TOrvUseProjectSetting>, 5> TDelphiProjectPage::GroupBoxes() const {
  // Pairs each box with its bit position in the settings mask. Reading, writing and applying the
  // source all use this table, so a new group has to be added here.
  return {{{m_chkPackages, usPackages},
           {m_chkCompiler, usCompiler},
           {m_chkLinker, usLinker},
           {m_chkDirectories, usDirectories},
           {m_chkVersionInfo, usVersionInfo}}};
}

void TDelphiProjectPage::ReadActionData(TOrvAction* action) {
  auto* delphi = qobject_cast<TCustomDelphiCompilerAction*>(action);
  if (!delphi) return;
  m_action = delphi;
  // While this is set, handlers do not pass changes on, an edited path starts no reload, and
  // detection or name-loading errors show no message. Without it, filling the widgets would look
  // like user input.
  m_loading = true;
  // Keeps its own copy of version and platform from the action, so the notice does not depend on
  // how far the filling below got. Starting the timer last puts the settings source after this
  // method has returned.
  struct TDone {
    TDelphiProjectPage* page;
    TCompilerVersion version;
    TPlatform platform;
    ~TDone() {
      // Also after an error: the other pages must hear the version before the settings source.
      page->m_loading = false;
      const QString config = page->m_cbConfig->currentText();
      OrvNotifyDelphiEditFrames(page, [&](IOrvDelphiEditFrame& f) {
        f.DelphiVersionChange(version, platform, config, false);
      });
      page->m_sourceTimer.start();
    }
  } done{this, delphi->GetDelphiVersion(), delphi->GetPlatform()};

  FillVersionList();
  FillPlatforms(-1);
  m_btnFromProject->setEnabled(false);
  m_cbConfig->clear();
  m_cbConfig->addItems({QStringLiteral("Debug"), QStringLiteral("Release")});
  m_cbConfig->setCurrentIndex(1);

  m_version = delphi->GetDelphiVersion();
  m_platform = delphi->GetPlatform();
  // Replaces the full list from above with the platforms of this version, before the version rules
  // pick one from it.
  FillPlatforms(m_version);

  m_edtProject->setText(delphi->property("ProjectFile").toString());
  m_chkBuildAll->setChecked(delphi->property("BuildAll").toBool());
  m_chkRegenerate->setChecked(delphi->property("RegenerateResource").toBool());
  m_chkUpdatePackage->setChecked(delphi->property("UpdatePackageSource").toBool());
  m_chkUpdatePackage->setEnabled(Extension(m_edtProject->text()).toLower() == QLatin1String(".dpk"));
  m_edtExtra->setText(delphi->property("ExtraCommandline").toString());
  m_edtStartingDir->setText(delphi->property("StartingDir").toString());

  QString error;
  if (!Attempt([&] { m_cbVersion->setCurrentIndex(m_cbVersion->findData(int(m_version))); }, error))
    throw std::runtime_error(("Error setting compiler version: " + error).toStdString());
  if (!Attempt([&] { SelectPlatform(m_platform); }, error))
    throw std::runtime_error(("Error setting Platform: " + error).toStdString());
  // A C++ Builder generation the list does not offer: no selection, no rules.
  if (m_cbVersion->currentIndex() >= 0) ApplyVersionRules();

  m_chkEurekaLog->setChecked(delphi->property("UseEurekaLogCompiler").toBool());
  m_chkFastDCC->setChecked(delphi->property("UseFastDCCCompiler").toBool());
  m_chk64bit->setChecked(delphi->property("Use64bitCompiler").toBool());
  m_chkD5Bug->setChecked(delphi->property("WorkAroundD5Bug").toBool());
  m_edtIcon->setText(delphi->property("IconFile").toString());
  if (QFileInfo::exists(m_edtIcon->text())) ShowIcon(m_edtIcon->text(), nullptr);

  // Sets the text rather than an index, so an expression or a name missing from the list is shown
  // unchanged.
  m_cbConfig->setEditText(delphi->GetConfigName());
  m_chkUsePackages->setChecked(delphi->GetOptions()->GetUsePackages());
  m_edtPackages->setText(delphi->GetOptions()->GetPackages());
  // Set explicitly because toggled fires only on a change: if the box was already unticked, the
  // edit would keep its earlier state.
  m_edtPackages->setEnabled(m_chkUsePackages->isChecked());

  // A mask with one bit per settings group. Any set bit ticks the main box, and each group box
  // follows its own bit.
  const auto source = TOrvUseProjectSettings(delphi->property("UseProjectSettings").toInt());
  m_chkLoadSettings->setChecked(source != 0);
  for (const auto& [box, member] : GroupBoxes()) {
    box->setEnabled(source != 0);
    box->setChecked((source & (1u << member)) != 0);
  }
  m_chkUpdateDof->setChecked(delphi->GetUpdateDofFile());
  m_source = source;
  UpdateRegenerateResource();
  // Repeated here because the version rules, which also detect the file, are skipped when no
  // version is selected.
  DetectSettingsFile();
}

void TDelphiProjectPage::WriteActionData(TOrvAction* action) {
  auto* delphi = qobject_cast<TCustomDelphiCompilerAction*>(action);
  if (!delphi) return;
  delphi->setProperty("ProjectFile", m_edtProject->text());
  delphi->setProperty("IconFile", m_edtIcon->text());
  // Version and platform are written only if something is selected. A generation the list does not
  // offer therefore stays in the action unchanged.
  if (m_cbVersion->currentIndex() >= 0) delphi->SetDelphiVersion(TCompilerVersion(m_cbVersion->currentData().toInt()));
  delphi->SetConfigName(m_cbConfig->currentText());
  if (m_cbPlatform->currentIndex() >= 0) delphi->SetPlatform(TPlatform(m_cbPlatform->currentData().toInt()));
  delphi->setProperty("WorkAroundD5Bug", m_chkD5Bug->isChecked());
  delphi->setProperty("UseEurekaLogCompiler", m_chkEurekaLog->isChecked());
  delphi->setProperty("UseFastDCCCompiler", m_chkFastDCC->isChecked());
  delphi->setProperty("Use64bitCompiler", m_chk64bit->isChecked());
  delphi->setProperty("StartingDir", m_edtStartingDir->text());
  delphi->GetOptions()->SetUsePackages(m_chkUsePackages->isChecked());
  delphi->GetOptions()->SetPackages(m_edtPackages->text());
  delphi->setProperty("BuildAll", m_chkBuildAll->isChecked());
  delphi->setProperty("RegenerateResource", m_chkRegenerate->isChecked());
  delphi->setProperty("ExtraCommandline", m_edtExtra->text());
  delphi->setProperty("UpdatePackageSource", m_chkUpdatePackage->isChecked());
  TOrvUseProjectSettings source = 0;
  // With the main box off the mask stays 0, whatever the group boxes show. With Packages and
  // Linker ticked it becomes (1 << usPackages) | (1 << usLinker).
  if (m_chkLoadSettings->isChecked()) {
    for (const auto& [box, member] : GroupBoxes())
      if (box->isChecked()) source |= 1u << member;
    // The update flag is meaningful only with version info from the project; in other cases the
    // action keeps its previous flag.
    if (m_chkVersionInfo->isChecked()) delphi->SetUpdateDofFile(m_chkUpdateDof->isChecked());
  }
  delphi->setProperty("UseProjectSettings", int(source));
}

void TDelphiProjectPage::PageActivated() { m_edtProject->setFocus(); }

bool TDelphiProjectPage::ValidatePage(QString& message) {
  // Collects the failed checks into one text so the user sees them together; message is set only
  // when something failed. The configuration is checked for the same version range in which
  // ApplyVersionRules enables its box.
  QString messages;
  if (Extension(m_edtProject->text()).compare(QLatin1String(".bdsproj"), Qt::CaseInsensitive) == 0)
    messages += QStringLiteral("You need to supply the path to the .dpr file (not the .bdsproj)\r\n");
  const int version = SelectedVersion();
  if (version >= Delphi2007 && version <= Delphi13) {
    const QString config = m_cbConfig->currentText().trimmed();
    if (config.isEmpty()) messages += QStringLiteral("Project Config cannot be blank!\r\n");
    if (config.contains(QLatin1String("%CONFIG%")))
      messages += QStringLiteral(
          "Config Name cannot contain %CONFIG% as it would cause recursion, CONFIG is a reserved variable name in "
          "the Delphi Action\r\n");
  }
  if (messages.isEmpty()) return true;
  message = messages;
  return false;
}

void TDelphiProjectPage::LoadSettingsFromProject(const QString&, IDelphiCompilerOptions& Settings) {
  // Copies only what this page shows: the runtime packages and, after XE, the icon path. The
  // widgets change, not the action, which gets the values at the next write.
  m_chkUsePackages->setChecked(Settings.GetUsePackages());
  m_edtPackages->setText(Settings.GetPackages());
  m_edtPackages->setEnabled(m_chkUsePackages->isChecked());
  if (SelectedVersion() > DelphiXE) m_edtIcon->setText(Settings.GetProjectIcon());
}

void TDelphiProjectPage::DelphiVersionChange(TCompilerVersion Version, TPlatform Platform, const QString&, bool) {
  // Just records the values; the rules for this page's widgets run in ApplyVersionRules.
  m_version = Version;
  m_platform = Platform;
}

void TDelphiProjectPage::VersionChanged() {
  if (m_cbVersion->currentIndex() < 0) return;
  ApplyVersionRules();
}

void TDelphiProjectPage::ApplyVersionRules() {
  const int version = m_cbVersion->currentData().toInt();
  // Read before the refill, which clears the box. The platform is then chosen again, or the first
  // one if the new version lacks it.
  const TPlatform kept = SelectedPlatform();
  FillPlatforms(version);
  SelectPlatform(kept);
  // Sent only for a user's change. During a read, ReadActionData sends its own notice once
  // everything is filled.
  if (!m_loading) {
    const TPlatform platform = SelectedPlatform();
    const QString config = GetConfigName();
    OrvNotifyDelphiEditFrames(this, [&](IOrvDelphiEditFrame& f) {
      f.DelphiVersionChange(TCompilerVersion(version), platform, config, true);
    });
  }
  // Must be stored after SelectedPlatform() was used above and before the steps below that may
  // fall back to these members.
  m_version = version;
  m_platform = SelectedPlatform();
  m_chkD5Bug->setEnabled(version == Delphi5);
  m_chkFastDCC->setEnabled(version > Delphi2007);
  // A disabled box must not stay ticked here, since WriteActionData stores its state without
  // looking at whether it is enabled.
  if (!m_chkFastDCC->isEnabled()) m_chkFastDCC->setChecked(false);
  const bool configs = version >= Delphi2007 && version <= Delphi13;
  m_lblConfig->setEnabled(configs);
  m_cbConfig->setEnabled(configs);
  m_chk64bit->setEnabled(version > Delphi11);
  // The version decides the extension of the settings file, and ReloadConfigNames below reads the
  // file found here, so this has to come first.
  DetectSettingsFile();
  // From XE2 on the user may choose the platform; earlier versions are held at Win32.
  if (version > DelphiXE) {
    m_cbPlatform->setEnabled(true);
  } else {
    SelectPlatform(Win32);
    m_platform = Win32;
    m_cbPlatform->setEnabled(false);
  }
  if (m_cbConfig->isEnabled()) {
    QString error;
    if (!Attempt([&] { ReloadConfigNames(); }, error) && !m_loading)
      Show(QStringLiteral("Error loading project configuration list : ") + error);
  }
}

void TDelphiProjectPage::PlatformChanged() {
  if (m_loading) return;
  const TPlatform old = m_platform;
  const TPlatform platform = SelectedPlatform();
  // The old value is saved first because the other pages are given both the old and the new
  // platform.
  m_platform = platform;
  OrvNotifyDelphiEditFrames(this, [&](IOrvDelphiEditFrame& f) { f.DelphiPlatformChange(platform, old, true); });
}

void TDelphiProjectPage::ConfigChanged() {
  if (m_loading) return;
  // A typed name that is not in the list selects no item.
  const int item = m_cbConfig->findText(m_cbConfig->currentText(), Qt::MatchExactly);
  // Typed text that matches no item is announced as an empty name, so the other pages are not told
  // of a half-typed configuration.
  const QString config = item >= 0 ? m_cbConfig->itemText(item) : QString();
  OrvNotifyDelphiEditFrames(this, [&](IOrvDelphiEditFrame& f) { f.DelphiConfigChange(config, true); });
}

void TDelphiProjectPage::SettingsSourceClicked() {
  if (m_loading) return;
  ApplySettingsSource();
}

void TDelphiProjectPage::ApplySettingsSource() {
  const bool fromProject = m_chkLoadSettings->isChecked();
  TOrvUseProjectSettings source = 0;
  // Unticking happens before the mask is built, so switching the main box off gives source 0. The
  // group boxes can be ticked only while the main box is on.
  for (const auto& [box, member] : GroupBoxes()) {
    if (!fromProject) box->setChecked(false);
    if (box->isChecked()) source |= 1u << member;
    box->setEnabled(fromProject);
  }
  if (!fromProject) m_chkUpdateDof->setChecked(false);
  // Needs both the main box and Version Info; otherwise the box is disabled and unticked.
  m_chkUpdateDof->setEnabled(fromProject && m_chkVersionInfo->isChecked());
  if (!m_chkUpdateDof->isEnabled()) m_chkUpdateDof->setChecked(false);
  m_source = source;
  UpdateRegenerateResource();
  OrvNotifyDelphiEditFrames(this, [source](IOrvDelphiEditFrame& f) { f.SettingsSourceChanged(source); });
  // When the packages come from the project the page's own package fields are locked; their
  // contents stay visible.
  const bool ownPackages = (source & (1u << usPackages)) == 0;
  m_chkUsePackages->setEnabled(ownPackages);
  m_edtPackages->setEnabled(ownPackages && m_chkUsePackages->isChecked());
}

void TDelphiProjectPage::UpdateRegenerateResource() {
  // Version information from the project goes into the resource, so it must be regenerated.
  if (m_chkVersionInfo->isChecked()) m_chkRegenerate->setChecked(true);
  // Unticking Version Info unlocks this box but leaves it ticked.
  m_chkRegenerate->setEnabled(!m_chkVersionInfo->isChecked());
}

void TDelphiProjectPage::ProjectTextChanged() {
  m_chkUpdatePackage->setEnabled(Extension(m_edtProject->text()).toLower() == QLatin1String(".dpk"));
  // Restarting pushes the reload back to 500 ms after the last change. The package box above is
  // updated at once, also during a read.
  if (!m_loading) m_reloadTimer.start();
}

void TDelphiProjectPage::DetectSettingsFile() {
  // Cleared first, so a failed expansion, an empty path or a missing file all leave no settings
  // file and the button disabled.
  m_settingsFile.clear();
  m_btnFromProject->setEnabled(false);
  QString error;
  const bool ok = Attempt(
      [&] {
        const QString project = Expand(m_edtProject->text());
        if (project.isEmpty()) return;
        const int version = SelectedVersion();
        // The format follows the version: App.dpr looks for App.dof before Delphi 2005,
        // App.bdsproj up to Delphi 2006 and App.dproj after that.
        const QString ext = version < Delphi2005   ? QStringLiteral(".dof")
                            : version <= Delphi2006 ? QStringLiteral(".bdsproj")
                                                    : QStringLiteral(".dproj");
        const QString candidate = ChangeFileExt(project, ext);
        if (QFileInfo::exists(candidate)) m_settingsFile = candidate;
      },
      error);
  if (!ok && !m_loading) Show(QStringLiteral("Error detecting settings file : ") + error);
  m_btnFromProject->setEnabled(!m_settingsFile.isEmpty());
}

void TDelphiProjectPage::ReloadConfigNames(const QString& select) {
  // The text is remembered because the refill clears it.
  const QString remembered = m_cbConfig->currentText();
  const int version = SelectedVersion();
  QStringList names;
  // Read before the box or m_loading is touched, so an exception here leaves both as they were.
  if (version >= Delphi2005 && !m_settingsFile.isEmpty())
    names = DelphiProjectConfigNames(TCompilerVersion(version), m_settingsFile);
  const bool wasLoading = std::exchange(m_loading, true);  // a refill is not the user's choice
  m_cbConfig->clear();
  // No settings file, or one that yields no names, gives the two standard configurations with
  // Release selected.
  if (names.isEmpty()) {
    m_cbConfig->addItems({QStringLiteral("Debug"), QStringLiteral("Release")});
    m_cbConfig->setCurrentIndex(1);
  } else {
    m_cbConfig->addItems(names);
    // Prefers the name shown before, then Release. With Debug, Release and Test in the file and
    // Test remembered, row 2 is selected. If neither is found the index is -1 and nothing is
    // selected.
    int i = m_cbConfig->findText(remembered, Qt::MatchExactly);
    if (i < 0) i = m_cbConfig->findText(QStringLiteral("Release"), Qt::MatchExactly);
    m_cbConfig->setCurrentIndex(i);
  }
  m_loading = wasLoading;
  // Comes after m_loading is restored, so a changed selection reaches ConfigChanged and the other
  // pages. An unknown name changes nothing.
  if (!select.isEmpty())
    if (const int i = m_cbConfig->findText(select, Qt::MatchExactly); i >= 0) m_cbConfig->setCurrentIndex(i);
}

void TDelphiProjectPage::LoadProject() {
  // Must come before ReloadConfigNames, which reads the names from the file detected here.
  DetectSettingsFile();
  QString project;
  QString error;
  if (!Attempt([&] { project = Expand(m_edtProject->text()); }, error)) return;
  // Fills the starting folder only if it is blank, so a typed one survives a reload; BrowseProject
  // overwrites it instead.
  if (m_edtStartingDir->text().isEmpty() && !project.isEmpty()) m_edtStartingDir->setText(Folder(project));
  if (!Attempt([&] { ReloadConfigNames(); }, error))
    Show(QStringLiteral("Error loading config names from project : ") + error);

  const QString ext = Extension(project).toUpper();
  // Reset so that the resource file of an earlier project is not searched for an icon.
  m_resourceFile.clear();
  if (ext == QLatin1String(".DPR")) {
    m_resourceFile = DelphiProjectIconResourceFile(project);
  } else if (ext == QLatin1String(".DPK")) {
    m_edtIcon->clear();
  }
  if (!m_resourceFile.isEmpty()) LoadResourceIcon(Folder(project));
}

void TDelphiProjectPage::LoadResourceIcon(const QString& projectFolder) {
  const QString icon = QDir(projectFolder).filePath(QStringLiteral("mainicon.ico"));
  QString error;
  // An icon file already in the project folder wins over extraction, so it is not overwritten. Its
  // path is entered even when it cannot be displayed.
  if (QFileInfo::exists(icon)) {
    m_edtIcon->setText(icon);
    if (!ShowIcon(icon, &error)) Show(QStringLiteral("Unable to load icon (probably corrupt) : ") + error);
    return;
  }
  // Extraction uses the same mainicon.ico path, so once saved the next load finds it there. A
  // failure keeps the present icon; a resource without an icon clears it.
  switch (ExtractDelphiMainIcon(m_resourceFile, icon, &error)) {
    case TDelphiIconExtract::Saved:
      m_edtIcon->setText(icon);
      ShowIcon(icon, nullptr);
      break;
    case TDelphiIconExtract::Failed:
      Show(error);
      break;
    case TDelphiIconExtract::None:
      ClearIcon();
      break;
  }
}

bool TDelphiProjectPage::ShowIcon(const QString& fileName, QString* error) {
  QImageReader reader(fileName);
  const QImage image = reader.read();
  // An unreadable file hides the preview and returns false but leaves the path in the edit. error
  // may be null when the caller wants no message.
  if (image.isNull()) {
    if (error) *error = reader.errorString();
    m_imgIcon->clear();
    m_imgIcon->hide();
    return false;
  }
  // Fits the image into the 36 by 36 label without distortion: 48 by 32 becomes 36 by 24.
  m_imgIcon->setPixmap(QPixmap::fromImage(image).scaled(m_imgIcon->size(), Qt::KeepAspectRatio));
  m_imgIcon->show();
  return true;
}

void TDelphiProjectPage::ClearIcon() {
  m_imgIcon->clear();
  m_imgIcon->hide();
  m_edtIcon->clear();
}

bool TDelphiProjectPage::eventFilter(QObject* watched, QEvent* event) {
  // Clears the preview and the path together. Returning true ends the handling of this event; all
  // others go to the base class.
  if (watched == m_imgIcon && event->type() == QEvent::MouseButtonDblClick) {
    ClearIcon();
    return true;
  }
  return TOrvDelphiEditFrame::eventFilter(watched, event);
}

QString TDelphiProjectPage::SubstituteProject(const QString& chosen) {
  // Turns a chosen settings file into the project beside it: App.dproj tries App.dpr, then
  // App.dpk. If the user declines or neither exists, the chosen file is returned, so the caller
  // gets a path in each case.
  const QString ext = Extension(chosen).toUpper();
  if (ext != QLatin1String(".DPROJ") && ext != QLatin1String(".BDSPROJ") && ext != QLatin1String(".DOF"))
    return chosen;
  QString candidate = ChangeFileExt(chosen, QStringLiteral(".dpr"));
  if (!QFileInfo::exists(candidate)) candidate = ChangeFileExt(chosen, QStringLiteral(".dpk"));
  if (QFileInfo::exists(candidate)) {
    const QString question = QStringLiteral("You have selected a project configuration file (") + Extension(chosen) +
                             QStringLiteral("), which cannot be built. \r\n\r\nDo you want to automatically select ") +
                             candidate + QLatin1Char('?');
    return OrvUIServices(this).Confirm(this, PageName(), question) ? candidate : chosen;
  }
  Show(QStringLiteral("You have selected a project configuration file, which cannot be built.\r\n\r\nNo matching "
                      "package or project file (.dpr or .dpk) was found to automatically substitute."));
  return chosen;
}

void TDelphiProjectPage::BrowseProject() {
  TOrvRegistryStore registry;
  const QString key = FilterRegistryKey();
  TOrvRegValue value;
  // Used when no filter number is stored or the stored value is not a DWORD. The callback below
  // saves the user's last filter for the next time.
  int index = 4;
  if (registry.ReadValue(TOrvRegistryStore::HKCU, TOrvRegistryStore::vw64, key, QStringLiteral("ProjectFilter"),
                         value) == TOrvRegistryStore::rsOk)
    index = int(value.ToDWord().value_or(4));
  else
    registry.CreateKey(TOrvRegistryStore::HKCU, TOrvRegistryStore::vw64, key);
  QString fileName;
  QString error;
  // A failed expansion is ignored and leaves fileName empty, so the dialog still opens, just
  // without a starting file.
  Attempt([&] { fileName = Expand(m_edtProject->text()); }, error);
  const bool chosen = OrvUIServices(this).BrowseForFileWithType(
      this, QStringLiteral("Select Project File"), kProjectFilter, {}, fileName, index, [&](int type) {
        registry.WriteValue(TOrvRegistryStore::HKCU, TOrvRegistryStore::vw64, key, QStringLiteral("ProjectFilter"),
                            TOrvRegValue::DWord(quint32(type)), true);
      });
  if (!chosen) return;
  const QString project = SubstituteProject(fileName);
  {
    // The path change would otherwise start the reload timer and load the project a second time
    // after the direct call below.
    const bool wasLoading = std::exchange(m_loading, true);  // loaded below, not by the timer
    m_edtProject->setText(project);
    m_loading = wasLoading;
  }
  LoadProject();
  // An explicitly picked project moves the starting folder as well, even if one was already
  // entered.
  m_edtStartingDir->setText(Folder(project));
}

void TDelphiProjectPage::BrowseIcon() {
  QString fileName = m_edtIcon->text();
  if (!ActionBrowseForFile(this, QStringLiteral("Select Icon File"), QStringLiteral("Icon Files (*.ico)|*.ico"),
                           QStringLiteral(".ico"), fileName))
    return;
  m_edtIcon->setText(fileName);
  QString error;
  // The chosen path stays in the edit even when the image cannot be read; the user is only warned.
  if (!ShowIcon(fileName, &error)) Show(QStringLiteral("Warning: Unable to load icon (possibly corrupt) : ") + error);
}

void TDelphiProjectPage::BrowseStartingDir() {
  QString folder = m_edtStartingDir->text();
  if (ActionBrowseForDirectory(this, QStringLiteral("Select Starting Directory"), folder))
    m_edtStartingDir->setText(folder);
}

void TDelphiProjectPage::BrowsePackage() {
  QString fileName;
  if (!ActionBrowseForFile(this, QStringLiteral("Select Package"), QStringLiteral("Compiled Package (*.dcp)|*.dcp"),
                           {}, fileName))
    return;
  // The list holds bare names without the extension: picking dbrtl.dcp with "vcl;rtl" present
  // gives "vcl;rtl;dbrtl".
  const QString name = QFileInfo(fileName).completeBaseName();
  const QString list = m_edtPackages->text();
  // A plain substring test, as the list has always been matched.
  if (list.contains(name)) return;
  m_edtPackages->setText(list.isEmpty() ? name : list + QLatin1Char(';') + name);
}

void TDelphiProjectPage::LoadProjectSettings() {
  // Reads the project's settings into a temporary options object, passes it to the frames and then
  // refills the configuration list. Nothing is passed on until expansion, the configuration check
  // and the loader have succeeded.
  if (!OrvUIServices(this).Confirm(this, PageName(),
                                   QStringLiteral("Note: This will override any settings you have made in Orvanto with "
                                                  "the values from the project's Settings File. \r\n\r\nContinue?")) ||
      m_settingsFile.isEmpty())
    return;
  QString project;
  QString config;
  QString error;
  if (!Attempt(
          [&] {
            project = Expand(m_edtProject->text());
            config = Expand(m_cbConfig->currentText());
          },
          error)) {
    Show(error);
    return;
  }
  const int version = SelectedVersion();
  // From Delphi 2007 on settings are kept per configuration, so a blank name would not say which
  // ones to load.
  if (version >= Delphi2007 && version <= Delphi13 && config.isEmpty()) {
    Show(QStringLiteral("Config is blank, unable to load settings!"));
    return;
  }
  if (!QFileInfo::exists(project)) return;
  TDelphiCompilerOptions options;
  const std::shared_ptr<IOrvDelphiSettingsLoader> loader = CreateSettingsLoader(version);
  if (!loader) return;
  // The platform name is left blank before XE2, the versions for which the platform box is fixed.
  const QString platform = version < DelphiXE2 ? QString() : PlatformToString(SelectedPlatform());
  if (!loader->LoadSettings(project, AllProjectSettings, config, platform, options, error)) {
    Show(error);
    return;
  }
  // options is a local object, so a frame must take what it needs during this call and must not
  // keep the reference.
  OrvNotifyDelphiEditFrames(this, [&](IOrvDelphiEditFrame& f) { f.LoadSettingsFromProject(project, options); });
  // Passing the name selects the configuration whose settings were just loaded, if the file lists
  // it, rather than the text that was in the box.
  if (!Attempt([&] { ReloadConfigNames(config); }, error))
    Show(QStringLiteral("Error loading config names from project : ") + error);
}

void TDelphiProjectPage::RegenerateManifest() {
  if (!OrvUIServices(this).Confirm(
          this, PageName(),
          QStringLiteral("Note: This will override any manifest file settings you have made in Orvanto with the values "
                         "from the project's Settings File. \r\nThe old manifest file will be taged with a .bak and a "
                         "new one created.\r\n\r\nContinue?")) ||
      m_settingsFile.isEmpty())
    return;
  QString project;
  QString error;
  if (!Attempt([&] { project = Expand(m_edtProject->text()); }, error)) {
    Show(error);
    return;
  }
  if (QFileInfo::exists(project)) {
    // This page only checks that the project exists; creating the manifest is left to the frames
    // that implement the call.
    OrvNotifyDelphiEditFrames(this, [&](IOrvDelphiEditFrame& f) { f.RegenerateManifestFile(project); });
  } else {
    Show(QStringLiteral("The projects file does not exist. Unable to create manifest file. \r\n[%1]").arg(project));
  }
}
