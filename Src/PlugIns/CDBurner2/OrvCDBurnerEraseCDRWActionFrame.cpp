/*
 * Builds the page for the erase action: a burner combo and a quick erase check box, both bound to
 * properties, with the base page's reading and writing unchanged.
 */
#include "PlugIns/CDBurner2/OrvCDBurnerEraseCDRWActionFrame.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>

TEraseCDRWFrame::TEraseCDRWFrame(QWidget* parent) : TDiscActionPage(QStringLiteral("Erase CD-RW"), parent) {
  auto* form = new QFormLayout(this);
  m_burner.Create(this, m_binder);
  form->addRow(QStringLiteral("CD/DVD Burner"), m_burner.Combo());
  form->addRow(new QLabel(QStringLiteral("Set up burner aliases in Tools->Options menu"), this));
  auto* quick = Check(this, "chkQuickErase", QStringLiteral("Quick erase"), form);
  m_binder.Bind("QuickErase", quick);
}
