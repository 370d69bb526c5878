#pragma once
// The object layers of the NPCs and their sensing, defined once per world with the stage layers:
// - "Enemy" (a living NPC's body), "Die" (a visible body), "DieHidden" (a hidden body) on the NPC object;
// - "Player" (the impostor's body) and "Exposure" (its exposure capsule, tagged "AttackTag");
// - "ViewArea" meets only "Die" and "Exposure"; "ReachArea" and "FleeArea" meet only "Player".
// The view rays (`enviMask`) stop at "Wall", "Die" and "Exposure", so living NPCs and hidden bodies neither
// take part in a view area nor block a look.
#include <cstdint>

#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/scene/Layers.h"

class NpcLayers {
 public:
  static constexpr const char* kPlayer = "Player";
  static constexpr const char* kExposure = "Exposure";
  static constexpr const char* kViewArea = "ViewArea";
  static constexpr const char* kReachArea = "ReachArea";
  static constexpr const char* kFleeArea = "FleeArea";

  // Gives every name above (and the three NPC layers) a layer, keeping ones that exist, and sets which meet.
  static void Define(engine::Layers& layers, engine::LayerCollisionMatrix& matrix);
  // "Wall", "Die" and "Exposure": what a view ray can hit.
  static std::uint32_t ViewRayMask(const engine::Layers& layers);
};
