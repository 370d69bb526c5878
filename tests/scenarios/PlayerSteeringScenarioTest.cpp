// The impostor on the first stage, steered by a finger through the engine's input path: a drag from the screen's
// centre walks it at full speed in the drag's direction (screen right = world +x, screen up = world +z), releasing
// stops it, and a drag inside the dead zone leaves it standing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/Direction.h"
#include "characters/PlayerStageFixture.h"

namespace {

class PlayerSteeringScenario : public PlayerStageFixture {};

TEST_F(PlayerSteeringScenario, ADragFromTheCentreWalksAtFullSpeedThatWayAndReleasingStops) {
  struct Case {
    const char* what;
    glm::vec2 screen;  // drag direction on the screen
    glm::vec3 world;   // expected walking direction
  };
  const float d = 0.70710678f;
  const std::vector<Case> cases = {
      {"right", {1, 0}, {1, 0, 0}},  {"left", {-1, 0}, {-1, 0, 0}},   {"up", {0, 1}, {0, 0, 1}},
      {"down", {0, -1}, {0, 0, -1}}, {"up-right", {d, d}, {d, 0, d}},
  };
  int finger = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetPlayerAtSpawn();
    Frames(40);
    ASSERT_TRUE(player->IsStanding());
    const glm::vec2 to = ScreenCentre() + c.screen * PlanePixels(2.5f);
    Drag(ScreenCentre(), to, 3, finger);
    // Full speed in the drag's direction, kept while the finger is held.
    const glm::vec3 v = player->rigid->velocity();
    EXPECT_NEAR(v.x, c.world.x * player->maxSpeed, 1e-3f);
    EXPECT_NEAR(v.z, c.world.z * player->maxSpeed, 1e-3f);
    const glm::vec3 before = PlayerPosition();
    Frames(15);
    const glm::vec3 moved = PlayerPosition() - before;
    EXPECT_NEAR(moved.x, c.world.x * player->maxSpeed * 0.25f, 0.11f);
    EXPECT_NEAR(moved.z, c.world.z * player->maxSpeed * 0.25f, 0.11f);
    EXPECT_GT(player->transform().forward().x * c.world.x + player->transform().forward().z * c.world.z, 0.99f)
        << "faces where it walks";
    EXPECT_GT(player->anim->GetFloat("Speed"), 0.5f);

    Lift(to, finger);
    Frames(1);
    const glm::vec3 stopped = PlayerPosition();
    Frames(20);
    EXPECT_NEAR(Direction::FlatDistance(PlayerPosition(), stopped), 0.f, 1e-4f) << "released: it stands";
    EXPECT_EQ(glm::vec2(player->rigid->velocity().x, player->rigid->velocity().z), glm::vec2(0.f));
    ++finger;
  }
}

TEST_F(PlayerSteeringScenario, ADragInsideTheDeadZoneLeavesTheImpostorStanding) {
  const glm::vec3 before = PlayerPosition();
  Drag(ScreenCentre(), ScreenCentre() + glm::vec2(PlanePixels(0.25f), PlanePixels(0.1f)), 30);
  EXPECT_EQ(InputManager::Speed(), 0.f);
  EXPECT_NEAR(Direction::FlatDistance(PlayerPosition(), before), 0.f, 1e-4f);
  EXPECT_TRUE(player->IsStanding());
}

TEST_F(PlayerSteeringScenario, WallsStopTheWalk) {
  // Left of the spawn the mess room ends after a cell and a half.
  Drag(ScreenCentre(), ScreenCentre() - glm::vec2(PlanePixels(2.f), 0.f), 120);
  const float x = PlayerPosition().x;
  Frames(30);
  EXPECT_NEAR(PlayerPosition().x, x, 1e-3f) << "pressed against the wall";
  EXPECT_GT(spawn.x - x, 1.f);
  EXPECT_LT(spawn.x - x, 2.5f);
}

TEST_F(PlayerSteeringScenario, PausingWhileWalkingReleasesTheJoystick) {
  Drag(ScreenCentre(), ScreenCentre() + glm::vec2(PlanePixels(2.f), 0.f), 5);
  ASSERT_EQ(InputManager::Speed(), 1.f);
  GameStateManager::Pause();
  EXPECT_EQ(InputManager::Speed(), 0.f);
  Frames(3);
  EXPECT_EQ(InputManager::Speed(), 0.f) << "a finger held through the pause does not steer while paused";
  GameStateManager::Play();
  Frames(2);
  EXPECT_EQ(InputManager::Speed(), 1.f) << "and steers again once play resumes";
}

}  // namespace
