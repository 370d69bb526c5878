/*
 * Draws a crewmate portrait pixel by pixel in memory and turns it into a sprite. Portrait lays
 * rounded boxes over one another from back to front; for each box, Shape visits the pixels,
 * RoundedBox says how much of a pixel is covered and Blend mixes in the colour by that share. The
 * canvas starts fully transparent, so pixels that no box touches stay clear.
 */
#include "outcome/VotePictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/Texture.h"

namespace {

struct Canvas {
  explicit Canvas(int size) : n(size), rgba(static_cast<size_t>(size * size * 4), 0) {}
  // Blends `color` at coverage `a` (0..1) into pixel (x, y), y down.
  void Blend(int x, int y, glm::vec4 color, float a) {
    if (a <= 0.f || x < 0 || y < 0 || x >= n || y >= n) return;
    std::uint8_t* p = &rgba[static_cast<size_t>((y * n + x) * 4)];
    const float alpha = std::clamp(a * color.a, 0.f, 1.f);
    for (int c = 0; c < 3; ++c) {
      const float under = static_cast<float>(p[c]) / 255.f;
      p[c] = static_cast<std::uint8_t>(std::lround(255.f * (color[c] * alpha + under * (1.f - alpha))));
    }
    const float underA = static_cast<float>(p[3]) / 255.f;
    p[3] = static_cast<std::uint8_t>(std::lround(255.f * (alpha + underA * (1.f - alpha))));
  }
  int n;
  std::vector<std::uint8_t> rgba;
};

// Coverage of a rounded rectangle (centre, half size, corner radius) at the pixel's centre, one pixel of soft edge.
float RoundedBox(float px, float py, glm::vec2 centre, glm::vec2 half, float radius) {
  const glm::vec2 q = glm::abs(glm::vec2(px, py) - centre) - half + glm::vec2(radius);
  // This is the signed distance to the outline, negative inside. Coverage is 1 from half a pixel
  // inside, 0.5 on the outline and 0 from half a pixel outside. Boxes whose edges fall on whole
  // numbers therefore keep crisp straight sides, and only their corners are softened.
  const float outside = glm::length(glm::max(q, glm::vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - radius;
  return std::clamp(0.5f - outside, 0.f, 1.f);
}

void Shape(Canvas& canvas, glm::vec2 centre, glm::vec2 half, float radius, glm::vec4 color) {
  for (int y = 0; y < canvas.n; ++y)
    for (int x = 0; x < canvas.n; ++x)
      canvas.Blend(x, y, color,
                   RoundedBox(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, centre, half, radius));
}

}  // namespace

engine::Sprite VotePictures::Portrait(glm::vec4 color, const std::string& name) {
  Canvas canvas(kPortraitSize);
  const glm::vec4 outline{0.06f, 0.06f, 0.08f, 1.f};
  const glm::vec4 visor{0.66f, 0.88f, 0.97f, 1.f};
  // At 70 percent brightness the backpack stands apart from the body. The caller's alpha is
  // ignored: both are painted opaque.
  const glm::vec4 shade{color.r * 0.7f, color.g * 0.7f, color.b * 0.7f, 1.f};
  // Backpack, body, legs' gap, visor: each outlined by drawing it larger in the outline colour first.
  Shape(canvas, {17.f, 36.f}, {8.f, 13.f}, 5.f, outline);
  Shape(canvas, {17.f, 36.f}, {6.f, 11.f}, 4.f, shade);
  // Drawn over the backpack's right side. The fill is 2 pixels smaller on each side and its radius
  // 2 less, so the outline keeps an even width round the corners.
  Shape(canvas, {35.f, 33.f}, {17.f, 25.f}, 14.f, outline);
  Shape(canvas, {35.f, 33.f}, {15.f, 23.f}, 12.f, glm::vec4(glm::vec3(color), 1.f));
  Shape(canvas, {35.f, 55.f}, {3.f, 6.f}, 1.f, outline);
  Shape(canvas, {40.f, 24.f}, {11.f, 7.f}, 6.f, outline);
  Shape(canvas, {40.f, 24.f}, {9.f, 5.f}, 5.f, visor);
  // The pixels are moved out of the canvas, so this must stay its last use.
  return engine::Sprite::FromTexture(
      engine::Texture::FromRgba(kPortraitSize, kPortraitSize, std::move(canvas.rgba), "VotePortrait_" + name));
}
