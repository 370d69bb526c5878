/*
 * Frames the game in answer to state changes and events. OnStateChanged picks the animator
 * trigger, the shop camera and the game-over animation. OnEnemyScanDie adds the scanner as a
 * second constraint source and moves the weight over to it; FollowPlayerOnly takes that back.
 * isFollowing links the two: it is false from the start of a glide until the rig returns to the
 * player. The field of view is handled apart from this, by comparing the device orientation each
 * frame.
 */
#include "characters/CameraController.h"

#include "core/EventDispatcher.h"
#include "core/GameStateManager.h"
#include "core/Messages.h"
#include "data/DataManager.h"
#include "data/GameConfig.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/templates/TemplateRefs.h"
#include "engine/tween/TweenManager.h"

namespace {
constexpr const char* kStateKey = "CameraController.OnStateChanged";

// On success stores the value and returns an empty string; otherwise returns the error text and
// leaves the field as it was. Both ends are excluded: 18 passes, 0 and 180 do not.
std::string ReadFieldOfView(const nlohmann::json& v, float& out) {
  if (!v.is_number() || v.get<double>() <= 0.0 || v.get<double>() >= 180.0)
    return "expected degrees between 0 and 180 (exclusive)";
  out = v.get<float>();
  return "";
}
}  // namespace

void CameraController::DescribeFields(engine::FieldList<CameraController>& f) {
  f.AddCustom("gameCamera",
              [](CameraController& c, const nlohmann::json& v) { return engine::TemplateRefs::Read(v, c.gameCamera); })
      .AddCustom("gameCameraAnimator",
                 [](CameraController& c, const nlohmann::json& v) {
                   return engine::TemplateRefs::Read(v, c.gameCameraAnimator);
                 })
      .AddCustom("positionConstraint",
                 [](CameraController& c, const nlohmann::json& v) {
                   return engine::TemplateRefs::Read(v, c.positionConstraint);
                 })
      .AddCustom("gameoverCameraAnim",
                 [](CameraController& c, const nlohmann::json& v) {
                   return engine::TemplateRefs::Read(v, c.gameoverCameraAnim);
                 })
      .AddCustom("gameoverCameraAnim2",
                 [](CameraController& c, const nlohmann::json& v) {
                   return engine::TemplateRefs::Read(v, c.gameoverCameraAnim2);
                 })
      .AddCustom("shopCamera", [](CameraController& c,
                                  const nlohmann::json& v) { return engine::TemplateRefs::Read(v, c.shopCamera); })
      .AddCustom(
          "minimapCamera",
          [](CameraController& c, const nlohmann::json& v) { return engine::TemplateRefs::Read(v, c.minimapCamera); })
      .AddCustom(
          "landscapeFieldOfView",
          [](CameraController& c, const nlohmann::json& v) { return ReadFieldOfView(v, c.landscapeFieldOfView); })
      .AddCustom("portraitFieldOfView", [](CameraController& c, const nlohmann::json& v) {
        return ReadFieldOfView(v, c.portraitFieldOfView);
      });
}

void CameraController::OnEnable() {
  GameStateManager::Subscribe(this, kStateKey, [this](GameState current, GameState last, const EventParam& data) {
    OnStateChanged(current, last, data);
  });
  EventDispatcherExtension::RegisterListener(*this, EventID::OnEnemyScanDie,
                                             EventCallback::Of(this, &CameraController::OnEnemyScanDie));
  EventDispatcherExtension::RegisterListener(*this, EventID::OnMapShow,
                                             EventCallback::Of(this, &CameraController::OnMapShow));
  EventDispatcherExtension::RegisterListener(*this, EventID::OnMapHide,
                                             EventCallback::Of(this, &CameraController::OnMapHide));
}

// The callbacks are built again from the same object and method, so a registration added in
// OnEnable needs its matching removal here, and the state subscription must use the same key.
void CameraController::OnDisable() {
  GameStateManager::Unsubscribe(this, kStateKey);
  EventDispatcherExtension::RemoveListener(*this, EventID::OnEnemyScanDie,
                                           EventCallback::Of(this, &CameraController::OnEnemyScanDie));
  EventDispatcherExtension::RemoveListener(*this, EventID::OnMapShow,
                                           EventCallback::Of(this, &CameraController::OnMapShow));
  EventDispatcherExtension::RemoveListener(*this, EventID::OnMapHide,
                                           EventCallback::Of(this, &CameraController::OnMapHide));
  // Stops a glide or shop move that is still pending, since both carry this component as their
  // target.
  world().tweens().KillTarget(this);
}

void CameraController::Start() { ApplyFieldOfView(engine::Input::deviceOrientation()); }

// Touches the camera only when the orientation differs from the one last applied.
// orientationKnown_ covers the first application: orientation_ starts as Unknown, so a device that
// reports Unknown would otherwise look unchanged.
void CameraController::LateUpdate() {
  const engine::DeviceOrientation now = engine::Input::deviceOrientation();
  if (!orientationKnown_ || now != orientation_) ApplyFieldOfView(now);
}

void CameraController::ApplyFieldOfView(engine::DeviceOrientation orientation) {
  orientation_ = orientation;
  orientationKnown_ = true;
  // Anything but the two landscape values, Unknown included, gets the portrait angle.
  const bool landscape = orientation == engine::DeviceOrientation::LandscapeLeft ||
                         orientation == engine::DeviceOrientation::LandscapeRight;
  if (gameCamera) gameCamera->fieldOfView = landscape ? landscapeFieldOfView : portraitFieldOfView;
}

