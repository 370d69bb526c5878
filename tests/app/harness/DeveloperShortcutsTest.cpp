// Space (a free win) and V (a vote) are developer shortcuts: they need the debug switch, and even then act only while
// a stage is live.
#include <gtest/gtest.h>

#include "app/harness/DebugSwitch.h"
#include "app/harness/Harness.h"
#include "engine/storage/SettingsStore.h"
#include "support/GameScenario.h"

namespace {

class DeveloperShortcutsTest : public GameScenario {
 protected:
  void Tap(engine::Key key) {
    engine::Input::QueueKeyDown(key);
    Frames(1);
    engine::Input::QueueKeyUp(key);
    Frames(1);
  }
  void BootWith(bool debug) {
    Boot();
    HarnessOptions options;
    options.debug = debug;
    Harness::Attach(*world, options);
    ASSERT_TRUE(RunUntilState(GameState::Idle, 600));
  }
  void Play() {
    Frames(120);  // the menu takes presses once it has come in
    Press("UIMainScreen/playButton");
    ASSERT_TRUE(RunUntilState(GameState::Play, 1800));
  }
};

TEST_F(DeveloperShortcutsTest, WithoutTheDebugSwitchSpaceAndVDoNothing) {
  BootWith(false);
  EXPECT_FALSE(DebugSwitch::IsOn());
  Play();
  Tap(engine::Key::Space);
  Tap(engine::Key::V);
  Frames(10);
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::Play);
}

TEST_F(DeveloperShortcutsTest, WithTheSwitchTheyActOnlyWhileAStageIsLive) {
  BootWith(true);
  EXPECT_EQ(engine::SettingsStore::Shared().GetInt(DebugSwitch::kPanelName), 1) << "kept in the settings";
  // The menu: no stage, so neither a win nor a vote without crewmates.
  Tap(engine::Key::Space);
  Tap(engine::Key::V);
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::Idle);
  Play();
  Tap(engine::Key::Space);
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::WaitComplete);
}

TEST_F(DeveloperShortcutsTest, TheSwitchOutlivesTheRunThatTurnedItOn) {
  BootWith(true);
  Shutdown();
  BootWith(false);  // no --debug this time: the setting is still on
  EXPECT_TRUE(DebugSwitch::IsOn());
  Play();
  Tap(engine::Key::V);
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::Voting);
}

}  // namespace
