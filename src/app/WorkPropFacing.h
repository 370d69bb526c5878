#pragma once
// In the window, a crewmate working at a WORK point turns its body to the prop beside the point, and back to its
// walking direction when the work is over. Only the body's look turns (the "Model" object): the character's own
// facing, which its sight and view cone follow, stays as the crewmate walked in, so the game plays as headless.
#include <glm/vec3.hpp>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class WorkPropFacing : public engine::ComponentT<WorkPropFacing> {
 public:
  struct Spot {
    glm::vec3 point{0.f};  // the WORK point
    float yaw = 0.f;       // the way a crewmate working there faces, degrees about y
  };
  std::vector<Spot> spots;
  float turnSpeed = 360.f;  // degrees per second

  void Update() override;
  // Bodies still turned when the stage goes face straight ahead again, so a crewmate used again starts square.
  void OnDisable() override;

  static constexpr const char* kBodyObject = "Model";
  static constexpr float kAtPointDistance = 0.8f;  // how near the point a working crewmate counts as at it

 private:
  std::vector<engine::Handle<engine::GameObject>> turned_;
};
