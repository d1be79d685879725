/*
 * Edits linker options through check boxes, a map file choice and sizes in Delphi's hex notation.
 * ReadOptions fills the page from an action or from project settings, with SizeText turning each
 * size into text. On the way back ValidatePage reports texts that are not integers, and
 * WriteActionData parses them again and skips the bad ones. Both rely on DelphiStrToInt, which
 * thereby defines what counts as a valid size. UpdateVersionRule keeps one check box in line with
 * the announced compiler version.
 */
#include "PlugIns/DelphiPackage/Pages/OrvDelphiLinkerFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "PlugIns/DelphiPackage/BuildDelphi/OrvDelphiCompiler.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <limits>

namespace {

// Pads to eight digits after the $, so 16384 becomes $00004000. DelphiStrToInt can read the result
// back.
QString SizeText(quint32 value) { return QStringLiteral("$%1").arg(value, 8, 16, QLatin1Char('0')).toUpper(); }

}  // namespace

// Takes surrounding blanks, one optional sign, then a decimal number or hex digits after $ or 0x.
// Empty text gives nullopt, not 0, so callers can tell it from a real zero.
std::optional<qint32> DelphiStrToInt(const QString& text) {
  QString t = text.trimmed();
  bool negative = false;
  if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
    negative = t.startsWith(QLatin1Char('-'));
    t.remove(0, 1);
  }
  bool ok = false;
  qint64 value = 0;
  if (t.startsWith(QLatin1Char('$')) || t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
    const QString digits = t.mid(t.startsWith(QLatin1Char('$')) ? 1 : 2);
    // A bare $ has no value, and more than eight digits could exceed 32 bits. Leading zeros count,
    // so $000000001 is refused.
    if (digits.isEmpty() || digits.size() > 8) return std::nullopt;
    value = digits.toLongLong(&ok, 16);
    if (!ok) return std::nullopt;
    // $FFFF0000 is 4294901760 in 64 bits and becomes -65536 here. The cast to quint32 in
    // WriteActionData restores it, so sizes above $7FFFFFFF survive the round trip.
    value = qint32(quint32(value));  // eight hex digits fill the 32 bits, sign included
  } else {
    // toLongLong accepts a sign of its own, so without the digit test "--5" would lose one minus
    // above and still be parsed.
    if (t.isEmpty() || !t.front().isDigit()) return std::nullopt;
    value = t.toLongLong(&ok, 10);
    // The negative side reaches one further: 2147483648 is refused, -2147483648 accepted. The
    // qint64 operand keeps the sum from overflowing.
    if (!ok || value > std::numeric_limits<qint32>::max() + qint64(negative)) return std::nullopt;
  }
  return qint32(negative ? -value : value);
}

TDelphiLinkerFrame::TDelphiLinkerFrame(QWidget* parent)
    : TOrvDelphiEditFrame(parent),
      m_mapFile(new QButtonGroup(this)),
      m_chkConsoleApp(Named(new QCheckBox(QStringLiteral("Generate &console application"), this), "chkConsoleApp")),
      m_chkIncludeTD32(Named(new QCheckBox(QStringLiteral("Include &TD32 debug info"), this), "chkIncludeTD32")),
      m_chkExternalTD32(Named(new QCheckBox(QStringLiteral("Place in separate TDS file."), this), "chkExternalTD32")),
      m_chkRemoteSymbols(
          Named(new QCheckBox(QStringLiteral("Include &remote debug symbols"), this), "chkRemoteSymbols")),
      m_edtMinStackSize(Named(new QLineEdit(this), "edtMinStackSize")),
      m_edtMaxStackSize(Named(new QLineEdit(this), "edtMaxStackSize")),
      m_edtImageBase(Named(new QLineEdit(this), "edtImageBase")),
      m_edtExeDescription(Named(new QLineEdit(this), "edtExeDescription")) {
  auto* heading = Named(new QLabel(QStringLiteral("Linker Options"), this), "lblHeading");
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);

  auto* map = Named(new QGroupBox(QStringLiteral(" Map file "), this), "grpMapFile");
  auto* mapLayout = new QVBoxLayout(map);
  const char* names[] = {"rbMapOff", "rbMapSegments", "rbMapPublics", "rbMapDetailed"};
  const char* captions[] = {"O&ff", "&Segments", "&Publics", "&Detailed"};
  for (int i = 0; i < 4; ++i) {
    auto* button = Named(new QRadioButton(QString::fromLatin1(captions[i]), map), names[i]);
    // The button's id is the stored map file value, from 0 for off to 3 for detailed, so the order
    // of the two arrays must not change.
    m_mapFile->addButton(button, i);
    mapLayout->addWidget(button);
  }

  auto* exe = Named(new QGroupBox(QStringLiteral(" EXE and DLL options "), this), "grpExeOptions");
  auto* exeLayout = new QVBoxLayout(exe);
  for (QCheckBox* box : {m_chkConsoleApp, m_chkIncludeTD32, m_chkExternalTD32, m_chkRemoteSymbols}) {
    // The boxes were created as children of the frame, before this group box existed.
    box->setParent(exe);
    exeLayout->addWidget(box);
  }

  auto* sizes = Named(new QGroupBox(QStringLiteral(" Memory sizes "), this), "grpMemorySizes");
  auto* sizesLayout = new QFormLayout(sizes);
  sizesLayout->addRow(QStringLiteral("Mi&n stack size:"), m_edtMinStackSize);
  sizesLayout->addRow(QStringLiteral("Ma&x stacksize:"), m_edtMaxStackSize);
  sizesLayout->addRow(QStringLiteral("&Image base:"), m_edtImageBase);

  auto* description = Named(new QGroupBox(QStringLiteral(" Description "), this), "grpDescription");
  auto* descriptionLayout = new QFormLayout(description);
  descriptionLayout->addRow(QStringLiteral("&EXE description:"), m_edtExeDescription);

  auto* grid = new QGridLayout;
  grid->addWidget(map, 0, 0);
  grid->addWidget(exe, 0, 1);
  grid->addWidget(sizes, 1, 0);
  grid->addWidget(description, 1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(DisabledLabel());
  layout->addWidget(heading);
  layout->addLayout(grid);
  layout->addStretch();
}

