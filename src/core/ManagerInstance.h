#pragma once
// The rule every manager follows for its static `instance`: it publishes itself when created (the last one created
// wins, without a check), and the instance reads as absent once that manager is destroyed or withdrew itself. Kept
// in the current world like every "static" of the game, so each world starts without one.
//
//   void Awake() override { ManagerInstance<SoundManager>::Publish(*this); }
//   void OnDestroy() override { ManagerInstance<SoundManager>::Withdraw(*this); }
//   static SoundManager* instance() { return ManagerInstance<SoundManager>::Get(); }
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"

template <class T>
class ManagerInstance {
 public:
  static T* Get() {
    engine::World* world = engine::World::CurrentOrNull();
    return world ? world->statics<Slot>().value.get() : nullptr;
  }
  static void Publish(T& manager) { manager.world().template statics<Slot>().value = engine::Handle<T>(&manager); }
  // Only when `manager` is the published one: a replaced manager going away leaves its successor in place.
  static void Withdraw(const T& manager) {
    engine::Handle<T>& value = manager.world().template statics<Slot>().value;
    if (value.get() == &manager) value.reset();
  }

 private:
  struct Slot {
    engine::Handle<T> value;
  };
};
