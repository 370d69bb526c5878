/*
 * Resolves an id to a sprite through a cache kept per world. The public lookups differ only in the
 * folder they pass to Find, which builds the path, answers from the cache when it can, and
 * otherwise loads the texture and stores the result.
 */
#include "characters/ItemIcons.h"

#include <memory>

#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "engine/storage/AssetsFolder.h"
#include "engine/util/Log.h"

namespace {
// Pictures already read (or found missing) in this world, by file.
struct IconCache {
  std::map<std::string, engine::Sprite, std::less<>> sprites;
};
}  // namespace

std::string ItemIcons::File(std::string_view kind, std::string_view id) {
  return std::string(kFolder) + "/" + std::string(kind) + "/" + std::string(id) + ".png";
}

engine::Sprite ItemIcons::Skin(std::string_view skinId) { return Find(kSkins, skinId); }

engine::Sprite ItemIcons::Weapon(std::string_view weaponId) { return Find(kWeapons, weaponId); }

engine::Sprite ItemIcons::Item(std::string_view button) { return Find(kItems, button); }

engine::Sprite ItemIcons::Find(std::string_view kind, std::string_view id) {
  const std::string file = File(kind, id);
  IconCache& cache = engine::World::Current().statics<IconCache>();
  if (auto it = cache.sprites.find(file); it != cache.sprites.end()) return it->second;
  std::string error;
  std::shared_ptr<engine::Texture> texture = engine::Texture::Load(engine::AssetsFolder::File(file), &error);
  if (!texture) engine::Log::Warning("[ItemIcons] no picture " + file + ": " + error);
  // Runs for a missing texture too, and the resulting sprite is cached like any other. That is
  // what limits the warning to one per file, and it also means a picture added later is not picked
  // up in the same world.
  engine::Sprite sprite = engine::Sprite::FromTexture(texture, std::string(id));
  cache.sprites.emplace(file, sprite);
  return sprite;
}
