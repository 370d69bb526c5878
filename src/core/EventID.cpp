/*
 * Maps event ids to their catalogue names through a switch generated by a local macro. The
 * returned pointers refer to string literals, so callers never free them and may keep them. The
 * payload check uses these names in its messages.
 */
#include "core/EventID.h"

const char* EventIDName(EventID id) {
  switch (id) {
// The # operator turns the argument into text, so OnMapShow yields the label EventID::OnMapShow
// and the string "OnMapShow"; label and text cannot drift apart.
#define CREWFALL_EVENT_NAME(n) \
  case EventID::n:             \
    return #n;
    // A new enumerator needs its own line here. With no default label, compilers that warn about
    // unhandled enumerators can point out a forgotten one.
    CREWFALL_EVENT_NAME(None)
    CREWFALL_EVENT_NAME(OnFSMStateEnter)
    CREWFALL_EVENT_NAME(OnFSMStateUpdate)
    CREWFALL_EVENT_NAME(OnFSMStateExit)
    CREWFALL_EVENT_NAME(OnPlayerInSide)
    CREWFALL_EVENT_NAME(OnPlayerOutSide)
    CREWFALL_EVENT_NAME(OnAttackTarget)
    CREWFALL_EVENT_NAME(OnTeleport)
    CREWFALL_EVENT_NAME(OnMapShow)
    CREWFALL_EVENT_NAME(OnMapHide)
    CREWFALL_EVENT_NAME(OnMeshTurn)
    CREWFALL_EVENT_NAME(OnGoldPickup)
    CREWFALL_EVENT_NAME(OnGoldSpawn)
    CREWFALL_EVENT_NAME(OnItemEnter)
    CREWFALL_EVENT_NAME(OnItemExit)
    CREWFALL_EVENT_NAME(OnItemResearching)
    CREWFALL_EVENT_NAME(OnItemPickup)
    CREWFALL_EVENT_NAME(OnBuffActive)
    CREWFALL_EVENT_NAME(OnBuffUpdate)
    CREWFALL_EVENT_NAME(OnBuffDeActive)
    CREWFALL_EVENT_NAME(OnEnemyDie)
    CREWFALL_EVENT_NAME(OnEnemyScanDie)
    CREWFALL_EVENT_NAME(OnEnemyScheduleDone)
    CREWFALL_EVENT_NAME(OnEnemyScheduleFinish)
    CREWFALL_EVENT_NAME(OnEnemyScanAttack)
    CREWFALL_EVENT_NAME(OnEnemyFirstBlood)
    CREWFALL_EVENT_NAME(OnEnemyInit)
    CREWFALL_EVENT_NAME(OnEnemyFleeInRange)
    CREWFALL_EVENT_NAME(OnEnemyFleeOutRange)
    CREWFALL_EVENT_NAME(OnEnemyIncreaseScanView)
    CREWFALL_EVENT_NAME(OnUIAttackClick)
    CREWFALL_EVENT_NAME(OnUISkinBuy)
    CREWFALL_EVENT_NAME(OnUIWeaponBuy)
    CREWFALL_EVENT_NAME(OnUICleanClick)
    CREWFALL_EVENT_NAME(OnUIVentClick)
    CREWFALL_EVENT_NAME(OnUILightOffClick)
    CREWFALL_EVENT_NAME(OnUIMapClick)
    CREWFALL_EVENT_NAME(OnUIHideClick)
    CREWFALL_EVENT_NAME(OnUIVote)
    CREWFALL_EVENT_NAME(OnUIAddTimeClick)
    CREWFALL_EVENT_NAME(OnUIMoneyX3Click)
#undef CREWFALL_EVENT_NAME
  }
  return "?";
}
