#pragma once
// A picture or a part of one for 2D drawing. `uv` is in texture coordinates 0..1 with v = 0 at the picture's top row
// (the order pixels are stored in): {0, 0, 1, 1} is the whole picture.
#include <memory>
#include <string>

#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

struct Sprite {
  std::shared_ptr<const Texture> texture;  // nullptr: a plain colour quad
  Rect uv{0.f, 0.f, 1.f, 1.f};
  std::string name;

  explicit operator bool() const { return texture != nullptr; }
  // The whole texture; `pixelRect` (pixels from the top-left) picks a part of it.
  static Sprite FromTexture(std::shared_ptr<const Texture> texture, std::string name = {});
  static Sprite FromPixels(std::shared_ptr<const Texture> texture, Rect pixelRect, std::string name = {});
};

inline Sprite Sprite::FromTexture(std::shared_ptr<const Texture> texture, std::string name) {
  Sprite s;
  s.name = name.empty() && texture ? texture->name() : std::move(name);
  s.texture = std::move(texture);
  return s;
}

inline Sprite Sprite::FromPixels(std::shared_ptr<const Texture> texture, Rect pixelRect, std::string name) {
  Sprite s = FromTexture(std::move(texture), std::move(name));
  if (s.texture) {
    float w = static_cast<float>(s.texture->width()), h = static_cast<float>(s.texture->height());
    s.uv = {pixelRect.x / w, pixelRect.y / h, pixelRect.width / w, pixelRect.height / h};
  }
  return s;
}

}  // namespace engine
