/*
 * Builds the version resource page and moves its values between a Delphi compiler action, a
 * TVersionInfoContainer and the controls. ReadActionData and SetVersionInformation both load
 * through CopyIn with m_loading raised, then lower it and run UpdateState once, so the enable
 * rules see a complete page rather than a half-filled one. WriteActionData and
 * LoadSettingsFromProject start from GetVersionInformation, which reads the controls back into a
 * container. The Delphi version, platform and configuration are only remembered when they change
 * and are used at the next project load. While EnabledControls() is not empty, the enable rules
 * leave the controls alone.
 */
#include "PlugIns/DelphiPackage/Pages/OrvDelphiVersionInfoFrame.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "Core/Sdk/TOrvAction.h"
#include "PlugIns/DelphiPackage/BuildDelphi/OrvDelphiCompiler.h"
#include "PlugIns/DelphiPackage/Pages/OrvDelphiLinkerFrame.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiLocales.h"
#include "PlugIns/DelphiPackage/ProjectFiles/OrvDelphiVersionInfo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace {

// The least number of grid rows after an action is read, so that blank rows remain for typing new
// keys.
constexpr int kKeyRows = 19;


// Each version part is a 16-bit number in a Windows version resource. The range has to be set
// because a spin box stops at 99 by default; a larger value passed to setValue is clamped, so
// 70000 becomes 65535.
QSpinBox* Spin(QWidget* parent, const char* name) {
  auto* spin = Named(new QSpinBox(parent), name);
  spin->setRange(0, 65535);
  return spin;
}

QCheckBox* Box(QWidget* parent, const char* caption, const char* name) {
  return Named(new QCheckBox(QString::fromLatin1(caption), parent), name);
}

}  // namespace

