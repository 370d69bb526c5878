/*
 * Poses the parts of a model from its animation set after the frame's parameters are written.
 * LateUpdate binds once, then lets Choose pick a state, Advance move its time, Sample build the
 * pose, and finally mixes in the old pose during a fade and applies the result. Poses are offsets
 * from the rest transforms, held in one vector entry per name in set_->parts, the same index as a
 * track's slot. Triggers are only watched through their fire counts and never consumed here.
 */
#include "engine/anim/ClipPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/render/ModelBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

// With a length of 2 s, t = 5 gives 1 in a looping clip and 2, the last pose, in any other.
// Negative times give 0.
float ClipTime(const AnimationClip& clip, float t) {
  if (clip.loop) return std::fmod(std::max(t, 0.f), clip.length);
  return std::clamp(t, 0.f, clip.length);
}

// Weights of a blend's clips at the parameter's value: the two around it share by distance, the ends hold.
void BlendWeights(const AnimationState& s, float value, std::vector<float>& weights) {
  weights.assign(s.blend.size(), 0.f);
  if (value <= s.blend.front().at) {
    weights.front() = 1.f;
    return;
  }
  for (size_t i = 1; i < s.blend.size(); ++i) {
    if (value > s.blend[i].at) continue;
    // With points at 0, 2 and 5 and a value of 3, u is (3 - 2) / (5 - 2) = 1/3, so the weights are
    // 0, 2/3 and 1/3. They add up to 1, which Sample needs for a pose of full strength.
    const float u = (value - s.blend[i - 1].at) / (s.blend[i].at - s.blend[i - 1].at);
    weights[i - 1] = 1.f - u;
    weights[i] = u;
    return;
  }
  weights.back() = 1.f;
}

}  // namespace

// Starts at this object and climbs, so the nearest Animator wins.
const Animator* ClipPlayer::FindAnimator() const {
  for (const Transform* t = &transform(); t; t = t->parent())
    if (const Animator* a = t->gameObject().GetComponent<Animator>()) return a;
  return nullptr;
}

bool ClipPlayer::Bind() {
  // Binding is tried once and its outcome kept, so a missing set is logged once and a later change
  // of `animations` has no effect here.
  if (boundOnce_) return set_ != nullptr;
  boundOnce_ = true;
  const AnimationLibrary& library = AnimationLibrary::Of(world());
  set_ = library.Find(animations);
  if (!set_) {
    // A world that loaded no animations at all (a test of game rules) poses nothing, and says nothing.
    if (library.size() > 0)
      Log::Error("[Anim] " + gameObject().name() + ": no animation set '" + animations + "' (animations/" + animations +
                 ".json)");
    return false;
  }
  bound_.clear();
  for (const std::string& name : set_->parts) {
    Bound b;
    GameObject* part = name == kSelf ? &gameObject() : ModelBuilder::FindPart(gameObject(), name);
    // A part that is not found still gets an entry, with an empty handle, because bound_ must line
    // up with set_->parts. Rest values are taken now, before Apply first moves the part.
    if (part) {
      b.part = part->handle();
      b.restPosition = part->transform().localPosition();
      b.restRotation = part->transform().localRotation();
      b.restScale = part->transform().localScale();
    }
    bound_.push_back(b);
  }
  pose_.assign(set_->parts.size(), PartPose{});
  from_ = pose_;
  return true;
}

std::string ClipPlayer::currentState() const {
  return set_ && state_ >= 0 ? set_->states[static_cast<size_t>(state_)].name : std::string();
}

bool ClipPlayer::Play(const std::string& stateName, float time) {
  if (!Bind()) return false;
  const int index = set_->FindState(stateName);
  if (index < 0) return false;
  Enter(index, false);
  // Must follow Enter, which sets the time to 0. For a blend this is a count of passes, not
  // seconds.
  time_ = time;
  pinned_ = true;
  return true;
}

bool ClipPlayer::Fired(int triggerId, const Animator* animator) const {
  if (!animator || triggerId == 0) return false;
  const std::uint32_t now = animator->parameters().FireCount(triggerId);
  for (const SeenTrigger& s : seen_)
    if (s.id == triggerId) return s.fired != now;
  // A trigger not recorded yet counts as fired if it was ever set, so one set before the first
  // frame of this player is not lost.
  return now != 0;
}

