#pragma once
// The root of a UI tree. A screen-space canvas covers the screen: its rectangle is the screen divided by its scale
// factor (constant, or matched to a reference resolution) and it is drawn over the 3D scene, canvases with a higher
// sorting order on top (and hit first). A world-space canvas sits on a scene object (an overhead HUD on a character)
// and is drawn as a billboard facing its camera, one canvas unit being its world scale. The UI system drives the
// screen-space canvas's rectangle and Transform every frame; canvases register with it when enabled.
#include <glm/glm.hpp>

#include "engine/camera/Camera.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Handle.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class GameObject;
class RectTransform;

class Canvas : public UIBehaviourT<Canvas, UIKind::Canvas> {
 public:
  enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;  // higher draws later, on top, and is hit first; ties keep the order canvases were enabled
  // Screen space: how many pixels one canvas unit covers.
  ScaleMode scaleMode = ScaleMode::ConstantPixelSize;
  float constantScaleFactor = 1.f;
  glm::vec2 referenceResolution{1280.f, 720.f};
  float matchWidthOrHeight = 0.5f;  // 0: width decides, 1: height decides, between: geometric blend
  // World space: the camera the canvas faces and is hit through (the main camera when unset), and an optional
  // object it follows each frame at an offset (world units).
  Handle<Camera> worldCamera;
  Handle<GameObject> followTarget;
  glm::vec3 followOffset{0.f};

  // Screen space: pixels per canvas unit for the current screen. World space: world units per canvas unit.
  float scaleFactor() const;
  bool isRootCanvas() const;  // no canvas above it
  // The camera a world canvas uses now (nullptr when there is none).
  Camera* cameraForWorld() const;
  RectTransform& rectTransform() const;

  // Screen space: sizes the canvas's rectangle to the screen and puts its Transform at the screen's centre with the
  // scale factor, so world positions under it are screen pixels. World space: follows the target. Run by the UI
  // system before every layout pass.
  void Drive();

  void Awake() override;
  void Start() override { Drive(); }  // sized before the first Update, once the render mode has been set
  void OnEnable() override;
  void OnDisable() override;
  static void DescribeFields(FieldList<Canvas>& f);
};

}  // namespace engine
