#pragma once
// The impostor: moves with its rigid body at the joystick's speed, keeps the NPCs whose reach area holds it as
// targets, attacks them with the equipped weapon's timing (the victim kills itself on OnAttackTarget), searches
// chests, disguises itself while the hide buff runs, travels through vents and plays the end-of-stage poses. The
// stage controller owns the one instance and calls its public operations; everything else reaches it by events.
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "characters/Character.h"
#include "characters/ScareFiniteState.h"
#include "characters/WaitingFiniteState.h"
#include "characters/states/AttackingFiniteState.h"
#include "characters/states/EjectFiniteState.h"
#include "characters/states/HideFiniteState.h"
#include "characters/states/PlayerStandingFiniteState.h"
#include "characters/states/ResearchItemFiniteState.h"
#include "characters/states/UseItemFiniteState.h"
#include "characters/states/VictoryFiniteState.h"
#include "core/EventParam.h"
#include "data/AttackData.h"
#include "engine/routine/Routine.h"
#include "engine/scene/FieldList.h"

class PlayerController : public CharacterT<PlayerController> {
 public:
  PlayerController() = default;
  // Settings and scene references are copied; states and targets belong to the instance.
  PlayerController(const PlayerController& other);

  // Settings.
  float maxSpeed = 5.f;           // world units per second at full joystick
  float attackDashTime = 0.25f;   // seconds of the dash toward the target
  float teleportMoveTime = 0.5f;  // seconds of the flight of a vent trip or a jump
  float researchTime = 3.f;       // seconds to search a chest
  engine::Handle<engine::GameObject> victoryGroup;
  engine::Handle<engine::Transform> hiddenObj;  // its children are the disguise props

  static constexpr float kResetSlideLimit = 3.f;  // farther from the start than this, the player jumps back
  static constexpr float kResetMoveTime = 0.5f;
  static constexpr float kTurnTime = 0.5f;
  static constexpr float kDashMinDistance = 0.5f;
  static constexpr float kDashSampleFraction = 0.75f;
  static constexpr float kDashSampleRadius = 0.2f;
  static constexpr float kWaitAfterReset = 0.5f;
  static constexpr float kTurnDirectionMin = 0.1f;

  // States.
  std::shared_ptr<PlayerStandingFiniteState> standingState;
  std::shared_ptr<AttackingFiniteState> attackingState;
  std::shared_ptr<WaitingFiniteState> waitingState;
  std::shared_ptr<VictoryFiniteState> victoryState;
  std::shared_ptr<EjectFiniteState> ejectState;
  std::shared_ptr<ScareFiniteState> scareState;
  std::shared_ptr<UseItemFiniteState> useItemState;
  std::shared_ptr<ResearchItemFiniteState> researchItemState;
  std::shared_ptr<HideFiniteState> hideState;

  glm::vec3 velocity{0.f};  // the body's velocity as read at the start of the last Move
  engine::Handle<engine::GameObject> target;
  std::vector<engine::Handle<engine::GameObject>> targetInRange;  // in the order entered, no duplicates
  int enemyLayer = -1;                                            // index of the layer "Enemy": living NPCs

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Called by the stage controller.
  void DoLoad();
  void ResetAll() override;
  void Victory() override;
  void Eject();
  void Scare();
  void UseItem();
  void CancelAttack();
  void TeleportTo(glm::vec3 destination, std::function<void()> onDone = {});
  void JumpTo(glm::vec3 destination);

  // Called by the weapon display and the states.
  void DoPreviewAttack(const AttackData& attackData);
  void LookAtTarget();
  void OnAttack(AttackType attackType);
  void Move(float speed, glm::vec3 direction) override;
  void GoToPoint(glm::vec3 destination) override;  // throws: the player never walks by itself
  void DoHidden(bool active);

  bool IsStanding() const { return standingState && CurrentState() == standingState.get(); }
  bool IsAttackable(const engine::GameObject& npc) const { return npc.layer() == enemyLayer; }

  static void DescribeFields(engine::FieldList<PlayerController>& f);

 private:
  void OnUIAttackClick(const EventParam& param);
  void OnEnemyScanDie(const EventParam& param);
  void OnPlayerInSide(const EventParam& param);
  void OnPlayerOutSide(const EventParam& param);
  void OnEnemyDie(const EventParam& param);
  void OnItemEnter(const EventParam& param);
  void OnBuffActive(const EventParam& param);
  void OnBuffUpdate(const EventParam& param);
  void OnBuffDeActive(const EventParam& param);
  void OnTouchUp();

  void RegisterListeners(bool on);
  void ChangeTo(const std::shared_ptr<FiniteState>& state) { fsm.ChangeState(state); }
  bool CanTravel() const;
  void RemoveTarget(const engine::GameObject* npc);
  void DashToward(glm::vec3 targetPosition);
  void TurnTo(glm::vec3 eulerDegrees, float delay, std::function<void()> onDone);
  engine::Routine DoPreview(AttackData attackData);
  AttackData CurrentAttackData() const;
};
