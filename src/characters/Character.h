#pragma once
// Base of the player's impostor and of every NPC: owns the character's state machine and drives it from the frame
// loop, gated by the global game state (timers run only in Play). Concrete characters derive through CharacterT.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "characters/FiniteStateMachine.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"

class FiniteState;

class Character : public engine::Component {
 public:
  Character() = default;
  // A copy (template instance) keeps its settings and scene references but gets its own empty machine; `tf` is
  // cached again when the copy is created in the scene.
  Character(const Character& other);

  engine::Transform* tf = nullptr;  // own transform, cached at creation
  bool isDead = false;
  FiniteStateMachine fsm;
  engine::Handle<engine::Rigidbody> rigid;  // from the scene, else from the same object
  engine::Handle<engine::Animator> anim;    // from the scene, else the first animator among the children

  static constexpr int speedParam = engine::Animator::StringToHash("Speed");
  static constexpr int resetParam = engine::Animator::StringToHash("Reset");

  FiniteState* CurrentState() const { return fsm.CurrentState().get(); }

  // The creation step; throws "<object name> => Animator is not exist!!!" when no animator is found. Controllers
  // extend it after the base part.
  void Awake() override;
  // The per-frame and physics steps drive the machine (see Character.cpp for the game-state gating).
  void Update() override;
  void FixedUpdate() override;

  // Stops horizontal motion (vertical velocity kept) and sets "Speed" to 0 at once.
  virtual void ResetMoveParams();
  // Base: stands still (the destination is ignored); NPCs walk with their navigation agent.
  virtual void GoToPoint(glm::vec3 destination);
  // Shows or hides the character's model (posts OnMeshTurn with `on`).
  virtual void TurnMesh(bool on);
  virtual void Move(float speed, glm::vec3 direction) = 0;
  virtual void ResetAll();
  virtual void Victory() {}

  // Without `force` the float is damped over 0.1 s with the frame's delta time.
  void SetAnimationFloat(int param, float value, bool force = false);
  void SetAnimationFloat(int param, int value);
  void SetAnimationBool(int param, bool value);
  void TriggerAnimation(int param);
  void ResetTriggerAnimation(const std::vector<int>& params);
  engine::AnimatorStateInfo GetStateInfo() const;

 protected:
  static constexpr float kAnimationDampTime = 0.1f;
};

// Gives a concrete character its clone through its copy constructor (Base: Character or an intermediate class).
template <class Derived, class Base = Character>
class CharacterT : public Base {
 public:
  using Base::Base;
  std::unique_ptr<engine::Component> CloneComponent() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};