// Works in order: the rig goes back to the player for Idle, Ready and a Play that follows Voting;
// InShop and GameOver are then dealt with and return early; the remaining states clear what those
// two switched on and set their trigger.
void CameraController::OnStateChanged(GameState current, GameState last, const EventParam& data) {
  if (current == GameState::Idle || current == GameState::Ready ||
      (current == GameState::Play && last == GameState::Voting))
    FollowPlayerOnly();

  if (current == GameState::InShop) {
    engine::Transform& rig = transform();
    // Moves the rig from wherever it is now to the origin. The setter holds a plain reference to
    // the transform, so the tween is linked to this object and must not outlive it.
    world()
        .tweens()
        .To([&rig] { return rig.position(); }, [&rig](glm::vec3 p) { rig.SetPosition(p); }, glm::vec3(0.f),
            kShopMoveTime)
        .SetTarget(this)
        .SetLink(gameObject().handle());
    if (shopCamera) shopCamera->SetActive(true);
    // Returning here keeps the shop camera on; the code further down would switch it off again.
    return;
  }

  if (current == GameState::GameOver) {
    // The event in the message tells which ending to show. With another payload or event no
    // animation starts, but the top-down trigger is still set.
    if (const MessageGSOver* over = data.As<MessageGSOver>()) {
      if (over->eventID == EventID::OnEnemyScheduleDone) ShowGameOverAnimation(gameoverCameraAnim2);
      if (over->eventID == EventID::OnEnemyScanDie) ShowGameOverAnimation(gameoverCameraAnim);
    }
    SetTrigger(topDownParam);
    return;
  }

  // Reached in states other than InShop and GameOver, so leaving either one hides its camera or
  // animation whatever state comes next.
  if (shopCamera) shopCamera->SetActive(false);
  for (const engine::Handle<CameraAnimation>* animation : {&gameoverCameraAnim, &gameoverCameraAnim2}) {
    if (!*animation) continue;
    (*animation)->Pause();
    (*animation)->gameObject().SetActive(false);
  }
  switch (current) {
    case GameState::WaitGameOver:
    case GameState::WaitComplete:
    case GameState::Complete:
    case GameState::Chatting:
    case GameState::Voting:
      SetTrigger(topDownParam);
      break;
    case GameState::Idle:
      SetTrigger(zoomInParam);
      break;
    case GameState::Play:
      SetTrigger(normalParam);
      break;
    // A state not listed leaves the animator's triggers alone. Ready, for instance, has only
    // returned the rig to the player and cleared the cameras above.
    default:
      break;
  }
}

void CameraController::ShowGameOverAnimation(const engine::Handle<CameraAnimation>& animation) {
  if (!animation) return;
  animation->gameObject().SetActive(true);
  animation->Play();
}

// Ends a glide at whatever stage it is. With weights of 0.25 and 0.75 halfway through, source 0
// goes back to 1 and source 1, the scanner, is removed. The shop move shares the tween target and
// is stopped too.
void CameraController::FollowPlayerOnly() {
  // A glide still waiting for its delay would otherwise pull the rig away again.
  world().tweens().KillTarget(this);
  isFollowing = true;
  if (!positionConstraint) return;
  if (positionConstraint->sourceCount() > 0) positionConstraint->SetWeight(0, 1.f);
  if (positionConstraint->sourceCount() >= 2) positionConstraint->RemoveSource(1);
}

void CameraController::SetTrigger(int param) {
  if (gameCameraAnimator) gameCameraAnimator->SetTrigger(param);
}

void CameraController::OnEnemyScanDie(const EventParam& param) {
  const MessageEnemyScanDie* scan = param.As<MessageEnemyScanDie>();
  if (!scan) return;
  const GameConfig* config = DataManager::GameConfig();
  const int becomeKiller = config ? config->becomeKiller : 1;
  // With becomeKiller at 1, which is also the value used without a config, only a scan with
  // playerScanned set goes on. With another value the flag does not matter.
  if (becomeKiller == 1 && !scan->playerScanned) return;
  // One glide at a time: a further scan before the rig is back on the player is dropped. It would
  // add a third source, while FollowPlayerOnly removes just the one at index 1.
  if (!isFollowing) return;
  engine::GameObject* scanner = scan->scanner.get();
  if (!positionConstraint || !scanner) return;
  isFollowing = false;
  // Joins with weight 0, so the view stays on the player during the delay before the glide.
  positionConstraint->AddSource(scanner->transform(), 0.f);
  // The tween gets its own copy of the handle and checks it at each step, because the constraint
  // may be gone or the scanner removed before the glide ends.
  engine::Handle<engine::PositionConstraint> constraint = positionConstraint;
  world()
      .tweens()
      .Number(1.f, 0.f, kGlideTime,
              [constraint](float t) {
                if (!constraint || constraint->sourceCount() < 2) return;
                // t falls from 1 to 0 and the two weights add up to 1: at t = 0.25 the player has
                // 0.25 and the scanner 0.75. The scanner ends with the full weight.
                constraint->SetWeight(0, t);
                constraint->SetWeight(1, 1.f - t);
              })
      .SetDelay(kGlideDelay)
      .SetUpdate(true)
      .SetTarget(this);
}

void CameraController::OnMapShow() {
  if (minimapCamera) minimapCamera->SetActive(true);
}

void CameraController::OnMapHide() {
  if (minimapCamera) minimapCamera->SetActive(false);
}
