/*
 * Tests the base class of the Build Delphi pages through a small recording page. One part follows
 * SettingsSourceChanged, which disables a page's controls when the project supplies its group and
 * later restores those that were on. The other builds a real property dialog with two such pages
 * and checks that a notification sent by one reaches both.
 */
#include "PlugIns/DelphiPackage/Pages/OrvDelphiBaseEditFrame.h"

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPropertyDialog.h"
#include "Core/Sdk/OrvServices.h"
#include "Core/Sdk/TOrvAction.h"
#include "OrvFakeUIServices.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <utility>

namespace {

// The least an action needs to be registered and edited in a dialog; the tests use only its type.
class TFrameAction : public TOrvAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.test.delphiframes")
public:
  Q_INVOKABLE explicit TFrameAction(QObject* parent = nullptr) : TOrvAction(parent) {}
};

// Edits the linker group; records what it is told, and tells its siblings on reading.
class TRecordingFrame : public TOrvDelphiEditFrame, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  // Q_INVOKABLE lets the dialog create the page from its meta-object alone, which is all that
  // registration passes on.
  Q_INVOKABLE explicit TRecordingFrame(QWidget* parent = nullptr)
      : TOrvDelphiEditFrame(parent), group(new QGroupBox(this)), inGroup(new QLineEdit(group)),
        offInGroup(new QLineEdit(group)), alone(new QLineEdit(this)) {
    // Off before the base class ever disables anything, so that restoring can be told apart from
    // enabling everything.
    offInGroup->setEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DisabledLabel());
    layout->addWidget(group);
    layout->addWidget(alone);
  }
  // The result is a bit mask with one bit per settings group; the page is disabled when the source
  // mask contains its bit.
  TOrvUseProjectSettings GetFrameSettingType() const override { return 1u << usLinker; }
  void LoadSettingsFromProject(const QString& file, IDelphiCompilerOptions&) override { told << "load " + file; }
  void DelphiVersionChange(TCompilerVersion v, TPlatform p, const QString& config, bool reload) override {
    told << QStringLiteral("version %1 %2 %3 %4").arg(v).arg(p).arg(config).arg(reload);
  }
  void DelphiConfigChange(const QString& config, bool) override { told << "config " + config; }
  void ReadActionData(TOrvAction*) override {
    if (sends)
      OrvNotifyDelphiEditFrames(this, [](IOrvDelphiEditFrame& f) { f.DelphiVersionChange(Delphi7, Win32, "Debug", false); });
  }
  void WriteActionData(TOrvAction*) override {}
  QString PageName() const override { return QStringLiteral("Frame"); }

  // The first frame built after this is set to true takes the flag and sends; later ones find it
  // false. With a single sender, each page's list should hold exactly one entry after the dialog
  // opens.
  static inline bool firstSends = true;
  bool sends = std::exchange(firstSends, false);
  QStringList told;
  int updates = 0;
  // The group must stay declared before the two edits, since members are initialised in this order
  // and the edits take it as their parent.
  QGroupBox* group;
  QLineEdit* inGroup;
  QLineEdit* offInGroup;
  QLineEdit* alone;

protected:
  void DoUpdateState() override { ++updates; }
};

TEST(DelphiEditFrame, ASettingsGroupFromTheProjectDisablesThePageAndOnlyWhatWasOnComesBack) {
  TRecordingFrame frame;
  // The rows run in sequence on one frame. Another group's bit has no effect, the two linker rows
  // disable the page twice in a row, and the final 0 must still restore it.
  struct Row {
    TOrvUseProjectSettings source;
    bool disabled;
  } rows[] = {{0, false}, {1u << usCompiler, false}, {1u << usLinker, true},
              {(1u << usLinker) | (1u << usPackages), true}, {0, false}};
  for (const Row& row : rows) {
    frame.SettingsSourceChanged(row.source);
    SCOPED_TRACE(row.source);
    EXPECT_EQ(frame.DisabledLabel()->isVisibleTo(&frame), row.disabled);
    // The notice has to remain readable, so it is exempt from the disabling that hits its
    // siblings.
    EXPECT_TRUE(frame.DisabledLabel()->isEnabled());
    EXPECT_EQ(frame.group->isEnabled(), !row.disabled);
    EXPECT_EQ(frame.alone->isEnabled(), !row.disabled);
    EXPECT_EQ(frame.inGroup->isEnabled(), !row.disabled);
    EXPECT_FALSE(frame.offInGroup->isEnabled()) << "a control that was off stays off";
  }
  // Three of the five rows leave the page enabled: the first, the compiler one and the last.
  EXPECT_EQ(frame.updates, 3) << "the page's own rules run each time its controls come back";
  // Disabling twice keeps the first list: the second walk would see everything off.
  frame.DisableControls();
  frame.DisableControls();
  // Calls do not nest: one enable undoes both disables.
  frame.EnableControls();
  EXPECT_TRUE(frame.alone->isEnabled());
}

TEST(DelphiEditFrame, NotificationsReachEveryPageOfTheDialogInIndexOrderAfterAllExist) {
  // An earlier test may have used up the flag, so it is set again before the dialog creates its
  // pages.
  TRecordingFrame::firstSends = true;
  TOrvFakeUIServices ui;
  TOrvActionService service;
  service.RegisterAction("Test", &TFrameAction::staticMetaObject, "X");
  service.RegisterPropertyPages(&TFrameAction::staticMetaObject,
                                {&TRecordingFrame::staticMetaObject, &TRecordingFrame::staticMetaObject});
  TFrameAction action;
  TOrvPropertyDialog dialog(service, &action, nullptr, &ui.Services());
  ASSERT_EQ(dialog.Pages().size(), 2);
  auto* first = static_cast<TRecordingFrame*>(dialog.Pages()[0]);
  auto* second = static_cast<TRecordingFrame*>(dialog.Pages()[1]);
  // The text is version, platform, configuration and reload flag, so Delphi7 prints as 4, Win32 as
  // 0 and false as 0.
  EXPECT_EQ(first->told, QStringList{"version 4 0 Debug 0"}) << "the sender is told too";
  EXPECT_EQ(second->told, QStringList{"version 4 0 Debug 0"}) << "a later page exists when the first one reads";

  // Sent from the last page this time, to show that pages before the sender are reached as well.
  OrvNotifyDelphiEditFrames(second, [](IOrvDelphiEditFrame& f) { f.DelphiConfigChange("Release", true); });
  EXPECT_EQ(first->told.last(), "config Release");
  EXPECT_EQ(second->told.last(), "config Release");

  TRecordingFrame outside;
  EXPECT_TRUE(OrvDelphiEditFrames(&outside).isEmpty()) << "outside a property dialog nothing is sent";
}

}  // namespace

#include "OrvDelphiBaseEditFrameTests.moc"
