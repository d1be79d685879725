/*
 * Exercises the settings pages of the image actions without a real dialog on screen. Each test
 * loads an action's properties into a page with ReadActionData, works the page's controls as a
 * user would, and stores the result with WriteActionData, then checks the action's properties. A
 * shared fixture supplies the action, two file sets and a fake UI service that records dialog
 * requests and answers them from preset fields. The order matters: a page is read before its
 * controls are checked, and the fake's answer is set before a browse button is clicked.
 */
#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Sdk/OrvFileSets.h"
#include "OrvFakeUIServices.h"
#include "OrvFindControl.h"
#include "OrvTestHost.h"
#include "PlugIns/FileAndMiscPackage/Images/OrvImageAction.h"
#include "PlugIns/FileAndMiscPackage/Images/OrvImageActionFrames.h"
#include "PlugIns/FileAndMiscPackage/Images/OrvJPEGLosslessTransformAction.h"
#include "PlugIns/FileAndMiscPackage/Images/OrvJPEGLosslessTransformFrames.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

namespace {

// Label and pattern alternate between the bars, and one entry may hold several patterns split by
// semicolons. The source page test compares the whole string, so the order of the entries counts
// as well.
const QString kImageFilter = QStringLiteral(
    "All Formats|*.gif;*.jpg;*.bmp;*.png|PNG Images (*.png)|*.png|Bitmap Images (*.bmp)|*.bmp|Jpeg Images "
    "(*.jpg)|*.jpg|GIF Images (*.gif)|*.gif|All Files (*.*)|*.*");

// Members are destroyed in reverse order of declaration, so the frame goes first, while the
// action, the file sets and the fake UI it was attached to still exist. Keep the frame last when
// adding members.
template <class TFrame, class TAction>
class PageTest : public ::testing::Test {
protected:
  // The file sets are in the host's context before the action is created and before a test reads
  // it into the page. The source page test relies on there being exactly these two.
  void SetUp() override {
    ui.Attach(&frame);
    sets.Add(std::make_unique<TOrvFileSet>(QStringLiteral("Photos"), QString()));
    sets.Add(std::make_unique<TOrvFileSet>(QStringLiteral("Scans"), QString()));
    host.Context().SetProjectObjects(&sets);
    action = host.Create<TAction>();
  }
  // Looks a control up by its object name, so the strings in the tests must match the names in the
  // form letter for letter, including odd spellings such as txtOtuptDir.
  template <class T>
  T* Find(const char* name) {
    return OrvFindControl<T>(frame, name);
  }

