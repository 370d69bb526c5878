#pragma once
// The scene's light: one sun (Lambert) and a hemisphere ambient between a sky and a ground colour, plus the
// light-off effect (the scene darkens except in a circle around a world position, measured on the ground plane).
// Held by the render system; set by the game, read by backends every frame. Colours RGB 0..1.
#include <glm/glm.hpp>

namespace engine {

struct SceneLighting {
  glm::vec3 sunDirection{-0.35f, -1.f, 0.45f};  // the way the light travels (need not be unit length)
  glm::vec3 sunColor{0.62f, 0.6f, 0.56f};
  glm::vec3 skyColor{0.55f, 0.58f, 0.66f};
  glm::vec3 groundColor{0.3f, 0.28f, 0.27f};
  float shadowBlobOpacity = 0.45f;
};

struct LightOff {
  bool enabled = false;
  glm::vec3 center{0.f};   // world position kept lit (the player)
  float radius = 4.f;      // world units, horizontal
  float softness = 1.f;    // width of the edge where light fades, world units
  float darkness = 0.75f;  // 0 = no effect, 1 = black outside the circle
};

}  // namespace engine
