#include "world/live/BodyPose.h"

#include <cmath>

#include "core/EventDispatcher.h"
#include "core/Messages.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "npc/EnemyController.h"

DieType BodyPose::KindOf(AttackType attack) {
  switch (attack) {
    case AttackType::Pistol:
      return DieType::GUN;
    case AttackType::Bazooka:
      return DieType::BAZOOKA;
    default:
      return DieType::NORMAL;
  }
}

void BodyPose::Awake() {
  animator_ = gameObject().GetComponent<engine::Animator>();
  if (!animator_) animator_ = &gameObject().AddComponent<engine::Animator>();
  npc_ = gameObject().GetComponentInParent<EnemyController>();
}

void BodyPose::OnEnable() {
  // Until the death names its kind (in the same frame), the body falls as from a blow.
  Lay(DieType::NORMAL);
  FaceAcrossTheView();
  EventDispatcherExtension::RegisterListener(*this, EventID::OnEnemyDie,
                                             EventCallback::Of(this, &BodyPose::OnEnemyDie));
}

void BodyPose::OnDisable() {
  EventDispatcherExtension::RemoveListener(*this, EventID::OnEnemyDie, EventCallback::Of(this, &BodyPose::OnEnemyDie));
}

void BodyPose::OnEnemyDie(const EventParam& param) {
  const MessageEnemyDie* msg = param.As<MessageEnemyDie>();
  if (msg && npc_ && msg->go.get() == &npc_->gameObject()) Lay(KindOf(msg->attack));
}

void BodyPose::FaceAcrossTheView() {
  if (!npc_ || !npc_->dieGroup) return;
  // The stage camera looks along +z from above: a body stretched along z would be foreshortened into something
  // that looks like a crewmate standing. Bodies fall backwards, so turn the group (the body and its mark) to the
  // quarter turn nearer to the crewmate's own heading, and it falls across the screen.
  const float heading = npc_->transform().eulerAngles().y;
  const float across = std::remainder(heading - 90.f, 360.f);
  npc_->dieGroup->SetEulerAngles({0.f, std::abs(across) <= 90.f ? 90.f : 270.f, 0.f});
}

void BodyPose::Lay(DieType kind) {
  pose_ = kind;
  if (animator_) animator_->SetFloat(kDieTypeParam, static_cast<float>(static_cast<int>(kind)));
}
