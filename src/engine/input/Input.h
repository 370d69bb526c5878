#pragma once
// The world's input service: fingers, keys, the mouse's cursor and wheel, screen size and orientation, reached
// through static accessors that read World::Current() (nothing global). Created on first use; BeginFrame applies the
// device events queued since the last frame before any component hook runs. The window and headless runs feed it
// through the same Queue* calls.
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/InputState.h"
#include "engine/scene/System.h"

namespace engine {

class Input final : public System {
 public:
  explicit Input(World& world) : System(world) {}

  void BeginFrame() override;

  // The current world's input (created when first asked for).
  static Input& Current();
  InputState& state() { return state_; }
  const InputState& state() const { return state_; }

  // Feeding, applied at the start of the next frame (see InputState).
  static void QueueFingerDown(int id, glm::vec2 screenPosition) {
    Current().state_.QueueFingerDown(id, screenPosition);
  }
  static void QueueFingerMove(int id, glm::vec2 screenPosition) {
    Current().state_.QueueFingerMove(id, screenPosition);
  }
  static void QueueFingerUp(int id, glm::vec2 screenPosition) { Current().state_.QueueFingerUp(id, screenPosition); }
  static void QueueKeyDown(Key key) { Current().state_.QueueKeyDown(key); }
  static void QueueKeyUp(Key key) { Current().state_.QueueKeyUp(key); }
  static void QueueReleaseAll() { Current().state_.QueueReleaseAll(); }
  static void QueueScroll(float delta, glm::vec2 screenPosition) {
    Current().state_.QueueScroll(delta, screenPosition);
  }
  static void QueuePointerMove(glm::vec2 screenPosition) { Current().state_.QueuePointerMove(screenPosition); }
  static void QueuePointerLeave() { Current().state_.QueuePointerLeave(); }

  // Reading, the same for every reader within a frame.
  static const std::vector<Finger>& fingers() { return Current().state_.fingers(); }
  static const Finger* GetFinger(int id) { return Current().state_.GetFinger(id); }
  static bool GetKeyDown(Key key) { return Current().state_.GetKeyDown(key); }
  static bool GetKey(Key key) { return Current().state_.GetKey(key); }
  static bool GetKeyUp(Key key) { return Current().state_.GetKeyUp(key); }
  static bool GetButtonDown(std::string_view button) { return GetKeyDown(InputState::ButtonKey(button)); }
  // The mouse: wheel notches this frame (positive: away from the user) and where they turned; the cursor.
  static float scrollDelta() { return Current().state_.scrollDelta(); }
  static glm::vec2 scrollPosition() { return Current().state_.scrollPosition(); }
  static glm::vec2 pointerPosition() { return Current().state_.pointerPosition(); }
  static bool pointerPresent() { return Current().state_.pointerPresent(); }

  // Screen, pixels.
  static int screenWidth() { return Current().state_.screenWidth(); }
  static int screenHeight() { return Current().state_.screenHeight(); }
  static void SetScreenSize(int width, int height) { Current().state_.SetScreenSize(width, height); }
  static DeviceOrientation deviceOrientation() { return Current().state_.deviceOrientation(); }
  static void SetDeviceOrientation(DeviceOrientation o) { Current().state_.SetDeviceOrientation(o); }

  // The UI toolkit installs its hit test here (see InputState::uiClaim).
  static void SetUIClaim(std::function<bool(const FingerEvent&)> claim) { Current().state_.uiClaim = std::move(claim); }

 private:
  InputState state_;
};

}  // namespace engine
