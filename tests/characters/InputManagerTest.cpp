// The floating joystick read from the engine's fingers: dead zone, rim, the base's first frame, taps, releases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CharacterTestSupport.h"
#include "characters/InputManager.h"
#include "characters/JoystickPlane.h"
#include "core/EventDispatcher.h"
#include "core/GameStateManager.h"
#include "engine/input/Input.h"
#include "support/WorldTest.h"

namespace {

class InputManagerTest : public WorldTest {
 protected:
  InputManagerTest() {
    world->system<engine::Input>();
    Make("GameManager").AddComponent<GameStateManager>();
    joystick = &Make("Joystick").AddComponent<InputManager>();
    ListenerHost* host = &ListenerHost::Make("Listener");
    InputManager::OnTouchUp().Subscribe(host, "up", [this] { ++touchUps; });
    InputManager::OnTapHandle().Subscribe(host, "tap", [this] { ++taps; });
    InputManager::OnTouchDown().Subscribe(host, "down", [this] { ++touchDowns; });
    // LoadGame activates the joystick and Play lets it steer; the order matches a real start, and
    // a joystick left inactive would ignore the drags below.
    GameStateManager::LoadGame();
    GameStateManager::Play();
  }
  // The middle of the 1280 by 720 screen, in pixels.
  glm::vec2 Centre() const { return {640.f, 360.f}; }
  static glm::vec2 Plane(glm::vec2 px) { return JoystickPlane::FromScreen(px, 1280, 720); }
  // Turns a length on the joystick plane into pixels, so that the tests can state drags in the
  // units of the dead zone and the rim.
  static float Px(float units) { return units * JoystickPlane::UnitPixels(720); }

  InputManager* joystick = nullptr;
  int touchUps = 0, taps = 0, touchDowns = 0;
};

TEST_F(InputManagerTest, SpeedIsZeroInsideTheDeadZoneAndOneBeyondItNeverInBetween) {
  struct Case {
    float units;  // how far the finger is dragged, joystick plane
    float speed;
    bool knobOnRim;
  };
  // The pairs 0.29 / 0.31 and 1.49 / 1.5 sit on either side of the dead zone's edge and of the
  // rim.
  const std::vector<Case> cases = {
      {0.1f, 0.f, false},  {0.29f, 0.f, false}, {0.31f, 1.f, false}, {1.0f, 1.f, false},
      {1.49f, 1.f, false}, {1.5f, 1.f, true},   {4.0f, 1.f, true},
  };
  int finger = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.units));
    const glm::vec2 to = Centre() + glm::vec2(Px(c.units), 0.f);
    // The press gets a frame of its own before the move, so the drag has a settled start. Each
    // case uses a new finger id.
    engine::Input::QueueFingerDown(finger, Centre());
    Frames(1);
    engine::Input::QueueFingerMove(finger, to);
    // More than one frame is needed, because the first one outside the dead zone still measures
    // from the resting base.
    Frames(3);
    EXPECT_EQ(joystick->speed, c.speed);
    const glm::vec2 start = Plane(Centre());
    const float knobDistance = glm::length(joystick->dragPoint.position - start);
    // A drag of 4.0 leaves the knob at 1.5, while a drag of 1.0 puts it at exactly 1.0.
    EXPECT_NEAR(knobDistance, c.knobOnRim ? 1.5f : c.units, 1e-3f) << "the knob follows the finger up to the rim";
    if (c.speed == 0.f) {
      EXPECT_EQ(joystick->dragAnchor.position, joystick->dragAnchorOriginal) << "the base stays at rest";
    } else {
      EXPECT_EQ(joystick->dragAnchor.position, start) << "the base moves under the finger's start";
      // The direction is not a unit vector: it keeps the drag's length up to the rim, so 0.31
      // stays 0.31 and 4.0 becomes 1.5. Only the speed is a plain 0 or 1.
      EXPECT_NEAR(joystick->director.x, std::min(c.units, 1.5f), 1e-3f);
      EXPECT_NEAR(joystick->director.z, 0.f, 1e-3f);
    }
    engine::Input::QueueFingerUp(finger, to);
    Frames(1);
    EXPECT_EQ(joystick->speed, 0.f);
    // Lifting the finger clears the direction as well, unlike moving back into the dead zone.
    EXPECT_EQ(joystick->director, glm::vec3(0.f));
    ++finger;
  }
}

