#pragma once

#include "Core/Designer/IPropertyPage.h"

#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class TOrvAction;
class TOrvDotNetAction;

// The text as the action expands it (strict); onFailure when it does not expand.
QString OrvExpandForPage(TOrvAction* action, const QString& text, const QString& onFailure);

// For pages: browses for a file starting at the edit's text as the action
// expands it (empty when it does not expand); on OK the choice goes into the edit.
bool GetFile(TOrvAction* action, QLineEdit* edit, const QString& filter);

// The base of every tool page: a heading and the version panel (default or a
// chosen framework or SDK version, 32-bit or 64-bit tools).
class TDotNetToolBaseFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TDotNetToolBaseFrame(QWidget* parent = nullptr);

  virtual void DoInitPage();
  QString PageName() const override { return {}; }
  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;

protected:
  TOrvDotNetAction* Action() const { return m_action; }
  int Kind() const { return m_kind; }
  QLabel* m_lblMain;
  QFrame* m_bevel;
  QLabel* m_imgLeft;
  QLabel* m_imgRight;
  QWidget* m_pnlSDKVersion;

private:
  TOrvDotNetAction* m_action = nullptr;
  int m_kind = 0;
  QLabel* m_lblVersion;
  QRadioButton* m_rbDefault;
  QRadioButton* m_rbUse;
  QComboBox* m_cbSDKs;
  QCheckBox* m_chk64;
};

// The version panel alone, at the top of a page of its own.
class TDotNetToolGenericVersionFrame : public TDotNetToolBaseFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TDotNetToolGenericVersionFrame(QWidget* parent = nullptr);
  QString PageName() const override { return m_pageName; }
  void ReadActionData(TOrvAction* action) override;

private:
  QString m_pageName = QStringLiteral("Framework Version");
};
