#pragma once
// Base of the row and column layouts: places the active children of its element one after another along an axis,
// with padding, spacing and alignment, optionally sizing them (control child size) and sharing spare room among them
// (force expand, flexible sizes). Driven children are pinned to the parent's top-left corner. Run by the UI system's
// layout pass, top-down, before the children are laid out themselves; a disabled group leaves its children alone.
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/scene/FieldList.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class RectTransform;
struct UIParts;

struct RectOffset {
  float left = 0.f;
  float right = 0.f;
  float top = 0.f;
  float bottom = 0.f;
};

class LayoutGroup : public UIBehaviour {
 public:
  UIKind uiKind() const final { return UIKind::Layout; }
  RectOffset padding;
  float spacing = 0.f;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool controlChildWidth = false;
  bool controlChildHeight = false;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool reverseArrangement = false;

  bool horizontal() const { return horizontal_; }

  // What an element asks of a layout, per axis (x, y), in canvas units.
  struct Sizes {
    glm::vec2 min{0.f};
    glm::vec2 preferred{0.f};
    glm::vec2 flexible{0.f};
  };
  // The group's own needs from its children (nested groups).
  Sizes Measure() const;
  // Sizes and places the children now.
  void Arrange();

  void Awake() override;

  // The fields every group type loads from content; padding is [left, right, top, bottom].
  template <class T>
  static void DescribeGroupFields(FieldList<T>& f) {
    f.template Add<float>("spacing", &T::spacing)
        .template Add<bool>("controlChildWidth", &T::controlChildWidth)
        .template Add<bool>("controlChildHeight", &T::controlChildHeight)
        .template Add<bool>("childForceExpandWidth", &T::childForceExpandWidth)
        .template Add<bool>("childForceExpandHeight", &T::childForceExpandHeight)
        .template Add<bool>("reverseArrangement", &T::reverseArrangement)
        .template AddEnum<TextAnchor>("childAlignment", &T::childAlignment, TextAnchorNames())
        .AddCustom("padding", [](T& g, const nlohmann::json& v) { return ReadPadding(v, g.padding); });
  }
  static std::string ReadPadding(const nlohmann::json& v, RectOffset& out);

 protected:
  explicit LayoutGroup(bool horizontal) : horizontal_(horizontal) {}

 private:
  bool controls(int axis) const { return axis == 0 ? controlChildWidth : controlChildHeight; }
  bool expands(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
  Sizes MeasureChild(RectTransform& child, const UIParts& parts) const;

  bool horizontal_;
};

}  // namespace engine
