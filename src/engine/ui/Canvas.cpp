/*
 * Works out a canvas's scale and keeps its object placed. scaleFactor picks the scale from the
 * render and scale modes; Drive uses it to size a root screen canvas, or moves a world canvas to
 * its follow target. Enabling and disabling the component add it to and remove it from the UI
 * system.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

void Canvas::DescribeFields(FieldList<Canvas>& f) {
  f.AddEnum("renderMode", &Canvas::renderMode,
            {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay}, {"WorldSpace", RenderMode::WorldSpace}})
      .Add("sortingOrder", &Canvas::sortingOrder)
      .AddEnum("scaleMode", &Canvas::scaleMode,
               {{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}})
      .Add("constantScaleFactor", &Canvas::constantScaleFactor)
      .Add("referenceResolution", &Canvas::referenceResolution)
      .Add("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Add("followOffset", &Canvas::followOffset);
}

RectTransform& Canvas::rectTransform() const { return RectTransform::Of(gameObject()); }

bool Canvas::isRootCanvas() const {
  for (GameObject* go = gameObject().parent(); go; go = go->parent())
    if (go->GetComponent<Canvas>()) return false;
  return true;
}

float Canvas::scaleFactor() const {
  if (renderMode == RenderMode::WorldSpace) return transform().lossyScale().x;
  // Zero or negative settings fall back to 1, since Drive divides the screen size by this result.
  if (scaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor > 0.f ? constantScaleFactor : 1.f;
  const InputState& screen = world().system<Input>().state();
  if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f) return 1.f;
  // Blend in log space, so a screen twice as wide and half as tall as the reference scales by 1 at a 0.5 match.
  float byWidth = std::log2(static_cast<float>(screen.screenWidth()) / referenceResolution.x);
  float byHeight = std::log2(static_cast<float>(screen.screenHeight()) / referenceResolution.y);
  // A 2560x720 screen against a 1280x720 reference gives logs of 1 and 0; a match of 0.5 yields
  // 2^0.5, about 1.41.
  return std::exp2(byWidth + (byHeight - byWidth) * matchWidthOrHeight);
}

Camera* Canvas::cameraForWorld() const {
  if (Camera* c = worldCamera.get()) return c;
  return Camera::main();
}

void Canvas::Drive() {
  if (renderMode == RenderMode::WorldSpace) {
    if (GameObject* target = followTarget.get()) transform().SetPosition(target->transform().position() + followOffset);
    return;
  }
  // A nested screen canvas keeps its own rectangle and Transform; only the root is fitted to the
  // screen.
  if (!isRootCanvas()) return;
  const InputState& screen = world().system<Input>().state();
  glm::vec2 pixels(static_cast<float>(screen.screenWidth()), static_cast<float>(screen.screenHeight()));
  float s = scaleFactor();
  RectTransform& rt = rectTransform();
  if (rt.pivot() != glm::vec2(0.5f)) rt.SetPivot(glm::vec2(0.5f));
  // At 1920x1080 and a scale of 1.5 the rectangle is 1280x720 units. The comparison skips the
  // setter when nothing has changed.
  if (rt.sizeDelta() != pixels / s) rt.SetSizeDelta(pixels / s);
  if (rt.anchoredPosition() != pixels * 0.5f) rt.SetAnchoredPosition(pixels * 0.5f);
  // glm::quat takes w first, so this is the identity rotation.
  transform().SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  transform().SetLocalScale({s, s, 1.f});
}

// Not driven here: the render mode is usually set right after the component is added.
void Canvas::Awake() { RectTransform::Of(gameObject()); }

void Canvas::OnEnable() { world().system<UISystem>().Register(*this); }

void Canvas::OnDisable() {
  // Looks the system up without assuming it exists, so disabling does nothing more when the world
  // has no UI system.
  if (UISystem* ui = world().findSystem<UISystem>()) ui->Unregister(*this);
}

}  // namespace engine
