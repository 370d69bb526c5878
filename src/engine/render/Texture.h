#pragma once
// A picture on the CPU that the renderer draws from: sprites, the glyph atlas, screen captures. Pixels are stored
// row by row from the top row down. Backends upload it on first use and again whenever version() changes (call
// MarkChanged() after editing pixels()). Shared through std::shared_ptr; mutable only by its owner.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class TextureFormat { Rgba8, R8 };  // R8 holds coverage only (glyphs), drawn as colour * coverage
enum class TextureFilter { Linear, Nearest };

class Texture {
 public:
  Texture(int width, int height, TextureFormat format, std::string name = {});
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // Reads a PNG (or any stb_image format) into RGBA8; nullptr with a message naming the file on failure.
  static std::shared_ptr<Texture> Load(const std::string& path, std::string* error = nullptr);
  static std::shared_ptr<Texture> FromRgba(int width, int height, std::vector<std::uint8_t> rgba,
                                           std::string name = {});
  // A shared 1 x 1 white texture.
  static const std::shared_ptr<const Texture>& White();

  const std::string& name() const { return name_; }
  std::uint64_t id() const { return id_; }
  std::uint64_t version() const { return version_; }
  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }
  int bytesPerPixel() const { return format_ == TextureFormat::Rgba8 ? 4 : 1; }
  TextureFilter filter = TextureFilter::Linear;

  std::vector<std::uint8_t>& pixels() { return pixels_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  void MarkChanged() { ++version_; }
  // RGBA of one pixel (x from the left, y from the top); R8 reads as (1, 1, 1, coverage).
  glm::vec4 GetPixel(int x, int y) const;

  // PNG encoding of the picture (RGBA8 or grey); empty on failure.
  std::vector<std::uint8_t> EncodePng() const;
  // Writes the PNG; false with a message naming the file on failure.
  bool SavePng(const std::string& path, std::string* error = nullptr) const;

 private:
  std::string name_;
  std::uint64_t id_;
  std::uint64_t version_ = 1;
  int width_;
  int height_;
  TextureFormat format_;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
