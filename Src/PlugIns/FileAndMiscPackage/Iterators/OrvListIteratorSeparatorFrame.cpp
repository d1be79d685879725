/*
 * Builds the page that picks the separator of a TOrvListIterator. Three radio buttons are bound as
 * one choice to ListSeparator and the edit to SeparatorChar; the binder copies the values when the
 * page is read or written, and actions of another type are ignored.
 */
#include "PlugIns/FileAndMiscPackage/Iterators/OrvListIteratorSeparatorFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "PlugIns/FileAndMiscPackage/Iterators/OrvListIteratorActoin.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

TListIteratorSeparatorFrame::TListIteratorSeparatorFrame(QWidget* parent)
    : QWidget(parent),
      m_rbCrLf(Named(new QRadioButton(QStringLiteral("Newline (CRLF)"), this), "rbCrLf")),
      m_rbTab(Named(new QRadioButton(QStringLiteral("Tab"), this), "rbTab")),
      m_rbCustom(Named(new QRadioButton(QStringLiteral("Custom separator:"), this), "rbCustom")),
      m_edtSeparator(Named(new QLineEdit(this), "edtSeparator")) {
  // lsCRLF is also the action's default.
  m_rbCrLf->setChecked(true);
  auto* group = Named(new QGroupBox(QStringLiteral("List separator"), this), "grpSeparator");
  auto* grid = new QGridLayout(group);
  // The three buttons go into one group box and so share a parent, which keeps them mutually
  // exclusive.
  grid->addWidget(m_rbCrLf, 0, 0, 1, 2);
  grid->addWidget(m_rbTab, 1, 0, 1, 2);
  grid->addWidget(m_rbCustom, 2, 0);
  grid->addWidget(m_edtSeparator, 2, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addStretch();

  m_binder.BindChoice("ListSeparator", {{m_rbCrLf, TOrvListIterator::lsCRLF},
                                        {m_rbTab, TOrvListIterator::lsTab},
                                        {m_rbCustom, TOrvListIterator::lsCharacter}});
  m_binder.Bind("SeparatorChar", m_edtSeparator);
  // The custom text has a meaning for lsCharacter only, so the edit follows that button.
  m_binder.SetRule([this] { m_edtSeparator->setEnabled(m_rbCustom->isChecked()); });
  // Sets the same state by hand for the CRLF default chosen above.
  m_edtSeparator->setEnabled(false);
}

QString TListIteratorSeparatorFrame::PageName() const { return QStringLiteral("List Separator"); }

void TListIteratorSeparatorFrame::ReadActionData(TOrvAction* action) {
  if (qobject_cast<TOrvListIterator*>(action)) m_binder.Read(action);
}

void TListIteratorSeparatorFrame::WriteActionData(TOrvAction* action) {
  if (qobject_cast<TOrvListIterator*>(action)) m_binder.Write(action);
}
