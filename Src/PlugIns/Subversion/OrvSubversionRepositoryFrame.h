/*
 * Declares a page whose check box decides whether the embedded server settings are locked to the
 * global values or open for editing.
 */
#pragma once

#include "Core/Designer/IPropertyPage.h"

#include <QWidget>

class QCheckBox;
class TOrvAction;
class TSubversionRepositoryOptionsFrame;

// A per-action override of the repository defaults; registered for no action.
class TSubversionRepositoryFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TSubversionRepositoryFrame(QWidget* parent = nullptr);
  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override { return QStringLiteral("Repository"); }

private:
  void OverrideClicked();

  // Both widgets are children of the page, so Qt deletes them with it.
  QCheckBox* m_cxOverrideDefaults;
  TSubversionRepositoryOptionsFrame* m_server;
};
