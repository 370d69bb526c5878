#pragma once
// Common base of the NPCs (crewmates and gold keepers): walks with the navigation agent on its object, dies when the
// player's hit names it, can be hidden as a body or ejected after a vote, is slowed by the light-off item, and starts
// or resumes its schedule chain when play starts or a vote ends. Spawned from the object pool and set up by the
// population manager (Init, then InitSchedule); updated by the character base (game clock, Play only).
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "characters/Character.h"
#include "core/EventParam.h"
#include "core/GameState.h"
#include "core/GameTypes.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/templates/TemplateRefs.h"
#include "world/SchedulePoint.h"

class EnemyController : public Character {
 public:
  static constexpr const char* ENEMY_LAYER = "Enemy";
  static constexpr const char* DIE_LAYER = "Die";
  static constexpr const char* DIE_HIDDEN_LAYER = "DieHidden";
  // Light-off never slows an NPC below this share of its base speed (two clicks would stop it, three reverse it).
  static constexpr float kMinSpeedShare = 0.1f;
  static constexpr float kHideDelay = 1.f;      // seconds before a hidden body sinks
  static constexpr float kHideDuration = 0.5f;  // seconds of sinking
  static constexpr float kHideDepth = -2.f;     // local height of the sunk body group

  EnemyController() = default;
  EnemyController(const EnemyController& other);

  int id = 0;  // identity in votes; a template value
  bool isHiddenDead = false;
  engine::Handle<engine::MeshRenderer> rend;  // first renderer under the animator's object
  engine::Handle<engine::NavMeshAgent> agent;
  float agentSpeed = 0.f;  // the agent's speed at creation (base speed)
  engine::Handle<engine::Transform> dieGroup;
  engine::Handle<engine::GameObject> dieObjNormal, dieObjGun, dieObjBazooka, walkParticle, miniMap;
  std::vector<engine::Handle<SchedulePoint>> schedules;
  float offetSpeedWhenLightOff = -0.5f;  // share of agentSpeed
  float offetSpeedWhenFear = 0.5f;
  std::vector<std::shared_ptr<FiniteState>> allStates;  // the schedule chain
  std::shared_ptr<FiniteState> finish;                  // its last state
  std::shared_ptr<FiniteState> lastState;               // where a vote's end returns to

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Back to a fresh NPC at (position.x, 0, position.z); posts OnEnemyInit with this object.
  void Init(glm::vec3 position);
  // Stores the points and empties the chain; the kinds build their chains on top. The chain is not started here.
  virtual void InitSchedule(const std::vector<engine::Handle<SchedulePoint>>& points);
  // Each kind's reaction to a death (OnEnemyDie with a MessageEnemyDie).
  virtual void OnEnemyDieHandle(const EventParam& param) = 0;

  void DoHit(AttackType attackType);
  void DoHidden();
  void DoEjected();
  // agent speed += agentSpeed × offset, never below kMinSpeedShare × agentSpeed; only ResetAll restores the base.
  void DoChangeSpeed(float offset);

  void ResetMoveParams() override;
  void GoToPoint(glm::vec3 destination) override;
  // NPCs walk with their agent only; throws "not implemented".
  void Move(float speed, glm::vec3 direction) override;
  void ResetAll() override;

  // Puts the NPC object and its body objects on the named layer.
  void SetBodyLayer(const char* layerName);

  template <class T>
  static void DescribeEnemyFields(engine::FieldList<T>& f);

 protected:
  // The chain's last state, built once at creation.
  virtual std::shared_ptr<FiniteState> BuildFinish() = 0;
  // Changes to `state`, or restarts the chain when there is none.
  void ReturnTo(const std::shared_ptr<FiniteState>& state);
  // A fear that, when done, hands over to `after` (or returns to where it began when `after` is empty and
  // `returnWhenDone` is set). The state it began in is its return state; a fear interrupting a fear inherits that
  // one's, so a crewmate frightened over and over still gets back to its work.
  std::shared_ptr<FiniteState> BuildFear(bool returnWhenDone);
  // The state to come back to after an interruption of the current one (a fear's own return state).
  std::shared_ptr<FiniteState> ResumableState() const;

  virtual void OnStateChanged(GameState current, GameState last);
  std::string ListenerKey() const;

 private:
  void OnAttackTarget(const EventParam& param);
  void OnLightOff();
  void ShowBody(AttackType attackType);
};

template <class T>
void EnemyController::DescribeEnemyFields(engine::FieldList<T>& f) {
  f.Add("id", &EnemyController::id);
  f.AddCustom("anim", [](T& c, const nlohmann::json& v) { return engine::TemplateRefs::Read(v, c.anim); });
  f.Add("offetSpeedWhenLightOff", &EnemyController::offetSpeedWhenLightOff);
  f.Add("offetSpeedWhenFear", &EnemyController::offetSpeedWhenFear);
  f.AddCustom("dieGroup", [](T& c, const nlohmann::json& v) { return engine::TemplateRefs::Read(v, c.dieGroup); });
  f.AddCustom("dieObjNormal",
              [](T& c, const nlohmann::json& v) { return engine::TemplateRefs::Read(v, c.dieObjNormal); });
  f.AddCustom("dieObjGun", [](T& c, const nlohmann::json& v) { return engine::TemplateRefs::Read(v, c.dieObjGun); });
  f.AddCustom("dieObjBazooka",
              [](T& c, const nlohmann::json& v) { return engine::TemplateRefs::Read(v, c.dieObjBazooka); });
  f.AddCustom("walkParticle",
              [](T& c, const nlohmann::json& v) { return engine::TemplateRefs::Read(v, c.walkParticle); });
  f.AddCustom("miniMap", [](T& c, const nlohmann::json& v) { return engine::TemplateRefs::Read(v, c.miniMap); });
}
