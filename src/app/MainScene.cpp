#include "app/MainScene.h"

#include "app/GameContent.h"
#include "audio/AudioSetup.h"
#include "core/GameStateManager.h"
#include "core/MainThreadDispatcher.h"
#include "core/ObjectPool.h"
#include "data/DataAssets.h"
#include "data/DataManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"
#include "flow/FlowSetup.h"
#include "flow/GameLevelManager.h"
#include "flow/StageSetup.h"
#include "outcome/GameStatisticsManager.h"
#include "outcome/ResultLayout.h"
#include "outcome/VoteLayout.h"
#include "ui/DesktopLauncher.h"
#include "ui/UIServicesSetup.h"
#include "ui/UIShellLayout.h"
#include "ui/screens/HudLayout.h"
#include "world/live/LiveWorldSetup.h"

std::string MainScene::Build(engine::World& world, const MainSceneOptions& options) {
  // Systems in a fixed order, so their hooks run in the same order in every run: input is applied first, the UI
  // claims its fingers next, then physics and navigation, and drawing and sound last.
  world.system<engine::Input>();
  world.system<engine::UISystem>();
  world.system<engine::PhysicsWorld>();
  world.system<engine::NavigationSystem>();
  world.system<engine::RenderSystem>();
  world.system<engine::AudioSystem>();
  LoadAuthoredContent(world);

  engine::GameObject& framework = world.CreateGameObject("GameManager");
  framework.AddComponent<GameStateManager>();
  framework.AddComponent<MainThreadDispatcher>();
  world.CreateGameObject("ObjectPool").AddComponent<ObjectPool>();

  // The configuration and catalogues must be whole before the saved game can be matched against them.
  DataAssets assets;
  std::string error;
  if (!DataAssets::Load("", assets, error)) return error;
  engine::GameObject& data = world.CreateGameObject("DataManager");
  data.SetActive(false);
  DataManager& manager = data.AddComponent<DataManager>();
  assets.Assign(manager);
  data.SetActive(true);
  // The statistics book from the first state change on; the level curve is read before any NPC looks around.
  framework.AddComponent<GameStatisticsManager>();
  framework.AddComponent<GameLevelManager>();

  // Sound first: the shell's settings switches are wired to the sound managers. Only a player's window may hand
  // addresses to the desktop.
  AudioSetup::Build(world);
  UIShellLayout::Build(world);
  UIServicesSetup::Build(world, options.headless);
  if (!options.headless) DesktopLauncher::Set(&DesktopLauncher::SpawnDetached);

  // The game: gameplay first, then the screens under the shell's canvas in drawing order, and the screen controller
  // last, since its start-up sequence expects every other manager to be there.
  using Builder = std::string (*)(engine::World&, bool);
  for (Builder build : {&StageSetup::Build, &LiveWorldSetup::Build, &HudLayout::Build, &VoteLayout::Build,
                        &ResultLayout::Build, &FlowSetup::Build}) {
    std::string problem = build(world, options.headless);
    if (!problem.empty()) return problem;
  }
  return "";
}
