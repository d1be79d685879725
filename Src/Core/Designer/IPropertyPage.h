#pragma once

#include "Core/Designer/OrvCoreGuiExport.h"

#include <QString>
#include <QtPlugin>

class TOrvAction;

// A page of the action's property dialog: a QWidget that also implements this.
// The page copies the action into its controls on read and back on write;
// nothing reaches the action before WriteActionData.
class ORVCOREGUI_EXPORT IPropertyPage {
public:
  virtual ~IPropertyPage() = default;
  virtual void ReadActionData(TOrvAction* action) = 0;
  virtual void WriteActionData(TOrvAction* action) = 0;
  virtual QString PageName() const = 0;
};

// Told when the page's tab is shown and left.
class ORVCOREGUI_EXPORT IPropertyPageActivate {
public:
  virtual ~IPropertyPageActivate() = default;
  virtual void PageActivated() = 0;
  virtual void PageDeactivated() = 0;
};

// Asked on OK before any page writes; a False answer keeps the dialog open.
class ORVCOREGUI_EXPORT IPropertyPageValidation {
public:
  virtual ~IPropertyPageValidation() = default;
  virtual bool ValidatePage(QString& message) = 0;
};

// Asked before a hint (tool tip) of one of the page's controls shows; the page may
// rewrite the text (put in a folder a placeholder stands for, say).
class ORVCOREGUI_EXPORT IPropertyPageGetHint {
public:
  virtual ~IPropertyPageGetHint() = default;
  virtual void OnShowHint(QString& hintText) = 0;
};

#define IPropertyPage_iid "orvanto.IPropertyPage"
#define IPropertyPageActivate_iid "orvanto.IPropertyPageActivate"
#define IPropertyPageValidation_iid "orvanto.IPropertyPageValidation"
#define IPropertyPageGetHint_iid "orvanto.IPropertyPageGetHint"
Q_DECLARE_INTERFACE(IPropertyPage, IPropertyPage_iid)
Q_DECLARE_INTERFACE(IPropertyPageActivate, IPropertyPageActivate_iid)
Q_DECLARE_INTERFACE(IPropertyPageValidation, IPropertyPageValidation_iid)
Q_DECLARE_INTERFACE(IPropertyPageGetHint, IPropertyPageGetHint_iid)
