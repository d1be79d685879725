#pragma once

#include "Core/Designer/OrvPageHelpers.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

#include <functional>

class TOrvAction;

// An edit with a "..." button beside it, as the pages' button edits are.
struct TOrvButtonEdit {
  QWidget* row = nullptr;
  QLineEdit* edit = nullptr;
  QToolButton* button = nullptr;
};

inline TOrvButtonEdit OrvMakeButtonEdit(QWidget* parent, const char* editName, const char* buttonName,
                                        const QString& hint = QString()) {
  TOrvButtonEdit b;
  b.row = new QWidget(parent);
  auto* layout = new QHBoxLayout(b.row);
  layout->setContentsMargins(0, 0, 0, 0);
  b.edit = Named(new QLineEdit(b.row), editName);
  b.edit->setToolTip(hint);
  b.button = Named(new QToolButton(b.row), buttonName);
  b.button->setText(QStringLiteral("..."));
  layout->addWidget(b.edit);
  layout->addWidget(b.button);
  return b;
}

// The text expanded through the action for a dialog's starting name; empty when it does not expand.
QString OrvExpandForDialog(TOrvAction* action, const QString& text);
