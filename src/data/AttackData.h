#pragma once
// The attack of one weapon: its kind, its length and the moment of the hit. Authored per weapon in the weapon
// catalogue; read by the player's attacking state.
#include "core/GameTypes.h"

struct AttackData {
  AttackType attackType = AttackType::Normal;
  float attackCircle = 1.f;    // seconds of one attack at speed 1
  float attackTiming = 0.25f;  // fraction 0..1 of the attack at which the hit is dealt
  float attackSpeed = 1.f;     // playback speed; the attack lasts attackCircle / max(attackSpeed, 0.5) seconds

  bool operator==(const AttackData&) const = default;
};
