/*
 * Holds CPU pixel buffers made blank, from RGBA bytes or from an image file, and reads them back
 * pixel by pixel or as a PNG. Load decodes through stb_image and hands the bytes to FromRgba,
 * while SavePng writes what EncodePng produces. Ids come from a shared atomic counter, so textures
 * made on different threads still get different ones.
 */
#include "engine/render/Texture.h"

#include <atomic>
#include <fstream>

#include <stb_image.h>
#include <stb_image_write.h>

namespace engine {

namespace {
std::atomic<std::uint64_t> nextTextureId{1};
}

// Sizes below 1 become 1, so the buffer is not empty. pixels_ is declared last and can use the
// stored width, height and format: a 2 x 3 Rgba8 texture gets 2 * 3 * 4 = 24 zero bytes.
Texture::Texture(int width, int height, TextureFormat format, std::string name)
    : name_(std::move(name)),
      id_(nextTextureId++),
      width_(width > 0 ? width : 1),
      height_(height > 0 ? height : 1),
      format_(format),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * static_cast<size_t>(bytesPerPixel()), 0) {}

std::shared_ptr<Texture> Texture::Load(const std::string& path, std::string* error) {
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb_image deliver four bytes per pixel whatever the file holds; channels
  // receives the file's own count and is not used.
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) {
    if (error)
      *error = path + ": cannot read the picture (" + (stbi_failure_reason() ? stbi_failure_reason() : "unknown") + ")";
    return nullptr;
  }
  std::vector<std::uint8_t> rgba(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(data);
  return FromRgba(w, h, std::move(rgba), path);
}

std::shared_ptr<Texture> Texture::FromRgba(int width, int height, std::vector<std::uint8_t> rgba, std::string name) {
  auto t = std::make_shared<Texture>(width, height, TextureFormat::Rgba8, std::move(name));
  // Bytes of any other length are dropped, and the texture stays all zero, which is transparent
  // black.
  if (rgba.size() == t->pixels_.size()) t->pixels_ = std::move(rgba);
  return t;
}

const std::shared_ptr<const Texture>& Texture::White() {
  static const std::shared_ptr<const Texture> white = [] {
    auto t = std::make_shared<Texture>(1, 1, TextureFormat::Rgba8, "White");
    t->pixels_ = {255, 255, 255, 255};
    return std::shared_ptr<const Texture>(std::move(t));
  }();
  return white;
}

glm::vec4 Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return glm::vec4(0.f);
  size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) *
              static_cast<size_t>(bytesPerPixel());
  if (format_ == TextureFormat::R8) return {1.f, 1.f, 1.f, pixels_[at] / 255.f};
  return glm::vec4(pixels_[at], pixels_[at + 1], pixels_[at + 2], pixels_[at + 3]) / 255.f;
}

std::vector<std::uint8_t> Texture::EncodePng() const {
  std::vector<std::uint8_t> out;
  // The encoder may deliver its output in pieces, so each call appends to the vector passed as
  // context.
  auto sink = [](void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
    auto* begin = static_cast<std::uint8_t*>(data);
    bytes->insert(bytes->end(), begin, begin + size);
  };
  int ok =
      stbi_write_png_to_func(sink, &out, width_, height_, bytesPerPixel(), pixels_.data(), width_ * bytesPerPixel());
  if (!ok) out.clear();
  return out;
}

bool Texture::SavePng(const std::string& path, std::string* error) const {
  // Encoded before the file is opened, so an encoding failure leaves an existing file untouched.
  std::vector<std::uint8_t> png = EncodePng();
  if (png.empty()) {
    if (error) *error = path + ": PNG encoding failed";
    return false;
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) {
    if (error) *error = path + ": cannot open the file for writing";
    return false;
  }
  file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  if (!file) {
    if (error) *error = path + ": write failed";
    return false;
  }
  return true;
}

}  // namespace engine
