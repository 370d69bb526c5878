#pragma once
// Furniture for a stage shown in the window: beside each WORK point a prop that says what the work is, turned toward
// the point so the crewmate working there stands in front of it; a Vent model on every vent; and a few barrels and
// crates in room corners, away from every marker and passage. Everything is read off the stage's own colliders and
// markers, and the choice of corners and props follows from the stage's name alone, so a stage always looks the same
// and two stages look different. Props are renderers only: no colliders, so navigation, sight and the game's rules
// never see them (and the headless game never builds them).
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "world/WorkType.h"

struct StageProp {
  enum class Kind { Work, Vent, Loose };
  Kind kind = Kind::Loose;
  std::string model;
  glm::vec3 position{0.f};
  float yaw = 0.f;             // degrees about y; the model's +z turned this way is where it faces
  glm::vec3 servedPoint{0.f};  // a work prop's WORK point
};

class StageProps {
 public:
  // The model shown for each kind of work (a console for CODE).
  static const char* WorkModel(WorkType work);
  // Where the stage's props go, in a fixed order: work props in point order, vents, then loose props.
  static std::vector<StageProp> Plan(engine::World& world, const engine::GameObject& stage);
  // Builds the planned props as models under a "Props" object of the stage (vents under their own vent objects).
  static void Place(engine::World& world, engine::GameObject& stage);

  // One of `count` looks for the stage, picked from its name alone (0 when count is 0): its furniture's and its
  // floors' colours.
  static size_t Variant(const std::string& stageName, size_t count);

  static constexpr const char* kPropsObject = "Props";
};
