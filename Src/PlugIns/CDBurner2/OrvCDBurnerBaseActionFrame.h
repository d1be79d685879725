#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"
#include "Core/Sdk/TOrvAction.h"

#include <QString>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QListWidget;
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

// The pages' shared building blocks.
inline const QString kAllFiles = QStringLiteral("All Files(*.*)|*.*");
inline const QString kIsoFilter = QStringLiteral("ISO Image Files (*.iso)|*.ISO|All Files (*.*)|*.*");
QCheckBox* Check(QWidget* page, const char* name, const QString& caption, QFormLayout* form);
// A file field with its browse button.
QLineEdit* FileField(QWidget* page, const char* name, const QString& caption, QFormLayout* form,
                     std::function<void(QLineEdit*)> browse, const QString& hint = QStringLiteral("Browse for file"));
void BrowseBootImage(QWidget* page, QLineEdit* edit);
QSpinBox* SizeSpin(QWidget* page, QFormLayout* form, QCheckBox* failIfTooBig);
QComboBox* VerificationCombo(QWidget* page, QFormLayout* form);
