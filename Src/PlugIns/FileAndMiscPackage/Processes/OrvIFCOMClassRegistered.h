#pragma once

#include "Core/Sdk/TOrvAction.h"

#include <QString>

// If COM Class Registered: a decision action whose children run only when a
// COM class, named by programmatic id or class id, can be instantiated
// (or, inverted, when it cannot).
class TOrvIfCOMClassRegistered : public TOrvAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.comclass.registered")
  Q_CLASSINFO("DisplayName", "If COM Class Registered")
  Q_CLASSINFO("HelpTopic", "5080")
  Q_CLASSINFO("QuickHelp", "Plugins\\IfCOMReg.html")
  Q_CLASSINFO("Icon", "HIFCOMREG")
  Q_PROPERTY(bool UseProgID MEMBER m_useProgID)
  Q_PROPERTY(QString ProgID MEMBER m_progID)
  Q_PROPERTY(QString CLSID MEMBER m_clsid)
  Q_PROPERTY(bool Invert MEMBER m_invert)
  Q_PROPERTY(bool FailIfNotRegistered MEMBER m_failIfNotRegistered)
public:
  // The host's kind of a decision action, and the status of one whose test failed.
  static constexpr int kDecisionActionType = 6;
  static constexpr int kStatusTestFailed = 9;

  Q_INVOKABLE explicit TOrvIfCOMClassRegistered(QObject* parent = nullptr);

  bool Execute() override;
  void GetNextActionSource(TOrvNextActionSourceState state, TOrvNextAction& next) override;
  void ResetBuildStatus() override;

  bool TestResult() const { return m_registered != m_invert; }
  int GetActionType() const { return kDecisionActionType; }
  // 0 until a run whose test failed without failing the action.
  int ActionStatus() const { return m_actionStatus; }
  bool Registered() const { return m_registered; }

  // The text braced when it has a brace at neither end.
  static QString BracedClassId(const QString& text);

private:
  bool m_useProgID = true;
  QString m_progID;
  QString m_clsid;
  bool m_invert = false;
  bool m_failIfNotRegistered = false;
  bool m_registered = false;
  int m_actionStatus = 0;
};
