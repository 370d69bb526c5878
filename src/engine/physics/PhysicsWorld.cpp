#include "engine/physics/PhysicsWorld.h"

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

template <class T>
void PutInSlot(std::vector<T*>& table, int slot, T* value) {
  auto index = static_cast<std::size_t>(slot);
  if (index >= table.size()) table.resize(index + 1, nullptr);
  table[index] = value;
}

// Identifies the chain of transforms from a collider up to the root, so a re-parented collider looks for its body
// again.
std::uintptr_t ParentChain(const Transform& t) {
  std::uintptr_t chain = 0;
  for (const Transform* p = &t; p; p = p->parent()) chain = chain * 1000003u ^ reinterpret_cast<std::uintptr_t>(p);
  return chain;
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : System(world) {}

PhysicsWorld::~PhysicsWorld() {
  // Normally everything has left already (the world destroys its objects first); cut any stragglers loose.
  for (Collider* c : colliders_) {
    if (!c) continue;
    c->physics_ = nullptr;
    c->slot_ = -1;
  }
  for (Rigidbody* b : bodies_) {
    if (!b) continue;
    b->physics_ = nullptr;
    b->slot_ = -1;
  }
}

void PhysicsWorld::Add(Rigidbody& body) {
  if (body.physics_) return;
  body.physics_ = this;
  body.slot_ = scene_.AddBody();
  PutInSlot(bodies_, body.slot_, &body);
  ++bodyEpoch_;
}

void PhysicsWorld::Remove(Rigidbody& body) {
  if (body.physics_ != this) return;
  scene_.RemoveBody(body.slot_);
  bodies_[static_cast<std::size_t>(body.slot_)] = nullptr;
  body.physics_ = nullptr;
  body.slot_ = -1;
  ++bodyEpoch_;
}

void PhysicsWorld::Add(Collider& collider) {
  if (collider.physics_) return;
  collider.physics_ = this;
  collider.serial_ = nextSerial_++;
  collider.bodyEpoch_ = 0;
  collider.slot_ = scene_.AddCollider({});
  PutInSlot(colliders_, collider.slot_, &collider);
  Sync(collider);  // ray casts see it at once; overlaps start at the next step
}

void PhysicsWorld::Remove(Collider& collider, bool report) {
  if (collider.physics_ != this) return;
  std::vector<int> ended;
  scene_.RemoveCollider(collider.slot_, &ended);
  colliders_[static_cast<std::size_t>(collider.slot_)] = nullptr;
  collider.physics_ = nullptr;
  collider.slot_ = -1;
  std::uint64_t serial = collider.serial_;
  collider.serial_ = 0;
  if (!report || world().quitting()) return;  // nobody is left to tell

  // Decided here: a collider that leaves while it overlaps something ends each of its pairs with an exit, to both
  // sides (see the header). Areas that keep lists of occupants (the player's targets in reach, a chest's searcher)
  // then never hold one that is gone, and a later re-enable is a fresh enter.

  for (int otherSlot : ended) {
    Collider* other = colliders_[static_cast<std::size_t>(otherSlot)];
    if (!other) continue;
    // A pair whose enter is still queued was never announced: drop both instead of reporting an exit.
    bool unannounced = false;
    for (std::size_t i = drainNext_; i < queue_.size(); ++i) {
      const Report& r = queue_[i];
      if (r.phase != TriggerPhase::Enter) continue;
      bool same = (r.serialA == serial && r.b.get() == other) || (r.serialB == serial && r.a.get() == other);
      if (same) unannounced = true;
    }
    if (!unannounced) Queue(collider, *other, TriggerPhase::Exit);
  }
  Drain();
}

int PhysicsWorld::BodySlotOf(Collider& collider) {
  std::uintptr_t chain = ParentChain(collider.transform());
  if (collider.bodyEpoch_ == bodyEpoch_ && collider.parentChain_ == chain) return collider.bodySlot_;
  collider.bodyEpoch_ = bodyEpoch_;
  collider.parentChain_ = chain;
  collider.bodySlot_ = -1;
  collider.body_ = nullptr;
  for (GameObject* go = &collider.gameObject(); go; go = go->parent()) {
    for (const auto& component : go->components()) {
      auto* body = dynamic_cast<Rigidbody*>(component.get());
      if (body && body->physics_ == this) {
        collider.bodySlot_ = body->slot_;
        collider.body_ = body;
        return collider.bodySlot_;
      }
    }
  }
  return -1;
}

void PhysicsWorld::Sync(Collider& collider) {
  ColliderState state;
  state.shape = collider.MakeWorldShape(collider.transform().localToWorld());
  state.body = BodySlotOf(collider);
  state.layer = collider.gameObject().layer();
  state.trigger = collider.isTrigger;
  state.friction = collider.friction;
  state.bounciness = collider.bounciness;
  scene_.SetCollider(collider.slot_, state);
}

void PhysicsWorld::OnLayerChanged(GameObject& object) {
  for (const auto& component : object.components())
    if (auto* collider = dynamic_cast<Collider*>(component.get()); collider && collider->physics_ == this)
      scene_.SetColliderLayer(collider->slot_, object.layer());
}

void PhysicsWorld::PhysicsStep(float fixedDt) {
  // Bodies and shapes are read from the transforms, so anything that moved them since (tweens, teleports, navigation)
  // counts; dynamic bodies are written back after the step.
  stepStart_.resize(bodies_.size());
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    Rigidbody* rb = bodies_[i];
    if (!rb) continue;
    BodyState& s = scene_.body(static_cast<int>(i));
    s.position = stepStart_[i] = rb->transform().position();
    s.velocity = rb->velocity_;
    s.kinematic = rb->isKinematic_;
    s.useGravity = rb->useGravity_;
    s.constraints = rb->constraints_;
    s.pendingAcceleration = rb->isKinematic_ ? glm::vec3(0.f) : rb->pendingAcceleration_;
    s.pendingVelocityChange = rb->isKinematic_ ? glm::vec3(0.f) : rb->pendingVelocityChange_;
    rb->pendingAcceleration_ = rb->pendingVelocityChange_ = glm::vec3(0.f);
  }
  for (Collider* c : colliders_)
    if (c) Sync(*c);

  scene_.Step(fixedDt);

  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    Rigidbody* rb = bodies_[i];
    if (!rb || rb->isKinematic_) continue;
    const BodyState& s = scene_.body(static_cast<int>(i));
    rb->velocity_ = s.velocity;
    if (s.position != stepStart_[i]) rb->transform().SetPosition(s.position);
  }

  for (const TriggerEvent& e : scene_.events()) {
    Collider* a = colliders_[static_cast<std::size_t>(e.a)];
    Collider* b = colliders_[static_cast<std::size_t>(e.b)];
    if (a && b) Queue(*a, *b, e.phase);
  }
  Drain();
}

