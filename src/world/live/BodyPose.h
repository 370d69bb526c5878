#pragma once
// Lays the body an NPC leaves in the pose of the death that left it: struck down by hand, knife or katana, thrown
// by a shot, or flung and flattened by a blast. It sits on the body object that every death shows and writes the
// kind ("DieType") on that object's own animator, which the body's clip set reads, and turns the bodies' group so
// the body falls across the stage camera's view. A pooled NPC's body starts over each time it is shown.
#include "core/EventParam.h"
#include "core/GameTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "npc/DieType.h"

class EnemyController;
namespace engine {
class Animator;
}

class BodyPose : public engine::ComponentT<BodyPose> {
 public:
  static constexpr const char* kDieTypeParam = "DieType";

  static DieType KindOf(AttackType attack);
  DieType pose() const { return pose_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnEnemyDie(const EventParam& param);
  void Lay(DieType kind);
  void FaceAcrossTheView();

  engine::Handle<engine::Animator> animator_;
  engine::Handle<EnemyController> npc_;
  DieType pose_ = DieType::NORMAL;
};
