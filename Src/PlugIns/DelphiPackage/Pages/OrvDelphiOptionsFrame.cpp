/*
 * Builds a settings page of Delphi defaults and moves the values between its widgets and a
 * TOrvDelphiOptions object. InitPage fills the version list, ReadOptions fills the locale list and
 * shows the stored values, and WriteOptions stores what the widgets hold. InitPage has to come
 * before ReadOptions, because the stored version is selected by searching the filled list. Both
 * combo boxes carry the number as item data, so the order on screen is independent of the stored
 * values.
 */
#include "PlugIns/DelphiPackage/Pages/OrvDelphiOptionsFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiLocales.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace {

// Ties a checkbox's object name and caption to the version whose flag it shows; the version is the
// key for reading and writing the options.
struct TEnvCheck {
  const char* name;
  const char* caption;
  TCompilerVersion version;
};

// The order here is the order on screen. A version without a row has no checkbox, and ReadOptions
// and WriteOptions then pass over its flag.
const TEnvCheck kEnvChecks[] = {
    {"chkReadD6Vars", "Delphi 6", Delphi6},
    {"chkReadD7Vars", "Delphi 7", Delphi7},
    {"chkReadBCB6Vars", "BCB 6", BCB6},
    {"chkReadD2005Vars", "Delphi 2005", Delphi2005},
    {"chkReadD2006Vars", "BDS 2006", Delphi2006},
    {"chkReadD2007Vars", "BDS 2007", Delphi2007},
    {"chkReadD2009Vars", "RadStudio 2009", Delphi2009},
    {"chkReadD2010Vars", "RadStudio 2010", Delphi2010},
    {"chkReadD2011Vars", "RadStudio XE", DelphiXE},
    {"chkReadDXE2Vars", "RadStudio XE2", DelphiXE2},
    {"chkReadDXE3Vars", "RadStudio XE3", DelphiXE3},
    {"chkReadDXE4Vars", "RadStudio XE4", DelphiXE4},
    {"chkReadDXE5Vars", "RadStudio XE5", DelphiXE5},
    {"chkReadDXE6Vars", "RadStudio XE6", DelphiXE6},
    {"chkReadDXE7Vars", "RadStudio XE7", DelphiXE7},
    {"chkReadDXE8Vars", "RadStudio XE8", DelphiXE8},
    {"chkReadD10SeattleVars", "RadStudio 10 Seattle", Delphi10Seattle},
    {"chkReadD10BerlinVars", "RadStudio 10.1 Berlin", Delphi10Berlin},
    {"chkReadD10TokyoVars", "RadStudio 10.2 Tokyo", Delphi10Tokyo},
    {"chkReadD10RioVars", "RadStudio 10.3 Rio", Delphi10_3},
    {"chkReadD10SydneyVars", "RadStudio 10.4 Sydney", Delphi10_4},
    {"chkReadD11Vars", "RadStudio 11", Delphi11},
    {"chkReadD12Vars", "RadStudio 12", Delphi12},
    {"chkReadD13Vars", "RadStudio 13", Delphi13},
};

// Delphi first, then C++ Builder; C++ Builder 7 is not offered.
QList<TCompilerVersion> OfferedVersions() {
  QList<TCompilerVersion> versions;
  // The loops count through enum values, so an enumerator added inside one of these ranges is
  // offered without further change here.
  for (int v = Delphi3; v <= Delphi7; ++v) versions << TCompilerVersion(v);
  for (int v = Delphi2005; v <= Delphi13; ++v) versions << TCompilerVersion(v);
  for (int v = BCB3; v <= BCB6; ++v) versions << TCompilerVersion(v);
  return versions;
}

QToolButton* BrowseButton(QWidget* parent, const char* name) {
  auto* button = Named(new QToolButton(parent), name);
  button->setText(QStringLiteral("..."));
  return button;
}

}  // namespace

