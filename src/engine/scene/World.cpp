/*
 * Runs the life of a scene: it creates and clones objects, drives components and systems through
 * the frame, and takes objects apart in stages. Destroy queues its target and ProcessDestroys
 * carries the request out near the end of the frame. Destruction first runs hooks, then clears the
 * life blocks so that handles read as absent; the memory of whole objects is freed later, in
 * Compact. Hooks may create or destroy things while a list is being walked, which is why loops go
 * by index, queues are swapped out before use and removed components leave null slots.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <exception>

#include "engine/tween/TweenManager.h"
#include "engine/util/DebugMode.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"

namespace engine {

std::atomic<World*> World::current_{nullptr};

namespace {
// Every live world in creation order; the newest is the current one, whatever order they are destroyed in.
std::mutex& LiveWorldsLock() {
  static std::mutex lock;
  return lock;
}
std::vector<World*>& LiveWorlds() {
  static std::vector<World*> worlds;
  return worlds;
}
}  // namespace

World::World(WorldOptions options)
    : routines_(std::make_unique<RoutineScheduler>(time_)),
      tweens_(std::make_unique<TweenManager>()),
      random_(std::make_unique<Random>(options.seed)) {
  time_.SetFixedDeltaTime(options.fixedDeltaTime);
  time_.SetVirtualWallStart(options.virtualWallStart);
  if (options.realWallClock) {
    // Shifts the UTC time by the local offset and keeps the fraction, as the two t terms cancel:
    // 1000.25 at an offset of 3600 reads 4600.25. The offset is looked up again on each call, so a
    // daylight saving change is picked up.
    time_.SetWallClock([] {
      using namespace std::chrono;
      auto now = system_clock::now();
      std::time_t t = system_clock::to_time_t(now);
      std::tm local{};
      localtime_r(&t, &local);
      // Seconds since 1970 as read on the local clock face.
      return static_cast<double>(t + local.tm_gmtoff) + duration<double>(now.time_since_epoch()).count() -
             static_cast<double>(t);
    });
  }
  debugMode_ = std::make_unique<DebugMode>([this] { return time_.wallClockSeconds(); });
  std::lock_guard<std::mutex> lock(LiveWorldsLock());
  LiveWorlds().push_back(this);
  current_ = this;
}

World::~World() {
  // Destruction hooks read the game's statics through the current world: while tearing down, that is this one.
  current_ = this;
  // Does nothing if Quit already tore the world down. Systems and statics are cleared after it
  // because the destruction hooks may still use them.
  Teardown();
  systems_.clear();
  statics_.clear();
  debugMode_.reset();
  std::lock_guard<std::mutex> lock(LiveWorldsLock());
  auto& live = LiveWorlds();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  current_ = live.empty() ? nullptr : live.back();
}

// Needs a live world; code that may run without one asks CurrentOrNull.
World& World::Current() {
  World* world = current_.load();
  assert(world && "no engine::World exists");
  return *world;
}

World* World::CurrentOrNull() { return current_.load(); }

// A line reads like "[Update] Door: message", with "?" for a component that has no object.
void World::LogHookFailure(const char* hook, const Component& c, const char* what) {
  Log::Error(std::string("[") + hook + "] " + (c.gameObject_ ? c.gameObject_->name() : std::string("?")) + ": " + what);
}

GameObject& World::CreateGameObject(std::string name, GameObject* parent) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& go = *owned;
  objects_.push_back(std::move(owned));
  // Linked directly instead of through SetParent: the new object has no components yet, so there
  // are no hooks to run and its active state can simply be copied from the parent.
  if (parent) {
    go.transform_.parent_ = &parent->transform_;
    parent->transform_.children_.push_back(&go.transform_);
    go.activeInHierarchy_ = parent->activeInHierarchy_;
  }
  return go;
}

GameObject& World::Instantiate(const GameObject& templ, GameObject* parent) {
  CloneRemap remap;
  struct Pair {
    const GameObject* original;
    GameObject* copy;
    // Same order as the original's components_, so index i names the same component in both lists.
    std::vector<std::shared_ptr<LifeBlock>> componentBlocks;
  };
  std::vector<Pair> pairs;

  // Structure first, so every handle into the subtree has a target to be redirected to.
  auto cloneTree = [&](auto&& self, const GameObject& original, GameObject* copyParent) -> GameObject* {
    auto owned = std::make_unique<GameObject>(*this, original.name_);
    GameObject* copy = owned.get();
    objects_.push_back(std::move(owned));
    copy->tag_ = original.tag_;
    copy->layer_ = original.layer_;
    copy->activeSelf_ = original.activeSelf_;
    // Held inactive until the whole copy is wired up; PropagateActivity at the end sets the real
    // state.
    copy->activeInHierarchy_ = false;
    copy->transform_.localPosition_ = original.transform_.localPosition_;
    copy->transform_.localRotation_ = original.transform_.localRotation_;
    copy->transform_.localScale_ = original.transform_.localScale_;
    if (copyParent) {
      copy->transform_.parent_ = &copyParent->transform_;
      copyParent->transform_.children_.push_back(&copy->transform_);
    }
    remap.Add(original.life_.get(), copy->life_);
    Pair pair{&original, copy, {}};
    for (const auto& c : original.components_) {
      // The component copy does not exist yet, but its block must, so that handles copied earlier
      // in the second pass can already point to it.
      auto block = std::make_shared<LifeBlock>();
      remap.Add(c->life_.get(), block);
      pair.componentBlocks.push_back(block);
    }
    pairs.push_back(std::move(pair));
    for (Transform* child : original.transform_.children()) self(self, child->gameObject(), copy);
    return copy;
  };
  // The copy starts without a parent even if the template has one; its local pose is later read
  // relative to the new parent.
  GameObject* root = cloneTree(cloneTree, templ, nullptr);

  {
    // The scope ends before activation: hooks that copy a handle to the template must get the
    // template, not the copy.
    CloneRemap::Scope scope(remap);
    for (Pair& pair : pairs) {
      for (size_t i = 0; i < pair.original->components_.size(); ++i) {
        const Component& original = *pair.original->components_[i];
        std::unique_ptr<Component> copy = original.CloneComponent();
        // Redirected handles already share this block, so the copy has to adopt it before it is
        // attached.
        copy->life_ = pair.componentBlocks[i];
        pair.copy->Attach(std::move(copy), false);
      }
    }
  }

  if (parent) {
    root->transform_.parent_ = &parent->transform_;
    parent->transform_.children_.push_back(&root->transform_);
  }
  // A root counts as having an active parent, so its own activeSelf_ decides.
  root->PropagateActivity(parent ? parent->activeInHierarchy_ : true);
  return *root;
}

void World::Destroy(GameObject& object) {
  if (object.pendingDestroy_) return;
  // The whole subtree is flagged at once but just its top is queued, since destroying that takes
  // the descendants along. A descendant queued earlier is found gone through its handle.
  object.VisitPreOrder(true, [](const GameObject& go) {
    const_cast<GameObject&>(go).pendingDestroy_ = true;
    return true;
  });
  destroyObjects_.push_back(object.handle());
}

void World::Destroy(Component& component) {
  if (component.pendingDestroy_ || component.destroyRequested_) return;
  component.destroyRequested_ = true;
  destroyComponents_.push_back(Handle<Component>(&component));
  // Marked only once it is really gone, so it still updates this frame like any other.
}

// Frees the object before returning, so the caller's reference is dead afterwards.
void World::DestroyImmediate(GameObject& object) {
  DestroyObjectNow(object);
  Compact();
}

void World::RegisterComponent(Component& component) {
  // Growing number that gives the creation order in which RunPendingStarts sorts.
  component.order_ = nextOrder_++;
  componentOrder_.push_back(&component);
}

void World::QueueStart(Component& component) {
  // Keeps a component from being queued twice or started again.
  if (component.startQueued_ || component.started_) return;
  component.startQueued_ = true;
  pendingStarts_.push_back(&component);
}

void World::RunPendingStarts() {
  // Starts queued by a Start run in the same pass, in creation order.
  while (!pendingStarts_.empty()) {
    std::vector<Component*> batch;
    // Swapped out so that a Start which queues more components fills a fresh list and not the one
    // being walked.
    batch.swap(pendingStarts_);
    std::sort(batch.begin(), batch.end(), [](Component* a, Component* b) { return a->order_ < b->order_; });
    for (Component* c : batch) {
      // Cleared even when the component is skipped below, so one that is inactive now can be
      // queued again later.
      c->startQueued_ = false;
      if (c->started_ || c->pendingDestroy_ || !c->isActiveAndEnabled()) continue;
      // Set before the call, so QueueStart refuses the component while its Start is running.
      c->started_ = true;
      Guard("Start", *c, [c] { c->Start(); });
    }
  }
}

void World::ForEachComponent(void (Component::*hook)(), const char* name) {
  // The count is fixed up front: components registered by a hook wait for the next pass. Null
  // slots belong to components destroyed since the last Compact.
  const size_t count = componentOrder_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = componentOrder_[i];
    if (!c || !c->started_ || !c->isActiveAndEnabled()) continue;
    Guard(name, *c, [c, hook] { (c->*hook)(); });
  }
}

void World::Frame(float unscaledDt) {
  time_.BeginFrame(unscaledDt);
  // The size is read again on each turn because a hook may create a system lazily; a new one at
  // the end still gets this call.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->BeginFrame();
  RunPendingStarts();

  // Fixed steps follow the game clock: none while the time scale is 0.
  fixedAccumulator_ += time_.deltaTime();
  const double step = time_.fixedDeltaTime();
  // With a step of 0.02 and 0.05 gathered, two steps run and about 0.01 carries over to the next
  // frame. The 1e-7 lets a sum that rounding left just short of a step count as full, and step > 0
  // prevents an endless loop.
  while (fixedAccumulator_ + 1e-7 >= step && step > 0) {
    fixedAccumulator_ -= step;
    time_.AdvanceFixed();
    ForEachComponent(&Component::FixedUpdate, "FixedUpdate");
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->PhysicsStep(static_cast<float>(step));
  }

  // Components made during the fixed steps get their Start before the first Update.
  RunPendingStarts();
  ForEachComponent(&Component::Update, "Update");
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->AfterUpdate(time_.deltaTime());
  // Sequences and tweens run between Update and LateUpdate, so LateUpdate sees the values they set
  // this frame.
  routines_->RunFramePhase();
  tweens_->Update(time_.deltaTime(), time_.unscaledDeltaTime());
  ForEachComponent(&Component::LateUpdate, "LateUpdate");
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->BeforeDraw();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->Draw();
  routines_->RunEndOfFramePhase();
  ProcessDestroys();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->EndFrame();
}

// Unlike the frame hooks, this also reaches components that have not started yet.
void World::ApplicationPause(bool paused) {
  for (size_t i = 0; i < componentOrder_.size(); ++i)
    if (Component* c = componentOrder_[i]; c && c->isActiveAndEnabled())
      Guard("OnApplicationPause", *c, [c, paused] { c->OnApplicationPause(paused); });
}

void World::Quit() {
  if (quitting_) return;
  // Runs while the whole scene still exists; Teardown starts taking it apart afterwards.
  for (size_t i = 0; i < componentOrder_.size(); ++i)
    if (Component* c = componentOrder_[i]; c && c->isActiveAndEnabled())
      Guard("OnApplicationQuit", *c, [c] { c->OnApplicationQuit(); });
  Teardown();
}

void World::Teardown() {
  if (quitting_) return;
  quitting_ = true;
  // Stopped before any object goes, so no sequence or tween carries on into the destruction.
  routines_->StopAll();
  tweens_->KillAll();
  // Roots first; each takes its subtree with it.
  std::vector<Handle<GameObject>> roots;
  for (auto& go : objects_)
    if (!go->parent()) roots.push_back(go->handle());
  // Held as handles because the hooks of one root may destroy another.
  for (auto& h : roots)
    if (GameObject* go = h.get()) DestroyObjectNow(*go);
  Compact();
}

void World::ProcessDestroys() {
  // Repeats because OnDestroy hooks may ask for more destruction; those requests land in the
  // emptied queues and are handled in this same call.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    std::vector<Handle<Component>> components;
    components.swap(destroyComponents_);
    for (auto& h : components)
      if (Component* c = h.get()) DestroyComponentNow(*c);
    std::vector<Handle<GameObject>> objects;
    objects.swap(destroyObjects_);
    for (auto& h : objects)
      if (GameObject* go = h.get()) DestroyObjectNow(*go);
  }
  if (needsCompact_) Compact();
}

void World::DestroyComponentNow(Component& c) {
  GameObject& go = c.gameObject();
  // Runs before pendingDestroy_ is set, so GetComponent can still find the component from its
  // disable hooks.
  go.RunDisableHooks(c);
  routines_->StopOwner(&c);
  c.pendingDestroy_ = true;
  // A component whose Awake never ran gets no OnDestroy either.
  if (c.awoken_) Guard("OnDestroy", c, [&c] { c.OnDestroy(); });
  auto it = std::find(componentOrder_.begin(), componentOrder_.end(), &c);
  // Nulled, not erased, so the indices of a loop that is walking the list stay valid; Compact
  // removes the slot.
  if (it != componentOrder_.end()) *it = nullptr;
  pendingStarts_.erase(std::remove(pendingStarts_.begin(), pendingStarts_.end(), &c), pendingStarts_.end());
  auto& list = go.components_;
  auto owned = std::find_if(list.begin(), list.end(), [&c](const auto& p) { return p.get() == &c; });
  if (owned != list.end()) {
    // Taken out of the list first, so its destructor runs when the list no longer holds it. After
    // this block c is gone.
    std::unique_ptr<Component> doomed = std::move(*owned);
    list.erase(owned);
  }
  needsCompact_ = true;
}

void World::DestroyObjectNow(GameObject& object) {
  Handle<GameObject> self = object.handle();
  // Leave the hierarchy's active state first, so disable hooks run as for a deactivation.
  if (object.activeInHierarchy_) {
    // Being active in the hierarchy implies an active parent, hence the true passed on; clearing
    // activeSelf_ is what turns the subtree off.
    object.activeSelf_ = false;
    object.PropagateActivity(true);
  }
  // A disable hook may have destroyed the object already, and the reference must not be touched
  // then.
  if (!self) return;
  // Collected before the OnDestroy hooks run, because those may change the hierarchy.
  std::vector<Handle<GameObject>> subtree;
  object.VisitPreOrder(true, [&](const GameObject& go) {
    subtree.push_back(const_cast<GameObject&>(go).handle());
    return true;
  });
  for (auto& h : subtree) {
    GameObject* go = h.get();
    if (!go) continue;
    go->pendingDestroy_ = true;
    // By index, since an OnDestroy hook may add components and move the vector's storage.
    for (size_t i = 0; i < go->components_.size(); ++i) {
      Component& c = *go->components_[i];
      routines_->StopOwner(&c);
      c.pendingDestroy_ = true;
      if (c.awoken_) Guard("OnDestroy", c, [&c] { c.OnDestroy(); });
    }
  }
  // The top needs this to leave its surviving parent's child list; links inside the subtree are
  // cleared below.
  object.transform_.DetachFromParent();
  // Children before parents, so no transform points at a freed parent.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* go = it->get();
    if (!go) continue;
    for (auto& c : go->components_) {
      // The start queue holds raw pointers, which would dangle once Compact frees the components.
      pendingStarts_.erase(std::remove(pendingStarts_.begin(), pendingStarts_.end(), c.get()), pendingStarts_.end());
      // From here on handles read as absent, although the memory stays until Compact.
      c->life_->component = nullptr;
    }
    go->life_->gameObject = nullptr;
    go->transform_.children_.clear();
    go->transform_.parent_ = nullptr;
  }
  needsCompact_ = true;
}

void World::Compact() {
  needsCompact_ = false;
  // Components of destroyed objects are still alive here (their objects are freed below), so the flag can be read.
  componentOrder_.erase(std::remove_if(componentOrder_.begin(), componentOrder_.end(),
                                       [](Component* c) { return c == nullptr || c->pendingDestroy_; }),
                        componentOrder_.end());
  // Erasing frees the objects and their components. The survivors keep their creation order, which
  // the Find methods depend on.
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](const auto& go) { return go->destroyed(); }),
                 objects_.end());
}

// Returns the oldest match among active objects. One queued by Destroy can still be found until
// ProcessDestroys reaches it.
GameObject* World::FindWithTag(std::string_view tag) const {
  for (auto& go : objects_)
    if (!go->destroyed() && go->activeInHierarchy() && go->tag() == tag) return go.get();
  return nullptr;
}

GameObject* World::Find(std::string_view name) const {
  for (auto& go : objects_)
    if (!go->destroyed() && go->activeInHierarchy() && go->name() == name) return go.get();
  return nullptr;
}

void World::NotifyLayerChanged(GameObject& object) {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->OnLayerChanged(object);
}

}  // namespace engine
