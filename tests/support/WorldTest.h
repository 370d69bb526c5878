#pragma once
// Base fixture for tests that need a scene: a fresh headless world per test (nothing leaks between tests), with the
// log check of LogCheckedTest. The fixture owns the listeners a test registers with `this` (they die with the test).
#include <memory>

#include "engine/scene/ListenerOwner.h"
#include "engine/scene/World.h"
#include "support/LogCheckedTest.h"

class WorldTest : public LogCheckedTest, public engine::ListenerScope {
 protected:
  static constexpr float kFrame = 1.f / 60.f;

  WorldTest() : world(std::make_unique<engine::World>()) {}

  void ReleaseScene() override { world.reset(); }

  // Runs n frames of 1/60 s.
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) world->Frame(kFrame);
  }
  engine::GameObject& Make(const char* name, engine::GameObject* parent = nullptr) {
    return world->CreateGameObject(name, parent);
  }

  std::unique_ptr<engine::World> world;
};
