#pragma once
// The building blocks the HUD layouts are made of: rectangles pinned to a corner or edge of their parent, round
// buttons with a caption, and labels whose text follows the active language. Sizes and positions are canvas units
// of the 1280 x 720 reference (the shell's canvases scale with the screen's height).
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"

struct HudText;

class HudWidgets {
 public:
  // Where a rectangle is pinned in its parent: anchor and pivot alike (0,0 bottom-left .. 1,1 top-right).
  static constexpr glm::vec2 kBottomLeft{0.f, 0.f};
  static constexpr glm::vec2 kBottomCentre{0.5f, 0.f};
  static constexpr glm::vec2 kBottomRight{1.f, 0.f};
  static constexpr glm::vec2 kCentre{0.5f, 0.5f};
  static constexpr glm::vec2 kTopLeft{0.f, 1.f};
  static constexpr glm::vec2 kTopCentre{0.5f, 1.f};
  static constexpr glm::vec2 kTopRight{1.f, 1.f};

  // A rectangle of `size` whose centre sits `offset` from the pinned point of its parent.
  static engine::GameObject& Box(engine::GameObject& parent, const char* name, glm::vec2 pin, glm::vec2 size,
                                 glm::vec2 offset = glm::vec2(0.f));
  // A rectangle over the whole parent.
  static engine::GameObject& Fill(engine::GameObject& parent, const char* name);
  static engine::Image& Picture(engine::GameObject& go, glm::vec4 colour, const engine::Sprite& sprite = {});
  static engine::Text& Label(engine::GameObject& go, float fontSize, engine::TextAnchor alignment,
                             const std::string& text = "");
  // A label with its own object stretched over the parent, showing a language text.
  static engine::Text& Caption(engine::GameObject& parent, const HudText& text, float fontSize);
  // A button with a round (or plain) face and a caption in the language's words.
  static engine::Button& Button(engine::GameObject& parent, const char* name, glm::vec2 pin, glm::vec2 size,
                                glm::vec2 offset, glm::vec4 colour, const HudText& caption, bool round);
  // A white disc on a clear background, drawn once per world; tinted by an image's colour.
  static engine::Sprite Disc();
};