// Members are initialised in the order the class declares them, not the order written here. The
// panel and its groups must stay declared ahead of the controls that take them as parent, or those
// controls would receive an uninitialised pointer.
TDelphiVersionInfoFrame::TDelphiVersionInfoFrame(QWidget* parent)
    : TOrvDelphiEditFrame(parent),
      m_chkIncludeVerInfo(Box(this, "Include &version information in project", "chkIncludeVerInfo")),
      m_pnlVersionInfo(Named(new QGroupBox(this), "pnlVersionInfo")),
      m_grpVersionNumber(Named(new QGroupBox(QStringLiteral("Module version number "), m_pnlVersionInfo),
                               "grpVersionNumber")),
      m_spnMajor(Spin(m_grpVersionNumber, "spnMajorVersion")),
      m_spnMinor(Spin(m_grpVersionNumber, "spnMinorVersion")),
      m_spnRelease(Spin(m_grpVersionNumber, "spnReleaseVersion")),
      m_spnBuild(Spin(m_grpVersionNumber, "spnBuildVersion")),
      m_chkAutoIncBuild(Box(m_grpVersionNumber, "&Auto-increment build number", "chkAutoIncBuild")),
      m_chkUseVersionFromDOF(
          Box(m_grpVersionNumber, "Use version numbers from project settings file", "chkUseVersionFromDOF")),
      m_grpModuleAttributes(
          Named(new QGroupBox(QStringLiteral("Module attributes"), m_pnlVersionInfo), "grpModuleAttributes")),
      m_chkDebug(Box(m_grpModuleAttributes, "&Debug build", "chkDebug")),
      m_chkPreRelease(Box(m_grpModuleAttributes, "Pre-r&elease ", "chkPreRelease")),
      m_chkPrivate(Box(m_grpModuleAttributes, "&Private build", "chkPrivate")),
      m_chkSpecial(Box(m_grpModuleAttributes, "&Special build", "chkSpecial")),
      m_chkDLL(Box(m_grpModuleAttributes, "D&LL", "chkDLL")),
      m_chkAutoUpdateFileVersion(
          Box(m_pnlVersionInfo, "Auto-update FileVersion string", "chkAutoUpdateFileVersion")),
      m_chkAutoUpdateProductVersion(
          Box(m_pnlVersionInfo, "Auto-update ProductVersion string", "chkAutoUpdateProductVersion")),
      m_chkLinkProductVersion(
          Box(m_pnlVersionInfo, "Link ProductVersion to FileVersion", "chkLinkProductVersion")),
      m_grdKeys(Named(new QTableWidget(kKeyRows, 2, m_pnlVersionInfo), "grdKeys")),
      m_cbLocale(Named(new QComboBox(m_pnlVersionInfo), "cbLocale")),
      m_lblLocaleNumber(Named(new QLabel(m_pnlVersionInfo), "lblLocaleNumber")),
      m_edtCodePage(Named(new QLineEdit(QStringLiteral("1252"), m_pnlVersionInfo), "edtCodePage")),
      m_chkIncludeCompileDate(
          Box(m_pnlVersionInfo, "Include compile date in version info", "chkIncludeCompileDate")),
      m_chkUpdateDofFile(Box(m_pnlVersionInfo, "Update project settings file with VersionInfo", "chkUpdateDofFile")),
      m_chkUpdateVersionInfoKeys(
          Box(m_pnlVersionInfo, "Update VersionInfo keys setting", "chkUpdateVersionInfoKeys")),
      m_chkUsePropertySet(Box(m_pnlVersionInfo, "Use property set for version info", "chkUsePropertySet")),
      m_cbPropertySet(Named(new QComboBox(m_pnlVersionInfo), "cbPropertySet")) {
  m_grdKeys->setHorizontalHeaderLabels({QStringLiteral("Key"), QStringLiteral("Value")});
  m_grdKeys->verticalHeader()->hide();
  m_grdKeys->horizontalHeader()->setStretchLastSection(true);
  // An editable box can hold a saved or typed name that is not among the listed sets;
  // setCurrentText would ignore such a name otherwise.
  m_cbPropertySet->setEditable(true);
  QList<TOrvWindowsLocale> locales = WindowsLocales();
  std::stable_sort(locales.begin(), locales.end(), [](const TOrvWindowsLocale& a, const TOrvWindowsLocale& b) {
    return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
  });
  for (const TOrvWindowsLocale& locale : locales) m_cbLocale->addItem(locale.name, locale.id);
  // Adding the first item to an empty combo box selects it. Clearing the selection keeps an
  // arbitrary locale from looking like a choice before data is loaded.
  m_cbLocale->setCurrentIndex(-1);

  auto* numbers = new QGridLayout(m_grpVersionNumber);
  const std::pair<const char*, QSpinBox*> spins[] = {
      {"&Major version", m_spnMajor}, {"Mi&nor version", m_spnMinor}, {"&Release", m_spnRelease}, {"&Build", m_spnBuild}};
  for (int i = 0; i < 4; ++i) {
    auto* label = new QLabel(QString::fromLatin1(spins[i].first), m_grpVersionNumber);
    // The buddy link makes the label's mnemonic key move the focus to its spin box.
    label->setBuddy(spins[i].second);
    numbers->addWidget(label, 0, i);
    numbers->addWidget(spins[i].second, 1, i);
  }
  numbers->addWidget(m_chkAutoIncBuild, 2, 0, 1, 2);
  numbers->addWidget(m_chkUseVersionFromDOF, 2, 2, 1, 2);

  auto* attributes = new QVBoxLayout(m_grpModuleAttributes);
  for (QCheckBox* box : {m_chkDebug, m_chkPreRelease, m_chkPrivate, m_chkSpecial, m_chkDLL}) attributes->addWidget(box);

  auto* language = Named(new QGroupBox(QStringLiteral("Language"), m_pnlVersionInfo), "grpLanguage");
  auto* languageForm = new QFormLayout(language);
  auto* localeRow = new QHBoxLayout;
  localeRow->addWidget(m_cbLocale, 1);
  localeRow->addWidget(m_lblLocaleNumber);
  languageForm->addRow(QStringLiteral("Locale ID:"), localeRow);
  languageForm->addRow(QStringLiteral("Code Page :"), m_edtCodePage);
  // Keep the language controls direct members of the panel's tree for the enable rules.
  m_cbLocale->setParent(language);
  m_lblLocaleNumber->setParent(language);
  m_edtCodePage->setParent(language);

  auto* keys = Named(new QGroupBox(QStringLiteral("Version information"), m_pnlVersionInfo), "grpKeys");
  auto* keysLayout = new QVBoxLayout(keys);
  m_grdKeys->setParent(keys);
  keysLayout->addWidget(m_grdKeys);

  auto* propertySetRow = new QHBoxLayout;
  propertySetRow->addWidget(m_chkUsePropertySet);
  propertySetRow->addWidget(m_cbPropertySet, 1);

  auto* panel = new QGridLayout(m_pnlVersionInfo);
  panel->addWidget(m_grpVersionNumber, 0, 0);
  panel->addWidget(m_grpModuleAttributes, 0, 1, 2, 1);
  panel->addWidget(language, 1, 0);
  panel->addWidget(m_chkAutoUpdateFileVersion, 2, 0);
  panel->addWidget(m_chkAutoUpdateProductVersion, 3, 0);
  panel->addWidget(m_chkLinkProductVersion, 4, 0);
  panel->addWidget(m_chkIncludeCompileDate, 2, 1);
  panel->addWidget(m_chkUpdateDofFile, 3, 1);
  panel->addWidget(m_chkUpdateVersionInfoKeys, 4, 1);
  panel->addLayout(propertySetRow, 5, 0, 1, 2);
  panel->addWidget(keys, 6, 0, 1, 2);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(DisabledLabel());
  layout->addWidget(m_chkIncludeVerInfo);
  layout->addWidget(m_pnlVersionInfo, 1);

  // The toggled signal also fires when code changes a box, which is why UpdateState has to test
  // m_loading.
  for (QCheckBox* box : {m_chkIncludeVerInfo, m_chkIncludeCompileDate, m_chkUpdateVersionInfoKeys})
    connect(box, &QCheckBox::toggled, this, &TDelphiVersionInfoFrame::UpdateState);
  connect(m_chkUsePropertySet, &QCheckBox::toggled, this, &TDelphiVersionInfoFrame::UsePropertySetClicked);
  connect(m_cbPropertySet, &QComboBox::currentTextChanged, this, &TDelphiVersionInfoFrame::UpdateState);
  // The clicked signal fires for the user only, so UpdateState can untick "Use version numbers
  // from project settings file" without starting UpdateNumberRule.
  for (QCheckBox* box : {m_chkUseVersionFromDOF, m_chkLinkProductVersion})
    connect(box, &QCheckBox::clicked, this, &TDelphiVersionInfoFrame::UpdateNumberRule);
  connect(m_chkUpdateDofFile, &QCheckBox::toggled, this, [this](bool ticked) {
    if (EnabledControls().isEmpty()) m_chkUpdateVersionInfoKeys->setEnabled(ticked);
  });
  for (QSpinBox* spin : {m_spnMajor, m_spnMinor, m_spnRelease, m_spnBuild})
    connect(spin, &QSpinBox::valueChanged, this, &TDelphiVersionInfoFrame::UpdateFileVersion);
  for (QCheckBox* box : {m_chkAutoUpdateFileVersion, m_chkAutoUpdateProductVersion})
    connect(box, &QCheckBox::clicked, this, &TDelphiVersionInfoFrame::UpdateFileVersion);
  connect(m_cbLocale, &QComboBox::currentIndexChanged, this, &TDelphiVersionInfoFrame::LocaleChanged);
}

