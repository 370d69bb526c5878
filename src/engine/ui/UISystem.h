#pragma once
// The world's UI service. It gets fingers before the gestures do: when a finger goes down on an interactable widget
// (a button, toggle or slider that may be used, or a touch panel) the UI claims it, so the input reports it flagged
// overUI and the joystick and tap gestures ignore it for its whole life. A finger that lands on anything else
// (a plain picture, a disabled button, empty screen) stays with the gestures; a picture still shields widgets
// under it. In BeginFrame, right after the input has applied the frame's device events, it delivers pointer-downs
// (touch panels, press feedback, slider drags) and clicks (a finger that went down and lifted over the same widget).
// In BeforeDraw it lays out every canvas top-down and draws them through the render system's 2D canvas, world-space
// canvases and world texts as billboards, then screen-space canvases by sorting order, each in hierarchy order.
// Created by the first canvas or text that is enabled.
#include <optional>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/camera/CameraProjection.h"
#include "engine/input/FingerEvent.h"
#include "engine/render/Rect.h"
#include "engine/scene/Handle.h"
#include "engine/scene/System.h"

namespace engine {

class Camera;
class Canvas;
class Canvas2D;
class Component;
class GameObject;
class Graphic;
class RectTransform;
class Selectable;
class Text;

class UISystem final : public System {
 public:
  explicit UISystem(World& world);

  // The current world's UI system (created when first asked for).
  static UISystem& Current();

  void BeginFrame() override;
  void BeforeDraw() override;

  // Lays out every canvas now (rectangles, layout groups, screen rectangles); hit tests and drawing use this pass.
  void LayoutNow();
  // Draws the last layout pass into `canvas`.
  void DrawTo(Canvas2D& canvas);

  // The topmost raycast target under a screen point and the widget that would take the finger there (a Selectable
  // or a PointerDownHandler above the target), after a fresh layout pass. Both null over empty screen.
  struct Hit {
    Graphic* graphic = nullptr;
    Component* handler = nullptr;
  };
  Hit Raycast(glm::vec2 screen);
  // The point in the element's own rectangle space (pivot at the origin) under a screen point, as the last layout
  // pass placed it; empty when the element was not laid out or is degenerate (scale 0) or faces away.
  std::optional<glm::vec2> ScreenToLocal(const RectTransform& rect, glm::vec2 screen) const;

  // Root canvases in drawing order as of the last pass (world-space ones first).
  std::vector<Canvas*> canvasesInOrder() const;
  int layoutPass() const { return pass_; }

  // Used by Canvas and Text.
  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);
  void Register(Text& text);
  void Unregister(Text& text);

 private:
  struct CanvasSlot {
    Handle<Canvas> canvas;
    bool world = false;
    glm::mat3 drawFromCanvas{1.f};  // screen pixels (overlay) or billboard pixels (world)
    // World space: the billboard and the camera it faces.
    glm::vec3 anchor{0.f};
    float unitsPerPixel = 1.f;
    int layer = 0;
    std::optional<CameraProjection> camera;
  };
  struct Item {
    Graphic* graphic;
    RectTransform* rect;
    glm::vec4 tint;
    int slot;
    bool blocksRaycasts;
  };
  struct GroupState {
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  struct Press {
    int fingerId;
    Handle<Component> handler;
    glm::vec2 pressPosition;
  };

  void LayoutCanvas(Canvas& canvas);
  void Visit(GameObject& node, bool isRoot, const glm::mat3& parentHit, const glm::mat3& parentDraw, GroupState group,
             int slot);
  bool Claim(const FingerEvent& finger);
  Hit RaycastLaidOut(glm::vec2 screen) const;
  std::optional<glm::vec2> ScreenToCanvas(const CanvasSlot& slot, glm::vec2 screen) const;
  Rect ScreenBounds(const CanvasSlot& slot, const glm::mat3& canvasFromLocal, const Rect& local) const;
  void Deliver(Press& press, bool down, bool up, glm::vec2 position);

  std::vector<Handle<Canvas>> canvases_;  // registration order breaks sorting ties
  std::vector<Handle<Text>> texts_;
  std::vector<CanvasSlot> slots_;
  std::vector<Item> items_;
  std::vector<std::pair<const Graphic*, glm::vec4>> tints_;              // press feedback of this pass
  std::vector<std::pair<const Camera*, CameraProjection>> projections_;  // cameras of world canvases, this pass
  Camera* mainCamera_ = nullptr;
  bool mainCameraLooked_ = false;
  std::vector<Press> claims_;   // claimed while the input applied this frame's events
  std::vector<Press> presses_;  // fingers holding a widget
  int pass_ = 0;
};

}  // namespace engine
