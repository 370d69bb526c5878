#pragma once
// A crewmate-like NPC walking the workload's rules: the game's NPC controller and walking state carry it to a
// schedule point (arrival within 0.5 on the floor), then it picks another; every 50th physics step, when it moved
// less than 0.3 since the last check, it gives up and picks another. Its own random stream makes the choices the
// published layout lists.
#include <glm/vec3.hpp>
#include <memory>

#include "WorkloadMap.h"
#include "WorkloadScene.h"
#include "npc/EnemyController.h"

namespace workload {

class WorkloadCrewmate : public CharacterT<WorkloadCrewmate, EnemyController> {
 public:
  WorkloadCrewmate(const Layout& layout, Counts& counts, int index);
  WorkloadCrewmate(const WorkloadCrewmate&) = default;

  void Start() override;
  void FixedUpdate() override;
  void OnEnemyDieHandle(const EventParam&) override {}

 protected:
  std::shared_ptr<FiniteState> BuildFinish() override { return nullptr; }

 private:
  glm::vec3 TargetPosition() const;
  void Head(int target);

  const Layout* layout_;
  Counts* counts_;
  Stream stream_;
  int target_ = 0;
  int step_ = 0;
  glm::vec3 lastCheck_{0.f};
};

}  // namespace workload
