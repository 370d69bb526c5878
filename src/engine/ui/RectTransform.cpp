/*
 * Works out rectangles from anchors and keeps the anchored position and the Transform in step.
 * Sizes and reference points are computed on demand by walking up through parentRect, so a
 * parent's resize shows at once in size(), but reaches the Transform only with the next Apply.
 * Sync takes an outside move into the anchored position, Apply writes the position back out, and
 * written_ remembers the last agreed local x/y. Setters must call Sync, change fields, then call
 * Apply; changing first would measure an outside move from the wrong reference point.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

void RectTransform::DescribeFields(FieldList<RectTransform>& f) {
  f.Add("anchorMin", &RectTransform::anchorMin_)
      .Add("anchorMax", &RectTransform::anchorMax_)
      .Add("pivot", &RectTransform::pivot_)
      .Add("sizeDelta", &RectTransform::sizeDelta_)
      .Add("anchoredPosition", &RectTransform::anchoredPosition_);
}

RectTransform& RectTransform::Of(GameObject& object) {
  if (RectTransform* rt = object.GetComponent<RectTransform>()) return *rt;
  return object.AddComponent<RectTransform>();
}

RectTransform& RectTransform::OfContainer(GameObject& object) {
  if (RectTransform* rt = object.GetComponent<RectTransform>()) return *rt;
  RectTransform& rt = object.AddComponent<RectTransform>();
  rt.anchorMin_ = glm::vec2(0.f);
  rt.anchorMax_ = glm::vec2(1.f);
  rt.sizeDelta_ = glm::vec2(0.f);
  glm::vec2 local(object.transform().localPosition());
  // Needs the anchors set above. Under a 400 x 300 parent with its pivot at the bottom-left, the
  // reference is (200, 150), so an object at (210, 150) gets the anchored position (10, 0).
  rt.anchoredPosition_ = local - rt.AnchorReference();
  // Marks the spot as already agreed, so the next Sync sees no outside move.
  rt.written_ = local;
  rt.hasWritten_ = true;
  return rt;
}

RectTransform* RectTransform::parentRect() const {
  const Transform* parent = transform().parent();
  if (!parent) return nullptr;
  // The cached rectangle serves only while the parent is the same and the handle still resolves. A
  // failed lookup is repeated each time, so a rectangle added to the parent later is found.
  if (parent == parentRectOf_)
    if (RectTransform* cached = parentRect_.get()) return cached;
  RectTransform* found = parent->gameObject().GetComponent<RectTransform>();
  parentRect_ = Handle<RectTransform>(found);
  parentRectOf_ = parent;
  return found;
}

glm::vec2 RectTransform::size() const {
  glm::vec2 parentSize(0.f);
  if (const RectTransform* p = parentRect()) parentSize = p->size();
  // Anchors 0 and 1 in a parent 400 wide with a size delta of -20 give 380; with equal anchors the
  // size delta is the size.
  return parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::rect() const {
  glm::vec2 s = size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

glm::vec2 RectTransform::AnchorReference() const {
  const RectTransform* p = parentRect();
  if (!p) return glm::vec2(0.f);
  Rect pr = p->rect();
  // A parent 400 wide with a centred pivot starts at -200; anchors 0 and 0.5 with pivot 0.5 put
  // the reference at -200 + 400 * 0.25 = -100.
  return pr.min() + pr.size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

void RectTransform::Sync() const {
  glm::vec2 local(transform().localPosition());
  if (!hasWritten_) {
    // Inside a UI tree the anchored position (default or loaded) places the element; a root rectangle (a world
    // canvas hung on a character) stays where its Transform puts it.
    if (parentRect()) return;
    hasWritten_ = true;
  } else if (local == written_) {
    // The Transform hasn't moved since the last write, so the anchored position stands even if the
    // parent was resized.
    return;
  }
  anchoredPosition_ = local - AnchorReference();
  written_ = local;
}

void RectTransform::Apply() {
  // Without this an outside move would be overwritten by the old anchored position.
  Sync();
  glm::vec3 local = transform().localPosition();
  glm::vec2 xy = AnchorReference() + anchoredPosition_;
  // Writes only on a real change and passes z through untouched.
  if (xy.x != local.x || xy.y != local.y) transform().SetLocalPosition({xy.x, xy.y, local.z});
  written_ = xy;
  hasWritten_ = true;
}

glm::vec2 RectTransform::anchoredPosition() const {
  Sync();
  return anchoredPosition_;
}

glm::vec3 RectTransform::anchoredPosition3D() const {
  glm::vec2 p = anchoredPosition();
  return {p.x, p.y, transform().localPosition().z};
}

// Every setter first takes over an outside move, so a change of anchors keeps the anchored position, not the spot.
void RectTransform::SetAnchorMin(glm::vec2 v) {
  Sync();
  anchorMin_ = v;
  Apply();
}

void RectTransform::SetAnchorMax(glm::vec2 v) {
  Sync();
  anchorMax_ = v;
  Apply();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  Sync();
  anchorMin_ = min;
  anchorMax_ = max;
  Apply();
}

void RectTransform::SetPivot(glm::vec2 v) {
  Sync();
  pivot_ = v;
  Apply();
}

void RectTransform::SetSizeDelta(glm::vec2 v) {
  Sync();
  sizeDelta_ = v;
  Apply();
}

void RectTransform::SetAnchoredPosition(glm::vec2 v) {
  Sync();
  anchoredPosition_ = v;
  Apply();
}

void RectTransform::SetAnchoredPosition3D(glm::vec3 v) {
  SetAnchoredPosition({v.x, v.y});
  // Read again after the setter, which may just have changed x and y.
  glm::vec3 local = transform().localPosition();
  transform().SetLocalPosition({local.x, local.y, v.z});
}

void RectTransform::Stretch() {
  Sync();
  anchorMin_ = glm::vec2(0.f);
  anchorMax_ = glm::vec2(1.f);
  pivot_ = glm::vec2(0.5f);
  sizeDelta_ = glm::vec2(0.f);
  anchoredPosition_ = glm::vec2(0.f);
  Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float value) {
  Sync();
  int i = axis == Axis::Horizontal ? 0 : 1;
  glm::vec2 parentSize(0.f);
  if (const RectTransform* p = parentRect()) parentSize = p->size();
  // Solves size() for the size delta: 100 wanted in a parent 400 wide with anchors 0 and 1 gives
  // -300.
  sizeDelta_[i] = value - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
  Apply();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float value) {
  Sync();
  int i = (edge == Edge::Left || edge == Edge::Right) ? 0 : 1;
  bool fromEnd = edge == Edge::Right || edge == Edge::Top;  // the far edge of the axis
  float anchor = fromEnd ? 1.f : 0.f;
  // Both anchors meet on the edge, so the parent's size drops out and the size delta alone is the
  // size.
  anchorMin_[i] = anchor;
  anchorMax_[i] = anchor;
  sizeDelta_[i] = value;
  // The position is that of the pivot: with inset 10, size 100 and pivot 0.5 it is 60 from the
  // left or bottom edge, or -60 from the right or top.
  anchoredPosition_[i] = fromEnd ? -inset - value * (1.f - pivot_[i]) : inset + value * pivot_[i];
  Apply();
}

void RectTransform::GetWorldCorners(glm::vec3 out[4]) const {
  Rect r = rect();
  glm::mat4 m = transform().localToWorld();
  const glm::vec2 local[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
  // The fourth component 1 lets the matrix's translation apply.
  for (int i = 0; i < 4; ++i) out[i] = glm::vec3(m * glm::vec4(local[i], 0.f, 1.f));
}

}  // namespace engine
