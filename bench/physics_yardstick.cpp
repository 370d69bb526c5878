// Our physics against Bullet on the same scenes: one fixed step of a level with 100 velocity-driven characters and
// 200 trigger boxes (with the enter/stay/exit pass), and 1,000 ray casts of 40 units through it. Ours is measured
// both bare (PhysicsScene) and as the game runs it (PhysicsWorld over scene objects, trigger callbacks delivered).
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "engine/util/Random.h"

namespace {

// Runs one generated level through three setups: the bare physics scene, the same engine driven by
// scene objects, and Bullet. All of them read the level from TheLevel and the characters'
// velocities from Heading, so they receive the same input at the same step number. Each Step sets
// the velocities, advances the simulation by the fixed time and then moves the step counter on.
// The benchmarks warm a scene up before timing and report pair or hit counts, which show whether
// the engines are doing comparable work.
constexpr float kStep = 0.02f;
constexpr int kYardstickBodies = 100;
constexpr int kTriggers = 200;
constexpr int kRays = 1000;
constexpr float kRayLength = 40.f;
constexpr float kBodyRadius = 0.4f;
constexpr float kCylinder = 1.0f;  // between the caps: 1.8 tall in all
constexpr float kSpeed = 6.f;

struct Box {
  glm::vec3 center, half;
};

// The level both engines get: a 60 x 60 floor, 4 boundary and 16 inner walls, trigger boxes, characters, rays.
struct Level {
  std::vector<Box> solids;
  std::vector<Box> triggers;
  std::vector<glm::vec3> feet;
  std::vector<std::pair<glm::vec3, glm::vec3>> rays;  // origin, unit direction

  // The seed is fixed and the draws happen in a set order, so every run gets the same level.
  // Adding a draw in the middle shifts everything after it.
  Level() {
    engine::Random random(42);
    // The top of the floor comes out at y = 0, the height at which the characters' feet are
    // placed.
    solids.push_back({{0, -0.5f, 0}, {30, 0.5f, 30}});
    // The inner face lies at x = 30, flush with the floor's edge. The half length of 31 lets the
    // boundary walls overlap at the corners, so no gap is left there.
    solids.push_back({{30.5f, 1, 0}, {0.5f, 1, 31}});
    solids.push_back({{-30.5f, 1, 0}, {0.5f, 1, 31}});
    solids.push_back({{0, 1, 30.5f}, {31, 1, 0.5f}});
    solids.push_back({{0, 1, -30.5f}, {31, 1, 0.5f}});
    for (int i = 0; i < 16; ++i) {
      // A 4 by 4 grid with centres at -21, -7, 7 and 21. Wall 6 is column 2, row 1, so it stands
      // at x = 7, z = -7; being even, it is thin in x and long in z.
      glm::vec3 c(float(i % 4) * 14.f - 21.f, 1.f, float(i / 4) * 14.f - 21.f);
      solids.push_back({c, i % 2 ? glm::vec3(3, 1, 0.2f) : glm::vec3(0.2f, 1, 3)});
    }
    for (int i = 0; i < kTriggers; ++i)
      triggers.push_back({{random.Range(-28.f, 28.f), 1.f, random.Range(-28.f, 28.f)}, {0.75f, 1.f, 0.75f}});
    // A 10 by 10 grid, 5 units apart: character 37 starts at x = 12, z = -8.
    for (int i = 0; i < kYardstickBodies; ++i)
      feet.push_back({float(i % 10) * 5.f - 23.f, 0.f, float(i / 10) * 5.f - 23.f});
    for (int i = 0; i < kRays; ++i) {
      float a = random.Range(0.f, 6.2831853f);
      // The slope is kept small, so rays run nearly level and meet walls, triggers and characters
      // instead of ending at once in the floor.
      glm::vec3 d = glm::normalize(glm::vec3(std::cos(a), random.Range(-0.05f, 0.05f), std::sin(a)));
      rays.push_back({{random.Range(-29.f, 29.f), random.Range(0.3f, 1.9f), random.Range(-29.f, 29.f)}, d});
    }
  }
};

const Level& TheLevel() {
  // Built on the first call and shared from then on, so every scene sees the same boxes and rays.
  static const Level level;
  return level;
}

// Each character keeps a heading for 50 steps, then turns.
glm::vec3 Heading(int body, int step) {
  // Depends on nothing but the body and the step, so each engine gets the same turn at the same
  // moment. The remainder, in thousandths of a radian, covers about one full circle: body 1 at
  // step 60 gives 112648 % 6283 = 5837, or 5.837 radians.
  float a = float((body * 7919 + (step / 50) * 104729) % 6283) * 0.001f;
  return {std::cos(a) * kSpeed, 0.f, std::sin(a) * kSpeed};
}

// ---- ours, bare ----
struct OurScene {
  engine::PhysicsScene scene;
  std::vector<int> bodies;
  int step = 0;

