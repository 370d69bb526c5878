#pragma once
// Pictures of the impostor's looks, for the shop's buttons and for anyone checking how a skin or weapon looks: the
// player template's model (with every outfit, hat and weapon it can wear) dressed in a skin and holding a weapon,
// built on its own without the player's rules, and a camera framed on whatever it shows. Needs the world's templates,
// models and animations loaded (LoadAuthoredContent).
#include <string>

#include <glm/glm.hpp>

#include "data/SkinData.h"
#include "data/WeaponData.h"

namespace engine {
class Camera;
class GameObject;
class World;
}  // namespace engine

class ItemPortrait {
 public:
  static constexpr const char* kPlayerTemplate = "Player";

  // The impostor's model standing at `position` facing +z, dressed in `skin` and holding `weapon` (either may be
  // null: the model's own look, empty hands); nullptr, with an error line, without the player template.
  static engine::GameObject* Mannequin(engine::World& world, const SkinData* skin, const WeaponData* weapon,
                                       glm::vec3 position = glm::vec3(0.f));
  // A crew member of the given colour playing the crew's animations.
  static engine::GameObject* Crewmate(engine::World& world, glm::vec4 color, glm::vec3 position = glm::vec3(0.f));
  // Poses a built character: its clip player plays that state from `time` seconds on (false: no such state).
  static bool Pose(engine::GameObject& character, const std::string& state, float time);
  // Points the camera from direction `from` (towards the subject) at the box around everything `subject` draws, near
  // enough that it fills the view but for `margin` (a share of the view).
  static void Frame(engine::Camera& camera, engine::GameObject& subject, glm::vec3 from, float margin = 0.1f);
};
