#pragma once
// Which colliders count as the impostor for the stage's areas (vents, chests, gold, an NPC's reach and flee areas):
// only the impostor's own body, tagged "Player". Layers alone are not enough: other NPCs and the impostor's exposure
// capsule ("AttackTag") overlap the same areas.
#include <string_view>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

struct ImpostorTag {
  static constexpr std::string_view kTag = "Player";

  static bool Matches(const engine::GameObject& object) { return object.CompareTag(kTag); }
  static bool Matches(const engine::Collider& other) { return Matches(other.gameObject()); }
};
