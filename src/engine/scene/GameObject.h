#pragma once
// A scene object: name, tag, layer, active flag, transform and components. Owned by the World; reach it through a
// Handle<GameObject> when it may be destroyed while you hold it.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"

namespace engine {

class World;

class GameObject {
 public:
  GameObject(World& world, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  // Per object, not recursive. Systems (physics) re-filter on the next step.
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activation runs Awake (first time) and OnEnable of the subtree's components at once; deactivation runs OnDisable
  // and stops their timed sequences.
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* parent() const;
  World& world() const { return *world_; }
  bool destroyed() const { return !life_->gameObject; }
  bool pendingDestroy() const { return pendingDestroy_; }
  Handle<GameObject> handle() { return Handle<GameObject>::FromBlock(life_); }
  const std::shared_ptr<LifeBlock>& lifeBlock() const { return life_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned), true);
    return ref;
  }
  // Adds an already built component (from the registry or a clone).
  Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component), true); }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (!c->pendingDestroy_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // Like GetComponent, skips components that are being destroyed.
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (!c->pendingDestroy_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Depth-first pre-order including this object; inactive objects are skipped unless asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitPreOrder(includeInactive, [&](const GameObject& go) {
      if (!found) found = go.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitPreOrder(includeInactive, [&](const GameObject& go) {
      for (T* t : go.GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* go = this; go; go = go->parent())
      if (T* t = go->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Visits this object and its descendants in pre-order; `fn` returns false to stop.
  template <class Fn>
  bool VisitPreOrder(bool includeInactive, Fn&& fn) const {
    if (!includeInactive && !activeInHierarchy_) return true;
    if (!fn(*this)) return false;
    for (Transform* child : transform_.children())
      if (!child->gameObject().VisitPreOrder(includeInactive, fn)) return false;
    return true;
  }
  GameObject* FindChild(std::string_view name) const;  // direct child by name

 private:
  friend class World;
  friend class Transform;
  friend class Component;

  Component& Attach(std::unique_ptr<Component> component, bool runHooks);
  void OnHierarchyActivityMayHaveChanged(bool wasActive);
  void PropagateActivity(bool parentActive);
  void RunEnableHooks(Component& c);
  void RunDisableHooks(Component& c);

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool pendingDestroy_ = false;
  std::shared_ptr<LifeBlock> life_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

#include "engine/scene/HandleImpl.h"
