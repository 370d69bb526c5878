/*
 * Checks that the shipped catalogues, pictures and prop models agree with each other, using the
 * real asset files rather than made-up data. Each catalogue id and each stage button name is
 * looked up through ItemIcons and must give a sprite. The last test covers the opposite case, an
 * id without a picture.
 */
#include "characters/ItemIcons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/DataAssets.h"
#include "data/SkinsAsset.h"
#include "data/WeaponsAsset.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/Texture.h"
#include "engine/storage/AssetsFolder.h"
#include "engine/templates/AssetProblem.h"
#include "support/WorldTest.h"

namespace {

class ItemIconsTest : public WorldTest {};

// The shipped pictures cover both catalogues, so every shop button has one.
TEST_F(ItemIconsTest, EverySkinAndWeaponOfTheCataloguesHasItsPicture) {
  DataAssets catalogues;
  std::string error;
  ASSERT_TRUE(DataAssets::Load("", catalogues, error)) << error;
  // The skins may grow beyond 11, but the weapon count is exact, so adding a weapon means changing
  // this line too.
  ASSERT_GE(catalogues.skins->list.size(), 11u);
  ASSERT_EQ(catalogues.weapons->list.size(), 5u);
  for (const auto& skin : catalogues.skins->list) {
    // A skin without an id is looked up under an empty name and is then reported by the assertion
    // below.
    engine::Sprite sprite = ItemIcons::Skin(skin->id.value_or(""));
    ASSERT_TRUE(sprite) << skin->id.value_or("");
    EXPECT_EQ(sprite.texture->width(), ItemIcons::kSize);
    EXPECT_EQ(sprite.name, skin->id.value_or(""));
  }
  for (const auto& weapon : catalogues.weapons->list)
    EXPECT_TRUE(ItemIcons::Weapon(weapon->id.value_or(""))) << weapon->id.value_or("");
  // Asked again, the same picture (read once).
  EXPECT_EQ(ItemIcons::Skin("Chef").texture, ItemIcons::Skin("Chef").texture);
}

// Each stage-screen button's picture ships with the prop model it was taken of, and the props read cleanly, so
// `render-icons` can take them again.
TEST_F(ItemIconsTest, EveryStageButtonPictureShipsWithItsPropModel) {
  // The folder serves twice: as the place to load from and, with a slash added, as the prefix
  // handed to the library.
  const std::string props = std::string(ItemIcons::kFolder) + "/" + ItemIcons::kProps;
  engine::AssetProblems problems;
  engine::ModelLibrary library;
  library.LoadFolder(engine::AssetsFolder::File(props), props + "/", problems);
  // Reports each problem without stopping, so one run lists all of them along with the buttons
  // that lack a model.
  for (const engine::AssetProblem& problem : problems) ADD_FAILURE() << problem.Text();
  const std::vector<std::string> names = library.names();
  for (const char* button : {"Kill", "Clean", "LightOff", "Hide", "Vent", "Map", "AddTime", "MoneyX3", "Pause"}) {
    SCOPED_TRACE(button);
    EXPECT_NE(std::find(names.begin(), names.end(), button), names.end()) << "no prop model";
    const engine::Sprite picture = ItemIcons::Item(button);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture.texture->width(), ItemIcons::kSize);
  }
}

TEST_F(ItemIconsTest, AMissingPictureIsAnEmptySpriteAndOneWarning) {
  // Registered first, since the first lookup is what logs the warning. A missing picture gives a
  // sprite that tests false rather than an exception, so callers have to check it.
  log.ExpectContaining(engine::LogLevel::Warning, "[ItemIcons] no picture icons/weapons/Spoon.png");
  EXPECT_FALSE(ItemIcons::Weapon("Spoon"));
  EXPECT_FALSE(ItemIcons::Weapon("Spoon")) << "no second warning";
}

}  // namespace
