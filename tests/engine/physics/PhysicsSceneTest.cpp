/*
 * Drives PhysicsScene directly, with plain state structs and integer indices instead of game
 * objects. The fixture lays a floor with its top at y = 0; tests add bodies first, then colliders
 * that name their body by index. A typical test then sets velocities, calls Step and reads back
 * body positions, trigger events or overlaps. The determinism test stands apart from the fixture
 * and builds its own scene for each run.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/physics/PhysicsScene.h"
#include "engine/physics/ShapeCollision.h"

using engine::BodyState;
using engine::ColliderState;
using engine::PhysicsScene;
using engine::TriggerPhase;
using engine::WorldShape;

namespace {

// Seconds per step, so 50 steps make one second.
constexpr float kStep = 0.02f;

// Takes half extents, so {1, 1, 1} is a cube 2 units wide. A body of -1 leaves the collider
// static.
ColliderState Box(glm::vec3 c, glm::vec3 half, int body = -1, bool trigger = false) {
  ColliderState s;
  s.shape = WorldShape::Box(c, glm::mat3(1.f), half);
  s.body = body;
  s.trigger = trigger;
  return s;
}

// An upright character capsule standing on y = 0 with its origin at its feet.
ColliderState Character(glm::vec3 feet, int body, float radius = 0.4f, float height = 1.8f) {
  ColliderState s;
  // The segment ends are inset by the radius so the round caps reach exactly the feet and the full
  // height: 0.4 and 1.4 for a height of 1.8.
  s.shape = WorldShape::Capsule(feet + glm::vec3(0, radius, 0), feet + glm::vec3(0, height - radius, 0), radius);
  s.body = body;
  return s;
}

class PhysicsSceneTest : public ::testing::Test {
 protected:
  PhysicsSceneTest() { scene.AddCollider(Box({0, -0.5f, 0}, {50, 0.5f, 50})); }  // the floor

  // Overwrites characterCollider on each call, so a test with two characters must save the first
  // index before adding the second.
  int AddCharacter(glm::vec3 feet) {
    BodyState b;
    b.position = feet;
    int body = scene.AddBody(b);
    characterCollider = scene.AddCollider(Character(feet, body));
    return body;
  }
  // The tolerance lets touching shapes overlap slightly; depth is read only once Penetrate has
  // reported a hit.
  bool Inside(int a, int b, float tolerance) {
    engine::Penetration p;
    return engine::ShapeCollision::Penetrate(scene.collider(a).shape, scene.collider(b).shape, p) &&
           p.depth > tolerance;
  }

  PhysicsScene scene;
  int characterCollider = -1;
};

TEST_F(PhysicsSceneTest, CharacterPushedIntoAWallAtFullSpeedNeverEndsUpInsideAndSlidesAlongIt) {
  int wall = scene.AddCollider(Box({3, 1, 0}, {0.05f, 1, 45}));  // thin, so only sub-steps keep it solid
  int body = AddCharacter({0, 0, 0});
  // Ten seconds at 10 units/s, heading into the wall at a slant; the controller resets the velocity every frame.
  glm::vec3 heading = glm::normalize(glm::vec3(1, 0, 0.3f)) * 10.f;
  for (int i = 0; i < 500; ++i) {
    BodyState& b = scene.body(body);
    // Only the horizontal part is steered; keeping y leaves falling and floor contact to the
    // simulation. The x part is about 9.6 units/s, or 0.19 per step, more than the wall's
    // thickness of 0.1.
    b.velocity = glm::vec3(heading.x, b.velocity.y, heading.z);
    scene.Step(kStep);
    ASSERT_FALSE(Inside(characterCollider, wall, 0.01f)) << "step " << i;
    // A character that jumped clean through would not overlap the wall, so its side of the wall is
    // checked as well.
    ASSERT_LT(scene.body(body).position.x, 3.f) << "passed the wall at step " << i;
  }
  // It slid along the wall at the speed left after the blocked part (about 2.9 units/s for 10 s).
  EXPECT_GT(scene.body(body).position.z, 25.f);
  EXPECT_NEAR(scene.body(body).position.y, 0.f, 0.01f);  // stood on the floor throughout
}

TEST_F(PhysicsSceneTest, CharactersBlockEachOtherAndCornersHold) {
  int other = AddCharacter({2, 0, 0});
  int otherCollider = characterCollider;
  int mover = AddCharacter({0, 0, 0});
  scene.AddCollider(Box({-3, 1, 0}, {0.5f, 1, 5}));
  scene.AddCollider(Box({0, 1, -3}, {5, 1, 0.5f}));
  for (int i = 0; i < 200; ++i) {
    scene.body(mover).velocity = glm::vec3(10, scene.body(mover).velocity.y, 0);
    scene.Step(kStep);
    ASSERT_FALSE(Inside(characterCollider, otherCollider, 0.01f)) << "step " << i;
  }
  // Still on its starting side, so it did not slip through or around the other character.
  EXPECT_LT(scene.body(mover).position.x, scene.body(other).position.x);
  // Into the corner of the two walls.
  for (int i = 0; i < 200; ++i) {
    scene.body(mover).velocity = glm::vec3(-10, scene.body(mover).velocity.y, -10);
    scene.Step(kStep);
  }
  glm::vec3 p = scene.body(mover).position;
  // The wall faces are at -3 + 0.5 = -2.5, and the capsule's axis stops one radius short of each,
  // at -2.1.
  EXPECT_NEAR(p.x, -2.5f + 0.4f, 0.01f);
  EXPECT_NEAR(p.z, -2.5f + 0.4f, 0.01f);
}

TEST_F(PhysicsSceneTest, GoldPieceLandsBouncesALittleAndComesToRest) {
  BodyState b;
  b.position = {0, 1.5f, 0};
  b.velocity = {2, 7, -1};
  b.pendingAcceleration = {0, -9.81f * 2.f, 0};
  int body = scene.AddBody(b);
  glm::mat3 tilted = glm::mat3_cast(glm::quat(glm::radians(glm::vec3(30, 120, 250))));
  ColliderState box;
  box.shape = WorldShape::Box({0, 1.5f, 0}, tilted, glm::vec3(0.15f));
  box.body = body;
  box.friction = 0.6f;
  box.bounciness = 0.4f;
  scene.AddCollider(box);
  ColliderState pickup;  // the touch area rides along and blocks nothing
  pickup.shape = WorldShape::Sphere({0, 1.5f, 0}, 0.5f);
  pickup.body = body;
  pickup.trigger = true;
  scene.AddCollider(pickup);

  float lowest = 10.f, peakAfterLanding = 0.f;
  bool landed = false;
  for (int i = 0; i < 300; ++i) {
    scene.Step(kStep);
    float y = scene.body(body).position.y;
    lowest = std::min(lowest, y);
    // The piece starts out moving upwards, so rising alone proves nothing; the height limit leaves
    // out the launch from 1.5.
    if (!landed && scene.body(body).velocity.y > 0.f && y < 0.5f) landed = true;
    if (landed) peakAfterLanding = std::max(peakAfterLanding, y);
  }
  EXPECT_TRUE(landed) << "it should bounce";
  EXPECT_GT(peakAfterLanding, lowest + 0.05f);
  EXPECT_LT(peakAfterLanding, 1.5f) << "a little";
  const BodyState& end = scene.body(body);
  EXPECT_GT(lowest, 0.f) << "never sank into the floor";
  // The height is that of the cube's centre. A corner lies 0.15 × √3, about 0.26, from it, so 0.3
  // allows for rest at any tilt.
  EXPECT_LT(end.position.y, 0.3f);
  // Exact zero is intended: a leftover creep would also break the equal-position check below.
  EXPECT_EQ(end.velocity, glm::vec3(0.f));
  glm::vec3 rest = end.position;
  scene.Step(kStep);
  EXPECT_EQ(scene.body(body).position, rest) << "at rest, it stays put";
}

TEST_F(PhysicsSceneTest, TriggerPairsNeedABodyAndSkipPartsOfOneBody) {
  int area = scene.AddCollider(Box({5, 1, 0}, {1, 1, 1}, -1, true));
  int inner = scene.AddCollider(Box({5, 1, -0.9f}, {0.05f, 0.05f, 0.05f}, -1, true));  // static in static: no pair
  int body = AddCharacter({0, 0, 0});
  ColliderState own = Box({0, 1, 0}, {1, 1, 1}, body, true);
  int ownArea = scene.AddCollider(own);  // overlaps its own capsule: no pair
  std::vector<TriggerPhase> phases;
  for (int i = 0; i < 100; ++i) {
    // At 0.1 units per step the capsule overlaps the area from x = 3.6 to 6.4, and 100 steps carry
    // it well past.
    scene.body(body).velocity = glm::vec3(5, scene.body(body).velocity.y, 0);
    scene.Step(kStep);
    for (const auto& e : scene.events()) {
      EXPECT_FALSE((e.a == ownArea || e.b == ownArea) && (e.a == characterCollider || e.b == characterCollider));
      EXPECT_FALSE((e.a == area || e.b == area) && (e.a == inner || e.b == inner));
      if ((e.a == area || e.b == area) && (e.a == characterCollider || e.b == characterCollider))
        phases.push_back(e.phase);
    }
  }
  // One enter and one exit leave at least two reports from the steps in between.
  ASSERT_GE(phases.size(), 4u);
  EXPECT_EQ(phases.front(), TriggerPhase::Enter);
  EXPECT_EQ(phases.back(), TriggerPhase::Exit);
  EXPECT_EQ(std::count(phases.begin(), phases.end(), TriggerPhase::Enter), 1);
  EXPECT_EQ(std::count(phases.begin(), phases.end(), TriggerPhase::Exit), 1);
}

TEST_F(PhysicsSceneTest, RemovingAColliderEndsItsPairsAtOnce) {
  int area = scene.AddCollider(Box({0, 1, 0}, {2, 2, 2}, -1, true));
  AddCharacter({0, 0, 0});
  scene.Step(kStep);
  // The area also reaches down into the floor, but both are static, so the character's pair is the
  // only one.
  ASSERT_EQ(scene.triggerPairs().size(), 1u);
  std::vector<int> ended;
  scene.RemoveCollider(characterCollider, &ended);
  // The list receives the other collider of each ended pair, not the removed one.
  EXPECT_EQ(ended, std::vector<int>{area});
  scene.Step(kStep);
  EXPECT_TRUE(scene.events().empty()) << "no second exit";
}

// Same inputs, bit-identical results.
TEST(PhysicsSceneDeterminismTest, SameInputsGiveBitIdenticalPositions) {
  auto run = [] {
    PhysicsScene scene;
    scene.AddCollider(Box({0, -0.5f, 0}, {50, 0.5f, 50}));
    for (int w = 0; w < 8; ++w) scene.AddCollider(Box({float(w) * 3.f - 12.f, 1, 4}, {0.5f, 1, 3}));
    std::vector<int> bodies;
    for (int i = 0; i < 30; ++i) {
      BodyState b;
      // Five rows of six, each row 0.6 higher and 1 further along z; body 13 starts at (-2.5, 1.2,
      // -1).
      b.position = {float(i % 6) * 1.5f - 4.f, float(i / 6) * 0.6f, float(i / 6) - 3.f};
      int body = scene.AddBody(b);
      bodies.push_back(body);
      if (i % 2) {
        scene.AddCollider(Character(b.position, body));
      } else {
        ColliderState box = Box(b.position + glm::vec3(0, 2, 0), glm::vec3(0.15f), body);
        box.bounciness = 0.3f;
        box.friction = 0.5f;
        scene.AddCollider(box);
      }
    }
    std::vector<glm::vec3> out;
    for (int step = 0; step < 400; ++step) {
      // Odd indices are the capsules. Each gets its own phase in the sine, and the steady push
      // along z drives them at the walls to create many contacts.
      for (size_t i = 1; i < bodies.size(); i += 2) {
        float a = float(step) * 0.05f + float(i);
        scene.body(bodies[i]).velocity = glm::vec3(std::sin(a) * 8.f, scene.body(bodies[i]).velocity.y, 8.f);
      }
      scene.Step(kStep);
    }
    for (int b : bodies) out.push_back(scene.body(b).position);
    return out;
  };
  std::vector<glm::vec3> first = run(), second = run();
  ASSERT_EQ(first.size(), second.size());
  // Comparing bytes is stricter than ==, which treats 0.0 and -0.0 as equal. The size check above
  // keeps the read within both arrays.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(glm::vec3)), 0);
}

}  // namespace
