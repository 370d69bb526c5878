// The solver half of PhysicsScene: integration and contact resolution of dynamic bodies.
//
// Each dynamic body in turn moves through its step in sub-steps short enough that it cannot skip anything thin, and
// after each sub-step pushes itself out of every solid it overlaps (static colliders, kinematic and other dynamic
// bodies alike, all treated as immovable: mass plays no part), cancelling the velocity into the contact (with a
// little bounce for fast impacts on bouncy pairs, and friction in proportion to the push). A body steered by
// setting its velocity therefore slides along walls and other bodies and never ends up inside them; a falling piece
// lands, bounces and settles. Bodies are translated only: contacts apply no torque, so rotation is whatever the
// transform says and rotation locks always hold.
#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsScene.h"
#include "engine/physics/ShapeCollision.h"

namespace engine {

namespace {

constexpr float kThinnest = 0.02f;        // half size assumed for flat shapes when choosing sub-steps
constexpr float kSubstepFraction = 0.4f;  // of the thinnest half size, per sub-step
constexpr float kSweepMargin = 0.05f;
// A body whose pushes and pulls cancel to less than this over a step stays exactly where it was, so a resting body is
// bit-for-bit still instead of trembling in the last digit.
constexpr float kRestDistance = 1e-5f;

glm::vec3 FreeAxes(RigidbodyConstraints c) {
  return {HasAny(c, RigidbodyConstraints::FreezePositionX) ? 0.f : 1.f,
          HasAny(c, RigidbodyConstraints::FreezePositionY) ? 0.f : 1.f,
          HasAny(c, RigidbodyConstraints::FreezePositionZ) ? 0.f : 1.f};
}

}  // namespace

void PhysicsScene::TranslateBody(Body& body, glm::vec3 delta) {
  body.state.position += delta;
  for (int c : body.colliders) colliders_[static_cast<std::size_t>(c)].state.shape.Translate(delta);
}

void PhysicsScene::SolveBody(int id, float dt) {
  Body& body = bodies_[static_cast<std::size_t>(id)];
  BodyState& s = body.state;
  glm::vec3 freeAxes = FreeAxes(s.constraints);
  glm::vec3 v = s.velocity + s.pendingVelocityChange + s.pendingAcceleration * dt;
  if (s.useGravity) v += settings_.gravity * dt;
  s.pendingAcceleration = glm::vec3(0.f);
  s.pendingVelocityChange = glm::vec3(0.f);
  v *= freeAxes;

  solids_.clear();
  float thinnest = std::numeric_limits<float>::max();
  Aabb reach;
  for (int c : body.colliders) {
    const ColliderState& cs = colliders_[static_cast<std::size_t>(c)].state;
    if (cs.trigger || cs.shape.empty) continue;
    reach = solids_.empty() ? cs.shape.bounds : reach.Merged(cs.shape.bounds);
    solids_.push_back(c);
    thinnest = std::min(thinnest, std::max(kThinnest, cs.shape.minHalfSize()));
  }

  float travel = glm::length(v) * dt;
  if (solids_.empty()) {
    TranslateBody(body, v * dt);
  } else {
    // Everything the body could touch this step, gathered once.
    grid_.Query(reach.Expanded(travel + kSweepMargin), candidates_);
    obstacles_.clear();
    for (int o : candidates_) {
      const ColliderState& os = colliders_[static_cast<std::size_t>(o)].state;
      if (os.trigger || os.shape.empty || os.body == id) continue;
      obstacles_.push_back(o);
    }
    int substeps = static_cast<int>(std::ceil(travel / (kSubstepFraction * thinnest)));
    substeps = std::clamp(substeps, 1, settings_.maxSubsteps);
    float h = dt / static_cast<float>(substeps);
    glm::vec3 start = s.position;
    bool touched = false;
    for (int i = 0; i < substeps; ++i) {
      TranslateBody(body, v * h);
      if (!obstacles_.empty()) touched = ResolveContacts(body, v, freeAxes) || touched;
    }
    glm::vec3 net = s.position - start;
    if (touched && glm::dot(net, net) < kRestDistance * kRestDistance) {
      TranslateBody(body, -net);
      s.position = start;
    }
  }
  s.velocity = v;
  for (int c : body.colliders) FileInGrid(c);
}

bool PhysicsScene::ResolveContacts(Body& body, glm::vec3& v, glm::vec3 freeAxes) {
  const float slop = settings_.contactSlop;
  bool touched = false;
  for (int iteration = 0; iteration < settings_.solverIterations; ++iteration) {
    bool moved = false;
    for (int c : solids_) {
      for (int o : obstacles_) {
        const ColliderState& cs = colliders_[static_cast<std::size_t>(c)].state;
        const ColliderState& os = colliders_[static_cast<std::size_t>(o)].state;
        if (!cs.shape.bounds.Overlaps(os.shape.bounds) || !matrix_.Meets(cs.layer, os.layer)) continue;
        Penetration p;
        if (!ShapeCollision::Penetrate(cs.shape, os.shape, p) || p.depth <= slop) continue;
        glm::vec3 push = p.normal * (p.depth - slop) * freeAxes;
        if (push == glm::vec3(0.f)) continue;
        TranslateBody(body, push);
        moved = touched = true;

        float into = glm::dot(v, p.normal);
        if (into >= 0.f) continue;
        float bounce = -into > settings_.bounceThreshold ? (cs.bounciness + os.bounciness) * 0.5f : 0.f;
        float normalChange = -(1.f + bounce) * into;
        glm::vec3 tangent = v - p.normal * into;
        v += p.normal * normalChange;
        float friction = (cs.friction + os.friction) * 0.5f;
        float tangentSpeed = glm::length(tangent);
        if (friction > 0.f && tangentSpeed > 0.f) {
          float drop = std::min(tangentSpeed, friction * normalChange);
          v -= tangent * (drop / tangentSpeed);
        }
        v *= freeAxes;
      }
    }
    if (!moved) break;
  }
  return touched;
}

}  // namespace engine
