#pragma once
// The language buttons: a row of a back arrow, the active language's own name and a forward arrow. The arrows step
// through the game's languages (wrapping at both ends), and the name follows as the language manager shows it. Built
// into any screen; needs the language manager to exist already.
#include <glm/glm.hpp>

#include "engine/scene/GameObject.h"

class LanguageSwitch {
 public:
  static constexpr glm::vec2 kSize{340.f, 72.f};

  // Builds the row "languageSwitch" (buttons "previousLanguageButton" and "nextLanguageButton", label
  // "currentLanguage") pinned in `parent`; without a language manager nothing is built.
  static void Build(engine::GameObject& parent, glm::vec2 pin, glm::vec2 at);
};
