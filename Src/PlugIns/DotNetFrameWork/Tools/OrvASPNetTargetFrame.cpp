/*
 * Builds the page that chooses between compiling in place and compiling to a target folder. The
 * folder field and the options that need a target follow one radio, while the full rebuild box
 * follows the opposite choice.
 */
#include "PlugIns/DotNetFrameWork/Tools/OrvASPNetTargetFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvToolPageParts.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TASPNetTargetFrame::TASPNetTargetFrame(QWidget* parent) : TOrvToolFormFrame(parent, false) {
  Heading(QStringLiteral("Target output directory"));
  auto* inPlace = Radio(QStringLiteral("Compile the application in-place"));
  auto* toTarget = Radio(QStringLiteral("Compile the application to target directory:"));
  m_binder.BindFlags({"UseTargetDir"}, {{inPlace, {}}, {toTarget, {"UseTargetDir"}}});
  QLineEdit* target = Folder(QString(), "TargetDirPath", QStringLiteral("Select Target Directory"));
  QCheckBox* updatable = Check(QStringLiteral("Create updatable application (-u)"), "MakeUpdatable");
  QCheckBox* overwrite = Check(QStringLiteral("Overwrite the target directory (-f)"), "Overwrite");
  QCheckBox* debug = Check(QStringLiteral("Emit debug information (-d)"), "Debug");
  // Made without a bound property, unlike its neighbours, because FullRebuild gets its own binding
  // below.
  auto* rebuild = Named(Box(QStringLiteral("Fully rebuild target application (-c)")), "chkFullRebuild");
  QCheckBox* fixed = Check(QStringLiteral("Use fixed names for compiled assemblies (-fixednames)"), "FixedNames");
  Check(QStringLiteral("Show error stack if fails to compile (-errorstack)"), "ErrorStack");
  inPlace->setChecked(true);
  // The browse button is looked up by object name, btn followed by the property name, so a renamed
  // property must be changed here too.
  EnableWith(toTarget,
             {target, findChild<QPushButton*>(QStringLiteral("btnTargetDirPath")), updatable, overwrite, debug, fixed});
  // A compile to a new folder is always a full one: -c is only a choice in place.
  const auto rule = [toTarget, rebuild] {
    // Going back to in place frees the box but leaves it ticked.
    rebuild->setEnabled(!toTarget->isChecked());
    if (toTarget->isChecked()) rebuild->setChecked(true);
  };
  connect(toTarget, &QRadioButton::toggled, this, rule);
  // The radio was set before the connection was made, so the rule has to be run once by hand.
  rule();
  // Read after UseTargetDir, so the box shows ticked for a target folder whatever is stored.
  m_binder.BindCustom(
      "FullRebuild",
      [rebuild, toTarget](const QVariant& v) { rebuild->setChecked(v.toBool() || toTarget->isChecked()); },
      [rebuild] { return QVariant(rebuild->isChecked()); });
}
