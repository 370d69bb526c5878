/*
 * Builds one game object for music and one for effects. The music object gets its looping source
 * before its manager, whose Awake looks for a source on the same object.
 */
#include "audio/AudioSetup.h"

#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"

AudioManagers AudioSetup::Build(engine::World& world) {
  AudioManagers managers;
  engine::GameObject& music = world.CreateGameObject("MusicManager");
  music.AddComponent<engine::AudioSource>().SetLoop(true);
  managers.music = &music.AddComponent<MusicManager>();
  managers.music->startTrack = kMainTrack;
  managers.sound = &world.CreateGameObject("SoundManager").AddComponent<SoundManager>();
  return managers;
}
