#pragma once
// A value between a minimum and a maximum, shown by stretching its fill rectangle (and moving its handle) along
// its direction; a finger that presses it drags the value. Progress bars use it for display only.
#include "engine/scene/FieldList.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class GameObject;

class Slider : public Selectable {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  UIEvent<float> onValueChanged;
  Handle<GameObject> fillRect;    // its anchors are set to cover the filled part of its parent
  Handle<GameObject> handleRect;  // its anchors are set to the value's place
  Direction direction = Direction::LeftToRight;
  bool wholeNumbers = false;

  float value() const { return value_; }
  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  // Clamped to the range (and rounded with wholeNumbers); listeners hear of a change unless `notify` is false.
  void SetValue(float v, bool notify = true);
  void SetRange(float min, float max);
  float normalizedValue() const;
  void SetNormalizedValue(float t, bool notify = true);

  void OnPointerClick(const PointerEventData&) override {}
  void OnPointerDown(const PointerEventData& data) override { OnDrag(data); }
  void OnDrag(const PointerEventData& data) override;

  void OnEnable() override;
  void Start() override { UpdateVisuals(); }  // fill and handle are usually assigned after the slider is added
  std::unique_ptr<Component> CloneComponent() const override { return std::make_unique<Slider>(*this); }
  static void DescribeFields(FieldList<Slider>& f);

 private:
  float Clamped(float v) const;
  void UpdateVisuals();

  float minValue_ = 0.f;
  float maxValue_ = 1.f;
  float value_ = 0.f;
};

}  // namespace engine
