/*
 * Drives a ClipPlayer through small in-memory JSON assets and reads the resulting pose back from
 * the model's part transforms. The fixture's constructor registers the model and the animation set
 * with the world's libraries; Character() then builds an object that refers to them by name. Tests
 * write parameters on the Animator, run frames, and compare the current state, the leg's angle and
 * the body's offset with values worked out from the clip keys. Parameters set between frames show
 * in the pose only after a frame has run.
 */
#include "engine/anim/ClipPlayer.h"

#include <gtest/gtest.h>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/AnimationReader.h"
#include "engine/anim/Animator.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/ModelReader.h"
#include "engine/render/ModelView.h"
#include "support/WorldTest.h"

namespace {

using engine::Animator;
using engine::ClipPlayer;
using engine::GameObject;

// A body on one leg: the leg swings at the hip, the body slides.
constexpr const char* kModel = R"({"parts": [
  {"name": "Body", "pivot": [0, 1, 0], "shape": "box"},
  {"name": "Leg", "parent": "Body", "pivot": [0, -0.5, 0], "shape": "box", "center": [0, -0.5, 0]}]})";

// Hit and Kick share the Attack trigger, and AttackType alone decides between them. Moving has
// neither trigger nor condition, so it is what plays when nothing else applies. Most checks below
// follow from the keys here: Hit slides the body 2 units in 1 s, Kick turns the leg -60 degrees in
// 0.5 s, Walk turns it 40 degrees in 1 s. Changing a key, a fade or a state's conditions means
// working out those expected values again.
constexpr const char* kSet = R"({"model": "Probe", "clips": {
  "Idle": {"length": 1, "loop": true, "tracks": [{"part": "Body", "scale": {"wave": [0, 0, 0], "period": 1}}]},
  "Walk": {"loop": true, "tracks": [{"part": "Leg", "rotate": [[0, [0, 0, 0]], [1, [40, 0, 0], "Linear"]]}]},
  "Hit": {"tracks": [{"part": "Body", "move": [[0, [0, 0, 0]], [1, [0, 0, 2], "Linear"]]}]},
  "Kick": {"tracks": [{"part": "Leg", "rotate": [[0, [0, 0, 0]], [0.5, [-60, 0, 0], "Linear"]]}]},
  "Work": {"length": 1, "loop": true, "tracks": [{"part": "Leg", "rotate": [[0, [-60, 0, 0]]]}]}},
 "states": [
  {"name": "Hit", "clip": "Hit", "on": "Attack", "when": {"AttackType": 2}, "hold": true, "exitOn": "Stop", "fade": 0},
  {"name": "Kick", "clip": "Kick", "on": "Attack", "when": {"AttackType": 1}, "rate": "AttackSpeed", "fade": 0},
  {"name": "Working", "clip": "Work", "when": {"IsWorking": true, "WorkType": 3}, "fade": 0.5},
  {"name": "Moving", "blend": {"param": "Speed", "clips": [["Idle", 0], ["Walk", 2]]}, "fade": 0}]})";

class ClipPlayerTest : public WorldTest {
 protected:
  // Registers both assets as "Probe", the name Character() writes into the view and the player, so
  // this has to happen before a character wakes.
  ClipPlayerTest() {
    engine::AssetProblems problems;
    engine::ModelLibrary::Of(*world).Add(*engine::ModelReader::Parse(kModel, "Probe", "models/Probe.json", problems));
    engine::AnimationLibrary::Of(*world).Add(
        *engine::AnimationReader::Parse(kSet, "Probe", "animations/Probe.json", problems));
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front().Text();
  }

