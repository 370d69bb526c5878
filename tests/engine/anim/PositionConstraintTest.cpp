/*
 * Checks that a PositionConstraint moves its object to the weighted average of its sources' world
 * positions plus an offset. The fixture makes two possible sources and a rig that carries the
 * constraint. Tests either run a world frame, to cover when the constraint is applied and how
 * destroyed sources drop out, or call Apply() directly, to look at the arithmetic alone.
 */
#include "engine/anim/PositionConstraint.h"

#include <gtest/gtest.h>

#include "support/WorldTest.h"

namespace {

using engine::GameObject;
using engine::PositionConstraint;

void ExpectVec(glm::vec3 actual, glm::vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// Moves its object every Update, like the player walking.
struct Walker : engine::ComponentT<Walker> {
  glm::vec3 step{1.f, 0.f, 0.f};
  void Update() override { transform().SetPosition(transform().position() + step); }
};

class PositionConstraintTest : public WorldTest {
 protected:
  // Members are initialised in declaration order, so rig has to stand before follow, which is
  // added to it.
  GameObject& player = Make("player");
  GameObject& witness = Make("witness");
  GameObject& rig = Make("rig");
  PositionConstraint& follow = rig.AddComponent<PositionConstraint>();
};

TEST_F(PositionConstraintTest, FollowsWhereTheSourceEndedUpThisFrame) {
  follow.AddSource(player.transform(), 1.f);
  // The rig was created before the walker: it still must see this frame's step (it runs after all updates).
  player.AddComponent<Walker>();
  world->Frame(1.f / 60.f);
  ExpectVec(rig.transform().position(), {1.f, 0.f, 0.f});
}

TEST_F(PositionConstraintTest, WitnessGlideBlendsByWeightAndRemovingSourceOneReturnsToThePlayer) {
  player.transform().SetPosition({0.f, 0.f, 0.f});
  witness.transform().SetPosition({4.f, 0.f, 8.f});
  follow.AddSource(player.transform(), 1.f);
  // AddSource returns the new source's index, which SetWeight and RemoveSource take later.
  EXPECT_EQ(follow.AddSource(witness.transform(), 0.f), 1);
  world->Frame(1.f / 60.f);
  ExpectVec(rig.transform().position(), {0.f, 0.f, 0.f});  // weight 0: no pull yet

  // The player stands at the origin, so the result is the witness position times its own weight:
  // at t = 0.75 the weights are 0.75 and 0.25 and the rig is at (1, 0, 2).
  for (float t : {0.75f, 0.25f, 0.f}) {
    follow.SetWeight(0, t);
    follow.SetWeight(1, 1.f - t);
    follow.Apply();
    ExpectVec(rig.transform().position(), glm::vec3(4.f, 0.f, 8.f) * (1.f - t));
  }

  // The loop left source 0 at weight 0. Without this line, removing source 1 would leave no weight
  // at all and the rig would stay at the witness.
  follow.SetWeight(0, 1.f);
  follow.RemoveSource(1);
  EXPECT_EQ(follow.sourceCount(), 1);
  EXPECT_FLOAT_EQ(follow.GetWeight(0), 1.f);
  follow.Apply();
  ExpectVec(rig.transform().position(), {0.f, 0.f, 0.f});
}

TEST_F(PositionConstraintTest, UnnormalisedWeightsAreAveragedAndOffsetAdded) {
  player.transform().SetPosition({2.f, 0.f, 0.f});
  witness.transform().SetPosition({0.f, 0.f, 6.f});
  follow.AddSource(player.transform(), 2.f);
  follow.AddSource(witness.transform(), 1.f);
  follow.translationOffset = {0.f, 10.f, 0.f};
  follow.Apply();
  // x = (2 * 2 + 0 * 1) / 3 and z = (0 * 2 + 6 * 1) / 3 = 2; the offset is added after the
  // division, so y is the full 10.
  ExpectVec(rig.transform().position(), {4.f / 3.f, 10.f, 2.f});
}

TEST_F(PositionConstraintTest, WithoutLiveWeightedSourcesTheObjectStays) {
  rig.transform().SetPosition({5.f, 5.f, 5.f});
  // The total weight is 0, so there is no average to take and the position must be left alone.
  follow.AddSource(player.transform(), 0.f);
  follow.Apply();
  ExpectVec(rig.transform().position(), {5.f, 5.f, 5.f});

  witness.transform().SetPosition({1.f, 2.f, 3.f});
  follow.AddSource(witness.transform(), 1.f);
  world->Destroy(witness);
  world->Frame(1.f / 60.f);  // destruction waits for the end of this frame
  // The frame above may still have pulled the rig to the witness, so the start position is set
  // again before the frame that counts.
  rig.transform().SetPosition({5.f, 5.f, 5.f});
  world->Frame(1.f / 60.f);  // now the destroyed source no longer counts: nothing left to follow
  ExpectVec(rig.transform().position(), {5.f, 5.f, 5.f});
  // A destroyed source loses its pull but keeps its slot, so the indices of the others do not
  // shift.
  EXPECT_EQ(follow.sourceCount(), 2);
}

TEST_F(PositionConstraintTest, ACloneFollowsTheSameOutsideSource) {
  player.transform().SetPosition({3.f, 0.f, 0.f});
  follow.AddSource(player.transform(), 1.f);
  // The source lies outside the cloned object, so the copy must keep pointing at the original
  // player.
  GameObject& copy = world->Instantiate(rig);
  auto* copied = copy.GetComponent<PositionConstraint>();
  ASSERT_NE(copied, nullptr);
  ASSERT_EQ(copied->sourceCount(), 1);
  copied->Apply();
  ExpectVec(copy.transform().position(), {3.f, 0.f, 0.f});
}

}  // namespace
