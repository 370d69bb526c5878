/*
 * Turns a label's settings into a text style, then measures or draws the string with it. Emit
 * draws into a rectangle the UI system has placed, while EmitWorld draws at the object's own
 * position. Both skip empty or fully transparent text.
 */
#include "engine/ui/Text.h"

#include "engine/render/Canvas2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"

namespace engine {

void Text::DescribeFields(FieldList<Text>& f) {
  f.Add<std::string>("text", &Text::text)
      .Add<glm::vec4>("color", &Text::color)
      .Add<bool>("raycastTarget", &Text::raycastTarget)
      .Add("fontSize", &Text::fontSize)
      .Add("richText", &Text::richText)
      .Add("wordWrap", &Text::wordWrap)
      .Add("lineSpacing", &Text::lineSpacing)
      .Add("worldUnitsPerPixel", &Text::worldUnitsPerPixel)
      .AddEnum("alignment", &Text::alignment, TextAnchorNames());
}

std::string Text::shownText() const { return richText ? RichText::Strip(text) : text; }

TextStyle Text::Style(float scale, glm::vec4 tint) const {
  TextStyle s;
  s.font = font;
  s.size = fontSize * scale;
  s.color = color * tint;
  // The anchor's index splits into a column and a row: MiddleRight is 5, so 5 % 3 = 2 is the
  // column and 5 / 3 = 1 the row.
  s.alignH = AnchorAlignH(alignment);
  s.alignV = AnchorAlignV(alignment);
  s.richText = richText;
  s.wordWrap = wordWrap;
  s.lineSpacing = lineSpacing;
  return s;
}

bool Text::isWorldText() const { return gameObject().GetComponentInParent<Canvas>() == nullptr; }

glm::vec2 Text::preferredSize() const {
  Measured& m = measured_;
  // These fields are the cache key; a further setting that affects the measured size must be added
  // here and to Measured, or a stale size is returned.
  if (m.fontSize == fontSize && m.font == font.get() && m.lineSpacing == lineSpacing && m.richText == richText &&
      m.text == text)
    return m.size;
  TextStyle s = Style();
  // With wrapping forced off, the result depends on neither the rectangle nor wordWrap, which is
  // why neither is in the key.
  s.wordWrap = false;
  m = {text, font.get(), fontSize, lineSpacing, richText, TextLayout::Measure(text, s)};
  return m.size;
}

void Text::Emit(Canvas2D& canvas, const UIDrawPlacement& placement) const {
  if (text.empty()) return;
  // The font size follows the vertical scale alone.
  TextStyle s = Style(placement.scale.y, placement.tint);
  if (s.color.a <= 0.f || s.size <= 0.f) return;
  canvas.DrawText(text, placement.rect, s);
}

void Text::EmitWorld(Canvas2D& canvas) const {
  if (text.empty()) return;
  TextStyle s = Style();
  if (s.color.a <= 0.f) return;
  // Only the x scale counts; zero or a negative one draws nothing.
  float unitsPerPixel = worldUnitsPerPixel * transform().lossyScale().x;
  if (unitsPerPixel <= 0.f) return;
  canvas.DrawWorldText(text, transform().position(), s, unitsPerPixel, gameObject().layer());
}

// World texts have no canvas to be found through, so every text reports to the UI system.
void Text::OnEnable() { world().system<UISystem>().Register(*this); }
void Text::OnDisable() {
  if (UISystem* ui = world().findSystem<UISystem>()) ui->Unregister(*this);
}

}  // namespace engine
