/*
 * Checks ShapeCollision on pairs of spheres, capsules, boxes and the empty shape, first for a yes
 * or no overlap and then for the push that separates them. Many of the overlap rows sit close to
 * the touching distance, so a small error in a radius, an extent or a rotation flips the answer.
 * The penetration test reads normal and depth from one reused Penetration, where the normal is the
 * way the first argument has to move.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/ShapeCollision.h"

using engine::Penetration;
using engine::ShapeCollision;
using engine::WorldShape;

namespace {

// half holds half extents, so the default gives a cube of side 1. glm::quat takes w first, which
// makes (1, 0, 0, 0) no rotation.
WorldShape UnitBox(glm::vec3 c, glm::vec3 half = glm::vec3(0.5f), glm::quat rot = glm::quat(1, 0, 0, 0)) {
  return WorldShape::Box(c, glm::mat3_cast(rot), half);
}

struct OverlapCase {
  const char* name;
  WorldShape a, b;
  bool overlap;
};

TEST(ShapeCollisionTest, OverlapTableCoversEveryPairOfKinds) {
  // Turned 45 degrees about y, a unit box reaches 0.5 * sqrt(2) = 0.707 along x. Beside a straight
  // unit box the centres must be closer than 0.5 + 0.707 = 1.207, which the rows at 1.15 and 1.25
  // straddle.
  glm::quat turned = glm::angleAxis(glm::radians(45.f), glm::vec3(0, 1, 0));
  const OverlapCase cases[] = {
      {"spheres apart", WorldShape::Sphere({0, 0, 0}, 0.5f), WorldShape::Sphere({1.01f, 0, 0}, 0.5f), false},
      {"spheres overlap", WorldShape::Sphere({0, 0, 0}, 0.5f), WorldShape::Sphere({0.99f, 0, 0}, 0.5f), true},
      {"capsule side by side", WorldShape::Capsule({0, 0, 0}, {0, 2, 0}, 0.4f),
       WorldShape::Capsule({0.79f, 1, 0}, {0.79f, 3, 0}, 0.4f), true},
      {"capsules crossed apart", WorldShape::Capsule({-1, 0, 0}, {1, 0, 0}, 0.2f),
       WorldShape::Capsule({0, 0.5f, -1}, {0, 0.5f, 1}, 0.2f), false},
      {"sphere touches box face", WorldShape::Sphere({0, 0.99f, 0}, 0.5f), UnitBox({0, 0, 0}), true},
      {"sphere near box corner", WorldShape::Sphere({0.85f, 0.85f, 0.85f}, 0.5f), UnitBox({0, 0, 0}), false},
      {"capsule through box", WorldShape::Capsule({0, -3, 0}, {0, 3, 0}, 0.1f), UnitBox({0, 0, 0}), true},
      {"capsule beside turned box", WorldShape::Capsule({0.74f, -1, 0.f}, {0.74f, 1, 0.f}, 0.05f),
       UnitBox({0, 0, 0}, glm::vec3(0.5f), turned), true},  // the turned box reaches out to 0.707
      {"capsule clear of turned box", WorldShape::Capsule({0.8f, -1, 0.8f}, {0.8f, 1, 0.8f}, 0.05f),
       UnitBox({0, 0, 0}, glm::vec3(0.5f), turned), false},
      {"boxes apart", UnitBox({0, 0, 0}), UnitBox({1.01f, 0, 0}), false},
      {"boxes overlap", UnitBox({0, 0, 0}), UnitBox({0.9f, 0.9f, 0}), true},
      {"turned box edge misses", UnitBox({0, 0, 0}), UnitBox({1.25f, 0, 0}, glm::vec3(0.5f), turned), false},
      {"turned box edge hits", UnitBox({0, 0, 0}), UnitBox({1.15f, 0, 0}, glm::vec3(0.5f), turned), true},
      {"empty overlaps nothing", WorldShape::Empty(), UnitBox({0, 0, 0}), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShapeCollision::Overlap(c.a, c.b), c.overlap) << c.name;
    // The swapped call catches a pair of kinds that is handled in one argument order only.
    EXPECT_EQ(ShapeCollision::Overlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
  }
}

TEST(ShapeCollisionTest, PenetrationMovesTheFirstShapeOutAlongTheShallowestWay) {
  Penetration p;
  // A character capsule pressed 0.1 into a wall on its +x side is pushed back along -x.
  WorldShape wall = UnitBox({1, 1, 0}, {0.5f, 1, 5});
  WorldShape capsule = WorldShape::Capsule({0.1f, 0.5f, 0}, {0.1f, 1.5f, 0}, 0.5f);
  // The capsule's surface reaches x = 0.1 + 0.5 = 0.6 and the wall's face is at 1 - 0.5 = 0.5,
  // hence a depth of 0.1. ASSERT ends the test here on a miss, before p is read.
  ASSERT_TRUE(ShapeCollision::Penetrate(capsule, wall, p));
  EXPECT_NEAR(p.normal.x, -1.f, 1e-5f);
  EXPECT_NEAR(p.depth, 0.1f, 1e-5f);
  // The swapped pair gives the opposite normal.
  ASSERT_TRUE(ShapeCollision::Penetrate(wall, capsule, p));
  EXPECT_NEAR(p.normal.x, 1.f, 1e-5f);

  // Centre line inside the box: the way out is still the nearest face.
  WorldShape deep = WorldShape::Capsule({0.6f, 0.8f, 0}, {0.6f, 1.2f, 0}, 0.3f);
  // The centre line lies 0.1 behind the face at x = 0.5, so the way out is that 0.1 plus the
  // radius of 0.3.
  ASSERT_TRUE(ShapeCollision::Penetrate(deep, wall, p));
  EXPECT_NEAR(p.normal.x, -1.f, 1e-5f);
  EXPECT_NEAR(p.depth, 0.4f, 1e-5f);

  // A box resting into a floor is pushed straight up.
  WorldShape floor = UnitBox({0, -0.5f, 0}, {10, 0.5f, 10});
  // The box's underside is at 0.45 - 0.5 = -0.05 and the floor's top at 0, so up is 0.05 while any
  // sideways exit is many units long.
  ASSERT_TRUE(ShapeCollision::Penetrate(UnitBox({0.3f, 0.45f, 0.2f}), floor, p));
  EXPECT_EQ(p.normal, glm::vec3(0, 1, 0));
  EXPECT_NEAR(p.depth, 0.05f, 1e-5f);
}

}  // namespace
