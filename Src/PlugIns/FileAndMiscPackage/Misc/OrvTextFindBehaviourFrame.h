/*
 * Declares a page widget whose fields are child controls linked to action properties by one
 * binder, with the enabled states recomputed on every activation.
 */
#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class TVariableCombo;

// The "Behaviour" page of Text Find / Replace: what the match count does.
class TTextFindBehaviourFrame : public QWidget, public IPropertyPage, public IPropertyPageActivate {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage IPropertyPageActivate)
public:
  Q_INVOKABLE explicit TTextFindBehaviourFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override;
  void PageActivated() override { UpdateEnabled(); }
  void PageDeactivated() override {}

private:
  void UpdateEnabled();

  QRadioButton* m_rbDontFail;
  QRadioButton* m_rbLess;
  QRadioButton* m_rbMore;
  QRadioButton* m_rbPutIntoVar;
  QSpinBox* m_spiLessCount;
  QSpinBox* m_spiMoreCount;
  QLabel* m_lblLess;
  QLabel* m_lblMore;
  TVariableCombo* m_cbMatchIntoVar;
  // Must stay declared before the two counting buttons: members are initialised in declaration
  // order, and both buttons take this box as their parent.
  QGroupBox* m_pnlMatches;
  QRadioButton* m_rbCountAll;
  QRadioButton* m_rbCountEach;
  TOrvPageBinder m_binder;
};
