/*
 * Builds small interface pieces in code: Box or Fill creates a child object, and Picture, Label
 * and Caption add what is seen. Button chains these: it places a Box, paints it, makes it
 * pressable and lays a Caption over it. Round buttons share one generated disc sprite kept in the
 * current world's statics, so a world must be current when Disc runs.
 */
#include "ui/screens/HudWidgets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "ui/UILocalizedText.h"
#include "ui/screens/HudTexts.h"

namespace {
struct DiscCache {
  engine::Sprite disc;
};

constexpr int kDiscPixels = 128;

// Starts from opaque white and rewrites only the alpha byte of each pixel, so the rim fades out
// without darkening.
std::vector<std::uint8_t> DiscPixels() {
  std::vector<std::uint8_t> rgba(static_cast<size_t>(kDiscPixels * kDiscPixels * 4), 255);
  const float radius = 0.5f * static_cast<float>(kDiscPixels);
  for (int y = 0; y < kDiscPixels; ++y) {
    for (int x = 0; x < kDiscPixels; ++x) {
      // Distances run from pixel centres: x 0, y 63 lies about 63.5 from the middle, so coverage
      // is about 0.5 and alpha 126, while a corner gets 0.
      const float dx = static_cast<float>(x) + 0.5f - radius;
      const float dy = static_cast<float>(y) + 0.5f - radius;
      // One pixel of soft edge keeps the rim smooth at every scale.
      const float coverage = std::clamp(radius - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
      rgba[static_cast<size_t>((y * kDiscPixels + x) * 4 + 3)] = static_cast<std::uint8_t>(coverage * 255.f);
    }
  }
  return rgba;
}
}  // namespace

// Both anchors sit on the pin, so the size is absolute, and the centred pivot makes the offset
// point at the box's middle. A 100-wide box pinned left needs x 50 to touch that edge.
engine::GameObject& HudWidgets::Box(engine::GameObject& parent, const char* name, glm::vec2 pin, glm::vec2 size,
                                    glm::vec2 offset) {
  engine::GameObject& go = parent.world().CreateGameObject(name, &parent);
  engine::RectTransform& rect = engine::RectTransform::Of(go);
  rect.SetAnchors(pin, pin);
  rect.SetPivot({0.5f, 0.5f});
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(offset);
  return go;
}

engine::GameObject& HudWidgets::Fill(engine::GameObject& parent, const char* name) {
  engine::GameObject& go = parent.world().CreateGameObject(name, &parent);
  engine::RectTransform::Of(go).Stretch();
  return go;
}

engine::Image& HudWidgets::Picture(engine::GameObject& go, glm::vec4 colour, const engine::Sprite& sprite) {
  engine::Image& image = go.AddComponent<engine::Image>();
  image.color = colour;
  image.sprite = sprite;
  return image;
}

engine::Text& HudWidgets::Label(engine::GameObject& go, float fontSize, engine::TextAnchor alignment,
                                const std::string& text) {
  engine::Text& label = go.AddComponent<engine::Text>();
  label.fontSize = fontSize;
  label.alignment = alignment;
  label.color = glm::vec4(1.f);
  label.SetText(text);
  return label;
}

engine::Text& HudWidgets::Caption(engine::GameObject& parent, const HudText& text, float fontSize) {
  engine::GameObject& go = Fill(parent, "Caption");
  engine::Text& label = Label(go, fontSize, engine::TextAnchor::MiddleCenter, HudTexts::Get(text));
  // The object was just created, so no earlier UILocalizedText needs looking for, unlike in
  // HudTexts::Keyed.
  go.AddComponent<UILocalizedText>().key = text.key;
  return label;
}

// A 220 by 100 face gives its caption min(50, 30, 36) = 30 units.
engine::Button& HudWidgets::Button(engine::GameObject& parent, const char* name, glm::vec2 pin, glm::vec2 size,
                                   glm::vec2 offset, glm::vec4 colour, const HudText& caption, bool round) {
  engine::GameObject& go = Box(parent, name, pin, size, offset);
  Picture(go, colour, round ? Disc() : engine::Sprite{});
  engine::Button& button = go.AddComponent<engine::Button>();
  button.transition = engine::Selectable::Transition::Scale;
  // Six or seven capitals fit across the face.
  Caption(go, caption, std::min({size.x / 4.4f, size.y * 0.3f, 36.f}));
  return button;
}

engine::Sprite HudWidgets::Disc() {
  DiscCache& cache = engine::World::Current().statics<DiscCache>();
  if (!cache.disc)
    cache.disc =
        engine::Sprite::FromTexture(engine::Texture::FromRgba(kDiscPixels, kDiscPixels, DiscPixels(), "Disc"), "Disc");
  return cache.disc;
}
