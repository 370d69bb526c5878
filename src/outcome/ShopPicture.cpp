#include "outcome/ShopPicture.h"

#include <filesystem>
#include <map>
#include <memory>

#include "characters/ItemIcons.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "engine/storage/AssetsFolder.h"
#include "engine/storage/BuiltInResources.h"

namespace {
struct PictureCache {
  std::map<std::string, engine::Sprite> byName;  // an empty sprite remembers a missing picture
};

engine::Sprite Lookup(const std::string& name) {
  PictureCache& cache = engine::World::Current().statics<PictureCache>();
  auto found = cache.byName.find(name);
  if (found != cache.byName.end()) return found->second;
  engine::Sprite sprite;
  if (std::optional<std::string> path = engine::BuiltInResources::Find(name)) {
    if (std::shared_ptr<engine::Texture> texture = engine::Texture::Load(*path))
      sprite = engine::Sprite::FromTexture(texture, name);
  }
  cache.byName.emplace(name, sprite);
  return sprite;
}

// The picture the game rendered of a skin or weapon (their ids never meet), when it ships one.
engine::Sprite RenderedShopPicture(const std::string& id) {
  std::error_code ec;
  if (std::filesystem::exists(engine::AssetsFolder::File(ItemIcons::File(ItemIcons::kSkins, id)), ec))
    return ItemIcons::Skin(id);
  if (std::filesystem::exists(engine::AssetsFolder::File(ItemIcons::File(ItemIcons::kWeapons, id)), ec))
    return ItemIcons::Weapon(id);
  return {};
}
}  // namespace

engine::Sprite ShopPicture::For(const std::optional<std::string>& id, const std::optional<std::string>& main) {
  if (id && !id->empty()) {
    if (engine::Sprite sprite = Lookup("Shop/" + *id + ".png")) return sprite;
    if (engine::Sprite sprite = RenderedShopPicture(*id)) return sprite;
  }
  if (main && !main->empty()) return Lookup(*main + ".png");
  return {};
}

glm::vec4 ShopPicture::TileColour(const std::optional<std::string>& id) {
  // FNV-1a, so the colour stays the same from run to run and machine to machine.
  std::uint32_t hash = 2166136261u;
  for (char c : id.value_or("")) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  auto channel = [hash](int shift) { return 0.25f + 0.45f * static_cast<float>((hash >> shift) & 0xFFu) / 255.f; };
  return {channel(0), channel(8), channel(16), 1.f};
}