TEST_F(InputManagerTest, TheFirstFrameOutOfTheDeadZoneMeasuresFromTheRestingBase) {
  engine::Input::QueueFingerDown(1, Centre());
  Frames(1);
  engine::Input::QueueFingerMove(1, Centre() + glm::vec2(Px(3.f), 0.f));
  Frames(1);
  const glm::vec2 knob = joystick->dragPoint.position;
  const glm::vec2 rest = joystick->dragAnchorOriginal;
  // The plane's x and y become the world's x and z. In this one frame the offset is knob minus
  // resting base, so even a purely horizontal drag can have a z part.
  EXPECT_NEAR(joystick->director.x, knob.x - rest.x, 1e-4f);
  EXPECT_NEAR(joystick->director.z, knob.y - rest.y, 1e-4f);
  Frames(1);
  EXPECT_NEAR(joystick->director.z, 0.f, 1e-4f) << "from the next frame on, from the finger's start";
  EXPECT_GT(joystick->director.x, 0.f);
}

// Speed alone says whether to move. Code that reads the direction must check it, because a finger
// back in the dead zone leaves the old direction in place.
TEST_F(InputManagerTest, InsideTheDeadZoneTheDirectionKeepsItsLastValue) {
  engine::Input::QueueFingerDown(1, Centre());
  Frames(1);
  engine::Input::QueueFingerMove(1, Centre() + glm::vec2(0.f, Px(1.f)));
  Frames(2);
  const glm::vec3 before = joystick->director;
  engine::Input::QueueFingerMove(1, Centre() + glm::vec2(0.f, Px(0.1f)));
  Frames(1);
  EXPECT_EQ(joystick->speed, 0.f);
  EXPECT_EQ(joystick->director, before);
}

TEST_F(InputManagerTest, TapsOutsideTheBottomLeftCornerAreReported) {
  struct Case {
    glm::vec2 at;
    bool reported;
  };
  // A tap is dropped only when both coordinates are below 80: (79, 79) is ignored, but (80, 40)
  // and (40, 80) are each outside on one axis and count.
  const std::vector<Case> cases = {
      {{40, 40}, false}, {{79, 79}, false}, {{80, 40}, true}, {{40, 80}, true}, {{640, 360}, true}};
  int finger = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
    taps = 0;
    engine::Input::QueueFingerDown(finger, c.at);
    // Press and release are queued for the same frame, which still has to count as a tap.
    engine::Input::QueueFingerUp(finger, c.at);
    Frames(1);
    EXPECT_EQ(taps, c.reported ? 1 : 0);
    ++finger;
  }
}

// The corner rule concerns taps alone; a drag of two units that starts there goes past the dead
// zone and steers as usual.
TEST_F(InputManagerTest, ADragFromTheExcludedCornerStillSteers) {
  engine::Input::QueueFingerDown(1, {20, 20});
  Frames(1);
  engine::Input::QueueFingerMove(1, {20 + Px(2.f), 20});
  Frames(2);
  EXPECT_EQ(joystick->speed, 1.f);
}

TEST_F(InputManagerTest, PauseReleasesTheJoystickAndTellsTheListeners) {
  engine::Input::QueueFingerDown(1, Centre());
  Frames(1);
  engine::Input::QueueFingerMove(1, Centre() + glm::vec2(Px(2.f), 0.f));
  Frames(2);
  ASSERT_EQ(joystick->speed, 1.f);
  // Reset here so that the single release counted next can only come from the pause.
  touchUps = 0;
  GameStateManager::Pause();
  // No frame has run since Pause, so the release must happen inside the state change itself.
  EXPECT_EQ(touchUps, 1);
  EXPECT_EQ(joystick->speed, 0.f);
  EXPECT_EQ(joystick->dragPoint.alpha, 0.f);
  Frames(5);
  EXPECT_EQ(joystick->speed, 0.f) << "a finger held through the pause does not steer outside Play";
  // The finger was never lifted, so one frame in Play is enough to pick the drag up again.
  GameStateManager::Play();
  Frames(1);
  EXPECT_EQ(joystick->speed, 1.f) << "it steers again on resume";
}

