#pragma once
// Fingers, keys, the mouse's cursor and wheel, and screen shape of one world, without the world: the window (or a
// headless run, or a test) queues device events at any time, and BeginFrame applies them all at the start of a frame,
// so every reader in that frame sees the same fingers, the same "went down this frame" keys and the same scroll.
// Owned by the Input system.
//
// Taps: a finger that goes up at most `tapMaxSeconds` (0.25 s, unscaled clock) after it went down, and that never
// strayed more than `tapMaxTravelFraction` (3 %) of the screen's shorter side from where it went down, is a tap on
// its up frame. Both are measured at frame starts, so a down and up queued between two frames is a tap of age 0.
//
// UI first: when a finger goes down, `uiClaim` (set by the UI toolkit) is asked whether a widget takes it. A claimed
// finger is still reported, flagged `overUI`; the joystick and tap gestures ignore such fingers entirely, so a press
// on an item button neither steers nor counts as a joystick release.
#include <bitset>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/DeviceOrientation.h"
#include "engine/input/Finger.h"
#include "engine/input/FingerEvent.h"
#include "engine/input/Key.h"

namespace engine {

class InputState {
 public:
  // Device events, in the order they happened; positions in screen pixels, origin bottom-left (the window flips
  // its top-left y). Ids are the platform's finger ids; any int works, the mouse may use one of its own.
  void QueueFingerDown(int id, glm::vec2 screenPosition);
  void QueueFingerMove(int id, glm::vec2 screenPosition);
  void QueueFingerUp(int id, glm::vec2 screenPosition);
  void QueueKeyDown(Key key);
  void QueueKeyUp(Key key);
  // Every finger and key goes up (no taps): the window lost focus or the application was paused. The cursor stays.
  void QueueReleaseAll();
  // The mouse wheel turned by `delta` notches (positive: away from the user; fractions from smooth wheels and
  // touchpads) with the cursor at `screenPosition`, which also becomes the cursor's position.
  void QueueScroll(float delta, glm::vec2 screenPosition);
  // The cursor moved, whether or not a button is held (a held left button is also finger 0). Touch screens have
  // no cursor and send none of these.
  void QueuePointerMove(glm::vec2 screenPosition);
  // The cursor left the window: no hover until it moves in again.
  void QueuePointerLeave();

  // Start of a frame: drops fingers that went up last frame, clears this-frame flags, applies the queue.
  // `now`: the unscaled clock, seconds.
  void BeginFrame(float now);

  // Fingers in the order they went down, including those that went up this frame.
  const std::vector<Finger>& fingers() const { return fingers_; }
  const Finger* GetFinger(int id) const;

  bool GetKeyDown(Key key) const { return Bit(keysDown_, key); }  // went down this frame
  bool GetKey(Key key) const { return Bit(keysHeld_, key); }      // held this frame
  bool GetKeyUp(Key key) const { return Bit(keysUp_, key); }      // went up this frame
  // Named buttons: "Jump" (Space), "Submit" (Return), "Cancel" (Escape); unknown names are never down.
  static Key ButtonKey(std::string_view button);

  // Wheel notches of all scrolls applied this frame (0 in a frame without any), and where the last of them happened
  // (the cursor's position in a frame without any).
  float scrollDelta() const { return scrollDelta_; }
  glm::vec2 scrollPosition() const { return scrollPosition_; }
  // Where the cursor is (the last position reported; stays after it leaves) and whether it is over the window.
  glm::vec2 pointerPosition() const { return pointerPosition_; }
  bool pointerPresent() const { return pointerPresent_; }

  // Screen size in pixels (default 1280 x 720); takes effect at once. Non-positive sizes are ignored.
  void SetScreenSize(int width, int height);
  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }
  // The device's report when one was given, else the screen's shape (landscape when at least as wide as tall).
  DeviceOrientation deviceOrientation() const;
  void SetDeviceOrientation(DeviceOrientation orientation) { orientation_ = orientation; }

  // Asked once per finger as it goes down (during BeginFrame); true = a widget took the finger.
  std::function<bool(const FingerEvent&)> uiClaim;

  float tapMaxSeconds = 0.25f;
  float tapMaxTravelFraction = 0.03f;
  float tapMaxTravelPixels() const;

 private:
  enum class EventKind {
    FingerDown,
    FingerMove,
    FingerUp,
    KeyDown,
    KeyUp,
    ReleaseAll,
    Scroll,
    PointerMove,
    PointerLeave,
  };
  struct Event {
    EventKind kind;
    int id = 0;
    glm::vec2 position{0.f};
    Key key = Key::None;
    float amount = 0.f;  // scroll notches
  };
  using KeyBits = std::bitset<kKeyCount>;
  static bool Bit(const KeyBits& bits, Key key) { return bits.test(static_cast<std::size_t>(key)); }
  Finger* FindFinger(int id);
  // False when the event must wait for the next frame (a finger id reused after it went up this frame).
  bool Apply(const Event& e, float now);
  void MoveFinger(Finger& f, glm::vec2 position);
  void LiftFinger(Finger& f, glm::vec2 position, bool mayTap);

  std::vector<Event> queue_;
  std::vector<Finger> fingers_;
  KeyBits keysHeld_, keysDown_, keysUp_;
  float scrollDelta_ = 0.f;
  glm::vec2 scrollPosition_{0.f};
  bool scrolled_ = false;  // a scroll was applied this frame (its notches may add up to 0)
  glm::vec2 pointerPosition_{0.f};
  bool pointerPresent_ = false;
  int width_ = 1280;
  int height_ = 720;
  std::optional<DeviceOrientation> orientation_;
};

}  // namespace engine
