/*
 * Fills a world with the objects gameplay needs, in an order where each step finds what it depends
 * on. Templates are looked up in the world's library and checked before use; a missing one ends
 * the build with an error text instead of a crash later. The player comes first because the camera
 * rig follows its transform, and the core manager comes last because it is handed the player, the
 * enemies manager and the environment.
 */
#include "flow/StageSetup.h"

#include <algorithm>
#include <vector>

#include "characters/CameraController.h"
#include "characters/InputManager.h"
#include "characters/PlayerController.h"
#include "engine/anim/PositionConstraint.h"
#include "engine/scene/HandleImpl.h"
#include "engine/templates/TemplateLibrary.h"
#include "flow/GameCoreManager.h"
#include "npc/CrewmateController.h"
#include "npc/GoldKeeperController.h"
#include "world/live/EnemiesManager.h"

namespace {

constexpr const char* kPlayerTemplate = "Player";
// The follow camera's framing (offset, pitch, fields of view) is authored in this template.
constexpr const char* kCameraRigTemplate = "CameraRig";

// The library's own order is not relied on: sorting by name gives the same list for the same set
// of templates. An empty list is a valid result here; Build decides that it is an error.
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

// The rig follows the impostor through its position constraint's first source.
std::string BuildCameraRig(engine::World& world, engine::TemplateLibrary& library, PlayerController& player) {
  engine::GameObject* rigTemplate = library.Find(kCameraRigTemplate);
  // Both components are checked on the template, so the constraint can be used on the copy below
  // without another test.
  if (!rigTemplate || !rigTemplate->GetComponent<CameraController>() ||
      !rigTemplate->GetComponent<engine::PositionConstraint>())
    return "templates/CameraRig.json: no template \"CameraRig\" with a CameraController and a PositionConstraint";
  engine::GameObject& rig = world.Instantiate(*rigTemplate);
  rig.GetComponent<engine::PositionConstraint>()->AddSource(player.transform(), 1.f);
  rig.SetActive(true);
  return "";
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
  if (std::string error = BuildCameraRig(world, library, *player); !error.empty()) return error;

  engine::GameObject& environment = world.CreateGameObject("Environment");

  engine::GameObject& enemiesObject = world.CreateGameObject("EnemiesManager");
  // The object stays inactive while its component is added and the template lists are filled, so
  // the manager does not become active with empty lists.
  enemiesObject.SetActive(false);
  auto& enemies = enemiesObject.AddComponent<EnemiesManager>();
  enemies.crewmateTemplates = TemplatesWith<CrewmateController>(library);
  enemies.goldKeeperTemplates = TemplatesWith<GoldKeeperController>(library);
  enemiesObject.SetActive(true);
  if (enemies.crewmateTemplates.empty()) return "templates: no crewmate template (a CrewmateController)";
  if (enemies.goldKeeperTemplates.empty()) return "templates: no gold keeper template (a GoldKeeperController)";

  engine::GameObject& coreObject = world.CreateGameObject("GameCoreManager");
  coreObject.SetActive(false);
  // Same pattern as the enemies manager: the references are set before the object is switched on.
  // The handed-over environment object is still empty at this point.
  auto& core = coreObject.AddComponent<GameCoreManager>();
  core.player = player;
  core.enemies = &enemies;
  core.enviroiment = &environment.transform();
  coreObject.SetActive(true);
  return "";
}