// An action of another type leaves the page untouched. The final UpdateState may alter what was
// just loaded: a known property set unticks two boxes, and taking numbers from the project ticks
// both auto-update boxes.
void TDelphiVersionInfoFrame::ReadActionData(TOrvAction* action) {
  auto* delphi = qobject_cast<TCustomDelphiCompilerAction*>(action);
  if (!delphi) return;
  m_action = action;
  m_loading = true;
  // Both lists are emptied first, so without the design service no set name counts as known and
  // UpdateState follows the ordinary number rules.
  m_propertySets.clear();
  m_win32PropertySets.clear();
  if (IOrvPropertySetDesignServices* sets = OrvPropertySetDesignServices(this)) {
    m_propertySets = sets->PropertySetNames(QString());
    m_win32PropertySets =
        sets->PropertySetNames(QLatin1Char('"') + QLatin1String(OrvWin32VersionInfoKind) + QLatin1Char('"'));
  }
  // Refilling the box can select its first set and emit a text change. m_loading mutes the
  // reaction, and the saved name replaces that text further down.
  m_cbPropertySet->clear();
  m_cbPropertySet->addItems(m_win32PropertySets);

  CopyIn(delphi->VersionInfo());
  // CopyIn has already sized the grid to exactly one row per key; this second fill adds the blank
  // rows. With 5 keys the grid grows from 5 rows to 19, with 25 keys it stays at 25.
  FillGrid(delphi->VersionInfo().VersionInfoKeys, std::max(kKeyRows, m_grdKeys->rowCount()));
  m_chkUseVersionFromDOF->setChecked(delphi->property("UseVersionFromDOF").toBool());
  m_chkUpdateDofFile->setChecked(delphi->GetUpdateDofFile());
  m_chkUpdateVersionInfoKeys->setChecked(delphi->GetUpdateVersionInfoKeys());
  m_chkUsePropertySet->setChecked(delphi->property("UsePropertySet").toBool());
  m_cbPropertySet->setCurrentText(delphi->property("VersionInfoPropertySetName").toString());
  m_loading = false;
  UpdateState();
}

