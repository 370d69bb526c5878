#pragma once
// The set where the shop's pictures are taken: a camera with a backdrop of one key colour that ClearBackdrop makes
// transparent afterwards (the window's picture has no alpha of its own), the scene's light from the front, and one
// subject at a time: the impostor in a skin, a weapon on its own (bare hands: the impostor's punch), or the prop
// model of a stage-screen button. Used by
// `crewfall render-icons` and by the window tests that keep the pictures of every look. Needs the world's content
// loaded (LoadAuthoredContent).
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Handle.h"

struct SkinData;
struct WeaponData;
namespace engine {
class Camera;
class GameObject;
class Texture;
class World;
}  // namespace engine

class ItemIconStudio {
 public:
  explicit ItemIconStudio(engine::World& world);

  // Replaces the subject; the picture is the next frame drawn. False (with an error line) when it cannot be built.
  bool ShowSkin(const SkinData& skin);
  bool ShowWeapon(const WeaponData& weapon);
  // A model of the world's library seen from the front and a little above, as the stage screen's buttons show it.
  bool ShowProp(const std::string& model);

  engine::Camera& camera() { return *camera_; }

  // The backdrop: a colour no model uses.
  static constexpr glm::vec4 kBackdrop{1.f, 0.f, 1.f, 1.f};
  // Every pixel of the backdrop's colour becomes transparent.
  static void ClearBackdrop(engine::Texture& picture);

 private:
  void Clear();

  engine::World& world_;
  engine::Camera* camera_ = nullptr;
  engine::Handle<engine::GameObject> subject_;
};
