#pragma once
// One effect emitter: a child scene object of its own carrying one audio source. Plain record; the scene owns the
// object, so the handles read absent once it is gone.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

class SoundObj {
 public:
  // Makes the object `name` under `parent` with its source.
  SoundObj(const std::string& name, engine::GameObject& parent);

  engine::Handle<engine::GameObject> gameObject;
  engine::Handle<engine::AudioSource> aSource;
};