  TOrvFakeUIServices ui;
  TOrvTestHost host;
  TOrvFileSetList sets;
  std::unique_ptr<TAction> action;
  TFrame frame;
};

using SourcePage = PageTest<TImagesFilesFrame, TOrvImagesAction>;
using OutputPage = PageTest<TImagesOutputFrame, TOrvImagesAction>;
using RotatePage = PageTest<TImagesRotateFrame, TOrvImagesAction>;
using ResizePage = PageTest<TImagesResizeFrame, TOrvImagesAction>;
using JpegFilesPage = PageTest<TJPEGLosslessTransformFilesFrame, TOrvJPEGLosslessTransformAction>;
using JpegTransformPage = PageTest<TJPEGLosslessTransformFrame, TOrvJPEGLosslessTransformAction>;

TEST_F(SourcePage, ReadsEnablesBrowsesAndWritesBack) {
  EXPECT_EQ(frame.PageName(), QStringLiteral("Source Images"));
  action->setProperty("InputImage", TOrvImagesAction::UseFileSet);
  // Lower case on purpose: the combo has to match it to the set named Scans and report the list's
  // own spelling.
  action->setProperty("InputFileset", QStringLiteral("scans"));
  action->setProperty("InputFilename", QStringLiteral("/p/a.png"));
  frame.ReadActionData(action.get());
  auto* sets = Find<TFileSetCombo>("cbFileset");
  EXPECT_EQ(sets->count(), 2);
  EXPECT_EQ(sets->FileSetName(), QStringLiteral("Scans"));
  EXPECT_TRUE(sets->isEnabled());
  EXPECT_FALSE(Find<QLineEdit>("txtImageFile")->isEnabled());

  // setChecked emits its signals directly, so the enabled states can be checked on the next line
  // without running an event loop.
  Find<QRadioButton>("rbSingleImage")->setChecked(true);
  EXPECT_FALSE(sets->isEnabled());
  ui.choice = QStringLiteral("/p/b.jpg");
  Find<QToolButton>("btnImageFile")->click();
  // An ASSERT, because the lines below index the first call and would read past the end if no
  // dialog had been requested.
  ASSERT_EQ(ui.calls.size(), 1u);
  EXPECT_EQ(ui.calls[0].title, QStringLiteral("Select File"));
  EXPECT_EQ(ui.calls[0].filter, kImageFilter);
  Find<QCheckBox>("chkDetailedOutput")->setChecked(true);
  frame.WriteActionData(action.get());
  EXPECT_EQ(action->property("InputImage").toInt(), TOrvImagesAction::SingleImage);
  // The action started with /p/a.png, so finding /p/b.jpg here proves that the dialog's answer
  // went through the page and back into the action.
  EXPECT_EQ(action->property("InputFilename").toString(), QStringLiteral("/p/b.jpg"));
  EXPECT_TRUE(action->property("DetailedOutput").toBool());
}

TEST_F(OutputPage, LocationEnablesItsControlsAndFormatsFollowTheEnumeration) {
  EXPECT_EQ(frame.PageName(), QStringLiteral("Output"));
  // No property was set beforehand, so the checks that follow also pin the action's default
  // location, the output directory.
  frame.ReadActionData(action.get());
  const QList<QWidget*> dirControls = {Find<QLineEdit>("txtOtuptDir"), Find<QCheckBox>("chkPreserveDirs"),
                                       Find<QCheckBox>("chkFailIfExists")};
  auto* newName = Find<QLineEdit>("txtNewFilename");
  for (QWidget* w : dirControls) EXPECT_TRUE(w->isEnabled()) << qPrintable(w->objectName());
  EXPECT_FALSE(newName->isEnabled());
  Find<QRadioButton>("rbNewFilename")->setChecked(true);
  for (QWidget* w : dirControls) EXPECT_FALSE(w->isEnabled()) << qPrintable(w->objectName());
  EXPECT_TRUE(newName->isEnabled());

  ui.choice = QStringLiteral("/out/x.png");
  Find<QToolButton>("btnNewFilename")->click();
  ASSERT_EQ(ui.calls.size(), 1u);
  EXPECT_EQ(ui.calls[0].filter, QStringLiteral("All Files|*.*"));
  Find<QRadioButton>("rbFormatTIF")->setChecked(true);
  frame.WriteActionData(action.get());
  EXPECT_EQ(action->property("OutputLocation").toInt(), TOrvImagesAction::ToNewFilename);
  EXPECT_EQ(action->property("OutputFilename").toString(), QStringLiteral("/out/x.png"));
  EXPECT_EQ(action->property("OutputFormat").toInt(), TOrvImagesAction::ofTIF);

  Find<QRadioButton>("rbNewDir")->setChecked(true);
  ui.choice = QStringLiteral("/out");
  Find<QToolButton>("btnOutputDir")->click();
  // This is the second recorded call, after the file dialog above, hence back() and not index 0.
  EXPECT_EQ(ui.calls.back().kind, QStringLiteral("directory"));
  EXPECT_EQ(ui.calls.back().title, QStringLiteral("Select Directory"));
  EXPECT_EQ(Find<QLineEdit>("txtOtuptDir")->text(), QStringLiteral("/out"));
}

TEST_F(RotatePage, RadiosMapToTheRotationsAndTheSpinFollowsCustom) {
  EXPECT_EQ(frame.PageName(), QStringLiteral("Rotate, Flip, Mirror"));
  action->setProperty("RotateImage", TOrvImagesAction::AutoRotate);
  action->setProperty("MirrorImage", true);
  frame.ReadActionData(action.get());
  EXPECT_TRUE(Find<QRadioButton>("rbAutoRotate")->isChecked());
  EXPECT_TRUE(Find<QRadioButton>("rbMirror")->isChecked());
  EXPECT_TRUE(Find<QRadioButton>("rbNoFlip")->isChecked());
  auto* spin = Find<QSpinBox>("spnCustomRotate");
  EXPECT_EQ(spin->minimum(), -360);
  EXPECT_EQ(spin->maximum(), 360);
  EXPECT_FALSE(spin->isEnabled());
  Find<QRadioButton>("rbCustomRotation")->setChecked(true);
  EXPECT_TRUE(spin->isEnabled());
  // QSpinBox clamps values to its range, so -45 survives only because the minimum is negative.
  spin->setValue(-45);
  // Flip and mirror are separate choices: checking rbFlip must leave the rbMirror set by the read
  // alone, and both properties are expected to be true after the write.
  Find<QRadioButton>("rbFlip")->setChecked(true);
  frame.WriteActionData(action.get());
  EXPECT_EQ(action->property("RotateImage").toInt(), TOrvImagesAction::FreeRotate);
  EXPECT_EQ(action->property("CustomRotate").toInt(), -45);
  EXPECT_TRUE(action->property("FlipImage").toBool());
  EXPECT_TRUE(action->property("MirrorImage").toBool());
}

TEST_F(ResizePage, PresetsPickPixelSizeAndListsMapByIndex) {
  EXPECT_EQ(frame.PageName(), QStringLiteral("Resize"));
  frame.ReadActionData(action.get());
  auto* width = Find<QSpinBox>("spnWidth");
  auto* percent = Find<QSpinBox>("spnPercent");
  EXPECT_FALSE(width->isEnabled());
  EXPECT_FALSE(percent->isEnabled());
  auto* algorithms = Find<QComboBox>("cmbAlgorithm");
  // The list index doubles as the enumeration value, so adding or reordering entries changes which
  // algorithm is stored. The 14 entries run from index 0 to 13.
  ASSERT_EQ(algorithms->count(), 14);
  EXPECT_EQ(algorithms->itemText(0), QStringLiteral("None (fastest - poorest quality)"));
  EXPECT_EQ(algorithms->itemText(13), QStringLiteral("ProjectWB (for White on Black)"));
  EXPECT_EQ(algorithms->currentIndex(), int(TOrvImagesAction::rfBilinear));

  QMenu* presets = Find<QPushButton>("btnPreset")->menu();
  ASSERT_NE(presets, nullptr);
  ASSERT_EQ(presets->actions().size(), 8);
  EXPECT_EQ(presets->actions()[7]->text(), QStringLiteral("Widescreen Wallpaper (1920 x 1200)"));
  // trigger() fires the menu entry without opening the menu. One preset must both select the pixel
  // size radio and fill in the two spin boxes.
  presets->actions()[7]->trigger();
  EXPECT_TRUE(Find<QRadioButton>("rbPixelSize")->isChecked());
  EXPECT_TRUE(width->isEnabled());
  EXPECT_EQ(width->value(), 1920);
  EXPECT_EQ(Find<QSpinBox>("spnHeight")->value(), 1200);

  Find<QComboBox>("cmbResizeWhen")->setCurrentIndex(1);
  algorithms->setCurrentIndex(int(TOrvImagesAction::rfLanczos3));
  frame.WriteActionData(action.get());
  EXPECT_EQ(action->property("ResizeImage").toInt(), TOrvImagesAction::PixelResize);
  EXPECT_EQ(action->property("ResizePixelWidth").toInt(), 1920);
  EXPECT_EQ(action->property("ResizePixelHeight").toInt(), 1200);
  EXPECT_EQ(action->property("ResizeWhen").toInt(), TOrvImagesAction::ResizeWhenTooBig);
  EXPECT_EQ(action->property("ResizeAlgorithm").toInt(), TOrvImagesAction::rfLanczos3);

  // Switching after the write shows that the two groups of controls exclude each other in this
  // direction too.
  Find<QRadioButton>("rbPercentage")->setChecked(true);
  EXPECT_TRUE(percent->isEnabled());
  EXPECT_FALSE(width->isEnabled());
}

TEST_F(JpegFilesPage, EnablingFollowsSourceAndLocation) {
  EXPECT_EQ(frame.PageName(), QStringLiteral("Files"));
  frame.ReadActionData(action.get());
  EXPECT_TRUE(Find<QRadioButton>("rbEditInput")->isChecked());
  EXPECT_TRUE(Find<QLineEdit>("txtImageFile")->isEnabled());
  EXPECT_FALSE(Find<TFileSetCombo>("cbFileset")->isEnabled());
  EXPECT_FALSE(Find<QLineEdit>("txtOtuptDir")->isEnabled());
  EXPECT_FALSE(Find<QCheckBox>("chkFailIfExists")->isEnabled());
  EXPECT_FALSE(Find<QLineEdit>("txtNewFilename")->isEnabled());
  Find<QRadioButton>("rbUseFileSet")->setChecked(true);
  Find<QRadioButton>("rbNewDir")->setChecked(true);
  EXPECT_FALSE(Find<QLineEdit>("txtImageFile")->isEnabled());
  EXPECT_TRUE(Find<TFileSetCombo>("cbFileset")->isEnabled());
  EXPECT_TRUE(Find<QLineEdit>("txtOtuptDir")->isEnabled());
  EXPECT_TRUE(Find<QCheckBox>("chkPreserveDirs")->isEnabled());

  // The file set is the chosen source here, and click() does nothing on a disabled button, so the
  // button is enabled by hand to reach its dialog filter.
  Find<QToolButton>("btnImageFile")->setEnabled(true);
  // The fake now declines, yet each request is still recorded, which is all the filter checks
  // need.
  ui.accept = false;
  Find<QToolButton>("btnImageFile")->click();
  Find<QRadioButton>("rbNewFilename")->setChecked(true);
  Find<QToolButton>("btnNewFilename")->click();
  ASSERT_EQ(ui.calls.size(), 2u);
  EXPECT_EQ(ui.calls[0].filter, QStringLiteral("Jpeg Images (*.jpg)|*.jpg"));
  EXPECT_EQ(ui.calls[1].filter, QStringLiteral("JPEG Files|*.jpg"));

  Find<TFileSetCombo>("cbFileset")->SetFileSetName(QStringLiteral("Photos"));
  // The box is written from its checked state even though the location is now a new filename and
  // not a directory.
  Find<QCheckBox>("chkFailIfExists")->setChecked(true);
  frame.WriteActionData(action.get());
  EXPECT_EQ(action->property("InputImage").toInt(), TOrvJPEGLosslessTransformAction::UseFileSet);
  EXPECT_EQ(action->property("InputFileset").toString(), QStringLiteral("Photos"));
  EXPECT_EQ(action->property("OutputLocation").toInt(), TOrvJPEGLosslessTransformAction::ToNewFilename);
  EXPECT_TRUE(action->property("FailIfFileExistsInDir").toBool());
}

TEST_F(JpegTransformPage, EachRadioIsOneTransform) {
  EXPECT_EQ(frame.PageName(), QStringLiteral("Lossless Transform"));
  // The position in this array is the Transform value that the radio stands for, so the order must
  // follow the numbering.
  const char* names[] = {"rbExifAuto",   "rbHorizFlip", "rbVertFlip",  "rbTranspose",
                         "rbTransverse", "rbRotate90",  "rbRotate180", "rbRotate270"};
  for (int value = 0; value < 8; ++value) {
    action->setProperty("Transform", value);
    frame.ReadActionData(action.get());
    EXPECT_TRUE(Find<QRadioButton>(names[value])->isChecked()) << names[value];
    // Moving on by three modulo eight always lands on a different radio, for example 6 goes to 1,
    // rbHorizFlip. The write therefore cannot pass by leaving the old value in place, and the next
    // read has to replace a selection that differs from its own.
    Find<QRadioButton>(names[(value + 3) % 8])->setChecked(true);
    frame.WriteActionData(action.get());
    EXPECT_EQ(action->property("Transform").toInt(), (value + 3) % 8);
  }
}

}  // namespace
