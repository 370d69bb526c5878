/*
 * Binds each component class used on the outcome screens to the string name under which the
 * engine's component registry knows it, and ties the vote event to its payload type.
 */
#include "outcome/OutcomeComponents.h"

#include "core/EventPayload.h"
#include "engine/scene/ComponentRegistry.h"
#include "outcome/CoinManager.h"
#include "outcome/GameStatisticsManager.h"
#include "outcome/PopupReward.h"
#include "outcome/PopupSkin.h"
#include "outcome/PopupVote.h"
#include "outcome/PopupWeapon.h"
#include "outcome/ProcessItem.h"
#include "outcome/UIGameOver.h"
#include "outcome/UIReward.h"
#include "outcome/UIScore.h"
#include "outcome/UISkinBtn.h"
#include "outcome/UIStageProcess.h"
#include "outcome/UIWeaponBtn.h"
#include "outcome/VoteCell.h"
#include "outcome/VoteData.h"

// The quoted names are plain strings that the compiler does not check against the classes, so
// renaming a class here leaves its registered name as it was.
void RegisterOutcomeComponents() {
  engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
  registry.Register<GameStatisticsManager>("GameStatisticsManager");
  registry.Register<CoinManager>("CoinManager");
  registry.Register<PopupReward>("PopupReward");
  registry.Register<PopupSkin>("PopupSkin");
  registry.Register<PopupWeapon>("PopupWeapon");
  registry.Register<UISkinBtn>("UISkinBtn");
  registry.Register<UIWeaponBtn>("UIWeaponBtn");
  registry.Register<UIReward>("UIReward");
  registry.Register<UIGameOver>("UIGameOver");
  registry.Register<UIScore>("UIScore");
  registry.Register<UIStageProcess>("UIStageProcess");
  registry.Register<ProcessItem>("ProcessItem");
  registry.Register<PopupVote>("PopupVote");
  registry.Register<VoteCell>("VoteCell");
  // PopupVote::OnUIVote reads the event back with As<VoteData>, so the type declared here has to
  // stay the same as the one read there.
  EventPayload::Declare<VoteData>(EventID::OnUIVote, "VoteData");
}
