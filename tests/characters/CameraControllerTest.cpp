// The camera rig: framing triggers per game state, the shop and game-over cameras, the field of view for the
// orientation, and the glide to a witness, once per sighting until the next reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/CameraController.h"
#include "core/EventDispatcher.h"
#include "core/GameStateManager.h"
#include "core/Messages.h"
#include "engine/input/Input.h"
#include "support/WorldTest.h"

namespace {

// Builds the rig by hand rather than from its authored template, so that each part the controller
// drives is at hand as a fixture pointer. Tests request game states or post events, then look at
// the constraint's sources and weights, the animator's triggers and which camera objects are
// active.
class CameraControllerTest : public WorldTest {
 protected:
  CameraControllerTest() {
    world->system<engine::Input>();
    Make("GameManager").AddComponent<GameStateManager>();
    playerObj = &Make("Player");
    witness = &Make("Crewmate");
    // Ten units from the player along x, so the rig's x position tells which of the two it is
    // standing at.
    witness->transform().SetPosition({10, 0, 0});
    engine::GameObject& rig = Make("CameraRig");
    // Kept inactive until the references below are assigned, so the controller does not come alive
    // with empty ones.
    rig.SetActive(false);
    constraint = &rig.AddComponent<engine::PositionConstraint>();
    constraint->AddSource(playerObj->transform(), 1.f);
    animator = &rig.AddComponent<engine::Animator>();
    camera = &Make("GameCamera", &rig).AddComponent<engine::Camera>();
    shop = &Make("ShopCamera", &rig);
    minimap = &Make("MinimapCamera", &rig);
    over = &Make("GameOverSeen", &rig).AddComponent<CameraAnimation>();
    over2 = &Make("GameOverMissions", &rig).AddComponent<CameraAnimation>();
    controller = &rig.AddComponent<CameraController>();
    controller->gameCamera = camera;
    controller->gameCameraAnimator = animator;
    controller->positionConstraint = constraint;
    controller->shopCamera = shop->handle();
    controller->minimapCamera = minimap->handle();
    controller->gameoverCameraAnim = over;
    controller->gameoverCameraAnim2 = over2;
    rig.SetActive(true);
  }
  // Posts a scan by the witness. True means that the player was caught in it, false that only a
  // body was found; the controller treats the two differently.
  void Sighting(bool playerScanned) {
    MessageEnemyScanDie scan;
    scan.scanner = witness->handle();
    scan.playerScanned = playerScanned;
    EventDispatcher::Instance()->PostEvent(EventID::OnEnemyScanDie, scan);
  }
  // Triggers stay set until reset, so a test clears them to see only what its next request sets.
  void ClearTriggers() {
    for (const char* t : {"TopDown", "ZoomIn", "Normal"}) animator->ResetTrigger(t);
  }
  // Joins the set triggers in a fixed order, such as "TopDown,Normal". Comparing the whole text
  // catches an extra trigger as well as a missing one.
  std::string Triggers() const {
    std::string out;
    for (const char* t : {"TopDown", "ZoomIn", "Normal"})
      if (animator->GetTrigger(t)) out += std::string(out.empty() ? "" : ",") + t;
    return out;
  }