void TDelphiVersionInfoFrame::GetVersionInformation(TVersionInfoContainer& info) const {
  info.IncludeVerInfo = m_chkIncludeVerInfo->isChecked();
  info.MajorVersion = m_spnMajor->value();
  info.MinorVersion = m_spnMinor->value();
  info.ReleaseVersion = m_spnRelease->value();
  info.BuildVersion = m_spnBuild->value();
  info.AutoIncBuild = m_chkAutoIncBuild->isChecked();
  info.IsDebugFlag = m_chkDebug->isChecked();
  info.IsPreReleaseFlag = m_chkPreRelease->isChecked();
  info.IsPrivateFlag = m_chkPrivate->isChecked();
  info.IsSpecialFlag = m_chkSpecial->isChecked();
  info.IsDLLFileType = m_chkDLL->isChecked();
  info.AutoUpdateFileVersionString = m_chkAutoUpdateFileVersion->isChecked();
  info.AutoUpdateProductVersionString = m_chkAutoUpdateProductVersion->isChecked();
  info.LinkFileAndProductVersion = m_chkLinkProductVersion->isChecked();
  info.IncludeCompileDate = m_chkIncludeCompileDate->isChecked();
  info.VersionInfoKeys = GridKeys();
  // With no locale selected, 3081 is stored.
  info.Locale = m_cbLocale->currentIndex() < 0 ? 3081 : m_cbLocale->currentData().toInt();
  // Text that does not parse as a number gives 1252. A typed 0 does parse and is passed on as 0,
  // which WriteActionData leaves to the action's setter.
  const auto codePage = DelphiStrToInt(m_edtCodePage->text());
  info.CodePage = codePage ? *codePage : 1252;
}

// Afterwards the grid has one row per key and no blank rows, unlike after ReadActionData.
void TDelphiVersionInfoFrame::SetVersionInformation(const TVersionInfoContainer& info) {
  m_loading = true;
  CopyIn(info);
  m_loading = false;
  UpdateState();
}

// Callers must raise m_loading first. Otherwise each changed box or number would run the rules on
// a page that is partly old and partly new, and could tick or untick boxes that the container sets
// differently.
void TDelphiVersionInfoFrame::CopyIn(const TVersionInfoContainer& info) {
  m_chkIncludeVerInfo->setChecked(info.IncludeVerInfo);
  m_spnMajor->setValue(info.MajorVersion);
  m_spnMinor->setValue(info.MinorVersion);
  m_spnRelease->setValue(info.ReleaseVersion);
  m_spnBuild->setValue(info.BuildVersion);
  m_chkAutoIncBuild->setChecked(info.AutoIncBuild);
  m_chkDebug->setChecked(info.IsDebugFlag);
  m_chkPreRelease->setChecked(info.IsPreReleaseFlag);
  m_chkPrivate->setChecked(info.IsPrivateFlag);
  m_chkSpecial->setChecked(info.IsSpecialFlag);
  m_chkDLL->setChecked(info.IsDLLFileType);
  m_chkAutoUpdateFileVersion->setChecked(info.AutoUpdateFileVersionString);
  m_chkAutoUpdateProductVersion->setChecked(info.AutoUpdateProductVersionString);
  m_chkLinkProductVersion->setChecked(info.LinkFileAndProductVersion);
  m_chkIncludeCompileDate->setChecked(info.IncludeCompileDate);
  SetVersionInfoKeys(info.VersionInfoKeys);
  SetLocale(info.Locale);
  m_edtCodePage->setText(QString::number(info.CodePage));
}

