#pragma once

#include "Core/Sdk/TOrvAction.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QString>
#include <QToolButton>

#include <exception>

// Small pieces the Build Delphi pages share.

// The text expanded through the action; empty when there is no action or the
// expansion fails, so a dialog then starts from nothing.
inline QString OrvDelphiExpandOrEmpty(TOrvAction* action, const QString& text) {
  if (!action) return {};
  try {
    return action->ExpandExpression(text, false);
  } catch (const std::exception&) {
    return {};
  }
}

// An edit with its "..." button on one row.
inline QHBoxLayout* OrvDelphiEditRow(QLineEdit* edit, QToolButton* button) {
  button->setText(QStringLiteral("..."));
  auto* row = new QHBoxLayout;
  row->addWidget(edit, 1);
  row->addWidget(button);
  return row;
}
