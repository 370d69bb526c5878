#pragma once
// The HUD as the main scene builds it, over a small framework: the state machine, the data manager with the authored
// configuration defaults and one current stage, the statistics, and the interface shell. Helpers request states the
// way the stage controllers do and read what the toasts and controls show.
#include <memory>
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "core/GameStateManager.h"
#include "core/Messages.h"
#include "data/ConfigAsset.h"
#include "data/DataManager.h"
#include "data/DataTestSupport.h"
#include "engine/input/Input.h"
#include "engine/ui/UIDriver.h"
#include "outcome/GameStatisticsManager.h"
#include "support/WorldTest.h"
#include "ui/UIShellLayout.h"
#include "ui/UIToast.h"
#include "ui/screens/HudLayout.h"
#include "ui/screens/UIInGame.h"
#include "ui/screens/UIInfo.h"

class HudTestScene : public WorldTest {
 protected:
  HudTestScene() { BuildScene(); }

  // The game closed and started again `days` later, on the same data folder (the settings store keeps its values).
  void Relaunch(double days) {
    world.reset();
    engine::WorldOptions options;
    wallStart_ += days * 24.0 * 60.0 * 60.0;
    options.virtualWallStart = wallStart_;
    world = std::make_unique<engine::World>(options);
    BuildScene();
  }

  void BuildScene() {
    world->system<engine::Input>().state().SetScreenSize(1280, 720);
    Make("GameManager").AddComponent<GameStateManager>();
    auto& data = Make("Data").AddComponent<DataManager>();
    data.configAsset = std::make_shared<ConfigAsset>();
    data.loadOnStart = false;
    log.Expect(engine::LogLevel::Warning, "[LoadData] Error GameData NOT found");
    DataManager::Load();
    SetStage(0);
    Make("Statistics").AddComponent<GameStatisticsManager>();
    shell = UIShellLayout::Build(*world);
    built = HudLayout::Build(*world, true);
    Frames(1);
    inGame = UIInGame::instance();
    info = world->FindFirstComponent<UIInfo>(true);
  }

  void SetStage(int index) { DataManager::SetCurrentStage(MakeStage(index, "Stage_0" + std::to_string(index), true)); }

  // Init, Ready with the stage's counts, the stage screen shown, then Play.
  void StartStage(GameMode mode, int enemies, int missions = 3) {
    GameStateManager::Init();
    GameStateManager::Ready(MessageGSReady{0, enemies, missions, mode, 0});
    inGame->Show();
    Frames(30);
    GameStateManager::Play();
    Frames(1);
  }
  void Kill(AttackType attack = AttackType::Knife) {
    EventDispatcher::Instance()->PostEvent(EventID::OnEnemyDie, MessageEnemyDie{{}, attack});
  }
  // Counts the posts of an id from now on.
  int& Count(EventID id) {
    counts_.push_back(std::make_unique<int>(0));
    int* at = counts_.back().get();
    EventDispatcher::Instance()->RegisterListener(
        id, EventCallback(static_cast<engine::ListenerScope*>(this), "count", [at](const EventParam&) { ++*at; }));
    return *at;
  }
  // The toast's text once a change of message has faded through.
  std::string ShownToast() {
    Frames(20);
    return shell.toast->message ? shell.toast->message->text : std::string();
  }
  bool Shown(const char* control) const { return engine::UIDriver::IsShown(*world, control); }
  std::string TextOf(const char* label) const { return engine::UIDriver::TextOf(*world, label); }

  TempFolder folder;
  ScopedFolderOverride dataFolder{ScopedFolderOverride::Folder::Data, folder.path()};
  UIShell shell;
  std::string built;
  UIInGame* inGame = nullptr;
  UIInfo* info = nullptr;

 private:
  std::vector<std::unique_ptr<int>> counts_;
  double wallStart_ = engine::WorldOptions{}.virtualWallStart;
};