  OurScene() {
    const Level& level = TheLevel();
    auto box = [](const Box& b, bool trigger) {
      engine::ColliderState s;
      s.shape = engine::WorldShape::Box(b.center, glm::mat3(1.f), b.half);
      s.trigger = trigger;
      return s;
    };
    for (const Box& b : level.solids) scene.AddCollider(box(b, false));
    for (const Box& b : level.triggers) scene.AddCollider(box(b, true));
    for (glm::vec3 f : level.feet) {
      engine::BodyState state;
      state.position = f;
      int body = scene.AddBody(state);
      engine::ColliderState c;
      // The segment joins the centres of the caps. For feet at 0 it runs from 0.4 to 1.4, and with
      // the radius added the capsule reaches from 0 to 1.8.
      c.shape = engine::WorldShape::Capsule(f + glm::vec3(0, kBodyRadius, 0),
                                            f + glm::vec3(0, kBodyRadius + kCylinder, 0), kBodyRadius);
      c.body = body;
      scene.AddCollider(c);
      bodies.push_back(body);
    }
  }
  void Step() {
    for (int i = 0; i < kYardstickBodies; ++i) {
      engine::BodyState& b = scene.body(bodies[static_cast<size_t>(i)]);
      glm::vec3 h = Heading(i, step);
      // Only the horizontal part is driven; the vertical velocity stays as the engine left it.
      b.velocity = {h.x, b.velocity.y, h.z};
    }
    scene.Step(kStep);
    ++step;
  }
};

// ---- ours, as the game runs it ----
class StayCounter : public engine::ComponentT<StayCounter> {
 public:
  // Must be set before the first step that delivers a callback, as it is followed without a check.
  long long* counter = nullptr;
  void OnTriggerStay(engine::Collider&) override { ++*counter; }
};

struct OurWorld {
  engine::World world;
  std::vector<engine::Rigidbody*> bodies;
  long long stays = 0;
  int step = 0;

