#pragma once

#include "Core/Designer/IPropertyPage.h"

#include <QWidget>

// The "Read Me" page of Run DOS Command / Batch File: guidance only.
class TRunDOSReadme : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TRunDOSReadme(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction*) override {}
  void WriteActionData(TOrvAction*) override {}
  QString PageName() const override;
};
