#pragma once
// The small widget builders of the outcome screens (result, shops, gift, coin balance): boxes, labels, buttons and
// panels in the game's colours, each object named as the caller says. Canvas units of the 1280 x 720 reference.
#include <glm/glm.hpp>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "ui/UIAnimation.h"

class ResultWidgets {
 public:
  static constexpr glm::vec4 kPanel{0.13f, 0.15f, 0.22f, 0.97f};
  static constexpr glm::vec4 kDim{0.f, 0.f, 0.f, 0.6f};
  static constexpr glm::vec4 kConfirm{0.24f, 0.62f, 0.33f, 1.f};
  static constexpr glm::vec4 kCancel{0.55f, 0.22f, 0.22f, 1.f};
  static constexpr glm::vec4 kVideo{0.85f, 0.55f, 0.12f, 1.f};
  static constexpr glm::vec4 kNeutral{0.3f, 0.34f, 0.45f, 1.f};
  static constexpr glm::vec4 kGold{1.f, 0.84f, 0.2f, 1.f};
  static constexpr glm::vec4 kInk{0.12f, 0.1f, 0.05f, 1.f};  // text on gold

  // A rectangle of that size at that anchored position in the parent's centre.
  static engine::GameObject& Child(engine::GameObject& parent, const char* name, glm::vec2 size,
                                   glm::vec2 position = glm::vec2(0.f));
  static engine::GameObject& Stretched(engine::GameObject& parent, const char* name);
  static engine::Image& Box(engine::GameObject& parent, const char* name, glm::vec2 size, glm::vec2 position,
                            glm::vec4 color);
  static engine::Text& Label(engine::GameObject& parent, const char* name, glm::vec2 size, glm::vec2 position,
                             float fontSize, const char* text = "",
                             engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
  // A coloured button with a centred caption (the caption object is "<name>Text").
  static engine::Button& MakeButton(engine::GameObject& parent, const char* name, glm::vec2 size, glm::vec2 position,
                                    glm::vec4 color, const char* caption, float fontSize = 34.f);
  static engine::Text& CaptionOf(engine::Button& button);
  // A panel that shows and hides with a fade on its own (not with its parent screen). Fading in puts it at its
  // parent's centre, so its content is placed inside it.
  static UIAnimation& SubPanel(engine::GameObject& parent, const char* name, glm::vec2 size);
  // A full-screen screen or popup under the canvas: dimmed backdrop, its group and its panel animation.
  static UIAnimation& Screen(engine::GameObject& canvas, const char* name, UIAnimation::NavigationType navigation);
};
