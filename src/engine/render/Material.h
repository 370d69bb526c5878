#pragma once
// How a mesh surface looks: a base colour lit by the scene's sun and sky (or drawn flat when unlit). A value type:
// content names materials (skins swap a body material by assigning one), renderers keep a copy.
// Colours with alpha below 1 are drawn after the opaque ones, blended, farthest first.
#include <string>

#include <glm/glm.hpp>

namespace engine {

struct Material {
  std::string name;
  glm::vec4 color{1.f};  // RGBA 0..1
  bool unlit = false;    // ignore lighting (markers, view cones, glowing bits)

  bool transparent() const { return color.w < 0.999f; }
};

}  // namespace engine