// GetVersionInformation writes straight into the action's own container, so the fields it does not
// touch keep their values. The label is tested with isHidden, which reports its own explicit
// state; isVisible would also be false whenever the page itself is not on screen.
void TDelphiVersionInfoFrame::WriteActionData(TOrvAction* action) {
  auto* delphi = qobject_cast<TCustomDelphiCompilerAction*>(action);
  if (!delphi) return;
  GetVersionInformation(delphi->VersionInfo());
  delphi->SetCodePage(delphi->VersionInfo().CodePage);  // its setter knows the default for 0
  // While the project file supplies the version information, the Project page owns this setting.
  if (DisabledLabel()->isHidden()) delphi->SetUpdateDofFile(m_chkUpdateDofFile->isChecked());
  // These properties are addressed by name, and the names must match those in ReadActionData. Qt
  // accepts an unknown name by creating a dynamic property, so a typing error would not show up as
  // a compile error.
  delphi->setProperty("UseVersionFromDOF", m_chkUseVersionFromDOF->isChecked());
  delphi->SetUpdateVersionInfoKeys(m_chkUpdateVersionInfoKeys->isChecked());
  delphi->setProperty("UsePropertySet", m_chkUsePropertySet->isChecked());
  delphi->setProperty("VersionInfoPropertySetName", m_cbPropertySet->currentText());
}

// A cell has no item until something is put in it, hence the null tests. Rows without a key are
// dropped even if they hold a value, and a key without a value becomes "Key=".
QStringList TDelphiVersionInfoFrame::GridKeys() const {
  QStringList lines;
  for (int row = 0; row < m_grdKeys->rowCount(); ++row) {
    const QTableWidgetItem* key = m_grdKeys->item(row, 0);
    if (!key || key->text().isEmpty()) continue;
    const QTableWidgetItem* value = m_grdKeys->item(row, 1);
    lines << key->text() + QLatin1Char('=') + (value ? value->text() : QString());
  }
  return lines;
}

// The grid never has fewer rows than there are lines. It takes ownership of the new items, and
// clearContents deletes the old ones.
void TDelphiVersionInfoFrame::FillGrid(const QStringList& lines, int minimumRows) {
  m_grdKeys->clearContents();
  m_grdKeys->setRowCount(std::max<int>(minimumRows, int(lines.size())));
  for (int row = 0; row < lines.size(); ++row) {
    // Only the first equals sign splits the line, so "Comments=a=b" gives the key "Comments" and
    // the value "a=b". A line without one becomes a key with an empty value, and GridKeys later
    // returns it with an equals sign added.
    const qsizetype split = lines[row].indexOf(QLatin1Char('='));
    m_grdKeys->setItem(row, 0, new QTableWidgetItem(split < 0 ? lines[row] : lines[row].left(split)));
    m_grdKeys->setItem(row, 1, new QTableWidgetItem(split < 0 ? QString() : lines[row].mid(split + 1)));
  }
}

void TDelphiVersionInfoFrame::SetVersionInfoKeys(const QStringList& lines) { FillGrid(lines, int(lines.size())); }

// The grid is rebuilt from its non-blank rows even when nothing is found to remove. Adding a fifth
// key to a grid of 19 rows with 4 keys therefore leaves 5 rows.
void TDelphiVersionInfoFrame::SetVersionInfoKey(const QString& Key, const QString& Value) {
  QStringList lines = GridKeys();
  // Including the equals sign makes the match cover the whole key: "File" does not find
  // "FileVersion=1.0". The comparison is case-sensitive, and only the first match is changed.
  const QString prefix = Key + QLatin1Char('=');
  const auto found = std::find_if(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(prefix); });
  if (Value.isEmpty()) {
    if (found != lines.end()) lines.erase(found);
  } else if (found != lines.end()) {
    *found = prefix + Value;
  } else {
    lines << prefix + Value;
  }
  SetVersionInfoKeys(lines);
}

