#pragma once
// The one set of builders every screen is made of: rectangles pinned in their parent, panels with rounded corners,
// labels on the type scale, buttons with a pressed and a disabled look, pictures, bars and whole screens. Colours
// come from UIPalette and font sizes from UITypeScale. Sizes and positions are canvas units of the 1280 x 720
// reference (the shell's canvases scale with the screen's height). Every object is named as the caller says.
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "ui/HudText.h"
#include "ui/UIAnimation.h"
#include "ui/UIPalette.h"
#include "ui/UITypeScale.h"

class UIKit {
 public:
  // The point of its parent a rectangle is pinned to, its anchor (0,0 bottom-left .. 1,1 top-right).
  static constexpr glm::vec2 kBottomLeft{0.f, 0.f};
  static constexpr glm::vec2 kBottomCentre{0.5f, 0.f};
  static constexpr glm::vec2 kBottomRight{1.f, 0.f};
  static constexpr glm::vec2 kCentre{0.5f, 0.5f};
  static constexpr glm::vec2 kTopLeft{0.f, 1.f};
  static constexpr glm::vec2 kTopCentre{0.5f, 1.f};
  static constexpr glm::vec2 kTopRight{1.f, 1.f};

  // Corner radii: dialogs and shop boxes, buttons and cards, small tags.
  static constexpr float kPanelRadius = 28.f;
  static constexpr float kButtonRadius = 18.f;
  static constexpr float kTagRadius = 10.f;

  enum class Shape { Plain, Rounded, Disc };

  // A rectangle of `size` whose centre sits `at` from the `pin` point of its parent.
  static engine::GameObject& Node(engine::GameObject& parent, const char* name, glm::vec2 size,
                                  glm::vec2 at = glm::vec2(0.f), glm::vec2 pin = kCentre);
  // A rectangle over the whole parent.
  static engine::GameObject& Fill(engine::GameObject& parent, const char* name);

  // Paints the object: a plain colour, a rounded rectangle (radius in canvas units) or a disc. A rounded face is the
  // kit's disc drawn sliced, so it takes no other sprite: a picture goes on an Icon of its own.
  static engine::Image& Paint(engine::GameObject& go, glm::vec4 colour, Shape shape = Shape::Plain,
                              float radius = kButtonRadius);
  // A painted rectangle of its own: `Node` and `Paint` in one.
  static engine::Image& Block(engine::GameObject& parent, const char* name, glm::vec2 size, glm::vec2 at,
                              glm::vec4 colour, Shape shape = Shape::Plain, float radius = kButtonRadius);
  // A panel's face: rounded, in the panel colour unless told.
  static engine::Image& Panel(engine::GameObject& go, glm::vec4 colour = UIPalette::kPanel,
                              float radius = kPanelRadius);
  // A picture that keeps its shape and lets fingers through; an empty sprite leaves the fallback colour.
  static engine::Image& Icon(engine::GameObject& go, const engine::Sprite& picture,
                             glm::vec4 fallback = UIPalette::kClear);

  static engine::Text& Label(engine::GameObject& go, float fontSize,
                             engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                             const std::string& text = "");
  static engine::Text& Label(engine::GameObject& parent, const char* name, glm::vec2 size, glm::vec2 at, float fontSize,
                             const std::string& text = "",
                             engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
  // A label over the whole parent showing a language text that follows later language changes.
  static engine::Text& Caption(engine::GameObject& parent, const char* name, const HudText& text, float fontSize);

  // A button: a face in `colour` of the given shape, a caption over it (its object `captionName`), darker while
  // pressed and greyed while it may not be used.
  struct ButtonSpec {
    glm::vec2 size;
    glm::vec2 at{0.f};
    glm::vec4 colour = UIPalette::kNeutral;
    float fontSize = UITypeScale::kBody;
    glm::vec2 pin = kCentre;
    Shape shape = Shape::Rounded;
    const char* captionName = "Caption";
  };
  static engine::Button& Button(engine::GameObject& parent, const char* name, const ButtonSpec& spec,
                                const std::string& caption = "");
  static engine::Button& Button(engine::GameObject& parent, const char* name, const ButtonSpec& spec,
                                const HudText& caption);
  // The pressed and disabled looks on any button or toggle.
  static void Feedback(engine::Selectable& control);
  // The caption a kit button was built with.
  static engine::Text& CaptionOf(engine::Button& button);

  // A bar that shows a value and takes no finger: a rounded track with a fill (objects "Fill Area" and "Fill").
  static engine::Slider& Bar(engine::GameObject& go, glm::vec4 track = UIPalette::kTrack,
                             glm::vec4 fill = UIPalette::kAccent);

  // A screen or popup over its whole parent with its fade group and panel animation; `backdrop` dims what is
  // behind (clear: no picture at all).
  static UIAnimation& Screen(engine::GameObject& parent, const char* name, UIAnimation::NavigationType navigation,
                             glm::vec4 backdrop = UIPalette::kDim);
  // A panel that shows and hides with a fade on its own (not with its parent screen). Fading in puts it at its
  // parent's centre, so its content is placed inside it.
  static UIAnimation& SubPanel(engine::GameObject& parent, const char* name, glm::vec2 size);
};
