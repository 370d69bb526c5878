/*
 * Checks the distance at which a ray enters a sphere, capsule or box, and when a cast counts as a
 * miss. A ray that starts inside a shape misses it, as does one whose shape lies behind the origin
 * or past the maximum distance. The empty shape is never hit.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/ShapeRaycast.h"

using engine::ShapeRaycast;
using engine::WorldShape;

namespace {

struct RayCase {
  const char* name;
  WorldShape shape;
  glm::vec3 origin, direction;
  bool hit;
  // Compared only when hit is true; the rows that miss leave it 0.
  float distance;
};

TEST(ShapeRaycastTest, DistanceToEntryForEachKind) {
  // With half extents of 1, the turned box points an edge at the ray, sqrt(2) = 1.414 from its
  // centre, so the entry is at 5 - 1.414 = 3.586 and not at 4.
  glm::mat3 turned = glm::mat3_cast(glm::angleAxis(glm::radians(45.f), glm::vec3(0, 1, 0)));
  const RayCase cases[] = {
      {"sphere ahead", WorldShape::Sphere({0, 0, 5}, 1), {0, 0, 0}, {0, 0, 1}, true, 4.f},
      {"sphere behind", WorldShape::Sphere({0, 0, -5}, 1), {0, 0, 0}, {0, 0, 1}, false, 0},
      {"sphere missed", WorldShape::Sphere({0, 1.01f, 5}, 1), {0, 0, 0}, {0, 0, 1}, false, 0},
      {"origin inside sphere", WorldShape::Sphere({0, 0, 0.5f}, 1), {0, 0, 0}, {0, 0, 1}, false, 0},
      {"capsule side", WorldShape::Capsule({0, 0, 5}, {0, 2, 5}, 0.5f), {0, 1, 0}, {0, 0, 1}, true, 4.5f},
      {"capsule cap", WorldShape::Capsule({0, 1, 0}, {0, 3, 0}, 0.5f), {0, -2, 0}, {0, 1, 0}, true, 2.5f},
      {"origin inside capsule", WorldShape::Capsule({0, 0, 0}, {0, 2, 0}, 0.5f), {0, 1, 0}, {1, 0, 0}, false, 0},
      {"box face", WorldShape::Box({5, 0, 0}, glm::mat3(1), {1, 1, 1}), {0, 0, 0}, {1, 0, 0}, true, 4.f},
      {"turned box edge",
       WorldShape::Box({5, 0, 0}, turned, {1, 1, 1}),
       {0, 0, 0},
       {1, 0, 0},
       true,
       5.f - std::sqrt(2.f)},
      {"origin inside box", WorldShape::Box({0, 0, 0}, glm::mat3(1), {1, 1, 1}), {0, 0, 0}, {1, 0, 0}, false, 0},
      {"parallel to box face, outside",
       WorldShape::Box({0, 2, 5}, glm::mat3(1), {1, 1, 1}),
       {0, 0, 0},
       {0, 0, 1},
       false,
       0},
      {"empty", WorldShape::Empty(), {0, 0, 0}, {0, 0, 1}, false, 0},
  };
  for (const auto& c : cases) {
    // No row expects -1, so a cast that reports a hit without writing the distance fails.
    float d = -1.f;
    EXPECT_EQ(ShapeRaycast::Cast(c.shape, c.origin, c.direction, 100.f, d), c.hit) << c.name;
    if (c.hit) {
      EXPECT_NEAR(d, c.distance, 1e-4f) << c.name;
    }
  }
}

TEST(ShapeRaycastTest, HitsBeyondMaxDistanceDoNotCount) {
  float d = 0.f;
  // The sphere is entered at 5 - 1 = 4, between the two limits.
  EXPECT_FALSE(ShapeRaycast::Cast(WorldShape::Sphere({0, 0, 5}, 1), {0, 0, 0}, {0, 0, 1}, 3.9f, d));
  EXPECT_TRUE(ShapeRaycast::Cast(WorldShape::Sphere({0, 0, 5}, 1), {0, 0, 0}, {0, 0, 1}, 4.1f, d));
}

}  // namespace