// An id that is not in the list gives index -1 and clears the selection. The label is set
// separately because LocaleChanged ignores -1 and does not run when the index stays the same.
void TDelphiVersionInfoFrame::SetLocale(int lcid) {
  m_cbLocale->setCurrentIndex(m_cbLocale->findData(lcid));
  m_lblLocaleNumber->setText(LocaleIdText(lcid));
}

void TDelphiVersionInfoFrame::LocaleChanged() {
  if (m_cbLocale->currentIndex() >= 0) m_lblLocaleNumber->setText(LocaleIdText(m_cbLocale->currentData().toInt()));
}

// Ticking the box with no name entered picks the first listed set, since UpdateState treats an
// empty name as no set at all.
void TDelphiVersionInfoFrame::UsePropertySetClicked() {
  if (m_loading) return;
  if (m_chkUsePropertySet->isChecked() && m_cbPropertySet->currentText().isEmpty() && m_cbPropertySet->count() > 0)
    m_cbPropertySet->setCurrentIndex(0);
  UpdateState();
}

void TDelphiVersionInfoFrame::UpdateState() {
  // While the project file supplies the page its controls stay off; the rules run again when they return.
  if (m_loading || !EnabledControls().isEmpty()) return;
  const bool include = m_chkIncludeVerInfo->isChecked();
  // The panel's own controls and those of its groups; the inner parts of a spin box or grid follow them.
  for (QWidget* control : m_pnlVersionInfo->findChildren<QWidget*>()) {
    // findChildren searches the whole tree, so the parent decides which controls are switched. The
    // locale box qualifies because its parent is a group directly on the panel; a view or line
    // edit inside a combo box does not, and follows its owner.
    QWidget* owner = control->parentWidget();
    if (owner == m_pnlVersionInfo || (qobject_cast<QGroupBox*>(owner) && owner->parentWidget() == m_pnlVersionInfo))
      control->setEnabled(include);
  }
  // From here on, exceptions override the loop. This group is enabled even without version
  // information, but its boxes were switched individually and stay off. Auto-increment is off in
  // every case, and the key grid stays editable.
  m_grpModuleAttributes->setEnabled(true);
  m_chkAutoIncBuild->setEnabled(false);
  m_grdKeys->setEnabled(true);
  // An earlier run may have left the grid in the disabled colour, so the normal background is
  // restored before the property set is examined.
  QPalette palette = m_grdKeys->palette();
  palette.setColor(QPalette::Base, QApplication::palette().color(QPalette::Base));
  m_grdKeys->setPalette(palette);
  // A disabled parent disables its children, so enabling the grid alone would have no effect after
  // the loop switched off its group.
  m_grdKeys->parentWidget()->setEnabled(true);

  const QString setName = m_cbPropertySet->currentText();
  // The typed name must match an existing set exactly. While the user is still typing, or if the
  // set is gone, the page keeps its ordinary rules.
  if (m_chkUsePropertySet->isChecked() && !setName.isEmpty() && m_propertySets.contains(setName)) {
    // Disabling the group also covers the spin boxes in it, whatever their own state.
    m_grpVersionNumber->setEnabled(false);
    m_chkAutoIncBuild->setChecked(false);
    m_chkUseVersionFromDOF->setChecked(false);
    m_chkUpdateVersionInfoKeys->setEnabled(m_chkUpdateDofFile->isChecked());
    if (m_win32PropertySets.contains(setName)) {
      // The set supplies the whole resource, keys and language included.
      m_grdKeys->setEnabled(false);
      // The button colour as background makes the grid look switched off.
      palette.setColor(QPalette::Base, QApplication::palette().color(QPalette::Button));
      m_grdKeys->setPalette(palette);
      for (QWidget* control : {static_cast<QWidget*>(m_chkAutoUpdateFileVersion),
                               static_cast<QWidget*>(m_chkAutoUpdateProductVersion),
                               static_cast<QWidget*>(m_chkLinkProductVersion),
                               static_cast<QWidget*>(m_chkIncludeCompileDate), static_cast<QWidget*>(m_cbLocale),
                               static_cast<QWidget*>(m_edtCodePage), static_cast<QWidget*>(m_grpModuleAttributes)})
        control->setEnabled(false);
    }
  } else {
    // The group is enabled again in case a property set had disabled it; UpdateNumberRule then
    // decides about the individual controls in it.
    m_grpVersionNumber->setEnabled(true);
    m_chkUpdateVersionInfoKeys->setEnabled(m_chkUpdateDofFile->isChecked());
    UpdateNumberRule();
  }
}

