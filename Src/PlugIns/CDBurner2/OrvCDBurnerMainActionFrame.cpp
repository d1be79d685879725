/*
 * Builds the property page for burning files to a disc. The constructor first creates the controls
 * in the order in which they appear, then binds them to the action's properties, so that the base
 * page can load and store them without further code here. Settings kept as numbers but shown as
 * choices, such as session import and verification, use their own kinds of binding.
 */
#include "PlugIns/CDBurner2/OrvCDBurnerMainActionFrame.h"

#include "Core/Designer/OrvPageHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

TBurnCDFrame::TBurnCDFrame(QWidget* parent) : TDiscActionPage(QStringLiteral("Burn CD/DVD"), parent) {
  auto* form = new QFormLayout(this);
  m_burner.Create(this, m_binder);
  form->addRow(QStringLiteral("CD/DVD Burner"), m_burner.Combo());
  form->addRow(new QLabel(QStringLiteral("Set up burner aliases in Tools | Options menu"), this));
  auto* label = Named(new QLineEdit(this), "txtVolumeLabel");
  form->addRow(QStringLiteral("Volume label"), label);
  auto* joliet = Check(this, "chkJoliet", QStringLiteral("Joliet file system"), form);
  auto* udf = Check(this, "chkUDF", QStringLiteral("UDF file system"), form);
  auto* close = Check(this, "chkCloseDisc", QStringLiteral("Close disc (finalize)"), form);
  auto* test = Check(this, "chkTestWrite", QStringLiteral("Test write"), form);
  auto* eject = Check(this, "chkEjectAfterWrite", QStringLiteral("Eject after write"), form);
  // The shared parent makes the two radio buttons exclusive, so checking one clears the other.
  auto* import = Named(new QRadioButton(QStringLiteral("Import last session"), this), "rbImport");
  auto* noImport = Named(new QRadioButton(QStringLiteral("Do not import last session"), this), "rbNoImport");
  form->addRow(import);
  form->addRow(noImport);
  QLineEdit* boot = FileField(this, "txtBootImage", QStringLiteral("Bootable image file"), form,
                              [this](QLineEdit* e) { BrowseBootImage(this, e); });
  // Not added to the form here, because SizeSpin puts it in the label column beside the limit.
  auto* tooBig = Named(new QCheckBox(QStringLiteral("Fail if image size greater than:"), this), "chkFailIfTooBig");
  auto* size = SizeSpin(this, form, tooBig);
  auto* verification = VerificationCombo(this, form);
  auto* preserve =
      Check(this, "chkPreserveDateTime", QStringLiteral("Preserve file creation && modification DateTimes"), form);
  m_binder.Bind("VolumeLabel", label);
  m_binder.Bind("JolietFS", joliet);
  m_binder.Bind("UDFFS", udf);
  m_binder.Bind("CloseDisc", close);
  m_binder.Bind("TestWrite", test);
  m_binder.Bind("EjectAfter", eject);
  // Maps the pair onto one property, 1 for import and 0 for no import.
  m_binder.BindChoice("ImportSession", {{import, 1}, {noImport, 0}});
  m_binder.Bind("BootImage", boot);
  m_binder.Bind("FailIfBigImage", tooBig);
  m_binder.Bind("MaxImageSize", size);
  // Binds the position in the combo, so the entries' order in VerificationCombo fixes the stored
  // meaning.
  m_binder.BindIndex("BurnVerificationLevel", verification);
  m_binder.Bind("PreserveFileDateTime", preserve);
}