void TDelphiLinkerFrame::ReadActionData(TOrvAction* action) {
  if (auto* delphi = qobject_cast<TCustomDelphiCompilerAction*>(action)) ReadOptions(*delphi->GetOptions());
}

void TDelphiLinkerFrame::LoadSettingsFromProject(const QString&, IDelphiCompilerOptions& Settings) {
  ReadOptions(Settings);
}

void TDelphiLinkerFrame::ReadOptions(const IDelphiCompilerOptions& options) {
  m_edtMinStackSize->setText(SizeText(options.GetMinStackSize()));
  m_edtMaxStackSize->setText(SizeText(options.GetMaxStackSize()));
  m_edtImageBase->setText(SizeText(options.GetImageBase()));
  m_edtExeDescription->setText(options.GetExeDescription());
  m_chkConsoleApp->setChecked(options.GetConsoleApp());
  m_chkIncludeTD32->setChecked(options.GetIncludeTD32());
  m_chkExternalTD32->setChecked(options.GetExternalTD32());
  m_chkRemoteSymbols->setChecked(options.GetIncludeRemoteSymbols());
  UpdateVersionRule();
  // A value outside 0-3 selects no button, which needs the group's exclusivity off for a moment.
  m_mapFile->setExclusive(false);
  // Buttons that do not match are unchecked explicitly, so no choice remains from options shown
  // earlier.
  for (QAbstractButton* button : m_mapFile->buttons()) button->setChecked(m_mapFile->id(button) == options.GetMapfile());
  m_mapFile->setExclusive(true);
}

void TDelphiLinkerFrame::WriteActionData(TOrvAction* action) {
  auto* delphi = qobject_cast<TCustomDelphiCompilerAction*>(action);
  if (!delphi) return;
  TDelphiCompilerOptions& options = *delphi->GetOptions();
  options.SetConsoleApp(m_chkConsoleApp->isChecked());
  options.SetIncludeTD32(m_chkIncludeTD32->isChecked());
  options.SetExternalTD32(m_chkExternalTD32->isChecked());
  options.SetIncludeRemoteSymbols(m_chkRemoteSymbols->isChecked());
  // checkedId() is -1 when no button is selected. The stored value then stays, so a setting
  // outside 0-3 survives reading and writing the page.
  if (m_mapFile->checkedId() >= 0) options.SetMapfile(m_mapFile->checkedId());
  // A text that is no integer keeps what is stored (Validate has said so already).
  if (const auto v = DelphiStrToInt(m_edtMinStackSize->text())) options.SetMinStackSize(quint32(*v));
  // Each size is parsed on its own, so one bad text does not keep the others from being stored.
  if (const auto v = DelphiStrToInt(m_edtMaxStackSize->text())) options.SetMaxStackSize(quint32(*v));
  if (const auto v = DelphiStrToInt(m_edtImageBase->text())) options.SetImageBase(quint32(*v));
  options.SetExeDescription(m_edtExeDescription->text());
}

// Problems are shown here directly, so the string parameter stays untouched. With two bad edits
// the user sees two boxes and the result is false; an empty edit counts as bad.
bool TDelphiLinkerFrame::ValidatePage(QString&) {
  bool valid = true;
  const std::pair<QLineEdit*, const char*> edits[] = {
      {m_edtMinStackSize, "Invalid integer value for Stack Size: "},
      {m_edtMaxStackSize, "Invalid integer value for Max Stack Size: "},
      {m_edtImageBase, "Invalid integer value for Image Base: "}};
  // Every edit is checked, each bad one with its own box.
  for (const auto& [edit, text] : edits) {
    if (DelphiStrToInt(edit->text())) continue;
    OrvUIServices(this).ShowMessage(this, QStringLiteral("Error"), QString::fromLatin1(text) + edit->text());
    valid = false;
  }
  return valid;
}

void TDelphiLinkerFrame::DelphiVersionChange(TCompilerVersion Version, TPlatform, const QString&, bool) {
  // Stored even if the rule below cannot run because the controls are off, so its next run uses
  // the right version.
  m_version = Version;
  UpdateVersionRule();
}

void TDelphiLinkerFrame::UpdateVersionRule() {
  // While the project file supplies the page, its controls stay off; the rule runs again when they return.
  if (!EnabledControls().isEmpty()) return;
  // Just the enabled state follows the version. A tick set earlier stays, and WriteActionData
  // stores it even while the box is disabled.
  m_chkExternalTD32->setEnabled(m_version >= DelphiXE);
}
