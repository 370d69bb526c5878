/*
 * Ties each audio component type to the name string under which the engine's component registry
 * finds it.
 */
#include "audio/AudioComponents.h"

#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "audio/UIToggle.h"
#include "engine/scene/ComponentRegistry.h"

void RegisterAudioComponents() {
  engine::ComponentRegistry& r = engine::ComponentRegistry::Instance();
  r.Register<SoundManager>("SoundManager");
  r.Register<MusicManager>("MusicManager");
  r.Register<UIToggle>("UIToggle");
}