// An empty list holds. Without an animator each parameter reads as false or 0, so IsFalse passes
// and {"below": 1} does too.
bool ClipPlayer::Holds(const std::vector<AnimationCondition>& conditions, const Animator* animator) const {
  for (const AnimationCondition& c : conditions) {
    const AnimatorParameters* p = animator ? &animator->parameters() : nullptr;
    bool ok = false;
    switch (c.test) {
      case AnimationCondition::Test::IsTrue:
        ok = p && p->GetBool(c.paramId);
        break;
      case AnimationCondition::Test::IsFalse:
        ok = !p || !p->GetBool(c.paramId);
        break;
      case AnimationCondition::Test::Equals:
        ok = std::abs((p ? p->GetFloat(c.paramId) : 0.f) - c.value) < 0.5f;
        break;
      case AnimationCondition::Test::Above:
        ok = (p ? p->GetFloat(c.paramId) : 0.f) > c.value;
        break;
      case AnimationCondition::Test::Below:
        ok = (p ? p->GetFloat(c.paramId) : 0.f) < c.value;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// File order is priority: the first state without a trigger whose conditions hold is taken.
int ClipPlayer::ConditionalState(const Animator* animator) const {
  for (size_t i = 0; i < set_->states.size(); ++i)
    if (!set_->states[i].triggered() && Holds(set_->states[i].when, animator)) return static_cast<int>(i);
  return -1;
}

void ClipPlayer::Choose(const Animator* animator) {
  if (animator && animator->parameters().resets() != seenResets_) {
    // Every parameter went back to its default: so does the pose, at once.
    seenResets_ = animator->parameters().resets();
    // Fire counts restart with the parameters, and an old count of 3 against a new 0 would look
    // like a firing.
    seen_.clear();
    state_ = -1;
  }
  int fired = -1;
  // The first match in file order wins. The counts of all triggers are recorded below, so another
  // one fired in the same frame, or one whose conditions fail, is used up.
  for (size_t i = 0; i < set_->states.size() && fired < 0; ++i) {
    const AnimationState& s = set_->states[i];
    if (s.triggered() && Fired(s.triggerId, animator) && Holds(s.when, animator)) fired = static_cast<int>(i);
  }
  const AnimationState* current = state_ >= 0 ? &set_->states[static_cast<size_t>(state_)] : nullptr;
  // Has to be worked out before the counts are updated, after which Fired would return false.
  const bool exitFired = current && current->triggered() && Fired(current->exitTriggerId, animator);
  // Remember every trigger's count, so each firing is seen once (the game resets and re-fires them freely).
  if (animator)
    for (const AnimationState& s : set_->states)
      for (int id : {s.triggerId, s.exitTriggerId}) {
        if (id == 0) continue;
        const std::uint32_t now = animator->parameters().FireCount(id);
        auto it = std::find_if(seen_.begin(), seen_.end(), [&](const SeenTrigger& t) { return t.id == id; });
        if (it == seen_.end())
          seen_.push_back({id, now});
        else
          it->fired = now;
      }
  if (pinned_) return;
  // Comes before the exit checks, so a trigger interrupts any state and can restart the one
  // already playing.
  if (fired >= 0) {
    Enter(fired, true);
    return;
  }
  const int chosen = ConditionalState(animator);
  if (!current) {
    Enter(chosen >= 0 ? chosen : 0, false);
    return;
  }
  if (current->triggered()) {
    const bool leave =
        exitFired || (!current->exitWhen.empty() && Holds(current->exitWhen, animator)) || (ended_ && !current->hold);
    if (!leave) return;
    Enter(current->thenState >= 0 ? current->thenState : std::max(chosen, 0), true);
    return;
  }
  // When no conditions hold, the current state simply goes on; state 0 is the fallback only on
  // first entry or after a triggered state.
  if (chosen >= 0 && chosen != state_) Enter(chosen, true);
}

void ClipPlayer::Enter(int state, bool fade) {
  const AnimationState& s = set_->states[static_cast<size_t>(state)];
  state_ = state;
  time_ = 0.f;
  ended_ = false;
  // The last pose shown, which may itself be half way through a fade, so an interrupted fade goes
  // on without a jump.
  from_ = pose_;
  fadeTime_ = 0.f;
  fadeLength_ = fade ? s.fade : 0.f;
}

void ClipPlayer::Advance(float dt, const Animator* animator) {
  const AnimationState& s = set_->states[static_cast<size_t>(state_)];
  float rate = 1.f;
  if (s.rateParamId != 0 && animator) {
    const float v = animator->GetFloat(s.rateParamId);
    if (v > 0.f) rate = v;
  }
  // Fades run on plain time, untouched by the rate.
  fadeTime_ += dt;
  if (s.clip >= 0) {
    const AnimationClip& clip = set_->clips[static_cast<size_t>(s.clip)];
    time_ += dt * rate;
    // Choose reads this in the next frame, so the final pose is shown before the state is left.
    if (!clip.loop && time_ >= clip.length) ended_ = true;
    return;
  }
  // A blend's clips share one phase, so a walk and a run of different lengths keep their feet in step.
  std::vector<float> weights;
  BlendWeights(s, animator ? animator->GetFloat(s.blendParamId) : 0.f, weights);
  float length = 0.f;
  for (size_t i = 0; i < weights.size(); ++i)
    length += weights[i] * set_->clips[static_cast<size_t>(s.blend[i].clip)].length;
  // For a blend time_ counts passes, not seconds. Clips of 1.0 s and 0.6 s at equal weight make a
  // pass of 0.8 s, so a step of 0.016 s adds 0.02.
  time_ += dt * rate / std::max(length, 1e-3f);
}

void ClipPlayer::AddClip(const AnimationClip& clip, float t, float weight, std::vector<PartPose>& pose) {
  // The clip is gathered separately first, because its own scale tracks multiply while the clips
  // of a blend are summed by weight.
  scratch_.assign(pose.size(), PartPose{});
  const float at = ClipTime(clip, t);
  for (const ClipTrack& track : clip.tracks) {
    PartPose& p = scratch_[static_cast<size_t>(track.slot)];
    const glm::vec3 v = track.Sample(at);
    switch (track.channel) {
      case ClipChannel::Rotate:
        p.rotate += v;
        break;
      case ClipChannel::Move:
        p.move += v;
        break;
      case ClipChannel::Scale:
        p.scale *= v;
        break;
    }
  }
  for (size_t i = 0; i < pose.size(); ++i) {
    pose[i].rotate += weight * scratch_[i].rotate;
    pose[i].move += weight * scratch_[i].move;
    pose[i].scale += weight * scratch_[i].scale;
  }
}

void ClipPlayer::Sample(std::vector<PartPose>& pose) {
  // Scale starts at 0, not 1, since AddClip adds weighted scales: 1.2 at 0.25 and 1.0 at 0.75 give
  // 1.05.
  pose.assign(set_->parts.size(), PartPose{glm::vec3(0.f), glm::vec3(0.f), glm::vec3(0.f)});
  const AnimationState& s = set_->states[static_cast<size_t>(state_)];
  if (s.clip >= 0) {
    AddClip(set_->clips[static_cast<size_t>(s.clip)], time_, 1.f, pose);
    return;
  }
  const Animator* animator = FindAnimator();
  std::vector<float> weights;
  BlendWeights(s, animator ? animator->GetFloat(s.blendParamId) : 0.f, weights);
  for (size_t i = 0; i < weights.size(); ++i) {
    if (weights[i] <= 0.f) continue;
    const AnimationClip& clip = set_->clips[static_cast<size_t>(s.blend[i].clip)];
    // Turns the shared phase into this clip's seconds: 2.25 passes of a 0.8 s loop are 1.8 s,
    // which ClipTime wraps to 0.2 s.
    AddClip(clip, time_ * clip.length, weights[i], pose);
  }
}

void ClipPlayer::Apply() {
  for (size_t i = 0; i < bound_.size(); ++i) {
    GameObject* part = bound_[i].part.get();
    if (!part) continue;
    const PartPose& p = pose_[i];
    Transform& t = part->transform();
    // Written from the rest values and not the current ones, so offsets do not pile up from frame
    // to frame.
    t.SetLocalPosition(bound_[i].restPosition + p.move);
    t.SetLocalRotation(bound_[i].restRotation * Transform::Euler(p.rotate));
    t.SetLocalScale(bound_[i].restScale * p.scale);
  }
}

void ClipPlayer::LateUpdate() {
  if (!Bind()) return;
  const Animator* animator = FindAnimator();
  Choose(animator);
  if (state_ < 0) return;
  Advance(world().time().deltaTime(), animator);
  std::vector<PartPose> now;
  Sample(now);
  // A state entered without a fade has a fade length of 0 and skips this, which also keeps the
  // division valid.
  if (fadeTime_ < fadeLength_) {
    const float u = EaseValue(Ease::InOutSine, fadeTime_ / fadeLength_);
    for (size_t i = 0; i < now.size(); ++i) {
      now[i].rotate = glm::mix(from_[i].rotate, now[i].rotate, u);
      now[i].move = glm::mix(from_[i].move, now[i].move, u);
      now[i].scale = glm::mix(from_[i].scale, now[i].scale, u);
    }
  }
  pose_ = std::move(now);
  Apply();
}

}  // namespace engine
