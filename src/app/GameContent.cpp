/*
 * Prepares a world for the game's authored content: component types first, then layers, then the
 * files, because templates refer to component types by name. Registration is shared by the whole
 * process, while layers and libraries belong to one world and are filled again for each. Each
 * loader adds to one common problem list instead of stopping, and the report carries that list
 * with the counts.
 */
#include "app/GameContent.h"

#include <mutex>

#include "ads/AdsManager.h"
#include "audio/AudioComponents.h"
#include "characters/CharacterComponents.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ModelLibrary.h"
#include "engine/storage/AssetsFolder.h"
#include "engine/storage/BuiltInResources.h"
#include "engine/templates/EngineComponents.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/UIComponents.h"
#include "engine/util/Log.h"
#include "flow/FlowComponents.h"
#include "npc/NpcComponents.h"
#include "npc/NpcLayers.h"
#include "outcome/OutcomeComponents.h"
#include "ui/UIShellComponents.h"
#include "ui/screens/ScreenComponents.h"
#include "world/WorldComponents.h"
#include "world/live/LiveWorldComponents.h"
#include "world/stagemap/StageLayers.h"
#include "world/stagemap/StageMapLoader.h"

void RegisterGameComponents() {
  static std::once_flag once;
  // Later calls do nothing, and a call from another thread waits until the first has finished, so
  // no caller goes on with half the types registered.
  std::call_once(once, [] {
    engine::RegisterEngineComponents();
    engine::RegisterUIComponents();
    RegisterWorldComponents();
    RegisterCharacterComponents();
    RegisterNpcComponents();
    RegisterLiveWorldComponents();
    RegisterOutcomeComponents();
    RegisterFlowComponents();
    RegisterAudioComponents();
    RegisterUIShellComponents();
    RegisterScreenComponents();
    AdsManager::RegisterComponents();
  });
}

void DefineGameLayers(engine::World& world) {
  engine::Layers& layers = world.layers();
  StageLayers::Define(layers);
  const int playerLayer = layers.Define("Player");
  // Needs the Player layer's index, so that layer is defined just before; the stage layers must
  // exist by then too.
  StageLayers::IsolateInteract(world.system<engine::PhysicsWorld>().layerMatrix(), layers, playerLayer);
  NpcLayers::Define(layers, world.system<engine::PhysicsWorld>().layerMatrix());
}

ContentReport LoadAuthoredContent(engine::World& world) {
  RegisterGameComponents();
  ContentReport report;
  DefineGameLayers(world);

  engine::TemplateLibrary& library = engine::TemplateLibrary::Of(world);
  // Stage maps and JSON templates go into the same library, under the prefixes "stages/" and
  // "templates/".
  report.stages = StageMapLoader::LoadFolder(library, engine::AssetsFolder::File("stages"), "stages/", report.problems);
  report.templates = library.LoadJsonFolder(engine::AssetsFolder::File("templates"), "templates/", report.problems);
  report.models =
      engine::ModelLibrary::Of(world).LoadFolder(engine::AssetsFolder::File("models"), "models/", report.problems);
  report.animations = engine::AnimationLibrary::Of(world).LoadFolder(engine::AssetsFolder::File("animations"),
                                                                     "animations/", report.problems);
  // Effects are only listed here; the sound manager decodes each the first time it is played.
  report.sounds = static_cast<int>(engine::BuiltInResources::List("Sounds").size());
  // Logged once all loaders have run, so a single start-up shows the problems of every folder.
  for (const engine::AssetProblem& problem : report.problems) engine::Log::Error("[Content] " + problem.Text());
  return report;
}