TEST_F(InputManagerTest, ResetsAndActivationFollowTheGameStates) {
  struct Step {
    const char* what;
    std::function<void()> act;
    bool active;
    float restAlpha;
  };
  // The steps build on each other. The last expects an alpha of 0 because the map's appearance hid
  // the base and its disappearance does not bring it back, whereas LoadGame and Init show it at
  // kRestAlpha.
  const std::vector<Step> steps = {
      {"Idle resets", [] { GameStateManager::Idle(); }, false, 0.f},
      {"LoadGame activates", [] { GameStateManager::LoadGame(); }, true, InputManager::kRestAlpha},
      {"Init resets and activates", [] { GameStateManager::Init(); }, true, InputManager::kRestAlpha},
      {"map shown resets", [] { EventDispatcher::Instance()->PostEvent(EventID::OnMapShow); }, false, 0.f},
      {"map hidden only re-activates", [] { EventDispatcher::Instance()->PostEvent(EventID::OnMapHide); }, true, 0.f},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    joystick->minSpeed = 0.5f;
    s.act();
    EXPECT_EQ(joystick->active, s.active);
    EXPECT_EQ(joystick->dragAnchor.alpha, s.restAlpha);
    EXPECT_EQ(joystick->dragAnchor.position, joystick->dragAnchorOriginal);
  }
}

TEST_F(InputManagerTest, InactiveJoystickAndFingersTakenByTheUiDoNotSteer) {
  GameStateManager::Idle();  // inactive until the next stage starts
  // Entering Play does not activate the joystick again by itself; only the Init further down does.
  GameStateManager::Play();
  engine::Input::QueueFingerDown(1, Centre());
  Frames(1);
  engine::Input::QueueFingerMove(1, Centre() + glm::vec2(Px(2.f), 0.f));
  Frames(2);
  EXPECT_EQ(joystick->speed, 0.f);
  // Ends the first part's touch, so that no held finger carries over into the second.
  engine::Input::QueueFingerUp(1, Centre());
  Frames(1);

  GameStateManager::Init();
  GameStateManager::Play();
  // From here on the interface claims every finger, so the same drag must neither steer nor count
  // as a touch.
  engine::Input::SetUIClaim([](const engine::FingerEvent&) { return true; });
  const int downsBefore = touchDowns;
  engine::Input::QueueFingerDown(2, Centre());
  Frames(1);
  engine::Input::QueueFingerMove(2, Centre() + glm::vec2(Px(2.f), 0.f));
  Frames(2);
  EXPECT_EQ(joystick->speed, 0.f);
  EXPECT_EQ(touchDowns, downsBefore) << "a button press is not a joystick touch";
}

TEST_F(InputManagerTest, ASecondFingerNeitherSteersNorReleasesTheFirst) {
  engine::Input::QueueFingerDown(1, Centre());
  Frames(1);
  engine::Input::QueueFingerMove(1, Centre() + glm::vec2(Px(2.f), 0.f));
  Frames(2);
  engine::Input::QueueFingerDown(2, {900, 100});
  Frames(1);
  // The second finger moves along the other axis, so any influence it had would show up in the
  // direction's z.
  engine::Input::QueueFingerMove(2, {900, 100 + Px(2.f)});
  Frames(2);
  EXPECT_GT(joystick->director.x, 0.f);
  EXPECT_NEAR(joystick->director.z, 0.f, 1e-4f);
  engine::Input::QueueFingerUp(2, {900, 100 + Px(2.f)});
  Frames(1);
  // Lifting the second finger must not be taken for the release of the first, which is still
  // holding the drag.
  EXPECT_EQ(joystick->speed, 1.f);
}

}  // namespace
