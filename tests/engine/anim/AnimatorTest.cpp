/*
 * Checks that an Animator on a world object takes parameters by name or by hash alike, and that
 * its state clock follows scaled game time. The fixture puts a new Animator on an object for every
 * test, and world->Frame() is what moves the state's time on.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include "support/WorldTest.h"

namespace {

using engine::Animator;

class AnimatorTest : public WorldTest {
 protected:
  Animator& anim = Make("model").AddComponent<Animator>();
};

TEST_F(AnimatorTest, NamesAndIdsReachTheSameParameters) {
  const int speed = Animator::StringToHash("Speed");
  anim.SetFloat("Speed", 0.5f);
  EXPECT_FLOAT_EQ(anim.GetFloat(speed), 0.5f);
  anim.SetBool(Animator::StringToHash("IsWaiting"), true);
  EXPECT_TRUE(anim.GetBool("IsWaiting"));
  anim.SetTrigger("Scare");
  world->Frame(1.f / 60.f);  // nothing consumes triggers headless: still set a frame later
  EXPECT_TRUE(anim.GetTrigger(Animator::StringToHash("Scare")));
  EXPECT_TRUE(anim.ConsumeTrigger("Scare"));
  EXPECT_FALSE(anim.GetTrigger("Scare"));
}

TEST_F(AnimatorTest, StateTimeFollowsTheGameClockAndRebindClearsIt) {
  anim.Play("Walk", 0.f, 0.5f);
  world->Frame(0.25f);
  auto info = anim.GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Walk"));
  EXPECT_NEAR(info.normalizedTime, 0.5f, 1e-5f);  // 0.25 s of a 0.5 s state
  // At time scale 0 the two frames below add no game time; at scale 1 they would add 0.5 s, a full
  // length of the state.
  world->time().SetTimeScale(0.f);
  world->Frame(0.25f);
  world->Frame(0.25f);
  EXPECT_NEAR(anim.GetCurrentAnimatorStateInfo(0).normalizedTime, info.normalizedTime, 1e-6f);

  anim.SetBool("IsWorking", true);
  anim.Rebind();
  EXPECT_EQ(anim.GetCurrentAnimatorStateInfo(0).shortNameHash, 0);
  EXPECT_FALSE(anim.GetBool("IsWorking"));
}

}  // namespace
