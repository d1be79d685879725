/*
 * Declares the page that edits the pin action's work folder, source and login; values enter
 * through ReadActionData and go back through WriteActionData.
 */
#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QWidget>

class TOrvAction;

// The pin action's only page.
class TSubversionPinExternalsFrame : public QWidget, public IPropertyPage, public IPropertyPageActivate {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage IPropertyPageActivate)
public:
  Q_INVOKABLE explicit TSubversionPinExternalsFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override { return QStringLiteral("Details"); }
  void PageActivated() override {}
  void PageDeactivated() override {}

private:
  // Set by ReadActionData and not owned; null until the first read.
  TOrvAction* m_action = nullptr;
  TOrvPageBinder m_binder;
};
