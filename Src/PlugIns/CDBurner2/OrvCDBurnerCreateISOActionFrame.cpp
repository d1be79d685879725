/*
 * Lays out the property page for creating an ISO file and binds its fields to the action's
 * properties. Reading and writing are left to the common page class, so the constructor holds all
 * the logic here.
 */
#include "PlugIns/CDBurner2/OrvCDBurnerCreateISOActionFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

TCreateISOFrame::TCreateISOFrame(QWidget* parent) : TDiscActionPage(QStringLiteral("Create ISO Image"), parent) {
  auto* form = new QFormLayout(this);
  QLineEdit* isoFile = FileField(this, "edtFilename", QStringLiteral("ISO file"), form, [this](QLineEdit* e) {
    QString file = e->text();
    // A cancelled dialog leaves the edit as it was, since the text is set only on true.
    if (ActionBrowseForFile(this, QStringLiteral("ISO file"), kIsoFilter, QStringLiteral(".iso"), file))
      e->setText(file);
  });
  auto* label = Named(new QLineEdit(this), "edtVolumeLabel");
  form->addRow(QStringLiteral("Volume label"), label);
  auto* joliet = Check(this, "chkJoliet", QStringLiteral("Joliet file system"), form);
  auto* udf = Check(this, "chkUDF", QStringLiteral("UDF file system"), form);
  // Made without Check, which would give it a row of its own; SizeSpin uses it as the label of the
  // size row.
  auto* tooBig = Named(new QCheckBox(QStringLiteral("Fail if image size greater than:"), this), "chkFailIfTooBig");
  auto* size = SizeSpin(this, form, tooBig);
  QLineEdit* boot = FileField(this, "txtBootImage", QStringLiteral("Bootable image file"), form,
                              [this](QLineEdit* e) { BrowseBootImage(this, e); });
  // Qt shows the doubled ampersand as one; a single one would mark a keyboard shortcut.
  auto* preserve =
      Check(this, "chkPreserveDateTime", QStringLiteral("Preserve file creation && modification DateTimes"), form);
  m_binder.Bind("ISOFile", isoFile);
  m_binder.Bind("VolumeLabel", label);
  m_binder.Bind("JolietFS", joliet);
  m_binder.Bind("UDFFS", udf);
  // The box and the number share a row but are two properties, so the size is kept while the box
  // is off.
  m_binder.Bind("FailIfBigImage", tooBig);
  m_binder.Bind("MaxImageSize", size);
  m_binder.Bind("BootImage", boot);
  m_binder.Bind("PreserveFileDateTime", preserve);
}
