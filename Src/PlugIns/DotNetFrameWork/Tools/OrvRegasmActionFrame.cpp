/*
 * Edits regasm settings, where two radios and two check boxes together stand for one stored mode
 * plus an unregister flag. Custom bindings translate between them, and signal handlers keep the
 * boxes exclusive and adjust them when the radio changes.
 */
#include "PlugIns/DotNetFrameWork/Tools/OrvRegasmActionFrame.h"

#include "PlugIns/DotNetFrameWork/Tools/OrvToolPageParts.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

TOrvRegasmActionFrame::TOrvRegasmActionFrame(QWidget* parent) : TOrvToolFormFrame(parent) {
  Heading(QStringLiteral("RegAsm mode"));
  auto* reg = Radio(QStringLiteral("Register assembly"));
  auto* unreg = Radio(QStringLiteral("Unregister assembly"));
  reg->setChecked(true);
  Heading(QStringLiteral("Assembly"));
  File(QString(), "AssemblyPath", kAssemblyFilter);
  Heading(QStringLiteral("Options"));
  // Box makes an unbound check box, because its state is stored through RegAsmMode below and not
  // as a property of its own.
  auto* regBox = Box(QStringLiteral("Generate reg file (/reg):"));
  QLineEdit* regFile = File(QString(), "GenRegFile", QStringLiteral("Reg File (*.reg)|*.reg"));
  auto* tlbBox = Box(QStringLiteral("Generate and register type library (/tlb):"));
  File(QString(), "ExportToTLB", QStringLiteral("TypeLibrary File (*.tlb)|*.tlb"));
  Check(QStringLiteral("Create a codebase entry in the registry"), "Codebase");
  Check(QStringLiteral("Only refer to already registered type libraries"), "Registered");
  Check(QStringLiteral("Suppres the Microsoft startup banner"), "NoLogo");
  Check(QStringLiteral("Suppress success messages"), "Silent");
  Check(QStringLiteral("Verbose output"), "Verbose");
  // The two outputs exclude each other, but both may be off, which means plain registration.
  connect(regBox, &QCheckBox::toggled, this, [tlbBox](bool on) {
    if (on) tlbBox->setChecked(false);
  });
  connect(tlbBox, &QCheckBox::toggled, this, [regBox](bool on) {
    if (on) regBox->setChecked(false);
  });
  // Unregistering has no reg file, so those controls are disabled, and the type library box
  // changes its caption to match its other meaning.
  const auto rule = [=] {
    const bool unregister = unreg->isChecked();
    regBox->setEnabled(!unregister);
    regFile->setEnabled(!unregister);
    tlbBox->setText(unregister ? QStringLiteral("Unregister type library (/tlb):")
                               : QStringLiteral("Generate and register type library (/tlb):"));
  };
  connect(unreg, &QRadioButton::toggled, this, rule);
  m_binder.BindCustom(
      "RegAsmMode",
      [=](const QVariant& v) {
        const int mode = v.toInt();
        unreg->setChecked(mode == TRegAsmModeUnregister);
        // The checked radio of an exclusive group cannot be unchecked directly, so leaving
        // unregister mode takes effect by checking this one.
        reg->setChecked(mode != TRegAsmModeUnregister);
        regBox->setChecked(mode == TRegAsmModeRegFile);
        tlbBox->setChecked(mode == TRegAsmModeTlb);
      },
      [=] {
        // Unregister is tested first because it outranks the boxes; a ticked type library box is
        // then stored by UnregisterTlb. With nothing ticked the mode is 0.
        if (unreg->isChecked()) return QVariant(TRegAsmModeUnregister);
        if (regBox->isChecked()) return QVariant(TRegAsmModeRegFile);
        return QVariant(tlbBox->isChecked() ? TRegAsmModeTlb : 0);
      });
  // The setter looks at the unregister radio, so RegAsmMode must be applied before it. In a
  // register mode the stored flag is ignored on reading.
  m_binder.BindCustom(
      "UnregisterTlb",
      [=](const QVariant& v) {
        if (unreg->isChecked() && v.toBool()) tlbBox->setChecked(true);
      },
      [=] { return QVariant(tlbBox->isChecked()); });
  // No toggle has fired yet, so the initial state is set by hand.
  rule();
}