  // The world owns all these objects; the fixture only borrows them.
  engine::GameObject *playerObj, *witness, *shop, *minimap;
  engine::PositionConstraint* constraint;
  engine::Animator* animator;
  engine::Camera* camera;
  CameraAnimation *over, *over2;
  CameraController* controller;
};

TEST_F(CameraControllerTest, EachGameStateSetsItsFraming) {
  struct Case {
    std::function<void()> request;
    const char* triggers;
  };
  // The requests run in this order on one state manager, so each is a change from the state before
  // it. An empty text means that the state leaves the current framing alone.
  const std::vector<Case> cases = {
      {[] { GameStateManager::Idle(); }, "ZoomIn"},
      {[] { GameStateManager::Play(); }, "Normal"},
      {[] { GameStateManager::Voting(); }, "TopDown"},
      {[] { GameStateManager::WaitGameOver(); }, "TopDown"},
      {[] { GameStateManager::WaitComplete(); }, "TopDown"},
      {[] { GameStateManager::Complete(); }, "TopDown"},
      {[] { GameStateManager::Chatting(); }, "TopDown"},
      {[] { GameStateManager::Ready(); }, ""},
      {[] { GameStateManager::Pause(); }, ""},
      {[] { GameStateManager::Shop(); }, ""},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    // Without this, the "TopDown" left by Chatting would still be set when Ready is checked.
    ClearTriggers();
    cases[i].request();
    EXPECT_EQ(Triggers(), cases[i].triggers);
  }
}

TEST_F(CameraControllerTest, TheShopMovesTheRigHomeAndLeavingItSwitchesItsCameraOff) {
  controller->transform().SetPosition({4, 5, 6});
  // Switched off first, so that finding it active afterwards must be the work of the shop state.
  shop->SetActive(false);
  GameStateManager::Shop();
  EXPECT_TRUE(shop->activeSelf());
  // While active, the constraint would place the rig at the player and hide whether the tween
  // moves it.
  constraint->constraintActive = false;  // the tween alone places the rig here
  Frames(40);
  EXPECT_LT(glm::length(controller->transform().position()), 1e-3f);
  GameStateManager::Idle();
  EXPECT_FALSE(shop->activeSelf());
}

TEST_F(CameraControllerTest, GameOverPlaysTheAnimationOfItsReasonOnly) {
  struct Case {
    EventID reason;
    bool seen, missions;
  };
  // The third case has a reason with no animation: neither camera plays, yet the framing trigger
  // is still set.
  for (const Case& c : {Case{EventID::OnEnemyScanDie, true, false}, Case{EventID::OnEnemyScheduleDone, false, true},
                        Case{EventID::None, false, false}}) {
    SCOPED_TRACE(EventIDName(c.reason));
    GameStateManager::WaitGameOver();  // hides and pauses both
    EXPECT_FALSE(over->gameObject().activeSelf());
    EXPECT_FALSE(over2->isPlaying);
    // WaitGameOver sets "TopDown" as well, so it is cleared here to make the last check depend on
    // GameOver alone.
    ClearTriggers();
    MessageGSOver message;
    message.eventID = c.reason;
    GameStateManager::GameOver(message);
    EXPECT_EQ(over->isPlaying, c.seen);
    EXPECT_EQ(over->gameObject().activeSelf(), c.seen);
    EXPECT_EQ(over2->isPlaying, c.missions);
    EXPECT_EQ(Triggers(), "TopDown");
  }
}

TEST_F(CameraControllerTest, FieldOfViewFollowsTheOrientation) {
  engine::Input::SetDeviceOrientation(engine::DeviceOrientation::LandscapeLeft);
  // The orientation is picked up during a frame, so the new angle cannot be checked straight after
  // the change.
  Frames(1);
  EXPECT_EQ(camera->fieldOfView, 18.f);
  engine::Input::SetDeviceOrientation(engine::DeviceOrientation::Portrait);
  Frames(1);
  EXPECT_EQ(camera->fieldOfView, 30.f);
}

TEST_F(CameraControllerTest, MapShowsTheMinimapCamera) {
  EventDispatcher::Instance()->PostEvent(EventID::OnMapShow);
  EXPECT_TRUE(minimap->activeSelf());
  EventDispatcher::Instance()->PostEvent(EventID::OnMapHide);
  EXPECT_FALSE(minimap->activeSelf());
}

TEST_F(CameraControllerTest, ASightingGlidesToTheWitnessOnceUntilTheNextReset) {
  GameStateManager::Play();
  Sighting(true);
  EXPECT_FALSE(controller->isFollowing);
  // The witness joins the constraint as a second source at once, but the weights stay as they are
  // until the delay is over.
  ASSERT_EQ(constraint->sourceCount(), 2);
  // 55 frames are 0.92 s, still inside the delay. With the next 45 the total is 1.67 s, past the
  // 1.5 s that delay and glide take together.
  Frames(55);  // under the 1 s delay
  EXPECT_EQ(constraint->GetWeight(0), 1.f);
  Frames(45);  // past the 0.5 s glide
  EXPECT_EQ(constraint->GetWeight(0), 0.f);
  // The constraint averages its sources by weight, so weights of 0 and 1 put the rig exactly at
  // the witness, at x = 10.
  EXPECT_EQ(constraint->GetWeight(1), 1.f);
  EXPECT_NEAR(controller->transform().position().x, 10.f, 1e-3f) << "the rig stands at the witness";

  Sighting(true);
  EXPECT_EQ(constraint->sourceCount(), 2) << "a second sighting does not move the camera again";

  // Voting comes between so that Play is a real change of state and its reset runs: the witness is
  // dropped from the sources and the player gets the full weight back.
  GameStateManager::Voting();
  GameStateManager::Play();  // back from the vote: the rig follows the player again
  EXPECT_TRUE(controller->isFollowing);
  EXPECT_EQ(constraint->sourceCount(), 1);
  EXPECT_EQ(constraint->GetWeight(0), 1.f);
}

TEST_F(CameraControllerTest, ABodyFoundWhileTheImpostorIsAKnownKillerDoesNotMoveTheCamera) {
  // No configuration loaded: becomeKiller is 1 by default.
  Sighting(false);
  EXPECT_TRUE(controller->isFollowing);
  EXPECT_EQ(constraint->sourceCount(), 1);
}

TEST_F(CameraControllerTest, AResetDuringTheGlidesDelayCancelsIt) {
  Sighting(true);
  // 10 frames are 0.17 s, well inside the 1 s delay, so the glide is pending but has moved
  // nothing.
  Frames(10);
  GameStateManager::Idle();
  // This brings the time since the sighting to 1.5 s. A glide that had survived the reset would
  // have shifted the weight away from the player by now.
  Frames(80);
  EXPECT_EQ(constraint->sourceCount(), 1);
  EXPECT_EQ(constraint->GetWeight(0), 1.f);
}

}  // namespace