  // A model object as templates make them: the animator, the model and the player on one object.
  GameObject& Character(bool withAnimator = true) {
    GameObject& go = Make("Model");
    go.SetActive(false);  // fields first, as a template's copy wakes
    if (withAnimator) animator = &go.AddComponent<Animator>();
    go.AddComponent<engine::ModelView>().model = "Probe";
    player = &go.AddComponent<ClipPlayer>();
    player->animations = "Probe";
    go.SetActive(true);
    return go;
  }
  // Looks the part up under the player's own object, so Character() must have run first.
  engine::Transform& Part(const char* name) {
    return engine::ModelBuilder::FindPart(player->gameObject(), name)->transform();
  }
  // Brings the angle into the range around zero: a leg at -30 degrees may come back from the Euler
  // conversion as 330, and 330 - 360 = -30. Without this the signed comparisons in the tests would
  // fail.
  float LegAngle() {
    const float x = engine::Transform::ToEuler(Part("Leg").localRotation()).x;
    return x > 180.f ? x - 360.f : x;
  }
  float BodyZ() { return Part("Body").localPosition().z; }
  // Frames that add up to `seconds` of game time.
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

  // Null until Character() runs, and still null after Character(false); tests without an animator
  // must not touch it.
  Animator* animator = nullptr;
  ClipPlayer* player = nullptr;
};

TEST_F(ClipPlayerTest, SpeedBlendsIdleIntoWalkAndTheLegSwingsAtItsHip) {
  Character();
  Frames(1);
  EXPECT_EQ(player->currentState(), "Moving");
  Seconds(0.5f);
  EXPECT_NEAR(LegAngle(), 0.f, 1e-3f) << "standing still, the legs rest";
  animator->SetFloat("Speed", 2.f);
  Seconds(0.25f);
  const float walking = LegAngle();
  EXPECT_GT(walking, 5.f);
  // Speed 1 lies midway between Idle at 0 and Walk at 2, so both weigh one half. The 2 degree
  // tolerance below also takes in the little the walk swings on during this extra frame.
  animator->SetFloat("Speed", 1.f);
  Frames(1);
  EXPECT_NEAR(LegAngle(), 0.5f * walking, 2.f) << "half the speed, half the walk's swing";
  EXPECT_EQ(Part("Leg").localPosition(), glm::vec3(0, -0.5f, 0)) << "a turn keeps the part on its pivot";
}

TEST_F(ClipPlayerTest, ATriggerPlaysItsStateEachTimeItFiresAndIsNeverConsumed) {
  Character();
  Frames(1);
  animator->SetFloat("AttackType", 2.f);
  animator->SetTrigger("Attack");
  // Half of Hit's one second, so the body is halfway along its 2 units, at z = 1.
  Seconds(0.5f);
  EXPECT_EQ(player->currentState(), "Hit");
  EXPECT_NEAR(BodyZ(), 1.f, 0.05f);
  EXPECT_TRUE(animator->GetTrigger("Attack")) << "the game's parameters stay as the game set them";
  // Re-fired while still set (the game resets and sets it in one go): the clip starts again.
  animator->ResetTrigger("Attack");
  // The trigger reads as set both before and after this pair of calls, so a player that only
  // compared the flag between frames would miss the new firing. The body dropping back from z = 1
  // to near 0 proves the restart.
  animator->SetTrigger("Attack");
  Frames(1);
  EXPECT_LT(BodyZ(), 0.1f);
  // A held state keeps its last pose until its exit trigger fires.
  Seconds(2.f);
  // The restarted clip lasts 1 s and 2 s have passed, so only the hold keeps the body at its last
  // key.
  EXPECT_NEAR(BodyZ(), 2.f, 1e-4f);
  EXPECT_EQ(player->currentState(), "Hit");
  animator->SetTrigger("Stop");
  Frames(1);
  EXPECT_EQ(player->currentState(), "Moving");
  EXPECT_NEAR(BodyZ(), 0.f, 1e-5f) << "back on the rest pose (no fade)";
}