  OurWorld() {
    const Level& level = TheLevel();
    for (const Box& b : level.solids) {
      auto& go = world.CreateGameObject("wall");
      go.transform().SetPosition(b.center);
      // The component takes full edge lengths while the level stores halves, hence the doubling.
      go.AddComponent<engine::BoxCollider>().size = b.half * 2.f;
    }
    for (const Box& b : level.triggers) {
      auto& go = world.CreateGameObject("trigger");
      go.transform().SetPosition(b.center);
      auto& c = go.AddComponent<engine::BoxCollider>();
      c.size = b.half * 2.f;
      c.isTrigger = true;
      // The component keeps a pointer into this object, so the scene must stay where it was built.
      go.AddComponent<StayCounter>().counter = &stays;
    }
    for (glm::vec3 f : level.feet) {
      auto& go = world.CreateGameObject("character");
      go.transform().SetPosition(f);
      bodies.push_back(&go.AddComponent<engine::Rigidbody>());
      auto& c = go.AddComponent<engine::CapsuleCollider>();
      c.radius = kBodyRadius;
      c.height = kCylinder + 2.f * kBodyRadius;
      // The height counts the caps, 1.8 in all, so the centre sits 0.9 above the feet and matches
      // the bare scene's capsule.
      c.center = {0, kBodyRadius + kCylinder * 0.5f, 0};
    }
  }
  void Step() {
    for (int i = 0; i < kYardstickBodies; ++i) {
      engine::Rigidbody* rb = bodies[static_cast<size_t>(i)];
      glm::vec3 h = Heading(i, step);
      rb->SetVelocity({h.x, rb->velocity().y, h.z});
    }
    // Calls the physics system directly and not through a frame, so other per-frame work stays out
    // of the measure.
    world.system<engine::PhysicsWorld>().PhysicsStep(kStep);
    ++step;
  }
};

// ---- Bullet ----
// Rays get a group of their own that every object accepts, so they see all of it, triggers included, as ours do.
enum : int { kStaticGroup = 1, kCharGroup = 2, kTriggerGroup = 4, kRayGroup = 8 };

// The world keeps plain pointers to the dispatcher, broadphase, solver and configuration, so they
// are declared before it and destroyed after it. Bullet does not own shapes, motion states or
// bodies either; the vectors do, and must hold them for as long as the world uses them.
struct BulletScene {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btGhostPairCallback ghostCallback;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btDefaultMotionState>> motions;
  std::vector<std::unique_ptr<btRigidBody>> rigid;
  std::vector<std::unique_ptr<btPairCachingGhostObject>> ghosts;
  std::vector<btRigidBody*> characters;
  // Touching pairs of the previous and the current step, each a trigger's index and the other
  // object's index in the world.
  std::vector<std::pair<int, int>> inside, nowInside;
  btManifoldArray manifolds;
  long long enters = 0, exits = 0, stays = 0;
  int step = 0;

  static btVector3 Bt(glm::vec3 v) { return {v.x, v.y, v.z}; }

