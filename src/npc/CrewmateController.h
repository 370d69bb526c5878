#pragma once
// A crewmate: works its schedule chain, is frightened by kills, reacts when it or another crewmate sees a body or the
// impostor, and after finishing its own schedule goes to look at a body and takes over the dead crewmate's work.
// Reactions run inside the bus posts (normal band), before the stage controller's late listener decides the outcome.
#include <vector>

#include "engine/scene/Handle.h"
#include "npc/EnemyController.h"

class CrewmateController : public CharacterT<CrewmateController, EnemyController> {
 public:
  bool isTaskDone = false;                                // its chain has reached its end
  bool isFindingDead = false;                             // it is walking to a body
  std::vector<engine::Handle<engine::GameObject>> deads;  // bodies it has learned of, in order

  void OnEnable() override;
  void OnDisable() override;

  // Wait 1 s, then for each point walk there and work or wait its time, then the finishing wait.
  void InitSchedule(const std::vector<engine::Handle<SchedulePoint>>& points) override;
  void OnEnemyDieHandle(const EventParam& param) override;
  void ResetAll() override;
  // Walks to the body; on arrival at a crewmate's body it takes over that crewmate's schedule from its start.
  void GoToFindDeadBody(engine::GameObject& body);

  static void DescribeFields(engine::FieldList<CrewmateController>& f) { DescribeEnemyFields(f); }

 protected:
  std::shared_ptr<FiniteState> BuildFinish() override;

 private:
  void OnChainFinished();
  void OnFirstBlood();
  void OnEnemyScanDie(const EventParam& param);
};