// The spin boxes need both conditions: version information included and the numbers not taken from
// the project. Going back to manual numbers enables the auto-update boxes again but leaves them
// ticked, as their earlier state is not kept. Ticking them here emits no click, so the FileVersion
// row is not rewritten.
void TDelphiVersionInfoFrame::UpdateNumberRule() {
  if (m_loading || !EnabledControls().isEmpty()) return;
  const bool fromProject = m_chkUseVersionFromDOF->isChecked();
  const bool include = m_chkIncludeVerInfo->isChecked();
  for (QSpinBox* spin : {m_spnMajor, m_spnMinor, m_spnRelease, m_spnBuild}) spin->setEnabled(!fromProject && include);
  for (QCheckBox* box : {m_chkAutoUpdateFileVersion, m_chkAutoUpdateProductVersion}) {
    // The project's numbers only reach the resource through the version strings.
    if (fromProject) box->setChecked(true);
    box->setEnabled(!fromProject && include);
  }
}

void TDelphiVersionInfoFrame::UpdateFileVersion() {
  if (m_loading || !m_chkAutoUpdateFileVersion->isChecked()) return;
  for (int row = 0; row < m_grdKeys->rowCount(); ++row) {
    const QTableWidgetItem* key = m_grdKeys->item(row, 0);
    if (!key || key->text() != QLatin1String("FileVersion")) continue;
    const QString version = QStringLiteral("%1.%2.%3.%4")
                                .arg(m_spnMajor->value())
                                .arg(m_spnMinor->value())
                                .arg(m_spnRelease->value())
                                .arg(m_spnBuild->value());
    m_grdKeys->setItem(row, 1, new QTableWidgetItem(version));
    return;
  }
}

// Before an action has been read there is nothing to expand with, and the text is returned
// unchanged.
QString TDelphiVersionInfoFrame::Expand(const QString& text) const {
  return m_action ? m_action->ExpandExpression(text, false) : text;
}

// The controls change only after a successful load. A false result and an exception both end at
// the message box, while a missing filer returns without a message.
void TDelphiVersionInfoFrame::LoadSettingsFromProject(const QString& ProjectFile, IDelphiCompilerOptions&) {
  // Versions before DelphiXE2 get an empty platform name, whatever platform is remembered.
  const QString platform = m_version < DelphiXE2 ? QString() : PlatformToString(m_platform);
  QString error;
  try {
    const auto filer =
        CreateVersionInfoFiler(m_version, platform, m_config, [this](const QString& text) { return Expand(text); });
    if (!filer) return;
    // Start from the page, so what the file does not hold stays as the user left it.
    TVersionInfoContainer info;
    // If the file supplies only the four numbers, for example, the keys and locale shown on the
    // page pass through the container and come back unchanged.
    GetVersionInformation(info);
    if (filer->LoadVersionInfo(ProjectFile, info, false, error)) {
      SetVersionInformation(info);
      return;
    }
  } catch (const std::exception& e) {
    error = QString::fromUtf8(e.what());
  }
  OrvUIServices(this).ShowMessage(this, QStringLiteral("Error"), error);
}

// Only stores the values for the next LoadSettingsFromProject; the reload flag is ignored and no
// control changes here.
void TDelphiVersionInfoFrame::DelphiVersionChange(TCompilerVersion Version, TPlatform Platform, const QString& Config,
                                                  bool) {
  m_version = Version;
  m_platform = Platform;
  m_config = Config;
}

void TDelphiVersionInfoFrame::DelphiPlatformChange(TPlatform NewPlatform, TPlatform, bool) {
  m_platform = NewPlatform;
}

void TDelphiVersionInfoFrame::DelphiConfigChange(const QString& Config, bool) { m_config = Config; }
