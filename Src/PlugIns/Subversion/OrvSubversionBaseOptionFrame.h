#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"
#include "PlugIns/Subversion/OrvSubversionConst.h"

#include <QSet>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TOrvAction;
class TOrvSubversionBaseAction;

// The switch page: every control edits one entry of the action's switch
// store. The per-command pages differ only in which controls show;
// hidden ones are read and written all the same.
class TSubversionBaseOptionFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TSubversionBaseOptionFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override { return QStringLiteral("General Options"); }

protected:
  // The switches whose controls show; all show when empty.
  TSubversionBaseOptionFrame(QWidget* parent, const QSet<TSVNOption>& visible);

private:
  struct TControl {
    TSVNOption option;
    QWidget* row;  // what shows or hides, with its label
    QLabel* label;
    QLineEdit* edit;
    QComboBox* combo;
    QCheckBox* box;
  };
  void Browse(QLineEdit* edit, const char* title, const char* filter);
  void NonInteractiveClicked(bool checked);

  TOrvSubversionBaseAction* m_action = nullptr;
  QList<TControl> m_controls;
  QCheckBox* m_cxAutoProps = nullptr;
  QCheckBox* m_cxNoAutoProps = nullptr;
  QCheckBox* m_cxNonInteractive = nullptr;
};
