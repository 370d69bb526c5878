#pragma once
// Partial drawing of a quad, as progress bars and radial timers use: `amount` 0..1 of the quad is shown.
// Horizontal: origin 0 = from the left, 1 = from the right. Vertical: 0 = from the bottom, 1 = from the top.
// Radial360: a pie sector starting at origin 0 = bottom, 1 = right, 2 = top, 3 = left, growing clockwise or not.
namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

struct Fill {
  FillMethod method = FillMethod::None;
  float amount = 1.f;
  int origin = 0;
  bool clockwise = true;
};

}  // namespace engine
