/*
 * Builds the four settings pages of the image action: source, output, rotation and resizing. Each
 * constructor creates its widgets, lays them out and ties them to property names through the
 * page's binder, after which ReadActionData and WriteActionData merely hand the action to that
 * binder. The property names are plain strings and must match those the action declares. Each page
 * also registers UpdateControls as the binder's rule and calls it once itself, so that dependent
 * controls start in the right state.
 */
#include "PlugIns/FileAndMiscPackage/Images/OrvImageActionFrames.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "PlugIns/FileAndMiscPackage/Images/OrvImageAction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Alternates a label with its patterns, separated by bars; patterns within one entry are separated
// by semicolons.
const QString kImageFilter = QStringLiteral(
    "All Formats|*.gif;*.jpg;*.bmp;*.png|PNG Images (*.png)|*.png|Bitmap Images (*.bmp)|*.bmp|Jpeg Images "
    "(*.jpg)|*.jpg|GIF Images (*.gif)|*.gif|All Files (*.*)|*.*");
const QString kAllFilesFilter = QStringLiteral("All Files|*.*");

// Pairs each button with the value at the same position. The values must be at least as many as
// the buttons, since the loop runs over the buttons and indexes both lists.
QList<std::pair<QRadioButton*, int>> Choices(const QList<QRadioButton*>& buttons, const QList<int>& values) {
  QList<std::pair<QRadioButton*, int>> choices;
  for (qsizetype i = 0; i < buttons.size(); ++i) choices.append({buttons[i], values[i]});
  return choices;
}

// Puts the buttons in a titled box, from top to bottom in list order. The box owns its layout and,
// once they are moved into it, the buttons.
QGroupBox* RadioGroup(QWidget* parent, const QString& title, const char* name, const QList<QRadioButton*>& buttons) {
  auto* group = Named(new QGroupBox(title, parent), name);
  auto* layout = new QVBoxLayout(group);
  for (QRadioButton* button : buttons) {
    // Qt makes radio buttons exclusive among those with the same parent. Moving them into their
    // own box keeps a choice in one group from clearing the choice in another group on the same
    // page.
    button->setParent(group);
    layout->addWidget(button);
  }
  return group;
}

}  // namespace

// --- Source Images ---------------------------------------------------------

TImagesFilesFrame::TImagesFilesFrame(QWidget* parent)
    : QWidget(parent),
      m_source(this, kImageFilter),
      m_chkDetailed(Named(new QCheckBox(QStringLiteral("Detailed log output"), this), "chkDetailedOutput")) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_source.Group());
  layout->addWidget(m_chkDetailed);
  layout->addStretch();

  // The source controls join the page's own binder, so one Read or Write covers them and the check
  // box together.
  m_source.Bind(m_binder);
  m_binder.Bind("DetailedOutput", m_chkDetailed);
  m_binder.SetRule([this] { UpdateControls(); });
  UpdateControls();
}

QString TImagesFilesFrame::PageName() const { return QStringLiteral("Source Images"); }

// The page has no dependent controls of its own, so the rule passes straight on to the shared
// source controls.
void TImagesFilesFrame::UpdateControls() { m_source.UpdateControls(); }

void TImagesFilesFrame::ReadActionData(TOrvAction* action) {
  auto* images = qobject_cast<TOrvImagesAction*>(action);
  // The cast gives null for a null pointer or another kind of action, and the page then stays as
  // it is.
  if (!images) return;
  // Keep this ahead of Read, so that the source controls are populated before the stored values
  // are put into them.
  m_source.Populate(images);
  m_binder.Read(images);
}

void TImagesFilesFrame::WriteActionData(TOrvAction* action) {
  if (qobject_cast<TOrvImagesAction*>(action)) m_binder.Write(action);
}

// --- Output ----------------------------------------------------------------

