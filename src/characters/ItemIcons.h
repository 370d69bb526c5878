#pragma once
// The pictures of the shop's skins and weapons and of the stage screen's item buttons, rendered by the game itself
// (`crewfall render-icons assets/icons`) and shipped in assets/icons/skins/<skin id>.png,
// assets/icons/weapons/<weapon id>.png and assets/icons/items/<button>.png (each item picture is taken of the model
// assets/icons/props/<button>.json). A button asks for the sprite of its id; each picture is read once per world and
// kept. A missing picture is an empty sprite (the button shows its plain colour or its caption) and one warning line
// naming the file.
#include <map>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"

namespace engine {
class World;
}

class ItemIcons {
 public:
  static constexpr const char* kFolder = "icons";
  static constexpr const char* kSkins = "skins";
  static constexpr const char* kWeapons = "weapons";
  static constexpr const char* kItems = "items";
  static constexpr const char* kProps = "props";  // the models the item pictures are taken of
  static constexpr int kSize = 256;               // pixels, square

  static engine::Sprite Skin(std::string_view skinId);
  static engine::Sprite Weapon(std::string_view weaponId);
  // A stage-screen button's picture: "Clean", "Vent", "LightOff", "Map", "Hide", "Kill", "AddTime", "MoneyX3",
  // "Pause".
  static engine::Sprite Item(std::string_view button);
  // The picture's file below the assets folder: "icons/skins/Chef.png".
  static std::string File(std::string_view kind, std::string_view id);

 private:
  static engine::Sprite Find(std::string_view kind, std::string_view id);
};