  BulletScene() {
    const Level& level = TheLevel();
    world.setGravity({0, -9.81f, 0});
    // Without this callback the ghosts' own pair lists stay empty and TriggerPass would find
    // nothing. It is set before any ghost is added.
    broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostCallback);
    for (const Box& b : level.solids) {
      shapes.push_back(std::make_unique<btBoxShape>(Bt(b.half)));
      btTransform t(btQuaternion::getIdentity(), Bt(b.center));
      motions.push_back(std::make_unique<btDefaultMotionState>(t));
      // In Bullet a mass of zero makes the body static.
      btRigidBody::btRigidBodyConstructionInfo info(0.f, motions.back().get(), shapes.back().get());
      rigid.push_back(std::make_unique<btRigidBody>(info));
      rigid.back()->setFriction(0.f);
      // Bullet pairs two objects only if each one's mask accepts the other's group. Walls and
      // triggers leave each other out, so no time goes into their overlaps.
      world.addRigidBody(rigid.back().get(), kStaticGroup, kCharGroup | kRayGroup);
    }
    for (const Box& b : level.triggers) {
      shapes.push_back(std::make_unique<btBoxShape>(Bt(b.half)));
      auto ghost = std::make_unique<btPairCachingGhostObject>();
      ghost->setCollisionShape(shapes.back().get());
      ghost->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(b.center)));
      // Contacts are still computed, which TriggerPass needs, but they push nothing.
      ghost->setCollisionFlags(ghost->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      world.addCollisionObject(ghost.get(), kTriggerGroup, kCharGroup | kRayGroup);
      ghosts.push_back(std::move(ghost));
    }
    // Bullet's capsule height is the distance between the cap centres, so kCylinder goes in
    // unchanged. All characters share this one shape.
    shapes.push_back(std::make_unique<btCapsuleShape>(kBodyRadius, kCylinder));
    btCollisionShape* capsule = shapes.back().get();
    btVector3 inertia(0, 0, 0);
    capsule->calculateLocalInertia(70.f, inertia);
    for (glm::vec3 f : level.feet) {
      // Bullet places a body by its centre, so the feet are raised by 0.9.
      btTransform t(btQuaternion::getIdentity(), Bt(f + glm::vec3(0, kBodyRadius + kCylinder * 0.5f, 0)));
      motions.push_back(std::make_unique<btDefaultMotionState>(t));
      btRigidBody::btRigidBodyConstructionInfo info(70.f, motions.back().get(), capsule, inertia);
      rigid.push_back(std::make_unique<btRigidBody>(info));
      btRigidBody* body = rigid.back().get();
      // No rotation from contacts, so the capsule stays upright.
      body->setAngularFactor(0.f);
      body->setFriction(0.f);
      // Keeps Bullet from putting a character to sleep and skipping its work.
      body->setActivationState(DISABLE_DEACTIVATION);
      world.addRigidBody(body, kCharGroup, kStaticGroup | kCharGroup | kTriggerGroup | kRayGroup);
      characters.push_back(body);
    }
  }

  ~BulletScene() {
    // Out of the world before the objects and the pair callback go.
    for (auto& ghost : ghosts) world.removeCollisionObject(ghost.get());
    for (auto& body : rigid) world.removeRigidBody(body.get());
  }
  BulletScene(const BulletScene&) = delete;
  BulletScene& operator=(const BulletScene&) = delete;

  void Step() {
    for (int i = 0; i < kYardstickBodies; ++i) {
      btRigidBody* body = characters[static_cast<size_t>(i)];
      glm::vec3 h = Heading(i, step);
      body->setLinearVelocity({h.x, body->getLinearVelocity().y(), h.z});
    }
    // Zero substeps makes Bullet advance once by exactly the time given. By default it would cut
    // the time into its own steps of 1/60 s, and a call might run one, two or none.
    world.stepSimulation(kStep, 0);
    TriggerPass();
    ++step;
  }

  // Exact overlaps (contact distance below zero), diffed with the previous step into enter/stay/exit.
  void TriggerPass() {
    nowInside.clear();
    btOverlappingPairCache* cache = world.getPairCache();
    for (size_t g = 0; g < ghosts.size(); ++g) {
      btPairCachingGhostObject* ghost = ghosts[g].get();
      btBroadphasePairArray& pairs = ghost->getOverlappingPairCache()->getOverlappingPairArray();
      for (int p = 0; p < pairs.size(); ++p) {
        // The ghost's list holds only pairs whose bounding boxes overlap. The contact results hang
        // on the world's own copy of the pair, so that copy is looked up, and a pair without an
        // algorithm has no contacts to read.
        btBroadphasePair* pair = cache->findPair(pairs[p].m_pProxy0, pairs[p].m_pProxy1);
        if (!pair || !pair->m_algorithm) continue;
        // The call below appends, so contacts of the previous pair must be cleared first.
        manifolds.resize(0);
        pair->m_algorithm->getAllContactManifolds(manifolds);
        bool touching = false;
        for (int m = 0; m < manifolds.size() && !touching; ++m)
          for (int c = 0; c < manifolds[m]->getNumContacts(); ++c)
            if (manifolds[m]->getContactPoint(c).getDistance() < 0.f) touching = true;
        if (!touching) continue;
        // The ghost can be either side of the pair, so the other object is whichever side is not
        // the ghost.
        const btCollisionObject* other =
            static_cast<const btCollisionObject*>(pairs[p].m_pProxy0->m_clientObject) == ghost
                ? static_cast<const btCollisionObject*>(pairs[p].m_pProxy1->m_clientObject)
                : static_cast<const btCollisionObject*>(pairs[p].m_pProxy0->m_clientObject);
        // World indices identify an object only while nothing is added or removed, which holds
        // between construction and destruction.
        nowInside.push_back({static_cast<int>(g), other->getWorldArrayIndex()});
      }
    }
    // The walk below compares the two lists front to front and needs both sorted; inside was
    // sorted one step earlier.
    std::sort(nowInside.begin(), nowInside.end());
    size_t a = 0, b = 0;
    // Merges the lists. From (0,5), (2,7) to (0,5), (3,1): the first pair stays, (2,7) is smaller
    // than (3,1) and so has left, and (3,1) is new. That makes one exit, one enter and two stays,
    // as an enter also counts as a stay.
    while (a < inside.size() || b < nowInside.size()) {
      if (b == nowInside.size() || (a < inside.size() && inside[a] < nowInside[b])) {
        ++exits, ++a;
      } else if (a == inside.size() || nowInside[b] < inside[a]) {
        ++enters, ++stays, ++b;
      } else {
        ++stays, ++a, ++b;
      }
    }
    // Makes this step's list the previous one and keeps both buffers for reuse.
    inside.swap(nowInside);
  }
};