TImagesOutputFrame::TImagesOutputFrame(QWidget* parent)
    : QWidget(parent),
      m_location(this, {"grpLocation", QStringLiteral("Output location"),
                        QStringLiteral("Edit input files [extension may change if using a different output format]"),
                        QStringLiteral("Output to new filename (only if single input file selected, extension may be "
                                       "changed automatically if using a different output format)"),
                        kAllFilesFilter, TOrvImagesAction::ToNewDir}) {
  // The order here sets both the order on screen and the position each button has in m_formats,
  // which the values given to Choices below must follow.
  const QList<std::pair<const char*, const char*>> formats = {
      {"rbFormatSame", "Same as input image file"},
      {"rbFormatGIF", "Graphics Interchange Format (GIF)"},
      {"rbFormatJPG", "Jpeg (JPG)"},
      {"rbFormatBMP", "Bitmap (BMP)"},
      {"rbFormatPNG", "Portable Network Graphics (PNG)"},
      {"rbFormatPDF", "Portable Document Format (PDF)"},
      {"rbFormatTIF", "Tagged Image File Format (TIFF)"},
  };
  for (const auto& [name, text] : formats) m_formats << Named(new QRadioButton(QString::fromLatin1(text), this), name);
  // The first entry keeps the input format, matching the action's own default.
  m_formats.first()->setChecked(true);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_location.Group());
  layout->addWidget(RadioGroup(this, QStringLiteral("Output format"), "grpFormat", m_formats));
  layout->addStretch();

  // As on the source page, the location controls share the page's binder and need no separate read
  // or write.
  m_location.Bind(m_binder);
  // The n-th button stands for the n-th value in this list, so adding a format means extending
  // both lists at the same position.
  m_binder.BindChoice("OutputFormat",
                      Choices(m_formats, {TOrvImagesAction::ofNoChange, TOrvImagesAction::ofGIF,
                                          TOrvImagesAction::ofJPG, TOrvImagesAction::ofBMP, TOrvImagesAction::ofPNG,
                                          TOrvImagesAction::ofPDF, TOrvImagesAction::ofTIF}));
  m_binder.SetRule([this] { UpdateControls(); });
  UpdateControls();
}

QString TImagesOutputFrame::PageName() const { return QStringLiteral("Output"); }

// Only the location controls depend on one another; the format buttons are left enabled for every
// location.
void TImagesOutputFrame::UpdateControls() { m_location.UpdateControls(); }

void TImagesOutputFrame::ReadActionData(TOrvAction* action) {
  if (qobject_cast<TOrvImagesAction*>(action)) m_binder.Read(action);
}

void TImagesOutputFrame::WriteActionData(TOrvAction* action) {
  if (qobject_cast<TOrvImagesAction*>(action)) m_binder.Write(action);
}

// --- Rotate, Flip, Mirror --------------------------------------------------

TImagesRotateFrame::TImagesRotateFrame(QWidget* parent)
    : QWidget(parent),
      m_spnCustom(Named(new QSpinBox(this), "spnCustomRotate")),
      m_rbNoMirror(Named(new QRadioButton(QStringLiteral("No mirror"), this), "rbNoMirror")),
      m_rbMirror(Named(new QRadioButton(QStringLiteral("Mirror image"), this), "rbMirror")),
      m_rbNoFlip(Named(new QRadioButton(QStringLiteral("No flip"), this), "rbNoFlip")),
      m_rbFlip(Named(new QRadioButton(QStringLiteral("Flip image"), this), "rbFlip")) {
  // Custom rotation must stay last, because UpdateControls finds it with m_rotations.last().
  const QList<std::pair<const char*, const char*>> rotations = {
      {"rbNoRotation", "No rotation"},
      {"rbAutoRotate", "Auto rotate JPG based on EXIF orientation"},
      {"rbRotate90", "Rotate 90 deg clockwise"},
      {"rbRotate180", "Rotate 180 deg clockwise"},
      {"rbRotate270", "Rotate 270 deg clockwise"},
      {"rbCustomRotation", "Custom rotation"},
  };
  for (const auto& [name, text] : rotations)
    m_rotations << Named(new QRadioButton(QString::fromLatin1(text), this), name);
  m_rotations.first()->setChecked(true);
  m_rbNoMirror->setChecked(true);
  m_rbNoFlip->setChecked(true);
  m_spnCustom->setRange(-360, 360);

  auto* rotate = RadioGroup(this, QStringLiteral("Rotate"), "grpRotate", m_rotations);
  auto* customRow = new QHBoxLayout;
  // The row layout has no parent until it is added to the group, so the spin box, created under
  // the page, is moved into the box by hand.
  m_spnCustom->setParent(rotate);
  customRow->addSpacing(16);
  customRow->addWidget(m_spnCustom);
  customRow->addWidget(new QLabel(QStringLiteral("deg clockwise"), rotate));
  customRow->addStretch();
  // The cast holds because RadioGroup gives its box a QVBoxLayout. The degree field thus lands
  // directly below the last button, the custom rotation it belongs to.
  static_cast<QVBoxLayout*>(rotate->layout())->addLayout(customRow);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(rotate);
  layout->addWidget(RadioGroup(this, QStringLiteral("Mirror"), "grpMirror", {m_rbNoMirror, m_rbMirror}));
  layout->addWidget(RadioGroup(this, QStringLiteral("Flip"), "grpFlip", {m_rbNoFlip, m_rbFlip}));
  layout->addStretch();

  // The screen order differs from the enum, so a button's position cannot serve as its value: the
  // second button, auto rotate, stands for AutoRotate, which is 5.
  m_binder.BindChoice("RotateImage", Choices(m_rotations, {TOrvImagesAction::NoRotate, TOrvImagesAction::AutoRotate,
                                                           TOrvImagesAction::Rotate90, TOrvImagesAction::Rotate180,
                                                           TOrvImagesAction::Rotate270, TOrvImagesAction::FreeRotate}));
  m_binder.Bind("CustomRotate", m_spnCustom);
  // MirrorImage is a single boolean shown as two buttons. Each button is paired with the flags it
  // turns on, and the empty list stands for the flag being off. FlipImage is bound the same way.
  m_binder.BindFlags({"MirrorImage"}, {{m_rbNoMirror, {}}, {m_rbMirror, {"MirrorImage"}}});
  m_binder.BindFlags({"FlipImage"}, {{m_rbNoFlip, {}}, {m_rbFlip, {"FlipImage"}}});
  m_binder.SetRule([this] { UpdateControls(); });
  UpdateControls();
}

