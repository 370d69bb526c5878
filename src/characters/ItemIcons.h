#pragma once
// The shop's pictures of skins and weapons, rendered by the game itself (`crewfall render-icons assets/icons`) and
// shipped in assets/icons/skins/<skin id>.png and assets/icons/weapons/<weapon id>.png. A shop button asks for the
// sprite of its item's id; each picture is read once per world and kept. A missing picture is an empty sprite (the
// button shows its plain colour) and one warning line naming the file.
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
  static constexpr int kSize = 256;  // pixels, square

  static engine::Sprite Skin(std::string_view skinId);
  static engine::Sprite Weapon(std::string_view weaponId);
  // The picture's file below the assets folder: "icons/skins/Chef.png".
  static std::string File(std::string_view kind, std::string_view id);

 private:
  static engine::Sprite Find(std::string_view kind, std::string_view id);
};
