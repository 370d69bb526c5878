#pragma once
// The plane the floating joystick lives in: screen pixels converted to units in which the screen is kHeight units
// tall, x = 0 at the screen's horizontal centre and y = 0 at its bottom edge, right and up as on the screen. The
// joystick's radius and dead zone are measured here, so they scale with the screen; the HUD converts back to draw.
#include <glm/glm.hpp>

struct JoystickPlane {
  static constexpr float kHeight = 10.f;

  static glm::vec2 FromScreen(glm::vec2 pixels, int screenWidth, int screenHeight) {
    const float unit = UnitPixels(screenHeight);
    return {(pixels.x - 0.5f * static_cast<float>(screenWidth)) / unit, pixels.y / unit};
  }
  static glm::vec2 ToScreen(glm::vec2 point, int screenWidth, int screenHeight) {
    const float unit = UnitPixels(screenHeight);
    return {point.x * unit + 0.5f * static_cast<float>(screenWidth), point.y * unit};
  }
  // Pixels per plane unit.
  static float UnitPixels(int screenHeight) {
    return static_cast<float>(screenHeight > 0 ? screenHeight : 1) / kHeight;
  }
};
