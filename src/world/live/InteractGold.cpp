/*
 * Runs a piece of gold from drop to pickup. OnEnable makes a pooled piece fresh again and DoInit
 * throws it. When the impostor touches it during play, physics lets go and LateUpdate flies it to
 * him while a tween shrinks it. On arrival it posts OnGoldPickup and returns to the pool. The flag
 * flying_ decides which half of LateUpdate runs.
 */
#include "world/live/InteractGold.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "core/EventDispatcher.h"
#include "core/GameStateManager.h"
#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/templates/TemplateRefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/util/Random.h"
#include "world/ImpostorTag.h"

namespace {
constexpr float kGoldMinDirection = 0.00001f;
constexpr int kTurnSteps = 36;  // 0, 10, ... 350 degrees
constexpr float kTurnStep = 10.f;
}  // namespace

void InteractGold::DescribeFields(engine::FieldList<InteractGold>& f) {
  f.AddCustom("rigid", [](InteractGold& g, const nlohmann::json& v) { return engine::TemplateRefs::Read(v, g.rigid); });
  f.AddCustom("box", [](InteractGold& g, const nlohmann::json& v) { return engine::TemplateRefs::Read(v, g.box); });
  f.AddCustom("sphere",
              [](InteractGold& g, const nlohmann::json& v) { return engine::TemplateRefs::Read(v, g.sphere); });
  f.Add("speed", &InteractGold::speed).Add("gravityScale", &InteractGold::gravityScale);
}

engine::GameObject* InteractGold::FindTemplate(engine::World& world) {
  return engine::TemplateLibrary::Of(world).Find(kTemplateName);
}

// Undoes what a pickup leaves behind: the target, the flag, disabled colliders, the shrunken scale
// and the kinematic body.
void InteractGold::OnEnable() {
  target.reset();
  flying_ = false;
  SetCollidersEnabled(true);
  // Before the scale is set, or a leftover shrink would go on to overwrite it.
  world().tweens().KillTarget(&transform());
  transform().SetLocalScale(glm::vec3(1.f));
  // Starts the pickup guard tested in OnTriggerEnter.
  spawnTime = world().time().time();
  dropPosition_ = transform().position();
  if (rigid) {
    rigid->SetIsKinematic(false);
    rigid->AddForce(glm::vec3(0.f, -kGravity * gravityScale, 0.f), engine::ForceMode::Acceleration);
  }
}

void InteractGold::OnDisable() {
  // Back in the pool: a shrink still running must not touch the next spawn.
  if (engine::World* w = engine::World::CurrentOrNull()) w->tweens().KillTarget(&transform());
}

// The piece must already be enabled and in place: the current position is stored as the one to
// return to if it gets lost, replacing the one noted in OnEnable.
void InteractGold::DoInit(glm::vec3 velocity) {
  dropPosition_ = transform().position();
  if (rigid) rigid->SetVelocity(velocity);
  engine::Random& random = world().random();
  // Draws of 0 to 35 become tens of degrees, so (3, 0, 35) turns into (30, 0, 350). Separate
  // statements fix the order of the draws, which C++ leaves open for constructor arguments.
  const float a = static_cast<float>(random.Range(0, kTurnSteps));
  const float b = static_cast<float>(random.Range(0, kTurnSteps));
  const float c = static_cast<float>(random.Range(0, kTurnSteps));
  transform().SetEulerAngles(glm::vec3(a, b, c) * kTurnStep);
}

void InteractGold::OnTriggerEnter(engine::Collider& other) {
  if (collected() || GameStateManager::CurrentState() != GameState::Play) return;
  // Touches in the first kPickupGuard seconds after spawning do not count, nor do those of
  // anything but the impostor.
  if (world().time().time() - spawnTime < kPickupGuard || !ImpostorTag::Matches(other)) return;
  engine::Transform& self = transform();
  world()
      .tweens()
      .To([&self] { return self.localScale().x; }, [&self](float s) { self.SetLocalScale(glm::vec3(s)); }, kShrinkScale,
          kShrinkTime)
      .SetTarget(&self)
      .SetLink(gameObject().handle());
  target = engine::Handle<engine::Transform>(&other.gameObject().transform());
  flying_ = true;
  // From here LateUpdate moves the piece: without colliders it sets off no further pickup, and as
  // a kinematic body it is not pulled away by physics.
  SetCollidersEnabled(false);
  if (rigid) rigid->SetIsKinematic(true);
}

void InteractGold::LateUpdate() {
  if (!flying_) {
    // Thrown over an outer wall or through a gap in the floor, a piece would be lost for good and a gold stage could
    // no longer be won by collecting: it drops again from where it came.
    if (transform().position().y < kLostBelow) {
      transform().SetPosition(dropPosition_);
      // Cleared so that the speed gained in the fall does not carry over into the new drop.
      if (rigid) rigid->SetVelocity(glm::vec3(0.f));
    }
    return;
  }
  if (!target) {
    // The impostor is gone (the stage was torn down): nobody collects it.
    flying_ = false;
    // Goes back without posting OnGoldPickup, so the piece is not counted.
    ObjectPool::Recycle(&gameObject());
    return;
  }
  const glm::vec3 to = target->position() - transform().position();
  const float length = glm::length(to);
  if (length < kArriveDistance) {
    // The flight is ended before the event goes out, so whatever the listeners do, they meet a
    // piece that is no longer flying. Recycling comes last, after the event has been posted from
    // the still active object.
    flying_ = false;
    target.reset();
    EventDispatcherExtension::PostEvent(*this, EventID::OnGoldPickup);
    ObjectPool::Recycle(&gameObject());
    return;
  }
  // Avoids dividing by a length of nearly zero.
  const glm::vec3 direction = length > kGoldMinDirection ? to / length : glm::vec3(0.f);
  // A long frame lands on the impostor rather than flying past it.
  const float step = std::min(speed * world().time().deltaTime(), length);
  transform().SetPosition(transform().position() + direction * step);
}

// Either collider may be missing from the template.
void InteractGold::SetCollidersEnabled(bool enabled) {
  if (box) box->SetEnabled(enabled);
  if (sphere) sphere->SetEnabled(enabled);
}
