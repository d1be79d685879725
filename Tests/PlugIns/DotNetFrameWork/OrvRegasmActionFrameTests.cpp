/*
 * Registers the package with a host, asks it for the Regasm action's property page, and passes an
 * action through that page. The action goes in as an unregister with its type library flag set;
 * the widgets are then changed and written back. A radio button and a checkbox together must
 * produce one enum value.
 */
#include "Core/Designer/IPropertyPage.h"
#include "Core/Host/OrvHost.h"
#include "OrvDotNetFake.h"
#include "OrvDotNetToolPageFixture.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvDotNetTools.h"

#include <gtest/gtest.h>

#include <memory>

#include <QCheckBox>
#include <QRadioButton>
#include <QWidget>

extern "C" void OrvRegister(IPackageLoadContext* context);

namespace {

TEST(OrvDotNetToolPages, RegasmPageMapsItsBoxesToTheModes) {
  TOrvDotNetFake fake;
  fake.AddVersion(QStringLiteral("v4.0"), {QStringLiteral("Framework")});
  TOrvHost host(true);
  host.RegisterPackage(&OrvRegister);
  const QList<TOrvClass> pages = host.ActionService().PropertyPages(&TOrvRegasmAction::staticMetaObject);
  ASSERT_EQ(pages.size(), 1);
  // The unique_ptr owns the page; widget and page are only views of the same object.
  std::unique_ptr<QObject> pageObject(pages[0]->newInstance());
  auto* widget = qobject_cast<QWidget*>(pageObject.get());
  auto* page = qobject_cast<IPropertyPage*>(pageObject.get());
  TOrvRegasmAction action;
  action.setProperty("RegAsmMode", QVariant::fromValue(TOrvRegasmAction::asmUnregister));
  action.setProperty("UnregisterTlb", true);
  page->ReadActionData(&action);
  QCheckBox* tlb = nullptr;
  // Matched by caption, so rewording the label leaves tlb null and fails the assertion below.
  for (QCheckBox* box : widget->findChildren<QCheckBox*>())
    if (box->text() == QLatin1String("Unregister type library (/tlb):")) tlb = box;
  ASSERT_NE(tlb, nullptr);
  EXPECT_TRUE(tlb->isChecked());
  for (QRadioButton* radio : widget->findChildren<QRadioButton*>())
    if (radio->text() == QLatin1String("Register assembly")) radio->setChecked(true);
  // Checked again after the radio switch, so the result doesn't depend on what switching does to
  // the box.
  tlb->setChecked(true);
  page->WriteActionData(&action);
  EXPECT_EQ(action.property("RegAsmMode").toInt(), int(TOrvRegasmAction::asmGenAndRegTLB));
}

}  // namespace
