/*
 * Declares the check action, its step codes and the eight properties that hold the chosen steps.
 * The properties count from 1 and the fields behind them from 0, so Action8 is stored in
 * m_actions7.
 */
#pragma once

#include "Core/Sdk/OrvPropertyInfo.h"
#include "PlugIns/CDBurner2/OrvCDBurnerBaseAction.h"

// Up to eight drive steps in order: eject, load, pause, or wait for usable media.
class TOrvCDCheckReadyAction : public TOrvCDBurnerBaseAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.burner.checkready")
  Q_CLASSINFO("DisplayName", "Check CD Ready")
  Q_CLASSINFO("HelpTopic", "2160")
  Q_CLASSINFO("QuickHelp", "Plugins\\CheckCDReady.html")
  Q_CLASSINFO("Icon", "CDREADY")
  Q_PROPERTY(QString CDBurner MEMBER m_cdBurner)
  Q_PROPERTY(TCheckDiscActionType Action1 MEMBER m_actions0)
  Q_PROPERTY(TCheckDiscActionType Action2 MEMBER m_actions1)
  Q_PROPERTY(TCheckDiscActionType Action3 MEMBER m_actions2)
  Q_PROPERTY(TCheckDiscActionType Action4 MEMBER m_actions3)
  Q_PROPERTY(TCheckDiscActionType Action5 MEMBER m_actions4)
  Q_PROPERTY(TCheckDiscActionType Action6 MEMBER m_actions5)
  Q_PROPERTY(TCheckDiscActionType Action7 MEMBER m_actions6)
  Q_PROPERTY(TCheckDiscActionType Action8 MEMBER m_actions7)
public:
  // The first value is zero and means no step, which is also what the fields start with. Adding a
  // step needs a case in DoAnAction, or it falls to the default there and does nothing.
  enum TCheckDiscActionType : int {
    cdatNothing,
    cdatEject,
    cdatLoad,
    cdatWait5sec,
    cdatWait10sec,
    cdatWait30sec,
    cdatWait60sec,
    cdatCheckDiscReady_Fail,
    cdatCheckDiscReady_NoFail
  };
  // Registers the names with the meta-object system, so that the properties of this type can be
  // converted to and from text.
  Q_ENUM(TCheckDiscActionType)
  enum TWotToDoNext : int { wtStopWithError, wtDoNextSubAct, wtSkipRestWithSuccess };

  Q_INVOKABLE explicit TOrvCDCheckReadyAction(QObject* parent = nullptr);

  QString GetFormattedDescription() override;
  bool Validate() override;
  void GetReadOnlyProperties(QStringList& list) override;
  bool DoAction() override;

  bool EjectDisc();
  bool LoadDisc();
  // The timeout is in milliseconds and is used up in steps of 1000, so a part of a second still
  // counts as one more poll.
  bool CheckIfReady(int timeoutMs);

  const TOrvPropertyTable& Table() const override;

private:
  // Runs one step; its result decides whether DoAction goes on to the next.
  TWotToDoNext DoAnAction(TCheckDiscActionType action);

  TCheckDiscActionType m_actions0 = cdatNothing, m_actions1 = cdatNothing, m_actions2 = cdatNothing,
                       m_actions3 = cdatNothing, m_actions4 = cdatNothing, m_actions5 = cdatNothing,
                       m_actions6 = cdatNothing, m_actions7 = cdatNothing;
};
