#pragma once
// One attack with the equipped weapon: plays "Attack", deals the hit once when the attack's progress reaches
// `attackTiming`, and is abandoned (no hit if it had not landed yet) when the joystick moves, unless attacks start
// on entering reach (autoKillInRange 2).
#include <functional>

#include "characters/TimerFiniteState.h"
#include "core/GameTypes.h"
#include "data/AttackData.h"
#include "engine/anim/Animator.h"

class AttackingFiniteState : public TimerFiniteState {
 public:
  AttackingFiniteState(Character& owner, FiniteStateMachine& machine, const AttackData& ad);

  AttackType attackType;
  std::function<void(AttackType)> OnAttack;  // the hit; does nothing until set
  bool isAttacked = false;
  float attackTiming;
  float attackSpeed;

  static constexpr int attackParam = engine::Animator::StringToHash("Attack");
  static constexpr int attackTypeParam = engine::Animator::StringToHash("AttackType");
  static constexpr int interuptAttackParam = engine::Animator::StringToHash("InteruptAttack");
  static constexpr int attackSpeedParam = engine::Animator::StringToHash("AttackSpeed");
  static constexpr float kMinDurationSpeed = 0.5f;

  // The attack's length in seconds for a weapon.
  static float DurationOf(const AttackData& ad);

  void Enter() override;
  void DoUpdate() override;
  void Exit() override;
  // Abandons the attack: "InteruptAttack", then OnDone.
  void Cancel();
};
