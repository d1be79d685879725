/*
 * Builds the property page for a sequence of eight disc steps carried out on one burner. The
 * constructor lays out the burner combo and the step combos and registers them with the shared
 * binder. Reading passes through Read, which adds a fallback for the burner, while writing is left
 * to the base page.
 */
#include "PlugIns/CDBurner2/OrvCDBurnerEjectDiscActionFrame.h"

#include "Core/Designer/OrvPageHelpers.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>

TCheckDiscFrame::TCheckDiscFrame(QWidget* parent) : TDiscActionPage(QStringLiteral("Check Disc"), parent) {
  auto* form = new QFormLayout(this);
  m_burner.Create(this, m_binder);
  form->addRow(QStringLiteral("CD/DVD Burner"), m_burner.Combo());
  form->addRow(new QLabel(QStringLiteral("Set up burner aliases in Tools->Options menu"), this));
  // The position in this list is the value bound to the property, so reordering entries would
  // change what saved actions mean; index 3 is the 5 second pause.
  static const char* const kEntries[] = {"Nothing",
                                         "Eject disc",
                                         "Load disc",
                                         "Pause 5 seconds",
                                         "Pause 10 seconds",
                                         "Pause 30 seconds",
                                         "Pause 60 seconds",
                                         "Check disc ready (10 sec timeout) - fail if not ready",
                                         "Check disc ready (10 sec timeout) - continue if not ready"};
  for (int i = 1; i <= 8; ++i) {
    auto* combo = Named(new QComboBox(this), QByteArray("cbAction" + QByteArray::number(i)).constData());
    for (const char* entry : kEntries) combo->addItem(QString::fromLatin1(entry));
    form->addRow(QStringLiteral("Action %1").arg(i), combo);
    // An entry outside 1 to 8 is stored as Nothing.
    m_binder.BindIndex(QByteArray("Action" + QByteArray::number(i)).constData(), combo, 0);
  }
}

void TCheckDiscFrame::Read(TOrvAction* action) {
  m_binder.Read(action);
  // This page picks the first alias when the stored one is not defined.
  QComboBox* combo = m_burner.Combo();
  if (combo->currentIndex() < 0 && combo->count() > 0) combo->setCurrentIndex(0);
}
