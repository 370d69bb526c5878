/*
 * Each LateUpdate copies the input manager's two joystick images onto the canvas, both scaled by
 * one factor taken from this layer's current height.
 */
#include "ui/screens/UIJoystick.h"

#include "characters/InputManager.h"
#include "characters/JoystickPlane.h"
#include "engine/scene/GameObject.h"

namespace {
void Place(engine::Image* image, const InputManager::JoystickImage& where, float unit, float opacity) {
  if (!image) return;
  engine::RectTransform::Of(image->gameObject()).SetAnchoredPosition(where.position * unit);
  // The two factors multiply: an input alpha of 0.5 on a base with opacity 0.3 is drawn at 0.15.
  image->SetAlpha(where.alpha * opacity);
}
}  // namespace

float UIJoystick::UnitsPerPlaneUnit(float layerHeight) { return layerHeight / JoystickPlane::kHeight; }

void UIJoystick::LateUpdate() {
  const InputManager* input = InputManager::instance();
  if (!input) return;
  const float unit = UnitsPerPlaneUnit(engine::RectTransform::Of(gameObject()).size().y);
  Place(dragAnchorImg.get(), input->dragAnchor, unit, dragAnchorOpacity);
  Place(dragPointImg.get(), input->dragPoint, unit, dragPointOpacity);
}
