#pragma once
// How a text run looks and where it sits in its rectangle. Sizes in pixels (em size); colours RGBA 0..1.
#include <memory>

#include <glm/glm.hpp>

#include "engine/text/Font.h"

namespace engine {

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

struct TextStyle {
  std::shared_ptr<const Font> font;  // nullptr: Font::Default()
  float size = 32.f;
  glm::vec4 color{1.f};
  TextAlignH alignH = TextAlignH::Left;
  TextAlignV alignV = TextAlignV::Top;
  bool richText = true;     // <size=..> and <color=..> tags
  bool wordWrap = false;    // break lines at the rectangle's width
  float lineSpacing = 1.f;  // multiple of the font's line height

  const Font& resolvedFont() const { return font ? *font : *Font::Default(); }
};

}  // namespace engine
