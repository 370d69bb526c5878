#pragma once
// The lights-off darkness: the scene dims except for a lit circle around the impostor, fading in to 0.75 over 0.5 s
// when the lights go off and back out over 0.25 s when they come on. The darkness is the render system's light-off
// effect, whose strength follows the overlay's alpha; an optional full-screen fade group (`lightCanvas`) and the
// object lighting the impostor (`cameraLightFake`) are shown and hidden with it.
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"

class LightManager : public engine::ComponentT<LightManager> {
 public:
  static constexpr float kDarkAlpha = 0.75f;
  static constexpr float kFadeInTime = 0.5f;
  static constexpr float kFadeOutTime = 0.25f;

  engine::Handle<engine::GameObject> cameraLightFake;
  engine::Handle<engine::CanvasGroup> lightCanvas;
  engine::Handle<engine::Transform> target;  // the lit centre; the impostor (found by its tag) when unset

  static LightManager* instance();

  // Lights off: the darkness shows and fades in from nothing (again from nothing when it was already showing).
  void DoActive();
  // Lights on: the darkness fades out and then hides; harmless when it is not showing.
  void DoReset();

  bool shown() const { return shown_; }
  float alpha() const { return alpha_; }

  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

  static void DescribeFields(engine::FieldList<LightManager>& f);

 private:
  void Show(bool show);
  void SetAlpha(float alpha);
  void FadeTo(float alpha, float duration, bool hideAtEnd);
  void Apply();
  engine::Transform* LitCentre();

  bool shown_ = false;
  float alpha_ = 0.f;
};
