/*
 * The Queue methods only append to one ordered list; BeginFrame replays it through Apply, which is
 * where queued events change the state. Finger records persist in `fingers_` from down to up,
 * while key edges and the scroll total are cleared and rebuilt each frame. When Apply refuses an
 * event because its finger id was already lifted this frame, BeginFrame carries the event over
 * into the next frame's queue.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <unordered_set>

namespace engine {

void InputState::QueueFingerDown(int id, glm::vec2 p) { queue_.push_back({EventKind::FingerDown, id, p}); }
void InputState::QueueFingerMove(int id, glm::vec2 p) { queue_.push_back({EventKind::FingerMove, id, p}); }
void InputState::QueueFingerUp(int id, glm::vec2 p) { queue_.push_back({EventKind::FingerUp, id, p}); }
void InputState::QueueKeyDown(Key key) { queue_.push_back({EventKind::KeyDown, 0, {}, key}); }
void InputState::QueueKeyUp(Key key) { queue_.push_back({EventKind::KeyUp, 0, {}, key}); }
void InputState::QueueReleaseAll() { queue_.push_back({EventKind::ReleaseAll}); }
void InputState::QueueScroll(float delta, glm::vec2 p) {
  queue_.push_back({EventKind::Scroll, 0, p, Key::None, delta});
}
void InputState::QueuePointerMove(glm::vec2 p) { queue_.push_back({EventKind::PointerMove, 0, p}); }
void InputState::QueuePointerLeave() { queue_.push_back({EventKind::PointerLeave}); }

// The pointer refers into `fingers_`, so it must not be kept across BeginFrame, which erases and
// appends records.
const Finger* InputState::GetFinger(int id) const {
  for (const Finger& f : fingers_)
    if (f.id == id) return &f;
  return nullptr;
}

Finger* InputState::FindFinger(int id) {
  for (Finger& f : fingers_)
    if (f.id == id) return &f;
  return nullptr;
}

float InputState::tapMaxTravelPixels() const {
  // With the defaults at 1280 x 720 this is 0.03 * 720 = 21.6 pixels.
  return tapMaxTravelFraction * static_cast<float>(std::min(width_, height_));
}

void InputState::SetScreenSize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  width_ = width;
  height_ = height;
}

DeviceOrientation InputState::deviceOrientation() const {
  if (orientation_) return *orientation_;
  return width_ >= height_ ? DeviceOrientation::LandscapeLeft : DeviceOrientation::Portrait;
}

Key InputState::ButtonKey(std::string_view button) {
  if (button == "Jump") return Key::Space;
  if (button == "Submit") return Key::Return;
  if (button == "Cancel") return Key::Escape;
  return Key::None;
}

void InputState::BeginFrame(float now) {
  // Lifted records must go before the queue is applied: Apply refuses a down while one with its id
  // remains, so a deferred down can only succeed after this.
  fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.up; }),
                 fingers_.end());
  for (Finger& f : fingers_) {
    f.down = false;
    f.lastScreenPosition = f.screenPosition;
    // Set before any event is applied, so LiftFinger judges a tap by the age at this frame's
    // start.
    f.age = now - f.downTime;
  }
  keysDown_.reset();
  keysUp_.reset();
  scrollDelta_ = 0.f;
  scrolled_ = false;

  // A finger id that comes back down after going up in this same batch must wait a frame (one record per id per
  // frame); so must everything after it for that id, to keep its events in order.
  std::vector<Event> later;
  std::unordered_set<int> waiting;
  for (const Event& e : queue_) {
    bool isFinger = e.kind == EventKind::FingerDown || e.kind == EventKind::FingerMove || e.kind == EventKind::FingerUp;
    // For down, up, down, up of one id in a batch, the first two apply and the last two wait.
    // Without the `waiting` check the second up would be swallowed by the lifted record, and the
    // finger would stay held once its down arrived.
    if (isFinger && (waiting.count(e.id) || !Apply(e, now))) {
      waiting.insert(e.id);
      later.push_back(e);
      continue;
    }
    if (!isFinger) Apply(e, now);
  }
  queue_ = std::move(later);
  if (!scrolled_) scrollPosition_ = pointerPosition_;
}

void InputState::MoveFinger(Finger& f, glm::vec2 position) {
  f.screenPosition = position;
  // Keeps the farthest distance from the start, so a finger that strays and comes back is still no
  // tap.
  f.maxTravel = std::max(f.maxTravel, glm::distance(position, f.startScreenPosition));
}

void InputState::LiftFinger(Finger& f, glm::vec2 position, bool mayTap) {
  // Moving first makes the lift position count towards the travel tested below.
  MoveFinger(f, position);
  f.held = false;
  f.up = true;
  f.tap = mayTap && f.age <= tapMaxSeconds && f.maxTravel <= tapMaxTravelPixels();
}

bool InputState::Apply(const Event& e, float now) {
  const auto bit = static_cast<std::size_t>(e.key);
  switch (e.kind) {
    case EventKind::FingerDown: {
      if (Finger* f = FindFinger(e.id)) {
        if (f->up) return false;
        MoveFinger(*f, e.position);  // a repeated down of a finger already down: just where it is now
        return true;
      }
      Finger f;
      f.id = e.id;
      f.down = f.held = true;
      f.startScreenPosition = f.screenPosition = f.lastScreenPosition = e.position;
      f.downTime = now;
      // Without a callback the finger is not over the UI. The callback runs before the record is
      // added, so it does not find this finger in `fingers_`.
      f.overUI = uiClaim && uiClaim(FingerEvent{e.id, e.position});
      fingers_.push_back(f);
      return true;
    }
    case EventKind::FingerMove:
      if (Finger* f = FindFinger(e.id); f && f->held) MoveFinger(*f, e.position);
      return true;
    case EventKind::FingerUp:
      if (Finger* f = FindFinger(e.id); f && f->held) LiftFinger(*f, e.position, true);
      return true;
    case EventKind::KeyDown:
      // Bit 0 is Key::None and is skipped. A repeated down of a held key sets no new edge; a down
      // and up in one batch leave both edges set and the key not held.
      if (bit > 0 && bit < kKeyCount && !keysHeld_.test(bit)) {
        keysHeld_.set(bit);
        keysDown_.set(bit);
      }
      return true;
    case EventKind::KeyUp:
      if (bit > 0 && bit < kKeyCount && keysHeld_.test(bit)) {
        keysHeld_.reset(bit);
        keysUp_.set(bit);
      }
      return true;
    case EventKind::ReleaseAll:
      for (Finger& f : fingers_)
        if (f.held) LiftFinger(f, f.screenPosition, false);
      // Or-ing keeps the up edges of keys released earlier in the same batch.
      keysUp_ |= keysHeld_;
      keysHeld_.reset();
      return true;
    case EventKind::Scroll:
      scrollDelta_ += e.amount;
      scrollPosition_ = pointerPosition_ = e.position;
      pointerPresent_ = scrolled_ = true;
      return true;
    case EventKind::PointerMove:
      pointerPosition_ = e.position;
      pointerPresent_ = true;
      return true;
    case EventKind::PointerLeave:
      pointerPresent_ = false;
      return true;
  }
  return true;
}

}  // namespace engine
