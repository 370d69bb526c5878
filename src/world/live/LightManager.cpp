/*
 * Turns two values, whether the darkness shows and how strong it is, into the render system's
 * light-off effect. Tweens move the alpha through SetAlpha, which updates both the overlay and the
 * effect. Each fade is registered with the manager as its target, so that starting, resetting or
 * destroying can first finish or drop the one still running.
 */
#include "world/live/LightManager.h"

#include "core/ManagerInstance.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/templates/TemplateRefs.h"
#include "engine/tween/TweenManager.h"
#include "world/ImpostorTag.h"

void LightManager::DescribeFields(engine::FieldList<LightManager>& f) {
  f.AddCustom("cameraLightFake", [](LightManager& l, const nlohmann::json& v) {
    return engine::TemplateRefs::Read(v, l.cameraLightFake);
  });
  f.AddCustom("lightCanvas",
              [](LightManager& l, const nlohmann::json& v) { return engine::TemplateRefs::Read(v, l.lightCanvas); });
}

LightManager* LightManager::instance() { return ManagerInstance<LightManager>::Get(); }

// The opening fade runs from 0 to 0; its purpose is the Show(false) at its end, which puts away an
// overlay or light object that the content left visible.
void LightManager::Awake() {
  ManagerInstance<LightManager>::Publish(*this);
  world().tweens().KillTarget(this);
  FadeTo(0.f, kFadeOutTime, true);
}

void LightManager::OnDestroy() {
  ManagerInstance<LightManager>::Withdraw(*this);
  world().tweens().KillTarget(this);
  // The effect's settings live in the render system, so they would stay on after this component is
  // gone.
  if (engine::RenderSystem* render = world().findSystem<engine::RenderSystem>()) render->lightOff().enabled = false;
}

void LightManager::DoActive() {
  // The fade still running completes first: a fade-out finishing now would otherwise hide the darkness just shown.
  world().tweens().CompleteTarget(this);
  Show(true);
  SetAlpha(0.f);
  FadeTo(kDarkAlpha, kFadeInTime, false);
}

void LightManager::DoReset() {
  world().tweens().CompleteTarget(this);
  FadeTo(0.f, kFadeOutTime, true);
}

void LightManager::FadeTo(float alpha, float duration, bool hideAtEnd) {
  auto fade = world().tweens().To([this] { return alpha_; }, [this](float a) { SetAlpha(a); }, alpha, duration);
  fade.SetTarget(this).SetLink(engine::Handle<LightManager>(this));
  if (hideAtEnd) fade.OnComplete([this] { Show(false); });
}

void LightManager::Show(bool show) {
  shown_ = show;
  if (cameraLightFake) cameraLightFake->SetActive(show);
  if (lightCanvas) lightCanvas->gameObject().SetActive(show);
  Apply();
}

void LightManager::SetAlpha(float alpha) {
  alpha_ = alpha;
  if (lightCanvas) lightCanvas->alpha = alpha;
  Apply();
}

// The lit circle has to follow the impostor even when no fade is running to call Apply.
void LightManager::LateUpdate() {
  if (shown_) Apply();
}

void LightManager::Apply() {
  engine::RenderSystem* render = world().findSystem<engine::RenderSystem>();
  if (!render) return;
  engine::LightOff& dark = render->lightOff();
  dark.enabled = shown_;
  dark.darkness = alpha_;
  if (engine::Transform* centre = LitCentre()) dark.center = centre->position();
}

// The found transform is kept in `target`, so the tag search runs only while that is unset. With
// no impostor the result is null and Apply leaves the centre where it was.
engine::Transform* LightManager::LitCentre() {
  if (!target)
    if (engine::GameObject* impostor = world().FindWithTag(ImpostorTag::kTag))
      target = engine::Handle<engine::Transform>(&impostor->transform());
  return target.get();
}
