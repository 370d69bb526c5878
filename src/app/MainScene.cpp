#include "app/MainScene.h"

#include "core/GameStateManager.h"
#include "core/MainThreadDispatcher.h"
#include "core/ObjectPool.h"

void MainScene::Build(engine::World& world, const MainSceneOptions& /*options*/) {
  engine::GameObject& framework = world.CreateGameObject("GameManager");
  framework.AddComponent<GameStateManager>();
  framework.AddComponent<MainThreadDispatcher>();
  world.CreateGameObject("ObjectPool").AddComponent<ObjectPool>();
}
