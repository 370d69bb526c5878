#pragma once
// The floating touch joystick: a finger dragged anywhere on the screen steers the impostor. The base shows up where
// the finger went down and the knob follows the finger within `dragDistance`; beyond the dead zone the speed is 1
// and the direction points from the base to the knob, inside it the speed is 0. Fingers come from the engine's input
// (fingers the UI claimed are left alone). The HUD draws the two images from `dragAnchor` and `dragPoint`
// (positions in the joystick plane, see JoystickPlane, and alphas).
//
// Create it before the characters that read it, so they see this frame's joystick.
#include <glm/glm.hpp>

#include "core/GameState.h"
#include "data/ListenerList.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

class InputManager : public engine::ComponentT<InputManager> {
 public:
  struct JoystickImage {
    glm::vec2 position{0.f};  // joystick plane
    float alpha = 0.f;
  };

  // Settings.
  float dragDistance = 1.5f;       // the knob's travel radius, plane units
  float restHeight = 2.f;          // where the idle joystick rests: (0, restHeight) in the plane
  float dragAnchorImgAlpha = 1.f;  // alphas of a joystick in use
  float dragPointImgAlpha = 1.f;
  static constexpr float kRestAlpha = 0.2f;
  static constexpr float kDefaultMinSpeed = 0.2f;
  static constexpr float kTapExclusionPixels = 80.f;

  // State.
  JoystickImage dragAnchor;  // the base
  JoystickImage dragPoint;   // the knob
  glm::vec2 dragAnchorOriginal{0.f};
  glm::vec3 director{0.f};
  float speed = 0.f;
  float minSpeed = kDefaultMinSpeed;  // the dead zone, as a fraction of dragDistance
  bool active = false;

  static InputManager* instance();
  static float Speed();
  static glm::vec3 Director();
  // Notifications without arguments: a finger went up (or the joystick was released by a reset or a pause), a
  // finger went down, a tap outside the bottom-left corner.
  static ListenerList<>& OnTouchUp();
  static ListenerList<>& OnTouchDown();
  static ListenerList<>& OnTapHandle();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  void ResetJoystick();
  void ActivateJoystick();
  void Release();

  static void DescribeFields(engine::FieldList<InputManager>& f);

 private:
  void OnStateChanged(GameState current);
  void OnMapShow();
  void OnMapHide();
  void Hold(glm::vec2 startScreen, glm::vec2 currentScreen);
  void SetRest(float alpha);

  int steeringFinger_ = -1;  // the finger that steers; others only notify
};
