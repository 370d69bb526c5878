#pragma once
// One participant of a vote: the impostor (id 0), nobody (id -1, the wheel's own entry) or a crewmate identity (the
// NPC's id; several NPCs of a stage may share one). `color` paints the participant's wheel segment and picture.
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Sprite.h"

struct VoteData {
  static constexpr int kPlayerId = 0;
  static constexpr int kNobodyId = -1;

  int id = 0;
  std::string name;
  engine::Sprite sprite;
  glm::vec4 color{1.f};
  float rate = 0.f;  // chance weight in percent, set before each spin
  int voteTime = 0;  // second of the voting phase at which a crewmate announces its vote
};