// The widgets start as children of the page and move under a group box when its layout takes them
// in. Qt's parent ownership frees them, so no destructor is needed.
TOrvDelphiOptFrame::TOrvDelphiOptFrame(QWidget* parent)
    : QWidget(parent),
      m_cboCompilerVersion(Named(new QComboBox(this), "cboCompilerVersion")),
      m_cbLocale(Named(new QComboBox(this), "cbLocale")),
      m_lblLocaleID(Named(new QLabel(this), "lblLocaleID")),
      m_neCodePage(Named(new QSpinBox(this), "neCodePage")),
      m_lblCodePage(Named(new QLabel(this), "lblCodePage")),
      m_txtResourceCompiler(Named(new QLineEdit(this), "txtResourceCompiler")),
      m_btnResourceCompiler(BrowseButton(this, "btnResourceCompiler")) {
  // A QSpinBox stops at 99 by default, which would cut a code page such as 1252 down to 99.
  m_neCodePage->setRange(0, INT_MAX);

  auto* delphi = Named(new QGroupBox(QStringLiteral("Delphi options"), this), "grpDelphi");
  auto* delphiLayout = new QVBoxLayout(delphi);
  auto* versionForm = new QFormLayout;
  versionForm->addRow(QStringLiteral("Default compiler version:"), m_cboCompilerVersion);
  delphiLayout->addLayout(versionForm);
  delphiLayout->addWidget(new QLabel(QStringLiteral("Load environment variables at startup from :"), delphi));
  auto* checks = new QGridLayout;
  int index = 0;
  for (const TEnvCheck& check : kEnvChecks) {
    auto* box = Named(new QCheckBox(QLatin1String(check.caption), delphi), check.name);
    // Three boxes to a row: index 4, BDS 2006, lands in row 1, column 1.
    checks->addWidget(box, index / 3, index % 3);
    m_envChecks.append({box, check.version});
    ++index;
  }
  delphiLayout->addLayout(checks);

  auto* language = Named(new QGroupBox(QStringLiteral("Default language"), this), "grpLanguage");
  auto* languageForm = new QFormLayout(language);
  auto* localeRow = new QHBoxLayout;
  localeRow->addWidget(m_cbLocale, 1);
  localeRow->addWidget(m_lblLocaleID);
  languageForm->addRow(QStringLiteral("Default locale ID :"), localeRow);
  auto* codePageRow = new QHBoxLayout;
  codePageRow->addWidget(m_neCodePage);
  codePageRow->addWidget(m_lblCodePage, 1);
  languageForm->addRow(QStringLiteral("Default code page :"), codePageRow);

  auto* rc = Named(new QGroupBox(QStringLiteral("Microsoft resource compiler"), this), "grpResourceCompiler");
  auto* rcRow = new QHBoxLayout(rc);
  rcRow->addWidget(m_txtResourceCompiler, 1);
  rcRow->addWidget(m_btnResourceCompiler);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(delphi);
  layout->addWidget(language);
  layout->addWidget(rc);
  layout->addStretch();

  connect(m_neCodePage, &QSpinBox::valueChanged, this, &TOrvDelphiOptFrame::ShowCodePage);
  connect(m_cbLocale, &QComboBox::currentIndexChanged, this, &TOrvDelphiOptFrame::ShowLocaleId);
  connect(m_btnResourceCompiler, &QToolButton::clicked, this, &TOrvDelphiOptFrame::BrowseResourceCompiler);
}

void TOrvDelphiOptFrame::InitPage(IOrvOptionPageOwner*) {
  try {
    // Clearing first lets the page be initialised again without doubling the entries.
    m_cboCompilerVersion->clear();
    for (TCompilerVersion version : OfferedVersions())
      m_cboCompilerVersion->addItem(CompilerVersionDisplayName(version), int(version));
  } catch (const std::exception& e) {
    // The new exception keeps the message and adds the method name, but the original exception
    // type is lost to callers.
    throw std::runtime_error(std::string("TOrvDelphiOptFrame.InitPage - ") + e.what());
  }
}

