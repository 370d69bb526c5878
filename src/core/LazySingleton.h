#pragma once
// A component base that makes its single instance on first access: a new scene object named after the type carrying
// a T. The instance and the destroyed flag live in the current world, so each world starts fresh. After the instance
// was destroyed (the application quit), Instance() returns nothing and no new one is made.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/util/Log.h"

template <class T>
class LazySingleton : public engine::ComponentT<T> {
 public:
  static T* Instance() {
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) return nullptr;
    State& s = world->statics<State>();
    if (s.singletonDestroyed || world->quitting()) {
      engine::Log::Warning("[Singleton] Singleton was already destroyed by quiting game. Returning null");
      return nullptr;
    }
    if (!s.instance) {
      engine::GameObject& go = world->CreateGameObject(T::kSingletonName);
      go.AddComponent<T>();  // its creation hook registers it
    }
    return s.instance.get();
  }
  // The live instance, or nullptr, without creating one and without a warning.
  static T* InstanceIfExists() {
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) return nullptr;
    return world->statics<State>().instance.get();
  }
  static bool singletonDestroyed() {
    engine::World* world = engine::World::CurrentOrNull();
    return !world || world->statics<State>().singletonDestroyed;
  }

  void Awake() override {
    State& s = this->world().template statics<State>();
    if (!s.instance && !s.singletonDestroyed) {
      s.instance = engine::Handle<T>(static_cast<T*>(this));
    } else if (s.instance.get() != static_cast<T*>(this)) {
      this->world().Destroy(*this);  // only the component, not its object
    }
  }

  void OnDestroy() override {
    State& s = this->world().template statics<State>();
    if (s.instance.get() == static_cast<T*>(this)) {
      s.singletonDestroyed = true;
      s.instance.reset();
    }
  }

 private:
  struct State {
    engine::Handle<T> instance;
    bool singletonDestroyed = false;
  };
};

// Same rules; the instance is also marked to survive scene changes (this game has one scene, so only the flag is kept).
template <class T>
class PersistentLazySingleton : public LazySingleton<T> {
 public:
  bool dontDestroyOnLoad = true;
};
