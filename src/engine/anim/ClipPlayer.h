#pragma once
// Poses a built model from its animation set (assets/animations, see docs/animations.md): each frame, after the game
// has set the animator's parameters, it picks the state the set's rules choose, advances it on the game clock,
// cross-fades from the pose before and turns, moves and scales the model's parts. It only reads the Animator (on its
// own object or a parent): parameters and triggers stay exactly as the game left them, so a run plays the same with
// or without it. Runs in LateUpdate in the window and headless alike (a few dozen parts per character).
// Without an animator every parameter reads as its default: a prop or a body on the floor plays its first state.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/AnimationSet.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Handle.h"

namespace engine {

class Animator;
class GameObject;

class ClipPlayer : public ComponentT<ClipPlayer> {
 public:
  std::string animations;  // the animation set's name (its file name without ".json")
  // A track of this part moves the player's own object (a prop that pops into place as a whole).
  static constexpr const char* kSelf = ".";

  static void DescribeFields(FieldList<ClipPlayer>& f) { f.Add("animations", &ClipPlayer::animations); }

  // One part's offset from its rest pose.
  struct PartPose {
    glm::vec3 rotate{0.f};
    glm::vec3 move{0.f};
    glm::vec3 scale{1.f};
  };

  // Starts the named state at once (no fade), `time` seconds in, and keeps it whatever the parameters say until
  // Release: previews and pictures. False when there is no such state.
  bool Play(const std::string& stateName, float time = 0.f);
  void Release() { pinned_ = false; }
  // The state playing, or empty before the first frame (or without a set).
  std::string currentState() const;
  float stateTime() const { return time_; }
  const AnimationSet* set() const { return set_; }

  // Shown again: the pose starts afresh from what the parameters say now (a prop pops in each time).
  void OnEnable() override { state_ = -1; }
  void LateUpdate() override;

 private:
  struct Bound {
    Handle<GameObject> part;
    glm::vec3 restPosition{0.f};
    glm::quat restRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 restScale{1.f};
  };
  struct SeenTrigger {
    int id;
    std::uint32_t fired;
  };

  bool Bind();
  void Choose(const Animator* animator);
  int ConditionalState(const Animator* animator) const;
  bool Holds(const std::vector<AnimationCondition>& conditions, const Animator* animator) const;
  bool Fired(int triggerId, const Animator* animator) const;
  void Enter(int state, bool fade);
  void Advance(float dt, const Animator* animator);
  void Sample(std::vector<PartPose>& pose);
  void AddClip(const AnimationClip& clip, float t, float weight, std::vector<PartPose>& pose);
  void Apply();
  const Animator* FindAnimator() const;

  const AnimationSet* set_ = nullptr;
  std::vector<Bound> bound_;
  std::vector<SeenTrigger> seen_;
  std::uint32_t seenResets_ = 0;
  int state_ = -1;
  float time_ = 0.f;    // seconds in the state (a blend: its shared phase in lengths)
  bool ended_ = false;  // a triggered state's clip ran out
  bool pinned_ = false;
  bool boundOnce_ = false;
  std::vector<PartPose> from_;  // the pose a fade starts from
  std::vector<PartPose> pose_;  // this frame's pose
  std::vector<PartPose> scratch_;
  float fadeTime_ = 0.f;
  float fadeLength_ = 0.f;
};

}  // namespace engine
