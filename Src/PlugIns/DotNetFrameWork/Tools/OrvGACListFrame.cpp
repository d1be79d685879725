#include "PlugIns/DotNetFrameWork/Tools/OrvGACListFrame.h"

#include "Core/Sdk/OrvDotNetFramework.h"

#include "Core/Designer/OrvPageHelpers.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QRadioButton>

// The download cache is the same for every version and bitness, so the page offers
// every installed version as it is and no 64-bit choice.
TGACListFrame::TGACListFrame(QWidget* parent) : TOrvToolFormFrame(parent, false) {
  auto* list = Radio(QStringLiteral("Lists the contents of the downloaded files cache"));
  auto* clear = Radio(QStringLiteral("Deletes the contents of the download cache"));
  m_binder.BindFlags({"DeleteDownloadCache"}, {{list, {}}, {clear, {"DeleteDownloadCache"}}});
  NewGroup();
  auto* byDefault = Named(Radio(QStringLiteral("Use default SDK version")), "rbDefaultVersion");
  auto* use = Named(new QRadioButton(QStringLiteral("Use"), this), "rbUseVersion");
  auto* versions = Named(new QComboBox(this), "cmbVersions");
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
        versions->clear();
        const auto service = DotNetFrameWorkInfoService();
        for (int i = 0; i < service->GetVersionCount(); ++i)
          versions->addItem(service->GetVersionItem(i)->GetVersionName());
        const int at = versions->findText(v.toString());
        versions->setCurrentIndex(at >= 0 ? at : (versions->count() ? 0 : -1));
      },
      [versions] { return versions->currentIndex() < 0 ? QVariant() : QVariant(versions->currentText()); });
}
