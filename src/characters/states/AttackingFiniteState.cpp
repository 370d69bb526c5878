/*
 * Times one attack on the base timer, faces the target until the hit and passes the hit to
 * OnAttack. Moving the joystick or calling Cancel ends it early through the same OnDone as a
 * normal finish.
 */
#include "characters/states/AttackingFiniteState.h"

#include <algorithm>

#include "characters/Character.h"
#include "characters/PlayerController.h"
#include "characters/states/PlayerInput.h"

namespace {
const std::function<void(AttackType)>& NoHit() {
  static const std::function<void(AttackType)> nothing = [](AttackType) {};
  return nothing;
}
}  // namespace

float AttackingFiniteState::DurationOf(const AttackData& ad) {
  // Speeds below 0.5 count as 0.5 here: a circle of 1 at speed 0.25 lasts 2 s, not 4.
  return ad.attackCircle / std::max(ad.attackSpeed, kMinDurationSpeed);
}

AttackingFiniteState::AttackingFiniteState(Character& owner, FiniteStateMachine& machine, const AttackData& ad)
    : TimerFiniteState(owner, machine, DurationOf(ad)),
      attackType(ad.attackType),
      OnAttack(NoHit()),
      attackTiming(ad.attackTiming),
      attackSpeed(ad.attackSpeed) {}

void AttackingFiniteState::Enter() {
  TimerFiniteState::Enter();
  isAttacked = false;
  character->SetAnimationFloat(attackTypeParam, static_cast<int>(attackType));
  character->SetAnimationFloat(attackSpeedParam, attackSpeed, true);
  character->ResetTriggerAnimation({attackParam, interuptAttackParam});
  character->TriggerAnimation(attackParam);
}

void AttackingFiniteState::DoUpdate() {
  TimerFiniteState::DoUpdate();
  if (!isAttacked) {
    if (process() >= attackTiming) {
      // Set before the callback runs, so the hit can't land twice.
      isAttacked = true;
      std::function<void(AttackType)> hit = OnAttack;
      if (hit) hit(attackType);
    }
    if (auto* player = dynamic_cast<PlayerController*>(character)) player->LookAtTarget();
  }
  if (PlayerInput::IsMoving() && PlayerInput::AutoKillInRange() != 2) Cancel();
}

void AttackingFiniteState::Exit() {
  TimerFiniteState::Exit();
  character->ResetTriggerAnimation({attackParam});
}

void AttackingFiniteState::Cancel() {
  character->TriggerAnimation(interuptAttackParam);
  // Stops the timer from reporting the end a second time.
  isTimeOut = true;
  InvokeDone();
}
