/*
 * Draws the floor fan under a crewmate as a mesh built from raycasts. LateUpdate reads the reach
 * and eye position from the view area, calls Build only when they have moved far enough, and then
 * blends the colour by alarm state and fade-in. The alarm state comes from the radar component and
 * the NPC's state machine. Without a radar component or its sphere on a parent, nothing is
 * updated.
 */
#include "world/live/ViewCone.h"

#include <algorithm>
#include <cmath>

#include "characters/ScareFiniteState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "npc/EnemyController.h"
#include "npc/FearFiniteState.h"
#include "npc/InteractRadaEnemy.h"
#include "npc/NpcLayers.h"

namespace {
constexpr float kViewConeTurn = 6.28318530718f;
}

// The mesh is created here and shared with the renderer, so a later Set on it changes what is
// drawn without assigning it again.
void ViewCone::Awake() {
  view_ = gameObject().GetComponentInParent<InteractRadaEnemy>();
  if (view_) area_ = view_->gameObject().GetComponent<engine::SphereCollider>();
  renderer_ = gameObject().GetComponent<engine::MeshRenderer>();
  if (!renderer_) renderer_ = &gameObject().AddComponent<engine::MeshRenderer>();
  mesh_ = std::make_shared<engine::DynamicMesh>("ViewCone");
  renderer_->mesh = mesh_;
  renderer_->unlit = true;
  renderer_->meshOffset = glm::vec3(0.f);
  renderer_->meshRotation = glm::vec3(0.f);
  renderer_->meshScale = glm::vec3(1.f);
  renderer_->color = calmColor;
  // What stops a look for good: the walls, not a body or the impostor that the look is for.
  const engine::Layers& layers = world().layers();
  const std::uint32_t sought = layers.GetMask({EnemyController::DIE_LAYER, NpcLayers::kExposure});
  // A zero `enviMask` falls back to the default view-ray mask, and the sought layers are removed
  // from either. If nothing is left, Build casts no rays and the fan is a full circle.
  blockMask_ = (view_ && view_->enviMask ? view_->enviMask : NpcLayers::ViewRayMask(layers)) & ~sought;
  // The minimum is applied once, here, after the content's value has been read.
  rays = std::max(rays, kMinRays);
}

// A negative `builtRange_` marks the fan as not built. Sights counted while hidden are taken as
// seen, so showing the cone does not raise an alarm for old ones.
void ViewCone::OnEnable() {
  builtRange_ = -1.f;  // build afresh: the NPC may have been moved while hidden
  tint_ = 0.f;
  shown_ = 0.f;
  alert_ = false;
  if (view_) seenSights_ = view_->sightCount;
}

// Call this once per frame: it stores the sight count, so a new sight reads as an alarm in one
// call only. The count is stored before the other checks return, otherwise a sight during a scan
// would be reported again later.
bool ViewCone::Alarmed() {
  if (!view_) return false;
  const bool sawSomething = view_->sightCount != seenSights_;
  seenSights_ = view_->sightCount;
  if (sawSomething || view_->scanned) return true;
  const EnemyController* npc = view_->controller.get();
  if (!npc) return false;
  const FiniteState* state = npc->fsm.CurrentState().get();
  return dynamic_cast<const FearFiniteState*>(state) || dynamic_cast<const ScareFiniteState*>(state);
}

void ViewCone::LateUpdate() {
  if (!view_ || !area_) return;
  // The fan is laid out in world directions: only its place and size follow the NPC.
  transform().SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  const engine::Transform& areaTransform = area_->transform();
  const glm::vec3 scale = areaTransform.lossyScale();
  // The sphere grows with its largest axis: radius 2 under a scale of (1, 1, 3) reaches 6.
  const float range = area_->radius * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
  const glm::vec3 eye = areaTransform.position() + glm::vec3(0.f, eyeHeight, 0.f);
  if (builtRange_ < 0.f || std::abs(range - builtRange_) > kMoveToRebuild ||
      glm::length(eye - builtEye_) > kMoveToRebuild)
    Build(eye, range);

  alert_ = Alarmed();
  const float dt = world().time().deltaTime();
  // With a tint time of 0.25 s and a 0.05 s frame the step is 0.2, so the full change takes five
  // frames. A time of 0 changes the colour at once.
  const float step = tintTime > 0.f ? dt / tintTime : 1.f;
  tint_ = std::clamp(tint_ + (alert_ ? step : -step), 0.f, 1.f);
  shown_ = showTime > 0.f ? std::min(1.f, shown_ + dt / showTime) : 1.f;
  glm::vec4 color = glm::mix(calmColor, alertColor, tint_);
  color.a *= shown_;
  renderer_->color = color;
}

// Vertices are stored in the cone's own space, so its rotation must already be reset, as
// LateUpdate does first.
void ViewCone::Build(glm::vec3 eye, float range) {
  builtEye_ = eye;
  builtRange_ = range;
  ++buildCount_;
  vertices_.clear();
  const glm::vec3 scale = transform().lossyScale();
  // A flattened cone has no usable inverse transform, and a reach near zero has no area, so both
  // get an empty mesh.
  if (range <= 1e-3f || std::abs(scale.x) < 1e-4f || std::abs(scale.z) < 1e-4f) {
    // The stored range must not be negative, or the empty fan would be built again every frame.
    builtRange_ = std::max(range, 0.f);
    indices_.clear();
    mesh_->Set(vertices_, indices_);
    return;
  }
  const engine::PhysicsWorld& physics = world().system<engine::PhysicsWorld>();
  const float floorY = eye.y - eyeHeight + floorLift;
  auto local = [&](glm::vec3 worldPoint) {
    engine::MeshVertex v;
    v.position = transform().InverseTransformPoint({worldPoint.x, floorY, worldPoint.z});
    v.uv = {worldPoint.x, worldPoint.z};
    return v;
  };
  vertices_.push_back(local(eye));
  engine::RaycastHit hit;
  for (int i = 0; i < rays; ++i) {
    // With 48 rays the step is 7.5 degrees; ray 12 is a quarter turn and points along -z.
    const float angle = kViewConeTurn * static_cast<float>(i) / static_cast<float>(rays);
    // Angles rise clockwise seen from above, so each triangle below faces up.
    const glm::vec3 direction{std::cos(angle), 0.f, -std::sin(angle)};
    float reach = range;
    if (blockMask_ && physics.Raycast(eye, direction, range, blockMask_, hit)) reach = std::min(reach, hit.distance);
    vertices_.push_back(local(eye + direction * reach));
  }
  // The triangles depend only on the ray count, so they are kept between builds and refilled after
  // an empty fan cleared them.
  if (indices_.size() != static_cast<size_t>(rays) * 3) {
    indices_.clear();
    for (int i = 0; i < rays; ++i) {
      indices_.push_back(0);
      indices_.push_back(static_cast<std::uint32_t>(1 + i));
      // The remainder closes the circle: with 48 rays the last triangle joins vertex 48 back to
      // vertex 1.
      indices_.push_back(static_cast<std::uint32_t>(1 + (i + 1) % rays));
    }
  }
  mesh_->Set(vertices_, indices_);
}

void ViewCone::DescribeFields(engine::FieldList<ViewCone>& f) {
  f.Add("rays", &ViewCone::rays);
  f.Add("eyeHeight", &ViewCone::eyeHeight);
  f.Add("floorLift", &ViewCone::floorLift);
  f.Add("tintTime", &ViewCone::tintTime);
  f.Add("showTime", &ViewCone::showTime);
  f.Add("calmColor", &ViewCone::calmColor);
  f.Add("alertColor", &ViewCone::alertColor);
}
