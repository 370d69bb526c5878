#pragma once
// A headless world with the authored first stage, the configuration and catalogues, the joystick and the impostor
// built from its template, standing at its spawn in Play. Fingers go in through the engine's input queue, exactly as
// the window feeds them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CharacterTestSupport.h"
#include "app/GameContent.h"
#include "characters/CharacterComponents.h"
#include "characters/InputManager.h"
#include "characters/JoystickPlane.h"
#include "characters/PlayerController.h"
#include "core/EventDispatcher.h"
#include "core/GameStateManager.h"
#include "core/Messages.h"
#include "data/DataAssets.h"
#include "data/DataManager.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/templates/EngineComponents.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/tween/TweenManager.h"
#include "support/ScopedFolderOverride.h"
#include "support/TempDir.h"
#include "support/WorldTest.h"
#include "world/StageConfig.h"
#include "world/WorldComponents.h"
#include "world/stagemap/StageLayers.h"
#include "world/stagemap/StageMapLoader.h"

class PlayerStageFixture : public WorldTest {
 protected:
  PlayerStageFixture() {
    world->system<engine::Input>();
    world->system<engine::PhysicsWorld>();
    world->system<engine::NavigationSystem>();
    RegisterGameComponents();
    DefineGameLayers(*world);
    enemyLayer = world->layers().Define("Enemy");

    Make("GameManager").AddComponent<GameStateManager>();
    std::string error;
    EXPECT_TRUE(DataAssets::Load("", assets, error)) << error;
    engine::GameObject& data = Make("DataManager");
    data.SetActive(false);
    DataManager& manager = data.AddComponent<DataManager>();
    manager.loadOnStart = false;
    manager.saveOnPause = false;
    manager.saveOnQuit = false;
    assets.Assign(manager);
    data.SetActive(true);
    log.Expect(engine::LogLevel::Warning, "[LoadData] Error GameData NOT found");
    DataManager::Load();  // the live catalogues and a first-launch player

    // Before the player, so the player reads this frame's joystick.
    joystick = &Make("Joystick").AddComponent<InputManager>();

    engine::TemplateLibrary& library = engine::TemplateLibrary::Of(*world);
    engine::AssetProblems problems;
    engine::GameObject* stageTemplate = StageMapLoader::LoadFile(
        library, CREWFALL_SOURCE_DIR "/assets/stages/Stage_00.map", "stages/Stage_00.map", problems);
    engine::GameObject* playerTemplate =
        library.LoadJsonFile(CREWFALL_SOURCE_DIR "/assets/templates/Player.json", "templates/Player.json", problems);
    for (const auto& p : problems) ADD_FAILURE() << p.Text();
    if (!stageTemplate || !playerTemplate) return;
    stage = world->Instantiate(*stageTemplate).GetComponent<StageConfig>();
    stage->gameObject().GetComponent<engine::NavMeshSurface>()->BuildNavMesh();  // as the stage preparation does
    player = world->Instantiate(*playerTemplate).GetComponent<PlayerController>();
    spawn = stage->SpawnPoints().at(0)->position();
    spawn.y = 0.f;

    player->DoLoad();
    GameStateManager::LoadGame();
    GameStateManager::Init();
    ResetPlayerAtSpawn();
    GameStateManager::Ready();
    GameStateManager::Play();
    Frames(40);  // the waiting after a reset (0.5 s), then standing
  }

  // The reset of a new stage, then straight to the spawn (the stage controller's own move is not part of these tests).
  void ResetPlayerAtSpawn() {
    player->transform().SetPosition(glm::vec3(0.f));  // near the start: a slide, not the jump
    player->ResetAll();
    world->tweens().KillTarget(&player->transform());
    player->transform().SetPosition(spawn);
    player->transform().SetForward({0, 0, 1});
  }

  glm::vec2 ScreenCentre() const {
    return {0.5f * static_cast<float>(engine::Input::screenWidth()),
            0.5f * static_cast<float>(engine::Input::screenHeight())};
  }
  // Screen pixels for a distance in the joystick plane.
  static float PlanePixels(float units) { return units * JoystickPlane::UnitPixels(engine::Input::screenHeight()); }

  // A finger that goes down at `from`, is held one frame there, then moves to `to` and is held `heldFrames` frames.
  void Drag(glm::vec2 from, glm::vec2 to, int heldFrames, int finger = 1) {
    engine::Input::QueueFingerDown(finger, from);
    Frames(1);
    engine::Input::QueueFingerMove(finger, to);
    Frames(heldFrames);
  }
  void Lift(glm::vec2 at, int finger = 1) {
    engine::Input::QueueFingerUp(finger, at);
    Frames(1);
  }

  // A stand-in victim: a living NPC's object on the "Enemy" layer.
  engine::GameObject& MakeTarget(glm::vec3 position) {
    engine::GameObject& npc = Make("Crewmate");
    npc.SetLayer(enemyLayer);
    npc.transform().SetPosition(position);
    return npc;
  }

  void SelectWeapon(const std::string& id) {
    for (const auto& weapon : DataManager::WeaponsAsset()->list)
      if (weapon->id == id) DataManager::SetCurrentWeapon(weapon);
    ASSERT_EQ(DataManager::CurrentWeapon()->id.value_or(""), id);
  }

  glm::vec3 PlayerPosition() const { return player->transform().position(); }

  TempDir dataDir{"player-stage"};
  ScopedFolderOverride dataFolder{ScopedFolderOverride::Folder::Data, dataDir.path()};
  DataAssets assets;
  InputManager* joystick = nullptr;
  StageConfig* stage = nullptr;
  PlayerController* player = nullptr;
  glm::vec3 spawn{0.f};
  int enemyLayer = -1;
};

// Records the OnAttackTarget posts with the frame they came in.
class AttackRecorder {
 public:
  struct Hit {
    MessageAttack message;
    int frame;
  };
  explicit AttackRecorder(engine::World& w) : world_(w), host_(ListenerHost::Make("Hits")) {
    EventDispatcher::Instance()->RegisterListener(
        EventID::OnAttackTarget, EventCallback(&host_, "hit", [this](const EventParam& p) {
          hits.push_back({*p.As<MessageAttack>(), world_.time().frameCount()});
        }));
  }
  ~AttackRecorder() {
    if (EventDispatcher* bus = EventDispatcher::InstanceIfExists())
      bus->RemoveListener(EventID::OnAttackTarget, EventCallback(&host_, "hit", nullptr));
  }
  std::vector<Hit> hits;

 private:
  engine::World& world_;
  ListenerHost& host_;
};
