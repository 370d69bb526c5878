#pragma once
// The object layers a stage is built on: floors on "Ground", walls on "Wall" (together the environment that NPC view
// rays stop at), vent and chest trigger areas on "Interact", which only the player should reach. Defined once per
// world before stage templates are built.
#include <cstdint>

#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/scene/Layers.h"

class StageLayers {
 public:
  static constexpr const char* kGround = "Ground";
  static constexpr const char* kWall = "Wall";
  static constexpr const char* kInteract = "Interact";

  // Gives the three names a layer each (kept when they already have one).
  static void Define(engine::Layers& layers);
  // The environment layers ("Ground" and "Wall"): the mask for the NPC view rays (`enviMask`).
  static std::uint32_t EnvironmentMask(const engine::Layers& layers);
  // Lets the "Interact" layer meet `playerLayer` only, so nothing but the player sets off a vent or a chest.
  static void IsolateInteract(engine::LayerCollisionMatrix& matrix, const engine::Layers& layers, int playerLayer);
};
