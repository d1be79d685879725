// The "Details" pages of Calculate File CRC32 and Calculate File MD5.
#include "OrvFindControl.h"
#include "OrvTestHost.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Sdk/OrvServices.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvFileCRCAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvFileChecksumFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvFileCompareFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvFileMD5Action.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

// Checks the settings pages of the checksum and compare actions against real action objects. The
// first test registers the package through OrvRegister and asks the host which page classes belong
// to each action type. The others build a page directly, fill it with ReadActionData, inspect or
// change its widgets by object name, and store it with WriteActionData into a second action whose
// properties are then checked.
ORV_PACKAGE_EXPORT void OrvRegister(IPackageLoadContext* context);

namespace {

TEST(FileChecksumFrames, RegisteredAsTheOnlyPageOfEachAction) {
  TOrvHost host(true);
  host.RegisterPackage(&OrvRegister);
  const struct {
    const char* typeId;
    const char* page;
    const char* caption;
  } rows[] = {{"action.file.crc", "TFileCRCFrame", "Details"},
              {"action.file.hash.md5", "TFileMD5Frame", "Details"},
              {"action.file.compare", "TFileCompareFrame", "File Compare"}};
  for (const auto& row : rows) {
    const QList<TOrvClass> pages = host.ActionService().PropertyPages(host.ActionService().FindByTypeId(row.typeId));
    // Has to be an ASSERT, because an empty list would make the pages[0] below invalid.
    ASSERT_EQ(pages.size(), 1) << row.typeId;
    EXPECT_STREQ(pages[0]->className(), row.page);
    // Creation goes through the meta-object, which gives null unless the page has an invokable
    // constructor without arguments. The cast then yields null too, and the ASSERT stops the test
    // before PageName is called.
    std::unique_ptr<QObject> page(pages[0]->newInstance());
    auto* property = qobject_cast<IPropertyPage*>(page.get());
    ASSERT_NE(property, nullptr);
    EXPECT_EQ(property->PageName(), QLatin1String(row.caption));
  }
}

TEST(FileChecksumFrames, CRCPageCopiesEverySettingBothWays) {
  TOrvFileCRCAction action;
  action.setProperty("FileName", QStringLiteral("/in/a.bin"));
  action.setProperty("FailIfDiffToFile", true);
  action.setProperty("CompareToFile", QStringLiteral("/ref/a.bin"));
  action.setProperty("FailIfDiffToCRC", true);
  action.setProperty("CompareToCRC", QStringLiteral("%WANT%"));
  action.setProperty("UseDecimal", true);
  TFileCRCFrame frame;
  frame.ReadActionData(&action);
  EXPECT_EQ(OrvFindControl<QLineEdit>(frame, "edtFileName")->text(), "/in/a.bin");
  EXPECT_TRUE(OrvFindControl<QRadioButton>(frame, "rbDecimal")->isChecked());
  EXPECT_EQ(OrvFindControl<QCheckBox>(frame, "chkFailIfDiffToValue")->text(), "Fail if CRC32 is different to CRC32");

  // A fresh action, so a setting that matches after the write has come through the page's widgets.
  TOrvFileCRCAction copy;
  frame.WriteActionData(&copy);
  // OrvVariable is set on neither action, so for it the loop only shows that a round trip through
  // the page leaves the two equal.
  for (const char* name : {"FileName", "FailIfDiffToFile", "CompareToFile", "FailIfDiffToCRC", "CompareToCRC",
                           "UseDecimal", "OrvVariable"})
    EXPECT_EQ(copy.property(name), action.property(name)) << name;

  // The copy still holds UseDecimal = true from the write above. It turns false only if the page
  // also writes the setting when decimal is off.
  OrvFindControl<QRadioButton>(frame, "rbHexadecimal")->setChecked(true);
  frame.WriteActionData(&copy);
  EXPECT_FALSE(copy.property("UseDecimal").toBool());
}

TEST(FileChecksumFrames, MD5PageHasNoNumberBaseAndBindsItsOwnSettings) {
  TOrvFileMD5Action action;
  action.setProperty("FailIfDiffToMD5", true);
  action.setProperty("CompareToMD5", QStringLiteral("25F9E794323B453885F5181F1B624D0B"));
  TFileMD5Frame frame;
  // Plain findChild is used because null is the expected answer here.
  EXPECT_EQ(frame.findChild<QGroupBox*>("grpNumberBase"), nullptr);
  EXPECT_EQ(frame.findChild<QRadioButton*>("rbDecimal"), nullptr);
  EXPECT_EQ(OrvFindControl<QCheckBox>(frame, "chkFailIfDiffToFile")->text(), "Fail if MD5 is different to file");
  // The MD5 page keeps the general control name chkFailIfDiffToValue, as the CRC page does, but
  // must bind it to FailIfDiffToMD5 and CompareToMD5 instead of the CRC properties.
  frame.ReadActionData(&action);
  EXPECT_TRUE(OrvFindControl<QCheckBox>(frame, "chkFailIfDiffToValue")->isChecked());
  TOrvFileMD5Action copy;
  frame.WriteActionData(&copy);
  EXPECT_TRUE(copy.property("FailIfDiffToMD5").toBool());
  EXPECT_EQ(copy.property("CompareToMD5").toString(), "25F9E794323B453885F5181F1B624D0B");
}

// The second file and the value are asked for only while their comparison is on.
TEST(FileChecksumFrames, ComparisonBoxesEnableTheirFields) {
  TOrvFileCRCAction action;
  TFileCRCFrame frame;
  // Loading an untouched action, with both comparisons off, sets the starting state: all three
  // fields are disabled.
  frame.ReadActionData(&action);
  auto* toFile = OrvFindControl<QCheckBox>(frame, "chkFailIfDiffToFile");
  auto* toValue = OrvFindControl<QCheckBox>(frame, "chkFailIfDiffToValue");
  auto* file = OrvFindControl<QLineEdit>(frame, "edtCompareToFile");
  auto* browse = OrvFindControl<QToolButton>(frame, "btnCompareToFile");
  auto* value = OrvFindControl<QLineEdit>(frame, "edtCompareToValue");
  EXPECT_FALSE(file->isEnabled());
  EXPECT_FALSE(browse->isEnabled());
  EXPECT_FALSE(value->isEnabled());
  // Changing the box from code must update the fields at once, without another ReadActionData. The
  // file box governs the path and its browse button, and the value field stays off until its own
  // box is set.
  toFile->setChecked(true);
  EXPECT_TRUE(file->isEnabled());
  EXPECT_TRUE(browse->isEnabled());
  EXPECT_FALSE(value->isEnabled());
  toValue->setChecked(true);
  EXPECT_TRUE(value->isEnabled());
  toFile->setChecked(false);
  EXPECT_FALSE(file->isEnabled());
}

}  // namespace
