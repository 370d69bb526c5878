#pragma once
// The catalogue of event ids of the game's event bus. 1..25: character, item and buff events; 200..209: NPC events;
// 1000..1010: user-interface clicks. The integer values are fixed.

enum class EventID : int {
  None = 0,
  OnFSMStateEnter = 1,
  OnFSMStateUpdate = 2,
  OnFSMStateExit = 3,
  OnPlayerInSide = 10,
  OnPlayerOutSide = 11,
  OnAttackTarget = 12,
  OnTeleport = 13,
  OnMapShow = 14,
  OnMapHide = 15,
  OnMeshTurn = 16,
  OnGoldPickup = 17,
  OnGoldSpawn = 18,
  OnItemEnter = 19,
  OnItemExit = 20,
  OnItemResearching = 21,
  OnItemPickup = 22,
  OnBuffActive = 23,
  OnBuffUpdate = 24,
  OnBuffDeActive = 25,
  OnEnemyDie = 200,
  OnEnemyScanDie = 201,
  OnEnemyScheduleDone = 202,
  OnEnemyScheduleFinish = 203,
  OnEnemyScanAttack = 204,
  OnEnemyFirstBlood = 205,
  OnEnemyInit = 206,
  OnEnemyFleeInRange = 207,
  OnEnemyFleeOutRange = 208,
  OnEnemyIncreaseScanView = 209,
  OnUIAttackClick = 1000,
  OnUISkinBuy = 1001,
  OnUIWeaponBuy = 1002,
  OnUICleanClick = 1003,
  OnUIVentClick = 1004,
  OnUILightOffClick = 1005,
  OnUIMapClick = 1006,
  OnUIHideClick = 1007,
  OnUIVote = 1008,
  OnUIAddTimeClick = 1009,
  OnUIMoneyX3Click = 1010,
};

// Name of an id as written in the catalogue ("OnEnemyDie"); the number as text for ids outside it.
const char* EventIDName(EventID id);

enum class DispatcherType : int { Early = 0, Normal = 1, Late = 2 };
