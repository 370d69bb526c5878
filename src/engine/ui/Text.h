#pragma once
// A text label: the string as set (with its <size=N> and <color=#...> tags when rich text is on), font, size in
// canvas units, colour and alignment in its rectangle. Under a canvas it is laid out and drawn with the UI; with no
// canvas above it, it is a world text (floating money) drawn centred on its object's position, facing the camera.
// The string is logic-side state: tests and autoplay read it (UIDriver::TextOf).
#include <memory>
#include <string>

#include "engine/scene/FieldList.h"
#include "engine/text/Font.h"
#include "engine/text/TextStyle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }  // labels do not catch fingers unless asked to

  std::string text;
  std::shared_ptr<const Font> font;  // nullptr: the game's default font
  float fontSize = 32.f;             // canvas units (world text: pixels, see worldUnitsPerPixel)
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  bool wordWrap = true;  // break lines at the rectangle's width
  float lineSpacing = 1.f;
  // World text only: world units per text pixel, times the object's scale.
  float worldUnitsPerPixel = 0.01f;

  void SetText(std::string value) { text = std::move(value); }
  // The string as shown: rich-text tags removed.
  std::string shownText() const;
  // The style the text is drawn with at the given pixel scale and tint.
  TextStyle Style(float scale = 1.f, glm::vec4 tint = glm::vec4(1.f)) const;
  // True when no canvas is above the object.
  bool isWorldText() const;

  // The size of the whole text on one line per paragraph, in canvas units.
  glm::vec2 preferredSize() const override;
  void Emit(Canvas2D& canvas, const UIDrawPlacement& placement) const override;
  // Draws a world text centred on the object's position.
  void EmitWorld(Canvas2D& canvas) const;

  void OnEnable() override;
  void OnDisable() override;
  std::unique_ptr<Component> CloneComponent() const override { return std::make_unique<Text>(*this); }
  static void DescribeFields(FieldList<Text>& f);

 private:
  // Layout groups ask for the preferred size every frame; measuring runs only when what it depends on changed.
  struct Measured {
    std::string text;
    const Font* font = nullptr;
    float fontSize = -1.f;
    float lineSpacing = 0.f;
    bool richText = false;
    glm::vec2 size{0.f};
  };
  mutable Measured measured_;
};

}  // namespace engine
