#include "ui/UIShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"

namespace {
struct UIShapesCache {
  engine::Sprite disc;
};

std::vector<std::uint8_t> WhiteDiscPixels(int size) {
  std::vector<std::uint8_t> rgba(static_cast<size_t>(size * size * 4), 255);
  const float radius = 0.5f * static_cast<float>(size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - radius;
      const float dy = static_cast<float>(y) + 0.5f - radius;
      // One pixel of soft edge keeps the rim smooth at every scale.
      const float coverage = std::clamp(radius - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
      rgba[static_cast<size_t>((y * size + x) * 4 + 3)] = static_cast<std::uint8_t>(coverage * 255.f);
    }
  }
  return rgba;
}
}  // namespace

engine::Sprite UIShapes::Disc() {
  UIShapesCache& cache = engine::World::Current().statics<UIShapesCache>();
  if (!cache.disc)
    cache.disc = engine::Sprite::FromTexture(
        engine::Texture::FromRgba(kDiscPixels, kDiscPixels, WhiteDiscPixels(kDiscPixels), "Disc"), "Disc");
  return cache.disc;
}

void UIShapes::Round(engine::Image& image, float radius) {
  if (radius <= 0.f) {
    image.sprite = {};
    image.sliceBorder = glm::vec4(0.f);
    return;
  }
  // Each quarter of the disc becomes a corner; the middle row and column stretch along the edges.
  const float half = 0.5f * static_cast<float>(kDiscPixels);
  image.sprite = Disc();
  image.sliceBorder = glm::vec4(half);
  image.sliceUnitsPerPixel = radius / half;
}