QString TImagesRotateFrame::PageName() const { return QStringLiteral("Rotate, Flip, Mirror"); }

// The degrees matter only for a custom rotation, so the field is disabled for the other choices;
// its value is kept.
void TImagesRotateFrame::UpdateControls() { m_spnCustom->setEnabled(m_rotations.last()->isChecked()); }

void TImagesRotateFrame::ReadActionData(TOrvAction* action) {
  if (qobject_cast<TOrvImagesAction*>(action)) m_binder.Read(action);
}

void TImagesRotateFrame::WriteActionData(TOrvAction* action) {
  if (qobject_cast<TOrvImagesAction*>(action)) m_binder.Write(action);
}

// --- Resize ----------------------------------------------------------------

TImagesResizeFrame::TImagesResizeFrame(QWidget* parent)
    : QWidget(parent),
      m_rbNoResize(Named(new QRadioButton(QStringLiteral("No resize"), this), "rbNoResize")),
      m_rbPixel(Named(new QRadioButton(QStringLiteral("Pixel size"), this), "rbPixelSize")),
      m_rbPercent(Named(new QRadioButton(QStringLiteral("Percentage"), this), "rbPercentage")),
      m_spnWidth(Named(new QSpinBox(this), "spnWidth")),
      m_spnHeight(Named(new QSpinBox(this), "spnHeight")),
      m_spnPercent(Named(new QSpinBox(this), "spnPercent")),
      m_chkAspect(Named(new QCheckBox(QStringLiteral("Maintain aspect ratio"), this), "chkMaintainAspect")),
      m_cmbWhen(Named(new QComboBox(this), "cmbResizeWhen")),
      m_cmbAlgorithm(Named(new QComboBox(this), "cmbAlgorithm")),
      m_btnPreset(Named(new QPushButton(QStringLiteral("Use Preset"), this), "btnPreset")) {
  m_rbNoResize->setChecked(true);
  // The range reaches down to -1, the value the action passes as the height when the kit is to
  // work it out.
  m_spnWidth->setRange(-1, 100000);
  m_spnHeight->setRange(-1, 100000);
  m_spnPercent->setRange(0, 10000);
  // The position of each item is stored as the TResizeWhen value: 0 always, 1 too big, 2 too
  // small. The algorithm list below follows TResampleFilter in the same way, so reordering or
  // sorting either list would change the meaning of saved settings.
  m_cmbWhen->addItems(
      {QStringLiteral("always"), QStringLiteral("image is too big"), QStringLiteral("image is too small")});
  m_cmbAlgorithm->addItems({QStringLiteral("None (fastest - poorest quality)"), QStringLiteral("Triangle"),
                            QStringLiteral("Hermite"), QStringLiteral("Bell"), QStringLiteral("B-Spline"),
                            QStringLiteral("Lanczos3"), QStringLiteral("Mitchell"), QStringLiteral("Nearest"),
                            QStringLiteral("Linear"), QStringLiteral("Fast Linear"), QStringLiteral("Bilinear"),
                            QStringLiteral("Bicubic"), QStringLiteral("ProjectBW (for Black on White)"),
                            QStringLiteral("ProjectWB (for White on Black)")});

  // The button is the menu's parent and deletes it; setMenu alone would not take ownership.
  auto* presets = new QMenu(m_btnPreset);
  presets->setObjectName(QStringLiteral("mnuPresets"));
  const QList<std::tuple<const char*, int, int>> sizes = {
      {"Thumbnail (100 x 75)", 100, 75},
      {"For email or web (640 x 480)", 640, 480},
      {"For email or web (800 x 600)", 800, 600},
      {"Wallpaper (1024 x 768)", 1024, 768},
      {"Wallpaper (1280 x 1024)", 1280, 1024},
      {"Widescreen Wallpaper (1280 x 800)", 1280, 800},
      {"Widescreen Wallpaper (1440 x 900)", 1440, 900},
      {"Widescreen Wallpaper (1920 x 1200)", 1920, 1200},
  };
  for (const auto& [text, width, height] : sizes) {
    QAction* item = presets->addAction(QString::fromLatin1(text));
    // The sizes are copied into w and h because the loop variables are gone by the time an item is
    // clicked, and because C++17 does not let a lambda capture a structured binding directly.
    // Passing this as the context ends the connection along with the page.
    connect(item, &QAction::triggered, this, [this, w = width, h = height] { ApplyPreset(w, h); });
  }
  // The button's own menu opens below it.
  m_btnPreset->setMenu(presets);

  auto* mode = Named(new QGroupBox(QStringLiteral("Resize"), this), "grpResize");
  auto* grid = new QGridLayout(mode);
  // Counts the grid rows: the last widget placed in a row advances it with row++, so a new widget
  // in an existing row must go before that one.
  int row = 0;
  // Adding a widget to the grid also moves it from the page into the group box. The three mode
  // buttons therefore remain siblings and stay exclusive.
  grid->addWidget(m_rbNoResize, row++, 0, 1, 4);
  grid->addWidget(m_rbPixel, row, 0);
  grid->addWidget(new QLabel(QStringLiteral("Width"), mode), row, 1);
  grid->addWidget(m_spnWidth, row, 2);
  grid->addWidget(m_btnPreset, row++, 3);
  grid->addWidget(new QLabel(QStringLiteral("Height"), mode), row, 1);
  grid->addWidget(m_spnHeight, row++, 2);
  grid->addWidget(m_rbPercent, row, 0);
  grid->addWidget(m_spnPercent, row++, 2);
  grid->addWidget(m_chkAspect, row++, 0, 1, 4);
  grid->addWidget(new QLabel(QStringLiteral("Only resize when..."), mode), row, 0);
  grid->addWidget(m_cmbWhen, row++, 1, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("Algorithm"), mode), row, 0);
  grid->addWidget(m_cmbAlgorithm, row++, 1, 1, 3);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(mode);
  layout->addStretch();

  // The pairs are written out here because the three buttons are separate members rather than a
  // list.
  m_binder.BindChoice("ResizeImage", {{m_rbNoResize, TOrvImagesAction::NoResize},
                                      {m_rbPixel, TOrvImagesAction::PixelResize},
                                      {m_rbPercent, TOrvImagesAction::PercentageResize}});
  m_binder.Bind("ResizePixelWidth", m_spnWidth);
  m_binder.Bind("ResizePixelHeight", m_spnHeight);
  m_binder.Bind("ResizePercent", m_spnPercent);
  m_binder.Bind("MaintainAspectRatio", m_chkAspect);
  // Bound by index, so the combo position itself is the property value.
  m_binder.BindIndex("ResizeWhen", m_cmbWhen);
  m_binder.BindIndex("ResizeAlgorithm", m_cmbAlgorithm);
  m_binder.SetRule([this] { UpdateControls(); });
  UpdateControls();
}

QString TImagesResizeFrame::PageName() const { return QStringLiteral("Resize"); }

// Also switches to pixel mode, so a preset works from any mode. The aspect ratio box is left
// alone: while it is ticked, choosing 1280 x 1024 fixes the width at 1280 and the action leaves
// the height to the kit.
void TImagesResizeFrame::ApplyPreset(int width, int height) {
  m_spnWidth->setValue(width);
  m_spnHeight->setValue(height);
  m_rbPixel->setChecked(true);
}

// Enables only the fields of the chosen mode. Disabled fields keep their numbers, so switching
// back and forth loses nothing.
void TImagesResizeFrame::UpdateControls() {
  m_spnWidth->setEnabled(m_rbPixel->isChecked());
  m_spnHeight->setEnabled(m_rbPixel->isChecked());
  m_spnPercent->setEnabled(m_rbPercent->isChecked());
}

void TImagesResizeFrame::ReadActionData(TOrvAction* action) {
  if (qobject_cast<TOrvImagesAction*>(action)) m_binder.Read(action);
}

void TImagesResizeFrame::WriteActionData(TOrvAction* action) {
  if (qobject_cast<TOrvImagesAction*>(action)) m_binder.Write(action);
}
