#pragma once
// Message records carried as bus payloads and as game state data. Plain records, created by the poster and copied
// with the post; scene objects are weak handles (absent once destroyed).
#include <glm/glm.hpp>

#include "core/EventID.h"
#include "core/GameTypes.h"
#include "engine/scene/GameObject.h"

class FiniteState;

using ObjectRef = engine::Handle<engine::GameObject>;

struct MessageAttack {
  AttackType attackType = AttackType::Normal;
  ObjectRef attacker;
  ObjectRef victim;
};

struct MessageBuff {
  EventID eventID = EventID::None;
  float process = 0.f;  // elapsed / totalTime; only on OnBuffUpdate
  float elapsed = 0.f;
  float totalTime = 0.f;
};

struct MessageEnemyDie {
  ObjectRef go;
  AttackType attack = AttackType::None;  // None when voted out
};

struct MessageEnemyFlee {
  ObjectRef target;
  ObjectRef self;
};

struct MessageEnemyScanDie {
  ObjectRef scanner;
  ObjectRef victim;
  bool playerScanned = false;
};

struct MessageFSMUpdate {
  MessageFSMUpdate() = default;
  // The four values in their fixed order; `process` is not taken as given but follows from elapsed and total:
  // elapsed / total (a total of 0 or less divides by 1), clamped to 0..1, so every poster reports it alike.
  MessageFSMUpdate(FiniteState* state_, float process_, float elapsed_, float total_);
  static float Process(float elapsed, float total);
  FiniteState* state = nullptr;
  float process = 0.f;
  float elapsed = 0.f;
  float total = 0.f;
};

struct MessageGoldSpawn {
  glm::vec3 position{0.f};
  glm::vec3 velocity{0.f};
};

struct MessageTeleport {
  MessageTeleport() = default;
  MessageTeleport(int index_, glm::vec3 position_) : index(index_), position(position_) {}
  int index = 0;
  glm::vec3 position{0.f};
};

struct MessageGSOver {
  GameMode gameMode = GameMode::Normal;
  EventID eventID = EventID::None;
};

struct MessageGSReady {
  int stageIndex = 0;
  int enemyTotal = 0;
  int missionTotal = 0;
  GameMode gameMode = GameMode::Normal;
  int goldTotal = 0;
};

struct MessageGSVote {
  VoteMode voteMode = VoteMode::None;
  int reporterId = 0;
  ObjectRef victim;
};
