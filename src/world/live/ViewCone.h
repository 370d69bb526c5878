#pragma once
// Shows a crewmate's view area on the floor: a translucent fan of exactly the area's reach (the sphere of its view
// trigger, sized with it as it grows, shrinks to nothing while the lights are off and widens after bodies), cut short
// where walls stand in the way. It lives on the view area's cone object, so it shows and hides with it (first blood,
// death, the NPC leaving the stage). The fan turns warm while the crewmate is alarmed or has something in sight.
// The walls are found by a ring of rays against what blocks the NPC's looks for good (not bodies or the impostor),
// cast only when the crewmate moved or its reach changed since the fan was last built.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/DynamicMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Handle.h"

class InteractRadaEnemy;
namespace engine {
class MeshRenderer;
class SphereCollider;
}  // namespace engine

class ViewCone : public engine::ComponentT<ViewCone> {
 public:
  static constexpr int kMinRays = 8;
  // Units the eye moves (or the reach changes) before the fan is cast again: until then it slides along with the
  // crewmate, which no one can tell from the stage camera, and a walker casts every few frames instead of every one.
  static constexpr float kMoveToRebuild = 0.08f;

  int rays = 48;            // around the full turn
  float eyeHeight = 0.5f;   // height of the rays over the NPC's feet: below doorways, through any wall
  float floorLift = 0.03f;  // the fan's height over the floor, clear of it
  float tintTime = 0.25f;   // seconds to turn warm or calm again
  float showTime = 0.3f;    // seconds to fade in when the cone is shown
  glm::vec4 calmColor{1.f, 0.82f, 0.2f, 0.34f};
  glm::vec4 alertColor{1.f, 0.32f, 0.22f, 0.34f};

  // The reach in world units the fan was last built for (0 when the area has no size).
  float builtRange() const { return builtRange_; }
  // How many fans were built: a crewmate standing still builds none.
  std::uint64_t buildCount() const { return buildCount_; }
  // Alarmed or seeing something in the frame last drawn.
  bool alert() const { return alert_; }
  const engine::DynamicMesh& mesh() const { return *mesh_; }

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

  static void DescribeFields(engine::FieldList<ViewCone>& f);

 private:
  bool Alarmed();
  void Build(glm::vec3 eye, float range);

  engine::Handle<InteractRadaEnemy> view_;
  engine::Handle<engine::SphereCollider> area_;
  engine::Handle<engine::MeshRenderer> renderer_;
  std::shared_ptr<engine::DynamicMesh> mesh_;  // each copy its own, made when it wakes
  std::vector<engine::MeshVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::uint32_t blockMask_ = 0;
  glm::vec3 builtEye_{0.f};
  float builtRange_ = -1.f;
  std::uint64_t buildCount_ = 0;
  std::uint64_t seenSights_ = 0;
  float tint_ = 0.f;
  float shown_ = 0.f;  // 0..1 of the fade-in
  bool alert_ = false;
};