TEST_F(ClipPlayerTest, ConditionsPickTheStateAndARateParameterSpeedsItsClip) {
  Character();
  Frames(1);
  animator->SetFloat("AttackType", 1.f);
  animator->SetFloat("AttackSpeed", 2.f);
  animator->SetTrigger("Attack");
  // At rate 2, 0.125 s of game time is 0.25 s of the clip, halfway to -60 degrees.
  Seconds(0.125f);
  EXPECT_EQ(player->currentState(), "Kick") << "the condition chose the kick among the attack's states";
  EXPECT_NEAR(LegAngle(), -30.f, 3.f) << "twice as fast: halfway after a quarter of its length";
  // 0.325 s in all, or 0.65 s at double rate, is past Kick's 0.5 s end. The Attack trigger is
  // still set here and must not start the kick again.
  Seconds(0.2f);
  EXPECT_EQ(player->currentState(), "Moving") << "a state that does not hold ends with its clip";

  animator->SetBool("IsWorking", true);
  // IsWorking matches but WorkType does not: a state needs all its conditions to hold.
  animator->SetFloat("WorkType", 2.f);
  Frames(2);
  EXPECT_EQ(player->currentState(), "Moving") << "another kind of work has no pose here";
  animator->SetFloat("WorkType", 3.f);
  Frames(1);
  EXPECT_EQ(player->currentState(), "Working");
  // Taken one frame into a 0.5 s fade, so the leg has left 0 but is still far from the pose's -60
  // degrees.
  const float fading = LegAngle();
  EXPECT_LT(fading, 0.f);
  EXPECT_GT(fading, -30.f) << "cross-fading from the pose before";
  // Longer than the 0.5 s fade, so the old pose no longer has a share.
  Seconds(0.6f);
  EXPECT_NEAR(LegAngle(), -60.f, 0.5f);
  animator->SetBool("IsWorking", false);
  Frames(1);
  EXPECT_EQ(player->currentState(), "Moving");
}

TEST_F(ClipPlayerTest, ResettingTheAnimatorReturnsToTheRestPoseAtOnce) {
  Character();
  Frames(1);
  animator->SetFloat("AttackType", 2.f);
  animator->SetTrigger("Attack");
  Seconds(2.f);
  ASSERT_NEAR(BodyZ(), 2.f, 1e-4f);
  // Hit is held and Stop never fires in this test, so the reset alone has to bring the player out
  // of it.
  animator->ResetAll();
  Frames(1);
  EXPECT_EQ(player->currentState(), "Moving");
  EXPECT_NEAR(BodyZ(), 0.f, 1e-5f);
}

TEST_F(ClipPlayerTest, WithoutAnAnimatorTheFirstStatePlaysAndAPreviewPinsAState) {
  Character(false);
  Frames(1);
  EXPECT_EQ(player->currentState(), "Moving") << "no parameters: the conditions see defaults";
  // Starts 0.5 s into the clip, at z = 1; the frame below adds 2 units per second times kFrame.
  // Hit plays although its trigger and condition are not met, since a preview overrides the choice
  // by parameters.
  ASSERT_TRUE(player->Play("Hit", 0.5f));
  Frames(1);
  EXPECT_EQ(player->currentState(), "Hit");
  EXPECT_NEAR(BodyZ(), 1.f + 2.f * kFrame, 1e-3f);
  EXPECT_FALSE(player->Play("Dance"));
}

TEST_F(ClipPlayerTest, AMissingSetIsAnErrorOnlyInAWorldThatLoadedAnimations) {
  GameObject& go = Make("Model");
  go.SetActive(false);
  // The fixture has already registered the Probe set, so this world counts as one that loaded
  // animations and the unknown name must be logged as an error.
  go.AddComponent<ClipPlayer>().animations = "Nothing";
  go.SetActive(true);
  log.Expect(engine::LogLevel::Error, "[Anim] Model: no animation set 'Nothing' (animations/Nothing.json)");
  Frames(2);
  EXPECT_EQ(go.GetComponent<ClipPlayer>()->currentState(), "");
}

}  // namespace
