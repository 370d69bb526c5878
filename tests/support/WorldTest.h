#pragma once
// Base fixture for tests that need a scene: a fresh headless world per test (nothing leaks between tests) and a log
// capture that fails the test on any warning or error it did not declare with log.Expect...().
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/World.h"
#include "engine/util/LogCapture.h"

class WorldTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 60.f;

  WorldTest() : world(std::make_unique<engine::World>()) {}
  ~WorldTest() override = default;

  void TearDown() override {
    world.reset();
    EXPECT_EQ(log.Problems(), "") << "unexpected log lines";
  }

  // Runs n frames of 1/60 s.
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) world->Frame(kFrame);
  }
  engine::GameObject& Make(const char* name, engine::GameObject* parent = nullptr) {
    return world->CreateGameObject(name, parent);
  }

  engine::LogCapture log;  // declared first: outlives the world, so tear-down lines are captured too
  std::unique_ptr<engine::World> world;
};
