/*
 * Registers six component types with the shared registry, each under a text name.
 */
#include "characters/CharacterComponents.h"

#include "characters/CameraAnimation.h"
#include "characters/CameraController.h"
#include "characters/CharacterSkin.h"
#include "characters/CharacterWeapon.h"
#include "characters/InputManager.h"
#include "characters/PlayerController.h"
#include "engine/scene/ComponentRegistry.h"

void RegisterCharacterComponents() {
  engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
  // The text is the name by which templates refer to the type, so it must stay in step with them
  // even if the class is renamed.
  registry.Register<PlayerController>("PlayerController");
  registry.Register<InputManager>("InputManager");
  registry.Register<CameraController>("CameraController");
  registry.Register<CameraAnimation>("CameraAnimation");
  registry.Register<CharacterSkin>("CharacterSkin");
  registry.Register<CharacterWeapon>("CharacterWeapon");
}
