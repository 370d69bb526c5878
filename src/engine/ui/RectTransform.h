#pragma once
// The rectangle of a UI element, placed inside its parent's rectangle by anchors (fractions of the parent), a pivot
// (fraction of itself), a size delta and an anchored position (pivot relative to the anchors' reference point), in
// canvas units. Position z, rotation and scale are the object's Transform; this component keeps the Transform's
// local x and y in step with the anchored position whenever either changes or the parent's size changes (the UI
// system re-applies every frame before drawing). Moving the Transform directly moves the anchored position with it.
#include <glm/glm.hpp>

#include "engine/render/Rect.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Handle.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class GameObject;
class Transform;

class RectTransform : public UIBehaviourT<RectTransform, UIKind::Rect> {
 public:
  enum class Axis { Horizontal, Vertical };
  enum class Edge { Left, Right, Top, Bottom };

  glm::vec2 anchorMin() const { return anchorMin_; }
  glm::vec2 anchorMax() const { return anchorMax_; }
  glm::vec2 pivot() const { return pivot_; }
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  glm::vec2 anchoredPosition() const;
  glm::vec3 anchoredPosition3D() const;  // z = the Transform's local z
  void SetAnchorMin(glm::vec2 v);
  void SetAnchorMax(glm::vec2 v);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  void SetPivot(glm::vec2 v);
  void SetSizeDelta(glm::vec2 v);
  void SetAnchoredPosition(glm::vec2 v);
  void SetAnchoredPosition3D(glm::vec3 v);
  // Stretches over the whole parent (anchors 0..1, no size delta, centred pivot, no offset).
  void Stretch();

  // The rectangle in its own space: the pivot is the origin.
  Rect rect() const;
  glm::vec2 size() const;
  // The parent's rectangle component, or nullptr at the root of a UI tree.
  RectTransform* parentRect() const;
  // Sizes along an axis, keeping the anchors (the size delta absorbs the difference).
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Pins one edge: anchors both ends of the axis to that parent edge, `inset` in from it, with the given size.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // Corners of the rectangle in world space, counter-clockwise from the bottom-left. On a screen-space canvas world
  // space is screen pixels.
  void GetWorldCorners(glm::vec3 out[4]) const;
  // The rectangle on screen as the UI last laid it out (pixels, origin bottom-left; the bounds of the corners).
  // Refreshed by every layout pass and by UISystem::LayoutNow.
  Rect screenRect() const { return screenRect_; }

  // Writes the Transform's local x/y from the anchored position and the parent's current size. The UI system
  // calls it top-down every frame; setters call it on this element.
  void Apply();

  // The element's rectangle component, added when missing with the defaults (100 x 100 at the parent's centre); from
  // then on it owns the local x/y. Widgets add theirs when they wake.
  static RectTransform& Of(GameObject& object);
  // The same for a plain object met inside a UI tree: a new one stretches over its parent and keeps the object where
  // it stands, so grouping objects act as full-size containers.
  static RectTransform& OfContainer(GameObject& object);

  static void DescribeFields(FieldList<RectTransform>& f);

  // Placement found by the last layout pass, used by the UI system to draw and hit-test: the 2D affine map from this
  // rectangle's space to its canvas's space (for hits) and the same with press feedback (for drawing), and which
  // canvas of that pass it belongs to (-1: not laid out, e.g. inactive).
  struct Placement {
    glm::mat3 canvasFromLocal{1.f};
    glm::mat3 drawFromLocal{1.f};
    Rect localRect;  // rect() at that pass
    int canvasSlot = -1;
    int pass = -1;
  };
  const Placement& placement() const { return placement_; }
  void SetPlacement(const Placement& p, const Rect& screen) {
    placement_ = p;
    screenRect_ = screen;
  }

 private:
  // Where the anchored position is measured from, in the parent's local space.
  glm::vec2 AnchorReference() const;
  // Takes over a Transform moved from outside since the last write.
  void Sync() const;

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 sizeDelta_{100.f, 100.f};
  mutable glm::vec2 anchoredPosition_{0.f};
  mutable glm::vec2 written_{0.f};  // local x/y last written to the Transform
  mutable bool hasWritten_ = false;
  Rect screenRect_;
  Placement placement_;
  // The parent's rectangle as last looked up, and under which parent (layout asks for it very often).
  mutable Handle<RectTransform> parentRect_;
  mutable const Transform* parentRectOf_ = nullptr;
};

}  // namespace engine
