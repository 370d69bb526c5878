#pragma once
// The scene: owns every scene object, the clocks, the timed sequences, tweens, the random source and the systems, and
// runs the frame. One World per game run or per test; the newest live world is World::Current(), which the engine's
// static accessors (Time, Physics, Input, ...) and the game's singletons read, so nothing leaks between runs.
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/System.h"
#include "engine/time/Time.h"

namespace engine {

class DebugMode;
class Random;
class TweenManager;

struct WorldOptions {
  std::uint64_t seed = 1;
  float fixedDeltaTime = 0.02f;
  // Virtual wall clock start (seconds since 1970, local time); headless runs are reproducible from it.
  double virtualWallStart = 1735732800.0;  // 2025-01-01 12:00
  bool realWallClock = false;              // the window's players see their own clock
};

class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static World* CurrentOrNull();

  GameObject& CreateGameObject(std::string name, GameObject* parent = nullptr);
  // Copies the template's subtree (objects, components and their fields) under `parent`, keeping the template's local
  // pose. Handles inside the copy that pointed into the template point into the copy. Hooks run as for a new object;
  // an inactive template gives an inactive copy that gets no hooks until it is first activated.
  GameObject& Instantiate(const GameObject& templ, GameObject* parent = nullptr);
  // Deferred to the end of the frame; the object reads as absent afterwards.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  // Destroys at once; only for use outside a frame (set-up and tear-down).
  void DestroyImmediate(GameObject& object);

  // One whole frame: time, starts, fixed steps (FixedUpdate + systems' PhysicsStep), Update, systems' AfterUpdate,
  // routines, tweens, LateUpdate, systems' BeforeDraw and Draw, end-of-frame routines, destruction, systems' EndFrame.
  void Frame(float unscaledDt);
  // The application is paused or resumed by the system.
  void ApplicationPause(bool paused);
  // Quitting: OnApplicationQuit for every component, then everything is destroyed.
  void Quit();
  bool quitting() const { return quitting_; }
  bool quitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  RoutineScheduler& routines() { return *routines_; }
  TweenManager& tweens() { return *tweens_; }
  Random& random() { return *random_; }
  // The hidden debug panel's ring of recent log lines, stamped with this world's wall clock.
  DebugMode& debugMode() { return *debugMode_; }
  Layers& layers() { return layers_; }

  template <class S>
  S& system() {
    for (auto& [type, sys] : systems_)
      if (type == std::type_index(typeid(S))) return static_cast<S&>(*sys);
    auto owned = std::make_unique<S>(*this);
    S& ref = *owned;
    systems_.emplace_back(std::type_index(typeid(S)), std::move(owned));
    return ref;
  }
  template <class S>
  S* findSystem() const {
    for (auto& [type, sys] : systems_)
      if (type == std::type_index(typeid(S))) return static_cast<S*>(sys.get());
    return nullptr;
  }

  // First active and enabled component of the type, in creation order.
  template <class T>
  T* FindFirstComponent(bool includeInactive = false) const {
    for (Component* c : componentOrder_)
      if (c && !c->pendingDestroy_ && (includeInactive || c->isActiveAndEnabled()))
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindComponents(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : componentOrder_)
      if (c && !c->pendingDestroy_ && (includeInactive || c->isActiveAndEnabled()))
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
  }
  GameObject* FindWithTag(std::string_view tag) const;
  GameObject* Find(std::string_view name) const;  // first active object with that name
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  void NotifyLayerChanged(GameObject& object);

  // Per-world storage for what the game calls "static" state (singleton instances, notification lists), so each world
  // starts fresh. Safe to call from other threads (the state-change subscription list is reached this way).
  template <class T>
  T& statics() {
    std::lock_guard<std::mutex> lock(staticsLock_);
    for (auto& [type, ptr] : statics_)
      if (type == std::type_index(typeid(T))) return *static_cast<T*>(ptr.get());
    auto owned = std::shared_ptr<T>(new T());
    T& ref = *owned;
    statics_.emplace_back(std::type_index(typeid(T)), std::shared_ptr<void>(owned));
    return ref;
  }

  // Frame pacing the game asks for; the window honours it, headless runs ignore it.
  struct Application {
    int targetFrameRate = -1;
    int vSyncCount = 1;
  };
  Application& application() { return application_; }

  // Used by GameObject.
  void RegisterComponent(Component& component);
  void QueueStart(Component& component);
  // Runs a hook, logging an exception instead of letting it end the frame.
  template <class Fn>
  static void Guard(const char* hook, const Component& c, Fn&& call) {
    try {
      call();
    } catch (const std::exception& e) {
      LogHookFailure(hook, c, e.what());
    }
  }
  static void LogHookFailure(const char* hook, const Component& c, const char* what);

 private:
  void RunPendingStarts();
  void ForEachComponent(void (Component::*hook)(), const char* name);
  void ProcessDestroys();
  void DestroyObjectNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void Compact();
  void Teardown();

  static std::atomic<World*> current_;

  Time time_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<DebugMode> debugMode_;
  Layers layers_;
  std::vector<std::pair<std::type_index, std::unique_ptr<System>>> systems_;

  std::mutex staticsLock_;
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> statics_;
  Application application_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> componentOrder_;
  std::vector<Component*> pendingStarts_;
  std::vector<Handle<GameObject>> destroyObjects_;
  std::vector<Handle<Component>> destroyComponents_;
  unsigned long long nextOrder_ = 1;
  double fixedAccumulator_ = 0.0;
  bool quitting_ = false;
  bool quitRequested_ = false;
  bool needsCompact_ = false;
};

}  // namespace engine
