#pragma once
// The picture of a shop item: the built-in picture "Shop/<id>.png" when the game ships one, else the picture the game
// rendered of it (assets/icons, see ItemIcons), else the item's own picture resource (its `main` name + ".png");
// without any, the item is shown as a tile of its own colour with its name on it. Pictures are read once per world.
// Main thread.
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Sprite.h"

class ShopPicture {
 public:
  // An empty sprite when no picture exists.
  static engine::Sprite For(const std::optional<std::string>& id, const std::optional<std::string>& main);
  // A steady colour per id, bright enough for white text.
  static glm::vec4 TileColour(const std::optional<std::string>& id);
};
