/*
 * Steps a character's state machine from the frame loop and wraps its animator and rigidbody.
 * Awake has to come first: it caches the transform, empties the machine and finds the components
 * that the scene did not set. Update and FixedUpdate then run the current state as far as the game
 * state allows.
 */
#include "characters/Character.h"

#include <stdexcept>

#include "characters/FiniteState.h"
#include "characters/ScareFiniteState.h"
#include "core/EventDispatcher.h"
#include "core/GameStateManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

// tf is left out because it would point at the source's transform; it stays null until Awake sets
// it.
Character::Character(const Character& other)
    : engine::Component(other), isDead(other.isDead), fsm(other.fsm), rigid(other.rigid), anim(other.anim) {}

void Character::Awake() {
  tf = &transform();
  fsm.Clear();
  if (!anim) anim = gameObject().GetComponentInChildren<engine::Animator>(true);
  if (!rigid) rigid = gameObject().GetComponent<engine::Rigidbody>();
  if (!anim) throw std::runtime_error(gameObject().name() + " => Animator is not exist!!!");
}

void Character::Update() {
  // Held locally: a state's own step may replace it in the machine.
  std::shared_ptr<FiniteState> state = fsm.CurrentState();
  const GameState game = GameStateManager::CurrentState();
  if (game == GameState::Idle || game == GameState::Init) {
    if (state && state->RunsWhileStageResets()) state->DoUpdate();
    return;
  }
  if (game == GameState::Voting) {
    // The cast gives null for a missing state as well as for another kind, so both are skipped
    // during a vote.
    if (dynamic_cast<ScareFiniteState*>(state.get())) state->DoUpdate();
    return;
  }
  if (game != GameState::Play) return;
  if (state) state->HandleInput();
  // HandleInput may have switched states; reading the machine again lets the new state update in
  // this same frame.
  state = fsm.CurrentState();
  if (state) state->DoUpdate();
}

void Character::FixedUpdate() {
  if (GameStateManager::CurrentState() != GameState::Play) return;
  if (std::shared_ptr<FiniteState> state = fsm.CurrentState()) state->DoFixedUpdate();
}

// A velocity of (3, -2, 1) becomes (0, -2, 0), so a falling character keeps falling.
void Character::ResetMoveParams() {
  if (rigid) rigid->SetVelocity(glm::vec3(0.f, rigid->velocity().y, 0.f));
  SetAnimationFloat(speedParam, 0.f, true);
}

// Clears the vertical velocity as well, unlike ResetMoveParams.
void Character::GoToPoint(glm::vec3 /*destination*/) {
  if (rigid) rigid->SetVelocity(glm::vec3(0.f));
}

void Character::TurnMesh(bool on) { EventDispatcherExtension::PostEvent(*this, EventID::OnMeshTurn, on); }

void Character::ResetAll() { ResetMoveParams(); }

void Character::SetAnimationFloat(int param, float value, bool force) {
  if (!anim) return;
  if (force)
    anim->SetFloat(param, value);
  else
    anim->SetFloat(param, value, kAnimationDampTime, world().time().deltaTime());
}

// An integer argument selects this overload, which has no damping: passing 0 acts at once, while
// 0.f without force is damped.
void Character::SetAnimationFloat(int param, int value) {
  if (anim) anim->SetFloat(param, static_cast<float>(value));
}

void Character::SetAnimationBool(int param, bool value) {
  if (anim) anim->SetBool(param, value);
}

void Character::TriggerAnimation(int param) {
  if (anim) anim->SetTrigger(param);
}

void Character::ResetTriggerAnimation(const std::vector<int>& params) {
  if (!anim) return;
  for (int param : params) anim->ResetTrigger(param);
}

engine::AnimatorStateInfo Character::GetStateInfo() const {
  return anim ? anim->GetCurrentAnimatorStateInfo(0) : engine::AnimatorStateInfo{};
}
