#include "flow/StageSetup.h"

#include <algorithm>
#include <vector>

#include "characters/CameraAnimation.h"
#include "characters/CameraController.h"
#include "characters/InputManager.h"
#include "characters/PlayerController.h"
#include "engine/anim/Animator.h"
#include "engine/anim/PositionConstraint.h"
#include "engine/camera/Camera.h"
#include "engine/scene/HandleImpl.h"
#include "engine/templates/TemplateLibrary.h"
#include "flow/GameCoreManager.h"
#include "npc/CrewmateController.h"
#include "npc/GoldKeeperController.h"
#include "world/live/EnemiesManager.h"

namespace {

constexpr const char* kPlayerTemplate = "Player";
// The follow camera sits behind and above the impostor, looking down on it; with the landscape field of view this
// frames a few rooms of a stage around it.
constexpr glm::vec3 kCameraOffset{0.f, 26.f, -22.f};
constexpr float kCameraPitch = 50.f;

template <class Controller>
std::vector<engine::Handle<engine::GameObject>> TemplatesWith(engine::TemplateLibrary& library) {
  std::vector<engine::GameObject*> found;
  for (engine::GameObject* t : library.All())
    if (t->GetComponent<Controller>()) found.push_back(t);
  std::sort(found.begin(), found.end(),
            [](const engine::GameObject* a, const engine::GameObject* b) { return a->name() < b->name(); });
  std::vector<engine::Handle<engine::GameObject>> out;
  for (engine::GameObject* t : found) out.push_back(t->handle());
  return out;
}

CameraController& BuildCameraRig(engine::World& world, PlayerController& player) {
  engine::GameObject& rig = world.CreateGameObject("CameraRig");
  rig.SetActive(false);  // the controller wakes with its references in place
  auto& constraint = rig.AddComponent<engine::PositionConstraint>();
  constraint.AddSource(player.transform(), 1.f);
  auto& animator = rig.AddComponent<engine::Animator>();
  engine::GameObject& cameraObject = world.CreateGameObject("GameCamera", &rig);
  cameraObject.SetTag("MainCamera");
  cameraObject.transform().SetLocalPosition(kCameraOffset);
  cameraObject.transform().SetLocalEulerAngles({kCameraPitch, 0.f, 0.f});
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  engine::GameObject& shop = world.CreateGameObject("ShopCamera", &rig);
  shop.SetActive(false);
  engine::GameObject& minimap = world.CreateGameObject("MinimapCamera", &rig);
  minimap.SetActive(false);
  auto& seen = world.CreateGameObject("GameOverSeen", &rig).AddComponent<CameraAnimation>();
  auto& missions = world.CreateGameObject("GameOverMissions", &rig).AddComponent<CameraAnimation>();

  auto& controller = rig.AddComponent<CameraController>();
  controller.gameCamera = &camera;
  controller.gameCameraAnimator = &animator;
  controller.positionConstraint = &constraint;
  controller.shopCamera = shop.handle();
  controller.minimapCamera = minimap.handle();
  controller.gameoverCameraAnim = &seen;
  controller.gameoverCameraAnim2 = &missions;
  rig.SetActive(true);
  return controller;
}

}  // namespace

std::string StageSetup::Build(engine::World& world, bool) {
  engine::TemplateLibrary& library = engine::TemplateLibrary::Of(world);
  engine::GameObject* playerTemplate = library.Find(kPlayerTemplate);
  if (!playerTemplate || !playerTemplate->GetComponent<PlayerController>())
    return "templates/Player.json: no template \"Player\" with a PlayerController";

  // The joystick before the impostor, so the impostor reads this frame's joystick.
  world.CreateGameObject("InputManager").AddComponent<InputManager>();
  PlayerController* player = world.Instantiate(*playerTemplate).GetComponent<PlayerController>();
  BuildCameraRig(world, *player);

  engine::GameObject& environment = world.CreateGameObject("Environment");

  engine::GameObject& enemiesObject = world.CreateGameObject("EnemiesManager");
  enemiesObject.SetActive(false);
  auto& enemies = enemiesObject.AddComponent<EnemiesManager>();
  enemies.crewmateTemplates = TemplatesWith<CrewmateController>(library);
  enemies.goldKeeperTemplates = TemplatesWith<GoldKeeperController>(library);
  enemiesObject.SetActive(true);
  if (enemies.crewmateTemplates.empty()) return "templates: no crewmate template (a CrewmateController)";
  if (enemies.goldKeeperTemplates.empty()) return "templates: no gold keeper template (a GoldKeeperController)";

  engine::GameObject& coreObject = world.CreateGameObject("GameCoreManager");
  coreObject.SetActive(false);
  auto& core = coreObject.AddComponent<GameCoreManager>();
  core.player = player;
  core.enemies = &enemies;
  core.enviroiment = &environment.transform();
  coreObject.SetActive(true);
  return "";
}
