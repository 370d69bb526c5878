// Our narrow phase and ray casts checked against Bullet on random boxes, spheres and capsules in any orientation:
// the same overlaps (away from the touching boundary, where Bullet's margins decide) and the same nearest hits.
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/physics/PhysicsScene.h"
#include "engine/physics/ShapeCollision.h"
#include "engine/physics/ShapeRaycast.h"
#include "engine/util/Random.h"

namespace {

struct RandomShape {
  engine::WorldShape ours;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;
};

btVector3 Bt(glm::vec3 v) { return {v.x, v.y, v.z}; }

RandomShape MakeShape(engine::Random& random, float spread) {
  RandomShape s;
  glm::vec3 c(random.Range(-spread, spread), random.Range(-spread, spread), random.Range(-spread, spread));
  glm::quat q = glm::normalize(
      glm::quat(random.Range(-1.f, 1.f), random.Range(-1.f, 1.f), random.Range(-1.f, 1.f), random.Range(-1.f, 1.f)));
  int kind = random.Range(0, 3);
  if (kind == 0) {
    glm::vec3 half(random.Range(0.2f, 1.5f), random.Range(0.2f, 1.5f), random.Range(0.2f, 1.5f));
    s.ours = engine::WorldShape::Box(c, glm::mat3_cast(q), half);
    auto box = std::make_unique<btBoxShape>(Bt(half));
    box->setMargin(0.f);  // exact corners, as ours
    s.shape = std::move(box);
  } else if (kind == 1) {
    float r = random.Range(0.2f, 1.2f);
    s.ours = engine::WorldShape::Sphere(c, r);
    s.shape = std::make_unique<btSphereShape>(r);
  } else {
    float r = random.Range(0.2f, 0.8f), half = random.Range(0.1f, 1.5f);
    glm::vec3 axis = q * glm::vec3(0, 1, 0);
    s.ours = engine::WorldShape::Capsule(c - axis * half, c + axis * half, r);
    s.shape = std::make_unique<btCapsuleShape>(r, half * 2.f);
  }
  s.object = std::make_unique<btCollisionObject>();
  s.object->setCollisionShape(s.shape.get());
  s.object->setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w), Bt(c)));
  return s;
}

struct Bullet {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};
};

struct Deepest : btCollisionWorld::ContactResultCallback {
  float distance = 1e9f;
  bool any = false;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    any = true;
    distance = std::min(distance, cp.getDistance());
    return 0;
  }
};

TEST(PhysicsOracleTest, OverlapsAgreeWithBulletAwayFromTheBoundary) {
  engine::Random random(11);
  Bullet bullet;
  int compared = 0;
  for (int i = 0; i < 3000; ++i) {
    RandomShape a = MakeShape(random, 1.5f), b = MakeShape(random, 1.5f);
    Deepest result;
    bullet.world.contactPairTest(a.object.get(), b.object.get(), result);
    bool ours = engine::ShapeCollision::Overlap(a.ours, b.ours);
    if (result.any && std::fabs(result.distance) < 0.02f) continue;  // touching: margins decide
    bool theirs = result.any && result.distance < 0.f;
    ++compared;
    ASSERT_EQ(ours, theirs) << "pair " << i << " bullet distance " << result.distance;
  }
  EXPECT_GT(compared, 2500);
}

// The shape grown (or shrunk) by `by` on every side.
engine::WorldShape Grown(const engine::WorldShape& s, float by) {
  if (s.type == engine::ShapeType::Box) return engine::WorldShape::Box(s.center, s.axes, s.halfExtents + glm::vec3(by));
  return engine::WorldShape::Capsule(s.p0, s.p1, s.radius + by);
}

TEST(PhysicsOracleTest, NearestRayHitsAgreeWithBullet) {
  engine::Random random(5);
  Bullet bullet;
  engine::PhysicsScene ours;
  std::vector<RandomShape> shapes;
  for (int i = 0; i < 80; ++i) {
    shapes.push_back(MakeShape(random, 10.f));
    engine::ColliderState state;
    state.shape = shapes.back().ours;
    ours.AddCollider(state);
    bullet.world.addCollisionObject(shapes.back().object.get());
  }
  bullet.world.updateAabbs();
  int hits = 0, grazes = 0;
  const float length = 30.f;
  const float kGraze = 0.25f;  // Bullet's ray accuracy, world units
  for (int i = 0; i < 4000; ++i) {
    glm::vec3 origin(random.Range(-14.f, 14.f), random.Range(-14.f, 14.f), random.Range(-14.f, 14.f));
    bool inside = false;
    for (const auto& s : shapes) inside = inside || Grown(s.ours, kGraze).Contains(origin);
    if (inside) continue;  // Bullet reports shapes around the origin; ours passes through them by design
    glm::vec3 dir =
        glm::normalize(glm::vec3(random.Range(-1.f, 1.f), random.Range(-1.f, 1.f), random.Range(-1.f, 1.f)));
    engine::RayHitInfo hit;
    bool ourHit = ours.Raycast(origin, dir, length, ~0u, hit);

    // The grid walk must give exactly what a scan of every shape gives.
    float best = length + 1.f;
    bool grazing = false;
    for (const auto& shape : shapes) {
      float d = 0.f, unused = 0.f;
      if (engine::ShapeRaycast::Cast(shape.ours, origin, dir, length, d)) best = std::min(best, d);
      grazing = grazing || engine::ShapeRaycast::Cast(Grown(shape.ours, kGraze), origin, dir, length, unused) !=
                               engine::ShapeRaycast::Cast(Grown(shape.ours, -kGraze), origin, dir, length, unused);
    }
    ASSERT_EQ(ourHit, best <= length) << "ray " << i;
    if (ourHit) {
      EXPECT_EQ(hit.distance, best) << "ray " << i;
    }

    // Bullet agrees, to its own accuracy: its convex casts are off by a few millimetres on round shapes and by up to
    // about 0.2 on turned boxes (where ours matches the exact slab answer), so rays that pass that close to a shape may
    // go either way.
    btVector3 from = Bt(origin), to = Bt(origin + dir * length);
    btCollisionWorld::ClosestRayResultCallback theirs(from, to);
    bullet.world.rayTest(from, to, theirs);
    float theirDistance = theirs.m_closestHitFraction * length;
    bool agree = ourHit == theirs.hasHit() && (!ourHit || std::fabs(hit.distance - theirDistance) <= kGraze);
    if (!agree) {
      EXPECT_TRUE(grazing) << "ray " << i << ": ours " << (ourHit ? hit.distance : -1.f) << ", Bullet's "
                           << (theirs.hasHit() ? theirDistance : -1.f);
      ++grazes;
      continue;
    }
    hits += ourHit ? 1 : 0;
  }
  EXPECT_GT(hits, 400);
  EXPECT_LT(grazes, 30);
}

}  // namespace