void PhysicsWorld::Queue(Collider& a, Collider& b, TriggerPhase phase) {
  Report r;
  r.a = Handle<Collider>(&a);
  r.b = Handle<Collider>(&b);
  r.serialA = a.serial_;
  r.serialB = b.serial_;
  r.phase = phase;
  queue_.push_back(std::move(r));
}

void PhysicsWorld::Drain() {
  if (draining_) return;  // the outer drain gets to it
  draining_ = true;
  for (std::size_t i = 0; i < queue_.size(); ++i) {
    Report r = queue_[i];  // a copy: callbacks may queue more
    drainNext_ = i + 1;
    Deliver(r);
  }
  queue_.clear();
  drainNext_ = 0;
  draining_ = false;
}

void PhysicsWorld::Deliver(const Report& r) {
  Collider* a = r.a.get();
  Collider* b = r.b.get();
  if (!a || !b) return;
  // Enter and stay only for the registrations they were found for; an exit names what has just left.
  if (r.phase != TriggerPhase::Exit && (a->serial_ != r.serialA || b->serial_ != r.serialB)) return;
  NotifySide(*a, *b, r.phase);
  a = r.a.get();
  b = r.b.get();
  if (!a || !b) return;
  if (r.phase != TriggerPhase::Exit && (a->serial_ != r.serialA || b->serial_ != r.serialB)) return;
  NotifySide(*b, *a, r.phase);
}

void PhysicsWorld::NotifySide(Collider& self, Collider& other, TriggerPhase phase) {
  GameObject& own = self.gameObject();
  if (own.destroyed()) return;
  NotifyObject(own, other, phase);
  if (Rigidbody* body = self.body_.get();
      body && self.bodySlot_ >= 0 && &body->gameObject() != &own && !body->gameObject().destroyed())
    NotifyObject(body->gameObject(), other, phase);
}

void PhysicsWorld::NotifyObject(GameObject& object, Collider& other, TriggerPhase phase) {
  const auto& components = object.components();
  const std::size_t count = components.size();  // components added by a callback wait for the next report
  for (std::size_t i = 0; i < count && i < components.size(); ++i) {
    Component* c = components[i].get();
    if (!c->enabled() || c->destroyed()) continue;
    struct Call {
      Component* c;
      Collider* other;
      TriggerPhase phase;
    } call{c, &other, phase};
    const Call* p = &call;
    const char* hook = phase == TriggerPhase::Enter  ? "OnTriggerEnter"
                       : phase == TriggerPhase::Stay ? "OnTriggerStay"
                                                     : "OnTriggerExit";
    World::Guard(hook, *c, [p] {
      switch (p->phase) {
        case TriggerPhase::Enter:
          p->c->OnTriggerEnter(*p->other);
          break;
        case TriggerPhase::Stay:
          p->c->OnTriggerStay(*p->other);
          break;
        case TriggerPhase::Exit:
          p->c->OnTriggerExit(*p->other);
          break;
      }
    });
  }
}

bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::uint32_t layerMask,
                           RaycastHit& hit) const {
  float length = std::sqrt(glm::dot(direction, direction));
  if (!(length > 0.f) || !(maxDistance >= 0.f)) return false;
  RayHitInfo info;
  if (!scene_.Raycast(origin, direction / length, maxDistance, layerMask, info)) return false;
  Collider* collider = colliders_[static_cast<std::size_t>(info.collider)];
  if (!collider) return false;
  hit.collider = collider;
  hit.gameObject = &collider->gameObject();
  hit.point = info.point;
  hit.distance = info.distance;
  return true;
}

}  // namespace engine
