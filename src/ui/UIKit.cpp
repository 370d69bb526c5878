/*
 * Builds UI objects in layers: Node and Fill create a child with its rectangle, Paint, Icon and
 * Label put one component on an object, and the button, bar and screen builders combine these.
 * Nothing is kept between calls; new objects go into the parent's world, and callers get a
 * reference to adjust further. Child order matters in one place: a button's caption has to be its
 * first child, because CaptionOf finds it by position. Texts given as HudText are handed to
 * ShellTexts::Keyed.
 */
#include "ui/UIKit.h"

#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/ShellTexts.h"
#include "ui/UILocalizedText.h"
#include "ui/UIShapes.h"

namespace {
// Pressed: the face darkens by a quarter. Disabled: grey and half faded, so it reads as not there to use.
constexpr glm::vec4 kKitPressedTint{0.74f, 0.74f, 0.74f, 1.f};
constexpr glm::vec4 kKitDisabledTint{0.55f, 0.55f, 0.58f, 0.55f};
}  // namespace

engine::GameObject& UIKit::Node(engine::GameObject& parent, const char* name, glm::vec2 size, glm::vec2 at,
                                glm::vec2 pin) {
  engine::GameObject& go = parent.world().CreateGameObject(name, &parent);
  engine::RectTransform& rect = engine::RectTransform::Of(go);
  // With both anchors on one point the size delta is the real size, and the centre pivot makes
  // `at` measure to the middle whatever the pin. A 200 x 80 node pinned kTopRight at (-120, -60)
  // therefore keeps 20 units free to the right and above.
  rect.SetAnchors(pin, pin);
  rect.SetPivot(kCentre);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(at);
  return go;
}

engine::GameObject& UIKit::Fill(engine::GameObject& parent, const char* name) {
  engine::GameObject& go = parent.world().CreateGameObject(name, &parent);
  engine::RectTransform::Of(go).Stretch();
  return go;
}

// Adds a new Image at each call, so an object is painted once; the radius counts for Rounded only.
engine::Image& UIKit::Paint(engine::GameObject& go, glm::vec4 colour, Shape shape, float radius) {
  engine::Image& image = go.AddComponent<engine::Image>();
  image.color = colour;
  if (shape == Shape::Disc) image.sprite = UIShapes::Disc();
  if (shape == Shape::Rounded) UIShapes::Round(image, radius);
  return image;
}

engine::Image& UIKit::Block(engine::GameObject& parent, const char* name, glm::vec2 size, glm::vec2 at,
                            glm::vec4 colour, Shape shape, float radius) {
  return Paint(Node(parent, name, size, at), colour, shape, radius);
}

engine::Image& UIKit::Panel(engine::GameObject& go, glm::vec4 colour, float radius) {
  return Paint(go, colour, Shape::Rounded, radius);
}

engine::Image& UIKit::Icon(engine::GameObject& go, const engine::Sprite& picture, glm::vec4 fallback) {
  engine::Image& image = go.AddComponent<engine::Image>();
  image.sprite = picture;
  // White leaves the picture's own colours as they are; the fallback tints the bare rectangle when
  // the sprite is empty.
  image.color = picture ? glm::vec4(1.f) : fallback;
  image.preserveAspect = true;
  image.raycastTarget = false;
  return image;
}

engine::Text& UIKit::Label(engine::GameObject& go, float fontSize, engine::TextAnchor alignment,
                           const std::string& text) {
  engine::Text& label = go.AddComponent<engine::Text>();
  label.fontSize = fontSize;
  label.alignment = alignment;
  label.color = UIPalette::kText;
  label.SetText(text);
  return label;
}

engine::Text& UIKit::Label(engine::GameObject& parent, const char* name, glm::vec2 size, glm::vec2 at, float fontSize,
                           const std::string& text, engine::TextAnchor alignment) {
  return Label(Node(parent, name, size, at), fontSize, alignment, text);
}

engine::Text& UIKit::Caption(engine::GameObject& parent, const char* name, const HudText& text, float fontSize) {
  return ShellTexts::Keyed(Label(Fill(parent, name), fontSize), text);
}

void UIKit::Feedback(engine::Selectable& control) {
  control.transition = engine::Selectable::Transition::ColorTint;
  control.pressedColor = kKitPressedTint;
  control.disabledColor = kKitDisabledTint;
}

engine::Button& UIKit::Button(engine::GameObject& parent, const char* name, const ButtonSpec& spec,
                              const std::string& caption) {
  engine::GameObject& go = Node(parent, name, spec.size, spec.at, spec.pin);
  Paint(go, spec.colour, spec.shape, kButtonRadius);
  engine::Button& button = go.AddComponent<engine::Button>();
  Feedback(button);
  // Has to be made before any other child of the button, since CaptionOf takes child 0.
  Label(Fill(go, spec.captionName), spec.fontSize, engine::TextAnchor::MiddleCenter, caption);
  return button;
}

engine::Button& UIKit::Button(engine::GameObject& parent, const char* name, const ButtonSpec& spec,
                              const HudText& caption) {
  engine::Button& button = Button(parent, name, spec, ShellTexts::Get(caption));
  // The string overload has already filled the caption with the present text; this ties the same
  // label to its language text.
  ShellTexts::Keyed(CaptionOf(button), caption);
  return button;
}

engine::Text& UIKit::CaptionOf(engine::Button& button) {
  // Dereferenced without a check, so this is for kit buttons only: child 0 must exist and carry a
  // Text.
  return *button.gameObject().transform().GetChild(0).gameObject().GetComponent<engine::Text>();
}

engine::Slider& UIKit::Bar(engine::GameObject& go, glm::vec4 track, glm::vec4 fill) {
  Paint(go, track, Shape::Rounded, kTagRadius).raycastTarget = false;
  engine::GameObject& filled = Fill(Fill(go, "Fill Area"), "Fill");
  Paint(filled, fill, Shape::Rounded, kTagRadius).raycastTarget = false;
  engine::Slider& slider = go.AddComponent<engine::Slider>();
  slider.interactable = false;  // a display: a finger on it must not move the bar
  // The slider is never interactable, so a tint transition would leave the bar in its disabled
  // look.
  slider.transition = engine::Selectable::Transition::None;
  slider.fillRect = filled.handle();
  return slider;
}

UIAnimation& UIKit::Screen(engine::GameObject& parent, const char* name, UIAnimation::NavigationType navigation,
                           glm::vec4 backdrop) {
  engine::GameObject& go = Fill(parent, name);
  // A backdrop with alpha 0 adds no Image, so the screen object itself draws nothing.
  if (backdrop.a > 0.f) Paint(go, backdrop);
  go.AddComponent<engine::CanvasGroup>();
  UIAnimation& anim = go.AddComponent<UIAnimation>();
  // Set after the component is added, so anything that runs inside AddComponent still sees
  // NavigationType::None.
  anim.navigation = navigation;
  return anim;
}

UIAnimation& UIKit::SubPanel(engine::GameObject& parent, const char* name, glm::vec2 size) {
  engine::GameObject& go = Node(parent, name, size);
  go.AddComponent<engine::CanvasGroup>();
  UIAnimation& anim = go.AddComponent<UIAnimation>();
  // Keeps the parent screen from playing this panel along; navigation stays None, unlike in
  // Screen, where the caller chooses it.
  anim.dontPlayWithParent = true;
  return anim;
}
