/*
 * Builds the outcome screens' interface in code, from small parts up: a named object with its
 * rectangle comes first, then an image or text on it, and from those the buttons, panels and whole
 * screens. The builders create their object under the given parent, through that parent's world,
 * and return the new part by reference so the caller can go on configuring it. Nothing is
 * remembered between calls.
 */
#include "outcome/ResultWidgets.h"

#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

using engine::GameObject;
using engine::RectTransform;

GameObject& ResultWidgets::Child(GameObject& parent, const char* name, glm::vec2 size, glm::vec2 position) {
  GameObject& go = parent.world().CreateGameObject(name, &parent);
  RectTransform& rt = RectTransform::Of(go);
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(position);
  return go;
}

GameObject& ResultWidgets::Stretched(GameObject& parent, const char* name) {
  GameObject& go = parent.world().CreateGameObject(name, &parent);
  RectTransform::Of(go).Stretch();
  return go;
}

engine::Image& ResultWidgets::Box(GameObject& parent, const char* name, glm::vec2 size, glm::vec2 position,
                                  glm::vec4 color) {
  engine::Image& image = Child(parent, name, size, position).AddComponent<engine::Image>();
  image.color = color;
  return image;
}

engine::Text& ResultWidgets::Label(GameObject& parent, const char* name, glm::vec2 size, glm::vec2 position,
                                   float fontSize, const char* text, engine::TextAnchor alignment) {
  engine::Text& label = Child(parent, name, size, position).AddComponent<engine::Text>();
  label.fontSize = fontSize;
  label.alignment = alignment;
  label.color = glm::vec4(1.f);
  label.SetText(text);
  return label;
}

engine::Button& ResultWidgets::MakeButton(GameObject& parent, const char* name, glm::vec2 size, glm::vec2 position,
                                          glm::vec4 color, const char* caption, float fontSize) {
  GameObject& go = Child(parent, name, size, position);
  go.AddComponent<engine::Image>().color = color;
  engine::Button& button = go.AddComponent<engine::Button>();
  button.transition = engine::Selectable::Transition::Scale;
  // The image sits on the button's own object and the caption on a stretched child, so a button
  // named "btnBack" gets a child "btnBackText" centred over its whole face.
  const std::string captionName = std::string(name) + "Text";
  GameObject& text = Stretched(go, captionName.c_str());
  engine::Text& label = text.AddComponent<engine::Text>();
  label.fontSize = fontSize;
  label.alignment = engine::TextAnchor::MiddleCenter;
  label.color = glm::vec4(1.f);
  label.SetText(caption);
  return button;
}

// Works only on buttons laid out as MakeButton leaves them: the caption must stay the first child
// and carry a Text, since the result is dereferenced directly. Add further children after the
// caption.
engine::Text& ResultWidgets::CaptionOf(engine::Button& button) {
  return *button.gameObject().transform().GetChild(0).gameObject().GetComponent<engine::Text>();
}

UIAnimation& ResultWidgets::SubPanel(GameObject& parent, const char* name, glm::vec2 size) {
  GameObject& go = Child(parent, name, size);
  go.AddComponent<engine::CanvasGroup>();
  UIAnimation& anim = go.AddComponent<UIAnimation>();
  anim.dontPlayWithParent = true;
  return anim;
}

// Unlike SubPanel, this stretches with the canvas instead of taking a fixed size, and leaves
// dontPlayWithParent at its default.
UIAnimation& ResultWidgets::Screen(GameObject& canvas, const char* name, UIAnimation::NavigationType navigation) {
  GameObject& go = Stretched(canvas, name);
  go.AddComponent<engine::Image>().color = kDim;
  go.AddComponent<engine::CanvasGroup>();
  UIAnimation& anim = go.AddComponent<UIAnimation>();
  anim.navigation = navigation;
  return anim;
}
