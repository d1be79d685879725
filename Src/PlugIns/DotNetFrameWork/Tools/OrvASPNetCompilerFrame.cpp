/*
 * Builds the page that names an application by metabase path or by virtual path, the latter with
 * an optional physical folder. One rule works out which fields are open, and a custom binding
 * folds the two radio groups into the single UsePathSpecifier value.
 */
#include "PlugIns/DotNetFrameWork/Tools/OrvASPNetCompilerFrame.h"

#include "PlugIns/DotNetFrameWork/Tools/OrvToolPageParts.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TASPNetCompilerFrame::TASPNetCompilerFrame(QWidget* parent) : TOrvToolFormFrame(parent) {
  Heading(QStringLiteral("Application"));
  auto* metabase = Radio(QStringLiteral("Full IIS metabase path: (-m)"));
  Edit(QString(), "FullMetabasePath");
  auto* isVirtual = Radio(QStringLiteral("IIS virtual path: (-v)"));
  QLineEdit* virtualPath = Edit(QString(), "VirtualDirPath");
  // The physical directory radios need a group of their own, or checking one would clear the
  // metabase or virtual choice.
  NewGroup();
  auto* byIIS = Radio(QStringLiteral("Physical directory determined by IIS (default site)"));
  auto* physical = Radio(QStringLiteral("Use physical directory: (-p)"));
  QLineEdit* physicalPath = Folder(QString(), "PhysicalDirPath", QStringLiteral("Select Physical Directory"));
  auto* physicalBrowse = findChild<QPushButton*>(QStringLiteral("btnPhysicalDirPath"));
  isVirtual->setChecked(true);
  byIIS->setChecked(true);
  // A chain: the virtual path follows its radio, the two physical radios follow the
  // virtual path, and the physical folder follows its radio.
  const auto rule = [=] {
    virtualPath->setEnabled(isVirtual->isChecked());
    byIIS->setEnabled(virtualPath->isEnabled());
    physical->setEnabled(virtualPath->isEnabled());
    // Both tests are needed: the radio can stay checked while it is disabled.
    const bool folder = physical->isEnabled() && physical->isChecked();
    physicalPath->setEnabled(folder);
    physicalBrowse->setEnabled(folder);
  };
  connect(isVirtual, &QRadioButton::toggled, this, rule);
  connect(physical, &QRadioButton::toggled, this, rule);
  rule();
  m_binder.BindCustom(
      "UsePathSpecifier",
      [=](const QVariant& v) {
        // Any mode but metabase shows the virtual path, and any but virtual with physical shows
        // the IIS directory.
        const int mode = v.toInt();
        (mode == TASPPathMetabase ? metabase : isVirtual)->setChecked(true);
        (mode == TASPPathVirtualPhysical ? physical : byIIS)->setChecked(true);
      },
      [=] {
        // Metabase is tested first because the second group keeps its checked radio even while
        // disabled.
        if (!isVirtual->isChecked()) return QVariant(TASPPathMetabase);
        return QVariant(physical->isChecked() ? TASPPathVirtualPhysical : 0);
      });
  Folder(QStringLiteral("Starting directory:"), "StartingDirectory", QStringLiteral("Select Starting Directory"));
}
