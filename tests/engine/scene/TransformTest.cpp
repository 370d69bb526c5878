/*
 * Checks the transform's rotation convention, its Euler conversion and what changing parents does
 * to pose and active state. Objects come from the test world, and vectors are compared within a
 * small tolerance because rotations leave rounding errors.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "support/WorldTest.h"

namespace {

class TransformTest : public WorldTest {};

// Compares each axis on its own, so a failure shows which one is off.
void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(TransformTest, EulerConventionYawTurnsForwardToRight) {
  auto& go = Make("a");
  go.transform().SetLocalEulerAngles({0, 90, 0});
  // Unrotated forward is +z, so a yaw of 90 points it along +x and one of -180 along -z.
  ExpectNear(go.transform().forward(), {1, 0, 0});
  go.transform().SetLocalEulerAngles({0, -180, 0});
  ExpectNear(go.transform().forward(), {0, 0, -1});
}

TEST_F(TransformTest, EulerRoundTrip) {
  for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(0, 270, 0), glm::vec3(45, 0, 350), glm::vec3(300, 120, 5)}) {
    glm::quat q = engine::Transform::Euler(e);
    glm::quat back = engine::Transform::Euler(engine::Transform::ToEuler(q));
    // Compares rotations, not angles, since different angle triples can describe the same turn. A
    // quaternion and its negative are also the same rotation, hence the absolute value of the dot
    // product.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.f, 1e-5f) << e.x << "," << e.y << "," << e.z;
  }
}

TEST_F(TransformTest, ForwardSetterNormalisesAndZeroGivesIdentity) {
  auto& go = Make("a");
  go.transform().SetForward({3, 0, 0});
  ExpectNear(go.transform().forward(), {1, 0, 0});
  go.transform().SetForward({0, 0, 0});
  ExpectNear(go.transform().forward(), {0, 0, 1});
}

TEST_F(TransformTest, ReparentKeepsWorldPoseOrLocalPose) {
  auto& parent = Make("p");
  parent.transform().SetPosition({5, 0, 0});
  parent.transform().SetLocalEulerAngles({0, 90, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  auto& child = Make("c");
  child.transform().SetPosition({1, 1, 1});
  // With true, the world position stays and the local values are worked out anew; with false, as
  // below, the local values stay and the object moves in the world.
  child.transform().SetParent(&parent.transform(), true);
  ExpectNear(child.transform().position(), {1, 1, 1});
  auto& other = Make("o");
  other.transform().SetLocalPosition({1, 0, 0});
  other.transform().SetParent(&parent.transform(), false);
  ExpectNear(other.transform().localPosition(), {1, 0, 0});
  // The local (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 0, -2) and shifted by the parent's
  // (5, 0, 0).
  ExpectNear(other.transform().position(), {5, 0, -2});  // rotated 90° about y, scaled 2
}

TEST_F(TransformTest, ReparentUnderInactiveParentDisables) {
  auto& parent = Make("p");
  parent.SetActive(false);
  auto& child = Make("c");
  child.transform().SetParent(&parent.transform());
  EXPECT_FALSE(child.activeInHierarchy());
  child.transform().SetParent(nullptr);
  // The child's own active flag was never cleared, so leaving the inactive parent is enough to
  // make it active again.
  EXPECT_TRUE(child.activeInHierarchy());
}

}  // namespace
