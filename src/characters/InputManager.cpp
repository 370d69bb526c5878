/*
 * Turns finger input into the speed and direction that the static readers hand out. Update picks
 * one steering finger, Hold converts its drag, and Release zeroes the result and notifies the
 * touch-up listeners. Game state changes and the map events switch `active`, which gates both
 * steering and taps. The current manager and the listener lists are kept in the world's statics,
 * so Speed and Director answer zero when there is no world or no manager.
 */
#include "characters/InputManager.h"

#include "characters/JoystickPlane.h"
#include "core/EventDispatcher.h"
#include "core/GameStateManager.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"

namespace {

// Held by the world and not by the component, so listeners can subscribe before a manager exists.
struct InputStatics {
  engine::Handle<InputManager> instance;
  ListenerList<> onTouchUp, onTouchDown, onTapHandle;
};

// Null when no world is current, which callers check; the three listener accessors go through
// Current() instead and need a world.
InputStatics* Statics() {
  engine::World* world = engine::World::CurrentOrNull();
  return world ? &world->statics<InputStatics>() : nullptr;
}

constexpr const char* kInputStateKey = "InputManager.OnStateChanged";

}  // namespace

InputManager* InputManager::instance() {
  InputStatics* s = Statics();
  return s ? s->instance.get() : nullptr;
}

float InputManager::Speed() {
  InputManager* m = instance();
  return m ? m->speed : 0.f;
}

glm::vec3 InputManager::Director() {
  InputManager* m = instance();
  return m ? m->director : glm::vec3(0.f);
}

ListenerList<>& InputManager::OnTouchUp() { return engine::World::Current().statics<InputStatics>().onTouchUp; }
ListenerList<>& InputManager::OnTouchDown() { return engine::World::Current().statics<InputStatics>().onTouchDown; }
ListenerList<>& InputManager::OnTapHandle() { return engine::World::Current().statics<InputStatics>().onTapHandle; }

void InputManager::DescribeFields(engine::FieldList<InputManager>& f) {
  f.Add("dragDistance", &InputManager::dragDistance)
      .Add("restHeight", &InputManager::restHeight)
      .Add("dragAnchorImgAlpha", &InputManager::dragAnchorImgAlpha)
      .Add("dragPointImgAlpha", &InputManager::dragPointImgAlpha);
}

void InputManager::Awake() {
  // A manager that wakes later takes over the slot.
  if (InputStatics* s = Statics()) s->instance = engine::Handle<InputManager>(this);
  // Must precede SetRest, which copies this point into both images; a restHeight of 2 rests them
  // at (0, 2).
  dragAnchorOriginal = glm::vec2(0.f, restHeight);
  SetRest(0.f);
}

void InputManager::OnEnable() {
  GameStateManager::Subscribe(this, kInputStateKey,
                              [this](GameState current, GameState, const EventParam&) { OnStateChanged(current); });
  EventDispatcherExtension::RegisterListener(*this, EventID::OnMapShow,
                                             EventCallback::Of(this, &InputManager::OnMapShow));
  EventDispatcherExtension::RegisterListener(*this, EventID::OnMapHide,
                                             EventCallback::Of(this, &InputManager::OnMapHide));
}

void InputManager::OnDisable() {
  GameStateManager::Unsubscribe(this, kInputStateKey);
  EventDispatcherExtension::RemoveListener(*this, EventID::OnMapShow,
                                           EventCallback::Of(this, &InputManager::OnMapShow));
  EventDispatcherExtension::RemoveListener(*this, EventID::OnMapHide,
                                           EventCallback::Of(this, &InputManager::OnMapHide));
}

void InputManager::OnDestroy() {
  // Only the registered manager empties the slot, so destroying an older one does not drop its
  // successor.
  if (InputStatics* s = Statics(); s && s->instance.get() == this) s->instance.reset();
}

void InputManager::OnStateChanged(GameState current) {
  switch (current) {
    case GameState::Idle:
      ResetJoystick();
      break;
    case GameState::Init:
      // The reset clears `active`, so it has to come before the activation; the other way round
      // the joystick would stay off.
      ResetJoystick();
      ActivateJoystick();
      break;
    case GameState::LoadGame:
      ActivateJoystick();
      break;
    case GameState::Pause:
      // `active` and the steering finger are kept, so a finger still held steers again once the
      // state returns to Play.
      Release();
      break;
    default:
      break;
  }
}

