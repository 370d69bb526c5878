#pragma once
// Base of every behaviour attached to a scene object. The world calls the hooks below; a component is owned by its
// GameObject and destroyed with it (deferred to the end of the frame). Derive from ComponentT<YourType>.
#include <memory>
#include <string>
#include <type_traits>

#include "engine/routine/Routine.h"
#include "engine/scene/Handle.h"

namespace engine {

class Collider;
class GameObject;
class Transform;
class World;

class Component {
 public:
  Component() = default;
  virtual ~Component();
  // Copies only what a template carries (the enabled flag); the copy belongs to no object yet.
  Component(const Component& other) : enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;

  // Life-cycle hooks. Awake and OnEnable run inside AddComponent / SetActive / Instantiate; Start runs before the first
  // Update; OnDisable runs when the component or its object stops being active; OnDestroy at the end of the frame it
  // was destroyed in (only for components that were awake).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  // Physics callbacks, sent to components on a trigger collider's object (see engine/physics).
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  World& world() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool destroyed() const { return !life_->component; }
  // Gone, being destroyed, or its destruction (or its object's) was asked for and waits for the end of the frame.
  bool destroying() const;

  // Starts a timed sequence owned by this component; its first step runs inside this call. It stops when this object
  // is deactivated or destroyed (not when only the component is disabled).
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  const std::shared_ptr<LifeBlock>& lifeBlock() const { return life_; }
  virtual std::unique_ptr<Component> CloneComponent() const = 0;

 private:
  friend class GameObject;
  friend class World;
  friend class RoutineScheduler;

  GameObject* gameObject_ = nullptr;
  std::shared_ptr<LifeBlock> life_ = std::make_shared<LifeBlock>();
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enableHookCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool pendingDestroy_ = false;
  bool destroyRequested_ = false;
  int routineCount_ = 0;
  unsigned long long order_ = 0;  // creation order: the fixed order of updates
};

// Gives a component type its Clone (through its copy constructor, which copies every field; handles into the cloned
// subtree are redirected to the copy by CloneRemap). A component that cannot be copied does not compile: a move-only
// member needs a copy constructor written out, saying what a copy of the template keeps.
template <class Derived>
class ComponentT : public Component {
 public:
  std::unique_ptr<Component> CloneComponent() const override {
    static_assert(std::is_copy_constructible_v<Derived>,
                  "components are cloned by their copy constructor (Instantiate, pools): write one that copies the "
                  "fields a copy of the template keeps");
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace engine
