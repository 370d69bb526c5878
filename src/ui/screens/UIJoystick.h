#pragma once
// Draws the floating joystick of the stage screen: the base image where the finger went down and the knob where it
// is, with the alphas the input manager chose (faint at rest). Both images sit in a full-screen layer anchored at
// its bottom centre, the origin of the joystick plane, so a plane point maps to canvas units by the layer's height.
// Reads the input manager after the frame's updates; without one the images stay as they are.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class UIJoystick : public engine::ComponentT<UIJoystick> {
 public:
  engine::Handle<engine::Image> dragAnchorImg;  // the base
  engine::Handle<engine::Image> dragPointImg;   // the knob
  // How opaque each image is drawn at the input's full alpha: the map stays visible through the joystick.
  float dragAnchorOpacity = 0.3f;
  float dragPointOpacity = 0.65f;

  void LateUpdate() override;

  // Canvas units per joystick-plane unit in a layer of that height.
  static float UnitsPerPlaneUnit(float layerHeight);
};
