/*
 * Keeps a value inside a range and mirrors it in the anchors of a fill and a handle object. A drag
 * goes from screen point to a fraction of the slider's rectangle, then through SetNormalizedValue
 * to SetValue, which clamps, tests for a change and notifies. UpdateVisuals runs the other way,
 * from value to fraction to anchors.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

void Slider::DescribeFields(FieldList<Slider>& f) {
  f.Add<bool>("interactable", &Slider::interactable)
      .Add("minValue", &Slider::minValue_)
      .Add("maxValue", &Slider::maxValue_)
      .Add("value", &Slider::value_)
      .Add("wholeNumbers", &Slider::wholeNumbers)
      .AddEnum("direction", &Slider::direction,
               {{"LeftToRight", Direction::LeftToRight},
                {"RightToLeft", Direction::RightToLeft},
                {"BottomToTop", Direction::BottomToTop},
                {"TopToBottom", Direction::TopToBottom}});
}

float Slider::Clamped(float v) const {
  // Sorted because std::clamp needs lo <= hi, while SetRange accepts a minimum above the maximum.
  float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v, bool notify) {
  v = Clamped(v);
  // Compared after rounding, so a drag that stays on the same whole number calls no listener.
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.InvokeFor("slider " + gameObject().name(), value_);
}

void Slider::SetRange(float min, float max) {
  minValue_ = min;
  maxValue_ = max;
  float v = Clamped(value_);
  // With value 5, a change from 0..10 to 0..4 stores 4 and notifies; a change to 0..20 keeps 5
  // silently, but the fill must still shrink from 0.5 to 0.25.
  if (v != value_) {
    SetValue(v);
  } else {
    UpdateVisuals();
  }
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero below.
  if (maxValue_ == minValue_) return 0.f;
  return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float t, bool notify) { SetValue(minValue_ + (maxValue_ - minValue_) * t, notify); }

void Slider::OnDrag(const PointerEventData& data) {
  if (!IsInteractable()) return;
  RectTransform& rt = RectTransform::Of(gameObject());
  std::optional<glm::vec2> local = world().system<UISystem>().ScreenToLocal(rt, data.position);
  if (!local) return;
  Rect r = rt.rect();
  bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  float extent = horizontal ? r.width : r.height;
  if (extent <= 0.f) return;
  // The rectangle's left or bottom edge need not be at 0: with r.x = -100 and width 200, local x
  // 50 gives 0.75, or 0.25 for RightToLeft.
  float t = horizontal ? (local->x - r.x) / extent : (local->y - r.y) / extent;
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1.f - t;
  SetNormalizedValue(std::clamp(t, 0.f, 1.f));
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  int axis = (direction == Direction::LeftToRight || direction == Direction::RightToLeft) ? 0 : 1;
  bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  if (GameObject* fill = fillRect.get()) {
    RectTransform& rt = RectTransform::Of(*fill);
    glm::vec2 min = rt.anchorMin(), max = rt.anchorMax();
    // Only the slider's axis is overwritten; the other keeps its anchors. At t = 0.3 the fill
    // spans 0..0.3, or 0.7..1 when reversed.
    min[axis] = reversed ? 1.f - t : 0.f;
    max[axis] = reversed ? 1.f : t;
    rt.SetAnchors(min, max);
  }
  if (GameObject* handle = handleRect.get()) {
    RectTransform& rt = RectTransform::Of(*handle);
    glm::vec2 min = rt.anchorMin(), max = rt.anchorMax();
    min[axis] = max[axis] = reversed ? 1.f - t : t;
    rt.SetAnchors(min, max);
  }
}

void Slider::OnEnable() {
  value_ = Clamped(value_);
  UpdateVisuals();
}

}  // namespace engine
