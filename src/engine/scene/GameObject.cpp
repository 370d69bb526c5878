/*
 * Holds an object's components and runs their hooks as the object or an ancestor is switched on or
 * off. A change of activeSelf_ goes through PropagateActivity, which recomputes activeInHierarchy_
 * down the tree and then wakes, enables or disables components. Hooks may themselves switch,
 * destroy or add things, so the state flags are set before a hook is called and activity is read
 * again afterwards.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : world_(&world), name_(std::move(name)), life_(std::make_shared<LifeBlock>()), transform_(*this) {
  life_->gameObject = this;
}

GameObject::~GameObject() {
  life_->gameObject = nullptr;
  // Done for all components before components_ is destroyed, so a component's destructor already
  // finds its siblings reading as destroyed.
  for (auto& c : components_) c->life_->component = nullptr;
}

GameObject* GameObject::parent() const { return transform_.parent() ? &transform_.parent()->gameObject() : nullptr; }

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer >= Layers::kCount || layer == layer_) return;
  layer_ = layer;
  world_->NotifyLayerChanged(*this);
}

GameObject* GameObject::FindChild(std::string_view name) const {
  for (Transform* child : transform_.children())
    if (child->gameObject().name() == name) return &child->gameObject();
  return nullptr;
}

Component& GameObject::Attach(std::unique_ptr<Component> component, bool runHooks) {
  Component& c = *component;
  c.gameObject_ = this;
  c.life_->component = &c;
  components_.push_back(std::move(component));
  world_->RegisterComponent(c);
  if (runHooks && activeInHierarchy_) {
    if (!c.awoken_) {
      c.awoken_ = true;
      World::Guard("Awake", c, [&] { c.Awake(); });
    }
    // Awake may have switched the component or the object off, so the state is read again.
    if (c.enabled_ && activeInHierarchy_ && !c.pendingDestroy_) RunEnableHooks(c);
  }
  return c;
}

void GameObject::RunEnableHooks(Component& c) {
  if (c.enableHookCalled_) return;
  // Set before the hook, so a SetEnabled(false) made inside OnEnable still gets its OnDisable.
  c.enableHookCalled_ = true;
  World::Guard("OnEnable", c, [&] { c.OnEnable(); });
  if (!c.started_) world_->QueueStart(c);
}

void GameObject::RunDisableHooks(Component& c) {
  if (!c.enableHookCalled_) return;
  c.enableHookCalled_ = false;
  World::Guard("OnDisable", c, [&] { c.OnDisable(); });
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  bool wasActive = activeInHierarchy_;
  activeSelf_ = active;
  OnHierarchyActivityMayHaveChanged(wasActive);
}

void GameObject::OnHierarchyActivityMayHaveChanged(bool /*wasActive*/) {
  bool parentActive = parent() ? parent()->activeInHierarchy_ : true;
  PropagateActivity(parentActive);
}

void GameObject::PropagateActivity(bool parentActive) {
  // First settle the flags of the whole subtree, so hooks see a consistent hierarchy; then run the hooks in
  // pre-order, skipping objects whose state a previous hook already changed back.
  std::vector<GameObject*> changed;
  auto settle = [&](auto&& self, GameObject& go, bool parentOn) -> void {
    bool now = parentOn && go.activeSelf_;
    // Switching a parent on leaves a child whose own activeSelf_ is false at false, so neither it
    // nor its descendants are listed for hooks.
    if (now == go.activeInHierarchy_) return;  // this subtree keeps its state
    go.activeInHierarchy_ = now;
    changed.push_back(&go);
    for (Transform* child : go.transform_.children()) self(self, child->gameObject(), now);
  };
  settle(settle, *this, parentActive);

  // A hook may destroy objects later in the list; their handles then give null where raw pointers
  // would dangle.
  std::vector<Handle<GameObject>> handles;
  handles.reserve(changed.size());
  for (GameObject* go : changed) handles.push_back(go->handle());
  for (auto& h : handles) {
    GameObject* go = h.get();
    if (!go) continue;
    const bool on = go->activeInHierarchy_;
    // Indexed, with the size read on each pass, because a hook may add components and reallocate
    // the vector.
    for (size_t i = 0; i < go->components_.size(); ++i) {
      Component& c = *go->components_[i];
      if (c.pendingDestroy_) continue;
      if (on) {
        if (!go->activeInHierarchy_) break;
        if (!c.awoken_) {
          c.awoken_ = true;
          World::Guard("Awake", c, [&] { c.Awake(); });
        }
        if (c.enabled_ && go->activeInHierarchy_) go->RunEnableHooks(c);
      } else {
        if (go->activeInHierarchy_) break;
        go->RunDisableHooks(c);
        // Reached for disabled components too, whose sequences have kept running until now.
        go->world_->routines().StopOwner(&c);
      }
    }
  }
}

}  // namespace engine
