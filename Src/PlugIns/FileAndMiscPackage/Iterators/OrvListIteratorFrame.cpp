/*
 * Builds the page on which the items, the variable and the blank option of a TOrvListIterator are
 * edited. The constructor binds these three controls to properties by name, and the binder then
 * copies the values in ReadActionData and WriteActionData, which do nothing for other action
 * types. The separator is edited on TListIteratorSeparatorFrame instead.
 */
#include "PlugIns/FileAndMiscPackage/Iterators/OrvListIteratorFrame.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Designer/OrvPageHelpers.h"
#include "Forms/OrvVariableEditorKey.h"
#include "PlugIns/FileAndMiscPackage/Iterators/OrvListIteratorActoin.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

TListIteratorFrame::TListIteratorFrame(QWidget* parent)
    : QWidget(parent),
      m_memItems(Named(new QPlainTextEdit(this), "memItems")),
      m_cbVars(Named(new TVariableCombo(this), "cbVars")),
      m_chkSkipBlank(Named(new QCheckBox(QStringLiteral("Skip blank entries"), this), "chkSkipBlank")),
      m_btnAddVariable(Named(new QPushButton(QStringLiteral("Variables..."), this), "btnAddVariable")) {
  m_cbVars->SetEmptyFirstEntry(true);
  // The iterator assigns its items to this variable, so a read-only one would be of no use.
  m_cbVars->SetWritableOnly(true);
  // With the default separator each typed line is one item, so a long line must not look like
  // several.
  m_memItems->setLineWrapMode(QPlainTextEdit::NoWrap);

  auto* items = Named(new QGroupBox(QStringLiteral("List of items"), this), "grpItems");
  (new QVBoxLayout(items))->addWidget(m_memItems);
  auto* options = Named(new QGroupBox(QStringLiteral("Options"), this), "grpOptions");
  auto* optionsLayout = new QVBoxLayout(options);
  auto* variableRow = new QHBoxLayout;
  variableRow->addWidget(new QLabel(QStringLiteral("Variable"), options));
  variableRow->addWidget(m_cbVars, 1);
  variableRow->addWidget(m_btnAddVariable);
  optionsLayout->addLayout(variableRow);
  optionsLayout->addWidget(m_chkSkipBlank);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(items, 1);
  layout->addWidget(options);

  m_binder.Bind("ListOfItems", m_memItems);
  // This property comes from the base iterator; TOrvListIterator does not declare it itself.
  m_binder.Bind("OrvVariable", m_cbVars);
  m_binder.Bind("SkipBlankLines", m_chkSkipBlank);
  connect(m_btnAddVariable, &QPushButton::clicked, this, [] { ShowVariableEditor(); });
}

QString TListIteratorFrame::PageName() const { return QStringLiteral("Details"); }

void TListIteratorFrame::ReadActionData(TOrvAction* action) {
  auto* iterator = qobject_cast<TOrvListIterator*>(action);
  if (!iterator) return;
  {
    // Filling the combo must not pass for a choice by the user; the block ends with this scope,
    // before the binder reads.
    const QSignalBlocker block(m_cbVars);
    m_cbVars->Populate(iterator);
  }
  m_binder.Read(iterator);
}

void TListIteratorFrame::WriteActionData(TOrvAction* action) {
  if (qobject_cast<TOrvListIterator*>(action)) m_binder.Write(action);
}
