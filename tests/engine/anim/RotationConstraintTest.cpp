/*
 * Checks that a RotationConstraint gives its object the weighted blend of its sources' world
 * rotations, followed by an Euler offset. Results are compared as an angle between quaternions
 * where several axes are involved.
 */
#include "engine/anim/RotationConstraint.h"

#include <gtest/gtest.h>

#include "support/WorldTest.h"

namespace {

using engine::GameObject;
using engine::RotationConstraint;
using engine::Transform;

// The angle in degrees of the turn that leads from a to b; normalising keeps rounding errors out
// of the angle's formula.
float Angle(glm::quat a, glm::quat b) { return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b))); }

using RotationConstraintTest = WorldTest;

TEST_F(RotationConstraintTest, CopiesTheSourceWorldRotationUnderAnyParent) {
  GameObject& camera = world->CreateGameObject("camera");
  camera.transform().SetEulerAngles({50.f, -30.f, 0.f});
  GameObject& npc = world->CreateGameObject("npc");
  npc.transform().SetEulerAngles({0.f, 120.f, 0.f});
  // The turned parent matters: copying the camera's rotation into the local one would leave the
  // hud off by the npc's 120 degrees.
  GameObject& hud = world->CreateGameObject("hud", &npc);
  auto& face = hud.AddComponent<RotationConstraint>();
  face.AddSource(camera.transform(), 1.f);
  world->Frame(1.f / 60.f);
  EXPECT_LT(Angle(hud.transform().rotation(), camera.transform().rotation()), 0.01f);
}

TEST_F(RotationConstraintTest, BlendsTwoSourcesByWeightAndAppliesTheOffset) {
  GameObject& a = world->CreateGameObject("a");
  GameObject& b = world->CreateGameObject("b");
  b.transform().SetEulerAngles({0.f, 90.f, 0.f});
  GameObject& target = world->CreateGameObject("target");
  auto& blend = target.AddComponent<RotationConstraint>();
  blend.AddSource(a.transform(), 3.f);
  blend.AddSource(b.transform(), 1.f);
  blend.Apply();
  // Weights 3 and 1 give b a quarter of the 90 degree turn. Averaging the quaternions by component
  // and normalising would give about 21.6, outside the tolerance.
  EXPECT_NEAR(target.transform().eulerAngles().y, 22.5f, 0.01f);

  // Leaves b as the only source, so the result is its rotation with the offset applied in its
  // turned frame.
  blend.RemoveSource(0);
  blend.rotationOffset = {0.f, 0.f, 10.f};
  blend.Apply();
  EXPECT_LT(
      Angle(target.transform().rotation(), Transform::Euler({0.f, 90.f, 0.f}) * Transform::Euler({0.f, 0.f, 10.f})),
      0.01f);
}

}  // namespace
