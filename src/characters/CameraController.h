#pragma once
// The gameplay camera rig: its framing per game state (animator triggers "TopDown", "ZoomIn", "Normal"), the field of
// view for the screen's orientation, the shop and minimap cameras, and the glide to a crewmate that saw the
// impostor. The rig follows the player through a position constraint whose source 0 is the player.
#include "characters/CameraAnimation.h"
#include "core/EventParam.h"
#include "core/GameState.h"
#include "engine/anim/Animator.h"
#include "engine/anim/PositionConstraint.h"
#include "engine/camera/Camera.h"
#include "engine/input/DeviceOrientation.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Handle.h"

class CameraController : public engine::ComponentT<CameraController> {
 public:
  engine::Handle<engine::Camera> gameCamera;
  engine::Handle<engine::Animator> gameCameraAnimator;
  engine::Handle<engine::PositionConstraint> positionConstraint;
  engine::Handle<CameraAnimation> gameoverCameraAnim;   // seen by a crewmate
  engine::Handle<CameraAnimation> gameoverCameraAnim2;  // all missions done
  engine::Handle<engine::GameObject> shopCamera;
  engine::Handle<engine::GameObject> minimapCamera;
  bool isFollowing = true;
  // Degrees, vertical; the rig's template sets what a stage in play shows.
  float landscapeFieldOfView = 18.f;
  float portraitFieldOfView = 30.f;
  static constexpr float kGlideDelay = 1.f;  // seconds, real time
  static constexpr float kGlideTime = 0.5f;
  static constexpr float kShopMoveTime = 0.5f;
  static constexpr int topDownParam = engine::Animator::StringToHash("TopDown");
  static constexpr int zoomInParam = engine::Animator::StringToHash("ZoomIn");
  static constexpr int normalParam = engine::Animator::StringToHash("Normal");

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void LateUpdate() override;

  static void DescribeFields(engine::FieldList<CameraController>& f);

 private:
  void OnStateChanged(GameState current, GameState last, const EventParam& data);
  void OnEnemyScanDie(const EventParam& param);
  void OnMapShow();
  void OnMapHide();
  void FollowPlayerOnly();
  void SetTrigger(int param);
  void ShowGameOverAnimation(const engine::Handle<CameraAnimation>& animation);
  void ApplyFieldOfView(engine::DeviceOrientation orientation);

  engine::DeviceOrientation orientation_ = engine::DeviceOrientation::Unknown;
  bool orientationKnown_ = false;
};
