/*
 * Creates the emitter's object in its parent's world, adds the audio source and keeps handles to
 * both.
 */
#include "audio/SoundObj.h"

#include "engine/scene/World.h"

SoundObj::SoundObj(const std::string& name, engine::GameObject& parent) {
  engine::GameObject& go = parent.world().CreateGameObject(name, &parent);
  gameObject = go.handle();
  aSource = &go.AddComponent<engine::AudioSource>();
}
