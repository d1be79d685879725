#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"
#include "PlugIns/CDBurner2/OrvCDBurnerAction.h"
#include "PlugIns/CDBurner2/OrvCDBurnerBurnISOAction.h"
#include "PlugIns/CDBurner2/OrvCDBurnerCheckDiscAction.h"
#include "PlugIns/CDBurner2/OrvCDBurnerCreateISOAction.h"
#include "PlugIns/CDBurner2/OrvCDBurnerEraseCDRWAction.h"

#include <QWidget>


class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QSpinBox;
class TFileSelectionList;
class TOrvServiceRegistry;

// Every disc page's burner list: the aliases of the disc options, in their order.
void PopulateCmbWithBurnerAliases(const TOrvServiceRegistry* services, QComboBox* combo);
// One row per selection: its text, " -> ", its destination.
void DisplayFileSelections(QListWidget* list, const TFileSelectionList& selections);

// The pages' shared burner combo: filled from the options, the alias selected, its text written back.
class TBurnerChoice {
public:
  void Create(QWidget* page, TOrvPageBinder& binder);
  QComboBox* Combo() const { return m_combo; }

private:
  QComboBox* m_combo = nullptr;
};

// The disc pages' common part: the binder, applied only to the page's own action class.
template <class TAction>
class TDiscActionPage : public QWidget, public IPropertyPage {
public:
  TDiscActionPage(const QString& name, QWidget* parent) : QWidget(parent), m_name(name) {}
  void ReadActionData(TOrvAction* action) override {
    if (qobject_cast<TAction*>(action)) Read(action);
  }
  void WriteActionData(TOrvAction* action) override {
    if (qobject_cast<TAction*>(action)) m_binder.Write(action);
  }
  QString PageName() const override { return m_name; }

protected:
  virtual void Read(TOrvAction* action) { m_binder.Read(action); }
  TOrvPageBinder m_binder;
  TBurnerChoice m_burner;

private:
  QString m_name;
};

class TBurnCDFrame : public TDiscActionPage<TOrvCDBurnCDAction> {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TBurnCDFrame(QWidget* parent = nullptr);
};

class TCreateISOFrame : public TDiscActionPage<TOrvCDCreateISOAction> {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TCreateISOFrame(QWidget* parent = nullptr);
};

class TBurnISOFrame : public TDiscActionPage<TOrvCDBurnISOAction> {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TBurnISOFrame(QWidget* parent = nullptr);

protected:
  void Read(TOrvAction* action) override;

private:
  TOrvAction* m_action = nullptr;  // the action the browse button asks for
};

class TCheckDiscFrame : public TDiscActionPage<TOrvCDCheckReadyAction> {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TCheckDiscFrame(QWidget* parent = nullptr);

protected:
  void Read(TOrvAction* action) override;
};

class TEraseCDRWFrame : public TDiscActionPage<TOrvCDEraseCDRWAction> {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TEraseCDRWFrame(QWidget* parent = nullptr);
};