void TOrvDelphiOptFrame::ReadOptions(TOrvOptionsObject* object) {
  auto* options = qobject_cast<TOrvDelphiOptions*>(object);
  // An options object of another type leaves the widgets as they are.
  if (!options) return;
  m_neCodePage->setValue(options->GetDefaultCodePage());
  // Called directly because setValue signals only a changed number: a stored 0 equals the spin
  // box's initial value and would leave the label blank.
  ShowCodePage();
  for (const auto& [box, version] : m_envChecks) box->setChecked(options->GetReadEnvironmentVars(version));

  // The sort by name works on a local list, so the order WindowsLocales delivers is not disturbed.
  QList<TOrvWindowsLocale> locales = WindowsLocales();
  try {
    std::sort(locales.begin(), locales.end(),
              [](const TOrvWindowsLocale& a, const TOrvWindowsLocale& b) { return a.name < b.name; });
    m_cbLocale->clear();
    for (const TOrvWindowsLocale& locale : locales) m_cbLocale->addItem(locale.name, locale.id);
    // findData returns -1 for an ID that is not listed. That clears the selection, and
    // WriteOptions then leaves the stored locale alone.
    m_cbLocale->setCurrentIndex(m_cbLocale->findData(options->GetDefaultLocale()));
  } catch (const std::exception& e) {
    throw std::runtime_error("Error setting locale (lang count: " + std::to_string(locales.size()) + ") : " +
                             e.what());
  }
  // Refreshes the label for the final selection, whether or not the combo box signalled a change.
  ShowLocaleId();
  // A stored version outside OfferedVersions, such as C++ Builder 7, gives index -1 and so an
  // empty selection.
  m_cboCompilerVersion->setCurrentIndex(m_cboCompilerVersion->findData(int(options->GetDefaultCompilerVersion())));
  m_txtResourceCompiler->setText(options->GetResourceCompilerLocation());
}

void TOrvDelphiOptFrame::WriteOptions(TOrvOptionsObject* object) {
  auto* options = qobject_cast<TOrvDelphiOptions*>(object);
  if (!options) return;
  options->SetDefaultCodePage(m_neCodePage->value());
  // A list without a selection keeps the stored value.
  if (m_cbLocale->currentIndex() >= 0) options->SetDefaultLocale(m_cbLocale->currentData().toInt());
  // Without a selection currentData is an invalid QVariant whose toInt is 0, so writing it would
  // replace the stored version with number 0.
  if (m_cboCompilerVersion->currentIndex() >= 0)
    options->SetDefaultCompilerVersion(TCompilerVersion(m_cboCompilerVersion->currentData().toInt()));
  options->SetResourceCompilerLocation(m_txtResourceCompiler->text());
  for (const auto& [box, version] : m_envChecks) options->SetReadEnvironmentVars(version, box->isChecked());
}

void TOrvDelphiOptFrame::ShowCodePage() { m_lblCodePage->setText(CodePageToString(m_neCodePage->value())); }

void TOrvDelphiOptFrame::ShowLocaleId() {
  // With nothing selected the label is emptied, as converting the missing data would show ID 0.
  if (m_cbLocale->currentIndex() < 0) {
    m_lblLocaleID->clear();
    return;
  }
  m_lblLocaleID->setText(LocaleIdText(m_cbLocale->currentData().toInt()));
}

void TOrvDelphiOptFrame::BrowseResourceCompiler() {
  // The current path goes in as the starting value, and the edit is changed only when the call
  // reports success.
  QString file = m_txtResourceCompiler->text();
  if (ActionBrowseForFile(this, QStringLiteral("Select File"), QStringLiteral("MS Resource Compiler (rc.exe)|rc.exe"),
                          QString(), file))
    m_txtResourceCompiler->setText(file);
}
