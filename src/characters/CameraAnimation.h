#pragma once
// A prepared camera move of the game-over presentation, on an object of its own. The camera rig plays or pauses it;
// its keys belong to the scene content, so here it only keeps whether it plays.
#include "engine/scene/Component.h"

class CameraAnimation : public engine::ComponentT<CameraAnimation> {
 public:
  bool isPlaying = false;
  void Play() { isPlaying = true; }
  void Pause() { isPlaying = false; }
};