// Sixty steps are 1.2 s of play, enough to get past the first turn at step 50 and to let the pair
// lists fill before timing.
template <class Scene>
void Warm(Scene& s) {
  for (int i = 0; i < 60; ++i) s.Step();
}

void BM_PhysicsStep_Ours_100Bodies200Triggers(benchmark::State& state) {
  OurScene s;
  Warm(s);
  long long events = 0;
  for (auto _ : state) {
    s.Step();
    events += static_cast<long long>(s.scene.events().size());
  }
  // Taken after the last step, like the Bullet counter of the same name, so the two can be set
  // side by side.
  state.counters["pairs"] = static_cast<double>(s.scene.triggerPairs().size());
  benchmark::DoNotOptimize(events);
}
BENCHMARK(BM_PhysicsStep_Ours_100Bodies200Triggers);

void BM_PhysicsStep_OursWithComponents_100Bodies200Triggers(benchmark::State& state) {
  OurWorld w;
  Warm(w);
  for (auto _ : state) w.Step();
  benchmark::DoNotOptimize(w.stays);
}
BENCHMARK(BM_PhysicsStep_OursWithComponents_100Bodies200Triggers);

void BM_PhysicsStep_Bullet_100Bodies200Triggers(benchmark::State& state) {
  auto s = std::make_unique<BulletScene>();
  Warm(*s);
  for (auto _ : state) s->Step();
  state.counters["pairs"] = static_cast<double>(s->inside.size());
  benchmark::DoNotOptimize(s->stays);
}
BENCHMARK(BM_PhysicsStep_Bullet_100Bodies200Triggers);

void BM_Raycast1000_Ours(benchmark::State& state) {
  OurScene s;
  Warm(s);
  const Level& level = TheLevel();
  int hits = 0;
  for (auto _ : state) {
    for (const auto& [origin, direction] : level.rays) {
      engine::RayHitInfo hit;
      hits += s.scene.Raycast(origin, direction, kRayLength, ~0u, hit) ? 1 : 0;
    }
  }
  // The scene is not stepped in the loop, so every iteration casts the same rays; the division
  // gives hits per 1,000 rays.
  state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Raycast1000_Ours);

void BM_Raycast1000_Bullet(benchmark::State& state) {
  auto s = std::make_unique<BulletScene>();
  Warm(*s);
  const Level& level = TheLevel();
  int hits = 0;
  for (auto _ : state) {
    for (const auto& [origin, direction] : level.rays) {
      // Bullet wants end points, and since the direction has unit length the ray is exactly 40
      // units long.
      btVector3 from = BulletScene::Bt(origin), to = BulletScene::Bt(origin + direction * kRayLength);
      btCollisionWorld::ClosestRayResultCallback result(from, to);
      // The callback's default group has the same bit as kStaticGroup, which walls and triggers do
      // not accept, so rays would pass through both without this line.
      result.m_collisionFilterGroup = kRayGroup;
      result.m_collisionFilterMask = kStaticGroup | kCharGroup | kTriggerGroup;
      s->world.rayTest(from, to, result);
      hits += result.hasHit() ? 1 : 0;
    }
  }
  state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Raycast1000_Bullet);

}  // namespace
