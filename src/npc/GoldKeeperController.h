#pragma once
// A gold keeper of the crazy stages: loops a route of schedule points, flees from the impostor when it comes into
// its flee area, is frightened and quickened by kills, and drops two gold pieces when it dies.
#include <memory>

#include "npc/EnemyController.h"
#include "npc/FleeFiniteState.h"

class GoldKeeperController : public CharacterT<GoldKeeperController, EnemyController> {
 public:
  static constexpr float kFleeTime = 3.f;         // seconds of a flight
  static constexpr float kGoldDropHeight = 3.f;   // above the keeper
  static constexpr float kGoldDropUpSpeed = 6.f;  // units per second

  float waitRateAfterMove = 0.3f;         // chance of a 1 s pause after each route point, drawn when the route is built
  std::shared_ptr<FleeFiniteState> flee;  // the running flight, or empty

  void OnEnable() override;
  void OnDisable() override;

  void InitSchedule(const std::vector<engine::Handle<SchedulePoint>>& points) override;
  void OnEnemyDieHandle(const EventParam& param) override;
  void ResetAll() override;

  static void DescribeFields(engine::FieldList<GoldKeeperController>& f) {
    DescribeEnemyFields(f);
    f.Add("waitRateAfterMove", &GoldKeeperController::waitRateAfterMove);
  }

 protected:
  std::shared_ptr<FiniteState> BuildFinish() override;

 private:
  void OnEnemyFleeInRange(const EventParam& param);
};
