#include "app/MainScene.h"

#include "app/GameContent.h"
#include "core/GameStateManager.h"
#include "core/MainThreadDispatcher.h"
#include "core/ObjectPool.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"

void MainScene::Build(engine::World& world, const MainSceneOptions& /*options*/) {
  // Systems in a fixed order, so their hooks run in the same order in every run: input is applied first, the UI
  // claims its fingers next, then physics and navigation, and drawing and sound last.
  world.system<engine::Input>();
  world.system<engine::UISystem>();
  world.system<engine::PhysicsWorld>();
  world.system<engine::NavigationSystem>();
  world.system<engine::RenderSystem>();
  world.system<engine::AudioSystem>();
  LoadGameContent(world);

  engine::GameObject& framework = world.CreateGameObject("GameManager");
  framework.AddComponent<GameStateManager>();
  framework.AddComponent<MainThreadDispatcher>();
  world.CreateGameObject("ObjectPool").AddComponent<ObjectPool>();
}
