/*
 * Ties a component to its object and, through it, to the world. SetEnabled stores the flag and
 * runs hooks by way of the GameObject, which pairs OnEnable with OnDisable; the routine calls hand
 * over to the world's scheduler with this component as owner. The accessors dereference the
 * object, so they need a component that has been attached.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/util/Log.h"

namespace engine {

Component::~Component() {
  if (life_->component == this) life_->component = nullptr;
}

Transform& Component::transform() const { return gameObject_->transform(); }
World& Component::world() const { return gameObject_->world(); }
const std::string& Component::name() const { return gameObject_->name(); }

bool Component::destroying() const {
  return !life_->component || pendingDestroy_ || destroyRequested_ || (gameObject_ && gameObject_->pendingDestroy());
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !pendingDestroy_;
}

void Component::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // On an inactive object the flag is just stored; GameObject::PropagateActivity reads it when the
  // object becomes active.
  if (!gameObject_ || !gameObject_->activeInHierarchy()) return;
  if (enabled) {
    if (!awoken_) {
      awoken_ = true;
      World::Guard("Awake", *this, [&] { Awake(); });
    }
    gameObject_->RunEnableHooks(*this);
  } else {
    gameObject_->RunDisableHooks(*this);  // its sequences keep running: only deactivating the object stops them
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // The object's activity decides, not enabled_, so a disabled component can still start
  // sequences.
  if (!gameObject_ || !gameObject_->activeInHierarchy()) {
    Log::Warning("[Routine] cannot start a sequence on inactive object '" + (gameObject_ ? gameObject_->name() : "") +
                 "'");
    return {};
  }
  return world().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { world().routines().Stop(handle); }
void Component::StopAllRoutines() { world().routines().StopOwner(this); }

}  // namespace engine