void InputManager::OnMapShow() { ResetJoystick(); }

void InputManager::OnMapHide() { active = true; }

void InputManager::ResetJoystick() {
  Release();
  minSpeed = kDefaultMinSpeed;
  active = false;
  director = glm::vec3(0.f);
}

void InputManager::ActivateJoystick() {
  active = true;
  SetRest(kRestAlpha);
}

void InputManager::Release() {
  SetRest(0.f);
  director = glm::vec3(0.f);
  speed = 0.f;
  if (InputStatics* s = Statics(); s && s->onTouchUp.size() > 0) s->onTouchUp.Invoke();
}

void InputManager::SetRest(float alpha) {
  dragAnchor = {dragAnchorOriginal, alpha};
  dragPoint = {dragAnchorOriginal, alpha};
}

void InputManager::Update() {
  InputStatics* s = Statics();
  if (!s) return;
  const bool playing = GameStateManager::CurrentState() == GameState::Play;
  // Frees the slot when the steering finger is gone from the input without its release being
  // handled here; otherwise no later finger could steer.
  if (steeringFinger_ >= 0 && !engine::Input::GetFinger(steeringFinger_)) steeringFinger_ = -1;
  for (const engine::Finger& finger : engine::Input::fingers()) {
    if (finger.overUI) continue;
    if (finger.down) {
      s->onTouchDown.Invoke();
      if (steeringFinger_ < 0) steeringFinger_ = finger.id;
    }
    const bool steering = finger.id == steeringFinger_;
    if (steering && finger.held && playing && active) Hold(finger.startScreenPosition, finger.screenPosition);
    // Both coordinates must be under the limit: a tap at (79, 79) is ignored, one at (79, 80)
    // counts.
    const bool corner = finger.screenPosition.x < kTapExclusionPixels && finger.screenPosition.y < kTapExclusionPixels;
    if (finger.tap && playing && active && !corner) s->onTapHandle.Invoke();
    if (steering && finger.up) {
      steeringFinger_ = -1;
      Release();
    }
  }
}

void InputManager::Hold(glm::vec2 startScreen, glm::vec2 currentScreen) {
  const int w = engine::Input::screenWidth(), h = engine::Input::screenHeight();
  // Both points are converted with the same screen size, so the drag length is in plane units and
  // comparable with dragDistance.
  const glm::vec2 start = JoystickPlane::FromScreen(startScreen, w, h);
  const glm::vec2 current = JoystickPlane::FromScreen(currentScreen, w, h);

  engine::TweenManager& tweens = world().tweens();
  // A tween still running on the knob would compete with the finger for its position and alpha.
  tweens.KillTarget(&dragPoint);
  dragPoint.alpha = dragPointImgAlpha;
  const float extent = glm::length(current - start);
  // Clamps the knob to a circle around the start: with dragDistance 1.5, a drag of (3, 4) has
  // length 5 and puts the knob at start + (0.9, 1.2).
  dragPoint.position = extent >= dragDistance ? start + (current - start) / extent * dragDistance : current;

  const glm::vec2 knob = dragPoint.position;
  const glm::vec2 base = dragAnchor.position;  // still at rest in the frame the drag leaves the dead zone
  // With the defaults the dead zone ends at 0.2 * 1.5 = 0.3 units. Inside it only the speed is
  // zeroed; `director` keeps its last value and the base stays where it was.
  if (extent < minSpeed * dragDistance) {
    speed = 0.f;
    return;
  }
  speed = 1.f;
  // Plane y becomes world z. The vector is not normalised: once the base sits at the start point,
  // its length is the knob's offset, up to dragDistance.
  director = glm::vec3(knob.x - base.x, 0.f, knob.y - base.y);
  tweens.KillTarget(&dragAnchor);
  // Moved only after `director` has been computed, so the new base counts from the next frame on.
  dragAnchor.position = start;
  dragAnchor.alpha = dragAnchorImgAlpha;
}
